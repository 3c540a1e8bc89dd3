// Checks that the bundled sample files are well formed and look like what they claim:
// a spatially structured slice with wells, a colour map of rising lightness, a
// hatching canvas that tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "sample_data/sample_file_reading.h"

namespace {

using namespace sample_data_test;

constexpr int porosity = 0;
constexpr int deviation = 1;
constexpr int permeability = 2;
constexpr int sand = 3;

struct Slice {
  int u = 0;
  int v = 0;
  std::vector<Values4> cells;
  double at(int x, int y, int property) const {
    return cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(u) +
                 static_cast<std::size_t>(x)][static_cast<std::size_t>(property)];
  }
};

// The slice from data.gslib; fails the test unless every record holds four numbers.
Slice read_slice() {
  const GslibFile file = read_gslib(read_bytes(committed_data_path("data.gslib")));
  Slice slice{file.u, file.v, {}};
  for (const std::vector<double>& row : file.rows) {
    EXPECT_EQ(row.size(), 4u);
    if (row.size() == 4) slice.cells.push_back({row[0], row[1], row[2], row[3]});
  }
  return slice;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  const double mean_a = std::accumulate(a.begin(), a.end(), 0.0) / n;
  const double mean_b = std::accumulate(b.begin(), b.end(), 0.0) / n;
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - mean_a) * (b[i] - mean_b);
    aa += (a[i] - mean_a) * (a[i] - mean_a);
    bb += (b[i] - mean_b) * (b[i] - mean_b);
  }
  return ab / std::sqrt(aa * bb);
}

std::vector<double> column(const Slice& slice, int property) {
  std::vector<double> values;
  for (const Values4& cell : slice.cells)
    values.push_back(cell[static_cast<std::size_t>(property)]);
  return values;
}

TEST(SampleFiles, GslibFileHasTheLayoutTheLoaderReads) {
  const GslibFile file = read_gslib(read_bytes(committed_data_path("data.gslib")));
  EXPECT_GE(file.u, 200);
  EXPECT_GE(file.v, 150);
  EXPECT_EQ(file.count, 4);
  EXPECT_EQ(file.names, (std::vector<std::string>{"porosity", "porosity_stddev", "permeability",
                                                  "facies_sand_probability"}));
  // The loader reads lines of at most 1023 characters and exactly U·V records.
  EXPECT_LE(file.longest_line, 1023u);
  ASSERT_EQ(file.rows.size(), static_cast<std::size_t>(file.u) * static_cast<std::size_t>(file.v));
  for (const std::vector<double>& row : file.rows) {
    ASSERT_EQ(row.size(), 4u);
    for (double value : row) ASSERT_TRUE(value >= 0.0 && value <= 1.0) << value;
  }
}

// The number-only files: their size header, then four numbers in [0, 1] per entry.
struct NumberFileCase {
  const char* name;
  int header_sizes;  // 1: an entry count; 2: width and height
};

void PrintTo(const NumberFileCase& c, std::ostream* os) { *os << c.name; }

class NumberFile : public ::testing::TestWithParam<NumberFileCase> {};

TEST_P(NumberFile, HoldsExactlyTheEntriesItAnnouncesWithinTheUnitRange) {
  const NumberList numbers = read_numbers(read_bytes(committed_data_path(GetParam().name)));
  ASSERT_TRUE(numbers.complete) << "a word that is not a number";
  const int sizes = GetParam().header_sizes;
  ASSERT_GE(numbers.values.size(), static_cast<std::size_t>(sizes));
  std::size_t entries = 1;
  for (int i = 0; i < sizes; ++i) {
    EXPECT_GT(numbers.values[static_cast<std::size_t>(i)], 0.0);
    entries *= static_cast<std::size_t>(numbers.values[static_cast<std::size_t>(i)]);
  }
  ASSERT_EQ(numbers.values.size(), static_cast<std::size_t>(sizes) + 4 * entries);
  for (std::size_t i = static_cast<std::size_t>(sizes); i < numbers.values.size(); ++i)
    ASSERT_TRUE(numbers.values[i] >= 0.0 && numbers.values[i] <= 1.0)
        << "number " << i << ": " << numbers.values[i];
}

INSTANTIATE_TEST_SUITE_P(SampleFiles, NumberFile,
                         ::testing::Values(NumberFileCase{"colormap.dat", 1},
                                           NumberFileCase{"canvas.dat", 2},
                                           NumberFileCase{"channels.dat", 2}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '.', '_');
                           return name;
                         });

TEST(SampleFiles, ChannelsFileCarriesTheSliceInTheSameCellOrder) {
  const Slice slice = read_slice();
  const TexelFile channels = read_texels(read_bytes(committed_data_path("channels.dat")));
  EXPECT_EQ(channels.width, slice.u);
  EXPECT_EQ(channels.height, slice.v);
  ASSERT_EQ(channels.texels.size(), slice.cells.size());
  for (std::size_t i = 0; i < slice.cells.size(); ++i)
    ASSERT_EQ(channels.texels[i], slice.cells[i]) << "cell " << i;
}

TEST(SampleFiles, UncertaintyIsZeroAtIsolatedWellsAndRisesAwayFromThem) {
  const Slice slice = read_slice();
  struct Cell {
    int x, y;
  };
  std::vector<Cell> wells;
  for (int y = 0; y < slice.v; ++y)
    for (int x = 0; x < slice.u; ++x)
      if (slice.at(x, y, deviation) == 0.0) wells.push_back({x, y});
  ASSERT_GE(wells.size(), 10u);
  ASSERT_LE(wells.size(), 20u);

  // Along each of the eight directions out of a well, the deviation rises at every step
  // for the first eight cells; wells stand much farther apart than that.
  for (const Cell& well : wells) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        double previous = 0.0;
        for (int step = 1; step <= 8; ++step) {
          const int x = well.x + step * dx;
          const int y = well.y + step * dy;
          if (x < 0 || y < 0 || x >= slice.u || y >= slice.v) break;
          ASSERT_GT(slice.at(x, y, deviation), previous)
              << "well (" << well.x << ", " << well.y << "), direction (" << dx << ", " << dy
              << "), step " << step;
          previous = slice.at(x, y, deviation);
        }
      }
    }
  }

  // Averaged over rings of distance to the nearest well, it rises to near 1 far away.
  const double ring_edges[] = {0.0, 5.0, 15.0, 30.0, 1e9};
  double ring_sum[4] = {}, ring_cells[4] = {};
  for (int y = 0; y < slice.v; ++y) {
    for (int x = 0; x < slice.u; ++x) {
      double nearest = 1e9;
      for (const Cell& well : wells)
        nearest = std::min(nearest, std::hypot(x - well.x, y - well.y));
      for (int r = 0; r < 4; ++r) {
        if (nearest >= ring_edges[r] && nearest < ring_edges[r + 1]) {
          ring_sum[r] += slice.at(x, y, deviation);
          ring_cells[r] += 1.0;
        }
      }
    }
  }
  for (int r = 1; r < 4; ++r)
    EXPECT_GT(ring_sum[r] / ring_cells[r], ring_sum[r - 1] / ring_cells[r - 1]);
  EXPECT_GT(ring_sum[3] / ring_cells[3], 0.8);
}

TEST(SampleFiles, PropertiesAreSpatiallyCorrelatedAndConsistent) {
  const Slice slice = read_slice();
  // Neighbouring cells are alike (a smooth field, not white noise), yet the field varies.
  std::vector<double> here, right, above;
  for (int y = 0; y + 1 < slice.v; ++y) {
    for (int x = 0; x + 1 < slice.u; ++x) {
      here.push_back(slice.at(x, y, porosity));
      right.push_back(slice.at(x + 1, y, porosity));
      above.push_back(slice.at(x, y + 1, porosity));
    }
  }
  EXPECT_GT(correlation(here, right), 0.9);
  EXPECT_GT(correlation(here, above), 0.9);
  const std::vector<double> poro = column(slice, porosity);
  const auto [low, high] = std::minmax_element(poro.begin(), poro.end());
  EXPECT_GT(*high - *low, 0.8);

  // Permeability follows porosity closely, the sand facies less so.
  EXPECT_GT(correlation(poro, column(slice, permeability)), 0.85);
  EXPECT_GT(correlation(poro, column(slice, sand)), 0.7);
}

// CIELAB lightness of an sRGB colour, computed from its relative luminance.
double srgb_lightness(const Values4& c) {
  auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  const double y = 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
  const double f = y > 216.0 / 24389.0 ? std::cbrt(y) : (24389.0 / 27.0 * y + 16.0) / 116.0;
  return 116.0 * f - 16.0;
}

TEST(SampleFiles, ColormapLightnessRisesInEvenStepsFromDarkToLight) {
  const NumberList numbers = read_numbers(read_bytes(committed_data_path("colormap.dat")));
  ASSERT_EQ(numbers.values.size(), 1 + 4 * 256u);
  EXPECT_EQ(numbers.values[0], 256.0);
  std::vector<double> lightness;
  for (std::size_t i = 0; i < 256; ++i) {
    const Values4 c{numbers.values[1 + 4 * i], numbers.values[2 + 4 * i], numbers.values[3 + 4 * i],
                    numbers.values[4 + 4 * i]};
    EXPECT_EQ(c[3], 1.0) << "entry " << i;
    lightness.push_back(srgb_lightness(c));
  }
  EXPECT_LT(lightness.front(), 25.0);
  EXPECT_GT(lightness.back(), 85.0);
  // Equal data steps should look equal: no lightness step far from the average one.
  const double mean_step = (lightness.back() - lightness.front()) / 255.0;
  for (std::size_t i = 1; i < lightness.size(); ++i) {
    const double step = lightness[i] - lightness[i - 1];
    EXPECT_GT(step, 0.5 * mean_step) << "entry " << i;
    EXPECT_LT(step, 1.5 * mean_step) << "entry " << i;
  }
}

TEST(SampleFiles, CanvasAlphaMarksStrokesAndTheTileHasNoSeam) {
  const TexelFile canvas = read_texels(read_bytes(committed_data_path("canvas.dat")));
  ASSERT_EQ(canvas.width, 32);
  ASSERT_EQ(canvas.height, 32);
  ASSERT_EQ(canvas.texels.size(), 32u * 32u);
  auto texel = [&](int x, int y) {
    return canvas.texels[static_cast<std::size_t>(((y + 32) % 32) * 32 + (x + 32) % 32)];
  };

  double low = 1.0, high = 0.0;
  for (const Values4& t : canvas.texels) {
    low = std::min(low, t[3]);
    high = std::max(high, t[3]);
  }
  EXPECT_LT(low, 0.3) << "the pattern must let the slice show between the strokes";
  EXPECT_GT(high, 0.8) << "the strokes must cover the slice";

  // Tiled 30 times, a seam would repeat as a line across the slice: the step from the
  // last column (row) to the first may be no larger on average than steps inside.
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    double inside = 0.0, across = 0.0;
    for (int a = 0; a < 32; ++a) {
      for (int b = 0; b < 32; ++b) {
        const int x = dx ? b : a, y = dy ? b : a;
        double difference = 0.0;
        for (std::size_t c = 0; c < 4; ++c)
          difference += std::fabs(texel(x + dx, y + dy)[c] - texel(x, y)[c]);
        (b == 31 ? across : inside) += difference;
      }
    }
    EXPECT_LT(across / 32.0, 1.5 * inside / (31.0 * 32.0))
        << "direction (" << dx << ", " << dy << ")";
  }
}

}  // namespace
