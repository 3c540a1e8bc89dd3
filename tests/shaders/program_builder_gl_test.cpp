#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display.h"
#include "core/viewer_state.h"
#include "shaders/program_builder.h"
#include "shaders/slice_scene.h"
#include "support/captured_stdout.h"

namespace {

using murk_test::CapturedStdout;

class ProgramBuilderGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    murk_test::open_viewer_window(32, 32);
    option_enabled[OPTION_TEXTURE] = option_enabled[OPTION_BLUR] = false;
  }
  void TearDown() override { option_enabled[OPTION_TEXTURE] = option_enabled[OPTION_BLUR] = false; }
};

void select_mode(bool texture, bool blur) {
  option_enabled[OPTION_TEXTURE] = texture;
  option_enabled[OPTION_BLUR] = blur;
}

// Every text compiles and links, and each program has exactly the uniforms display
// sets on it: a missing one would silently keep its default, a stray one would
// mean the wrong text was built.
TEST_F(ProgramBuilderGLTest, EveryProgramBuildsWithItsOwnUniforms) {
  struct Case {
    const char* name;
    void (*select)();
    const GLuint* program;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      {"colormap",
       use_colormap_program,
       &colormap_program,
       {"colormap"},
       {"lookup", "field", "reverse"}},
      {"primary",
       use_primary_program,
       &primary_program,
       {"colormap", "lookup", "field"},
       {"ufield", "reverse", "max_intensity", "blur_radius"}},
      {"texture",
       use_texture_program,
       &texture_program,
       {"colormap", "lookup", "field", "ufield", "reverse", "texture_pattern", "max_intensity"},
       {"slice_size", "blur_radius"}},
      {"blur",
       use_blur_program,
       &blur_program,
       {"colormap", "lookup", "field", "ufield", "reverse", "slice_size", "blur_radius"},
       {"texture_pattern", "max_intensity"}},
  };
  CapturedStdout out;
  for (const Case& c : cases) {
    c.select();
    ASSERT_NE(*c.program, 0u) << c.name;
    GLint linked = 0;
    glGetProgramiv(*c.program, GL_LINK_STATUS, &linked);
    EXPECT_TRUE(linked) << c.name;
    for (const char* uniform : c.present)
      EXPECT_NE(glGetUniformLocation(*c.program, uniform), -1) << c.name << " " << uniform;
    for (const char* uniform : c.absent)
      EXPECT_EQ(glGetUniformLocation(*c.program, uniform), -1) << c.name << " " << uniform;
  }
  glUseProgram(0);
  EXPECT_EQ(out.take(), "");
  EXPECT_TRUE(shaders_valid);
}

TEST_F(ProgramBuilderGLTest, SelectionsInstallTheProgramAndOnlySliceOnesBecomeCurrent) {
  use_blur_program();
  EXPECT_EQ(current_program, blur_program);
  use_colormap_program();
  GLint in_use = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &in_use);
  EXPECT_EQ(static_cast<GLuint>(in_use), colormap_program);
  EXPECT_EQ(current_program, blur_program);
  use_primary_program();
  glGetIntegerv(GL_CURRENT_PROGRAM, &in_use);
  EXPECT_EQ(static_cast<GLuint>(in_use), primary_program);
  EXPECT_EQ(current_program, primary_program);
  glUseProgram(0);
}

TEST_F(ProgramBuilderGLTest, FramesInAnyModeOrderBuildEachProgramOnce) {
  CapturedStdout out;
  const bool modes[][2] = {{false, false}, {true, false}, {false, true}};
  for (const auto& mode : modes) {
    select_mode(mode[0], mode[1]);
    draw_frame();
  }
  const GLuint built[] = {colormap_program, primary_program, texture_program, blur_program};
  for (GLuint program : built) ASSERT_NE(program, 0u);

  const bool switches[][2] = {{true, false}, {false, false}, {false, true},
                              {true, false}, {false, true},  {false, false}};
  for (const auto& mode : switches) {
    select_mode(mode[0], mode[1]);
    draw_frame();
  }
  const GLuint after[] = {colormap_program, primary_program, texture_program, blur_program};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], built[i]) << "program " << i << " rebuilt";
  EXPECT_EQ(out.take(), "");
  EXPECT_TRUE(shaders_valid);
}

// A failed build prints the logs in stage order (vertex, fragment, then link), clears
// shaders_valid, keeps its program name and prints nothing on later selections.
TEST_F(ProgramBuilderGLTest, BrokenSourcesPrintTheirLogsOnceAndClearShadersValid) {
  struct Case {
    const char* vertex;
    const char* fragment;
    std::vector<std::string> logs_in_order;
  };
  const char* const good_vertex = vertex_shader_source;
  const Case cases[] = {
      {good_vertex, "void main() { gl_FragColor = fragment_fault; }\n", {"fragment_fault", "link"}},
      {"void main() { gl_Position = vertex_fault; }\n",
       "void main() { gl_FragColor = fragment_fault; }\n",
       {"vertex_fault", "fragment_fault", "link"}},
  };
  const char* const saved_source = texture_shader_source;
  const GLuint saved_program = texture_program;
  for (const Case& c : cases) {
    vertex_shader_source = c.vertex;
    texture_shader_source = c.fragment;
    texture_program = 0;
    shaders_valid = true;
    CapturedStdout out;
    use_texture_program();
    const std::string first = out.take();
    const GLuint broken = texture_program;
    use_texture_program();
    const std::string second = out.take();

    EXPECT_FALSE(shaders_valid) << c.vertex;
    EXPECT_NE(broken, 0u);
    EXPECT_EQ(texture_program, broken);
    EXPECT_EQ(second, "");
    std::size_t at = 0;
    for (const std::string& log : c.logs_in_order) {
      const std::size_t found = first.find(log, at);
      EXPECT_NE(found, std::string::npos) << "missing or out of order: " << log << "\n" << first;
      if (found != std::string::npos) at = found + log.size();
    }
    // One line end closes each log.
    EXPECT_TRUE(!first.empty() && first.back() == '\n');
    glUseProgram(0);
    glDeleteProgram(broken);
  }
  vertex_shader_source = good_vertex;
  texture_shader_source = saved_source;
  texture_program = saved_program;
  shaders_valid = true;
}

TEST_F(ProgramBuilderGLTest, StatusChecksReportSuccessAndAnEmptyLogAsAnEmptyLine) {
  use_primary_program();
  glUseProgram(0);
  CapturedStdout out;
  EXPECT_TRUE(check_link_status(primary_program));

  // A program that was never linked has failed to link and has no log yet.
  const GLuint unlinked = glCreateProgram();
  GLint log_size = -1;
  glGetProgramiv(unlinked, GL_INFO_LOG_LENGTH, &log_size);
  ASSERT_EQ(log_size, 0);
  EXPECT_FALSE(check_link_status(unlinked));
  glDeleteProgram(unlinked);
  EXPECT_EQ(out.take(), "\n");
}

}  // namespace
