// Three-component single-precision vector for the camera maths.
#pragma once

namespace cam {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  Vector3() = default;
  Vector3(float x_value, float y_value, float z_value) : x(x_value), y(y_value), z(z_value) {}
  explicit Vector3(float all) : x(all), y(all), z(all) {}

  // Components 0 to 2 are x, y, z.
  float& operator[](int index);
  float operator[](int index) const;

  Vector3& operator+=(const Vector3& other);
  Vector3& operator-=(const Vector3& other);
  Vector3& operator*=(float factor);
  // Dividing by 0 leaves the vector as it is.
  Vector3& operator/=(float divisor);

  float squared_length() const;
  float length() const;
  // The vector scaled to length 1, or (0, 0, 0) when its length is 0.
  Vector3 normalized() const;
};

Vector3 operator+(Vector3 a, const Vector3& b);
Vector3 operator-(Vector3 a, const Vector3& b);
Vector3 operator*(Vector3 v, float factor);
Vector3 operator*(float factor, Vector3 v);
Vector3 operator-(const Vector3& v);

float dot(const Vector3& a, const Vector3& b);
Vector3 cross(const Vector3& a, const Vector3& b);

}  // namespace cam
