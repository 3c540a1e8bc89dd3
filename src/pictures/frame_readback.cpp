#include "pictures/frame_readback.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

rgb_image read_frame(int width, int height) {
  rgb_image image;
  image.width = width;
  image.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  image.bytes.resize(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.bytes.data());
  // GL rows run from the bottom; swapped in place, as a large frame is hundreds of MB.
  for (int y = 0; y < height / 2; ++y) {
    const auto top = image.bytes.begin() + static_cast<std::ptrdiff_t>(row * y);
    const auto bottom = image.bytes.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y));
    std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(row), bottom);
  }
  return image;
}
