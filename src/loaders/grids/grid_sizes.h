// The sizes a grid file asks for, checked before anything is allocated, and how its rows
// fall into blocks (realizations); each problem as the one line the user reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "loaders/grids/grid_read.h"
#include "loaders/headers/grid_header.h"
#include "loaders/input/read_limits.h"

// "1 row", "3 rows".
std::string plural(std::uint64_t count, const char* one, const char* many);

// The message for a grid of this size that cannot be loaded with so many variables.
std::string too_large(std::string_view file, const grid_size& size, int variables,
                      const read_limits& limits);

// The message for a size that cannot be loaded with so many variables, or empty. Checked
// before anything is allocated, in an order where no product can overflow. With rows_follow
// (a grid file, whose rows are counted next) a grid may claim up to limits.max_claimed_values
// when a layer of every variable fits limits.max_values; rows_problem then checks it against
// its rows.
std::string size_problem(std::string_view file, const grid_size& size, int variables,
                         const read_limits& limits, bool rows_follow = false);

// Beyond limits.max_values a grid opens only when its file holds every row of a block: its
// layers are then read again from it, and what it takes stays within what its file holds.
// The message for one that does not, or empty.
std::string rows_problem(const grid_read& grid, const read_limits& limits);

// The message for a header without the grid size, suggesting a square size that fits rows.
std::string missing_size_message(std::string_view file, std::uint64_t rows);

std::string too_many_realizations(std::string_view file);

// The warning for rows that lack some of the fields' numbers.
std::string short_rows_warning(std::string_view file, std::uint64_t short_rows, int fields);

// Whole blocks, and what the rows after them are: kept as a block lacking rows, or ignored.
// False, with a message, for more blocks than an int counts.
bool settle_blocks(std::uint64_t rows, grid_read* grid);
