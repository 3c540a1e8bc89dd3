#include "core/callbacks.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include "core/viewer_state.h"
#include "shaders/blur_cache.h"

void reshape(int width, int height) {
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60.0, static_cast<double>(width) / height, 0.1, 100.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  manipulator.handle_reshape(width, height);
  window_width = width;
  window_height = height;
}

void mouse(int button, int state, int x, int y) { manipulator.handle_mouse(button, state, x, y); }

void motion(int x, int y) { manipulator.handle_motion(x, y); }

void idle() { glutPostRedisplay(); }

namespace {
void delete_shader(GLuint name) {
  if (name != 0) glDeleteShader(name);
}
void delete_program(GLuint name) {
  if (name != 0) glDeleteProgram(name);
}
void delete_texture(GLuint name) {
  if (name != 0) glDeleteTextures(1, &name);
}
}  // namespace

void cleanup() {
  static bool done = false;
  if (done) return;
  done = true;

  delete_shader(vertex_shader);
  delete_shader(primary_fragment_shader);
  delete_shader(texture_fragment_shader);
  delete_shader(blur_fragment_shader);
  delete_shader(colormap_fragment_shader);

  delete_program(primary_program);
  delete_program(texture_program);
  delete_program(blur_program);
  delete_program(colormap_program);

  if (font_base != 0) glDeleteLists(font_base, 128);

  delete_texture(lookup_texture);
  delete_texture(pattern_texture);
  delete_texture(colormap_texture);

  release_blur_cache();
}
