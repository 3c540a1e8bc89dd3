#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display.h"
#include "properties/property_state.h"
#include "core/viewer_state.h"
#include "shaders/blur_cache.h"
#include "shaders/slice_scene.h"
#include "support/gl_test_window.h"
#include "support/slice_reference.h"

namespace {

using murk_test::Color;
using murk_test::SliceMode;

constexpr int u = 12;
constexpr int v = 9;

// Holes: a 3 x 3 block, a single cell and the column along the right edge.
bool holds_data(int x, int y) {
  if (x >= 3 && x <= 5 && y >= 3 && y <= 5) return false;
  if (x == 8 && y == 2) return false;
  return x != u - 1;
}

// Channel 0 the colour value premultiplied by channel 3, the validity; channel 1 the
// uncertainty (low, so the blur shows); channel 2 unused. Valid values alternate
// between 0.45 and 0.95 in stripes; cells without data hold 0, which the colour map
// sends to a red that no valid value comes near, so a leak shows.
std::vector<Color> texels_with_holes() {
  std::vector<Color> texels;
  for (int y = 0; y < v; ++y) {
    for (int x = 0; x < u; ++x) {
      const float validity = holds_data(x, y) ? 1.0f : 0.0f;
      const float value = (x / 2) % 2 == 0 ? 0.45f : 0.95f;
      texels.push_back({validity * value, 0.1f * ((x + y) % 3), 0.0f, validity});
    }
  }
  return texels;
}

// Red at 0, then a gentle ramp: dividing by a filtered validity near one half doubles
// the 8-bit error of the filtered value, so the ramp is kept under 0.6 per unit of
// value to stay within the frame comparison's tolerance.
std::vector<Color> make_colormap() {
  std::vector<Color> entries{{1.0f, 0.0f, 0.0f, 1.0f}};
  for (int i = 1; i < 9; ++i) {
    entries.push_back({0.2f + 0.05f * i, 0.3f + 0.06f * i, 0.8f - 0.07f * i, 1.0f});
  }
  return entries;
}

const std::vector<Color> colormap_texels = make_colormap();

struct NoDataCase {
  const char* name;
  SliceMode mode;
  int blur_radius;
  bool cached;
};

void PrintTo(const NoDataCase& c, std::ostream* os) { *os << c.name; }

class NoDataFrameGLTest : public ::testing::TestWithParam<NoDataCase> {
 protected:
  void TearDown() override {
    set_blur_cache_enabled(true);
    murk_test::reset_slice_state();
    uncertainty_field = 0;
    validity_field = -1;
  }
};

// Holes grey in every mode; at their edges the colour is that of the valid cells
// alone (no red from the cells' stored 0), and the blur's mean leaves the holes out
// (no grey, no red halo), exact and cached.
TEST_P(NoDataFrameGLTest, HolesAreGreyAndNothingLeaksAroundThem) {
  const NoDataCase& c = GetParam();
  const int size = 96;
  murk_test::open_viewer_window(size, size);
  const murk_test::SliceFixture fixture;  // the pattern, and the viewer's textures set up
  const std::vector<Color> texels = texels_with_holes();
  murk_test::upload_texture_2d(lookup_texture, u, v, texels, false);
  murk_test::upload_texture_1d(colormap_texture, colormap_texels);
  u_size = u;
  v_size = v;
  invalidate_blur_cache();
  const murk_test::SliceSettings settings{1.0f, c.blur_radius, false};
  murk_test::set_slice_state(c.mode, settings);
  color_field = 0;
  uncertainty_field = 1;
  validity_field = 3;
  set_blur_cache_enabled(c.cached);
  draw_frame();
  if (c.mode == SliceMode::blur) {
    EXPECT_EQ(blur_cache_used(), c.cached);
  }
  const auto pixels = murk_test::read_back_buffer(size, size);

  const murk_test::ReferenceTexture lookup(u, v, texels, false);
  const murk_test::ReferenceTexture colormap(9, 1, colormap_texels, false);
  murk_test::SliceInputs inputs;
  inputs.lookup = &lookup;
  inputs.colormap = &colormap;
  inputs.pattern = &fixture.pattern;
  inputs.color_channel = 0;
  inputs.uncertainty_channel = 1;
  inputs.weight_channel = 3;
  murk_test::expect_frame_follows_formulas(pixels, size, inputs, settings, c.mode, false);

  // The frame shows the holes: grey at the middle of the 3 x 3 block.
  int grey = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float s = 0.0f;
      float t = 0.0f;
      if (!murk_test::slice_coord_at_pixel(x, y, s, t)) continue;
      if (std::abs(s * u - 4.5f) > 0.5f || std::abs(t * v - 4.5f) > 0.5f) continue;
      EXPECT_LE(murk_test::level_difference(pixels[static_cast<std::size_t>(y) * size + x],
                                            murk_test::no_data_color),
                1);
      ++grey;
    }
  }
  EXPECT_GT(grey, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, NoDataFrameGLTest,
    ::testing::Values(NoDataCase{"plain", SliceMode::plain, 3, false},
                      NoDataCase{"texture", SliceMode::texture, 3, false},
                      NoDataCase{"blur_exact_radius_2", SliceMode::blur, 2, false},
                      NoDataCase{"blur_exact_radius_6", SliceMode::blur, 6, false},
                      NoDataCase{"blur_cached_radius_2", SliceMode::blur, 2, true},
                      NoDataCase{"blur_cached_radius_6", SliceMode::blur, 6, true}),
    [](const ::testing::TestParamInfo<NoDataCase>& info) { return std::string(info.param.name); });

}  // namespace
