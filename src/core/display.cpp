#include "core/display.h"

#include <GL/glew.h>

#include <cstring>
#include <string>

#include "core/map_marks.h"
#include "core/overlay_text.h"
#include "core/point_drawing.h"
#include "core/slice_shape.h"
#include "shaders/uniforms.h"

namespace {

// The canvas pattern repeats this many times along each side of the slice.
constexpr float pattern_repeats = 30.0f;

// Under the bar: the value of each end, and the property's name to the left of them.
void draw_legend_labels(const legend_view& legend, int w, int h) {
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
void draw_legend(gl_objects& gl, const legend_view& legend, int w, int h) {
  const int left_entry = legend.first_entry_left ? 0 : 1;
  gl.programs.use_colormap();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_1D, gl.colormap_texture);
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
void draw_mode_label(slice_mode mode, int h) {
  const char* label = mode_label(mode);
  glColor3f(1, 1, 1);
  glRasterPos2f(10, static_cast<float>(h - 20));
  glCallLists(static_cast<GLsizei>(std::strlen(label)), GL_UNSIGNED_BYTE, label);
}

// The overlay is drawn at depth 0 first, so the slice drawn after it (depth test
// LEQUAL against a cleared 1.0) never covers it.
void draw_overlay(viewer& v) {
  const int w = v.window.width;
  const int h = v.window.height;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w, 0, h, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  draw_legend(*v.gl, v.slice.legend, w, h);
  if (!v.slice.legend.low.empty()) draw_legend_labels(v.slice.legend, w, h);
  draw_mode_label(v.view.mode, h);
  glBindTexture(GL_TEXTURE_2D, 0);

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

// Installs the mode's program with its own uniforms and returns it.
GLuint select_slice_program(viewer& v, const lookup_channels& channels) {
  gl_objects& gl = *v.gl;
  const view_state& view = v.view;
  const bool every_cell_holds_data = channels.validity < 0;
  GLuint program = 0;
  switch (view.mode) {
    case slice_mode::texture:
      program = gl.programs.use(slice_mode::texture, every_cell_holds_data);
      glActiveTexture(GL_TEXTURE2);
      glBindTexture(GL_TEXTURE_2D, gl.pattern_texture);
      set_uniform(program, "texture_pattern", 2);
      set_uniform(program, "max_intensity", view.max_intensity);
      break;
    case slice_mode::blur: {
      // From the blur cache when it can serve, else the exact per-pixel blur.
      const blur_frame_inputs inputs{gl.lookup_texture, gl.colormap_texture,
                                     v.slice.u_size,    v.slice.v_size,
                                     view.blur_radius,  channels,
                                     v.slice.colour_generation};
      program = gl.blur.use_for_frame(inputs, gl.programs);
      set_uniform(program, "slice_size", static_cast<float>(v.slice.u_size),
                  static_cast<float>(v.slice.v_size));
      set_uniform(program, "blur_radius", view.blur_radius);
      break;
    }
    case slice_mode::plain:
      program = gl.programs.use(slice_mode::plain, every_cell_holds_data);
      break;
  }
  return program;
}

void bind_slice_inputs(const gl_objects& gl, GLuint program, const lookup_channels& channels,
                       bool reverse) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, gl.lookup_texture);
  set_uniform(program, "lookup", 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_1D, gl.colormap_texture);
  set_uniform(program, "colormap", 1);
  set_lookup_uniforms(program, channels);
  set_uniform(program, "reverse", reverse ? 1 : 0);
}

// The square spans -1 to 1 in the plane z = 0; set 0 maps the lookup once onto it,
// set 1 the repeated canvas pattern.
void draw_slice_square(const slice_shape& shape) {
  const float n = pattern_repeats;
  const float w = shape.half_width;
  const float h = shape.half_height;
  glColor3f(1, 1, 1);
  glBegin(GL_QUADS);
  glMultiTexCoord2f(GL_TEXTURE0, 0, 0);
  glMultiTexCoord2f(GL_TEXTURE1, 0, 0);
  glVertex2f(-w, -h);
  glMultiTexCoord2f(GL_TEXTURE0, 1, 0);
  glMultiTexCoord2f(GL_TEXTURE1, n, 0);
  glVertex2f(w, -h);
  glMultiTexCoord2f(GL_TEXTURE0, 1, 1);
  glMultiTexCoord2f(GL_TEXTURE1, n, n);
  glVertex2f(w, h);
  glMultiTexCoord2f(GL_TEXTURE0, 0, 1);
  glMultiTexCoord2f(GL_TEXTURE1, 0, n);
  glVertex2f(-w, h);
  glEnd();
}

void unbind_slice_textures(gl_objects& gl, slice_mode mode) {
  if (mode == slice_mode::blur) gl.blur.unbind();
  if (mode == slice_mode::texture) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_1D, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void draw_slice(viewer& v) {
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  v.camera.apply_transform();

  const lookup_channels channels = frame_channels(v.data.channels(v.view), v.slice);
  const GLuint program = select_slice_program(v, channels);
  bind_slice_inputs(*v.gl, program, channels, v.view.reverse);
  draw_slice_square(shape_of(v.slice));
  unbind_slice_textures(*v.gl, v.view.mode);

  glPopMatrix();
  glUseProgram(0);
}

}  // namespace

void draw_frame(viewer& v) {
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  draw_point_markers(v);
  draw_overlay(v);
  draw_slice(v);
  draw_map_marks(v);
}
