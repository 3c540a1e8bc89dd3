// Keys and report of the two-channel viewer, without a window.
#include <gtest/gtest.h>

#include <string>

#include "core/key_presses.h"
#include "core/keyboard.h"
#include "core/report.h"
#include "core/viewer_state.h"

namespace {

class ChannelKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { murk_test::reset_controls(); }
  static void press(const std::string& keys) { murk_test::press_keys(keys); }
  static std::string report() { return murk_test::report_text(); }
};

TEST_F(ChannelKeyboardTest, StartUpReportIsExact) {
  const std::string expected =
      murk_test::help_head +
      "        u       - Toggle primary variable / uncertainty color visualization\n" +
      murk_test::help_tail +
      "State: No uncertainty visualization\n"
      "  -> Color <=> primary variable (porosity)\n"
      "\n";
  EXPECT_EQ(report(), expected);
}

TEST_F(ChannelKeyboardTest, UTogglesTheColourValueAndVDoesNothing) {
  struct Case {
    const char* keys;
    int color_field;
    const char* colour_line;
  };
  const Case cases[] = {
      {"u", 1, "  -> Color <=> uncertainty\n"},
      {"U", 1, "  -> Color <=> uncertainty\n"},
      {"uu", 0, "  -> Color <=> primary variable (porosity)\n"},
      {"vV", 0, "  -> Color <=> primary variable (porosity)\n"},
      {"uvV", 1, "  -> Color <=> uncertainty\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    press(c.keys);
    EXPECT_EQ(color_field, c.color_field) << c.keys;
    EXPECT_NE(report().find(c.colour_line), std::string::npos) << c.keys;
  }
}

TEST_F(ChannelKeyboardTest, UInAModeKeepsTheModeAndItsSettings) {
  press("t-ru");
  EXPECT_TRUE(option_enabled[OPTION_TEXTURE]);
  EXPECT_NEAR(max_intensity, 0.9f, 1e-6f);
  EXPECT_EQ(reverse, 1);
  EXPECT_NE(report().find("State: Texture-based uncertainty visualization\n"
                          "  -> Color <=> uncertainty\n"
                          "  -> Texture max intensity = 0.900000\n"
                          "  -> Reversed intensity function\n\n"),
            std::string::npos);

  press("b+u");
  EXPECT_TRUE(option_enabled[OPTION_BLUR]);
  EXPECT_EQ(blur_radius, 4);
  EXPECT_EQ(color_field, 0);
  EXPECT_NE(report().find("State: Blur-based uncertainty visualization\n"
                          "  -> Color <=> primary variable (porosity)\n"
                          "  -> Blur radius = 4\n"
                          "  -> Reversed intensity function\n\n"),
            std::string::npos);
}

}  // namespace
