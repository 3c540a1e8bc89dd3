// The one pass over a grid file's rows: which column or statistics each field's value goes
// to, the columns planned before it, and what is finished after it. Used by the grid reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "loaders/columns/realization_stats.h"
#include "loaders/grids/grid_read.h"
#include "loaders/grids/grid_variables.h"
#include "loaders/input/read_limits.h"
#include "loaders/text/counted_lines.h"

// Where each field's value goes during the pass.
struct field_target {
  int column = -1;        // a value column, stored as read
  int statistics = -1;    // a realization variable's statistics
  int layer_column = -1;  // a value column that keeps the pass's layer only
};

struct pass_plan {
  std::vector<field_target> targets;
  std::vector<cell_statistics> statistics;
  std::vector<int> statistic_columns;  // the mean column of each statistics; the deviation follows
  std::vector<int> realization_columns;  // in statistics order
  // Cells of the whole grid that make the summary layer, kept exactly in this pass (and by
  // the value columns that keep one layer).
  std::size_t summary_first = 0;
  std::size_t summary_end = 0;
  std::vector<bool> kept_in_pass;  // per statistics: its summary is filled by the pass
  // (field, realization column): the field that holds each column's realization 1, whose
  // first layer read_rows keeps in the column as it passes.
  std::vector<std::pair<int, int>> first_realization;
};

// The cells where some value has no data. Zero-filled by the system as its pages are first
// touched, so that a grid without holes costs no pass over it.
class hole_map {
 public:
  // Throws std::bad_alloc when the marks do not fit.
  explicit hole_map(std::size_t cells = 0);
  // Marks cell; true when it held no mark before.
  bool mark(std::size_t cell) {
    if (marks_[cell] != 0) return false;
    marks_[cell] = 1;
    return true;
  }

 private:
  struct release {
    void operator()(std::uint8_t* marks) const;
  };
  std::unique_ptr<std::uint8_t[], release> marks_;
};

// Counted during the pass.
struct pass_counts {
  std::vector<value_range> ranges;  // per field
  std::vector<std::uint64_t> nodata;
  hole_map holes;
  std::uint64_t hole_cells = 0;  // cells marked in holes
  std::uint64_t short_rows = 0;
};

// Builds the columns, statistics first; variables of one realization whose values do not fit
// limits.kept_values keep one layer. False, with a message, when they do not fit.
bool plan_columns(std::vector<variable> variables, grid_read* grid, const read_limits& limits,
                  pass_plan* plan);

// Sets up a summary per variable with realizations, each with an equal share of the budget.
// Those kept exactly are filled by the pass when the layer is one of the grid's; the others
// need the variable's range, known only after the pass. Value columns that keep one layer
// keep this one.
void plan_summaries(grid_read* grid, int layer, const read_limits& limits, pass_plan* plan);

// Reads grid->rows rows from lines into the columns, statistics and summaries the plan names,
// and layer 1 of realization 1 into the realization columns; blocks of lines of
// smallest_split bytes or more in two halves at once.
void read_rows(counted_lines& lines, grid_read* grid, pass_plan* plan, pass_counts* counts,
               std::size_t smallest_split);

// count values (NaN where there is no data) of one field at the cells from first_cell on, into
// the columns, statistics and summaries the plan names: for readers that read a field's layer
// at once (rasters); read_rows does the same with its rows. What it counts goes to share (the
// pass's counts, or one of several shares taken at once, each on its own thread over cells of
// its own, with ranges and nodata sized for every field), the cells without data to holes;
// add_share_counts adds a share to the pass's counts.
void take_field_share(const float* values, std::size_t count, std::size_t first_cell, int field,
                      grid_read* grid, pass_plan* plan, hole_map* holes, pass_counts* share);
void add_share_counts(const pass_counts& share, pass_counts* counts);

// After read_rows: the realization columns hold layer 1 of realization 1 and are named so.
// False, naming nothing, where value columns that keep one layer hold another: every column
// is then to be read again at layer 1.
bool name_first_realization(grid_read* grid);

// The statistics' results and every column's range and no-data count.
void finish_columns(grid_read* grid, pass_plan* plan, const pass_counts& counts);
