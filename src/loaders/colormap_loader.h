// The colour map into a 1-D texture.
#pragma once

#include <GL/glew.h>

#include <istream>
#include <string_view>

// Reads path and uploads its colours as a 1-D texture into *texture (a name is generated
// first when it holds 0). A file that cannot be read uploads nothing; the reason is
// written to standard output.
void load_colormap(GLuint* texture, const char* path);

// The same from a stream; name stands for the file in messages.
void load_colormap_stream(GLuint* texture, std::istream& in, std::string_view name);
