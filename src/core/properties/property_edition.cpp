// murkviewd: up to four named properties from a GSLIB file; the user picks which one
// gives the colour and which one the uncertainty.
#include <GL/glew.h>

#include <iostream>

#include "core/console.h"
#include "core/edition.h"
#include "core/properties/property_state.h"
#include "core/viewer_state.h"
#include "loaders/gslib_loader.h"
#include "shaders/uniforms.h"

void prepare_edition_state() {
  for (auto& name : property_names) name = "None";
}

void load_slice_data() {
  load_gslib(&lookup_texture, "../data/data.gslib", &u_size, &v_size, false);
}

bool slice_data_ready() {
  if (nb_properties > 0) return true;
  std::cout << "Error - no property was read." << std::endl;
  wait_for_key();
  return false;
}

bool apply_field_key(unsigned char key) {
  if (key == 'v') {
    color_field = (color_field + 1) % nb_properties;
    return true;
  }
  if (key == 'u') {
    uncertainty_field = (uncertainty_field + 1) % nb_properties;
    return true;
  }
  return false;
}

void write_field_help(std::FILE* out) {
  std::fprintf(out, "        v       - Switch color to next variable\n");
  std::fprintf(out, "        u       - Switch uncertainty to next variable\n");
}

void write_field_lines(std::FILE* out) {
  std::fprintf(out, "  -> Color       <=> %s\n", property_names[color_field].c_str());
  std::fprintf(out, "  -> Uncertainty <=> %s\n", property_names[uncertainty_field].c_str());
}

void set_field_uniforms(GLuint program) {
  set_uniform(program, "field", color_field);
  set_uniform(program, "ufield", uncertainty_field);
  set_uniform(program, "wfield", validity_field);
}

bool color_has_validity() { return validity_field >= 0; }
