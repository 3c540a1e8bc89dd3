// The canvas pattern of the sample: pencil hatching on paper, a tile that repeats seamlessly.
#pragma once

#include <vector>

#include "perceptual_colormap.h"

namespace sample_data {

constexpr int canvas_size = 32;

// canvas_size × canvas_size texels, x fastest. Diagonal strokes every eight texels,
// dark and light in turn, their pressure varying along the stroke, on paper with a
// fibre grain. The strokes are nearly opaque and the paper nearly transparent, so
// blending the tile over the slice lays hatching over it and keeps the slice colour
// between the strokes; dark strokes show on the light end of the colour map and light
// ones on the dark end. Stroke spacing and noise both repeat every 32 texels, so the
// tile has no seam.
std::vector<Rgba> make_canvas_hatching();

}  // namespace sample_data
