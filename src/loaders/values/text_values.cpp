#include "loaders/values/text_values.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include "loaders/grids/grid_sizes.h"
#include "loaders/headers/grid_placement.h"
#include "loaders/input/input_file.h"
#include "loaders/input/mapped_file.h"
#include "loaders/rows/grid_rows.h"
#include "loaders/text/file_message.h"
#include "loaders/values/row_pieces.h"

namespace {

// The text after the header, read whole, in blocks that double (a gzip stream learns its
// end only by unpacking it).
bool read_rest(std::istream& in, std::uint64_t start, std::string* text) {
  in.clear();
  in.seekg(static_cast<std::streamoff>(start));
  if (!in) return false;
  std::size_t block = std::size_t{1} << 16;
  while (in) {
    const std::size_t had = text->size();
    text->resize(had + block);
    in.read(&(*text)[had], static_cast<std::streamsize>(block));
    text->resize(had + static_cast<std::size_t>(in.gcount()));
    block = std::min(2 * block, std::size_t{64} << 20);
  }
  return true;
}

// The fields' values of every kept row, NaN for the cells of a block the rows do not reach.
bool parse_fields(std::vector<row_piece>* pieces, const grid_header& header, grid_read* grid,
                  const read_limits& limits, std::size_t text_bytes,
                  std::vector<value_block>* fields) {
  const std::uint64_t slots = static_cast<std::uint64_t>(grid->blocks) * grid->cells();
  const std::uint64_t values = slots * static_cast<std::uint64_t>(grid->fields);
  const std::size_t bound = most_values(text_bytes, limits.max_values);
  if (values > bound) {
    grid->messages.push_back(file_error(grid->file, "its " + std::to_string(values) +
                                                        " values are more than we read at once (" +
                                                        std::to_string(bound) + ")."));
    return false;
  }
  std::vector<float*> out;
  try {
    for (int f = 0; f < grid->fields; ++f) {
      fields->push_back(value_block::of_size(static_cast<std::size_t>(slots)));
      out.push_back(fields->back().data.get());
      std::fill(out.back() + grid->rows, out.back() + slots, no_data);
    }
  } catch (const std::bad_alloc&) {
    grid->messages.push_back(file_error(grid->file, "not enough memory for its values."));
    return false;
  }
  parse_pieces(pieces, header.variables, grid->nodata, grid->rows, out);
  std::uint64_t short_rows = 0;
  for (const row_piece& piece : *pieces) short_rows += piece.short_rows;
  if (short_rows > 0)
    grid->messages.push_back(short_rows_warning(grid->file, short_rows, grid->fields));
  return true;
}

// The header from the stream's start; false, with scratch's messages, when reading stops.
bool read_header(std::istream& in, std::string_view file, const grid_read_options& options,
                 const read_limits& limits, grid_header* header, grid_read* scratch,
                 std::uint64_t* data_start) {
  scratch->file = std::string(file);
  scratch->nodata = nodata_values(options.nodata);
  const std::streamoff start = std::max<std::streamoff>(in.tellg(), 0);
  counted_lines lines(in, static_cast<std::uint64_t>(start));
  const bool read = read_checked_header(lines, file, options, limits, header, scratch);
  if (lines.text().too_long()) {
    scratch->messages.assign(1, too_long_message(file, "line"));
    return false;
  }
  scratch->nx = header->size.nx;
  scratch->ny = header->size.ny;
  scratch->nz = header->size.nz;
  scratch->fields = header->variables;
  *data_start = lines.offset();
  return read;
}

// Every value of the rows that follow the header.
grid_values read_rows_text(std::string_view text, const grid_header& header, grid_read& scratch,
                           const grid_read_options& options, const read_limits& limits) {
  std::vector<row_piece> pieces = count_rows_in_pieces(text);
  std::uint64_t rows = 0;
  for (const row_piece& piece : pieces) {
    if (piece.too_long) return failed_read<grid_values>(too_long_message(scratch.file, "line"));
    rows += piece.rows;
  }
  if (rows == 0) {
    scratch.messages.push_back(file_error(scratch.file, "no rows of values follow the header."));
    return failed_values(scratch);
  }
  if (!settle_blocks(rows, &scratch)) return failed_values(scratch);
  std::vector<value_block> fields;
  if (!parse_fields(&pieces, header, &scratch, limits, text.size(), &fields))
    return failed_values(scratch);
  return gathered_values(scratch, std::move(fields), header.names,
                         place_grid(header.size, header, options.definition));
}

// The same for the rows read whole from the stream.
grid_values read_rows_stream(std::istream& in, std::uint64_t data_start, const grid_header& header,
                             grid_read& scratch, const grid_read_options& options,
                             const read_limits& limits) {
  std::string text;
  if (!read_rest(in, data_start, &text)) {
    scratch.messages.push_back(not_seekable_message(scratch.file));
    return failed_values(scratch);
  }
  return read_rows_text(text, header, scratch, options, limits);
}

}  // namespace

grid_values read_grid_values(std::istream& in, std::string_view file,
                             const grid_read_options& options, const read_limits& limits) {
  grid_read scratch;
  grid_header header;
  std::uint64_t data_start = 0;
  if (!read_header(in, file, options, limits, &header, &scratch, &data_start))
    return failed_values(scratch);
  return read_rows_stream(in, data_start, header, scratch, options, limits);
}

grid_values read_grid_values_file(const char* path, const grid_read_options& options,
                                  const read_limits& limits) {
  input_file file(path);
  if (!file.problem().empty()) return failed_read<grid_values>(file.problem());
  if (file.unpacked()) {
    grid_values values = read_grid_values(file.stream(), path, options, limits);
    const std::string damage = file.damage();
    return damage.empty() ? std::move(values) : failed_read<grid_values>(damage);
  }
  // A plain file's rows are read where the file is mapped, on every core at once.
  grid_read scratch;
  grid_header header;
  std::uint64_t data_start = 0;
  if (!read_header(file.stream(), path, options, limits, &header, &scratch, &data_start))
    return failed_values(scratch);
  const mapped_file mapped(path);
  if (!mapped.ok() || data_start > mapped.bytes().size())
    return read_rows_stream(file.stream(), data_start, header, scratch, options, limits);
  return read_rows_text(mapped.bytes().substr(data_start), header, scratch, options, limits);
}
