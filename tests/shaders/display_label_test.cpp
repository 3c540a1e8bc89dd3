#include <gtest/gtest.h>

#include <string>

#include "core/display.h"
#include "core/viewer_state.h"

namespace {

TEST(DisplayLabel, NamesTheModeAndTextureWinsOverBlur) {
  struct Case {
    bool texture;
    bool blur;
    const char* label;
  };
  const Case cases[] = {
      {false, false, "No uncertainty visualization"},
      {true, false, "Texture-based uncertainty visualization"},
      {false, true, "Blur-based uncertainty visualization"},
      {true, true, "Texture-based uncertainty visualization"},
  };
  for (const Case& c : cases) {
    option_enabled[OPTION_TEXTURE] = c.texture;
    option_enabled[OPTION_BLUR] = c.blur;
    EXPECT_EQ(std::string(mode_label()), c.label) << c.texture << c.blur;
  }
  option_enabled[OPTION_TEXTURE] = option_enabled[OPTION_BLUR] = false;
}

}  // namespace
