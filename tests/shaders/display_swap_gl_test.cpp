// display is linked here with glutSwapBuffers wrapped, so the test sees the back
// buffer at the moment of the swap (the software renderer's front buffer cannot be
// read back under a virtual X server).
#include <gtest/gtest.h>

#include "core/display.h"
#include "core/viewer_state.h"
#include "shaders/slice_scene.h"
#include "support/gl_test_window.h"

extern "C" void __real_glutSwapBuffers();

namespace {
int swaps = 0;
murk_test::Rgba8 swapped_pixel{};
constexpr int probe_x = 32;
constexpr int probe_y = 20;
}  // namespace

extern "C" void __wrap_glutSwapBuffers() {
  ++swaps;
  swapped_pixel = murk_test::read_pixel(probe_x, probe_y);
  __real_glutSwapBuffers();
}

namespace {

GLint integer(GLenum name) {
  GLint value = -1;
  glGetIntegerv(name, &value);
  return value;
}

// display swaps the drawn frame once and leaves the GL as it found it: no program,
// unit 0 active, nothing bound on the slice's units, model-view current and both
// matrix stacks as deep as before.
TEST(DisplayGLTest, SwapsTheFrameOnceAndLeavesTheGLStateClean) {
  murk_test::open_viewer_window(64, 64);
  const murk_test::SliceFixture fixture;
  option_enabled[OPTION_TEXTURE] = true;
  const GLint model_view_depth = integer(GL_MODELVIEW_STACK_DEPTH);
  const GLint projection_depth = integer(GL_PROJECTION_STACK_DEPTH);

  draw_frame();
  const murk_test::Rgba8 drawn = murk_test::read_pixel(probe_x, probe_y);
  swaps = 0;
  display();
  option_enabled[OPTION_TEXTURE] = false;
  EXPECT_EQ(swaps, 1);
  EXPECT_EQ(swapped_pixel, drawn);
  EXPECT_NE(drawn, (murk_test::Rgba8{0, 0, 0, 255})) << "probe pixel misses the slice";

  EXPECT_EQ(integer(GL_CURRENT_PROGRAM), 0);
  EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), model_view_depth);
  EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), projection_depth);
  EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
  const GLenum units[] = {GL_TEXTURE2, GL_TEXTURE1, GL_TEXTURE0};
  for (GLenum unit : units) {
    glActiveTexture(unit);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_1D), 0) << "unit " << unit - GL_TEXTURE0;
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0) << "unit " << unit - GL_TEXTURE0;
  }
}

}  // namespace
