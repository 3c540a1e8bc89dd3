// The examine camera without a window: mode activation, trackball, dolly, pan
// and the transform matrix.
#include "camera/examine_manipulator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera/trackball.h"
#include "camera_expectations.h"

using cam::ExamineManipulator;
using cam::Quaternion;
using cam::Vector3;
using camera_test::expect_matrix_near;
using camera_test::expect_quaternion_near;
using camera_test::expect_vector_near;

namespace {

constexpr int left = cam::left_button_mask;
constexpr int middle = cam::middle_button_mask;
constexpr int right = cam::right_button_mask;
// Components are x, y, z, w with w = cos(angle / 2): y = 1 and w = 0 make a half turn about y.
const Quaternion start_rotation(0.0f, 1.0f, 0.0f, 0.0f);
const Quaternion identity(0.0f, 0.0f, 0.0f, 1.0f);

// The square viewport puts the trackball's centre at (256, 256) with a radius of 256 px, which the
// pointer positions below rely on.
ExamineManipulator viewport_512() {
  ExamineManipulator m;
  m.resize(512, 512);
  return m;
}

TEST(ExamineManipulatorTest, StartValues) {
  const ExamineManipulator m;
  EXPECT_EQ(m.width, 0);
  EXPECT_EQ(m.height, 0);
  EXPECT_EQ(m.rotate_button, left);
  EXPECT_EQ(m.dolly_button, right);
  EXPECT_EQ(m.pan_button, middle);
  EXPECT_FALSE(m.rotating || m.dollying || m.panning);
  expect_quaternion_near(m.rotation, start_rotation, 0.0f);
  expect_quaternion_near(m.rotation_step, identity, 0.0f);
  expect_vector_near(m.dolly_offset, Vector3(0.0f), 0.0f);
  EXPECT_EQ(m.dolly_speed, 0.01f);
  EXPECT_EQ(m.pan_speed, 0.01f);
  EXPECT_EQ(m.rotate_speed, 1.0f);
}

// With w = 0 the angle is 2 * acos(0), that is pi, and the vector part is already the unit axis.
TEST(ExamineManipulatorTest, StartOrientationIsHalfTurnAboutY) {
  const ExamineManipulator m;
  Vector3 axis;
  float angle = 0.0f;
  m.rotation.get_axis_angle(axis, angle);
  EXPECT_FLOAT_EQ(angle, 3.14159265f);
  expect_vector_near(axis, Vector3(0.0f, 1.0f, 0.0f), 0.0f);
}

TEST(ExamineManipulatorTest, PressAndReleaseAtRestKeepsRotationAndResetsStep) {
  ExamineManipulator m = viewport_512();
  // A first drag leaves a non-identity step behind.
  m.button(left, 0, true, 256, 256);
  m.drag(300, 220);
  m.button(left, 0, false, 300, 220);
  const Quaternion turned = m.rotation;
  // Makes sure there is a step to reset; with an identity step here the last check would prove
  // nothing.
  ASSERT_GT(std::fabs(m.rotation_step.y), 0.01f);

  // No drag comes between this press and its release, so the pointer delta is zero and the step
  // becomes identity. A step kept from the first drag would go on turning the scene in spin().
  m.button(left, 0, true, 100, 100);
  EXPECT_TRUE(m.rotating);
  m.button(left, 0, false, 100, 100);
  EXPECT_FALSE(m.rotating);
  expect_quaternion_near(m.rotation, turned, 0.0f);
  expect_quaternion_near(m.rotation_step, identity, 0.0f);
}

// spin() multiplies the stored step onto the rotation from the left, just as a drag does. The
// release must therefore leave the step of the last motion in place.
TEST(ExamineManipulatorTest, ReleaseAfterMotionKeepsStepAndSpinRepeatsIt) {
  ExamineManipulator m = viewport_512();
  m.button(left, 0, true, 256, 256);
  m.drag(306, 256);
  m.button(left, 0, false, 306, 256);
  const Quaternion step = m.rotation_step;
  const Quaternion after_drag = m.rotation;
  EXPECT_GT(step.y, 0.1f);
  m.spin();
  // Equal up to the re-normalisation that ends every step.
  expect_quaternion_near(m.rotation, step * after_drag, 1e-6f);
  // The drag has applied the step once to the start orientation and spin() a second time, so two
  // steps stand before it.
  expect_quaternion_near(m.rotation, step * step * start_rotation, 1e-6f);
}

// A million small steps in float would leave a quaternion of length 0.98 or so.
TEST(ExamineManipulatorTest, LongDragsKeepTheRotationUnit) {
  ExamineManipulator m = viewport_512();
  m.button(left, 0, true, 256, 256);
  // x switches between 259 and 254 while y cycles through 255, 256 and 257. Each call is a real
  // turn of a few pixels, yet the pointer stays near the centre for all 200000 steps.
  for (int i = 0; i < 200000; ++i) m.drag(256 + (i % 2 == 0 ? 3 : -2), 256 + (i % 3) - 1);
  const Quaternion q = m.rotation;
  // This is the squared length, so 1e-5 allows the length itself to be off by about 5e-6.
  EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
}

TEST(ExamineManipulatorTest, DragRightFromCentreTurnsAboutUpAxis) {
  ExamineManipulator m = viewport_512();
  m.button(left, 0, true, 256, 256);
  m.drag(306, 256);
  // Centre (0, 0, 1) on the dome to (50/256, 0, 2^(-50/512)) normalised:
  // an angle of 0.2060256 rad about +y.
  const Quaternion step(0.0f, 0.10283070f, 0.0f, 0.99469887f);
  expect_quaternion_near(m.rotation_step, step, 1e-6f);
  // The step (0, s, 0, c) times the start (0, 1, 0, 0) gives y = c and w = -s, with s =
  // sin(0.1030128) and c = cos(0.1030128).
  expect_quaternion_near(m.rotation, Quaternion(0.0f, 0.99469887f, 0.0f, -0.10283070f), 1e-6f);
  // The front of the scene (+z towards the eye) follows the pointer to the right.
  const cam::Matrix4 turn = m.rotation_step.to_matrix();
  // Entry (0, 2) is the x that the +z axis gains from the turn: sin(0.2060256) is about 0.2046. A
  // turn the other way would make it negative.
  EXPECT_GT(turn(0, 2), 0.2f);
  EXPECT_EQ(m.pointer_x, 306);
  EXPECT_EQ(m.delta_x, 50);
  EXPECT_EQ(m.delta_y, 0);
  // The press position stays where the button went down, while the pointer position follows the
  // drag.
  EXPECT_EQ(m.press_x, 256);
}

// Uses a turn about x because the start orientation is about y: two turns about the same axis give
// the same product in either order and could not show which side the step is multiplied on.
TEST(ExamineManipulatorTest, StepTurnsAfterTheOrientationInEyeSpace) {
  ExamineManipulator m;
  m.resize(800, 400);
  m.button(left, 0, true, 400, 200);
  m.drag(400, 0);  // centre to the top of the circle: 0.9553166 rad about -x
  const float s = 0.45970084f;
  const float c = 0.88807383f;
  expect_quaternion_near(m.rotation_step, Quaternion(-s, 0.0f, 0.0f, c), 1e-6f);
  // step * start; start * step would give z = +s.
  expect_quaternion_near(m.rotation, Quaternion(0.0f, c, -s, 0.0f), 1e-6f);
}

// Trackball steps whose results follow from the inscribed circle: a position on
// it lies at z = 2^(-1/2) on the dome, 0.9553166 rad away from the centre.
TEST(TrackballTest, RadiusAndCentreOfTheViewport) {
  // The pointer is the end of the motion and the delta leads back to its start. Pointer y counts
  // down the window but delta_y counts up: from (400, 200) to (400, 0) is a delta of (0, 200).
  struct Case {
    const char* name;
    int width, height, pointer_x, pointer_y, delta_x, delta_y;
    Quaternion expected;
  };
  // On the circle the dome point is (1, 0, 0.7071) with length 1.2247. The cosine of its angle to
  // the centre is 0.7071 / 1.2247 = 0.57735, which gives 0.9553166 rad; a quaternion holds the
  // sine and cosine of half of it.
  const float s = 0.45970084f;  // sin(0.9553166 / 2)
  const float c = 0.88807383f;  // cos(0.9553166 / 2)
  // The radius is half the shorter side, 200 px for 800 x 400. In the empty viewport the centre is
  // (0, 0) and one pixel counts as a whole radius, so the step to x = 1 also ends on the circle.
  const Case cases[] = {
      {"800 x 400: centre to the right edge of the circle",
       800,
       400,
       600,
       200,
       200,
       0,
       {0.0f, s, 0.0f, c}},
      {"800 x 400: centre to the top of the circle", 800, 400, 400, 0, 0, 200, {-s, 0.0f, 0.0f, c}},
      {"empty viewport: pixel offsets are not scaled", 0, 0, 1, 0, 1, 0, {0.0f, s, 0.0f, c}},
      {"no motion: identity", 512, 512, 10, 20, 0, 0, {0.0f, 0.0f, 0.0f, 1.0f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Quaternion step = cam::trackball_rotation(k.width, k.height, k.pointer_x, k.pointer_y,
                                                    k.delta_x, k.delta_y, 1.0f);
    expect_quaternion_near(step, k.expected, 1e-6f);
  }
}

// The speed multiplies the angle, not the quaternion's components: 0.5 makes 0.9553166 rad into
// 0.4776583, and half of that, 0.23882915, goes into the sine and cosine.
TEST(TrackballTest, SpeedScalesTheAngle) {
  const Quaternion half = cam::trackball_rotation(800, 400, 600, 200, 200, 0, 0.5f);
  // Half of 0.9553166 rad about +y.
  expect_quaternion_near(half, Quaternion(0.0f, std::sin(0.23882915f), 0.0f, std::cos(0.23882915f)),
                         1e-6f);
}

TEST(TrackballTest, NearlyIdenticalPositionsGiveFiniteAngles) {
  // Without clamping, the first two one-pixel steps give a dot product one
  // float step above 1 and so a NaN rotation.
  struct Case {
    int width, height, pointer_x, pointer_y, delta_x, delta_y;
  };
  // acos of a value just above 1 is NaN, and a NaN step would spoil every rotation it is
  // multiplied into. Both positions lie left of the window, which a drag can reach while the
  // button is held.
  const Case known_cases[] = {
      {1920, 1080, -47, 132, 1, 0},
      {4096, 4096, -50, -43, 0, 1},
  };
  for (const Case& k : known_cases) {
    const Quaternion step = cam::trackball_rotation(k.width, k.height, k.pointer_x, k.pointer_y,
                                                    k.delta_x, k.delta_y, 1.0f);
    EXPECT_TRUE(std::isfinite(step.x) && std::isfinite(step.y) && std::isfinite(step.z) &&
                std::isfinite(step.w))
        << k.width << " x " << k.height << " at " << k.pointer_x << ", " << k.pointer_y;
  }
  // One-pixel steps all over (and around) a large window.
  int non_finite = 0;
  // The grid reaches 64 px beyond each edge and covers about 165000 positions. Counting the
  // failures keeps the output to one message.
  for (int x = -64; x < 1920 + 64; x += 3) {
    for (int y = -64; y < 1080 + 64; y += 5) {
      const Quaternion step = cam::trackball_rotation(1920, 1080, x, y, 1, 0, 1.0f);
      if (!std::isfinite(step.w) || !std::isfinite(step.x) || !std::isfinite(step.y)) ++non_finite;
    }
  }
  EXPECT_EQ(non_finite, 0);
}

// The centre is (400, 200) and the radius 200, half the height, so a drag of 200 px to the right
// ends on the circle. A radius taken from the width would give a smaller turn.
TEST(ExamineManipulatorTest, ResizeSetsTheTrackballCircle) {
  ExamineManipulator m;
  m.resize(800, 400);
  EXPECT_EQ(m.width, 800);
  EXPECT_EQ(m.height, 400);
  m.button(left, 0, true, 400, 200);
  m.drag(600, 200);
  expect_quaternion_near(m.rotation_step, Quaternion(0.0f, 0.45970084f, 0.0f, 0.88807383f), 1e-6f);
}

TEST(ExamineManipulatorTest, DollyAndPanFollowThePointer) {
  struct Case {
    const char* name;
    int button;
    int to_x, to_y;  // pointer target after a press at (256, 256)
    Vector3 dolly;
    Vector3 pan;
  };
  // Offsets change by 0.01 per pixel, so 100 px make 1.0 and 10 px make 0.1. Window y grows
  // downwards: y = 246 is 10 px up from the press and pans by +0.1, while upward motion makes the
  // dolly's z smaller.
  const Case cases[] = {
      {"dolly: 100 px up pushes the scene away", right, 256, 156, {0.0f, 0.0f, -1.0f}, {}},
      {"dolly: 100 px down brings it closer", right, 256, 356, {0.0f, 0.0f, 1.0f}, {}},
      {"dolly: horizontal motion does nothing", right, 356, 256, {}, {}},
      {"pan: 10 px right and 10 px up", middle, 266, 246, {}, {0.1f, 0.1f, 0.0f}},
      {"pan: 20 px left", middle, 236, 256, {}, {-0.2f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new camera for each case, so that the offsets start from zero.
    ExamineManipulator m = viewport_512();
    m.button(c.button, 0, true, 256, 256);
    m.drag(c.to_x, c.to_y);
    expect_vector_near(m.dolly_offset, c.dolly, 1e-6f);
    expect_vector_near(m.pan_offset, c.pan, 1e-6f);
    expect_quaternion_near(m.rotation, start_rotation, 0.0f);
  }
}

TEST(ExamineManipulatorTest, StepsAccumulateOverDrags) {
  ExamineManipulator m = viewport_512();
  m.set_dolly_distance(-2.0f);
  m.button(right, 0, true, 10, 10);
  // Each drag counts from the previous pointer position: 10 px and then 40 px add 0.1 and 0.4 to
  // -2.0. Counting both from the press would add 0.6 and end at -1.4.
  m.drag(10, 20);
  m.drag(10, 60);  // 50 px down in all
  m.button(right, 0, false, 10, 60);
  expect_vector_near(m.dolly_offset, Vector3(0.0f, 0.0f, -1.5f), 1e-6f);
  m.drag(10, 500);  // no mode active: nothing moves, the pointer is not followed
  expect_vector_near(m.dolly_offset, Vector3(0.0f, 0.0f, -1.5f), 1e-6f);
  EXPECT_EQ(m.pointer_y, 60);
}

TEST(ExamineManipulatorTest, ModifierBlocksTheStartButNotTheRelease) {
  struct Case {
    int button;
    // A pointer to the mode's flag lets one loop check all three modes.
    bool ExamineManipulator::*active;
  };
  const Case cases[] = {
      {left, &ExamineManipulator::rotating},
      {right, &ExamineManipulator::dollying},
      {middle, &ExamineManipulator::panning},
  };
  // The last entry combines two keys, since a start needs the exact set of modifiers and not just
  // one of them.
  const int modifiers[] = {cam::shift_modifier_mask, cam::ctrl_modifier_mask,
                           cam::alt_modifier_mask,
                           cam::shift_modifier_mask | cam::alt_modifier_mask};
  for (const Case& c : cases) {
    for (int modifier : modifiers) {
      SCOPED_TRACE(testing::Message() << "button " << c.button << ", modifiers " << modifier);
      ExamineManipulator m = viewport_512();
      m.button(c.button, modifier, true, 100, 100);
      EXPECT_FALSE(m.*c.active);
      m.drag(150, 50);
      expect_quaternion_near(m.rotation, start_rotation, 0.0f);
      // Dolly changes only z and pan only x and y, so neither can cancel the other in the sum.
      expect_vector_near(m.pan_offset + m.dolly_offset, Vector3(0.0f), 0.0f);

      // Started without modifiers, the mode stops on a release with modifiers.
      m.button(c.button, 0, true, 100, 100);
      EXPECT_TRUE(m.*c.active);
      m.button(c.button, modifier, false, 100, 100);
      EXPECT_FALSE(m.*c.active);
    }
  }
}

TEST(ExamineManipulatorTest, ReleaseWithModifierRunsTheRestUpdate) {
  ExamineManipulator m = viewport_512();
  m.button(left, 0, true, 256, 256);
  m.drag(300, 256);
  m.button(left, 0, true, 300, 256);  // pressed again: the step is back to zero
  // The release is matched by button alone, so ctrl does not hold it back. The drag left a turn in
  // the step, and identity shows that the release recomputed it from a zero delta.
  m.button(left, cam::ctrl_modifier_mask, false, 300, 256);
  expect_quaternion_near(m.rotation_step, identity, 0.0f);
}

TEST(ExamineManipulatorTest, LeftThenMiddleRotatesAndPansInOneDrag) {
  ExamineManipulator m = viewport_512();
  m.button(left, 0, true, 256, 256);
  // A second button adds its mode and must not end the first one.
  m.button(middle, 0, true, 256, 256);
  EXPECT_TRUE(m.rotating);
  EXPECT_TRUE(m.panning);
  EXPECT_FALSE(m.dollying);
  // One delta of 50 px feeds both modes: the same turn as in a rotation alone, and a pan of 50 *
  // 0.01 = 0.5.
  m.drag(306, 256);
  expect_quaternion_near(m.rotation, Quaternion(0.0f, 0.99469887f, 0.0f, -0.10283070f), 1e-6f);
  expect_vector_near(m.pan_offset, Vector3(0.5f, 0.0f, 0.0f), 1e-6f);
  m.button(middle, 0, false, 306, 256);
  EXPECT_TRUE(m.rotating);
  EXPECT_FALSE(m.panning);
}

TEST(ExamineManipulatorTest, ModesSharingAButtonStartTogether) {
  ExamineManipulator m = viewport_512();
  // Rotation keeps the left button without modifiers, so a press with shift starts pan and dolly
  // but not rotation.
  m.set_pan_activation(left, cam::shift_modifier_mask);
  m.set_dolly_activation(left, cam::shift_modifier_mask);
  m.button(left, cam::shift_modifier_mask, true, 256, 256);
  EXPECT_FALSE(m.rotating);
  EXPECT_TRUE(m.panning);
  EXPECT_TRUE(m.dollying);
  // The same 10 px up pan by +0.1 in y and dolly by -0.1 in z.
  m.drag(256, 246);
  expect_vector_near(m.pan_offset, Vector3(0.0f, 0.1f, 0.0f), 1e-6f);
  expect_vector_near(m.dolly_offset, Vector3(0.0f, 0.0f, -0.1f), 1e-6f);
  // Released without shift, the button still ends both modes; otherwise letting go of the key
  // first would leave them running.
  m.button(left, 0, false, 256, 246);
  EXPECT_FALSE(m.panning || m.dollying);
}

TEST(ExamineManipulatorTest, UnknownButtonChangesNothing) {
  ExamineManipulator m = viewport_512();
  m.button(left, 0, true, 256, 256);
  m.drag(280, 250);
  // Taken in the middle of a drag, so the comparison covers a live mode, a non-zero delta and a
  // turned rotation.
  const ExamineManipulator before = m;
  // 0 is the mask that the GLUT adapter gives for buttons other than the three. The far-off
  // position (10, 10) would show up in pointer_x if the press were recorded.
  m.button(0, 0, true, 10, 10);
  m.button(0, 0, false, 10, 10);
  EXPECT_TRUE(m.rotating);
  EXPECT_EQ(m.pointer_x, before.pointer_x);
  EXPECT_EQ(m.delta_x, before.delta_x);
  expect_quaternion_near(m.rotation, before.rotation, 0.0f);
  expect_quaternion_near(m.rotation_step, before.rotation_step, 0.0f);
}

TEST(ExamineManipulatorTest, TransformMatrixComposesOffsetsAndRotation) {
  ExamineManipulator m;
  m.set_dolly_distance(-2.0f);
  cam::Matrix4 out;
  m.transform_matrix(out);
  // The half turn about y negates x and z, and the dolly distance stands in the last column of the
  // z row.
  const float start_view[4][4] = {
      {-1.0f, 0.0f, 0.0f, 0.0f},
      {0.0f, 1.0f, 0.0f, 0.0f},
      {0.0f, 0.0f, -1.0f, -2.0f},
      {0.0f, 0.0f, 0.0f, 1.0f},
  };
  expect_matrix_near(out, camera_test::matrix_from_rows(start_view), 0.0f);

  // A point p reaches pan + dolly + centre + R (p - centre).
  m.orbit_center = Vector3(1.0f, 0.0f, 0.0f);
  m.pan_offset = Vector3(0.5f, 0.25f, 0.0f);
  m.transform_matrix(out);
  const float p[4] = {2.0f, 3.0f, 1.0f, 1.0f};  // p - centre = (1, 3, 1), turned: (-1, 3, -1)
  // Sums to (0.5, 3.25, -3): x is pan 0.5 + centre 1 - 1, y is pan 0.25 + 3, and z is dolly -2 -
  // 1.
  const float expected[3] = {0.5f + 1.0f - 1.0f, 0.25f + 3.0f, -2.0f - 1.0f};
  for (int r = 0; r < 3; ++r) {
    float sum = 0.0f;
    // p[3] is 1, so the sum takes in the translation column.
    for (int k = 0; k < 4; ++k) sum += out(r, k) * p[k];
    EXPECT_NEAR(sum, expected[r], 1e-6f) << "row " << r;
  }
}

}  // namespace
