#include "loaders/canvas_loader.h"

#include "loaders/canvas_reader.h"
#include "loaders/texture_upload.h"

void load_canvas(GLuint* texture, const char* path, int* width, int* height, bool repeat) {
  load_canvas_checked(texture, path, width, height, repeat, {});
}

namespace {

void upload_canvas(GLuint* texture, const image_read& read, int* width, int* height, bool repeat) {
  write_messages(read.messages);
  if (!read.ok) return;
  *width = read.image.width;
  *height = read.image.height;
  upload_texture_2d(*texture, read.image, repeat);
}

}  // namespace

void load_canvas_checked(GLuint* texture, const char* path, int* width, int* height, bool repeat,
                         const std::vector<checked_channel>& checked) {
  ensure_texture_name(texture);
  upload_canvas(texture, read_canvas_file(path, current_read_limits(), checked), width, height,
                repeat);
}

void load_canvas_stream(GLuint* texture, std::istream& in, std::string_view name, int* width,
                        int* height, bool repeat) {
  ensure_texture_name(texture);
  upload_canvas(texture, read_canvas(in, name, current_read_limits()), width, height, repeat);
}
