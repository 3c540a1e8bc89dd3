#include "core/startup.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

#include "core/callbacks.h"
#include "core/display.h"
#include "core/edition.h"
#include "core/keyboard.h"
#include "core/report.h"
#include "core/viewer_state.h"
#include "loaders/canvas_loader.h"
#include "loaders/colormap_loader.h"
#include "pictures/label_glyphs.h"

void init_graphics(label_glyph_source glyphs) {
  glewInit();  // only the extension test below decides
  if (!glewIsSupported("GL_VERSION_2_0 GL_ARB_fragment_program")) {
    std::printf("Error: failed to get minimal extensions for demo\n");
    std::printf("This sample requires:\n");
    std::printf("  OpenGL version 2.0\n");
    std::printf("  GL_ARB_fragment_program\n");
    std::fflush(stdout);
    std::exit(-1);
  }

  glEnable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  glDepthFunc(GL_LEQUAL);

  if (glyphs == label_glyph_source::table) {
    font_base = build_label_glyph_lists();
  } else {
    font_base = glGenLists(128);
    for (int k = 0; k < 128; ++k) {
      glNewList(font_base + k, GL_COMPILE);
      glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, k);
      glEndList();
    }
  }
  glListBase(font_base);
}

void init() {
  init_graphics();
  load_colormap(&colormap_texture, "../data/colormap.dat");
  load_slice_data();
  int canvas_width = 0;
  int canvas_height = 0;
  load_canvas(&pattern_texture, "../data/canvas.dat", &canvas_width, &canvas_height, true);
}

int run_viewer(int argc, char** argv) {
  glutInit(&argc, argv);
  // Closing the window returns from the main loop instead of ending the process,
  // so the GL objects are released as on the quit key.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitWindowSize(window_width, window_height);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("Uncertainty visualization");

  prepare_edition_state();
  init();

  manipulator.set_dolly_activation(GLUT_RIGHT_BUTTON, 0);
  manipulator.set_pan_activation(GLUT_MIDDLE_BUTTON, 0);
  manipulator.set_dolly_distance(-2.0f);

  glutDisplayFunc(display);
  glutMouseFunc(mouse);
  glutMotionFunc(motion);
  glutIdleFunc(idle);
  glutKeyboardFunc(keyboard);
  glutReshapeFunc(reshape);
  glutCloseFunc(cleanup);  // runs while the context still exists

  options['t'] = OPTION_TEXTURE;
  option_enabled[OPTION_TEXTURE] = false;
  options['b'] = OPTION_BLUR;
  option_enabled[OPTION_BLUR] = false;

  if (!slice_data_ready()) return 1;
  print_commands();
  glutMainLoop();
  return 0;
}
