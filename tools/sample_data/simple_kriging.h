// Simple kriging of a zero-mean residual from a few wells, with a Gaussian covariance.
#pragma once

#include <vector>

#include "grid.h"

namespace sample_data {

struct Well {
  int x;
  int y;
};

struct KrigingResult {
  Grid estimate;   // kriged residual; equals the well value at each well
  Grid deviation;  // kriging standard deviation over the sill: 0 at the wells, towards 1 far away
};

// Covariance between two points h cells apart: exp(-3 (h / range)^2), sill 1, so the
// correlation has fallen to 5 % at `range`. `residuals` holds one value per well.
KrigingResult simple_kriging(int width, int height, const std::vector<Well>& wells,
                             const std::vector<double>& residuals, double range);

}  // namespace sample_data
