// The rows of a grid file's text, counted and parsed on the CPUs the process may use: the
// text is cut at line ends into one piece per thread, each piece's rows counted (a line with
// no word is no row), then each piece parsed into the fields' values from its first row on.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "loaders/text/nodata_values.h"

struct row_piece {
  std::string_view text;
  std::uint64_t first_row = 0;  // of the whole text
  std::uint64_t rows = 0;
  bool too_long = false;         // a line longer than buffered_text::max_item
  std::uint64_t short_rows = 0;  // rows lacking a value, counted while parsing
};

// The pieces of text, their rows counted and numbered.
std::vector<row_piece> count_rows_in_pieces(std::string_view text);

// Each row before kept_rows into out[field][row] (fields values per row, as parse_row reads
// them); rows from kept_rows on are left.
void parse_pieces(std::vector<row_piece>* pieces, int fields, const nodata_values& nodata,
                  std::uint64_t kept_rows, const std::vector<float*>& out);
