// Component-wise comparisons for the camera's value types, with a stated tolerance.
#pragma once

#include <gtest/gtest.h>

#include "camera/matrix4.h"
#include "camera/quaternion.h"
#include "camera/vector3.h"

namespace camera_test {

// A tolerance of 0 asks for equal components, though 0 and -0 still match.
inline void expect_vector_near(const cam::Vector3& actual, const cam::Vector3& expected,
                               float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Compares components, not rotations: q and -q turn alike but fail here, so an expected value
// needs the sign that the multiplication gives.
inline void expect_quaternion_near(const cam::Quaternion& actual, const cam::Quaternion& expected,
                                   float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
  EXPECT_NEAR(actual.w, expected.w, tolerance);
}

inline void expect_matrix_near(const cam::Matrix4& actual, const cam::Matrix4& expected,
                               float tolerance) {
  // The reported index follows the storage order, which is column by column as in GL: index 14 is
  // row 2, column 3.
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(actual.data()[i], expected.data()[i], tolerance) << "element index " << i;
  }
}

// Builds a matrix from its rows as written on paper.
inline cam::Matrix4 matrix_from_rows(const float (&rows)[4][4]) {
  // Writes through m(r, c), so the rows stay readable whatever the storage order.
  cam::Matrix4 m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m(r, c) = rows[r][c];
  }
  return m;
}

}  // namespace camera_test
