#include "loaders/canvas_loader.h"

#include "loaders/canvas_reader.h"
#include "loaders/texture_upload.h"

void load_canvas(GLuint* texture, const char* path, int* width, int* height, bool repeat) {
  load_canvas_checked(texture, path, width, height, repeat, {});
}

void load_canvas_checked(GLuint* texture, const char* path, int* width, int* height, bool repeat,
                         const std::vector<checked_channel>& checked) {
  ensure_texture_name(texture);
  const image_read read = read_canvas_file(path, current_read_limits(), checked);
  write_messages(read.messages);
  if (!read.ok) return;
  *width = read.image.width;
  *height = read.image.height;
  upload_texture_2d(*texture, read.image, repeat);
}
