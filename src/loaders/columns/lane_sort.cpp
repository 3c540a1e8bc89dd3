#include "loaders/columns/lane_sort.h"

#include <limits>

namespace {

// Eight floats in one register (two on CPUs of 128-bit registers).
typedef float lane_floats __attribute__((vector_size(sort_lanes * sizeof(float))));

// Missing and NaN values go in as +inf, which sorts last.
[[gnu::always_inline]] inline void sort_lanes_body(const float* from, std::size_t width,
                                                   std::size_t used,
                                                   const sorting_network& network,
                                                   std::size_t wires_used, std::uint32_t* count,
                                                   float* wires, float* out,
                                                   std::size_t stride) {
  constexpr float last = std::numeric_limits<float>::infinity();
  std::uint32_t valid[sort_lanes] = {};
  for (std::size_t nth = 0; nth < wires_used; ++nth) {
    float* const wire = wires + nth * sort_lanes;
    for (std::size_t lane = 0; lane < sort_lanes; ++lane) {
      const bool added = lane < used && nth < count[lane];
      const float value = added ? from[nth * width + lane] : last;
      const bool is_value = value == value && added;
      valid[lane] += is_value ? 1 : 0;
      wire[lane] = is_value ? value : last;
    }
  }
  for (const auto& [low_wire, high_wire] : network) {
    float* const low = wires + std::size_t{low_wire} * sort_lanes;
    float* const high = wires + std::size_t{high_wire} * sort_lanes;
    lane_floats a;
    lane_floats b;
    __builtin_memcpy(&a, low, sizeof a);
    __builtin_memcpy(&b, high, sizeof b);
    const lane_floats lower = b < a ? b : a;
    const lane_floats higher = b < a ? a : b;
    __builtin_memcpy(low, &lower, sizeof lower);
    __builtin_memcpy(high, &higher, sizeof higher);
  }
  for (std::size_t lane = 0; lane < used; ++lane) {
    for (std::size_t nth = 0; nth < valid[lane]; ++nth)
      out[lane * stride + nth] = wires[nth * sort_lanes + lane];
    count[lane] = valid[lane];
  }
}

// Built again for AVX2's eight-float registers, taken where the CPU has them.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] void sort_lanes_avx2(const float* from, std::size_t width,
                                             std::size_t used, const sorting_network& network,
                                             std::size_t wires_used, std::uint32_t* count,
                                             float* wires, float* out, std::size_t stride) {
  sort_lanes_body(from, width, used, network, wires_used, count, wires, out, stride);
}
#endif

}  // namespace

// Batcher's odd-even merge sort for the next power of two, without the compares that reach a
// wire at or beyond n: those wires start at +inf and a compare leaves +inf where it is.
sorting_network network_for(std::size_t n) {
  std::size_t wires = 1;
  while (wires < n) wires <<= 1;
  sorting_network network;
  for (std::size_t p = 1; p < wires; p <<= 1) {
    for (std::size_t k = p; k >= 1; k >>= 1) {
      for (std::size_t j = k % p; j + k < n; j += 2 * k) {
        for (std::size_t i = 0; i < k && i + j + k < n; ++i) {
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p))
            network.emplace_back(static_cast<std::uint16_t>(i + j),
                                 static_cast<std::uint16_t>(i + j + k));
        }
      }
    }
  }
  return network;
}

void sort_cells_in_lanes(const float* from, std::size_t width, std::size_t used,
                         const sorting_network& network, std::size_t network_wires,
                         std::uint32_t* count, float* wires, float* out, std::size_t stride) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (cpu_has_avx2()) {
    sort_lanes_avx2(from, width, used, network, network_wires, count, wires, out, stride);
    return;
  }
#endif
  sort_lanes_body(from, width, used, network, network_wires, count, wires, out, stride);
}

bool cpu_has_avx2() {
#if defined(__x86_64__) && defined(__GNUC__)
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
#else
  return false;
#endif
}
