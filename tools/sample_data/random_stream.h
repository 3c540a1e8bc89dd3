// A small seeded random number stream whose output is the same on every machine.
#pragma once

#include <cstdint>

namespace sample_data {

// splitmix64: a 64-bit counter passed through a fixed bit mixer. Written here rather
// than taken from <random> because the standard distributions may change between
// library versions, and the bundled files must not.
class RandomStream {
 public:
  explicit RandomStream(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next_bits();
  // Uniform in [0, 1), with 53 random bits.
  double uniform();
  // Approximately standard normal: the sum of twelve uniforms less six. Needs no
  // transcendental function, so no libm rounding can change the result.
  double normal();

 private:
  std::uint64_t state_;
};

}  // namespace sample_data
