#include "loaders/colormap_loader.h"

#include "loaders/colormap_reader.h"
#include "loaders/texture_upload.h"

namespace {

void upload_colormap(GLuint* texture, const image_read& read) {
  write_messages(read.messages);
  if (read.ok) upload_texture_1d(*texture, read.image);
}

}  // namespace

void load_colormap(GLuint* texture, const char* path) {
  ensure_texture_name(texture);
  upload_colormap(texture, read_colormap_file(path, current_read_limits()));
}

void load_colormap_stream(GLuint* texture, std::istream& in, std::string_view name) {
  ensure_texture_name(texture);
  upload_colormap(texture, read_colormap(in, name, current_read_limits()));
}
