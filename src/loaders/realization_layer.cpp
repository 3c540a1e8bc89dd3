// The re-reading of one layer of one realization from a grid file read before: the rows are
// found again through the layer index, so no realization is kept.
#include <map>

#include "loaders/file_message.h"
#include "loaders/grid_reader.h"
#include "loaders/grid_rows.h"
#include "loaders/input_file.h"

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
    grid->messages.push_back(file_error(grid->file, "there is no layer " + std::to_string(layer) +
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
      grid->messages.push_back(file_error(
          grid->file, "the file changed since it was read; layer " + std::to_string(layer) +
                          " of realization " + std::to_string(realization) + " is incomplete."));
      return false;
    }
  }
  return true;
}

bool load_realization_layer_file(grid_read* grid, int realization, int layer) {
  input_file file(grid->file.c_str());
  if (!file.problem().empty()) {
    grid->messages.push_back(file.problem());
    return false;
  }
  const bool loaded = load_realization_layer(grid, file.stream(), realization, layer);
  const std::string damage = file.damage();
  if (damage.empty()) return loaded;
  grid->messages.push_back(damage);
  return false;
}
