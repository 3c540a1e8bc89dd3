#include "core/startup.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <iostream>
#include <vector>

#include "core/builtin_files.h"
#include "core/callbacks.h"
#include "core/command_line.h"
#include "core/display.h"
#include "core/edition.h"
#include "core/edition_info.h"
#include "core/keyboard.h"
#include "core/picture_render.h"
#include "core/report.h"
#include "core/start_state.h"
#include "core/viewer_state.h"
#include "pictures/label_glyphs.h"
#include "shaders/blur_cache.h"

bool init_graphics(label_glyph_source glyphs) {
  glewInit();  // only the extension test below decides
  if (!glewIsSupported("GL_VERSION_2_0 GL_ARB_fragment_program")) {
    std::printf("Error: failed to get minimal extensions for demo\n");
    std::printf("This sample requires:\n");
    std::printf("  OpenGL version 2.0\n");
    std::printf("  GL_ARB_fragment_program\n");
    std::fflush(stdout);
    return false;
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
  return true;
}

void load_viewer_data() {
  load_colormap_setting(settings);
  load_slice_data();
  load_canvas_setting(settings);
}

bool init() {
  if (!init_graphics()) return false;
  load_viewer_data();
  return true;
}

void apply_start_view() {
  // Maps start seen from above, x to the right and y up.
  if (data_is_map()) manipulator.examine.rotation = cam::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
}

namespace {

void open_window(std::vector<std::string>& glut_arguments) {
  std::vector<char*> words;
  for (std::string& word : glut_arguments) words.push_back(word.data());
  int count = static_cast<int>(words.size());
  words.push_back(nullptr);
  glutInit(&count, words.data());
  // Closing the window returns from the main loop instead of ending the process,
  // so the GL objects are released as on the quit key.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitWindowSize(window_width, window_height);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("Uncertainty visualization");
}

// The camera's buttons and distance and the mode keys, as every start has them.
void set_up_controls() {
  manipulator.set_dolly_activation(GLUT_RIGHT_BUTTON, 0);
  manipulator.set_pan_activation(GLUT_MIDDLE_BUTTON, 0);
  manipulator.set_dolly_distance(-2.0f);

  options['t'] = OPTION_TEXTURE;
  option_enabled[OPTION_TEXTURE] = false;
  options['b'] = OPTION_BLUR;
  option_enabled[OPTION_BLUR] = false;
}

void set_callbacks() {
  glutDisplayFunc(display);
  glutMouseFunc(mouse);
  glutMotionFunc(motion);
  glutIdleFunc(idle);
  glutKeyboardFunc(keyboard);
  glutSpecialFunc(special_key);
  glutReshapeFunc(reshape);
  glutCloseFunc(cleanup);  // runs while the context still exists
}

}  // namespace

int prepare_viewer(label_glyph_source glyphs) {
  prepare_edition_state();
  if (!init_graphics(glyphs)) return -1;
  load_viewer_data();
  set_up_controls();
  if (!slice_data_ready()) return 1;
  if (!apply_start_state(settings, std::cerr)) {
    cleanup();
    return 2;
  }
  apply_start_view();
  sync_slice_data();
  return 0;
}

int run_viewer(int argc, char** argv) {
  command_line parsed = parse_command_line(argc, argv, this_edition, std::cout, std::cerr);
  if (parsed.exit_status) return *parsed.exit_status;
  settings = parsed.options;

  if (!settings.render_path.empty()) return render_picture();

  open_window(parsed.glut_arguments);
  const int status = prepare_viewer(label_glyph_source::window_font);
  if (status != 0) return status;
  set_callbacks();
  // A key that changes the blurred colour waits for a preview and a share of the full
  // blur cache; the idle callback's frames build the rest.
  set_blur_cache_frame_samples(window_blur_frame_samples);
  print_commands();
  glutMainLoop();
  // The quit keys and a window close both end the loop; the window's close callback has
  // released the GL objects by then, and this second call does nothing.
  cleanup();
  return 0;
}
