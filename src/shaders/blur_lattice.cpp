#include "shaders/blur_lattice.h"

#include <algorithm>
#include <cmath>

namespace {

// Floor and ceiling of a / b for b > 0.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int ceil_div(int a, int b) { return -floor_div(-a, b); }

// A cache "small" enough for a lattice finer than the radius needs: at most about
// 1024 x 1024 points, and about 13 * radius samples per point over the two passes
// within a build that a software renderer does in well under 0.3 s.
constexpr std::size_t small_cache_points = std::size_t{1} << 20;
constexpr std::size_t small_cache_work = std::size_t{200} << 20;

blur_axis make_axis(int texels, int fine, int coarse) {
  blur_axis axis;
  axis.texels = std::max(1, texels);
  axis.last_fine = 3 * fine * (axis.texels - 1);
  // Slice edges lie half a texel, 1.5 steps, beyond the outer texel centres; in
  // fine units, counted twice so that 1.5 * fine stays whole.
  const int edge = 3 * fine;
  axis.first_point = floor_div(-edge, 2 * coarse);
  const int last_point = ceil_div(2 * axis.last_fine + edge, 2 * coarse);
  axis.points = last_point - axis.first_point + 1;
  // Lookup coordinate c lies at fine index (c * texels - 0.5) * 3 * fine; the cache
  // texel of point i has its centre at (i - first_point + 0.5) / points.
  const double n = axis.points;
  axis.scale = static_cast<float>(3.0 * fine * axis.texels / (coarse * n));
  axis.offset = static_cast<float>((-1.5 * fine / coarse - axis.first_point + 0.5) / n);
  return axis;
}

}  // namespace

std::size_t blur_lattice::bytes() const {
  const std::size_t colours = static_cast<std::size_t>(s.colour_points()) * t.colour_points();
  const std::size_t along_s = static_cast<std::size_t>(s.points) * t.colour_points();
  const std::size_t cache = cache_points();
  // The sharp colours are dropped before the cache texture is made.
  return 8 * (along_s + std::max(colours, cache));
}

std::size_t blur_lattice::cache_points() const {
  return static_cast<std::size_t>(s.points) * static_cast<std::size_t>(t.points);
}

int blur_lattice::largest_side() const {
  return std::max({s.colour_points(), t.colour_points(), s.points, t.points});
}

blur_lattice make_blur_lattice(int u, int v, int fine, int coarse) {
  blur_lattice lattice;
  lattice.fine = fine;
  lattice.coarse = coarse;
  lattice.s = make_axis(u, fine, coarse);
  lattice.t = make_axis(v, fine, coarse);
  return lattice;
}

std::optional<blur_lattice> choose_blur_lattice(int u, int v, int radius, int max_texture_size,
                                                std::size_t memory_budget) {
  if (radius < 1) return std::nullopt;
  // Fine points a quarter or half step apart where the radius is small. Above, one
  // point per step: every lookup texel centre and colour-map entry puts a kink into the
  // sharp colours, and each of the 6 radius samples along t repeats it one step further
  // on, so the blurred colour bends at every step by about 1 / radius of an edge's
  // height; only large radii afford cache points more steps apart.
  const double wanted = radius / 8.0;
  int fine = wanted >= 1.0 ? 1 : (wanted >= 0.5 ? 2 : 4);
  int coarse = std::max(1, radius / 24);
  const int widest = std::max(1, radius / 8);
  // Finer points still, down to a quarter step, while the cache stays small: on a small
  // slice they cost little to build and to sample, and bring the cache closer to the
  // exact blur over sharp edges.
  while (coarse == 1 && fine < 4) {
    const blur_lattice finer = make_blur_lattice(u, v, fine * 2, coarse);
    const std::size_t points = finer.cache_points();
    if (points > small_cache_points ||
        points * 13 * static_cast<std::size_t>(radius) > small_cache_work) {
      break;
    }
    fine *= 2;
  }
  for (;;) {
    const blur_lattice lattice = make_blur_lattice(u, v, fine, coarse);
    if (lattice.bytes() <= memory_budget && lattice.largest_side() <= max_texture_size) {
      return lattice;
    }
    if (fine > 1) {
      fine /= 2;
    } else if (coarse < widest) {
      ++coarse;
    } else {
      return std::nullopt;
    }
  }
}
