// The GSLIB property grid into the lookup texture.
#pragma once

#include <GL/glew.h>

#include <string>
#include <vector>

#include "loaders/value_warnings.h"

// What a load read; the edition keeps what it needs of it.
struct gslib_load {
  bool ok = false;  // without it nothing was uploaded
  int width = 0;
  int height = 0;
  int property_count = 0;           // the kept properties (at most 4; may be 0 or negative)
  std::vector<std::string> names;   // their names
  std::vector<value_range> ranges;  // with mapped values: each property's range before mapping
};

// Reads path and uploads its properties, one per channel, as a U x V texture into *texture
// (a name is generated first when it holds 0). The reasons a file cannot be read, and the
// reader's warnings, are written to standard output. With map_values each property is
// mapped linearly from its range to [0, 1] before the upload (a constant one to 0.5).
gslib_load load_gslib(GLuint* texture, const char* path, bool repeat, bool map_values = false);
