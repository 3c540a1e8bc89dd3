#include "shaders/program_builder.h"

#include <iostream>
#include <string>

#include "core/viewer_state.h"

namespace {

using get_parameter = PFNGLGETSHADERIVPROC;
using get_info_log = PFNGLGETSHADERINFOLOGPROC;

// Prints an object's info log and a line end. An empty log prints an empty line.
void print_info_log(GLuint object, get_parameter get_iv, get_info_log get_log) {
  GLint size = 0;
  get_iv(object, GL_INFO_LOG_LENGTH, &size);
  std::string log;
  if (size > 0) {
    log.resize(static_cast<std::size_t>(size));
    GLsizei written = 0;
    get_log(object, size, &written, &log[0]);
    log.resize(written > 0 && written < size ? static_cast<std::size_t>(written) : 0);
  }
  std::cout << log << std::endl;
}

// Creates, compiles and attaches one stage when `shader` is 0. The new shader is
// flagged for deletion at once: it then lives exactly as long as the program it
// is attached to, which the release at exit deletes.
void add_stage(GLuint program, GLenum stage, GLuint shader, const char* source) {
  if (shader != 0) return;
  shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  shaders_valid = check_compile_status(shader) && shaders_valid;
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

void use_slice_program(GLuint& program, GLuint fragment_shader, const char* fragment_source) {
  build_program(program, vertex_shader, vertex_shader_source, fragment_shader, fragment_source);
  glUseProgram(program);
  current_program = program;
}

}  // namespace

void build_program(GLuint& program, GLuint vertex_shader, const char* vertex_source,
                   GLuint fragment_shader, const char* fragment_source) {
  if (program != 0) return;
  program = glCreateProgram();
  add_stage(program, GL_VERTEX_SHADER, vertex_shader, vertex_source);
  add_stage(program, GL_FRAGMENT_SHADER, fragment_shader, fragment_source);
  glLinkProgram(program);
  shaders_valid = check_link_status(program) && shaders_valid;
}

bool check_compile_status(GLuint shader) {
  GLint success = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &success);
  if (success != 0) return true;
  print_info_log(shader, glGetShaderiv, glGetShaderInfoLog);
  return false;
}

bool check_link_status(GLuint program) {
  GLint success = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &success);
  if (success != 0) return true;
  print_info_log(program, glGetProgramiv, glGetProgramInfoLog);
  return false;
}

void use_primary_program() {
  use_slice_program(primary_program, primary_fragment_shader, primary_shader_source);
}

void use_texture_program() {
  use_slice_program(texture_program, texture_fragment_shader, texture_shader_source);
}

void use_blur_program() {
  use_slice_program(blur_program, blur_fragment_shader, blur_shader_source);
}

void use_colormap_program() {
  build_program(colormap_program, vertex_shader, vertex_shader_source, colormap_fragment_shader,
                colormap_shader_source);
  glUseProgram(colormap_program);
}
