// murkview: a primary variable and its uncertainty per cell; the key u toggles the
// colour between the two, and the uncertainty always weights the pattern or the blur.
#include <GL/glew.h>

#include "core/edition.h"
#include "core/viewer_state.h"
#include "shaders/uniforms.h"
#include "twochannel/channels_loader.h"

void prepare_edition_state() {}

void load_slice_data() { load_channels(); }

// The main loop starts whatever was read: without data the slice shows the colour
// map's first colour.
bool slice_data_ready() { return true; }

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
