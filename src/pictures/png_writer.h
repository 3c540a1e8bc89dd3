// Writing a frame to a PNG file.
#pragma once

#include <string>

#include "pictures/rgb_image.h"

// Writes `image` as an 8-bit RGB PNG. Returns an empty string on success, else the
// reason (a partly written file is removed).
std::string write_png(const std::string& path, const rgb_image& image);

// The one line that tells the user a picture could not be written.
std::string cannot_write_message(const std::string& path, const std::string& reason);
