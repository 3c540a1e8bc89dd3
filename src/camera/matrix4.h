// 4 x 4 single-precision matrix in OpenGL's column-major layout:
// element (row r, column c) is stored at index r + 4c.
#pragma once

#include "camera/vector3.h"

namespace cam {

class Matrix4 {
 public:
  // All sixteen elements start at 0.
  Matrix4() = default;

  static Matrix4 identity();

  float& operator()(int row, int column) { return elements_[row + 4 * column]; }
  float operator()(int row, int column) const { return elements_[row + 4 * column]; }

  // The sixteen elements in the order glLoadMatrixf / glMultMatrixf take them.
  float* data() { return elements_; }
  const float* data() const { return elements_; }

  void fill(float value);
  void set_identity();
  // Rows 0 to 2 of column 3; the other elements are left alone.
  void set_translation(const Vector3& translation);

 private:
  float elements_[16] = {};
};

// (a * b)(r, c) = sum over k of a(r, k) * b(k, c).
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

}  // namespace cam
