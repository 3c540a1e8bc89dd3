#include "support/png_reading.h"

#include <png.h>

namespace murk_test {

PngPixels read_png(const std::string& path) {
  PngPixels result;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    result.error = png.message;
    return result;
  }
  result.width = static_cast<int>(png.width);
  result.height = static_cast<int>(png.height);
  result.channels = PNG_IMAGE_PIXEL_CHANNELS(png.format);
  png.format = PNG_FORMAT_RGB;
  result.rgb.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, result.rgb.data(), 0, nullptr) == 0) {
    result.error = png.message;
    result.rgb.clear();
  }
  png_image_free(&png);
  return result;
}

}  // namespace murk_test
