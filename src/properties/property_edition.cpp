// murkviewd: up to four named properties from a GSLIB file; the user picks which one
// gives the colour and which one the uncertainty.
#include <GL/glew.h>

#include <iostream>

#include "core/console.h"
#include "core/edition.h"
#include "core/edition_info.h"
#include "properties/property_state.h"
#include "core/viewer_state.h"
#include "loaders/gslib_loader.h"
#include "shaders/uniforms.h"

void prepare_edition_state() {
  for (auto& name : property_names) name = "None";
}

const edition_info this_edition = {
    "murkviewd",          "DATA_FILE", "Grid file of named properties (default ../data/data.gslib)",
    "../data/data.gslib", true,
};

void store_properties(const gslib_load& load) {
  if (!load.ok) return;
  u_size = load.width;
  v_size = load.height;
  nb_properties = load.property_count;
  for (std::size_t i = 0; i < load.names.size(); ++i) property_names[i] = load.names[i];
  if (nb_properties > 1) uncertainty_field = 1;
}

void load_slice_data() {
  const std::string& path =
      settings.data_path.empty() ? this_edition.default_data_path : settings.data_path;
  store_properties(load_gslib(&lookup_texture, path.c_str(), false));
}

bool slice_data_ready() {
  if (nb_properties > 0) return true;
  std::cout << "Error - no property was read." << std::endl;
  // A picture run is unattended: no pause.
  if (settings.render_path.empty()) wait_for_key();
  return false;
}

namespace {

// A property by name or by its 1-based number; -1 when the data has no such property.
int find_property(const std::string& wanted) {
  for (int i = 0; i < nb_properties && i < max_properties; ++i) {
    if (property_names[i] == wanted) return i;
  }
  for (int i = 0; i < nb_properties && i < max_properties; ++i) {
    if (std::to_string(i + 1) == wanted) return i;
  }
  return -1;
}

bool choose_property(const char* option, const std::string& wanted, int* field, std::ostream& err) {
  if (wanted.empty()) return true;
  const int found = find_property(wanted);
  if (found < 0) {
    err << option << ": the data has no property \"" << wanted << "\"; it has";
    for (int i = 0; i < nb_properties && i < max_properties; ++i)
      err << (i == 0 ? " " : ", ") << i + 1 << " " << property_names[i];
    err << "\nRun with --help for more information.\n";
    return false;
  }
  *field = found;
  return true;
}

}  // namespace

bool apply_start_fields(const viewer_options& options, std::ostream& err) {
  return choose_property("--color", options.color_property, &color_field, err) &&
         choose_property("--uncertainty", options.uncertainty_property, &uncertainty_field, err);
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
