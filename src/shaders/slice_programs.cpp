#include "shaders/slice_programs.h"

#include <initializer_list>

#include "shaders/program_builder.h"

void slice_programs::build(GLuint& program, const char* fragment_text) {
  if (!build_program(program, texts_.vertex, fragment_text)) valid_ = false;
}

GLuint slice_programs::use(slice_mode mode) {
  switch (mode) {
    case slice_mode::texture:
      build(texture_, texts_.texture);
      break;
    case slice_mode::blur:
      build(blur_, texts_.blur);
      break;
    case slice_mode::plain:
      build(primary_, texts_.primary);
      break;
  }
  const GLuint installed = program(mode);
  glUseProgram(installed);
  return installed;
}

void slice_programs::use_colormap() {
  build(colormap_, glsl::colormap_text);
  glUseProgram(colormap_);
}

GLuint slice_programs::program(slice_mode mode) const {
  switch (mode) {
    case slice_mode::texture:
      return texture_;
    case slice_mode::blur:
      return blur_;
    case slice_mode::plain:
      break;
  }
  return primary_;
}

void slice_programs::release() {
  for (GLuint* name : {&primary_, &texture_, &blur_, &colormap_}) {
    if (*name != 0) glDeleteProgram(*name);
    *name = 0;
  }
}
