#include "loaders/rows/indexed_rows.h"

#include <string_view>

#include "loaders/rows/row_count.h"
#include "loaders/threads/line_halves.h"

std::uint64_t count_indexed_rows(counted_lines& lines, layer_index* index,
                                 std::uint64_t unit_rows, std::size_t smallest_split) {
  helper_thread helper;
  std::uint64_t rows = 0;
  std::string_view block;
  std::uint64_t at = 0;
  while (lines.next_lines(&block, &at)) {
    const std::uint64_t block_rows = count_in_halves(block, smallest_split, &helper, rows_in);
    const std::uint64_t into_unit = rows % unit_rows;
    const std::uint64_t first_start = into_unit == 0 ? 0 : unit_rows - into_unit;
    if (index != nullptr && first_start < block_rows) {
      find_row_starts(block, first_start, unit_rows, [&](std::uint64_t row, std::size_t start) {
        index->add((rows + row) / unit_rows, at + start);
      });
    }
    rows += block_rows;
  }
  return rows;
}
