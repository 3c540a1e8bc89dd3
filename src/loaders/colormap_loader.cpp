#include "loaders/colormap_loader.h"

#include "loaders/colormap_reader.h"
#include "loaders/texture_upload.h"

void load_colormap(GLuint* texture, const char* path) {
  ensure_texture_name(texture);
  const image_read read = read_colormap_file(path, current_read_limits());
  write_messages(read.messages);
  if (read.ok) upload_texture_1d(*texture, read.image);
}
