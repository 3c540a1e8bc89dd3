#include "core/start_state.h"

#include "core/edition.h"
#include "core/viewer_state.h"

bool apply_start_state(const viewer_options& o, std::ostream& err) {
  option_enabled[OPTION_TEXTURE] = o.mode == slice_mode::texture;
  option_enabled[OPTION_BLUR] = o.mode == slice_mode::blur;
  blur_radius = o.blur_radius;
  max_intensity = o.intensity;
  reverse = o.reverse ? 1 : 0;
  return apply_start_fields(o, err);
}
