#include "reservoir_slice.h"

#include <algorithm>
#include <cmath>

#include "channel_belts.h"
#include "random_stream.h"
#include "smooth_noise.h"

namespace sample_data {

namespace {

constexpr std::uint64_t slice_seed = 0x6d75726b76696577ULL;
// Correlation range of the porosity residual, in cells, for the kriging.
constexpr double residual_range = 60.0;

// Fourteen wells spread over the slice, 37 to 61 cells from their nearest neighbour.
const std::vector<Well> slice_wells = {
    {22, 30}, {70, 18},  {125, 35}, {190, 24},  {222, 70},  {160, 80},  {100, 75},
    {45, 95}, {18, 150}, {80, 140}, {135, 120}, {200, 135}, {175, 165}, {110, 162},
};

const std::vector<ChannelCourse> slice_channels = {
    // centre_y width  meander: amplitude wavelength phase  bend: amplitude wavelength phase
    {40.0, 16.0, 10.0, 95.0, 0.4, 14.0, 300.0, 1.0},
    {98.0, 22.0, 14.0, 130.0, 2.1, 18.0, 420.0, 4.0},
    {150.0, 11.0, 8.0, 70.0, 5.0, 10.0, 260.0, 2.5},
};

double logistic(double v) { return 1.0 / (1.0 + std::exp(-v)); }

}  // namespace

ReservoirSlice make_reservoir_slice() {
  const int w = slice_width;
  const int h = slice_height;
  RandomStream random(slice_seed);

  const Grid sand = channel_sand_fraction(w, h, slice_channels, random);
  const Grid regional = correlated_noise(w, h, 22, Edges::clamped, random);
  const Grid bar = correlated_noise(w, h, 7, Edges::clamped, random);
  const Grid residual = correlated_noise(w, h, 9, Edges::clamped, random);
  const Grid texture = correlated_noise(w, h, 4, Edges::clamped, random);
  const Grid grain = correlated_noise(w, h, 2, Edges::clamped, random);
  const Grid cementation = correlated_noise(w, h, 3, Edges::clamped, random);

  // Porosity as a fraction of rock volume. The trend is what the geological model
  // predicts: floodplain shale around 0.08, channel sand around 0.22 with bars inside
  // the channels, and a gentle loss of porosity towards the north (larger y) from
  // deeper burial. The truth adds what only the wells see.
  Grid trend(w, h);
  Grid truth(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double burial = 0.02 * (0.5 - static_cast<double>(y) / h);
      trend.at(x, y) = 0.08 + 0.015 * regional.at(x, y) + 0.006 * texture.at(x, y) + burial +
                       sand.at(x, y) * (0.14 + 0.025 * bar.at(x, y));
      truth.at(x, y) = trend.at(x, y) + 0.025 * residual.at(x, y) + 0.006 * grain.at(x, y);
    }
  }

  // The porosity of the model is the trend plus the residual kriged from the wells,
  // so it honours the porosity logged at each well.
  std::vector<double> well_residuals;
  for (const Well& well : slice_wells)
    well_residuals.push_back(truth.at(well.x, well.y) - trend.at(well.x, well.y));
  KrigingResult kriged = simple_kriging(w, h, slice_wells, well_residuals, residual_range);

  ReservoirSlice slice{Grid(w, h), std::move(kriged.deviation), Grid(w, h), Grid(w, h),
                       slice_wells};
  Grid porosity_fraction(w, h);
  for (std::size_t i = 0; i < trend.values.size(); ++i)
    porosity_fraction.values[i] = std::max(trend.values[i] + kriged.estimate.values[i], 0.01);

  // Permeability from a power law of porosity, k ∝ φ^4, with cementation scatter of
  // about a fifth of a decade; stored as log10 k. Below 5 % porosity the rock counts
  // as tight, so the few such cells do not stretch the scale.
  for (std::size_t i = 0; i < porosity_fraction.values.size(); ++i)
    slice.permeability.values[i] =
        3.0 + 4.0 * std::log10(std::max(porosity_fraction.values[i], 0.05) / 0.2) +
        0.2 * cementation.values[i];

  // Sand where the porosity says sand, blurred a little since the facies call is coarser
  // than the porosity.
  for (std::size_t i = 0; i < porosity_fraction.values.size(); ++i)
    slice.sand_probability.values[i] = logistic((porosity_fraction.values[i] - 0.15) / 0.02);
  smooth(slice.sand_probability, 2, Edges::clamped);

  slice.porosity = porosity_fraction;
  normalise_to_unit_range(slice.porosity);
  normalise_to_unit_range(slice.permeability);
  return slice;
}

}  // namespace sample_data
