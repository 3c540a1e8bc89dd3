#include "loaders/grids/grid_reader.h"

#include <algorithm>
#include <new>
#include <utility>

#include "loaders/columns/summary_columns.h"
#include "loaders/grids/grid_pass.h"
#include "loaders/grids/grid_sizes.h"
#include "loaders/headers/grid_placement.h"
#include "loaders/input/input_file.h"
#include "loaders/rows/grid_rows.h"
#include "loaders/rows/indexed_rows.h"
#include "loaders/text/file_message.h"

std::string not_seekable_message(std::string_view file) {
  return file_error(file,
                    "a grid file is read twice, so it must be a file, not a pipe or a device.");
}

bool read_checked_header(counted_lines& lines, std::string_view file,
                         const grid_read_options& options, const read_limits& limits,
                         grid_header* header, grid_read* result) {
  const grid_size* given = options.grid_given ? &options.grid : nullptr;
  const grid_size defined = options.definition ? size_of(*options.definition) : grid_size{};
  if (!read_grid_title(lines, file, given != nullptr || !options.definition ? given : &defined,
                       header, &result->messages)) {
    return false;
  }
  if (header->property_grid) {
    result->property_grid = true;
    return false;
  }
  result->title = header->title;
  if (options.definition) {
    const std::string conflict =
        definition_conflict(*options.definition, options.definition_file, given, *header, file);
    if (!conflict.empty()) {
      result->messages.assign(1, conflict);
      result->definition_conflict = true;
      return false;
    }
  }
  if (header->source != size_source::none) {
    const std::string problem =
        size_problem(file, header->size, header->variables, limits, /*rows_follow=*/true);
    if (!problem.empty()) {
      result->messages.push_back(problem);
      return false;
    }
  }
  if (!read_grid_names(lines, file, header, &result->messages)) return false;
  if (header->source == size_source::none) {
    result->messages.push_back(missing_size_message(
        file, count_indexed_rows(lines, nullptr, 1, record_blocks{}.smallest_split)));
    return false;
  }
  return true;
}

namespace {

// The first pass: counts the rows, indexing where each layer starts, and settles the blocks.
bool index_rows(counted_lines& lines, grid_read* result, std::size_t smallest_split) {
  const std::uint64_t layer_cells = static_cast<std::uint64_t>(result->nx) * result->ny;
  const std::uint64_t rows =
      count_indexed_rows(lines, &result->layers, layer_cells, smallest_split);
  result->data_end = lines.offset();
  if (rows == 0) {
    result->messages.push_back(file_error(result->file, "no rows of values follow the header."));
    return false;
  }
  return settle_blocks(rows, result);
}

}  // namespace

bool plan_pass(std::vector<variable> variables, int summary_layer, const read_limits& limits,
               grid_read* result, pass_plan* plan, pass_counts* counts) {
  try {
    if (!plan_columns(std::move(variables), result, limits, plan)) {
      result->columns.clear();
      return false;
    }
    counts->ranges.resize(static_cast<std::size_t>(result->fields));
    counts->nodata.resize(static_cast<std::size_t>(result->fields));
    counts->holes = hole_map(result->cells());
    plan_summaries(result, summary_layer, limits, plan);
  } catch (const std::bad_alloc&) {
    result->columns.clear();
    result->messages.push_back(file_error(result->file, "not enough memory for its grid."));
    return false;
  }
  return true;
}

namespace {

// The second pass starts where the rows do.
bool seek_to_rows(std::istream& in, std::uint64_t data_start, grid_read* result) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(data_start));
  if (in) return true;
  result->columns.clear();
  result->messages.push_back(not_seekable_message(result->file));
  return false;
}

}  // namespace

void finish_pass(grid_read* result, pass_plan* plan, pass_counts* counts) {
  const std::uint64_t filled =
      result->rows - static_cast<std::uint64_t>(result->blocks - 1) * result->cells();
  for (std::size_t cell = static_cast<std::size_t>(filled); cell < result->cells(); ++cell)
    counts->hole_cells += counts->holes.mark(cell) ? 1 : 0;
  for (std::uint64_t& count : counts->nodata) count += result->cells() - filled;
  finish_columns(result, plan, *counts);

  if (counts->short_rows > 0)
    result->messages.push_back(
        short_rows_warning(result->file, counts->short_rows, result->fields));
  result->nodata_cells = static_cast<std::size_t>(counts->hole_cells);
  if (result->nodata_cells > 0) {
    result->messages.push_back(file_warning(
        result->file, std::to_string(result->nodata_cells) + " of " +
                          std::to_string(result->cells()) + " cells hold no data."));
  }
}

bool finish_summaries(grid_read* grid, const read_limits& limits,
                      const std::function<bool(grid_read*, int)>& read_layer) {
  if (grid->summaries.empty()) return true;
  const std::size_t layer_cells = static_cast<std::size_t>(grid->nx) * grid->ny;
  const std::size_t share = limits.summary_bytes / grid->summaries.size();
  bool read_again = grid->summary_layer == 0;
  for (variable_summary& summary : grid->summaries) {
    const grid_column& variable =
        grid->columns[static_cast<std::size_t>(summary.realization_column)];
    if (summary.values.cells() == layer_cells) continue;
    const int realizations = grid->blocks * static_cast<int>(variable.fields.size());
    try {
      summary.values = cell_summary(layer_cells, realizations, variable.range, share);
    } catch (const std::bad_alloc&) {
      grid->messages.push_back(file_error(grid->file, "not enough memory for its grid."));
      return false;
    }
    grid->messages.push_back(approximate_summary_warning(grid->file, variable.variable,
                                                         summary.values, limits.summary_bytes));
    read_again = true;
  }
  for (grid_column& column : grid->columns) {
    if (column.kind != column_kind::probability) continue;
    const double mean = grid->summaries[static_cast<std::size_t>(column.summary)].mean;
    column.level = mean == mean ? mean : 0.0;
    column.name = probability_name(column.variable, column.level);
  }
  if (read_again) return read_layer(grid, grid->summary_layer == 0 ? 1 : grid->summary_layer);
  fill_summary_columns(&grid->columns, &grid->summaries);
  return true;
}

namespace {

grid_read read_grid_lines(counted_lines& lines, std::istream& in, std::string_view file,
                          const grid_read_options& options, const read_limits& limits,
                          const record_blocks& blocks) {
  grid_read result;
  result.file = std::string(file);
  result.nodata = nodata_values(options.nodata);
  grid_header header;
  if (!read_checked_header(lines, file, options, limits, &header, &result)) return result;

  result.nx = header.size.nx;
  result.ny = header.size.ny;
  result.nz = header.size.nz;
  result.geometry = place_grid(header.size, header, options.definition);
  result.fields = header.variables;
  const std::uint64_t data_start = lines.offset();
  if (!index_rows(lines, &result, blocks.smallest_split)) return result;
  const std::string too_large = rows_problem(result, limits);
  if (!too_large.empty()) {
    result.messages.assign(1, too_large);  // what it says of the rows too
    return result;
  }

  pass_plan plan;
  pass_counts counts;
  if (!plan_pass(group_variables(header.names), options.summary_layer, limits, &result, &plan,
                 &counts))
    return result;
  if (!seek_to_rows(in, data_start, &result)) return result;
  counted_lines data(in, data_start, blocks.block_size);
  read_rows(data, &result, &plan, &counts, blocks.smallest_split);
  finish_pass(&result, &plan, &counts);

  result.ok = true;
  if (result.realizations > 0 && !name_first_realization(&result) &&
      !load_realization_layer(&result, in, 1, 1))
    result.ok = false;
  const auto read_again = [&in](grid_read* grid, int layer) {
    return load_summary_layer(grid, in, layer);
  };
  if (result.ok && !finish_summaries(&result, limits, read_again)) result.ok = false;
  return result;
}

}  // namespace

grid_read read_grid(std::istream& in, std::string_view file, const grid_read_options& options,
                    const read_limits& limits, const record_blocks& blocks) {
  const std::streamoff start = std::max<std::streamoff>(in.tellg(), 0);
  counted_lines lines(in, static_cast<std::uint64_t>(start), blocks.block_size);
  return unless_too_long(lines.text(), read_grid_lines(lines, in, file, options, limits, blocks), file,
                         "line");
}

grid_read read_grid_file(const char* path, const grid_read_options& options,
                         const read_limits& limits) {
  grid_read read = read_input_file<grid_read>(
      path, [&](std::istream& in) { return read_grid(in, path, options, limits); });
  read.reader = {load_realization_layer_file, load_summary_layer_file, load_section_blocks_file};
  return read;
}
