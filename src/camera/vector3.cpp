#include "camera/vector3.h"

#include <cmath>

namespace cam {

float& Vector3::operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }

float Vector3::operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

Vector3& Vector3::operator+=(const Vector3& other) {
  x += other.x;
  y += other.y;
  z += other.z;
  return *this;
}

Vector3& Vector3::operator-=(const Vector3& other) {
  x -= other.x;
  y -= other.y;
  z -= other.z;
  return *this;
}

Vector3& Vector3::operator*=(float factor) {
  x *= factor;
  y *= factor;
  z *= factor;
  return *this;
}

Vector3& Vector3::operator/=(float divisor) {
  if (divisor != 0.0f) {
    x /= divisor;
    y /= divisor;
    z /= divisor;
  }
  return *this;
}

float Vector3::squared_length() const { return dot(*this, *this); }

float Vector3::length() const { return std::sqrt(squared_length()); }

Vector3 Vector3::normalized() const {
  const float size = length();
  if (size > 0.0f) {
    Vector3 unit = *this;
    unit /= size;
    return unit;
  }
  return Vector3(0.0f);
}

Vector3 operator+(Vector3 a, const Vector3& b) { return a += b; }

Vector3 operator-(Vector3 a, const Vector3& b) { return a -= b; }

Vector3 operator*(Vector3 v, float factor) { return v *= factor; }

Vector3 operator*(float factor, Vector3 v) { return v *= factor; }

Vector3 operator-(const Vector3& v) { return Vector3(-v.x, -v.y, -v.z); }

float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 cross(const Vector3& a, const Vector3& b) {
  return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

}  // namespace cam
