// The values of every realization at each cell of one layer, kept to answer per-cell
// quantiles and the probability of exceeding a threshold. Exact (each cell's valid values
// sorted) when they fit the memory budget; otherwise a histogram per cell over the
// variable's range, whose answers are off by at most half a bin. Exact values are kept as
// they come, a realization's run of cells after the other, in blocks of cells, and sorted
// when finished: a cell asked about before then is sorted on its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "loaders/text/value_warnings.h"

// The quantile of level p (0 to 1) of n sorted values: linear interpolation between the order
// statistics around position (n - 1) p. NaN for n = 0.
float sorted_quantile(const float* sorted, std::size_t n, double p);
// The fraction of n sorted values strictly above t; NaN for n = 0.
float sorted_fraction_above(const float* sorted, std::size_t n, float t);

class cell_summary {
 public:
  // Bins of a histogram never drop below this however small the budget: the memory then
  // stays cells x min_bins counts whatever the number of realizations.
  static constexpr std::size_t min_bins = 16;
  static constexpr std::size_t max_bins = 65536;

  cell_summary() = default;
  // Exact when realizations x cells values fit budget_bytes; else a histogram over range with
  // as many bins as fit (at least min_bins). range must then hold every value added.
  cell_summary(std::size_t cells, int realizations, const value_range& range,
               std::size_t budget_bytes);
  cell_summary(const cell_summary& other);
  cell_summary& operator=(const cell_summary& other);
  cell_summary(cell_summary&&) = default;
  cell_summary& operator=(cell_summary&&) = default;
  // Whether an exact store of so many values fits the budget (the range is not needed then).
  static bool fits_exactly(std::size_t cells, int realizations, std::size_t budget_bytes);

  // Forgets the values, for another layer.
  void clear();
  // One realization's value at cell, at most once per realization; NaN (no data) is not
  // counted.
  void add(std::size_t cell, float value) {
    if (exact_) {
      values_[added_at(cell, valid_[cell]++)] = value;
    } else if (value == value) {
      ++counts_[cell * bins_ + bin_of(value)];
    }
  }
  // One realization's values of the count cells from first_cell on, as add() takes them
  // one by one.
  void add_run(std::size_t first_cell, const float* values, std::size_t count);
  // Sorts what was added, each cell's valid values on its own (over the CPUs this process may
  // use); asking is quicker after.
  void finish();

  std::size_t cells() const { return cells_; }
  int realizations() const { return realizations_; }
  bool exact() const { return exact_; }
  std::size_t bins() const { return bins_; }
  // Largest error of a quantile; 0 when exact. A probability P(> T) lies between the exact
  // P(> T + bound) and P(> T - bound).
  double error_bound() const { return exact_ ? 0.0 : 0.5 * bin_width_; }
  std::size_t bytes() const;

  // NaN where the cell has no valid value.
  float quantile(std::size_t cell, double p) const;
  float fraction_above(std::size_t cell, float t) const;
  std::size_t valid_count(std::size_t cell) const;

 private:
  std::size_t bin_of(float value) const;
  float bin_centre(std::size_t bin) const;
  std::size_t cells_in_block(std::size_t block) const {
    return std::min(block_cells_, cells_ - block * block_cells_);
  }
  // Where cell's value of the nth realization added lies before finish().
  std::size_t added_at(std::size_t cell, std::size_t nth) const {
    const std::size_t block = cell / block_cells_;
    const std::size_t first = block * block_cells_;
    return first * static_cast<std::size_t>(realizations_) + nth * cells_in_block(block) +
           (cell - first);
  }
  // A cell's valid values sorted, into out (room for realizations_): where they lie, or
  // before finish() gathered into out; their count in *n.
  const float* sorted_values(std::size_t cell, float* out, std::size_t* n) const;

  std::size_t cells_ = 0;
  int realizations_ = 0;
  bool exact_ = true;
  // Exact: room for realizations_ values per cell. Until finish(), valid_[cell] counts the
  // values added to cell, NaN too, each block of block_cells_ cells (fewer in the last)
  // holding its cells' first values, then their second ... After it, the valid_[cell] valid
  // values of each cell lie sorted at cell * realizations_. Left uninitialised: only what was
  // added is read.
  std::unique_ptr<float[]> values_;
  std::size_t value_count_ = 0;
  std::vector<std::uint32_t> valid_;
  std::size_t block_cells_ = 1;
  bool finished_ = false;
  // Histogram: bins_ counts per cell over [low_, low_ + bins_ x bin_width_].
  std::vector<std::uint32_t> counts_;
  std::size_t bins_ = 0;
  double low_ = 0.0;
  double bin_width_ = 0.0;
};
