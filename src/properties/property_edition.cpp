// murkviewd: named properties from a grid file, up to four from the plain format and
// every column from a file with a title line; the user picks which one gives the colour
// and which one the uncertainty.
#include <GL/glew.h>

#include <cstdio>
#include <iostream>

#include "core/console.h"
#include "core/edition.h"
#include "core/edition_info.h"
#include "properties/property_state.h"
#include "core/viewer_state.h"
#include "loaders/gslib_loader.h"
#include "loaders/texture_upload.h"
#include "properties/titled_grid.h"
#include "shaders/uniforms.h"

void prepare_edition_state() { property_names.assign(max_properties, "None"); }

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

namespace {

// Each property's range before it was mapped to [0, 1]; empty when values are shown raw.
std::vector<value_range> mapped_ranges;

std::string label_number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", static_cast<double>(value));
  return text;
}

void label_legend() {
  legend = legend_view{data_is_map(), {}, {}, {}};
  const auto field = static_cast<std::size_t>(color_field);
  if (field >= mapped_ranges.size() || !mapped_ranges[field].seen) return;
  legend.low = label_number(mapped_ranges[field].low);
  legend.high = label_number(mapped_ranges[field].high);
  legend.name = property_names[field];
}

}  // namespace

void load_slice_data() {
  const std::string& path =
      settings.data_path.empty() ? this_edition.default_data_path : settings.data_path;
  mapped_ranges.clear();
  if (read_titled_grid(path, settings, current_read_limits())) {
    store_titled_grid();
    if (titled.mode == range_mode::automatic) {
      for (const grid_column& column : titled.grid.columns) mapped_ranges.push_back(column.range);
    }
    return;
  }
  const bool map_values = settings.range == range_mapping::automatic;
  const gslib_load load = load_gslib(&lookup_texture, path.c_str(), false, map_values);
  store_properties(load);
  mapped_ranges = load.ranges;
}

bool data_is_map() { return titled.active; }

bool apply_step_key(int glut_key) { return step_titled_grid(glut_key); }

void sync_slice_data() {
  sync_titled_grid();
  label_legend();
}

bool slice_data_ready() {
  if (nb_properties > 0) return true;
  std::cout << "Error - no property was read." << std::endl;
  // A picture run is unattended: no pause.
  if (settings.render_path.empty()) wait_for_key();
  return false;
}

namespace {

// The properties a user can choose from.
int shown_properties() {
  const int named = static_cast<int>(property_names.size());
  return nb_properties < named ? nb_properties : named;
}

// A property by name or by its 1-based number; -1 when the data has no such property.
int find_property(const std::string& wanted) {
  for (int i = 0; i < shown_properties(); ++i) {
    if (property_names[static_cast<std::size_t>(i)] == wanted) return i;
  }
  for (int i = 0; i < shown_properties(); ++i) {
    if (std::to_string(i + 1) == wanted) return i;
  }
  return -1;
}

bool choose_property(const char* option, const std::string& wanted, int* field, std::ostream& err) {
  if (wanted.empty()) return true;
  const int found = find_property(wanted);
  if (found < 0) {
    err << option << ": the data has no property \"" << wanted << "\"; it has";
    for (int i = 0; i < shown_properties(); ++i)
      err << (i == 0 ? " " : ", ") << i + 1 << " " << property_names[static_cast<std::size_t>(i)];
    err << "\nRun with --help for more information.\n";
    return false;
  }
  *field = found;
  return true;
}

}  // namespace

bool apply_start_fields(const viewer_options& options, std::ostream& err) {
  return choose_property("--color", options.color_property, &color_field, err) &&
         choose_property("--uncertainty", options.uncertainty_property, &uncertainty_field, err) &&
         choose_titled_start(options, err);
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
  std::fprintf(out, "  -> Color       <=> %s%s\n", property_names[color_field].c_str(),
               titled_column_note(color_field));
  std::fprintf(out, "  -> Uncertainty <=> %s%s\n", property_names[uncertainty_field].c_str(),
               titled_column_note(uncertainty_field));
  write_titled_lines(out);
}

// A file with a title line has the shown fields composed into fixed channels.
void set_field_uniforms(GLuint program) {
  set_uniform(program, "field", titled.active ? titled_color_channel : color_field);
  set_uniform(program, "ufield", titled.active ? titled_uncertainty_channel : uncertainty_field);
  set_uniform(program, "wfield", validity_field);
}

bool color_has_validity() { return validity_field >= 0; }
