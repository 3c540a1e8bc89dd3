// The camera's value types, each operation against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/matrix4.h"
#include "camera/quaternion.h"
#include "camera/vector3.h"
#include "camera_expectations.h"

using cam::Matrix4;
using cam::Quaternion;
using cam::Vector3;
using camera_test::expect_matrix_near;
using camera_test::expect_quaternion_near;
using camera_test::expect_vector_near;
using camera_test::matrix_from_rows;

namespace {

constexpr float pi = 3.14159265358979f;
// Both the sine and the cosine of 45 degrees. A quaternion holds the half angle, so a quarter turn
// about z is (0, 0, half_sqrt2, half_sqrt2), with w last.
const float half_sqrt2 = std::sqrt(0.5f);

TEST(Vector3Test, ConstructsAndIndexesComponents) {
  Vector3 v(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[1], 2.0f);
  EXPECT_EQ(v[2], 3.0f);
  // The write goes through operator[] and is read back through the named member, so indexing must
  // return a reference into the vector and not a copy.
  v[1] = 7.0f;
  EXPECT_EQ(v.y, 7.0f);
  expect_vector_near(Vector3(4.5f), Vector3(4.5f, 4.5f, 4.5f), 0.0f);
}

TEST(Vector3Test, AddsSubtractsScalesAndNegates) {
  Vector3 v(1.0f, 2.0f, 3.0f);
  // One vector runs through every compound operator, each step starting from the last result: (1,
  // 2, 3) becomes (11, 22, 33), then (10, 20, 30), then (5, 10, 15). All values are exact in
  // float, hence the zero tolerances.
  v += Vector3(10.0f, 20.0f, 30.0f);
  expect_vector_near(v, Vector3(11.0f, 22.0f, 33.0f), 0.0f);
  v -= Vector3(1.0f, 2.0f, 3.0f);
  expect_vector_near(v, Vector3(10.0f, 20.0f, 30.0f), 0.0f);
  v *= 0.5f;
  expect_vector_near(v, Vector3(5.0f, 10.0f, 15.0f), 0.0f);
  // The binary product and the negation must leave v alone: the negation still starts from (5, 10,
  // 15).
  expect_vector_near(v * 2.0f, Vector3(10.0f, 20.0f, 30.0f), 0.0f);
  expect_vector_near(-v, Vector3(-5.0f, -10.0f, -15.0f), 0.0f);
}

TEST(Vector3Test, DivisionByZeroLeavesTheVectorUnchanged) {
  Vector3 v(2.0f, -4.0f, 6.0f);
  v /= 2.0f;
  expect_vector_near(v, Vector3(1.0f, -2.0f, 3.0f), 0.0f);
  // Plain float division would turn the components into infinities here. The operator must skip
  // the division, so the result of the halving above is still there.
  v /= 0.0f;
  expect_vector_near(v, Vector3(1.0f, -2.0f, 3.0f), 0.0f);
}

TEST(Vector3Test, DotCrossAndLength) {
  const Vector3 a(1.0f, 2.0f, 3.0f);
  const Vector3 b(4.0f, 5.0f, 6.0f);
  // 1*4 + 2*5 + 3*6 = 32; the cross product is (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
  EXPECT_EQ(cam::dot(a, b), 32.0f);
  expect_vector_near(cam::cross(a, b), Vector3(-3.0f, 6.0f, -3.0f), 0.0f);
  // x cross y giving +z fixes the handedness; swapped operands would give -z.
  expect_vector_near(cam::cross(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)),
                     Vector3(0.0f, 0.0f, 1.0f), 0.0f);
  // 1 + 4 + 4 = 9 has an exact root, so the length can be compared without a tolerance.
  const Vector3 c(1.0f, 2.0f, 2.0f);
  EXPECT_EQ(c.squared_length(), 9.0f);
  EXPECT_EQ(c.length(), 3.0f);
}

TEST(Vector3Test, NormalizedCopy) {
  const Vector3 v(1.0f, 2.0f, 2.0f);
  expect_vector_near(v.normalized(), Vector3(1.0f / 3, 2.0f / 3, 2.0f / 3), 1e-7f);
  expect_vector_near(v, Vector3(1.0f, 2.0f, 2.0f), 0.0f);  // the original is kept
  // A zero vector has no direction, and dividing by its length would be 0/0. The zero vector must
  // come back instead of NaN.
  const Vector3 zero = Vector3(0.0f).normalized();
  expect_vector_near(zero, Vector3(0.0f), 0.0f);
  EXPECT_FALSE(std::isnan(zero.x));
}

// The default is not the identity rotation, which has w = 1: code that wants "no turn" has to set
// it.
TEST(QuaternionTest, DefaultIsAllZeros) {
  expect_quaternion_near(Quaternion(), Quaternion(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
}

TEST(QuaternionTest, HamiltonProductInBothOrders) {
  const Quaternion a(1.0f, 2.0f, 3.0f, 4.0f);
  const Quaternion b(5.0f, 6.0f, 7.0f, 8.0f);
  // With w last, w = 4*8 - (1*5 + 2*6 + 3*7) = -6 and x = 4*5 + 8*1 + (2*7 - 3*6) = 24. Swapping
  // the operands flips only the cross product term, so b * a has x = 28 + 4 = 32 and the same w.
  expect_quaternion_near(a * b, Quaternion(24.0f, 48.0f, 48.0f, -6.0f), 0.0f);
  expect_quaternion_near(b * a, Quaternion(32.0f, 32.0f, 56.0f, -6.0f), 0.0f);
  Quaternion in_place = a;
  // The in-place product multiplies on the right, as a * b does. Each new component depends on all
  // four old ones, so none may be overwritten before the others are worked out.
  in_place *= b;
  expect_quaternion_near(in_place, Quaternion(24.0f, 48.0f, 48.0f, -6.0f), 0.0f);
}

TEST(QuaternionTest, SetAxisAngle) {
  struct Case {
    const char* name;
    Vector3 axis;
    float angle;
    Quaternion expected;
  };
  // The components are the unit axis times sin(angle / 2), then cos(angle / 2). The axis of length
  // 2 shows that its length must not leak into the result.
  const Case cases[] = {
      {"unit x axis, half turn", {1.0f, 0.0f, 0.0f}, pi, {1.0f, 0.0f, 0.0f, 0.0f}},
      {"quarter turn about a long z axis",
       {0.0f, 0.0f, 2.0f},
       pi / 2,
       {0.0f, 0.0f, half_sqrt2, half_sqrt2}},
      {"zero axis gives the identity", {0.0f, 0.0f, 0.0f}, 1.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Nines fit no expected value, so a component that the setter fails to write shows up.
    Quaternion q(9.0f, 9.0f, 9.0f, 9.0f);
    q.set_axis_angle(c.axis, c.angle);
    expect_quaternion_near(q, c.expected, 1e-6f);
  }
}

TEST(QuaternionTest, GetAxisAngle) {
  struct Case {
    const char* name;
    Quaternion q;
    Vector3 axis;
    float angle;
  };
  // The angle is twice the arc cosine of w: w = 0 gives pi, w = half_sqrt2 gives pi / 2. The
  // identity has no axis of its own, so a fixed one is expected.
  const Case cases[] = {
      {"start orientation: half turn about y", {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, pi},
      {"quarter turn about z", {0.0f, 0.0f, half_sqrt2, half_sqrt2}, {0.0f, 0.0f, 1.0f}, pi / 2},
      {"identity reports the z axis", {0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both outputs start at values no case expects, so each must really be written, even for the
    // identity.
    Vector3 axis(5.0f);
    float angle = -1.0f;
    c.q.get_axis_angle(axis, angle);
    EXPECT_NEAR(angle, c.angle, 1e-6f);
    expect_vector_near(axis, c.axis, 1e-6f);
  }
}

TEST(QuaternionTest, AxisAngleRoundTrip) {
  Quaternion q;
  // The axis has length 3, so it comes back as a unit vector, thirds of the input, while the angle
  // is unaffected.
  q.set_axis_angle(Vector3(1.0f, 2.0f, -2.0f), 0.75f);
  Vector3 axis;
  float angle = 0.0f;
  q.get_axis_angle(axis, angle);
  EXPECT_NEAR(angle, 0.75f, 1e-6f);
  expect_vector_near(axis, Vector3(1.0f / 3, 2.0f / 3, -2.0f / 3), 1e-6f);
}

TEST(QuaternionTest, RotationMatrix) {
  // A quarter turn about z carries x onto y.
  const float quarter_turn_z[4][4] = {
      {0.0f, -1.0f, 0.0f, 0.0f},
      {1.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 0.0f, 1.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 1.0f},
  };
  const Matrix4 expected = matrix_from_rows(quarter_turn_z);
  expect_matrix_near(Quaternion(0.0f, 0.0f, half_sqrt2, half_sqrt2).to_matrix(), expected, 1e-6f);
  // Column-major: element (0, 1) sits at index 4.
  EXPECT_NEAR(Quaternion(0.0f, 0.0f, half_sqrt2, half_sqrt2).to_matrix().data()[4], -1.0f, 1e-6f);
  // The 2 / norm scale makes a non-unit quaternion give the same rotation.
  expect_matrix_near(Quaternion(0.0f, 0.0f, 2.0f, 2.0f).to_matrix(), expected, 1e-6f);
  // The start orientation: half a turn about y.
  const float half_turn_y[4][4] = {
      {-1.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 1.0f, 0.0f, 0.0f},
      {0.0f, 0.0f, -1.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 1.0f},
  };
  // Components of 0 and 1 go through the formula without rounding, which allows a zero tolerance
  // here.
  expect_matrix_near(Quaternion(0.0f, 1.0f, 0.0f, 0.0f).to_matrix(), matrix_from_rows(half_turn_y),
                     0.0f);
  // A zero quaternion has no rotation to give: the identity.
  expect_matrix_near(Quaternion().to_matrix(), Matrix4::identity(), 0.0f);
}

TEST(Matrix4Test, FillIdentityAndTranslationLayout) {
  Matrix4 m;
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.data()[i], 0.0f);
  // Filling with a non-zero value first makes set_identity prove that it writes the zeros as well
  // as the diagonal.
  m.fill(2.5f);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.data()[i], 2.5f);
  m.set_identity();
  // In a flat 4 x 4 array the diagonal sits at 0, 5, 10 and 15, the multiples of 5.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.data()[i], i % 5 == 0 ? 1.0f : 0.0f);
  m.set_translation(Vector3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(m.data()[12], 1.0f);
  EXPECT_EQ(m.data()[13], 2.0f);
  EXPECT_EQ(m.data()[14], 3.0f);
  EXPECT_EQ(m.data()[15], 1.0f);
  // Row 1, column 3 is index 3 * 4 + 1 = 13, the y translation checked above.
  EXPECT_EQ(m(1, 3), 2.0f);
}

TEST(Matrix4Test, ProductRowTimesColumn) {
  Matrix4 translate = Matrix4::identity();
  translate.set_translation(Vector3(1.0f, 2.0f, 3.0f));
  Matrix4 scale = Matrix4::identity();
  scale(0, 0) = 2.0f;
  scale(1, 1) = 3.0f;
  scale(2, 2) = 4.0f;
  // Scaling first keeps the translation as it is...
  const float translate_after_scale[4][4] = {
      {2.0f, 0.0f, 0.0f, 1.0f},
      {0.0f, 3.0f, 0.0f, 2.0f},
      {0.0f, 0.0f, 4.0f, 3.0f},
      {0.0f, 0.0f, 0.0f, 1.0f},
  };
  // The right-hand factor acts first on a point: x becomes 2x, then 2x + 1.
  expect_matrix_near(translate * scale, matrix_from_rows(translate_after_scale), 0.0f);
  // ...scaling after the translation scales it too.
  const float scale_after_translate[4][4] = {
      {2.0f, 0.0f, 0.0f, 2.0f},
      {0.0f, 3.0f, 0.0f, 6.0f},
      {0.0f, 0.0f, 4.0f, 12.0f},
      {0.0f, 0.0f, 0.0f, 1.0f},
  };
  // Here x becomes x + 1, then 2x + 2, so the translation column is (1*2, 2*3, 3*4) = (2, 6, 12).
  expect_matrix_near(scale * translate, matrix_from_rows(scale_after_translate), 0.0f);
  // A full product with no zero in it.
  const float a_rows[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
  // Top left of the product: 1*1 + 2*0 + 3*3 + 4*0 = 10. With the operands swapped it would be 1*1
  // + 2*9 = 19, so the order is checked too.
  const float b_rows[4][4] = {{1, 0, 2, 0}, {0, 1, 0, 2}, {3, 0, 1, 0}, {0, 3, 0, 1}};
  const float ab_rows[4][4] = {
      {10, 14, 5, 8}, {26, 30, 17, 20}, {42, 46, 29, 32}, {58, 62, 41, 44}};
  expect_matrix_near(matrix_from_rows(a_rows) * matrix_from_rows(b_rows), matrix_from_rows(ab_rows),
                     0.0f);
}

}  // namespace
