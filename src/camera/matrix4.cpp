#include "camera/matrix4.h"

namespace cam {

Matrix4 Matrix4::identity() {
  Matrix4 result;
  result.set_identity();
  return result;
}

void Matrix4::fill(float value) {
  for (float& element : elements_) element = value;
}

void Matrix4::set_identity() {
  fill(0.0f);
  for (int i = 0; i < 4; ++i) (*this)(i, i) = 1.0f;
}

void Matrix4::set_translation(const Vector3& translation) {
  for (int row = 0; row < 3; ++row) (*this)(row, 3) = translation[row];
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 product;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, column);
      product(row, column) = sum;
    }
  }
  return product;
}

}  // namespace cam
