#include "loaders/gslib_loader.h"

#include "loaders/gslib_reader.h"
#include "loaders/texture_upload.h"

gslib_load load_gslib(GLuint* texture, const char* path, bool repeat) {
  ensure_texture_name(texture);
  const gslib_read read = read_gslib_file(path, current_read_limits());
  write_messages(read.messages);
  gslib_load load;
  if (!read.ok) return load;
  load.ok = true;
  load.width = read.image.width;
  load.height = read.image.height;
  load.property_count = read.kept_properties;
  load.names = read.names;
  upload_texture_2d(*texture, read.image, repeat);
  return load;
}
