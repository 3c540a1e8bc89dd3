#include "loaders/grids/grid_sizes.h"

#include <cmath>
#include <limits>

#include "loaders/text/file_message.h"

namespace {

std::string size_text(const grid_size& size) {
  return "the grid size " + std::to_string(size.nx) + " x " + std::to_string(size.ny) + " x " +
         std::to_string(size.nz);
}

}  // namespace

std::string plural(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + (count == 1 ? one : many);
}

std::string too_large(std::string_view file, const grid_size& size, int variables,
                      const read_limits& limits) {
  return file_error(file, size_text(size) + " with " +
                              plural(variables, " variable", " variables") +
                              " is too large to load (more than " +
                              std::to_string(limits.max_values) + " values).");
}

std::string size_problem(std::string_view file, const grid_size& size, int variables,
                         const read_limits& limits, bool rows_follow) {
  if (size.nz <= 0) return file_error(file, size_text(size) + " is not positive.");
  const std::string layer = texture_size_problem(file, size_text(size), size.nx, size.ny, limits);
  if (!layer.empty()) return layer;
  const std::uint64_t per_layer = static_cast<std::uint64_t>(size.nx) * size.ny;
  // A layer of every variable is what a grid that is not kept whole still holds.
  const std::uint64_t most = rows_follow ? limits.max_claimed_values : limits.max_values;
  if (static_cast<std::uint64_t>(variables) > limits.max_values / per_layer ||
      static_cast<std::uint64_t>(size.nz) > most / per_layer / variables)
    return too_large(file, size, variables, limits);
  return {};
}

std::string rows_problem(const grid_read& grid, const read_limits& limits) {
  const std::uint64_t values = static_cast<std::uint64_t>(grid.cells()) * grid.fields;
  if (values <= limits.max_values || grid.rows >= grid.cells()) return {};
  std::string message = too_large(grid.file, {grid.nx, grid.ny, grid.nz}, grid.fields, limits);
  message.pop_back();
  return message + " from a file that holds " + std::to_string(grid.rows) + " of its " +
         std::to_string(grid.cells()) + " rows.";
}

std::string missing_size_message(std::string_view file, std::uint64_t rows) {
  std::string text =
      file_error(file, "the grid size is not in the header (" + plural(rows, " row", " rows") +
                           " read); give it with --grid NXxNY.");
  auto side = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(rows)));
  while (side * side > rows) --side;
  while ((side + 1) * (side + 1) <= rows) ++side;
  if (rows > 0 && side * side == rows)
    text += " --grid " + std::to_string(side) + "x" + std::to_string(side) + " would fit.";
  return text;
}

std::string too_many_realizations(std::string_view file) {
  return file_error(file, "it holds more than " + std::to_string(std::numeric_limits<int>::max()) +
                              " realizations.");
}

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
    grid->messages.push_back(
        file_warning(grid->file, plural(rest, " row", " rows") + " after the last whole block " +
                                     (rest == 1 ? "is" : "are") + " ignored."));
    return true;
  }
  ++grid->blocks;
  grid->messages.push_back(file_warning(
      grid->file, "the rows stop " + std::to_string(cells - rest) + " short of a whole block of " +
                      std::to_string(cells) + "; those cells hold no data."));
  return true;
}

std::string short_rows_warning(std::string_view file, std::uint64_t short_rows, int fields) {
  return file_warning(file, plural(short_rows, " row holds", " rows hold") + " fewer than " +
                                plural(static_cast<std::uint64_t>(fields), " number", " numbers") +
                                "; what they lack has no data.");
}
