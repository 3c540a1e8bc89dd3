// Where a window pixel meets the slice, for a camera's model-view matrix and the current
// projection and viewport, by GLU's inverse (independent of the viewer's own).
#pragma once

namespace murk_test {

// Lookup coordinate (s, t) seen at the centre of window pixel (x, y) through the
// column-major model_view, or false when the pixel's centre misses the slice. The slice
// spans -half_width to half_width and -half_height to half_height (the square by default).
bool slice_coord_at_pixel(const float* model_view, int x, int y, float& s, float& t,
                          float half_width = 1.0f, float half_height = 1.0f);

}  // namespace murk_test
