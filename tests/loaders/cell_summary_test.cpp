// Per-cell quantiles and exceedance probabilities over realizations, exact and from
// histograms, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "loaders/columns/cell_summary.h"
#include "loaders/columns/lane_sort.h"

namespace {

constexpr float hole = std::numeric_limits<float>::quiet_NaN();
constexpr std::size_t plenty = std::size_t{1} << 30;

// Each row is one cell's values over the realizations, as a file lists them.
cell_summary summary_of(const std::vector<std::vector<float>>& cells, std::size_t budget,
                        value_range range = {}) {
  const int realizations = static_cast<int>(cells[0].size());
  cell_summary summary(cells.size(), realizations, range, budget);
  for (std::size_t c = 0; c < cells.size(); ++c)
    for (int r = 0; r < realizations; ++r) summary.add(c, cells[c][static_cast<std::size_t>(r)]);
  summary.finish();
  return summary;
}

// Worked by hand: odd and even counts of valid values, holes, ties, a single value, none.
TEST(CellSummary, QuantilesAndProbabilitiesMatchHandComputedValues) {
  const cell_summary summary = summary_of({{3, 1, hole, 2},
                                           {5, 5, 1, 5},
                                           {hole, hole, hole, hole},
                                           {hole, 2, hole, hole},
                                           {8, 2, 6, 4}},
                                          plenty);
  ASSERT_TRUE(summary.exact());
  struct expected {
    std::size_t cell;
    float p10, p50, p90;
    float threshold, above;
  };
  const expected cases[] = {
      {0, 1.2f, 2.0f, 2.8f, 2.0f, 1.0f / 3.0f},  // odd: positions 0.2, 1, 1.8
      {1, 2.2f, 5.0f, 5.0f, 4.9f, 0.75f},        // even with ties
      {1, 2.2f, 5.0f, 5.0f, 5.0f, 0.0f},         // equal to T is not above it
      {3, 2.0f, 2.0f, 2.0f, 1.9f, 1.0f},         // one valid value
      {3, 2.0f, 2.0f, 2.0f, 2.0f, 0.0f},
      {4, 2.6f, 5.0f, 7.4f, 5.0f, 0.5f},         // even: positions 0.3, 1.5, 2.7
  };
  for (const expected& e : cases) {
    SCOPED_TRACE(e.cell);
    EXPECT_FLOAT_EQ(summary.quantile(e.cell, 0.1), e.p10);
    EXPECT_FLOAT_EQ(summary.quantile(e.cell, 0.5), e.p50);
    EXPECT_FLOAT_EQ(summary.quantile(e.cell, 0.9), e.p90);
    EXPECT_FLOAT_EQ(summary.fraction_above(e.cell, e.threshold), e.above);
  }
  EXPECT_TRUE(std::isnan(summary.quantile(2, 0.5)));
  const cell_summary copy = summary;  // a grid read is copied whole, summaries included
  EXPECT_FLOAT_EQ(copy.quantile(4, 0.9), 7.4f);
  EXPECT_FLOAT_EQ(copy.fraction_above(0, 2.0f), 1.0f / 3.0f);
  EXPECT_TRUE(std::isnan(summary.fraction_above(2, 0.0f)));
  EXPECT_EQ(summary.valid_count(0), 3u);
  EXPECT_EQ(summary.valid_count(2), 0u);
}

// Random cells with holes against a direct count and the interpolation formula.
std::vector<std::vector<float>> random_cells(int cells, int realizations, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-3.0f, 7.0f);
  std::uniform_int_distribution<int> coin(0, 5);
  std::vector<std::vector<float>> rows(static_cast<std::size_t>(cells));
  for (auto& row : rows)
    for (int r = 0; r < realizations; ++r) row.push_back(coin(random) == 0 ? hole : value(random));
  return rows;
}

std::vector<float> valid_sorted(const std::vector<float>& row) {
  std::vector<float> valid;
  for (const float v : row)
    if (!std::isnan(v)) valid.push_back(v);
  std::sort(valid.begin(), valid.end());
  return valid;
}

double direct_fraction_above(const std::vector<float>& valid, double t) {
  std::size_t above = 0;
  for (const float v : valid) above += v > t ? 1 : 0;
  return static_cast<double>(above) / static_cast<double>(valid.size());
}

TEST(CellSummary, ExactAnswersMatchADirectComputation) {
  for (const int realizations : {1, 2, 7, 10}) {
    const auto rows = random_cells(40, realizations, 7u + static_cast<unsigned>(realizations));
    const cell_summary summary = summary_of(rows, plenty);
    for (std::size_t c = 0; c < rows.size(); ++c) {
      const std::vector<float> valid = valid_sorted(rows[c]);
      if (valid.empty()) continue;
      for (const double p : {0.1, 0.5, 0.9}) {
        const double h = (static_cast<double>(valid.size()) - 1) * p;
        const auto k = static_cast<std::size_t>(std::floor(h));
        const double next = valid[std::min(k + 1, valid.size() - 1)];
        EXPECT_NEAR(summary.quantile(c, p), valid[k] + (h - k) * (next - valid[k]), 1e-5);
      }
      for (const float t : {-1.0f, 2.0f, 5.5f})
        EXPECT_NEAR(summary.fraction_above(c, t), direct_fraction_above(valid, t), 1e-6);
    }
  }
}

// Every order statistic, on both sides of the counts up to which cells are sorted by rank and
// through the network, with holes and repeated values.
TEST(CellSummary, EveryOrderStatisticIsInPlace) {
  for (const int realizations : {40, 128, 129, 200, 256, 257, 300}) {
    SCOPED_TRACE(realizations);
    auto rows = random_cells(6, realizations, 3u + static_cast<unsigned>(realizations));
    for (std::size_t r = 0; r < rows[0].size(); r += 3) rows[0][r] = 1.5f;
    const cell_summary summary = summary_of(rows, plenty);
    for (std::size_t c = 0; c < rows.size(); ++c) {
      const std::vector<float> valid = valid_sorted(rows[c]);
      ASSERT_EQ(summary.valid_count(c), valid.size());
      const double last = static_cast<double>(valid.size() - 1);
      for (std::size_t k = 0; k < valid.size(); ++k)
        EXPECT_NEAR(summary.quantile(c, static_cast<double>(k) / last), valid[k], 1e-5) << k;
    }
  }
}

// A layer much wider than the blocks values are kept in while being added: runs of cells that
// cross from one block into the next and a short last block, asked before and after finish().
TEST(CellSummary, RunsAcrossBlocksAnswerAlikeBeforeAndAfterFinishing) {
  const int realizations = 200;
  const auto rows = random_cells(1000, realizations, 5u);
  cell_summary summary(rows.size(), realizations, {}, plenty);
  std::vector<float> run;
  for (int r = 0; r < realizations; ++r) {
    for (std::size_t first = 0; first < rows.size(); first += 250) {
      run.clear();
      for (std::size_t c = first; c < std::min(first + 250, rows.size()); ++c)
        run.push_back(rows[c][static_cast<std::size_t>(r)]);
      summary.add_run(first, run.data(), run.size());
    }
  }
  const cell_summary unfinished = summary;
  summary.finish();
  const cell_summary finished = summary;
  for (std::size_t c = 0; c < rows.size(); c += 7) {
    SCOPED_TRACE(c);
    const std::vector<float> valid = valid_sorted(rows[c]);
    for (const cell_summary* asked : {&unfinished, &finished}) {
      ASSERT_EQ(asked->valid_count(c), valid.size());
      EXPECT_FLOAT_EQ(asked->quantile(c, 0.0), valid.front());
      EXPECT_FLOAT_EQ(asked->quantile(c, 1.0), valid.back());
      EXPECT_NEAR(asked->quantile(c, 0.5), summary.quantile(c, 0.5), 0.0);
      EXPECT_NEAR(asked->fraction_above(c, 2.0f), direct_fraction_above(valid, 2.0), 1e-6);
    }
  }
}

// The network sorts every count of values it takes, for a lane of cells and a short one, each
// cell with its own holes and its own number of values added.
TEST(CellSummary, EveryCountOfValuesSortsThroughTheNetwork) {
  std::mt19937 random(17u);
  std::uniform_real_distribution<float> value(-3.0f, 7.0f);
  std::uniform_int_distribution<int> coin(0, 5);
  for (std::size_t n = 1; n <= most_network_wires; ++n) {
    const sorting_network network = network_for(n);
    for (const std::size_t used : {sort_lanes, std::size_t{3}}) {
      std::vector<float> from(n * used);  // nth value of lane l at nth * used + l
      std::vector<std::uint32_t> count(sort_lanes, 0);
      std::vector<std::vector<float>> expected(used);
      for (std::size_t lane = 0; lane < used; ++lane) {
        count[lane] = static_cast<std::uint32_t>(n - lane % 2);  // some cells short of n
        for (std::size_t nth = 0; nth < n; ++nth) {
          const float v = coin(random) == 0 ? hole : std::round(value(random) * 4.0f) / 4.0f;
          from[nth * used + lane] = v;
          if (nth < count[lane] && !std::isnan(v)) expected[lane].push_back(v);
        }
        std::sort(expected[lane].begin(), expected[lane].end());
      }
      std::vector<float> wires(n * sort_lanes);
      std::vector<float> out(n * used, -99.0f);
      sort_cells_in_lanes(from.data(), used, used, network, n, count.data(), wires.data(),
                          out.data(), n);
      for (std::size_t lane = 0; lane < used; ++lane) {
        ASSERT_EQ(count[lane], expected[lane].size()) << n << " values, lane " << lane;
        for (std::size_t nth = 0; nth < expected[lane].size(); ++nth)
          ASSERT_EQ(out[lane * n + nth], expected[lane][nth]) << n << " values, lane " << lane;
      }
    }
  }
}

// Over the budget: histograms whose answers stay within the stated bound of the exact ones.
TEST(CellSummary, HistogramAnswersStayWithinTheirBound) {
  const int realizations = 60;
  const auto rows = random_cells(50, realizations, 11u);
  value_range range;
  range.add(-3.0f);
  range.add(7.0f);
  const std::size_t budget = rows.size() * 32 * sizeof(std::uint32_t);  // 32 bins: under 60 floats
  const cell_summary summary = summary_of(rows, budget, range);
  ASSERT_FALSE(summary.exact());
  EXPECT_EQ(summary.bins(), 32u);
  const double bound = summary.error_bound();
  EXPECT_NEAR(bound, 10.0 / 32 / 2, 1e-9);
  for (std::size_t c = 0; c < rows.size(); ++c) {
    const std::vector<float> valid = valid_sorted(rows[c]);
    for (const double p : {0.1, 0.5, 0.9}) {
      const double h = (static_cast<double>(valid.size()) - 1) * p;
      const auto k = static_cast<std::size_t>(h);
      const double next = valid[std::min(k + 1, valid.size() - 1)];
      EXPECT_NEAR(summary.quantile(c, p), valid[k] + (h - k) * (next - valid[k]), bound + 1e-5);
    }
    for (const float t : {-2.5f, 0.3f, 6.9f}) {
      const double estimate = summary.fraction_above(c, t);
      EXPECT_GE(estimate, direct_fraction_above(valid, t + bound) - 1e-6);
      EXPECT_LE(estimate, direct_fraction_above(valid, t - bound) + 1e-6);
    }
  }
}

TEST(CellSummary, MemoryStaysWithinTheBudgetAsRealizationsGrow) {
  const std::size_t cells = 1000;
  const std::size_t budget = cells * 256 * sizeof(std::uint32_t);
  value_range range;
  range.add(0.0f);
  range.add(1.0f);
  std::size_t histogram_bytes = 0;
  for (const int realizations : {10, 100, 1000, 100000}) {
    SCOPED_TRACE(realizations);
    const cell_summary summary(cells, realizations, range, budget);
    EXPECT_LE(summary.bytes(), budget);
    EXPECT_EQ(summary.exact(), realizations <= 255);
    if (!summary.exact()) {
      if (histogram_bytes == 0) histogram_bytes = summary.bytes();
      EXPECT_EQ(summary.bytes(), histogram_bytes);
    }
  }
  // A budget below the smallest histogram still bounds memory by the cells alone.
  const cell_summary tiny(cells, 1000000, range, 1);
  EXPECT_EQ(tiny.bins(), cell_summary::min_bins);
  EXPECT_EQ(tiny.bytes(), cells * cell_summary::min_bins * sizeof(std::uint32_t));
}

}  // namespace
