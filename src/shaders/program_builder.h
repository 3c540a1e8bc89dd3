// Builds the viewer's GLSL programs on first use and reports compile and link
// errors on the console; `shaders_valid` remembers whether any build failed.
#pragma once

#include <GL/glew.h>

// Builds `program` when it is still 0: a new program with its own vertex and fragment
// shader (a stage is created only when its shader name is 0), compiled and linked.
// A failed build keeps its name and is never tried again.
void build_program(GLuint& program, GLuint vertex_shader, const char* vertex_source,
                   GLuint fragment_shader, const char* fragment_source);

// True when the shader compiled; otherwise prints its info log and returns false.
bool check_compile_status(GLuint shader);

// True when the program linked; otherwise prints its info log and returns false.
bool check_link_status(GLuint program);

// Build if needed, then install. The three slice selections also set current_program,
// which display looks its uniforms up on; the legend's leaves it alone.
void use_primary_program();
void use_texture_program();
void use_blur_program();
void use_colormap_program();
