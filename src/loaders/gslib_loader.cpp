#include "loaders/gslib_loader.h"

#include "core/properties/property_state.h"
#include "loaders/gslib_reader.h"
#include "loaders/texture_upload.h"

void load_gslib(GLuint* texture, const char* path, int* u, int* v, bool repeat) {
  ensure_texture_name(texture);
  const gslib_read read = read_gslib_file(path, current_read_limits());
  write_messages(read.messages);
  if (!read.ok) return;
  *u = read.image.width;
  *v = read.image.height;
  nb_properties = read.kept_properties;
  for (std::size_t i = 0; i < read.names.size(); ++i) property_names[i] = read.names[i];
  if (nb_properties > 1) uncertainty_field = 1;
  upload_texture_2d(*texture, read.image, repeat);
}
