// Single-precision quaternion stored as x, y, z, w; w is the scalar part.
#pragma once

#include "camera/matrix4.h"
#include "camera/vector3.h"

namespace cam {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // The default quaternion is all zeros, not the identity.
  Quaternion() = default;
  Quaternion(float x_value, float y_value, float z_value, float w_value)
      : x(x_value), y(y_value), z(z_value), w(w_value) {}

  // Hamilton product in place: this becomes this * other.
  Quaternion& operator*=(const Quaternion& other);

  // Rotation by angle (radians) about axis; a zero axis gives the identity.
  void set_axis_angle(const Vector3& axis, float angle);
  // Angle 2 acos(w) and the normalised vector part; axis (0, 0, 1) for angle 0.
  void get_axis_angle(Vector3& axis, float& angle) const;

  // Scaled to unit length; a zero quaternion stays zero.
  Quaternion normalized() const;

  // Rotation matrix, scaled by 2 / norm so that non-unit quaternions still rotate.
  Matrix4 to_matrix() const;
};

Quaternion operator*(Quaternion a, const Quaternion& b);

}  // namespace cam
