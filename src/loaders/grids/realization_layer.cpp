// The re-reading of one layer of the realizations, or of the cells of a section, from a grid
// file read before: the rows are found again through the layer index (or an index of runs of
// rows), so no realization is kept beyond them.
#include <algorithm>
#include <functional>
#include <map>

#include "loaders/columns/summary_columns.h"
#include "loaders/grids/grid_reader.h"
#include "loaders/input/input_file.h"
#include "loaders/rows/grid_rows.h"
#include "loaders/rows/indexed_rows.h"
#include "loaders/text/file_message.h"
#include "loaders/text/line_cursor.h"
#include "loaders/threads/work_shares.h"

namespace {

using row_taker = std::function<void(std::size_t cell, const float* row)>;

// Hands each row of one layer of one block to take, with its cell in the layer. False when
// the file no longer holds them all.
bool read_layer_of_block(const grid_read& grid, std::istream& in, int block, int layer,
                         const row_taker& take) {
  const std::uint64_t layer_cells = static_cast<std::uint64_t>(grid.nx) * grid.ny;
  const std::uint64_t number = static_cast<std::uint64_t>(block) * grid.nz + (layer - 1);
  const std::uint64_t first_row = number * layer_cells;
  if (first_row >= grid.rows) return true;  // beyond a block cut short: no data
  const std::uint64_t wanted = std::min(layer_cells, grid.rows - first_row);
  const layer_index::place place = grid.layers.find(number);
  in.clear();
  in.seekg(static_cast<std::streamoff>(place.offset));
  counted_lines lines(in, place.offset);
  std::uint64_t skip = place.layers_after * layer_cells;
  std::vector<float> row(static_cast<std::size_t>(grid.fields));
  std::string_view line;
  for (std::uint64_t cell = 0; cell < wanted;) {
    if (!lines.next(&line)) return false;
    if (is_blank(line)) continue;
    if (skip > 0) {
      --skip;
      continue;
    }
    parse_row(line, grid.fields, grid.nodata, row.data());
    take(static_cast<std::size_t>(cell), row.data());
    ++cell;
  }
  // A file cut within the last row read leaves a row that looks whole but is not: the text
  // then ends before it did.
  return lines.next(&line) || lines.offset() >= grid.data_end;
}

std::string changed_file_error(const grid_read& grid, const std::string& what) {
  return file_error(grid.file, "the file changed since it was read; " + what + " is incomplete.");
}

// The message's wording for a layer of one realization (of a grid that has several).
std::string realization_layer_text(const grid_read& grid, int realization, int layer) {
  const std::string text = "layer " + std::to_string(layer);
  return grid.realizations > 0 ? text + " of realization " + std::to_string(realization) : text;
}

}  // namespace

bool load_realization_layer(grid_read* grid, std::istream& in, int realization, int layer) {
  if (realization < 1 || realization > std::max(grid->realizations, 1) || layer < 1 ||
      layer > grid->nz) {
    grid->messages.push_back(file_error(
        grid->file, "there is no " + realization_layer_text(*grid, realization, layer) + "."));
    return false;
  }
  const std::size_t layer_cells = static_cast<std::size_t>(grid->nx) * grid->ny;
  // (column, field) pairs for each block some column reads from.
  std::map<int, std::vector<std::pair<int, int>>> blocks;
  for (std::size_t c = 0; c < grid->columns.size(); ++c) {
    grid_column& column = grid->columns[c];
    if (column.layer_only) {
      column.values.assign(layer_cells, no_data);
      blocks[0].emplace_back(static_cast<int>(c), column.fields[0]);
      continue;
    }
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
    const auto take = [&, &pairs = column_fields](std::size_t cell, const float* row) {
      for (const auto& [column, field] : pairs)
        grid->columns[static_cast<std::size_t>(column)].values[cell] =
            row[static_cast<std::size_t>(field)];
    };
    if (!read_layer_of_block(*grid, in, block, layer, take)) {
      grid->messages.push_back(
          changed_file_error(*grid, realization_layer_text(*grid, realization, layer)));
      return false;
    }
  }
  return true;
}

bool load_summary_layer(grid_read* grid, std::istream& in, int layer) {
  if (layer < 1 || layer > grid->nz) return false;
  for (variable_summary& summary : grid->summaries) summary.values.clear();
  grid->summary_layer = layer;
  bool complete = true;
  for (int block = 0; block < grid->blocks && complete; ++block) {
    const auto take = [&](std::size_t cell, const float* row) {
      for (variable_summary& summary : grid->summaries) {
        for (const int field :
             grid->columns[static_cast<std::size_t>(summary.realization_column)].fields)
          summary.values.add(cell, row[static_cast<std::size_t>(field)]);
      }
    };
    if (!read_layer_of_block(*grid, in, block, layer, take)) {
      grid->messages.push_back(
          changed_file_error(*grid, "layer " + std::to_string(layer) + " of the realizations"));
      complete = false;
    }
  }
  fill_summary_columns(&grid->columns, &grid->summaries);
  return complete;
}

namespace {

// Reads from the file again, adding what the file says of its own state to messages.
template <class Load>
bool load_from_file(const std::string& path, std::vector<std::string>* messages, Load load) {
  input_file file(path.c_str());
  if (!file.problem().empty()) {
    messages->push_back(file.problem());
    return false;
  }
  const bool loaded = load(file.stream());
  const std::string damage = file.damage();
  if (damage.empty()) return loaded;
  messages->push_back(damage);
  return false;
}

template <class Load>
bool load_from_file(grid_read* grid, Load load) {
  return load_from_file(grid->file, &grid->messages, load);
}

}  // namespace

bool load_realization_layer_file(grid_read* grid, int realization, int layer) {
  return load_from_file(
      grid, [&](std::istream& in) { return load_realization_layer(grid, in, realization, layer); });
}

bool load_summary_layer_file(grid_read* grid, int layer) {
  return load_from_file(grid,
                        [&](std::istream& in) { return load_summary_layer(grid, in, layer); });
}

namespace {

// Records where every run of section_run_rows rows starts, once; false when the file no longer
// holds the rows it held.
bool index_row_runs(grid_read* grid, std::istream& in) {
  if (!grid->row_runs.empty()) return true;
  const std::uint64_t start = grid->layers.find(0).offset;
  in.clear();
  in.seekg(static_cast<std::streamoff>(start));
  counted_lines lines(in, start);
  if (count_indexed_rows(lines, &grid->row_runs, section_run_rows,
                         record_blocks{}.smallest_split) >= grid->rows)
    return true;
  grid->row_runs = layer_index(section_run_entries);
  return false;
}

// Rows of the file that hold cells of a section, one after another from first_row, and the
// section's cell of the first of them.
struct row_run {
  std::uint64_t first_row;
  std::uint64_t count;
  std::size_t first_cell;
};

// Layers first_layer to end_layer (from 0) of a section.
struct layer_span {
  int first_layer;
  int end_layer;
};

// Each run of rows of a block that a section takes in the layers of span, in the file's order.
template <class Visit>
void section_runs(const grid_read& grid, int block, const section_cut& cut, layer_span span,
                  Visit visit) {
  const auto nx = static_cast<std::uint64_t>(grid.nx);
  const auto ny = static_cast<std::uint64_t>(grid.ny);
  const auto at = static_cast<std::uint64_t>(cut.index - 1);
  for (auto k = static_cast<std::uint64_t>(span.first_layer);
       k < static_cast<std::uint64_t>(span.end_layer); ++k) {
    const std::uint64_t layer_start = (static_cast<std::uint64_t>(block) * grid.nz + k) * nx * ny;
    if (cut.plane == slice_plane::xz) {
      visit(row_run{layer_start + at * nx, nx, static_cast<std::size_t>(k * nx)});
      continue;
    }
    for (std::uint64_t j = 0; j < ny; ++j)
      visit(row_run{layer_start + j * nx + at, 1, static_cast<std::size_t>(k * ny + j)});
  }
}

// The section's cells in the layers of span, block after block, from in, once the rows are
// indexed.
bool load_section_span(const grid_read& grid, std::istream& in, const section_cut& cut,
                       const std::vector<int>& fields, const section_value_taker& take,
                       layer_span span) {
  line_cursor cursor(in);
  std::uint64_t next_row = grid.rows;  // the row the cursor stands at, when it stands in one
  bool read_any = false;
  std::vector<float> row(static_cast<std::size_t>(grid.fields));
  std::string_view line;
  // The next row that is not blank; false at the end of the text.
  const auto next_row_line = [&cursor, &line]() {
    while (cursor.next(&line)) {
      if (!is_blank(line)) return true;
    }
    return false;
  };
  for (int block = 0; block < grid.blocks; ++block) {
    bool complete = true;
    section_runs(grid, block, cut, span, [&](const row_run& run) {
      if (!complete || run.first_row >= grid.rows) return;
      std::uint64_t skip = run.first_row - next_row;
      if (next_row > run.first_row || skip >= section_run_rows) {
        const layer_index::place place = grid.row_runs.find(run.first_row / section_run_rows);
        cursor.move_to(place.offset);
        skip = place.layers_after * section_run_rows + run.first_row % section_run_rows;
      }
      for (; skip > 0 && complete; --skip) complete = next_row_line();
      const std::uint64_t wanted = std::min(run.count, grid.rows - run.first_row);
      read_any = true;
      for (std::uint64_t r = 0; r < wanted && complete; ++r) {
        complete = next_row_line();
        if (!complete) break;
        parse_row(line, grid.fields, grid.nodata, row.data());
        for (std::size_t f = 0; f < fields.size(); ++f)
          take(block, f, run.first_cell + r, row[static_cast<std::size_t>(fields[f])]);
      }
      next_row = run.first_row + wanted;
    });
    if (!complete) return false;
  }
  // A file cut within the last row read leaves a row that looks whole but is not.
  return !read_any || next_row_line() || cursor.offset() >= grid.data_end;
}

// Files of at least this many rows read a section in shares of its layers at once.
constexpr std::uint64_t shared_section_rows = std::uint64_t{1} << 20;
constexpr std::size_t most_section_readers = 4;

}  // namespace

bool load_section_blocks(grid_read* grid, std::istream& in, const section_cut& cut,
                         const std::vector<int>& fields, const section_value_taker& take) {
  return index_row_runs(grid, in) &&
         load_section_span(*grid, in, cut, fields, take, {0, grid->nz});
}

// A large file's section read by several readers at once, each through a file of its own over
// layers of its own: their cells differ, and each cell's values still come block after block.
// What the readers have to say is told in their order, each line once (a changed file is
// found by every reader).
bool load_section_blocks_file(grid_read* grid, const section_cut& cut,
                              const std::vector<int>& fields, const section_value_taker& take) {
  if (grid->row_runs.empty() &&
      !load_from_file(grid, [&](std::istream& in) { return index_row_runs(grid, in); }))
    return false;
  const std::size_t readers =
      grid->rows < shared_section_rows
          ? 1
          : std::min(usable_threads(most_section_readers), static_cast<std::size_t>(grid->nz));
  std::vector<std::vector<std::string>> told(readers);  // each reader's messages
  std::vector<char> complete(readers, 0);
  run_in_shares(readers, 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t reader = begin; reader < end; ++reader) {
      const layer_span span{static_cast<int>(grid->nz * reader / readers),
                            static_cast<int>(grid->nz * (reader + 1) / readers)};
      complete[reader] = load_from_file(grid->file, &told[reader], [&](std::istream& in) {
        return load_section_span(*grid, in, cut, fields, take, span);
      });
    }
  }, readers);
  const std::size_t earlier = grid->messages.size();
  for (const std::vector<std::string>& messages : told) {
    for (const std::string& message : messages) {
      if (std::find(grid->messages.begin() + static_cast<std::ptrdiff_t>(earlier),
                    grid->messages.end(), message) == grid->messages.end())
        grid->messages.push_back(message);
    }
  }
  return std::all_of(complete.begin(), complete.end(), [](char done) { return done != 0; });
}
