#include "loaders/grid_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <new>
#include <unordered_map>

#include "loaders/grid_placement.h"
#include "loaders/grid_rows.h"
#include "loaders/input_file.h"
#include "loaders/realization_stats.h"

namespace {

constexpr float no_data = std::numeric_limits<float>::quiet_NaN();
constexpr const char* real_suffix = "__real";

std::string error(std::string_view file, const std::string& what) {
  return "Error - " + std::string(file) + ": " + what;
}

std::string warning(std::string_view file, const std::string& what) {
  return "Warning - " + std::string(file) + ": " + what;
}

std::string plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + (count == 1 ? one : many);
}

std::string size_text(const grid_size& size) {
  return "the grid size " + std::to_string(size.nx) + " x " + std::to_string(size.ny) + " x " +
         std::to_string(size.nz);
}

std::string too_large(std::string_view file, const grid_size& size, int variables,
                      const read_limits& limits) {
  return error(file, size_text(size) + " with " + plural(variables, " variable", " variables") +
                         " is too large to load (more than " + std::to_string(limits.max_values) +
                         " values).");
}

// The message for a size that cannot be loaded with so many variables, or empty. Checked
// before anything is allocated, in an order where no product can overflow.
std::string size_problem(std::string_view file, const grid_size& size, int variables,
                         const read_limits& limits) {
  if (size.nz <= 0) return error(file, size_text(size) + " is not positive.");
  const std::string layer = texture_size_problem(file, size_text(size), size.nx, size.ny, limits);
  if (!layer.empty()) return layer;
  const std::uint64_t per_layer = static_cast<std::uint64_t>(size.nx) * size.ny;
  if (static_cast<std::uint64_t>(size.nz) > limits.max_values / per_layer / variables)
    return too_large(file, size, variables, limits);
  return {};
}

// Non-blank lines from here to the end; with an index, records where each layer starts.
std::uint64_t count_rows(counted_lines& lines, layer_index* index, std::uint64_t layer_cells) {
  std::uint64_t rows = 0;
  std::string_view line;
  std::uint64_t at = 0;
  while (lines.next(&line, &at)) {
    if (is_blank(line)) continue;
    if (index != nullptr && rows % layer_cells == 0) index->add(rows / layer_cells, at);
    ++rows;
  }
  return rows;
}

std::string missing_size_message(std::string_view file, std::uint64_t rows) {
  std::string text =
      error(file, "the grid size is not in the header (" + plural(rows, " row", " rows") +
                      " read); give it with --grid NXxNY.");
  auto side = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(rows)));
  while (side * side > rows) --side;
  while ((side + 1) * (side + 1) <= rows) ++side;
  if (rows > 0 && side * side == rows)
    text += " --grid " + std::to_string(side) + "x" + std::to_string(side) + " would fit.";
  return text;
}

std::string too_many_realizations(std::string_view file) {
  return error(file, "it holds more than " + std::to_string(std::numeric_limits<int>::max()) +
                         " realizations.");
}

// A variable of the file: one field, or the "prop__realN" fields of prop in order of N.
struct variable {
  std::string name;
  std::vector<int> fields;
  bool grouped = false;
  bool stepped = false;  // has realizations: statistics and a realization column
};

// The N of "prop__realN", with prop; false for any other name.
bool realization_field(const std::string& name, std::string* prop, long long* number) {
  const std::size_t at = name.rfind(real_suffix);
  if (at == std::string::npos || at == 0) return false;
  const std::size_t digits = at + std::string_view(real_suffix).size();
  if (digits == name.size() || digits + 9 < name.size()) return false;
  long long n = 0;
  for (std::size_t i = digits; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    n = 10 * n + (name[i] - '0');
  }
  *prop = name.substr(0, at);
  *number = n;
  return true;
}

// Linear in the number of names (a header may hold many), then one sort per group.
std::vector<variable> group_variables(const std::vector<std::string>& names) {
  std::vector<variable> variables;
  std::unordered_map<std::string, std::size_t> groups;
  std::vector<std::vector<std::pair<long long, int>>> members;
  for (int field = 0; field < static_cast<int>(names.size()); ++field) {
    std::string prop;
    long long number = 0;
    if (!realization_field(names[field], &prop, &number)) {
      variables.push_back({names[field], {field}, false, false});
      continue;
    }
    const auto [group, added] = groups.emplace(prop, variables.size());
    if (added) variables.push_back({prop, {}, true, false});
    if (members.size() <= group->second) members.resize(group->second + 1);
    members[group->second].emplace_back(number, field);
  }
  for (std::size_t v = 0; v < members.size(); ++v) {
    std::stable_sort(members[v].begin(), members[v].end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& member : members[v]) variables[v].fields.push_back(member.second);
  }
  return variables;
}

// Where each field's value goes during the pass.
struct field_target {
  int column = -1;      // a value column, stored as read
  int statistics = -1;  // a realization variable's statistics
};

struct pass_plan {
  std::vector<field_target> targets;
  std::vector<cell_statistics> statistics;
  std::vector<int> statistic_columns;  // the mean column of each statistics; the deviation follows
  std::vector<int> realization_columns;  // in statistics order
};

// Builds the columns, statistics first. False, with a message, when they do not fit.
bool plan_columns(std::vector<variable> variables, grid_read* grid, const read_limits& limits,
                  pass_plan* plan) {
  std::size_t plain = 0;
  std::size_t stepped = 0;
  long long longest = 0;
  for (variable& v : variables) {
    v.stepped = grid->blocks > 1 || v.grouped;
    if (!v.stepped) {
      ++plain;
      continue;
    }
    ++stepped;
    longest = std::max(
        longest, static_cast<long long>(grid->blocks) * static_cast<long long>(v.fields.size()));
  }
  if (longest > std::numeric_limits<int>::max()) {
    grid->messages.push_back(too_many_realizations(grid->file));
    return false;
  }
  // Peak, in floats: stored values, statistics while gathering plus their results, one layer
  // per realization column.
  const std::uint64_t cells = grid->cells();
  const std::uint64_t layer_cells = static_cast<std::uint64_t>(grid->nx) * grid->ny;
  const std::uint64_t per_statistic = cell_statistics::bytes_per_cell / sizeof(float) + 3;
  const std::uint64_t needed = cells * (plain + stepped * per_statistic) + layer_cells * stepped;
  if (needed > limits.max_values) {
    grid->messages.push_back(too_large(grid->file, {grid->nx, grid->ny, grid->nz},
                                       static_cast<int>(variables.size()), limits));
    return false;
  }
  grid->realizations = static_cast<int>(longest);

  plan->targets.assign(static_cast<std::size_t>(grid->fields), {});
  for (const variable& v : variables) {
    if (!v.stepped) continue;
    plan->statistic_columns.push_back(static_cast<int>(grid->columns.size()));
    grid->columns.push_back({v.name + " mean", v.name, column_kind::mean, {}, 0, {}, {}});
    grid->columns.push_back(
        {v.name + " standard deviation", v.name, column_kind::standard_deviation, {}, 0, {}, {}});
  }
  for (const variable& v : variables) {
    const int column = static_cast<int>(grid->columns.size());
    if (!v.stepped) {
      grid->columns.push_back({v.name, v.name, column_kind::value, {}, 0, {}, {}});
      plan->targets[static_cast<std::size_t>(v.fields[0])].column = column;
      grid->columns.back().values.assign(cells, no_data);
      continue;
    }
    const auto index = static_cast<int>(plan->realization_columns.size());
    grid->columns.push_back({v.name, v.name, column_kind::realization, {}, 0, {}, v.fields});
    plan->realization_columns.push_back(column);
    for (const int field : v.fields)
      plan->targets[static_cast<std::size_t>(field)].statistics = index;
  }
  for (std::size_t i = 0; i < stepped; ++i) plan->statistics.emplace_back(cells);
  return true;
}

struct pass_counts {
  std::vector<value_range> ranges;  // per field
  std::vector<std::uint64_t> nodata;
  std::vector<std::uint8_t> holes;  // per cell
  std::uint64_t short_rows = 0;
};

void read_rows(counted_lines& lines, grid_read* grid, pass_plan* plan, pass_counts* counts) {
  const std::size_t cells = grid->cells();
  const auto fields = static_cast<std::size_t>(grid->fields);
  std::vector<float> row(fields);
  std::string_view line;
  for (std::uint64_t r = 0; r < grid->rows;) {
    if (!lines.next(&line)) break;
    if (is_blank(line)) continue;
    if (!parse_row(line, grid->fields, grid->nodata, row.data())) ++counts->short_rows;
    const auto cell = static_cast<std::size_t>(r % cells);
    for (std::size_t j = 0; j < fields; ++j) {
      const float value = row[j];
      if (value != value) {
        ++counts->nodata[j];
        counts->holes[cell] = 1;
        continue;
      }
      counts->ranges[j].add(value);
      const field_target& target = plan->targets[j];
      if (target.column >= 0) {
        grid->columns[static_cast<std::size_t>(target.column)].values[cell] = value;
      } else {
        plan->statistics[static_cast<std::size_t>(target.statistics)].add(cell, value);
      }
    }
    ++r;
  }
}

void take_range(grid_column* column, const std::vector<float>& values) {
  for (const float value : values) {
    if (value == value) {
      column->range.add(value);
    } else {
      ++column->nodata;
    }
  }
}

void finish_columns(grid_read* grid, pass_plan* plan, const pass_counts& counts) {
  for (std::size_t s = 0; s < plan->statistics.size(); ++s) {
    grid_column& mean = grid->columns[static_cast<std::size_t>(plan->statistic_columns[s])];
    grid_column& deviation =
        grid->columns[static_cast<std::size_t>(plan->statistic_columns[s]) + 1];
    plan->statistics[s].finish(&mean.values, &deviation.values);
    plan->statistics[s] = cell_statistics(0);
    take_range(&mean, mean.values);
    take_range(&deviation, deviation.values);
  }
  for (std::size_t j = 0; j < counts.ranges.size(); ++j) {
    const field_target& target = plan->targets[j];
    grid_column& column = grid->columns[static_cast<std::size_t>(
        target.column >= 0
            ? target.column
            : plan->realization_columns[static_cast<std::size_t>(target.statistics)])];
    if (counts.ranges[j].seen) {
      column.range.add(counts.ranges[j].low);
      column.range.add(counts.ranges[j].high);
    }
    column.nodata += counts.nodata[j];
  }
}

// Whole blocks, and what the rows after them are: kept as a block lacking rows, or ignored.
// False, with a message, for more blocks than an int counts.
bool settle_blocks(std::uint64_t rows, grid_read* grid) {
  const std::uint64_t cells = grid->cells();
  const std::uint64_t whole = rows / cells;
  const std::uint64_t rest = rows % cells;
  if (whole + (rest > 0 ? 1 : 0) > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
    grid->messages.push_back(too_many_realizations(grid->file));
    return false;
  }
  grid->rows = rows;
  grid->blocks = static_cast<int>(whole);
  if (rest == 0) return true;
  if (whole == 1) {
    grid->rows = cells;
    grid->messages.push_back(warning(grid->file, plural(rest, " row", " rows") +
                                                     " after the last whole block " +
                                                     (rest == 1 ? "is" : "are") + " ignored."));
    return true;
  }
  ++grid->blocks;
  grid->messages.push_back(warning(
      grid->file, "the rows stop " + std::to_string(cells - rest) + " short of a whole block of " +
                      std::to_string(cells) + "; those cells hold no data."));
  return true;
}

}  // namespace

std::size_t grid_read::kept_bytes() const {
  std::size_t bytes = layers.kept_bytes();
  for (const grid_column& column : columns)
    bytes += column.values.capacity() * sizeof(float) + column.fields.capacity() * sizeof(int);
  return bytes;
}

namespace {

grid_read read_grid_lines(counted_lines& lines, std::istream& in, std::string_view file,
                          const grid_read_options& options, const read_limits& limits) {
  grid_read result;
  result.file = std::string(file);
  result.nodata = nodata_values(options.nodata);
  grid_header header;
  const grid_size* given = options.grid_given ? &options.grid : nullptr;
  const grid_size defined = options.definition ? size_of(*options.definition) : grid_size{};
  if (!read_grid_title(lines, file, given != nullptr || !options.definition ? given : &defined,
                       &header, &result.messages)) {
    return result;
  }
  if (header.property_grid) {
    result.property_grid = true;
    return result;
  }
  result.title = header.title;
  if (options.definition) {
    const std::string conflict =
        definition_conflict(*options.definition, options.definition_file, given, header, file);
    if (!conflict.empty()) {
      result.messages.assign(1, conflict);
      result.definition_conflict = true;
      return result;
    }
  }
  if (header.source != size_source::none) {
    const std::string problem = size_problem(file, header.size, header.variables, limits);
    if (!problem.empty()) {
      result.messages.push_back(problem);
      return result;
    }
  }
  if (!read_grid_names(lines, file, &header, &result.messages)) return result;
  if (header.source == size_source::none) {
    result.messages.push_back(missing_size_message(file, count_rows(lines, nullptr, 1)));
    return result;
  }

  result.nx = header.size.nx;
  result.ny = header.size.ny;
  result.nz = header.size.nz;
  result.geometry = place_grid(header.size, header, options.definition);
  result.fields = header.variables;
  const std::uint64_t data_start = lines.offset();
  const std::uint64_t layer_cells = static_cast<std::uint64_t>(result.nx) * result.ny;
  const std::uint64_t rows = count_rows(lines, &result.layers, layer_cells);
  if (rows == 0) {
    result.messages.push_back(error(file, "no rows of values follow the header."));
    return result;
  }
  if (!settle_blocks(rows, &result)) return result;

  pass_plan plan;
  pass_counts counts;
  try {
    if (!plan_columns(group_variables(header.names), &result, limits, &plan)) {
      result.columns.clear();
      return result;
    }
    counts.ranges.resize(static_cast<std::size_t>(result.fields));
    counts.nodata.resize(static_cast<std::size_t>(result.fields));
    counts.holes.resize(result.cells());
  } catch (const std::bad_alloc&) {
    result.columns.clear();
    result.messages.push_back(error(file, "not enough memory for its grid."));
    return result;
  }

  in.clear();
  in.seekg(static_cast<std::streamoff>(data_start));
  if (!in) {
    result.columns.clear();
    result.messages.push_back(
        error(file, "a grid file is read twice, so it must be a file, not a pipe or a device."));
    return result;
  }
  counted_lines data(in, data_start);
  read_rows(data, &result, &plan, &counts);

  // Cells of a block that ends early hold no data.
  const std::uint64_t filled =
      result.rows - static_cast<std::uint64_t>(result.blocks - 1) * result.cells();
  for (std::size_t cell = static_cast<std::size_t>(filled); cell < result.cells(); ++cell)
    counts.holes[cell] = 1;
  for (std::uint64_t& count : counts.nodata) count += result.cells() - filled;
  finish_columns(&result, &plan, counts);

  if (counts.short_rows > 0) {
    result.messages.push_back(
        warning(file, plural(counts.short_rows, " row holds", " rows hold") + " fewer than " +
                          plural(static_cast<std::uint64_t>(result.fields), " number", " numbers") +
                          "; what they lack has no data."));
  }
  result.nodata_cells =
      static_cast<std::size_t>(std::count(counts.holes.begin(), counts.holes.end(), 1));
  if (result.nodata_cells > 0) {
    result.messages.push_back(warning(file, std::to_string(result.nodata_cells) + " of " +
                                                std::to_string(result.cells()) +
                                                " cells hold no data."));
  }
  result.ok = true;
  if (result.realizations > 0 && !load_realization_layer(&result, in, 1, 1)) result.ok = false;
  return result;
}

}  // namespace

grid_read read_grid(std::istream& in, std::string_view file, const grid_read_options& options,
                    const read_limits& limits) {
  const std::streamoff start = std::max<std::streamoff>(in.tellg(), 0);
  counted_lines lines(in, static_cast<std::uint64_t>(start));
  return unless_too_long(lines.text(), read_grid_lines(lines, in, file, options, limits), file,
                         "line");
}

grid_read read_grid_file(const char* path, const grid_read_options& options,
                         const read_limits& limits) {
  return read_input_file<grid_read>(
      path, [&](std::istream& in) { return read_grid(in, path, options, limits); });
}

namespace {

// Reads the rows of one layer of one block into the columns that want that block.
bool read_layer_of_block(grid_read* grid, std::istream& in, int block, int layer,
                         const std::vector<std::pair<int, int>>& column_fields) {
  const std::uint64_t layer_cells = static_cast<std::uint64_t>(grid->nx) * grid->ny;
  const std::uint64_t number = static_cast<std::uint64_t>(block) * grid->nz + (layer - 1);
  const std::uint64_t first_row = number * layer_cells;
  if (first_row >= grid->rows) return true;  // beyond a block cut short: no data
  const std::uint64_t wanted = std::min(layer_cells, grid->rows - first_row);
  const layer_index::place place = grid->layers.find(number);
  in.clear();
  in.seekg(static_cast<std::streamoff>(place.offset));
  counted_lines lines(in, place.offset);
  std::uint64_t skip = place.layers_after * layer_cells;
  std::vector<float> row(static_cast<std::size_t>(grid->fields));
  std::string_view line;
  for (std::uint64_t cell = 0; cell < wanted;) {
    if (!lines.next(&line)) return false;
    if (is_blank(line)) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    parse_row(line, grid->fields, grid->nodata, row.data());
    for (const auto& [column, field] : column_fields)
      grid->columns[static_cast<std::size_t>(column)].values[cell] =
          row[static_cast<std::size_t>(field)];
    ++cell;
  }
  return true;
}

}  // namespace

bool load_realization_layer(grid_read* grid, std::istream& in, int realization, int layer) {
  if (realization < 1 || realization > grid->realizations || layer < 1 || layer > grid->nz) {
    grid->messages.push_back(error(grid->file, "there is no layer " + std::to_string(layer) +
                                                   " of realization " +
                                                   std::to_string(realization) + "."));
    return false;
  }
  const std::size_t layer_cells = static_cast<std::size_t>(grid->nx) * grid->ny;
  // (column, field) pairs for each block some column reads from.
  std::map<int, std::vector<std::pair<int, int>>> blocks;
  for (std::size_t c = 0; c < grid->columns.size(); ++c) {
    grid_column& column = grid->columns[c];
    if (column.kind != column_kind::realization) continue;
    column.name = column.variable + " realization " + std::to_string(realization);
    column.values.assign(layer_cells, no_data);
    const auto members = static_cast<int>(column.fields.size());
    if (static_cast<long long>(realization) > static_cast<long long>(grid->blocks) * members)
      continue;
    const int block = (realization - 1) / members;
    const int field = column.fields[static_cast<std::size_t>((realization - 1) % members)];
    blocks[block].emplace_back(static_cast<int>(c), field);
  }
  grid->loaded_realization = realization;
  grid->loaded_layer = layer;
  for (const auto& [block, column_fields] : blocks) {
    if (!read_layer_of_block(grid, in, block, layer, column_fields)) {
      grid->messages.push_back(error(
          grid->file, "the file changed since it was read; layer " + std::to_string(layer) +
                          " of realization " + std::to_string(realization) + " is incomplete."));
      return false;
    }
  }
  return true;
}

bool load_realization_layer_file(grid_read* grid, int realization, int layer) {
  std::ifstream in(grid->file);
  if (!in.good()) {
    grid->messages.push_back(input_file_error);
    return false;
  }
  return load_realization_layer(grid, in, realization, layer);
}
