#include "pictures/png_writer.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// Only a regular file can hold a broken picture; a device or anything else named by
// the path is left alone.
void remove_partial_file(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) std::remove(path.c_str());
}
}  // namespace

std::string write_png(const std::string& path, const rgb_image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.bytes.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
    return "no picture to write";
  }
  // The file is opened here rather than by libpng so that the reason is the
  // system's (permission denied, no such file or directory).
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return std::strerror(errno);

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  const bool encoded =
      png_image_write_to_stdio(&png, file, 0, image.bytes.data(), image.width * 3, nullptr) != 0;
  std::string reason = encoded ? "" : png.message;
  png_image_free(&png);

  // A full disk shows up only when the buffered bytes reach it.
  const bool flushed = std::fflush(file) == 0;
  const int flush_error = errno;
  const bool closed = std::fclose(file) == 0;
  if (reason.empty() && !flushed) reason = std::strerror(flush_error);
  if (reason.empty() && !closed) reason = std::strerror(errno);
  if (!reason.empty()) remove_partial_file(path);
  return reason;
}

std::string cannot_write_message(const std::string& path, const std::string& reason) {
  return "Error - cannot write " + path + ": " + reason;
}
