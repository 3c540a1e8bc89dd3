#include "shaders/slice_scene.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/callbacks.h"
#include "core/startup.h"
#include "core/viewer_state.h"
#include "support/gl_test_window.h"

namespace murk_test {

void open_viewer_window(int width, int height) {
  static bool initialised = false;
  open_gl_window(width, height);
  // The software renderer takes a new window size on at the next swap.
  glutSwapBuffers();
  pump_window_events();
  if (!initialised) {
    init_graphics();
    manipulator.set_dolly_distance(-2.0f);
    initialised = true;
  }
  reshape(width, height);
}

namespace {
void set_texture_parameters(GLenum target, GLint wrap) {
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}
}  // namespace

void upload_texture_2d(GLuint& name, int width, int height, const std::vector<Color>& texels,
                       bool repeat) {
  if (name == 0) glGenTextures(1, &name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_FLOAT, texels.data());
  set_texture_parameters(GL_TEXTURE_2D, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void upload_texture_1d(GLuint& name, const std::vector<Color>& texels) {
  if (name == 0) glGenTextures(1, &name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_1D, name);
  glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA, static_cast<GLsizei>(texels.size()), 0, GL_RGBA, GL_FLOAT,
               texels.data());
  set_texture_parameters(GL_TEXTURE_1D, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_1D, 0);
}

bool slice_coord_at_pixel(int x, int y, float& s, float& t) {
  cam::Matrix4 camera;
  manipulator.transform_matrix(camera);
  return slice_coord_at_pixel(camera.data(), x, y, s, t);
}

namespace {
const std::vector<Color> lookup_texels = {
    {0.05f, 0.90f, 0.50f, 1.30f}, {0.30f, 0.10f, -0.20f, 0.60f}, {0.70f, 0.50f, 0.25f, 0.00f},
    {0.95f, 0.00f, 0.80f, 0.40f}, {0.20f, 1.00f, 0.60f, 0.90f},  {0.55f, 0.35f, 0.10f, 0.20f},
    {0.85f, 0.75f, 0.95f, 0.70f}, {0.40f, 0.20f, 0.30f, 1.00f},  {0.60f, 0.05f, 0.70f, 0.50f},
    {0.10f, 0.65f, 0.45f, 0.10f}, {1.20f, 0.45f, 0.00f, 0.80f},  {0.35f, 0.95f, 0.55f, 0.30f}};
const std::vector<Color> colormap_texels = {{0.10f, 0.20f, 0.60f, 1.00f},
                                            {0.35f, 0.45f, 0.40f, 0.90f},
                                            {0.60f, 0.55f, 0.20f, 0.80f},
                                            {0.80f, 0.35f, 0.35f, 1.00f},
                                            {0.55f, 0.15f, 0.60f, 0.70f}};
const std::vector<Color> pattern_texels = {{1.00f, 1.00f, 1.00f, 1.00f},
                                           {0.00f, 0.00f, 0.00f, 0.50f},
                                           {0.20f, 0.60f, 1.00f, 0.80f},
                                           {1.00f, 0.00f, 0.00f, 0.00f}};
}  // namespace

SliceFixture::SliceFixture()
    : lookup(4, 3, lookup_texels, false),
      colormap(5, 1, colormap_texels, false),
      pattern(2, 2, pattern_texels, true) {
  upload_texture_2d(lookup_texture, 4, 3, lookup_texels, false);
  upload_texture_1d(colormap_texture, colormap_texels);
  upload_texture_2d(pattern_texture, 2, 2, pattern_texels, true);
  u_size = 4;
  v_size = 3;
}

SliceInputs SliceFixture::inputs(int color_channel, int uncertainty_channel) const {
  SliceInputs in;
  in.lookup = &lookup;
  in.colormap = &colormap;
  in.pattern = &pattern;
  in.color_channel = color_channel;
  in.uncertainty_channel = uncertainty_channel;
  return in;
}

void set_slice_state(SliceMode mode, const SliceSettings& settings) {
  option_enabled[OPTION_TEXTURE] = mode == SliceMode::texture;
  option_enabled[OPTION_BLUR] = mode == SliceMode::blur;
  max_intensity = settings.max_intensity;
  blur_radius = settings.blur_radius;
  reverse = settings.reverse ? 1 : 0;
}

void reset_slice_state() {
  set_slice_state(SliceMode::plain, SliceSettings{});
  color_field = 0;
}

int level_difference(const Rgba8& pixel, const Color& expected) {
  int worst = 0;
  for (int c = 0; c < 3; ++c) {
    const int want = static_cast<int>(std::lround(expected[c] * 255.0f));
    worst = std::max(worst, std::abs(pixel[c] - want));
  }
  return worst;
}

int expect_frame_follows_formulas(const std::vector<Rgba8>& pixels, int size,
                                  const SliceInputs& inputs, const SliceSettings& settings,
                                  SliceMode mode, bool alpha_weighted) {
  const int tolerance = 4;
  int compared = 0;
  int worst = 0;
  for (int y = 0; y < size - 32; y += 3) {
    for (int x = 0; x < size; x += 3) {
      float s = 0.0f;
      float t = 0.0f;
      if (!slice_coord_at_pixel(x, y, s, t)) continue;
      if (std::min({s, t, 1.0f - s, 1.0f - t}) < 0.02f) continue;
      Color expected = slice_color(inputs, settings, mode, s, t);
      if (alpha_weighted) {
        for (int channel = 0; channel < 3; ++channel) expected[channel] *= expected[3];
      }
      const Rgba8& pixel = pixels[static_cast<std::size_t>(y) * size + x];
      const int difference = level_difference(pixel, expected);
      worst = std::max(worst, difference);
      ++compared;
      EXPECT_LE(difference, tolerance)
          << "pixel (" << x << ", " << y << ") at s " << s << " t " << t << ": got "
          << int(pixel[0]) << " " << int(pixel[1]) << " " << int(pixel[2]) << ", want "
          << expected[0] * 255 << " " << expected[1] * 255 << " " << expected[2] * 255;
    }
  }
  EXPECT_GT(compared, 100);
  return worst;
}

}  // namespace murk_test
