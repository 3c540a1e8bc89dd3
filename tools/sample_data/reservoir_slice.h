// The sample slice: a channelised sandstone interval seen from above, with its wells.
#pragma once

#include <vector>

#include "grid.h"
#include "simple_kriging.h"

namespace sample_data {

struct ReservoirSlice {
  Grid porosity;            // kriged porosity, rescaled to [0, 1]
  Grid porosity_deviation;  // its kriging standard deviation over the sill, in [0, 1]
  Grid permeability;        // log-permeability, rescaled to [0, 1]
  Grid sand_probability;    // probability of channel sand facies, in [0, 1]
  std::vector<Well> wells;
};

constexpr int slice_width = 240;
constexpr int slice_height = 180;

// Always the same slice: every random draw comes from one fixed seed.
ReservoirSlice make_reservoir_slice();

}  // namespace sample_data
