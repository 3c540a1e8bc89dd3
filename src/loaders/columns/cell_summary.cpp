#include "loaders/columns/cell_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "loaders/columns/lane_sort.h"
#include "loaders/threads/work_shares.h"

namespace {

constexpr float no_value = std::numeric_limits<float>::quiet_NaN();

// Up to this many values a cell's values are sorted by rank: each value goes where the count
// of those before it in order puts it, compared without a branch, which the vectoriser turns
// into a few wide compares a value. Its n^2 compares beat std::sort's mispredicted branches
// well beyond the usual 40 to 100 realizations.
constexpr std::size_t most_ranked = 128;

// Sorts n (at most most_ranked) values that are not NaN; equal values keep their order.
[[gnu::always_inline]] inline void rank_sort_body(float* values, std::size_t n) {
  float unsorted[most_ranked];
  std::copy_n(values, n, unsorted);
  const auto count = static_cast<std::uint32_t>(n);
  for (std::uint32_t i = 0; i < count; ++i) {
    const float value = unsorted[i];
    // 32-bit counts: four to a vector register.
    std::uint32_t rank = 0;
    for (std::uint32_t j = 0; j < i; ++j) rank += unsorted[j] <= value ? 1 : 0;
    for (std::uint32_t j = i + 1; j < count; ++j) rank += unsorted[j] < value ? 1 : 0;
    values[rank] = value;
  }
}

// The same sort built again for AVX2's wider compares, taken where the CPU has them.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void rank_sort_avx2(float* values, std::size_t n) {
  rank_sort_body(values, n);
}
#endif

void rank_sort(float* values, std::size_t n) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (cpu_has_avx2()) {
    rank_sort_avx2(values, n);
    return;
  }
#endif
  rank_sort_body(values, n);
}

// The valid ones of n values read at from[nth * stride], sorted into out; their count.
std::size_t sort_valid(const float* from, std::size_t n, std::size_t stride, float* out) {
  std::size_t valid = 0;
  for (std::size_t nth = 0; nth < n; ++nth) {
    const float value = from[nth * stride];
    if (value == value) out[valid++] = value;
  }
  if (valid <= most_ranked) {
    rank_sort(out, valid);
  } else {
    std::sort(out, out + valid);
  }
  return valid;
}

// A block of cells holds about this many values (256 KiB), sorted in the cache.
constexpr std::size_t block_values = std::size_t{1} << 16;

}  // namespace

float sorted_quantile(const float* sorted, std::size_t n, double p) {
  if (n == 0) return no_value;
  const double position = static_cast<double>(n - 1) * p;
  const auto below = static_cast<std::size_t>(position);
  if (below + 1 >= n) return sorted[n - 1];
  const double fraction = position - static_cast<double>(below);
  return static_cast<float>(sorted[below] + fraction * (static_cast<double>(sorted[below + 1]) -
                                                        sorted[below]));
}

float sorted_fraction_above(const float* sorted, std::size_t n, float t) {
  if (n == 0) return no_value;
  const float* first_above = std::upper_bound(sorted, sorted + n, t);
  return static_cast<float>(static_cast<double>(sorted + n - first_above) / static_cast<double>(n));
}

bool cell_summary::fits_exactly(std::size_t cells, int realizations, std::size_t budget_bytes) {
  const std::size_t per_cell = static_cast<std::size_t>(realizations) * sizeof(float) +
                               sizeof(std::uint32_t);
  return cells == 0 || per_cell <= budget_bytes / cells;
}

cell_summary::cell_summary(std::size_t cells, int realizations, const value_range& range,
                           std::size_t budget_bytes)
    : cells_(cells), realizations_(realizations) {
  exact_ = fits_exactly(cells, realizations, budget_bytes);
  if (exact_) {
    value_count_ = cells * static_cast<std::size_t>(realizations);
    values_.reset(new float[value_count_]);
    block_cells_ = std::max<std::size_t>(1, block_values / std::max(realizations, 1));
  } else {
    const std::size_t fit = budget_bytes / std::max<std::size_t>(cells, 1) / sizeof(std::uint32_t);
    bins_ = std::clamp(fit, min_bins, max_bins);
    low_ = range.low;
    const double span = static_cast<double>(range.high) - range.low;
    bin_width_ = span > 0.0 ? span / static_cast<double>(bins_) : 1.0;
  }
  clear();
}

cell_summary::cell_summary(const cell_summary& other)
    : cells_(other.cells_),
      realizations_(other.realizations_),
      exact_(other.exact_),
      value_count_(other.value_count_),
      valid_(other.valid_),
      block_cells_(other.block_cells_),
      finished_(other.finished_),
      counts_(other.counts_),
      bins_(other.bins_),
      low_(other.low_),
      bin_width_(other.bin_width_) {
  if (value_count_ > 0) {
    values_.reset(new float[value_count_]);
    // Only each cell's added values are set; the rest was never written.
    const auto per_cell = static_cast<std::size_t>(realizations_);
    for (std::size_t cell = 0; cell < valid_.size(); ++cell) {
      if (finished_) {
        std::copy_n(other.values_.get() + cell * per_cell, valid_[cell],
                    values_.get() + cell * per_cell);
        continue;
      }
      for (std::size_t nth = 0; nth < valid_[cell]; ++nth)
        values_[added_at(cell, nth)] = other.values_[added_at(cell, nth)];
    }
  }
}

cell_summary& cell_summary::operator=(const cell_summary& other) {
  if (this != &other) *this = cell_summary(other);
  return *this;
}

void cell_summary::clear() {
  finished_ = false;
  if (exact_) {
    valid_.assign(cells_, 0);
  } else {
    counts_.assign(cells_ * bins_, 0);
  }
}

void cell_summary::add_run(std::size_t first_cell, const float* values, std::size_t count) {
  if (!exact_) {
    for (std::size_t i = 0; i < count; ++i) add(first_cell + i, values[i]);
    return;
  }
  // Block by block: a realization's cells of a block lie side by side.
  const auto per_cell = static_cast<std::size_t>(realizations_);
  for (std::size_t i = 0; i < count;) {
    const std::size_t cell = first_cell + i;
    const std::size_t block = cell / block_cells_;
    const std::size_t first = block * block_cells_;
    const std::size_t width = cells_in_block(block);
    const std::size_t run = std::min(count - i, first + width - cell);
    float* const place = values_.get() + first * per_cell + (cell - first);
    std::uint32_t* const added = valid_.data() + cell;
    for (std::size_t k = 0; k < run; ++k) place[added[k]++ * width + k] = values[i + k];
    i += run;
  }
}

void cell_summary::finish() {
  if (!exact_ || finished_) return;
  finished_ = true;
  const auto per_cell = static_cast<std::size_t>(realizations_);
  const std::size_t blocks = (cells_ + block_cells_ - 1) / block_cells_;
  const bool in_lanes = per_cell <= most_network_wires;
  const sorting_network network = in_lanes ? network_for(per_cell) : sorting_network{};
  // Each block is taken aside and its cells sorted back into it, through the network a lane
  // of cells at a time, or for more realizations than it has wires cell after cell; on up to
  // 16 CPUs, as the blocks are independent.
  run_in_shares(blocks, 4, [&](std::size_t begin, std::size_t end) {
    std::vector<float> block_values(block_cells_ * per_cell);
    std::vector<float> wires(in_lanes ? per_cell * sort_lanes : 0);
    for (std::size_t block = begin; block < end; ++block) {
      const std::size_t first = block * block_cells_;
      const std::size_t width = cells_in_block(block);
      float* const place = values_.get() + first * per_cell;
      std::copy_n(place, width * per_cell, block_values.data());
      const std::size_t step = in_lanes ? sort_lanes : 1;
      for (std::size_t k = 0; k < width; k += step) {
        std::uint32_t* const count = valid_.data() + first + k;
        if (in_lanes) {
          sort_cells_in_lanes(block_values.data() + k, width, std::min(step, width - k),
                              network, per_cell, count, wires.data(), place + k * per_cell,
                              per_cell);
        } else {
          *count = static_cast<std::uint32_t>(
              sort_valid(block_values.data() + k, *count, width, place + k * per_cell));
        }
      }
    }
  }, 16);
}

const float* cell_summary::sorted_values(std::size_t cell, float* out, std::size_t* n) const {
  if (finished_) {
    *n = valid_[cell];
    return values_.get() + cell * static_cast<std::size_t>(realizations_);
  }
  const std::size_t block = cell / block_cells_;
  *n = sort_valid(values_.get() + added_at(cell, 0), valid_[cell], cells_in_block(block), out);
  return out;
}

std::size_t cell_summary::bytes() const {
  return value_count_ * sizeof(float) + valid_.capacity() * sizeof(std::uint32_t) +
         counts_.capacity() * sizeof(std::uint32_t);
}

std::size_t cell_summary::bin_of(float value) const {
  const double at = (static_cast<double>(value) - low_) / bin_width_;
  if (!(at > 0.0)) return 0;
  return std::min(static_cast<std::size_t>(at), bins_ - 1);
}

float cell_summary::bin_centre(std::size_t bin) const {
  return static_cast<float>(low_ + (static_cast<double>(bin) + 0.5) * bin_width_);
}

std::size_t cell_summary::valid_count(std::size_t cell) const {
  if (exact_ && finished_) return valid_[cell];
  if (exact_) {
    std::size_t n = 0;
    for (std::size_t nth = 0; nth < valid_[cell]; ++nth) {
      const float value = values_[added_at(cell, nth)];
      n += value == value ? 1 : 0;
    }
    return n;
  }
  const std::uint32_t* counts = counts_.data() + cell * bins_;
  std::size_t n = 0;
  for (std::size_t b = 0; b < bins_; ++b) n += counts[b];
  return n;
}

float cell_summary::quantile(std::size_t cell, double p) const {
  if (exact_) {
    std::vector<float> gathered(finished_ ? 0 : static_cast<std::size_t>(realizations_));
    std::size_t n = 0;
    const float* sorted = sorted_values(cell, gathered.data(), &n);
    return sorted_quantile(sorted, n, p);
  }
  // Each order statistic is taken as the centre of its bin, within half a bin of it; so is
  // the interpolation between two of them.
  const std::size_t n = valid_count(cell);
  if (n == 0) return no_value;
  const double position = static_cast<double>(n - 1) * p;
  const auto below = static_cast<std::size_t>(position);
  const std::size_t above = std::min(below + 1, n - 1);
  const std::uint32_t* counts = counts_.data() + cell * bins_;
  std::size_t seen = 0;
  std::size_t bin = 0;
  float low_value = no_value;
  for (; bin < bins_; ++bin) {
    seen += counts[bin];
    if (low_value != low_value && seen > below) low_value = bin_centre(bin);
    if (seen > above) break;
  }
  const float high_value = bin_centre(std::min(bin, bins_ - 1));
  const double fraction = position - static_cast<double>(below);
  return static_cast<float>(low_value + fraction * (static_cast<double>(high_value) - low_value));
}

float cell_summary::fraction_above(std::size_t cell, float t) const {
  if (exact_) {
    std::vector<float> gathered(finished_ ? 0 : static_cast<std::size_t>(realizations_));
    std::size_t n = 0;
    const float* sorted = sorted_values(cell, gathered.data(), &n);
    return sorted_fraction_above(sorted, n, t);
  }
  // A bin counts as above t when its centre is: a value more than half a bin above t always
  // does, one at least half a bin below never.
  const std::uint32_t* counts = counts_.data() + cell * bins_;
  std::size_t n = 0;
  std::size_t above = 0;
  for (std::size_t b = 0; b < bins_; ++b) {
    n += counts[b];
    if (bin_centre(b) > t) above += counts[b];
  }
  if (n == 0) return no_value;
  return static_cast<float>(static_cast<double>(above) / static_cast<double>(n));
}
