#include "support/gl_test_window.h"

#include <GL/freeglut.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace murk_test {
namespace {
int window = 0;

int keep_driver_loaded(dl_phdr_info* info, size_t, void*) {
  if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "_dri.so") != nullptr) {
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
  return 0;
}
}  // namespace

void open_gl_window(int width, int height) {
  if (window == 0) {
    int argc = 1;
    char name[] = "murk_test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutInitWindowSize(width, height);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    window = glutCreateWindow("murk test");
    // freeglut complains when a window has no display callback.
    glutDisplayFunc([] {});
    if (glewInit() != GLEW_OK) {
      std::fprintf(stderr, "glewInit failed: no usable GL context\n");
      std::abort();
    }
    keep_gl_driver_loaded();
  } else {
    glutSetWindow(window);
    glutReshapeWindow(width, height);
  }
  pump_window_events();
  glViewport(0, 0, width, height);
}

void keep_gl_driver_loaded() { dl_iterate_phdr(keep_driver_loaded, nullptr); }

void pump_window_events() {
  for (int i = 0; i < 5; ++i) glutMainLoopEvent();
}

std::vector<Rgba8> read_back_buffer(int width, int height) {
  std::vector<Rgba8> pixels(static_cast<size_t>(width) * height);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

Rgba8 read_pixel(int x, int y) {
  Rgba8 p{};
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
  return p;
}

}  // namespace murk_test
