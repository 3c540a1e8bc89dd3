// A frame as image files hold it: 8-bit RGB, rows from the top, x fastest.
#pragma once

#include <cstdint>
#include <vector>

struct rgb_image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bytes;  // width * height * 3
};
