// A canvas file into a 2-D texture: the canvas pattern, and the two-channel viewer's slice.
#pragma once

#include <GL/glew.h>

#include <istream>
#include <string_view>
#include <vector>

#include "loaders/texel_filling.h"

// Reads path and uploads its W x H texels into *texture (a name is generated first when it
// holds 0), storing W and H through width and height. A file that cannot be read uploads
// nothing and leaves the sizes as they were; the reason is written to standard output.
void load_canvas(GLuint* texture, const char* path, int* width, int* height, bool repeat);

// As load_canvas, also warning when the checked channels hold values outside [0, 1].
void load_canvas_checked(GLuint* texture, const char* path, int* width, int* height, bool repeat,
                         const std::vector<checked_channel>& checked);

// load_canvas from a stream; name stands for the file in messages.
void load_canvas_stream(GLuint* texture, std::istream& in, std::string_view name, int* width,
                        int* height, bool repeat);
