// A viewer frame in a test window: the viewer's GL state and camera, fixture textures
// uploaded as the loaders upload theirs, and where the slice lands on screen.
#pragma once

#include <GL/glew.h>

#include <vector>

#include "support/slice_reference.h"

namespace murk_test {

// Opens (or resizes) the test window with the viewer's GL state, glyph lists and
// projection, and the camera at its start position, 2 units from the slice.
void open_viewer_window(int width, int height);

// Float RGBA uploads into the unsized GL_RGBA format with GL_LINEAR filtering and
// GL_REPLACE; `name` is created when it holds 0 and replaced otherwise.
void upload_texture_2d(GLuint& name, int width, int height, const std::vector<Color>& texels,
                       bool repeat);
void upload_texture_1d(GLuint& name, const std::vector<Color>& texels);

// Lookup coordinate (s, t) seen at the centre of window pixel (x, y), or false when
// the pixel's centre misses the slice. Uses the current projection and the camera.
bool slice_coord_at_pixel(int x, int y, float& s, float& t);

// A small slice uploaded into the viewer's textures (and u_size, v_size), with its CPU
// models: 4 x 3 lookup texels whose values include some outside [0, 1] and some
// between 8-bit levels, a five-entry colour map with large jumps, and a repeating
// 2 x 2 canvas pattern whose alpha varies.
struct SliceFixture {
  SliceFixture();
  ReferenceTexture lookup;
  ReferenceTexture colormap;
  ReferenceTexture pattern;
};

}  // namespace murk_test
