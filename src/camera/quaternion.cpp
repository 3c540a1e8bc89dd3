#include "camera/quaternion.h"

#include <cmath>

namespace cam {

Quaternion& Quaternion::operator*=(const Quaternion& b) {
  const Quaternion a = *this;
  w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
  x = a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y;
  y = a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z;
  z = a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x;
  return *this;
}

Quaternion operator*(Quaternion a, const Quaternion& b) { return a *= b; }

void Quaternion::set_axis_angle(const Vector3& axis, float angle) {
  const float norm = axis.squared_length();
  if (norm == 0.0f) {
    *this = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    return;
  }
  const float half_angle = angle * 0.5f;
  float scale = std::sin(half_angle);
  // A unit axis needs no division; the exact test avoids a needless sqrt.
  if (norm != 1.0f) scale /= std::sqrt(norm);
  x = scale * axis.x;
  y = scale * axis.y;
  z = scale * axis.z;
  w = std::cos(half_angle);
}

void Quaternion::get_axis_angle(Vector3& axis, float& angle) const {
  angle = 2.0f * std::acos(w);
  if (angle == 0.0f) {
    axis = Vector3(0.0f, 0.0f, 1.0f);
  } else {
    axis = Vector3(x, y, z).normalized();
  }
}

Matrix4 Quaternion::to_matrix() const {
  const float norm = x * x + y * y + z * z + w * w;
  const float s = norm == 0.0f ? 0.0f : 2.0f / norm;
  Matrix4 m = Matrix4::identity();
  m(0, 0) = 1.0f - s * (y * y + z * z);
  m(0, 1) = s * (x * y - w * z);
  m(0, 2) = s * (x * z + w * y);
  m(1, 0) = s * (x * y + w * z);
  m(1, 1) = 1.0f - s * (x * x + z * z);
  m(1, 2) = s * (y * z - w * x);
  m(2, 0) = s * (x * z - w * y);
  m(2, 1) = s * (y * z + w * x);
  m(2, 2) = 1.0f - s * (x * x + y * y);
  return m;
}

Quaternion Quaternion::normalized() const {
  const float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length == 0.0f) return *this;
  return Quaternion(x / length, y / length, z / length, w / length);
}

}  // namespace cam
