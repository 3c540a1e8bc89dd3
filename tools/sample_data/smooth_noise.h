// Spatially correlated noise: white noise under a moving-average filter.
#pragma once

#include "grid.h"
#include "random_stream.h"

namespace sample_data {

enum class Edges { clamped, periodic };

// Replaces each value by the mean of a window of 2·radius+1 cells, along x and then
// along y, three times over, which comes close to a Gaussian filter. Clamped edges
// repeat the border cells; periodic edges wrap, so the result tiles without a seam.
void smooth(Grid& grid, int radius, Edges edges);

// Noise with mean 0 and standard deviation 1 whose correlation length grows with
// radius. Clamped noise is drawn on a margin around the grid and cut out of it, so
// the border cells are as random as the inner ones.
Grid correlated_noise(int width, int height, int radius, Edges edges, RandomStream& random);

}  // namespace sample_data
