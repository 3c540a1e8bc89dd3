// What murkviewd keeps of a GSLIB load: sizes, properties, names and the uncertainty choice.
#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/viewer_state.h"
#include "loaders/gslib_loader.h"
#include "properties/property_state.h"

namespace {

class PropertyStore : public ::testing::Test {
 protected:
  void SetUp() override {
    u_size = v_size = -1;
    nb_properties = 0;
    uncertainty_field = 0;
    prepare_edition_state();
  }
};

TEST_F(PropertyStore, KeepsSizesNamesAndTakesTheSecondPropertyAsUncertainty) {
  store_properties({true, 3, 2, 2, {"Porosity", "Uncertainty"}});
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
        {true, 2, 2, count,
         count == 1 ? std::vector<std::string>{"Thickness"} : std::vector<std::string>{}});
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
