// What murkviewd keeps of a GSLIB load: sizes, properties, names and the uncertainty choice.
#include <gtest/gtest.h>

#include <sstream>

#include "core/edition.h"
#include "core/start_state.h"
#include "core/viewer_state.h"
#include "loaders/gslib_loader.h"
#include "properties/property_state.h"

namespace {

class PropertyStore : public ::testing::Test {
 protected:
  void SetUp() override {
    u_size = v_size = -1;
    color_field = 0;
    nb_properties = 0;
    uncertainty_field = 0;
    prepare_edition_state();
  }
};

TEST_F(PropertyStore, KeepsSizesNamesAndTakesTheSecondPropertyAsUncertainty) {
  store_properties({true, 3, 2, 2, {"Porosity", "Uncertainty"}, {}});
  EXPECT_EQ(u_size, 3);
  EXPECT_EQ(v_size, 2);
  EXPECT_EQ(nb_properties, 2);
  EXPECT_EQ(uncertainty_field, 1);
  EXPECT_EQ(property_names[0], "Porosity");
  EXPECT_EQ(property_names[1], "Uncertainty");
  EXPECT_EQ(property_names[2], "None");
}

TEST_F(PropertyStore, OnePropertyOrNoneLeavesTheUncertaintyOnTheFirst) {
  for (int count : {1, 0, -3}) {
    uncertainty_field = 0;
    store_properties(
        {true,
         2,
         2,
         count,
         count == 1 ? std::vector<std::string>{"Thickness"} : std::vector<std::string>{},
         {}});
    EXPECT_EQ(nb_properties, count);
    EXPECT_EQ(uncertainty_field, 0) << count;
  }
}

TEST_F(PropertyStore, AFailedLoadChangesNothing) {
  store_properties({});
  EXPECT_EQ(u_size, -1);
  EXPECT_EQ(nb_properties, 0);
  EXPECT_EQ(property_names[0], "None");
}

}  // namespace

namespace {

// The start state from the command line: modes and settings as the keys set them, and
// the shown properties by name or number.
TEST_F(PropertyStore, StartStateFollowsTheCommandLine) {
  store_properties({true, 2, 2, 3, {"Estimate", "EstimationVariance", "Estimate"}, {}});
  viewer_options o;
  o.mode = slice_mode::blur;
  o.blur_radius = 9;
  o.intensity = 0.25f;
  o.reverse = true;
  o.color_property = "EstimationVariance";
  o.uncertainty_property = "3";
  std::ostringstream err;
  ASSERT_TRUE(apply_start_state(o, err));
  EXPECT_EQ(err.str(), "");
  EXPECT_TRUE(option_enabled[OPTION_BLUR]);
  EXPECT_FALSE(option_enabled[OPTION_TEXTURE]);
  EXPECT_EQ(blur_radius, 9);
  EXPECT_FLOAT_EQ(max_intensity, 0.25f);
  EXPECT_EQ(reverse, 1);
  EXPECT_EQ(color_field, 1);
  EXPECT_EQ(uncertainty_field, 2);

  // The defaults are the state of a start without arguments.
  ASSERT_TRUE(apply_start_state(viewer_options{}, err));
  EXPECT_FALSE(option_enabled[OPTION_BLUR]);
  EXPECT_EQ(blur_radius, 3);
  EXPECT_FLOAT_EQ(max_intensity, 1.0f);
  EXPECT_EQ(reverse, 0);
  EXPECT_EQ(color_field, 1);  // unchanged without --color
}

TEST_F(PropertyStore, UnknownStartPropertyIsAUsageError) {
  store_properties({true, 2, 2, 2, {"Estimate", "Variance"}, {}});
  for (const char* wanted : {"Porosity", "0", "3"}) {
    viewer_options o;
    o.uncertainty_property = wanted;
    std::ostringstream err;
    EXPECT_FALSE(apply_start_state(o, err));
    EXPECT_EQ(err.str(), std::string("--uncertainty: the data has no property \"") + wanted +
                             "\"; it has 1 Estimate, 2 Variance\n"
                             "Run with --help for more information.\n");
  }
}

}  // namespace
