// The release at exit leaves no GL object behind, however many modes were drawn.
#include <gtest/gtest.h>

#include "core/callbacks.h"
#include "core/display.h"
#include "core/viewer_state.h"
#include "shaders/blur_cache.h"
#include "shaders/slice_scene.h"

namespace {

TEST(CleanupGLTest, ReleasesEveryObjectOnceAndOnlyOnce) {
  murk_test::open_viewer_window(48, 48);
  const murk_test::SliceFixture fixture;
  for (auto mode :
       {murk_test::SliceMode::plain, murk_test::SliceMode::texture, murk_test::SliceMode::blur}) {
    murk_test::SliceSettings settings;
    settings.blur_radius = 1;
    murk_test::set_slice_state(mode, settings);
    draw_frame();
  }
  ASSERT_TRUE(blur_cache_used());
  ASSERT_NE(glIsList(font_base), GL_FALSE);
  ASSERT_NE(glIsProgram(blur_program), GL_FALSE);

  cleanup();
  cleanup();  // the window's close and the quit key may both end up here
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

  EXPECT_EQ(glIsList(font_base), GL_FALSE);
  EXPECT_EQ(glIsList(font_base + 127), GL_FALSE);
  // Names are small integers handed out in order: none of the first few hundred may
  // still name a texture, program, shader or framebuffer.
  for (GLuint name = 1; name < 300; ++name) {
    EXPECT_EQ(glIsTexture(name), GL_FALSE) << "texture " << name;
    EXPECT_EQ(glIsProgram(name), GL_FALSE) << "program " << name;
    EXPECT_EQ(glIsShader(name), GL_FALSE) << "shader " << name;
    EXPECT_EQ(glIsFramebuffer(name), GL_FALSE) << "framebuffer " << name;
  }
}

}  // namespace
