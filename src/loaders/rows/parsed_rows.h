// The rows of whole lines parsed one after another where they lie: lines without a word are
// no rows and are passed over. The one loop behind every reader that takes a text's rows in
// order (the grid file's pass, every value at once).
#pragma once

#include <cstdint>
#include <string_view>

#include "loaders/rows/grid_rows.h"
#include "loaders/text/number_syntax.h"

// Parses up to most rows of lines into row[0 .. fields) as parse_row does, calling
// took(complete) after each (complete as parse_row returns it); returns the rows parsed.
template <typename Took>
std::uint64_t parse_rows(std::string_view lines, std::uint64_t most, int fields,
                         const nodata_values& nodata, float* row, Took took) {
  std::uint64_t parsed = 0;
  const char* p = lines.data();
  const char* const end = p + lines.size();
  while (parsed < most && p != end) {
    const char* word = p;
    while (word != end && *word != '\n' && is_number_space(*word)) ++word;
    if (word == end || *word == '\n') {  // a blank line
      p = word == end ? end : word + 1;
      continue;
    }
    bool complete = true;
    const char* const line_end = parse_row_at(word, end, fields, nodata, row, &complete);
    p = line_end == end ? end : line_end + 1;
    ++parsed;
    took(complete);
  }
  return parsed;
}
