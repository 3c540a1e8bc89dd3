#include "loaders/sections/section_grid.h"

#include <algorithm>
#include <map>
#include <new>
#include <utility>

#include "loaders/columns/summary_columns.h"
#include "loaders/rows/grid_rows.h"
#include "loaders/text/file_message.h"

namespace {

// The section's cells of a column holding the whole grid, layer after layer.
std::vector<float> gathered(const grid_read& grid, const std::vector<float>& values,
                            const section_cut& cut) {
  const std::size_t layer_cells = static_cast<std::size_t>(grid.nx) * grid.ny;
  const auto across = static_cast<std::size_t>(cells_across(grid.geometry, cut.plane));
  if (values.size() < layer_cells * static_cast<std::size_t>(grid.nz)) return {};
  std::vector<float> cells(across * static_cast<std::size_t>(grid.nz));
  for (std::size_t k = 0; k < static_cast<std::size_t>(grid.nz); ++k)
    take_section_of_layer(values.data() + k * layer_cells, grid.nx, grid.ny, cut,
                          cells.data() + k * across);
  return cells;
}

int realizations_of(const grid_read& grid, const grid_column& variable) {
  return grid.blocks * static_cast<int>(variable.fields.size());
}

}  // namespace

std::string section_name(const section_cut& cut) {
  return cut.plane == slice_plane::xz ? "xz section through row " + std::to_string(cut.index)
                                      : "yz section through column " + std::to_string(cut.index);
}

grid_read section_grid(const grid_read& grid, const section_cut& cut) {
  grid_read section;
  section.ok = grid.ok;
  section.file = grid.file;
  section.title = grid.title;
  const slice_axes axes = plane_axes(grid.geometry, cut.plane, cut.index - 1);
  section.geometry = {axes.across.cells, axes.up.cells, axes.through.cells};
  section.geometry.z.cells = 1;
  section.nx = cells_across(grid.geometry, cut.plane);
  section.ny = grid.nz;
  section.nz = 1;
  section.fields = grid.fields;
  section.blocks = grid.blocks;
  section.realizations = grid.realizations;
  section.loaded_layer = 1;
  section.summary_layer = 1;
  section.nodata = grid.nodata;
  for (const grid_column& column : grid.columns) {
    section.columns.push_back({column.name,
                               column.variable,
                               column.kind,
                               column.range,
                               column.nodata,
                               {},
                               column.fields,
                               column.level,
                               column.summary,
                               column.layer_only});
    if (!holds_one_layer(column))
      section.columns.back().values = gathered(grid, column.values, cut);
  }
  return section;
}

namespace {

// Where each field's values go as a section is read: the summary of its variable, and the
// columns that show it from one block (the realization shown, or a grid's own values).
struct field_targets {
  int summary = -1;
  std::vector<std::pair<int, grid_column*>> shown;  // block, column
};

// The fields a section reads and where each goes, in the order first needed.
struct section_plan {
  std::vector<int> fields;
  std::vector<field_targets> targets;
  std::map<int, std::size_t> index_of_field;

  field_targets& target_of(int field) {
    const auto found = index_of_field.find(field);
    if (found != index_of_field.end()) return targets[found->second];
    index_of_field[field] = fields.size();
    fields.push_back(field);
    targets.emplace_back();
    return targets.back();
  }
};

// The section's summaries made room for, its columns of the realization shown emptied, and
// the fields that fill them planned; false when memory runs short.
bool plan_section(grid_read* grid, int realization, grid_read* section,
                  std::size_t summary_bytes, section_plan* plan) {
  const std::size_t cells = static_cast<std::size_t>(section->nx) * section->ny;
  section->loaded_realization = realization;
  section->summaries.clear();
  const std::size_t share = grid->summaries.empty() ? 0 : summary_bytes / grid->summaries.size();
  try {
    for (std::size_t s = 0; s < grid->summaries.size(); ++s) {
      const variable_summary& summary = grid->summaries[s];
      const grid_column& variable =
          grid->columns[static_cast<std::size_t>(summary.realization_column)];
      variable_summary kept;
      kept.realization_column = summary.realization_column;
      kept.mean = summary.mean;
      kept.values = cell_summary(cells, realizations_of(*grid, variable), variable.range, share);
      section->summaries.push_back(std::move(kept));
      for (const int field : variable.fields) plan->target_of(field).summary = static_cast<int>(s);
    }
    // The realization columns and the values of a grid too large to keep.
    for (grid_column& column : section->columns) {
      if (column.kind != column_kind::realization && !column.layer_only) continue;
      const auto members = static_cast<int>(column.fields.size());
      const int member = column.layer_only ? 0 : realization - 1;
      if (!column.layer_only)
        column.name = column.variable + " realization " + std::to_string(realization);
      column.values.assign(cells, no_data);
      if (members == 0 || member < 0 || member >= std::max(realizations_of(*grid, column), 1))
        continue;
      const int field = column.fields[static_cast<std::size_t>(member % members)];
      plan->target_of(field).shown.emplace_back(member / members, &column);
    }
  } catch (const std::bad_alloc&) {
    grid->messages.push_back(file_error(grid->file, "not enough memory for its section."));
    return false;
  }
  return true;
}

}  // namespace

bool read_section(grid_read* grid, const section_cut& cut, int realization, grid_read* section,
                  std::size_t summary_bytes) {
  section_plan plan;
  if (!plan_section(grid, realization, section, summary_bytes, &plan)) return false;
  const std::vector<int>& fields = plan.fields;
  const std::vector<field_targets>& targets = plan.targets;
  const auto take = [&](int block, std::size_t field, std::size_t cell, float value) {
    const field_targets& target = targets[field];
    if (target.summary >= 0)
      section->summaries[static_cast<std::size_t>(target.summary)].values.add(cell, value);
    for (const auto& [from, column] : target.shown) {
      if (from == block) column->values[cell] = value;
    }
  };
  const std::size_t messages = grid->messages.size();
  const bool complete = fields.empty() || (grid->reader.section_blocks &&
                                           grid->reader.section_blocks(grid, cut, fields, take));
  fill_summary_columns(&section->columns, &section->summaries);
  if (!complete && grid->messages.size() == messages) {
    grid->messages.push_back(file_error(grid->file, "the file changed since it was read; the " +
                                                        section_name(cut) + " is incomplete."));
  }
  return complete;
}
