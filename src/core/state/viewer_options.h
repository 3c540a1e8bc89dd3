// Everything the user can set when starting a viewer, with the defaults of a start
// without arguments. Filled once from the command line and handed to start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loaders/geometry/slice_axes.h"
#include "loaders/headers/grid_header.h"
#include "shaders/programs/slice_mode.h"
#include "shaders/programs/suppress_palette.h"

// How property values become colour-map coordinates in [0, 1].
enum class range_mapping {
  standard,   // files with a title are mapped from their range, the plain format is not
  automatic,  // every file is mapped from its range
  raw,        // values are used as they are (the GL clamps them)
  column,     // as automatic, but every column of a grid with realizations from its own range
              // rather than its variable's
};

// Where --section starts: the plane, and the row (xz) or column (yz) by its 1-based number
// or by a coordinate its cell centres lie nearest to.
struct section_start {
  slice_plane plane = slice_plane::xz;
  bool by_number = false;
  int number = 1;
  double coordinate = 0.0;
  std::string text;  // as given, for messages
};

struct viewer_options {
  // Files. The defaults are the bundled data beside the working directory.
  std::string data_path;
  std::string colormap_path = "../data/colormap.dat";
  std::string canvas_path = "../data/canvas.dat";
  // With a data file named but no colour map or canvas: the default file when it exists,
  // else the one compiled into the program.
  bool colormap_fallback = false;
  bool canvas_fallback = false;
  // Named on the command line: a file that is not there is bad usage, one that cannot be
  // read ends the start.
  bool colormap_named = false;
  bool canvas_named = false;
  // The built-in colour map --colormap names (when no file has that name), or -1.
  int colormap_builtin = -1;

  // Reading grid files with a title line.
  std::optional<grid_size> grid;             // --grid: line 1 is a title, the size is this
  std::string griddef_path;  // --griddef: the grid's size and coordinates (empty: none)
  std::optional<std::vector<float>> nodata;  // none given: the usual sentinel values
  range_mapping range = range_mapping::standard;
  int slice = 1;        // start layer, 1 = the bottom one
  int realization = 1;  // start realization
  bool all_realizations = false;   // --realization all: one picture per realization
  std::optional<double> threshold;  // of the P(> T) columns; none: each variable's mean
  std::optional<section_start> section;  // start on a section of a 3-D grid; none: the map
  std::optional<double> exaggeration;    // of sections, above 0; none: each one's automatic

  // Point data drawn over the slice (wells, samples); empty: none.
  std::string points_path;
  std::string points_columns;  // "X,Y[,Z]", names or 1-based numbers; empty: found by name
  std::string points_value;    // the column shown; empty: the coloured variable's, or the first

  // One frame into a PNG file instead of a window (empty: open the window).
  std::string render_path;
  int render_width = 512;
  int render_height = 512;
  slice_mode mode = slice_mode::plain;
  int blur_radius = 3;
  float intensity = 1.0f;
  bool reverse = false;
  int suppress_levels = default_suppress_levels;  // levels of the value-suppressing mode
  bool no_key = false;  // start without the uncertainty key
  bool key = false;     // start with it, also where the data would start without it
  std::string color_property;        // murkviewd: a name or a 1-based index
  std::string uncertainty_property;  // murkviewd
  bool show_uncertainty = false;     // murkview: colour by the uncertainty
  bool log_scale = false;            // murkviewd: --scale log
};
