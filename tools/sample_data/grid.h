// A rectangular field of doubles, x fastest, as the data files store their cells.
#pragma once

#include <cstddef>
#include <vector>

namespace sample_data {

struct Grid {
  Grid(int w, int h, double fill = 0.0)
      : width(w),
        height(h),
        values(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  double& at(int x, int y) { return values[index(x, y)]; }
  double at(int x, int y) const { return values[index(x, y)]; }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }

  int width;
  int height;
  std::vector<double> values;
};

// Rescales the values linearly so that the smallest becomes 0 and the largest 1.
void normalise_to_unit_range(Grid& grid);

}  // namespace sample_data
