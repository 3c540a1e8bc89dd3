// Where a grid file's cells lie: from a grid definition given with the file, else from the
// header's line 2, else cells of size 1 from 0; and whether the definition's size agrees
// with what the header and the user state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "loaders/geometry/grid_geometry.h"
#include "loaders/headers/grid_header.h"

// A grid definition's size, in the form a given size takes.
grid_size size_of(const grid_geometry& definition);

// The message when the definition's size differs from the size the user gave (given, or
// null) or the one the header states, naming both; else empty. definition_file is the file
// the definition came from, file the grid file.
std::string definition_conflict(const grid_geometry& definition, std::string_view definition_file,
                                const grid_size* given, const grid_header& header,
                                std::string_view file);

// The geometry of a grid of the given size: the definition's coordinates when there is one,
// else the header's, else cells of size 1 with the first centred at 0.5.
grid_geometry place_grid(const grid_size& size, const grid_header& header,
                         const std::optional<grid_geometry>& definition);
