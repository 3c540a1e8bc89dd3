// murkviewd's files with a title line (the grid files of the geostatistics programs):
// every column, layers of a 3-D grid and realizations. The lookup texture holds one layer
// of the shown colour and uncertainty columns (channels 0 and 1) and the colour's
// validity (channel 2); it is composed again when the choice, the layer or the
// realization changes.
#pragma once

#include <iosfwd>
#include <string>

#include "core/viewer_options.h"
#include "loaders/grid_reader.h"
#include "loaders/grid_texels.h"

struct titled_grid_state {
  bool active = false;  // the data file had a title line
  grid_read grid;
  range_mode mode = range_mode::automatic;
  int layer = 1;        // 1 = the bottom layer
  int realization = 1;  // 1-based; stays 1 without realization columns
};

extern titled_grid_state titled;

// Channels of the composed lookup texels.
constexpr int titled_color_channel = 0;
constexpr int titled_uncertainty_channel = 1;
constexpr int titled_validity_channel = 2;

// Reads the file; true when it had a title line (read or not: the messages were written
// to standard output then), false when it is the property grid format for read_gslib.
bool read_titled_grid(const std::string& path, const viewer_options& options,
                      const read_limits& limits);

// Fills the property state from the read grid: every column is a property, the first one
// coloured, the second one the uncertainty.
void store_titled_grid();

// The start layer and realization of the command line, checked against the grid. False,
// after one usage line on err, when the grid has no such layer or realization.
bool choose_titled_start(const viewer_options& options, std::ostream& err);

// Up/Down step the layer, Page Up/Down a tenth of the layers (at least one), Right/Left the
// realization. No GL: true when the key is one of them.
bool step_titled_grid(int glut_key);

// Brings the lookup texture up to the fields, layer and realization chosen, when it shows
// others (with the GL context current).
void sync_titled_grid();

// What the report adds after a column's name: " (no data)" for a column of a titled file
// without a single valid value, else nothing.
const char* titled_column_note(int column);

// The report's extra lines: the layer when there are several, the realization when there
// are several.
void write_titled_lines(std::FILE* out);
