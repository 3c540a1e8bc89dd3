// Key handling and the console report of the multi-property viewer, without a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/key_presses.h"
#include "core/keyboard.h"
#include "properties/property_state.h"
#include "core/report.h"
#include "core/viewer_state.h"
#include "support/captured_stdout.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    murk_test::reset_controls();
    set_properties({"porosity", "stddev"});
  }

  static void set_properties(const std::vector<std::string>& names) {
    nb_properties = static_cast<int>(names.size());
    for (int i = 0; i < max_properties; ++i) {
      property_names[i] = i < nb_properties ? names[static_cast<size_t>(i)] : "None";
    }
    uncertainty_field = nb_properties > 1 ? 1 : 0;
  }

  static void press(const std::string& keys) { murk_test::press_keys(keys); }
  static std::string report() { return murk_test::report_text(); }

  static std::string report_line(const std::string& prefix) {
    const std::string text = report();
    const size_t at = text.find(prefix);
    if (at == std::string::npos) return "";
    return text.substr(at, text.find('\n', at) - at);
  }
};

TEST_F(KeyboardTest, ModeKeysToggleAndExcludeEachOther) {
  struct Case {
    const char* keys;
    bool texture;
    bool blur;
  };
  const Case cases[] = {
      {"t", true, false},  {"T", true, false}, {"tt", false, false}, {"tb", false, true},
      {"bt", true, false}, {"B", false, true}, {"bb", false, false}, {"tB", false, true},
  };
  for (const Case& c : cases) {
    SetUp();
    press(c.keys);
    EXPECT_EQ(option_enabled[OPTION_TEXTURE], c.texture) << c.keys;
    EXPECT_EQ(option_enabled[OPTION_BLUR], c.blur) << c.keys;
  }
}

TEST_F(KeyboardTest, IntensityStepsDownToZeroAndBackToExactlyOne) {
  press("t+");
  EXPECT_EQ(max_intensity, 1.0f);

  const char* expected[] = {"0.900000", "0.800000", "0.700000", "0.600000", "0.500000",
                            "0.400000", "0.300000", "0.200000", "0.100000", "0.000000"};
  for (const char* value : expected) {
    press("-");
    EXPECT_EQ(report_line("  -> Texture max intensity"),
              std::string("  -> Texture max intensity = ") + value);
  }
  EXPECT_EQ(max_intensity, 0.0f);
  press("-");
  EXPECT_EQ(max_intensity, 0.0f);

  for (int i = 0; i < 10; ++i) press("+");
  EXPECT_EQ(max_intensity, 1.0f);
}

TEST_F(KeyboardTest, BlurRadiusHasAFloorOfOneAndNoCeiling) {
  press("b--");
  EXPECT_EQ(blur_radius, 1);
  press("-");
  EXPECT_EQ(blur_radius, 1);
  press("++++++++++++++++++++");
  EXPECT_EQ(blur_radius, 21);
  EXPECT_EQ(report_line("  -> Blur radius"), "  -> Blur radius = 21");
}

TEST_F(KeyboardTest, StrengthAndReversalNeedAMode) {
  press("+-+-r");
  EXPECT_EQ(max_intensity, 1.0f);
  EXPECT_EQ(blur_radius, 3);
  EXPECT_EQ(reverse, 0);

  press("tr");
  EXPECT_EQ(reverse, 1);
  EXPECT_EQ(report_line("  -> Reversed"), "  -> Reversed intensity function");
  press("br");  // the blur mode finds the reversal as the texture mode left it, and flips it
  EXPECT_EQ(reverse, 0);
  EXPECT_EQ(report_line("  -> Linear"), "  -> Linear intensity function");
}

TEST_F(KeyboardTest, ModeSettingsSurviveModeSwitches) {
  press("t--b+t");
  EXPECT_NEAR(max_intensity, 0.8f, 1e-6f);
  EXPECT_EQ(blur_radius, 4);
}

TEST_F(KeyboardTest, FieldKeysCycleOverTheProperties) {
  set_properties({"porosity"});
  press("vuvu");
  EXPECT_EQ(color_field, 0);
  EXPECT_EQ(uncertainty_field, 0);

  set_properties({"a", "b", "c"});
  const int expected_colour[] = {1, 2, 0, 1};
  for (int expected : expected_colour) {
    press("v");
    EXPECT_EQ(color_field, expected);
  }
  press("U");
  EXPECT_EQ(uncertainty_field, 2);
  EXPECT_EQ(report_line("  -> Color"), "  -> Color       <=> b");
  EXPECT_EQ(report_line("  -> Uncertainty"), "  -> Uncertainty <=> c");
}

TEST_F(KeyboardTest, QuitKeysAndOtherKeys) {
  const int quit_keys[] = {'q', 'Q', 27};
  for (int key : quit_keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(apply_key(static_cast<unsigned char>(key)), KeyOutcome::quit);
  }
  const int other_keys[] = {'x', ' ', '1', 200};
  for (int key : other_keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(apply_key(static_cast<unsigned char>(key)), KeyOutcome::report);
  }
  EXPECT_FALSE(option_enabled[OPTION_TEXTURE] || option_enabled[OPTION_BLUR]);
}

// The snapshot key asks for a picture and changes nothing, so the picture shows the
// frame on screen; its help line stays out of the console report.
TEST_F(KeyboardTest, SnapshotKeyChangesNothing) {
  press("b+r");
  const std::string before = report();
  for (unsigned char key : {'s', 'S'}) {
    EXPECT_EQ(apply_key(key), KeyOutcome::snapshot);
  }
  EXPECT_EQ(report(), before);
  EXPECT_EQ(before.find(" s "), std::string::npos);
}

TEST_F(KeyboardTest, StartUpReportIsExact) {
  const std::string expected = murk_test::help_head +
                               "        v       - Switch color to next variable\n"
                               "        u       - Switch uncertainty to next variable\n" +
                               murk_test::help_tail +
                               "State: No uncertainty visualization\n"
                               "  -> Color       <=> porosity\n"
                               "  -> Uncertainty <=> stddev\n"
                               "\n";
  EXPECT_EQ(report(), expected);
}

TEST_F(KeyboardTest, ModeReportsEndWithTheirSettings) {
  press("t");
  const std::string texture = report();
  EXPECT_NE(texture.find("State: Texture-based uncertainty visualization\n"
                         "  -> Color       <=> porosity\n"
                         "  -> Uncertainty <=> stddev\n"
                         "  -> Texture max intensity = 1.000000\n"
                         "  -> Linear intensity function\n\n"),
            std::string::npos);
  press("b");
  const std::string blur = report();
  EXPECT_NE(blur.find("State: Blur-based uncertainty visualization\n"
                      "  -> Color       <=> porosity\n"
                      "  -> Uncertainty <=> stddev\n"
                      "  -> Blur radius = 3\n"
                      "  -> Linear intensity function\n\n"),
            std::string::npos);
}

TEST_F(KeyboardTest, PrintCommandsWritesNoControlBytesToAPipeAndNothingAfterAShaderFailure) {
  murk_test::CapturedStdout captured;
  print_commands();
  const std::string printed = captured.take();
  EXPECT_EQ(printed, report());
  EXPECT_EQ(printed.find('\033'), std::string::npos);

  shaders_valid = false;
  print_commands();
  EXPECT_EQ(captured.take(), "");
}

}  // namespace
