// The rows of a grid file counted from a line on to its end, noting where every unit of rows
// starts (a layer's cells, or a short run of rows for the cells of sections), so that a reader
// can come back to any of them with a seek.
#pragma once

#include <cstddef>
#include <cstdint>

#include "loaders/rows/layer_index.h"
#include "loaders/text/counted_lines.h"

// The rows of lines from here to the end, blocks of smallest_split bytes or more counted in
// two halves at once; with an index, the start of rows 0, unit_rows, 2 unit_rows ... added as
// its entries 0, 1, 2 ... unit_rows > 0.
std::uint64_t count_indexed_rows(counted_lines& lines, layer_index* index,
                                 std::uint64_t unit_rows, std::size_t smallest_split);
