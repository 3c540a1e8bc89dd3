#include "loaders/grids/grid_pass.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

#include "loaders/columns/summary_columns.h"
#include "loaders/grids/grid_sizes.h"
#include "loaders/rows/grid_rows.h"
#include "loaders/rows/parsed_rows.h"
#include "loaders/rows/row_count.h"
#include "loaders/text/file_message.h"
#include "loaders/threads/line_halves.h"
#include "loaders/threads/own_lines.h"

namespace {

void take_range(grid_column* column, const std::vector<float>& values) {
  for (const float value : values) {
    if (value == value) {
      column->range.add(value);
    } else {
      ++column->nodata;
    }
  }
}

// Marks the variables stepped through realizations. The most realizations any of them has,
// and how many are stepped and how many plain.
struct variable_tally {
  long long longest = 0;
  std::size_t stepped = 0;
  std::size_t plain = 0;
};
variable_tally tally_variables(std::vector<variable>& variables, int blocks) {
  variable_tally tally;
  for (variable& v : variables) {
    v.stepped = blocks > 1 || v.grouped;
    if (!v.stepped) {
      ++tally.plain;
      continue;
    }
    ++tally.stepped;
    tally.longest = std::max(
        tally.longest, static_cast<long long>(blocks) * static_cast<long long>(v.fields.size()));
  }
  return tally;
}

// Peak, in floats, beside the values kept whole: statistics while gathering plus their
// results, one layer per realization column and per value column that keeps one layer.
std::uint64_t floats_needed(const grid_read& grid, const variable_tally& tally, bool keep_whole) {
  const std::uint64_t cells = grid.cells();
  const std::uint64_t layer_cells = static_cast<std::uint64_t>(grid.nx) * grid.ny;
  const std::uint64_t per_statistic = cell_statistics::bytes_per_cell / sizeof(float) + 3;
  return cells * tally.stepped * per_statistic +
         layer_cells * (tally.stepped + (keep_whole ? 0 : tally.plain));
}

// The statistics, quantile and probability columns of a variable with realizations.
void add_summary_columns(const variable& v, grid_read* grid, pass_plan* plan) {
  const auto summary = static_cast<int>(plan->statistic_columns.size());
  plan->statistic_columns.push_back(static_cast<int>(grid->columns.size()));
  grid->columns.push_back(
      {v.name + " mean", v.name, column_kind::mean, {}, 0, {}, {}, 0.0, summary});
  grid->columns.push_back({v.name + " standard deviation", v.name,
                           column_kind::standard_deviation, {}, 0, {}, {}, 0.0, summary});
  for (const auto& [label, p] : {std::pair{" P10", 0.1}, {" P50", 0.5}, {" P90", 0.9}}) {
    grid->columns.push_back(
        {v.name + label, v.name, column_kind::quantile, {}, 0, {}, {}, p, summary});
  }
  grid->columns.push_back({v.name, v.name, column_kind::probability, {}, 0, {}, {}, 0.0, summary});
}

// A variable's own column: its values as read, or the realization shown of one stepped
// through realizations; and where the pass puts its fields.
void add_variable_column(const variable& v, bool keep_whole, grid_read* grid, pass_plan* plan) {
  const int column = static_cast<int>(grid->columns.size());
  if (!v.stepped) {
    grid->columns.push_back({v.name, v.name, column_kind::value, {}, 0, {}, {}, 0.0, -1});
    field_target& target = plan->targets[static_cast<std::size_t>(v.fields[0])];
    grid_column& added = grid->columns.back();
    if (keep_whole) {
      target.column = column;
      added.values.assign(grid->cells(), no_data);
    } else {
      target.layer_column = column;
      added.layer_only = true;
      added.fields = v.fields;
      added.values.assign(static_cast<std::size_t>(grid->nx) * grid->ny, no_data);
    }
    return;
  }
  const auto index = static_cast<int>(plan->realization_columns.size());
  grid->columns.push_back(
      {v.name, v.name, column_kind::realization, {}, 0, {}, v.fields, 0.0, index});
  plan->realization_columns.push_back(column);
  grid->columns.back().values.assign(static_cast<std::size_t>(grid->nx) * grid->ny, no_data);
  plan->first_realization.emplace_back(v.fields[0], column);
  for (const int field : v.fields) plan->targets[static_cast<std::size_t>(field)].statistics = index;
}

// count values (NaN where there is none) of field j at the cells from first_cell on, where
// the plan sends them; what they count goes to tally (the pass's counts, or a part's of them
// while parts are read at once). A field at a time in a tight loop, so that the work of one
// cell overlaps the next's (a mean's division, a summary's store far from the last one).
template <typename Tally>
void take_values(const float* values, std::size_t count, std::size_t j, std::size_t first_cell,
                 grid_read* grid, pass_plan* plan, hole_map* holes, Tally* tally) {
  value_range range = tally->ranges[j];
  std::uint64_t nodata = 0;
  std::uint64_t hole_cells = 0;
  const field_target& target = plan->targets[j];
  float* const column = target.column >= 0
                            ? grid->columns[static_cast<std::size_t>(target.column)].values.data()
                            : nullptr;
  cell_statistics* const statistics =
      target.statistics >= 0 ? &plan->statistics[static_cast<std::size_t>(target.statistics)]
                             : nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    const float value = values[i];
    const std::size_t cell = first_cell + i;
    if (value != value) {
      ++nodata;
      if (holes->mark(cell)) ++hole_cells;
      continue;
    }
    range.add(value);
    if (column != nullptr) {
      column[cell] = value;
    } else if (statistics != nullptr) {
      statistics->add(cell, value);
    }
  }
  tally->ranges[j] = range;
  tally->nodata[j] += nodata;
  tally->hole_cells += hole_cells;
  // The summary layer's cells: kept by the summaries and by value columns of one layer.
  const std::size_t begin = std::max(first_cell, plan->summary_first);
  const std::size_t end = std::min(first_cell + count, plan->summary_end);
  if (begin >= end) return;
  if (target.layer_column >= 0) {
    float* const layer = grid->columns[static_cast<std::size_t>(target.layer_column)].values.data();
    for (std::size_t cell = begin; cell < end; ++cell) {
      const float value = values[cell - first_cell];
      if (value == value) layer[cell - plan->summary_first] = value;
    }
  } else if (statistics != nullptr &&
             plan->kept_in_pass[static_cast<std::size_t>(target.statistics)]) {
    grid->summaries[static_cast<std::size_t>(target.statistics)].values.add_run(
        begin - plan->summary_first, values + (begin - first_cell), end - begin);
  }
}

// What a part of the rows counted, to be added to the pass's counts in the file's order. Its
// counts take lines of their own: two parts are counted at once.
struct part_tally {
  std::uint64_t rows = 0;
  own_lines<value_range> ranges;  // per field
  own_lines<std::uint64_t> nodata;
  std::uint64_t hole_cells = 0;
  std::uint64_t short_rows = 0;
};

void merge_tally(part_tally* earlier, const part_tally& later) {
  earlier->rows += later.rows;
  for (std::size_t j = 0; j < earlier->ranges.size(); ++j) {
    earlier->ranges[j].add(later.ranges[j]);
    earlier->nodata[j] += later.nodata[j];
  }
  earlier->hole_cells += later.hole_cells;
  earlier->short_rows += later.short_rows;
}

// Rows taken in batches of consecutive cells, field by field.
constexpr std::size_t batch_rows = 256;

// The rows of whole lines from row first on, up to the grid's last row, into the plan's
// columns, statistics and summaries.
part_tally read_part(std::string_view lines, std::uint64_t first, grid_read* grid, pass_plan* plan,
                     hole_map* holes) {
  const auto fields = static_cast<std::size_t>(grid->fields);
  part_tally tally{0, own_lines<value_range>(fields), own_lines<std::uint64_t>(fields), 0, 0};
  own_lines<float> row(fields);
  own_lines<float> batch(fields * batch_rows);  // field after field
  std::size_t batched = 0;
  const std::size_t cells = grid->cells();
  // Rows of block 0's first layer: realization 1's layer 1 of every realization column.
  const std::uint64_t first_layer = static_cast<std::uint64_t>(grid->nx) * grid->ny;
  auto cell = static_cast<std::size_t>(first % cells);
  const auto take_batch = [&] {
    for (std::size_t j = 0; j < fields; ++j)
      take_values(batch.data() + j * batch_rows, batched, j, cell - batched, grid, plan, holes,
                  &tally);
    batched = 0;
  };
  std::uint64_t r = first;
  const std::uint64_t most = first < grid->rows ? grid->rows - first : 0;
  tally.rows = parse_rows(lines, most, grid->fields, grid->nodata, row.data(), [&](bool complete) {
    if (!complete) ++tally.short_rows;
    for (std::size_t j = 0; j < fields; ++j) batch[j * batch_rows + batched] = row[j];
    if (r < first_layer) {
      for (const auto& [field, column] : plan->first_realization)
        grid->columns[static_cast<std::size_t>(column)].values[cell] =
            row[static_cast<std::size_t>(field)];
    }
    ++r;
    ++batched;
    ++cell;
    if (batched == batch_rows || cell == cells) take_batch();
    if (cell == cells) cell = 0;
  });
  take_batch();
  return tally;
}

}  // namespace

bool plan_columns(std::vector<variable> variables, grid_read* grid, const read_limits& limits,
                  pass_plan* plan) {
  const variable_tally tally = tally_variables(variables, grid->blocks);
  if (tally.longest > std::numeric_limits<int>::max()) {
    grid->messages.push_back(too_many_realizations(grid->file));
    return false;
  }
  const bool keep_whole = grid->cells() * tally.plain <= limits.kept_values;
  if (floats_needed(*grid, tally, keep_whole) > limits.max_values) {
    grid->messages.push_back(too_large(grid->file, {grid->nx, grid->ny, grid->nz},
                                       static_cast<int>(variables.size()), limits));
    return false;
  }
  grid->realizations = static_cast<int>(tally.longest);

  plan->targets.assign(static_cast<std::size_t>(grid->fields), {});
  for (const variable& v : variables) {
    if (v.stepped) add_summary_columns(v, grid, plan);
  }
  for (const variable& v : variables) add_variable_column(v, keep_whole, grid, plan);
  for (std::size_t i = 0; i < tally.stepped; ++i) plan->statistics.emplace_back(grid->cells());
  return true;
}

void read_rows(counted_lines& lines, grid_read* grid, pass_plan* plan, pass_counts* counts,
               std::size_t smallest_split) {
  helper_thread helper;
  hole_map* const holes = &counts->holes;
  std::string_view block;
  for (std::uint64_t r = 0; r < grid->rows && lines.next_lines(&block);) {
    // Rows of one cell in two parts at once would race: a block is split only while its rows
    // are of different cells.
    const part_tally tally = read_in_halves(
        block, r, smallest_split, grid->cells(), &helper, rows_in,
        [&](std::string_view part, std::uint64_t first) {
          return read_part(part, first, grid, plan, holes);
        },
        merge_tally);
    r += tally.rows;
    for (std::size_t j = 0; j < counts->ranges.size(); ++j) {
      counts->ranges[j].add(tally.ranges[j]);
      counts->nodata[j] += tally.nodata[j];
    }
    counts->hole_cells += tally.hole_cells;
    counts->short_rows += tally.short_rows;
  }
}

void take_field_share(const float* values, std::size_t count, std::size_t first_cell, int field,
                      grid_read* grid, pass_plan* plan, hole_map* holes, pass_counts* share) {
  take_values(values, count, static_cast<std::size_t>(field), first_cell, grid, plan, holes, share);
}

void add_share_counts(const pass_counts& share, pass_counts* counts) {
  for (std::size_t j = 0; j < counts->ranges.size(); ++j) {
    counts->ranges[j].add(share.ranges[j]);
    counts->nodata[j] += share.nodata[j];
  }
  counts->hole_cells += share.hole_cells;
}

hole_map::hole_map(std::size_t cells)
    : marks_(static_cast<std::uint8_t*>(cells > 0 ? std::calloc(cells, 1) : nullptr)) {
  if (cells > 0 && !marks_) throw std::bad_alloc();
}

void hole_map::release::operator()(std::uint8_t* marks) const { std::free(marks); }

bool name_first_realization(grid_read* grid) {
  for (const grid_column& column : grid->columns) {
    if (column.layer_only && grid->loaded_layer != 1) return false;
  }
  for (grid_column& column : grid->columns) {
    if (column.kind == column_kind::realization) column.name = column.variable + " realization 1";
  }
  grid->loaded_realization = 1;
  grid->loaded_layer = 1;
  return true;
}

void finish_columns(grid_read* grid, pass_plan* plan, const pass_counts& counts) {
  for (std::size_t s = 0; s < plan->statistics.size(); ++s) {
    grid_column& mean = grid->columns[static_cast<std::size_t>(plan->statistic_columns[s])];
    grid_column& deviation =
        grid->columns[static_cast<std::size_t>(plan->statistic_columns[s]) + 1];
    plan->statistics[s].finish(&mean.values, &deviation.values);
    grid->summaries[s].mean = plan->statistics[s].overall_mean();
    plan->statistics[s] = cell_statistics(0);
    take_range(&mean, mean.values);
    take_range(&deviation, deviation.values);
  }
  for (std::size_t j = 0; j < counts.ranges.size(); ++j) {
    const field_target& target = plan->targets[j];
    grid_column& column = grid->columns[static_cast<std::size_t>(
        target.column >= 0 ? target.column
        : target.layer_column >= 0
            ? target.layer_column
            : plan->realization_columns[static_cast<std::size_t>(target.statistics)])];
    column.range.add(counts.ranges[j]);
    column.nodata += counts.nodata[j];
  }
}

void plan_summaries(grid_read* grid, int layer, const read_limits& limits, pass_plan* plan) {
  const std::size_t layer_cells = static_cast<std::size_t>(grid->nx) * grid->ny;
  const bool layer_kept = layer >= 1 && layer <= grid->nz;
  if (layer_kept) {
    plan->summary_first = static_cast<std::size_t>(layer - 1) * layer_cells;
    plan->summary_end = plan->summary_first + layer_cells;
    for (const grid_column& column : grid->columns) {
      if (!column.layer_only) continue;
      grid->loaded_layer = layer;
      grid->loaded_realization = 1;
    }
  }
  const std::size_t count = plan->realization_columns.size();
  if (count == 0) return;
  const std::size_t share = limits.summary_bytes / count;
  for (std::size_t s = 0; s < count; ++s) {
    const int realizations =
        grid->blocks *
        static_cast<int>(
            grid->columns[static_cast<std::size_t>(plan->realization_columns[s])].fields.size());
    variable_summary summary;
    summary.realization_column = plan->realization_columns[s];
    const bool exact = cell_summary::fits_exactly(layer_cells, realizations, share);
    if (exact) summary.values = cell_summary(layer_cells, realizations, {}, share);
    grid->summaries.push_back(std::move(summary));
    plan->kept_in_pass.push_back(exact);
  }
  if (layer_kept) grid->summary_layer = layer;
}
