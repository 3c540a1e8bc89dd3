#include "loaders/points/point_reader.h"

#include <limits>
#include <new>

#include "loaders/headers/grid_header.h"
#include "loaders/input/input_file.h"
#include "loaders/points/csv_points.h"
#include "loaders/points/point_rows.h"
#include "loaders/rows/grid_rows.h"
#include "loaders/text/counted_lines.h"
#include "loaders/text/file_message.h"
#include "loaders/text/shown_text.h"

namespace {

// Points have no grid size; a size handed to the header reader only tells it that line 1
// is a title, as it always is in a point file. Its warnings about the cells of a grid that
// line 2 may seem to describe say nothing about points and are dropped; its errors stay.
bool read_header(counted_lines& lines, std::string_view file, grid_header* header,
                 std::vector<std::string>* messages) {
  const grid_size title_only{1, 1, 1};
  std::vector<std::string> title_messages;
  if (!read_grid_title(lines, file, &title_only, header, &title_messages)) {
    messages->insert(messages->end(), title_messages.begin(), title_messages.end());
    return false;
  }
  return read_grid_names(lines, file, header, messages);
}

// The rows after the header, each a number per column.
bool read_rows(counted_lines& lines, point_rows& rows, std::size_t fields) {
  const nodata_values none(std::vector<float>{});
  std::vector<float> row(fields);
  std::string_view line;
  while (lines.next(&line)) {
    if (is_blank(line)) continue;
    const bool complete = parse_row(line, static_cast<int>(fields), none, row.data());
    if (!rows.add(row, complete)) return false;
  }
  return true;
}

point_read read_point_lines(counted_lines& lines, std::string_view file,
                            const point_read_options& options, const read_limits& limits) {
  point_read result;
  grid_header header;
  if (!read_header(lines, file, &header, &result.messages)) return result;
  result.title = header.title;
  point_rows rows(file, options, limits, &result);
  if (!rows.start(std::move(header.names))) return result;
  rows.read_all([&] { return read_rows(lines, rows, result.table.names.size()); });
  return result;
}

// The start of a seekable stream, which stays to be read; nothing from a pipe.
std::string peek_head(std::istream& in) {
  const std::streampos start = in.tellg();
  if (start < 0) return {};
  std::string head(std::size_t{64} << 10, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  in.clear();
  in.seekg(start);
  return head;
}

}  // namespace

point_read read_points(std::istream& in, std::string_view file, const point_read_options& options,
                       const read_limits& limits) {
  const char separator = csv_separator(peek_head(in));
  counted_lines lines(in, 0);
  point_read read = separator != 0 ? read_csv_points(lines, file, separator, options, limits)
                                   : read_point_lines(lines, file, options, limits);
  if (in.bad()) {
    point_read failed;
    failed.messages.push_back(file_error(file, "the file cannot be read."));
    return failed;
  }
  return unless_too_long(lines.text(), std::move(read), file, "line");
}

point_read read_points_file(const char* path, const point_read_options& options,
                            const read_limits& limits) {
  input_file file(path);
  if (file.problem() == input_file_error)
    return failed_read<point_read>(file_error(path, "the file cannot be read."));
  if (!file.problem().empty()) return failed_read<point_read>(file.problem());
  point_read read = read_points(file.stream(), path, options, limits);
  const std::string damage = file.damage();
  if (!damage.empty()) return failed_read<point_read>(damage);
  return read;
}
