/*
 * Steps a counter and mixes its bits; uniform() uses one step and normal() twelve, so call order
 * decides every later value.
 */
#include "random_stream.h"

namespace sample_data {

std::uint64_t RandomStream::next_bits() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double RandomStream::uniform() {
  // Dropping 11 bits leaves 53, which a double holds exactly, so the result stays below 1.
  return static_cast<double>(next_bits() >> 11) * (1.0 / 9007199254740992.0);
}

double RandomStream::normal() {
  double sum = 0.0;
  for (int i = 0; i < 12; ++i) sum += uniform();
  return sum - 6.0;
}

}  // namespace sample_data
