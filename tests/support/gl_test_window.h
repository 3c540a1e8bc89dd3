// A real GL window for tests that need a context (run under Xvfb).
#pragma once

#include <GL/glew.h>

#include <array>
#include <cstdint>
#include <vector>

namespace murk_test {

// Opens the one test window of this process (GLUT initialises once per process)
// or resizes it when it is already open, and makes its context current.
// The window has double-buffered RGBA with depth, like the viewer's own.
void open_gl_window(int width = 64, int height = 64);

// Lets GLUT handle pending window events (map, reshape) without entering its loop.
void pump_window_events();

// Keeps Mesa's driver mapped until the process ends. Mesa unloads it when the last
// context goes; the driver's allocations then have no module name and lsan.supp
// cannot match them. Call with a context current.
void keep_gl_driver_loaded();

using Rgba8 = std::array<std::uint8_t, 4>;

// Reads the back buffer (what the last draw produced before a swap) as RGBA bytes,
// rows from the bottom, x fastest.
std::vector<Rgba8> read_back_buffer(int width, int height);
Rgba8 read_pixel(int x, int y);

}  // namespace murk_test
