#include "core/keys/keyboard.h"

#include <algorithm>

#include "core/keys/key_table.h"

namespace {

constexpr float intensity_step = 0.1f;

// t, b and w toggle their own mode; each switches the others off.
void toggle_mode(view_state& view, slice_mode mode) {
  view.mode = view.mode == mode ? slice_mode::plain : mode;
}

void change_strength(view_state& view, int direction) {
  if (view.mode == slice_mode::texture) {
    float changed = view.max_intensity + static_cast<float>(direction) * intensity_step;
    if (changed > 1.0f) changed = 1.0f;
    if (changed < 0.0f) changed = 0.0f;
    view.max_intensity = changed;
  } else if (view.mode == slice_mode::blur) {
    if (direction > 0) {
      ++view.blur_radius;
    } else if (view.blur_radius > 1) {
      --view.blur_radius;
    }
  } else if (view.mode == slice_mode::suppress) {
    view.suppress_levels =
        std::clamp(view.suppress_levels + direction, min_suppress_levels, max_suppress_levels);
  }
}

int next_column(int column, int count) { return count > 0 ? (column + 1) % count : column; }

int step_within(int value, int step, int count) {
  const int stepped = value + step;
  if (stepped < 1) return 1;
  if (stepped > count) return count;
  return stepped;
}

// What Up and Down step: the layer on the map, the row of an xz section, the column of a
// yz section; and how many there are.
int* stepped_cell(view_state& view, const grid_steps& steps, int* count) {
  switch (view.plane) {
    case slice_plane::xz:
      *count = steps.geometry.y.cells;
      return &view.section_row;
    case slice_plane::yz:
      *count = steps.geometry.x.cells;
      return &view.section_column;
    case slice_plane::map:
      break;
  }
  *count = steps.layers;
  return &view.layer;
}

void step(view_state& view, key_effect effect, const grid_steps& steps) {
  int count = 1;
  int* cell = stepped_cell(view, steps, &count);
  const int page = count / 10 > 1 ? count / 10 : 1;
  switch (effect) {
    case key_effect::layer_up:
      *cell = step_within(*cell, 1, count);
      break;
    case key_effect::layer_down:
      *cell = step_within(*cell, -1, count);
      break;
    case key_effect::layer_page_up:
      *cell = step_within(*cell, page, count);
      break;
    case key_effect::layer_page_down:
      *cell = step_within(*cell, -page, count);
      break;
    case key_effect::next_realization:
      view.realization = step_within(view.realization, 1, steps.realizations);
      break;
    case key_effect::previous_realization:
      view.realization = step_within(view.realization, -1, steps.realizations);
      break;
    default:
      break;
  }
}

void step_threshold(view_state& view, const edition& program_edition, int direction) {
  const std::optional<grid_steps> steps = program_edition.steps();
  if (!steps || !steps->thresholds) return;
  const int stepped = view.threshold_step + direction;
  if (stepped >= -max_threshold_steps && stepped <= max_threshold_steps)
    view.threshold_step = stepped;
}

// Off always; on only for a colour column that can be shown on a log scale.
key_outcome toggle_log_scale(view_state& view, const edition& program_edition) {
  if (!view.log_scale && !program_edition.log_scale_problem(view).empty())
    return key_outcome::log_refused;
  view.log_scale = !view.log_scale;
  return key_outcome::report;
}

bool has_layers(const edition& program_edition) {
  const std::optional<grid_steps> steps = program_edition.steps();
  return steps && steps->layers > 1;
}

// x and y show a section of a grid with layers; z the map again.
key_outcome show_plane(view_state& view, const edition& program_edition, slice_plane plane) {
  if (!has_layers(program_edition))
    return plane == slice_plane::map ? key_outcome::report : key_outcome::section_refused;
  view.plane = plane;
  return key_outcome::report;
}

// e and E on a section: its exaggeration doubled or halved within the keys' bounds.
void change_exaggeration(view_state& view, const edition& program_edition, bool up) {
  const std::optional<grid_steps> steps = program_edition.steps();
  if (view.plane == slice_plane::map || !steps) return;
  const double shown = shown_exaggeration(view, steps->geometry);
  if (up && shown < max_exaggeration) {
    view.exaggeration = std::min(2.0 * shown, max_exaggeration);
  } else if (!up && shown > min_exaggeration) {
    view.exaggeration = std::max(0.5 * shown, min_exaggeration);
  }
}

// The keys that change how the slice is drawn and need nothing of the edition.
void apply_view_key(view_state& view, key_effect effect) {
  switch (effect) {
    case key_effect::texture_mode:
      toggle_mode(view, slice_mode::texture);
      break;
    case key_effect::blur_mode:
      toggle_mode(view, slice_mode::blur);
      break;
    case key_effect::suppress_mode:
      toggle_mode(view, slice_mode::suppress);
      break;
    case key_effect::stronger:
      change_strength(view, +1);
      break;
    case key_effect::weaker:
      change_strength(view, -1);
      break;
    case key_effect::reverse:
      if (view.mode != slice_mode::plain) view.reverse = !view.reverse;
      break;
    case key_effect::toggle_points:
      view.show_points = !view.show_points;
      break;
    case key_effect::toggle_key:
      view.show_key = !view.show_key;
      break;
    case key_effect::next_colormap:
      view.colormap = next_colormap(view.colormap, view.colormap_file);
      break;
    default:
      break;
  }
}

}  // namespace

std::string section_refusal(const edition& program_edition) {
  const std::optional<grid_steps> steps = program_edition.steps();
  const int layers = steps ? steps->layers : 1;
  return "A section needs a 3-D grid; this one has " + std::to_string(layers) +
         (layers == 1 ? " layer." : " layers.");
}

key_outcome apply_key(view_state& view, const edition& program_edition, unsigned char raw_key) {
  const key_binding* binding = find_key(program_edition.info(), static_cast<char>(raw_key));
  if (binding == nullptr) return key_outcome::report;
  switch (binding->effect) {
    case key_effect::quit:
      return key_outcome::quit;
    case key_effect::snapshot:
      return key_outcome::snapshot;
    case key_effect::next_color:
      view.color_field = next_column(view.color_field, program_edition.column_count());
      break;
    case key_effect::next_uncertainty:
      view.uncertainty_field = next_column(view.uncertainty_field, program_edition.column_count());
      break;
    case key_effect::threshold_down:
    case key_effect::threshold_up:
      step_threshold(view, program_edition, binding->effect == key_effect::threshold_up ? 1 : -1);
      break;
    case key_effect::log_scale:
      return toggle_log_scale(view, program_edition);
    case key_effect::xz_section:
      return show_plane(view, program_edition, slice_plane::xz);
    case key_effect::yz_section:
      return show_plane(view, program_edition, slice_plane::yz);
    case key_effect::map_plane:
      return show_plane(view, program_edition, slice_plane::map);
    case key_effect::exaggerate:
    case key_effect::flatten:
      change_exaggeration(view, program_edition, binding->effect == key_effect::exaggerate);
      break;
    default:
      apply_view_key(view, binding->effect);
      break;
  }
  return key_outcome::report;
}

bool apply_special_key(view_state& view, const edition& program_edition, int glut_key) {
  const key_binding* binding = find_special_key(program_edition.info(), glut_key);
  const std::optional<grid_steps> steps = program_edition.steps();
  if (binding == nullptr || !steps) return false;
  step(view, binding->effect, *steps);
  return true;
}
