// murkview: a primary variable and its uncertainty per cell; the key u toggles the
// colour between the two, and the uncertainty always weights the pattern or the blur.
#include <GL/glew.h>

#include "core/edition.h"
#include "core/edition_info.h"
#include "core/viewer_state.h"
#include "shaders/uniforms.h"
#include "twochannel/channels_loader.h"

void prepare_edition_state() {}

const edition_info this_edition = {
    "murkview",
    "CHANNELS_FILE",
    "Two-channel file: value and uncertainty per cell (default ../data/channels.dat)",
    "../data/channels.dat",
    false,
};

void load_slice_data() {
  load_channels(settings.data_path.empty() ? this_edition.default_data_path
                                           : settings.data_path.c_str());
}

// The main loop starts whatever was read: without data the slice shows the colour
// map's first colour.
bool slice_data_ready() { return true; }

bool apply_start_fields(const viewer_options& options, std::ostream&) {
  color_field = options.show_uncertainty ? 1 : 0;
  return true;
}

bool apply_step_key(int) { return false; }

void sync_slice_data() {}

bool data_is_map() { return false; }

bool apply_field_key(unsigned char key) {
  if (key != 'u') return false;
  color_field = 1 - color_field;
  return true;
}

void write_field_help(std::FILE* out) {
  std::fprintf(out,
               "        u       - Toggle primary variable / uncertainty color visualization\n");
}

void write_field_lines(std::FILE* out) {
  std::fprintf(out, color_field == 0 ? "  -> Color <=> primary variable (porosity)\n"
                                     : "  -> Color <=> uncertainty\n");
}

void set_field_uniforms(GLuint program) { set_uniform(program, "field", color_field); }

bool color_has_validity() { return false; }
