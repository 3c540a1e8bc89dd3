// The committed label glyph table draws exactly what the window's font draws, and
// its generator still writes the committed table.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pictures/label_glyphs.h"
#include "support/gl_test_window.h"

namespace {

constexpr int size = 48;

std::vector<murk_test::Rgba8> draw_at_origin(void (*draw)(int), int character, float& advance) {
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  glRasterPos2i(16, 16);
  draw(character);
  GLfloat raster[4];
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  advance = raster[0] - 16;
  return murk_test::read_back_buffer(size, size);
}

GLuint table_lists = 0;

TEST(LabelGlyphsGLTest, TableDrawsWhatTheWindowFontDraws) {
  murk_test::open_gl_window(size, size);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, size, 0, size, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  // Unpacking set as the window's own would be left by other uploads, so the table's
  // lists must not depend on it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
  table_lists = build_label_glyph_lists();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);

  int glyphs_with_pixels = 0;
  for (int k = 0; k < label_glyph_count; ++k) {
    float font_advance = 0;
    float table_advance = 0;
    const auto font = draw_at_origin(
        [](int c) { glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, c); }, k, font_advance);
    const auto table = draw_at_origin([](int c) { glCallList(table_lists + c); }, k, table_advance);
    EXPECT_EQ(table_advance, font_advance) << "character " << k;
    EXPECT_TRUE(table == font) << "character " << k << " lights other pixels";
    for (const auto& p : font) {
      if (p[0] != 0) {
        ++glyphs_with_pixels;
        break;
      }
    }
  }
  // Every printable character but the space has pixels: the comparison saw real glyphs.
  EXPECT_EQ(glyphs_with_pixels, 126 - 32);
  glDeleteLists(table_lists, label_glyph_count);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LabelGlyphsGLTest, GeneratorWritesTheCommittedTable) {
  char scratch[] = "/tmp/murk_glyphs_XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const std::string output = std::string(scratch) + "/table.cpp";
  // The tool unloads Mesa's driver before a leak check could name its allocations.
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") +
                              MURK_LABEL_GLYPH_GENERATOR + "' '" + output + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(read_file(output) ==
              read_file(std::string(MURK_SOURCE_DIR) + "/src/pictures/label_glyph_table.cpp"))
      << "src/pictures/label_glyph_table.cpp differs from what make_label_glyphs writes";
  std::remove(output.c_str());
  std::remove(scratch);
}

}  // namespace
