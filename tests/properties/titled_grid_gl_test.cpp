// murkviewd's files with a title line under a real GL: the lookup texture holds the chosen
// layer of the chosen columns, mapped from their range, after keys too; the map is seen
// from above; the legend runs from the first colour at the left and carries labels.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/display.h"
#include "core/edition.h"
#include "core/keyboard.h"
#include "core/start_state.h"
#include "core/startup.h"
#include "core/viewer_state.h"
#include "properties/property_state.h"
#include "properties/titled_grid.h"
#include "shaders/blur_cache.h"
#include "shaders/slice_scene.h"
#include "support/captured_stdout.h"
#include "support/gl_test_window.h"

namespace {

constexpr int window = 320;  // the mode label ends left of the legend
constexpr int nx = 3;
constexpr int ny = 2;

// Two layers; A is 10 * layer + x + 3 y (10 to 25 over the grid), B is 0.5 + x / 4
// except for one cell of layer 1 without data.
float value_a(int x, int y, int layer) { return 10.0f * layer + x + 3.0f * y; }

std::string layered_file() {
  std::string text = "two layers\n2 3 2 2\nA\nB\n";
  for (int layer = 1; layer <= 2; ++layer)
    for (int y = 0; y < ny; ++y)
      for (int x = 0; x < nx; ++x) {
        const bool hole = layer == 1 && x == 1 && y == 0;
        text += std::to_string(value_a(x, y, layer)) + " " +
                (hole ? std::string("-999") : std::to_string(0.5 + x / 4.0)) + "\n";
      }
  return text;
}

class TitledGridGL : public ::testing::Test {
 protected:
  void SetUp() override {
    murk_test::open_viewer_window(window, window);
    murk_test::reset_slice_state();
    // A grey ramp, one entry per 8-bit level: the colour shows the mapped value.
    std::vector<murk_test::Color> ramp;
    for (int i = 0; i < 256; ++i) ramp.push_back({i / 255.0f, i / 255.0f, i / 255.0f, 1.0f});
    murk_test::upload_texture_1d(colormap_texture, ramp);
    settings = viewer_options{};
    settings.data_path = murk_test::write_temp_file(layered_file());
    murk_test::CapturedStdout captured;
    prepare_edition_state();
    load_slice_data();
    ASSERT_TRUE(apply_start_state(settings, std::cerr));
    apply_start_view();
    sync_slice_data();
    messages = captured.take();
  }
  void TearDown() override {
    titled = titled_grid_state{};
    legend = legend_view{};
    validity_field = -1;
    settings = viewer_options{};
    manipulator.examine.rotation = cam::Quaternion(0.0f, 1.0f, 0.0f, 0.0f);
  }

  std::vector<float> lookup_texels() {
    std::vector<float> texels(4 * nx * ny);
    glBindTexture(GL_TEXTURE_2D, lookup_texture);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels;
  }

  // The lookup texels against the mapped values of A in a layer (channel 0) and
  // the validity (channel 2), within the 8-bit storage.
  void expect_layer_of_a(int layer) {
    const std::vector<float> texels = lookup_texels();
    for (int y = 0; y < ny; ++y)
      for (int x = 0; x < nx; ++x) {
        const std::size_t at = 4 * static_cast<std::size_t>(y * nx + x);
        EXPECT_NEAR(texels[at], (value_a(x, y, layer) - 10.0f) / 15.0f, 0.5f / 255 + 1e-6f)
            << x << "," << y;
        EXPECT_EQ(texels[at + 2], 1.0f);
      }
  }

  std::string messages;
};

TEST_F(TitledGridGL, LookupHoldsTheChosenLayerAndFollowsTheKeys) {
  EXPECT_EQ(
      messages.rfind("Warning - " + settings.data_path + ": 1 of 12 cells hold no data.\n", 0), 0u)
      << messages;
  ASSERT_EQ(u_size, nx);
  ASSERT_EQ(v_size, ny);
  expect_layer_of_a(1);
  // B: 0.5 to 1 mapped to 0 to 1, fully uncertain where it has no data.
  std::vector<float> texels = lookup_texels();
  EXPECT_NEAR(texels[1], 0.0f, 1e-6f);
  EXPECT_EQ(texels[4 + 1], 1.0f);
  EXPECT_NEAR(texels[8 + 1], 1.0f, 1e-6f);

  EXPECT_TRUE(apply_step_key(GLUT_KEY_UP));
  sync_slice_data();
  expect_layer_of_a(2);

  // v colours by B: its hole has no validity and holds 0.
  apply_key('v');
  EXPECT_TRUE(apply_step_key(GLUT_KEY_DOWN));
  sync_slice_data();
  texels = lookup_texels();
  EXPECT_EQ(texels[4 + 0], 0.0f);
  EXPECT_EQ(texels[4 + 2], 0.0f);
  EXPECT_NEAR(texels[8 + 0], 1.0f, 1e-6f);
  EXPECT_EQ(legend.name, "B");
  EXPECT_EQ(legend.low, "0.5");
  EXPECT_EQ(legend.high, "1");
}

// The blurred colour follows the coloured column and the layer, not the uncertainty: only
// those rebuild the blur cache.
TEST_F(TitledGridGL, BlurCacheRebuildsForTheColourOnly) {
  murk_test::set_slice_state(murk_test::SliceMode::blur, {});
  draw_frame();
  const int builds = blur_cache_builds();
  apply_key('u');
  sync_slice_data();
  draw_frame();
  EXPECT_EQ(blur_cache_builds(), builds);
  EXPECT_TRUE(apply_step_key(GLUT_KEY_UP));
  sync_slice_data();
  draw_frame();
  EXPECT_EQ(blur_cache_builds(), builds + 1);
  apply_key('v');
  sync_slice_data();
  draw_frame();
  EXPECT_EQ(blur_cache_builds(), builds + 2);
}

// Seen from above: the first rows of the file (south) at the bottom of the window, x to
// the right; each cell's centre shows the grey of its mapped value.
TEST_F(TitledGridGL, MapIsSeenFromAboveWithTheSouthWestCellAtTheLowerLeft) {
  draw_frame();
  const std::vector<murk_test::Rgba8> pixels = murk_test::read_back_buffer(window, window);
  int checked = 0;
  for (int y = 0; y < window - 45; ++y) {
    for (int x = 0; x < window; ++x) {
      float s = 0;
      float t = 0;
      if (!murk_test::slice_coord_at_pixel(x, y, s, t)) continue;
      // Window x grows with s and window y with t.
      if (x < window / 2 - 20) {
        EXPECT_LT(s, 0.5f);
      }
      if (y < window / 2 - 20) {
        EXPECT_LT(t, 0.5f);
      }
      const float cx = s * nx - 0.5f;
      const float cy = t * ny - 0.5f;
      // Near the centre, where the neighbours' part in the filtered value is small.
      if (std::fabs(cx - std::round(cx)) > 0.03f || std::fabs(cy - std::round(cy)) > 0.03f)
        continue;
      const int cell_x = static_cast<int>(std::round(cx));
      const int cell_y = static_cast<int>(std::round(cy));
      if (cell_x < 0 || cell_x >= nx || cell_y < 0 || cell_y >= ny) continue;
      const float grey = (value_a(cell_x, cell_y, 1) - 10.0f) / 15.0f;
      const murk_test::Rgba8 pixel = pixels[static_cast<std::size_t>(y * window + x)];
      EXPECT_NEAR(pixel[0], 255.0f * grey, 4.0f) << cell_x << "," << cell_y;
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

// The legend's left end shows the colour map's first entry; the range's ends are written
// under it, the low one from its left end, only when the values were mapped.
TEST_F(TitledGridGL, LegendRunsFromTheFirstColourAndCarriesTheRange) {
  EXPECT_TRUE(legend.first_entry_left);
  EXPECT_EQ(legend.low, "10");
  EXPECT_EQ(legend.high, "25");
  EXPECT_EQ(legend.name, "A");
  auto white_in_label_row = [](int left, int right) {
    const std::vector<murk_test::Rgba8> pixels = murk_test::read_back_buffer(window, window);
    int count = 0;
    for (int y = window - 42; y < window - 28; ++y)
      for (int x = left; x < right; ++x)
        if (pixels[static_cast<std::size_t>(y * window + x)][0] > 200) ++count;
    return count;
  };
  draw_frame();
  EXPECT_LT(murk_test::read_pixel(window - 97, window - 17)[0], 40);   // black end
  EXPECT_GT(murk_test::read_pixel(window - 13, window - 17)[0], 215);  // white end
  EXPECT_GT(white_in_label_row(window - 100, window - 80), 5);         // "10"
  EXPECT_GT(white_in_label_row(window - 30, window - 10), 5);          // "25"
  EXPECT_GT(white_in_label_row(window - 120, window - 106), 3);        // "A"

  legend = legend_view{true, {}, {}, {}};
  draw_frame();
  EXPECT_EQ(white_in_label_row(window - 120, window - 10), 0);
}

}  // namespace
