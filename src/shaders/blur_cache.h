// The blur cache: the blurred colour of the blur-based mode depends on the lookup,
// the colour map, `color_field` and `blur_radius`, not on the camera. It is computed
// on a lattice over the slice when one of those changes (the sharp colours, then one
// Gaussian pass along s and one along t, band by band through float textures), and
// the frame's blur program samples it; only the blend with the sharp colour stays per
// pixel. The lattice is thinned until it and one band fit the memory budget, so any
// slice gets one. Without framebuffer objects or float textures, or when not even the
// thinnest lattice fits, the exact per-pixel blur program is drawn instead.
#pragma once

#include <cstddef>

// Installs the blur program for this frame and sets `current_program` to it: the
// cached one, with the cache bound on texture unit 3 and rebuilt first when its
// inputs changed, or the exact program when the cache cannot serve. Called by
// display with the slice's model-view matrix set up; it leaves the matrices, the
// viewport, the framebuffer and the texture bindings of units 0 and 1 as it found them.
void use_blur_program_for_frame();

// Unbinds the cache from texture unit 3 after the slice is drawn.
void unbind_blur_cache();

// Forces a rebuild on the next blur frame, for lookup or colour map texels that
// were replaced under the same texture name.
void invalidate_blur_cache();

// Deletes the cache's GL objects (with the window's context current).
void release_blur_cache();

// With false, every blur frame uses the exact program (for comparisons).
void set_blur_cache_enabled(bool enabled);

// Upper bound for the cache's textures, 128 MB unless set otherwise.
void set_blur_cache_budget(std::size_t bytes);

// Progressive building: with a number of samples, a rebuild first builds a preview on a
// coarser lattice in one go, and each following blur frame builds about that many
// samples of the full cache, which replaces the preview when complete. With 0 (the
// default), a rebuild completes in its frame, as pictures need; a full cache still
// pending is then completed by the next blur frame.
void set_blur_cache_frame_samples(std::size_t samples);
// What the window's frames take: about 0.1 s of building on a software renderer.
inline constexpr std::size_t window_blur_frame_samples = std::size_t{6} << 20;
std::size_t blur_cache_frame_samples();

// Whether a full cache is still being built over frames.
bool blur_cache_building();

// Whether the last blur frame was drawn from the cache, and how many times the
// cache has been built so far.
bool blur_cache_used();
int blur_cache_builds();

// The most GL memory the cache's textures held at once during its last build, from
// the sizes the GL reports for them (with progressive building, from the preview's
// build on).
std::size_t blur_cache_peak_bytes();
