/*
 * Turns independent normal draws into a smooth random field by blurring and then rescaling. The
 * blur works in place through one-dimensional passes, with edge_index mapping window cells that
 * fall outside the grid. Rescaling comes last, because averaging shrinks the spread of the draws.
 */
#include "smooth_noise.h"

#include <algorithm>
#include <cmath>

namespace sample_data {

namespace {

int edge_index(int i, int n, Edges edges) {
  // C++ remainders keep the sign of i, so with n = 10, i = -1 gives -1, then 9.
  if (edges == Edges::periodic) return ((i % n) + n) % n;
  return std::clamp(i, 0, n - 1);
}

// One moving-average pass along one axis; `along_x` picks the axis.
void box_pass(Grid& grid, int radius, Edges edges, bool along_x) {
  const int length = along_x ? grid.width : grid.height;
  const int lines = along_x ? grid.height : grid.width;
  // Holds the unsmoothed line, since the grid is overwritten while later windows still need the
  // old values.
  std::vector<double> line(static_cast<std::size_t>(length));
  for (int l = 0; l < lines; ++l) {
    for (int i = 0; i < length; ++i)
      line[static_cast<std::size_t>(i)] = along_x ? grid.at(i, l) : grid.at(l, i);
    for (int i = 0; i < length; ++i) {
      double sum = 0.0;
      for (int k = -radius; k <= radius; ++k)
        sum += line[static_cast<std::size_t>(edge_index(i + k, length, edges))];
      (along_x ? grid.at(i, l) : grid.at(l, i)) = sum / (2 * radius + 1);
    }
  }
}

void standardise(Grid& grid) {
  double mean = 0.0;
  for (double v : grid.values) mean += v;
  mean /= static_cast<double>(grid.values.size());
  double square_sum = 0.0;
  for (double v : grid.values) square_sum += (v - mean) * (v - mean);
  const double deviation = std::sqrt(square_sum / static_cast<double>(grid.values.size()));
  // A constant grid has zero deviation and becomes all zeros instead of dividing by zero.
  for (double& v : grid.values) v = deviation > 0.0 ? (v - mean) / deviation : 0.0;
}

}  // namespace

void smooth(Grid& grid, int radius, Edges edges) {
  for (int pass = 0; pass < 3; ++pass) {
    box_pass(grid, radius, edges, true);
    box_pass(grid, radius, edges, false);
  }
}

Grid correlated_noise(int width, int height, int radius, Edges edges, RandomStream& random) {
  // Three passes each reach radius cells, so radius 4 needs 12 extra cells per side to keep
  // repeated border values out of the cut.
  const int margin = edges == Edges::periodic ? 0 : 3 * radius;
  Grid drawn(width + 2 * margin, height + 2 * margin);
  for (double& v : drawn.values) v = random.normal();
  smooth(drawn, radius, edges);
  Grid noise(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) noise.at(x, y) = drawn.at(x + margin, y + margin);
  standardise(noise);
  return noise;
}

}  // namespace sample_data
