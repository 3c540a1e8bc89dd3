#include "core/display.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstring>
#include <string>

#include "core/edition.h"
#include "core/viewer_state.h"
#include "pictures/label_glyphs.h"
#include "shaders/blur_cache.h"
#include "shaders/program_builder.h"
#include "shaders/uniforms.h"

namespace {

// The canvas pattern repeats this many times along each side of the slice.
constexpr float pattern_repeats = 30.0f;

slice_mode current_mode() {
  if (option_enabled[OPTION_TEXTURE]) return slice_mode::texture;
  if (option_enabled[OPTION_BLUR]) return slice_mode::blur;
  return slice_mode::plain;
}

void draw_text(const std::string& text, int x, int y) {
  glRasterPos2f(static_cast<float>(x), static_cast<float>(y));
  glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
}

// From the glyph table, which holds the window font's advances, so that a frame drawn
// without a window system places labels as the window does.
int text_width(const std::string& text) {
  int width = 0;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < label_glyph_count) width += label_glyphs[code].advance;
  }
  return width;
}

// Under the bar: the value of each end, and the property's name to the left of them.
void draw_legend_labels(int w, int h) {
  const bool low_left = legend.first_entry_left;
  const std::string& left = low_left ? legend.low : legend.high;
  const std::string& right = low_left ? legend.high : legend.low;
  const int baseline = h - 39;
  glColor3f(1, 1, 1);
  draw_text(left, w - 100, baseline);
  draw_text(right, w - 10 - text_width(right), baseline);
  draw_text(legend.name, w - 106 - text_width(legend.name), baseline);
}

// Legend bar in the top-right corner, 90 x 15 pixels, 10 pixels from both edges.
// The colour map runs from its last entry at the left end to its first at the right,
// or the other way round for a map.
void draw_legend(int w, int h) {
  const int left_entry = legend.first_entry_left ? 0 : 1;
  use_colormap_program();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_1D, colormap_texture);
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  glTexCoord1i(left_entry);
  glVertex3i(w - 100, h - 25, 0);
  glTexCoord1i(1 - left_entry);
  glVertex3i(w - 10, h - 25, 0);
  glTexCoord1i(1 - left_entry);
  glVertex3i(w - 10, h - 10, 0);
  glTexCoord1i(left_entry);
  glVertex3i(w - 100, h - 10, 0);
  glEnd();
  glBindTexture(GL_TEXTURE_1D, 0);
  glUseProgram(0);

  // White outline, fixed-function, in the colour set for the bar.
  const float left = static_cast<float>(w - 100);
  const float right = static_cast<float>(w - 10);
  const float bottom = static_cast<float>(h - 25);
  const float top = static_cast<float>(h - 10);
  glBegin(GL_LINE_STRIP);
  glVertex3f(left, bottom, 0);
  glVertex3f(right, bottom, 0);
  glVertex3f(right, top, 0);
  glVertex3f(left, top, 0);
  glVertex3f(left, bottom, 0);
  glEnd();
}

// Mode label from the glyph lists: starts 10 pixels from the left edge, baseline
// 20 pixels below the top.
void draw_mode_label(int h) {
  const char* label = mode_label();
  glColor3f(1, 1, 1);
  glRasterPos2f(10, static_cast<float>(h - 20));
  glCallLists(static_cast<GLsizei>(std::strlen(label)), GL_UNSIGNED_BYTE, label);
}

// The overlay is drawn at depth 0 first, so the slice drawn after it (depth test
// LEQUAL against a cleared 1.0) never covers it.
void draw_overlay() {
  const int w = window_width;
  const int h = window_height;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w, 0, h, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  draw_legend(w, h);
  if (!legend.low.empty()) draw_legend_labels(w, h);
  draw_mode_label(h);
  glBindTexture(GL_TEXTURE_2D, 0);

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

void select_slice_program(slice_mode mode) {
  switch (mode) {
    case slice_mode::texture:
      use_texture_program();
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, pattern_texture);
      set_uniform(current_program, "texture_pattern", 2);
      set_uniform(current_program, "max_intensity", max_intensity);
      break;
    case slice_mode::blur:
      // From the blur cache when it can serve, else the exact per-pixel blur.
      use_blur_program_for_frame();
      set_uniform(current_program, "slice_size", static_cast<float>(u_size),
                  static_cast<float>(v_size));
      set_uniform(current_program, "blur_radius", blur_radius);
      break;
    case slice_mode::plain:
      use_primary_program();
      break;
  }
}

void bind_slice_inputs() {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, lookup_texture);
  set_uniform(current_program, "lookup", 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_1D, colormap_texture);
  set_uniform(current_program, "colormap", 1);
  set_field_uniforms(current_program);
  set_uniform(current_program, "reverse", reverse);
}

// The square spans -1 to 1 in the plane z = 0; set 0 maps the lookup once onto it,
// set 1 the repeated canvas pattern.
void draw_slice_square() {
  const float n = pattern_repeats;
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  glMultiTexCoord2f(GL_TEXTURE0, 0, 0);
  glMultiTexCoord2f(GL_TEXTURE1, 0, 0);
  glVertex2f(-1, -1);
  glMultiTexCoord2f(GL_TEXTURE0, 1, 0);
  glMultiTexCoord2f(GL_TEXTURE1, n, 0);
  glVertex2f(1, -1);
  glMultiTexCoord2f(GL_TEXTURE0, 1, 1);
  glMultiTexCoord2f(GL_TEXTURE1, n, n);
  glVertex2f(1, 1);
  glMultiTexCoord2f(GL_TEXTURE0, 0, 1);
  glMultiTexCoord2f(GL_TEXTURE1, 0, n);
  glVertex2f(-1, 1);
  glEnd();
}

void unbind_slice_textures(slice_mode mode) {
  if (mode == slice_mode::blur) unbind_blur_cache();
  if (mode == slice_mode::texture) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_1D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void draw_slice() {
  const slice_mode mode = current_mode();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  manipulator.apply_transform();

  select_slice_program(mode);
  bind_slice_inputs();
  draw_slice_square();
  unbind_slice_textures(mode);

  glPopMatrix();
  glUseProgram(0);
}

}  // namespace

const char* mode_label() {
  switch (current_mode()) {
    case slice_mode::texture:
      return "Texture-based uncertainty visualization";
    case slice_mode::blur:
      return "Blur-based uncertainty visualization";
    case slice_mode::plain:
      break;
  }
  return "No uncertainty visualization";
}

void draw_frame() {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw_overlay();
  draw_slice();
}

void display() {
  draw_frame();
  glutSwapBuffers();
}
