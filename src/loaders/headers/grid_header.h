// The header of a grid file: which format it is, its title, variable names and grid size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "loaders/geometry/grid_geometry.h"
#include "loaders/text/counted_lines.h"

struct grid_size {
  int nx = 0;
  int ny = 0;
  int nz = 1;
};

// "NXxNY" or "NXxNYxNZ" (x or X), each a run of decimal digits; false otherwise.
// Zero is accepted here: the reader says why it cannot be used.
bool parse_grid_size(std::string_view text, grid_size* size);

enum class size_source { none, given, second_line, title };

struct grid_header {
  // Line 1 gave two integer sizes (or fewer than two words): the property grid format,
  // which read_gslib reads; nothing else of the header was read.
  bool property_grid = false;
  std::string title;
  int variables = 0;
  size_source source = size_source::none;
  grid_size size;
  // The size the header itself states (line 2, else the title), whatever was given.
  size_source stated_source = size_source::none;
  grid_size stated;
  // Line 2's fields 5 to 10 (xmn ymn zmn xsiz ysiz zsiz) when it holds them: where the
  // cells lie. The cell counts are not set here.
  bool has_coordinates = false;
  grid_geometry coordinates;
  std::vector<std::string> names;  // trimmed; "variable N" for an empty line
};

// The most variables a header may announce, far above any real file.
constexpr int max_grid_variables = 1 << 20;

// Reads line 1, and for a grid file line 2, from the start of lines. given is the size the
// user gave, or null. The decision: a given size makes line 1 a title; otherwise line 1 whose
// first two words read as integers is the property grid format, and so is a line 1 of fewer
// than two words, unless it is one word and line 2 begins with the variable count and three
// positive sizes. After a title, line 2 holds the variable count and optionally "nx ny nz",
// then optionally "xmn ymn zmn xsiz ysiz zsiz" (and more fields, which are not used); without
// the sizes they come from "(NXxNYxNZ)" in the title. A cell size that is not a positive
// finite number gives a warning and size 1. False, with one message, when the header cannot
// be used.
bool read_grid_title(counted_lines& lines, std::string_view file, const grid_size* given,
                     grid_header* header, std::vector<std::string>* messages);

// Reads the header's name lines. False, with one message, when the file ends first.
bool read_grid_names(counted_lines& lines, std::string_view file, grid_header* header,
                     std::vector<std::string>* messages);
