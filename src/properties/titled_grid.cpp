#include "properties/titled_grid.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <ostream>

#include "core/viewer_state.h"
#include "loaders/texture_upload.h"
#include "properties/property_state.h"
#include "shaders/blur_cache.h"

titled_grid_state titled;

namespace {

// What the lookup texture shows; -1 before the first upload.
struct lookup_content {
  int color = -1;
  int uncertainty = -1;
  int layer = -1;
  int realization = -1;
};
lookup_content shown;

grid_read_options read_options(const viewer_options& options) {
  grid_read_options read;
  if (options.grid) {
    read.grid_given = true;
    read.grid = *options.grid;
  }
  if (options.nodata) read.nodata = *options.nodata;
  return read;
}

// Prints the messages the grid gathered since the last call.
void write_grid_messages() {
  write_messages(titled.grid.messages);
  titled.grid.messages.clear();
}

// Realization columns are named after the realization they hold.
void store_names() {
  property_names.clear();
  for (const grid_column& column : titled.grid.columns) property_names.push_back(column.name);
  if (property_names.size() < max_properties) property_names.resize(max_properties, "None");
}

int step_within(int value, int step, int count) {
  const int stepped = value + step;
  if (stepped < 1) return 1;
  if (stepped > count) return count;
  return stepped;
}

}  // namespace

bool read_titled_grid(const std::string& path, const viewer_options& options,
                      const read_limits& limits) {
  grid_read read = read_grid_file(path.c_str(), read_options(options), limits);
  if (read.property_grid) return false;
  titled = titled_grid_state{};
  shown = lookup_content{};
  titled.active = true;
  titled.mode = options.range == range_mapping::raw ? range_mode::raw : range_mode::automatic;
  titled.grid = std::move(read);
  write_grid_messages();
  return true;
}

void store_titled_grid() {
  if (!titled.grid.ok) return;
  u_size = titled.grid.nx;
  v_size = titled.grid.ny;
  nb_properties = static_cast<int>(titled.grid.columns.size());
  store_names();
  color_field = 0;
  uncertainty_field = nb_properties > 1 ? 1 : 0;
  validity_field = titled_validity_channel;
}

bool choose_titled_start(const viewer_options& options, std::ostream& err) {
  if (!titled.active || !titled.grid.ok) return true;
  const int layers = titled.grid.nz;
  const int realizations = titled.grid.realizations > 0 ? titled.grid.realizations : 1;
  const char* problem = nullptr;
  std::string text;
  if (options.slice > layers) {
    problem = "--slice";
    text = "the grid has " + std::to_string(layers) + (layers == 1 ? " layer" : " layers") +
           ", read \"" + std::to_string(options.slice) + "\"";
  } else if (options.realization > realizations) {
    problem = "--realization";
    text = "the file has " + std::to_string(realizations) +
           (realizations == 1 ? " realization" : " realizations") + ", read \"" +
           std::to_string(options.realization) + "\"";
  }
  if (problem != nullptr) {
    err << problem << ": " << text << "\nRun with --help for more information.\n";
    return false;
  }
  titled.layer = options.slice;
  titled.realization = options.realization;
  return true;
}

bool step_titled_grid(int glut_key) {
  if (!titled.active || !titled.grid.ok) return false;
  const int layers = titled.grid.nz;
  const int realizations = titled.grid.realizations > 0 ? titled.grid.realizations : 1;
  const int page = layers / 10 > 1 ? layers / 10 : 1;
  int layer = titled.layer;
  int realization = titled.realization;
  switch (glut_key) {
    case GLUT_KEY_UP:
      layer = step_within(layer, 1, layers);
      break;
    case GLUT_KEY_DOWN:
      layer = step_within(layer, -1, layers);
      break;
    case GLUT_KEY_PAGE_UP:
      layer = step_within(layer, page, layers);
      break;
    case GLUT_KEY_PAGE_DOWN:
      layer = step_within(layer, -page, layers);
      break;
    case GLUT_KEY_RIGHT:
      realization = step_within(realization, 1, realizations);
      break;
    case GLUT_KEY_LEFT:
      realization = step_within(realization, -1, realizations);
      break;
    default:
      return false;
  }
  titled.layer = layer;
  titled.realization = realization;
  return true;
}

void sync_titled_grid() {
  if (!titled.active || !titled.grid.ok) return;
  const lookup_content wanted{color_field, uncertainty_field, titled.layer, titled.realization};
  if (wanted.color == shown.color && wanted.uncertainty == shown.uncertainty &&
      wanted.layer == shown.layer && wanted.realization == shown.realization)
    return;
  // The blurred colour depends on the colour values only, not on the uncertainty.
  const bool colour_changed = wanted.color != shown.color || wanted.layer != shown.layer ||
                              wanted.realization != shown.realization;
  shown = wanted;
  grid_read& grid = titled.grid;
  if (grid.realizations > 0 &&
      (grid.loaded_layer != titled.layer || grid.loaded_realization != titled.realization)) {
    load_realization_layer_file(&grid, titled.realization, titled.layer);
    write_grid_messages();
    store_names();
  }
  const texel_image image =
      compose_layer(grid, color_field, uncertainty_field, titled.layer, titled.mode);
  ensure_texture_name(&lookup_texture);
  upload_texture_2d(lookup_texture, image, false);
  if (colour_changed) invalidate_blur_cache();
}

const char* titled_column_note(int column) {
  if (!titled.active || !titled.grid.ok || column < 0 ||
      column >= static_cast<int>(titled.grid.columns.size()))
    return "";
  return titled.grid.columns[static_cast<std::size_t>(column)].range.seen ? "" : " (no data)";
}

void write_titled_lines(std::FILE* out) {
  if (!titled.active || !titled.grid.ok) return;
  if (titled.grid.nz > 1)
    std::fprintf(out, "  -> Slice       <=> %d of %d\n", titled.layer, titled.grid.nz);
  if (titled.grid.realizations > 1)
    std::fprintf(out, "  -> Realization <=> %d of %d\n", titled.realization,
                 titled.grid.realizations);
}
