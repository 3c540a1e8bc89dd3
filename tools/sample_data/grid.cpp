/*
 * Rescales a grid in place; a constant grid becomes all zeros instead of dividing by zero.
 */
#include "grid.h"

#include <algorithm>

namespace sample_data {

void normalise_to_unit_range(Grid& grid) {
  const auto [low, high] = std::minmax_element(grid.values.begin(), grid.values.end());
  // Copied out first, since the loop overwrites the element low points to.
  const double min = *low;
  const double span = *high - *low;
  for (double& v : grid.values) v = span > 0.0 ? (v - min) / span : 0.0;
}

}  // namespace sample_data
