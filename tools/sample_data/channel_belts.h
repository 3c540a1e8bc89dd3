// Sinuous sand channels crossing the slice from west to east.
#pragma once

#include <vector>

#include "grid.h"
#include "random_stream.h"

namespace sample_data {

// The centre line of one channel: y = centre_y + two meander waves + a slow random
// wander; the sand belt is `width` cells across, varying by up to a quarter along x.
struct ChannelCourse {
  double centre_y;
  double width;
  double meander_amplitude;
  double meander_wavelength;
  double meander_phase;
  double bend_amplitude;
  double bend_wavelength;
  double bend_phase;
};

// Per cell, how much of it lies in a channel: 1 on the centre lines, falling smoothly
// to 0 over a couple of cells at the banks; where channels cross, the larger value.
Grid channel_sand_fraction(int width, int height, const std::vector<ChannelCourse>& courses,
                           RandomStream& random);

}  // namespace sample_data
