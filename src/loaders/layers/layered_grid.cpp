#include "loaders/layers/layered_grid.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <new>
#include <utility>

#include "loaders/columns/summary_columns.h"
#include "loaders/grids/grid_sizes.h"
#include "loaders/headers/grid_placement.h"
#include "loaders/sections/section_grid.h"
#include "loaders/text/file_message.h"
#include "loaders/threads/helper_thread.h"
#include "loaders/threads/work_shares.h"

namespace {

constexpr float no_value = std::numeric_limits<float>::quiet_NaN();

std::string layer_text(int realization, int layer) {
  return "layer " + std::to_string(layer) + " of realization " + std::to_string(realization);
}

}  // namespace

bool take_source_shape(const layer_source& source, const grid_read_options& options,
                       const read_limits& limits, grid_read* grid) {
  const grid_size size{source.nx, source.ny, source.nz};
  const auto fields = static_cast<int>(source.names.size());
  std::string problem = size_problem(grid->file, size, fields, limits);
  if (problem.empty() && options.grid_given &&
      (options.grid.nx != size.nx || options.grid.ny != size.ny || options.grid.nz != size.nz))
    problem = file_error(grid->file, "--grid gives another size than the raster's " +
                                         std::to_string(size.nx) + " x " + std::to_string(size.ny) +
                                         " x " + std::to_string(size.nz) + ".");
  grid_header stated;
  stated.stated_source = size_source::second_line;
  stated.stated = size;
  stated.has_coordinates = true;
  stated.coordinates = source.geometry;
  if (problem.empty() && options.definition) {
    problem = definition_conflict(*options.definition, options.definition_file, nullptr, stated,
                                  grid->file);
    grid->definition_conflict = !problem.empty();
  }
  const std::uint64_t values = static_cast<std::uint64_t>(source.blocks) * source.nz * source.nx *
                               source.ny * static_cast<std::uint64_t>(fields);
  if (problem.empty() && values > limits.max_pass_values)
    problem = file_error(grid->file, "its " + std::to_string(values) +
                                         " values over every layer "
                                         "and realization are more than we read (" +
                                         std::to_string(limits.max_pass_values) + ").");
  if (!problem.empty()) {
    grid->messages.push_back(problem);
    return false;
  }
  grid->nx = size.nx;
  grid->ny = size.ny;
  grid->nz = size.nz;
  grid->geometry = place_grid(size, stated, options.definition);
  grid->fields = fields;
  grid->blocks = source.blocks;
  grid->rows = static_cast<std::uint64_t>(source.blocks) * grid->cells();
  return true;
}

namespace {

// Layers of at least this many cells are read in shares of rows at once where the source
// allows it, each share taken as it is read, a piece at a time while it is in the cache.
constexpr std::size_t shared_layer_cells = std::size_t{1} << 20;
constexpr std::size_t piece_values = std::size_t{1} << 18;
// Below this many cells a layer is taken at once: handing it over would cost more.
constexpr std::size_t read_ahead_cells = std::size_t{1} << 16;
// Threads that take one layer at once, a share of at least smallest_take cells each.
constexpr std::size_t smallest_take = std::size_t{1} << 14;
constexpr std::size_t most_takers = 8;

// Counts for each of n shares of a layer taken at once, sized as the pass's.
std::vector<pass_counts> share_counts(std::size_t n, const pass_counts& counts) {
  std::vector<pass_counts> shares(n);
  for (pass_counts& share : shares) {
    share.ranges.resize(counts.ranges.size());
    share.nodata.resize(counts.nodata.size());
  }
  return shares;
}

// A field's layer read and taken by several readers at once, each over rows of its own, into
// place where it has one (a value column) or else through a piece of its own. When a share
// cannot be read, the first rows in the source's order that failed are read again here, for
// the message the source gives on this thread.
bool read_field_shares(const layer_source& source, const layer_failure& failed, int field,
                       int block, int layer, float* place, grid_read* grid, pass_plan* plan,
                       pass_counts* counts) {
  const auto nx = static_cast<std::size_t>(grid->nx);
  const std::size_t first = static_cast<std::size_t>(layer) * nx * grid->ny;
  const int readers = static_cast<int>(std::min<std::size_t>(
      static_cast<std::size_t>(source.row_readers()), usable_threads(8)));
  const int piece_rows = static_cast<int>(std::max<std::size_t>(1, piece_values / nx));
  std::vector<pass_counts> shares = share_counts(static_cast<std::size_t>(readers), *counts);
  std::vector<int> failed_at(static_cast<std::size_t>(readers), -1);
  run_in_shares(static_cast<std::size_t>(readers), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t reader = begin; reader < end; ++reader) {
      pass_counts& share = shares[reader];
      const int row_end = static_cast<int>(grid->ny * (reader + 1) / readers);
      std::vector<float> piece(place != nullptr ? 0 : static_cast<std::size_t>(piece_rows) * nx);
      for (int row = static_cast<int>(grid->ny * reader / readers); row < row_end;
           row += piece_rows) {
        const int rows = std::min(piece_rows, row_end - row);
        const std::size_t at = static_cast<std::size_t>(row) * nx;
        float* values = place != nullptr ? place + at : piece.data();
        if (!source.read_rows(field, block, layer, row, rows, static_cast<int>(reader),
                              values)) {
          failed_at[reader] = row;
          break;
        }
        take_field_share(values, static_cast<std::size_t>(rows) * nx, first + at, field, grid,
                         plan, &counts->holes, &share);
      }
    }
  });
  for (int reader = readers - 1; reader >= 0; --reader) {
    const int row = failed_at[static_cast<std::size_t>(reader)];
    if (row < 0) continue;
    const int rows = static_cast<int>(grid->ny * (reader + 1) / readers) - row;
    std::vector<float> again(static_cast<std::size_t>(rows) * nx);
    source.read_rows(field, block, layer, row, rows, 0, again.data());
    grid->messages.push_back(failed("it cannot be read."));
    return false;
  }
  for (const pass_counts& share : shares) add_share_counts(share, counts);
  return true;
}

// A layer's values taken where the plan sends them; a large one by several threads at once,
// each over cells of its own (a cell's values still arrive in the order read).
void take_layer(const float* values, std::size_t cells, std::size_t first, int field,
                grid_read* grid, pass_plan* plan, pass_counts* counts) {
  const std::size_t parts = std::min(usable_threads(most_takers), cells / smallest_take);
  if (parts <= 1) {
    take_field_share(values, cells, first, field, grid, plan, &counts->holes, counts);
    return;
  }
  std::vector<pass_counts> shares = share_counts(parts, *counts);
  run_in_shares(parts, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t part = begin; part < end; ++part) {
      const std::size_t from = cells * part / parts;
      const std::size_t to = cells * (part + 1) / parts;
      take_field_share(values + from, to - from, first + from, field, grid, plan, &counts->holes,
                       &shares[part]);
    }
  }, parts);
  for (const pass_counts& share : shares) add_share_counts(share, counts);
}

// Takes the layers read one after another, in the order read (the same sums in the same order
// as taking each where it is read); large ones on a helper while the source reads the next.
class layer_taker {
 public:
  layer_taker(std::size_t cells, bool ahead) : cells_(cells), ahead_(ahead) {}
  layer_taker(const layer_taker&) = delete;
  layer_taker& operator=(const layer_taker&) = delete;
  ~layer_taker() { wait(); }

  // Room for a layer of a field without a column of its own, other than the one being taken.
  float* spare() {
    std::vector<float>& room = spare_[turn_];
    turn_ = ahead_ ? 1 - turn_ : 0;
    room.resize(cells_);
    return room.data();
  }
  // Returns once the layer handed over last is taken.
  void wait() {
    if (taking_) helper_.collect();
    taking_ = false;
  }
  // Takes a layer; call wait() first.
  void take(std::function<void()> job) {
    if (!ahead_) {
      job();
      return;
    }
    helper_.post(std::move(job));
    taking_ = true;
  }

 private:
  std::size_t cells_;
  bool ahead_;
  helper_thread helper_;
  bool taking_ = false;
  std::vector<float> spare_[2];
  int turn_ = 0;
};

// Every layer of every realization, each field's layer read whole (a value column's straight
// into its place) and handed on.
bool read_pass(const layer_source& source, const layer_failure& failed, grid_read* grid,
               pass_plan* plan, pass_counts* counts) {
  const std::size_t layer_cells = static_cast<std::size_t>(grid->nx) * grid->ny;
  const bool in_shares = source.row_readers() > 1 && layer_cells >= shared_layer_cells;
  layer_taker taker(layer_cells, !in_shares && layer_cells >= read_ahead_cells);
  for (int block = 0; block < grid->blocks; ++block) {
    for (int layer = 0; layer < grid->nz; ++layer) {
      const std::size_t first = static_cast<std::size_t>(layer) * layer_cells;
      for (int field = 0; field < grid->fields; ++field) {
        const int column = plan->targets[static_cast<std::size_t>(field)].column;
        float* const place =
            column >= 0 ? &grid->columns[static_cast<std::size_t>(column)].values[first] : nullptr;
        if (in_shares) {
          if (!read_field_shares(source, failed, field, block, layer, place, grid, plan, counts))
            return false;
          continue;
        }
        float* const values = place != nullptr ? place : taker.spare();
        const bool read = source.read_layer(field, block, layer, values);
        taker.wait();
        if (!read) {
          grid->messages.push_back(failed("it cannot be read."));
          return false;
        }
        taker.take([=] { take_layer(values, layer_cells, first, field, grid, plan, counts); });
      }
    }
  }
  taker.wait();
  return true;
}

// The source's fields as variables.
std::vector<variable> variables_of(const layer_source& source) {
  if (source.groups_names) return group_variables(source.names);
  std::vector<variable> variables;
  for (std::size_t f = 0; f < source.names.size(); ++f)
    variables.push_back({source.names[f], {static_cast<int>(f)}, false, false});
  return variables;
}

}  // namespace

bool load_source_realization(grid_read* grid, const layer_source& source,
                             const layer_failure& failed, int realization, int layer) {
  if (realization < 1 || realization > std::max(grid->realizations, 1) || layer < 1 ||
      layer > grid->nz) {
    grid->messages.push_back(
        file_error(grid->file, "there is no " + layer_text(realization, layer) + "."));
    return false;
  }
  const std::size_t layer_cells = static_cast<std::size_t>(grid->nx) * grid->ny;
  grid->loaded_realization = realization;
  grid->loaded_layer = layer;
  for (grid_column& column : grid->columns) {
    if (column.kind != column_kind::realization && !column.layer_only) continue;
    const auto members = static_cast<int>(column.fields.size());
    if (!column.layer_only)
      column.name = column.variable + " realization " + std::to_string(realization);
    column.values.assign(layer_cells, no_value);
    const int member = column.layer_only ? 0 : realization - 1;
    const int field = column.fields[static_cast<std::size_t>(member % members)];
    if (!source.read_layer(field, member / members, layer - 1, column.values.data())) {
      grid->messages.push_back(failed(layer_text(realization, layer) + " cannot be read."));
      return false;
    }
  }
  return true;
}

bool load_source_section(grid_read* grid, const layer_source& source, const layer_failure& failed,
                         const section_cut& cut, const std::vector<int>& fields,
                         const section_value_taker& take) {
  // One field's section at a time, so that it takes no more than the section's cells.
  std::vector<float> values(static_cast<std::size_t>(cells_across(grid->geometry, cut.plane)) *
                            static_cast<std::size_t>(grid->nz));
  for (int block = 0; block < grid->blocks; ++block) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (!source.read_section(fields[f], block, cut, values.data())) {
        grid->messages.push_back(failed("the " + section_name(cut) + " cannot be read."));
        return false;
      }
      for (std::size_t cell = 0; cell < values.size(); ++cell) take(block, f, cell, values[cell]);
    }
  }
  return true;
}

layer_reader source_reader(std::shared_ptr<const layer_source> source, layer_failure failed) {
  layer_reader reader;
  reader.realization_layer = [source, failed](grid_read* grid, int realization, int layer) {
    return load_source_realization(grid, *source, failed, realization, layer);
  };
  reader.summary_layer = [source, failed](grid_read* grid, int layer) {
    return load_source_summaries(grid, *source, failed, layer);
  };
  reader.section_blocks = [source, failed](grid_read* grid, const section_cut& cut,
                                           const std::vector<int>& fields,
                                           const section_value_taker& take) {
    return load_source_section(grid, *source, failed, cut, fields, take);
  };
  return reader;
}

bool load_source_summaries(grid_read* grid, const layer_source& source,
                           const layer_failure& failed, int layer) {
  if (layer < 1 || layer > grid->nz) return false;
  for (variable_summary& summary : grid->summaries) summary.values.clear();
  grid->summary_layer = layer;
  std::vector<float> values(static_cast<std::size_t>(grid->nx) * grid->ny);
  bool complete = true;
  for (int block = 0; block < grid->blocks && complete; ++block) {
    for (variable_summary& summary : grid->summaries) {
      const grid_column& variable =
          grid->columns[static_cast<std::size_t>(summary.realization_column)];
      for (const int field : variable.fields) {
        complete = complete && source.read_layer(field, block, layer - 1, values.data());
        if (!complete) break;
        for (std::size_t cell = 0; cell < values.size(); ++cell)
          summary.values.add(cell, values[cell]);
      }
    }
  }
  if (!complete)
    grid->messages.push_back(
        failed("layer " + std::to_string(layer) + " of the realizations cannot be read."));
  fill_summary_columns(&grid->columns, &grid->summaries);
  return complete;
}

bool same_shape(const layer_source& source, const grid_read& grid) {
  return source.nx == grid.nx && source.ny == grid.ny && source.nz == grid.nz &&
         static_cast<int>(source.names.size()) == grid.fields && source.blocks == grid.blocks;
}

grid_read read_layered_grid(const layer_source& source, std::string_view file,
                            const grid_read_options& options, const read_limits& limits,
                            const layer_failure& failed) {
  grid_read result;
  result.file = std::string(file);
  result.nodata = nodata_values(options.nodata);
  result.messages = source.warnings;
  if (!take_source_shape(source, options, limits, &result)) return result;
  pass_plan plan;
  pass_counts counts;
  if (!plan_pass(variables_of(source), options.summary_layer, limits, &result, &plan, &counts))
    return result;
  try {
    if (!read_pass(source, failed, &result, &plan, &counts)) return result;
  } catch (const std::bad_alloc&) {
    result.messages.push_back(file_error(file, "not enough memory for its grid."));
    return result;
  }
  finish_pass(&result, &plan, &counts);
  result.ok = (result.realizations == 0 ||
               load_source_realization(&result, source, failed, 1, 1)) &&
              finish_summaries(&result, limits, [&](grid_read* grid, int layer) {
                return load_source_summaries(grid, source, failed, layer);
              });
  return result;
}
