// Reading back what the last draw put into the current read buffer.
#pragma once

#include "pictures/rgb_image.h"

// The lower-left width x height pixels of the current read buffer (the back buffer
// of a double-buffered window, or the bound framebuffer object's colour), turned
// to top row first.
rgb_image read_frame(int width, int height);
