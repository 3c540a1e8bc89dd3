// Where the blur cache stores blurred colours: a lattice over the slice in steps
// of a third of a texel (the blur's own sampling step), refined or thinned out
// with the blur radius, and the sizes of the textures that hold it. No GL here.
//
// Along each direction, points are counted in fine units of 1/fine step from the
// first texel centre. The sharp colours are taken at every fine point between the
// first and the last texel centre (beyond them the clamped lookup repeats the
// edge), the cache keeps every `coarse`-th fine point, reaching past both slice
// edges so that any fragment lies between two cache points.
#pragma once

#include <cstddef>
#include <optional>

struct blur_axis {
  int texels = 1;       // lookup texels in this direction, at least 1
  int last_fine = 0;    // fine index of the last texel centre: 3 * fine * (texels - 1)
  int first_point = 0;  // index, in cache points, of the first cache point (0 or negative)
  int points = 1;       // cache points in this direction
  float scale = 1.0f;   // cache coordinate = lookup coordinate * scale + offset
  float offset = 0.0f;

  int colour_points() const { return last_fine + 1; }
};

struct blur_lattice {
  int fine = 1;    // fine points per step of a third of a texel: 1, 2 or 4
  int coarse = 1;  // fine points from one cache point to the next
  blur_axis s;
  blur_axis t;

  // Largest GL memory while the cache is built, at 8 bytes (four half floats) a
  // point: the pass along s beside the sharp colours, then beside the cache.
  std::size_t bytes() const;
  int largest_side() const;
  std::size_t cache_points() const;
};

// The lattice for a slice of u x v texels (0 counts as 1) with the given spacing.
blur_lattice make_blur_lattice(int u, int v, int fine, int coarse);

// The lattice for a blur radius: cache points a quarter step apart up to radius 3,
// half a step up to 7, one step up to 47, then radius / 24 steps. Finer points cost
// rebuild time in proportion to the radius; over sharp full-range edges bilinear
// interpolation between points one step apart comes within about four 8-bit levels
// of the exact blur, half a step within one. When the textures do not fit into `memory_budget`
// bytes or `max_texture_size`, the lattice is thinned out, down to radius / 8 steps; beyond that
// there is none and the exact blur is drawn.
std::optional<blur_lattice> choose_blur_lattice(int u, int v, int radius, int max_texture_size,
                                                std::size_t memory_budget);
