// Reads a grid file of the geostatistics programs: a title, the variable count (with the grid
// size, or the size in the title, or given by the user), one name per line, then one row of
// numbers per cell, x fastest, then y, then z, then block (realization). Text in, values out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loaders/columns/grid_columns.h"
#include "loaders/geometry/grid_geometry.h"
#include "loaders/grids/grid_pass.h"
#include "loaders/grids/grid_read.h"
#include "loaders/headers/grid_header.h"
#include "loaders/input/read_limits.h"
#include "loaders/rows/layer_index.h"
#include "loaders/text/counted_lines.h"
#include "loaders/text/nodata_values.h"
#include "loaders/text/value_warnings.h"
#include "loaders/threads/line_halves.h"

struct grid_read_options {
  bool grid_given = false;  // grid holds the size the user gave: line 1 is then a title
  grid_size grid;
  std::vector<float> nodata = default_nodata_values();  // exact values that mean no data
  // A grid definition from a file of its own (definition_file): its size is given as grid
  // is (unless grid_given, which must then agree) and must agree with the header's; its
  // coordinates win over the header's.
  std::optional<grid_geometry> definition;
  std::string definition_file;
  // The layer (1 = bottom) whose values of every realization are kept for the quantile and
  // probability columns; read in the same pass as the statistics.
  int summary_layer = 1;
};

// in must be seekable: the rows are counted first, then read, and a realization's layer is
// read again on request. Blocks: rows / cells, rounded up when the rows end inside a block
// and that block is the only one or follows at least two whole ones (a run cut short: its
// missing cells have no data); after exactly one whole block the extra rows are ignored.
// With several blocks every variable gets per-cell statistics over its valid realizations;
// columns named "prop__real0", "prop__real1" ... are the realizations of prop, numbered from 1
// in the order of their N (with several blocks, block after block). The statistics are gathered
// in one pass over the rows, keeping no realization; realization 1, layer 1 is then loaded.
// The rows are read in blocks, large ones in two halves at once (blocks: for tests).
grid_read read_grid(std::istream& in, std::string_view file, const grid_read_options& options,
                    const read_limits& limits, const record_blocks& blocks = {});
grid_read read_grid_file(const char* path, const grid_read_options& options,
                         const read_limits& limits);

// The line for a grid file that is a pipe or a device: its rows are read more than once.
std::string not_seekable_message(std::string_view file);

// The title, names and size from the lines' start, checked against a grid definition and
// the size bounds; lines then stand at the first row. False when reading stops there: result
// then says why, or that the file is a property grid. result's title and messages are set.
bool read_checked_header(counted_lines& lines, std::string_view file,
                         const grid_read_options& options, const read_limits& limits,
                         grid_header* header, grid_read* result);

// Reads layer (1 = bottom) of realization into the realization columns, again from the file
// read_grid read (in, at the same start). A column with fewer realizations gets no data.
// False, with a message added to grid->messages, when the file no longer holds those rows.
bool load_realization_layer(grid_read* grid, std::istream& in, int realization, int layer);
bool load_realization_layer_file(grid_read* grid, int realization, int layer);

// Reads layer of every realization into the summaries again and fills the quantile and
// probability columns from them. False, with a message, as load_realization_layer.
bool load_summary_layer(grid_read* grid, std::istream& in, int layer);
bool load_summary_layer_file(grid_read* grid, int layer);

// The values of fields at the cells of a section, block after block, again from the file
// read_grid read (see layer_reader::section_blocks). The first section indexes where the rows
// lie. False when the file no longer holds them (the _file variant adds the message of a file
// that cannot be read).
bool load_section_blocks(grid_read* grid, std::istream& in, const section_cut& cut,
                         const std::vector<int>& fields, const section_value_taker& take);
bool load_section_blocks_file(grid_read* grid, const section_cut& cut,
                              const std::vector<int>& fields, const section_value_taker& take);

// The steps of a reading that every way into a grid shares (the grid file's and a raster's),
// around a pass that hands each field's values to take_field_share. After the size, geometry,
// fields, rows and blocks are set: the columns, counts and summaries, allocated before the pass
// (false, with a message, when they do not fit); variables are the fields' (group_variables of
// a file's names).
bool plan_pass(std::vector<variable> variables, int summary_layer, const read_limits& limits,
               grid_read* result, pass_plan* plan, pass_counts* counts);
// After the pass: cells of a block that ends early hold no data; the columns are finished and
// the warnings about rows and cells without data given.
void finish_pass(grid_read* result, pass_plan* plan, pass_counts* counts);
// The summaries the pass could not fill (approximate ones, or a layer the grid lacks) are read
// again through read_layer; then the quantile and probability columns are filled, each
// probability at the variable's mean.
bool finish_summaries(grid_read* grid, const read_limits& limits,
                      const std::function<bool(grid_read*, int)>& read_layer);
