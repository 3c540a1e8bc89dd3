// Where a window pixel meets the slice square, for a camera's model-view matrix and the
// current projection and viewport.
#pragma once

namespace murk_test {

// Lookup coordinate (s, t) seen at the centre of window pixel (x, y) through the
// column-major model_view, or false when the pixel's centre misses the slice.
bool slice_coord_at_pixel(const float* model_view, int x, int y, float& s, float& t);

}  // namespace murk_test
