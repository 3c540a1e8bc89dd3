// The examine camera's GL calls leave on the model-view stack the matrix that
// transform_matrix computes.
#include <GL/glew.h>
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "camera/glut_manipulator.h"
#include "camera_expectations.h"
#include "support/gl_test_window.h"

namespace {

cam::Matrix4 model_view_after_apply(cam::GlutExamine& manipulator) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  manipulator.apply_transform();
  cam::Matrix4 on_stack;
  glGetFloatv(GL_MODELVIEW_MATRIX, on_stack.data());
  return on_stack;
}

// glRotatef works from an angle in degrees and its own sine and cosine, and the
// degree conversion uses 3.1415925: a few float roundings on unit-sized entries.
constexpr float rounding_tolerance = 2e-5f;

TEST(ApplyTransformGLTest, MatchesTransformMatrix) {
  murk_test::open_gl_window(64, 64);
  cam::GlutExamine manipulator;
  manipulator.set_dolly_activation(GLUT_RIGHT_BUTTON, 0);
  manipulator.set_pan_activation(GLUT_MIDDLE_BUTTON, 0);
  manipulator.set_dolly_distance(-2.0f);
  manipulator.handle_reshape(512, 512);

  struct Drag {
    const char* name;
    int button, from_x, from_y, to_x, to_y;
  };
  const Drag drags[] = {
      {"start state", -1, 0, 0, 0, 0},
      {"rotate right", GLUT_LEFT_BUTTON, 256, 256, 330, 256},
      {"rotate up and left, past the circle", GLUT_LEFT_BUTTON, 100, 400, 20, 30},
      {"pan", GLUT_MIDDLE_BUTTON, 200, 200, 260, 150},
      {"dolly", GLUT_RIGHT_BUTTON, 200, 200, 200, 120},
      {"rotate down", GLUT_LEFT_BUTTON, 300, 100, 310, 380},
  };
  for (const Drag& d : drags) {
    SCOPED_TRACE(d.name);
    if (d.button >= 0) {
      manipulator.handle_mouse_modifiers(d.button, GLUT_DOWN, 0, d.from_x, d.from_y);
      manipulator.handle_motion(d.to_x, d.to_y);
      manipulator.handle_mouse_modifiers(d.button, GLUT_UP, 0, d.to_x, d.to_y);
    }
    cam::Matrix4 expected;
    manipulator.transform_matrix(expected);
    camera_test::expect_matrix_near(model_view_after_apply(manipulator), expected,
                                    rounding_tolerance);
  }

  // The orbit centre moves the pivot; the GL path must agree there too.
  manipulator.examine.orbit_center = cam::Vector3(0.5f, -0.25f, 1.0f);
  cam::Matrix4 expected;
  manipulator.transform_matrix(expected);
  camera_test::expect_matrix_near(model_view_after_apply(manipulator), expected,
                                  rounding_tolerance);
}

}  // namespace
