// Reading a PNG back for comparisons, through the same library that writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace murk_test {

struct PngPixels {
  int width = 0;
  int height = 0;
  int channels = 0;               // 3 for RGB, 4 for RGBA as stored in the file
  std::vector<std::uint8_t> rgb;  // rows from the top, 3 bytes a pixel
  std::string error;              // empty when the file was read
};

PngPixels read_png(const std::string& path);

}  // namespace murk_test
