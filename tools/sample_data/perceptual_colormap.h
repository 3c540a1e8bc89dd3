// The colour map of the sample: 256 opaque colours of evenly rising lightness.
#pragma once

#include <array>
#include <vector>

namespace sample_data {

using Rgba = std::array<double, 4>;

constexpr int colormap_size = 256;

// Built as a path through CIELAB (D65 white): lightness L* rises linearly from 16 to
// 92 while the hue turns from blue-violet through blue, teal and green to yellow along
// a cubic Bézier curve in the a*b* plane. Where a point of the path lies outside the
// sRGB gamut its chroma is reduced, keeping its lightness and hue, until it fits. The
// entries are then placed at equal steps of colour difference (ΔE*ab) along the
// path, so that equal steps in the data look like equal steps in colour, and converted
// to sRGB with its transfer curve.
std::vector<Rgba> make_perceptual_colormap();

}  // namespace sample_data
