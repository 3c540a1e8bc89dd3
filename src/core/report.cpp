#include "core/report.h"

#include "core/console.h"
#include "core/edition.h"
#include "core/viewer_state.h"

namespace {
const char* const rule = "  ---------------------------------------------\n";
}

void write_report(std::FILE* out) {
  std::fprintf(out, "\n Uncertainty visualization commands\n\n");
  std::fprintf(out, "%s", rule);
  std::fprintf(out, "     q/[ESC]    - Quit the application\n");
  std::fprintf(out, "%s", rule);
  std::fprintf(out, "        t       - Toggle texture-based uncertainty visualization\n");
  std::fprintf(out, "        b       - Toggle blur-based uncertainty visualization\n");
  std::fprintf(out,
               "       +/-      - [Texture mode] Increase/decrease maximum texture intensity\n");
  std::fprintf(out, "       +/-      -  [Blur mode]   Increase/decrease blur radius\n");
  std::fprintf(out, "        r       - Toggle reversed intensity function\n");
  std::fprintf(out, "%s", rule);
  write_field_help(out);
  std::fprintf(out, "%s", rule);
  std::fprintf(out, " [MOUSE LEFT]   - Rotate the view point\n");
  std::fprintf(out, " [MOUSE RIGHT]  - Zoom\n");
  std::fprintf(out, " [MOUSE MIDDLE] - Move the view point\n");
  std::fprintf(out, "  ---------------------------------------------\n\n");

  const bool texture_mode = option_enabled[OPTION_TEXTURE];
  const bool blur_mode = option_enabled[OPTION_BLUR];
  if (texture_mode) {
    std::fprintf(out, "State: Texture-based uncertainty visualization\n");
  } else if (blur_mode) {
    std::fprintf(out, "State: Blur-based uncertainty visualization\n");
  } else {
    std::fprintf(out, "State: No uncertainty visualization\n");
  }
  write_field_lines(out);

  if (texture_mode || blur_mode) {
    if (texture_mode) {
      std::fprintf(out, "  -> Texture max intensity = %f\n", static_cast<double>(max_intensity));
    } else {
      std::fprintf(out, "  -> Blur radius = %d\n", blur_radius);
    }
    std::fprintf(out, reverse != 0 ? "  -> Reversed intensity function\n"
                                   : "  -> Linear intensity function\n");
  }
  std::fprintf(out, "\n");
}

void print_commands() {
  if (!shaders_valid) return;
  clear_console(stdout);
  write_report(stdout);
  std::fflush(stdout);
}
