// A viewer frame in a test window: the viewer's GL state and camera, fixture textures
// uploaded as the loaders upload theirs, and where the slice lands on screen.
#pragma once

#include <GL/glew.h>

#include <vector>

#include "support/gl_test_window.h"
#include "support/slice_pick.h"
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

// A small slice uploaded into the viewer's textures (and u_size, v_size), with its CPU
// models: 4 x 3 lookup texels whose values include some outside [0, 1] and some
// between 8-bit levels, a five-entry colour map with large jumps, and a repeating
// 2 x 2 canvas pattern whose alpha varies.
struct SliceFixture {
  SliceFixture();
  // What the slice programs read of it, with the colour and uncertainty channels.
  SliceInputs inputs(int color_channel, int uncertainty_channel) const;
  ReferenceTexture lookup;
  ReferenceTexture colormap;
  ReferenceTexture pattern;
};

// Lookup coordinate (s, t) seen at the centre of window pixel (x, y) through the viewer's
// camera, or false when the pixel's centre misses the slice.
bool slice_coord_at_pixel(int x, int y, float& s, float& t);

// Sets the viewer's mode flags and the mode settings for a frame.
void set_slice_state(SliceMode mode, const SliceSettings& settings);
// Back to the start-up mode and settings, and the colour from lookup channel 0.
void reset_slice_state();

// Largest difference, in 8-bit levels over r, g, b, between a pixel and a colour.
int level_difference(const Rgba8& pixel, const Color& expected);

// Compares a frame read back from a size x size window with the CPU evaluation of
// the mode's formulas at every third pixel of the slice below
// the overlay and off its outermost rim. Tolerance: 4 of 255 levels. The software
// renderer filters the 8-bit textures with 8-bit weights and hands the filtered
// lookup value on at 8-bit precision; through the colour map's steepest step (1.25
// per unit of value) that alone moves a colour by up to about 1.5 levels, and the
// colour map's own filtering, the alpha blend of the alpha cases and the frame
// buffer's rounding add up to about 1.5 more (observed worst: 3). The faults this
// guards against (a swapped reverse, a wrong step, alpha from the wrong source)
// move pixels by 10 levels and more.
// With alpha_weighted, the frame was drawn blending the output with its own alpha.
// Returns the worst difference seen.
int expect_frame_follows_formulas(const std::vector<Rgba8>& pixels, int size,
                                  const SliceInputs& inputs, const SliceSettings& settings,
                                  SliceMode mode, bool alpha_weighted);

}  // namespace murk_test
