// What murkviewd keeps of a plain-format load: sizes, properties, names and the start
// columns, by default and from the command line.
#include <gtest/gtest.h>

#include <sstream>

#include "core/key_presses.h"
#include "properties/property_edition.h"
#include "properties/property_state.h"

namespace {

texel_image image_of(int width, int height) {
  return texel_image{width, height, std::vector<float>(4 * width * height, 0.5f)};
}

TEST(PropertyStore, KeepsSizesNamesAndTexels) {
  property_state properties;
  slice_data slice;
  store_properties({true, 3, 2, 2, {"Porosity", "Uncertainty"}, {}, image_of(3, 2)}, properties,
                   slice);
  EXPECT_EQ(slice.u_size, 3);
  EXPECT_EQ(slice.v_size, 2);
  EXPECT_EQ(slice.lookup.texels.size(), 24u);
  EXPECT_GT(slice.generation, 0u);
  EXPECT_EQ(properties.count, 2);
  EXPECT_EQ(default_uncertainty_field(properties), 1);
  EXPECT_EQ(properties.names[0], "Porosity");
  EXPECT_EQ(properties.names[1], "Uncertainty");
  EXPECT_EQ(properties.names[2], "None");
}

TEST(PropertyStore, OnePropertyOrNoneLeavesTheUncertaintyOnTheFirst) {
  for (int count : {1, 0, -3}) {
    property_state properties;
    slice_data slice;
    store_properties({true, 2, 2, count,
                      count == 1 ? std::vector<std::string>{"Thickness"}
                                 : std::vector<std::string>{},
                      {}, image_of(2, 2)},
                     properties, slice);
    EXPECT_EQ(properties.count, count);
    EXPECT_EQ(default_uncertainty_field(properties), 0) << count;
  }
}

TEST(PropertyStore, AFailedLoadChangesNothing) {
  property_state properties;
  slice_data slice;
  slice.u_size = -1;
  store_properties({}, properties, slice);
  EXPECT_EQ(slice.u_size, -1);
  EXPECT_EQ(slice.generation, 0u);
  EXPECT_EQ(properties.count, 0);
  EXPECT_EQ(properties.names[0], "None");
}

const char* const three_properties =
    "2 1\n3\nEstimate\nEstimationVariance\nEstimate\n0.1 0.2 0.3\n0.4 0.5 0.6\n";

// The start state from the command line: modes and settings as the keys set them, and
// the shown properties by name or number.
TEST(PropertyStore, StartStateFollowsTheCommandLine) {
  viewer_options o;
  o.mode = slice_mode::blur;
  o.blur_radius = 9;
  o.intensity = 0.25f;
  o.reverse = true;
  o.color_property = "EstimationVariance";
  o.uncertainty_property = "3";
  property_edition data;
  slice_data slice;
  view_state view = make_view_state(o);
  EXPECT_EQ(murk_test::load_text(data, three_properties, slice, view, o), "");
  EXPECT_EQ(view.mode, slice_mode::blur);
  EXPECT_EQ(view.blur_radius, 9);
  EXPECT_FLOAT_EQ(view.max_intensity, 0.25f);
  EXPECT_TRUE(view.reverse);
  EXPECT_EQ(view.color_field, 1);
  EXPECT_EQ(view.uncertainty_field, 2);

  // The defaults are the state of a start without arguments.
  const view_state start = make_view_state(viewer_options{});
  EXPECT_EQ(start.mode, slice_mode::plain);
  EXPECT_EQ(start.blur_radius, 3);
  EXPECT_FLOAT_EQ(start.max_intensity, 1.0f);
  EXPECT_FALSE(start.reverse);
  view_state chosen = start;
  std::ostringstream err;
  ASSERT_TRUE(data.choose_start(viewer_options{}, chosen, err));
  EXPECT_EQ(chosen.color_field, 0);
  EXPECT_EQ(chosen.uncertainty_field, 1);
}

TEST(PropertyStore, UnknownStartPropertyIsAUsageError) {
  property_edition data;
  slice_data slice;
  view_state view;
  murk_test::load_text(data, "2 1\n2\nEstimate\nVariance\n0 0\n0 0\n", slice, view);
  for (const char* wanted : {"Porosity", "0", "3"}) {
    viewer_options o;
    o.uncertainty_property = wanted;
    std::ostringstream err;
    EXPECT_FALSE(data.choose_start(o, view, err));
    EXPECT_EQ(err.str(), std::string("--uncertainty: the data has no property \"") + wanted +
                             "\"; it has 1 Estimate, 2 Variance\n"
                             "Run with --help for more information.\n");
  }
}

}  // namespace
