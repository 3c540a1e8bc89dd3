/*
 * Rasterises channels onto a grid one after another. For each, two one-row noise fields bend the
 * centre line and vary the width, then every column is filled from its distance to that line. The
 * courses share one random stream, so their order, and the draw order within each, affects the
 * result.
 */
#include "channel_belts.h"

#include <algorithm>
#include <cmath>

#include "smooth_noise.h"

namespace sample_data {

namespace {

constexpr double two_pi = 6.283185307179586;
// Width of the bank, in cells, over which the sand fraction falls from 1 to 0.
constexpr double bank_softness = 2.2;

std::vector<double> centre_line(int width, const ChannelCourse& course, const Grid& wander) {
  std::vector<double> y(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    y[static_cast<std::size_t>(x)] =
        course.centre_y +
        course.meander_amplitude *
            std::sin(two_pi * x / course.meander_wavelength + course.meander_phase) +
        course.bend_amplitude * std::sin(two_pi * x / course.bend_wavelength + course.bend_phase) +
        6.0 * wander.at(x, 0);
  }
  return y;
}

}  // namespace

Grid channel_sand_fraction(int width, int height, const std::vector<ChannelCourse>& courses,
                           RandomStream& random) {
  Grid sand(width, height);
  for (const ChannelCourse& course : courses) {
    const Grid wander = correlated_noise(width, 1, 12, Edges::clamped, random);
    const Grid swelling = correlated_noise(width, 1, 16, Edges::clamped, random);
    const std::vector<double> centre = centre_line(width, course, wander);
    for (int x = 0; x < width; ++x) {
      // Central difference over two cells, one-sided over one at the edges; width must be at least
      // 2 to keep the divisor non-zero.
      const int before = std::max(x - 1, 0);
      const int after = std::min(x + 1, width - 1);
      const double slope =
          (centre[static_cast<std::size_t>(after)] - centre[static_cast<std::size_t>(before)]) /
          (after - before);
      // Distance across the channel, not straight down: divide by the secant of the slope.
      const double across = 1.0 / std::sqrt(1.0 + slope * slope);
      // Clamping keeps the width within a quarter of nominal: a 16-cell course gets a half width
      // of 6 to 10 cells.
      const double half_width =
          0.5 * course.width * (1.0 + 0.25 * std::clamp(swelling.at(x, 0), -1.0, 1.0));
      for (int y = 0; y < height; ++y) {
        const double distance = std::fabs(y - centre[static_cast<std::size_t>(x)]) * across;
        // Gives 0.5 exactly at the bank and about 0.27 one bank_softness (2.2 cells) further out.
        const double inside = 1.0 / (1.0 + std::exp((distance - half_width) / bank_softness));
        sand.at(x, y) = std::max(sand.at(x, y), inside);
      }
    }
  }
  return sand;
}

}  // namespace sample_data
