#include "core/key_presses.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/keyboard.h"
#include "core/report.h"
#include "support/captured_stdout.h"
#include "core/viewer_state.h"

namespace murk_test {

const std::string help_head =
    "\n Uncertainty visualization commands\n\n"
    "  ---------------------------------------------\n"
    "     q/[ESC]    - Quit the application\n"
    "  ---------------------------------------------\n"
    "        t       - Toggle texture-based uncertainty visualization\n"
    "        b       - Toggle blur-based uncertainty visualization\n"
    "       +/-      - [Texture mode] Increase/decrease maximum texture intensity\n"
    "       +/-      -  [Blur mode]   Increase/decrease blur radius\n"
    "        r       - Toggle reversed intensity function\n"
    "  ---------------------------------------------\n";

const std::string help_tail =
    "  ---------------------------------------------\n"
    " [MOUSE LEFT]   - Rotate the view point\n"
    " [MOUSE RIGHT]  - Zoom\n"
    " [MOUSE MIDDLE] - Move the view point\n"
    "  ---------------------------------------------\n\n";

void reset_controls() {
  options.clear();
  options['t'] = OPTION_TEXTURE;
  options['b'] = OPTION_BLUR;
  option_enabled[OPTION_TEXTURE] = false;
  option_enabled[OPTION_BLUR] = false;
  max_intensity = 1.0f;
  blur_radius = 3;
  reverse = 0;
  color_field = 0;
  shaders_valid = true;
}

void press_keys(const std::string& keys) {
  for (char k : keys) {
    EXPECT_EQ(apply_key(static_cast<unsigned char>(k)), KeyOutcome::report) << "key " << k;
  }
}

std::string report_text() { return written_text(write_report); }

}  // namespace murk_test
