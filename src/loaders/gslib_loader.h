// murkviewd's slice: the GSLIB property grid into the lookup texture and the property state.
#pragma once

#include <GL/glew.h>

// Reads path and uploads its properties, one per channel, as a U x V texture into *texture
// (a name is generated first when it holds 0). Sets *u, *v, nb_properties, property_names
// and, with two properties or more, uncertainty_field to 1. A file that cannot be read
// leaves all of them as they were; the reason is written to standard output.
void load_gslib(GLuint* texture, const char* path, int* u, int* v, bool repeat);
