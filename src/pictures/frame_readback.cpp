#include "pictures/frame_readback.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>

rgb_image read_frame(int width, int height) {
  rgb_image image;
  image.width = width;
  image.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  std::vector<std::uint8_t> bottom_up(row * height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottom_up.data());
  image.bytes.resize(bottom_up.size());
  for (int y = 0; y < height; ++y) {
    const auto source = bottom_up.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y));
    std::copy(source, source + static_cast<std::ptrdiff_t>(row),
              image.bytes.begin() + static_cast<std::ptrdiff_t>(row * y));
  }
  return image;
}
