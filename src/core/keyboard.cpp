#include "core/keyboard.h"

#include <GL/glew.h>
#include <GL/freeglut.h>

#include <cstdio>
#include <locale>

#include "core/callbacks.h"
#include "core/edition.h"
#include "core/edition_info.h"
#include "core/report.h"
#include "core/snapshot.h"
#include "core/viewer_state.h"

namespace {

constexpr float intensity_step = 0.1f;
constexpr unsigned char escape_key = 27;

bool mode_on(char key) {
  auto it = options.find(key);
  return it != options.end() && option_enabled[it->second];
}

void switch_off(char key) {
  auto it = options.find(key);
  if (it != options.end()) option_enabled[it->second] = false;
}

// t and b toggle their own mode; each switches the other one off.
void apply_mode_key(char key) {
  auto it = options.find(key);
  if (it == options.end()) return;
  option_enabled[it->second] = !option_enabled[it->second];
  if (key == 'b') {
    switch_off('t');
  } else if (key == 't') {
    switch_off('b');
  }
}

void change_strength(int direction) {
  if (mode_on('t')) {
    float changed = max_intensity + static_cast<float>(direction) * intensity_step;
    if (changed > 1.0f) changed = 1.0f;
    if (changed < 0.0f) changed = 0.0f;
    max_intensity = changed;
  } else if (mode_on('b')) {
    if (direction > 0) {
      ++blur_radius;
    } else if (blur_radius > 1) {
      --blur_radius;
    }
  }
}

}  // namespace

KeyOutcome apply_key(unsigned char raw_key) {
  const char key = std::tolower(static_cast<char>(raw_key), std::locale::classic());

  apply_mode_key(key);
  if (key == '+') change_strength(+1);
  if (key == '-') change_strength(-1);
  apply_field_key(static_cast<unsigned char>(key));
  if (key == 'r' && (mode_on('t') || mode_on('b'))) reverse = 1 - reverse;
  if (static_cast<unsigned char>(key) == escape_key || key == 'q') return KeyOutcome::quit;
  if (key == 's') return KeyOutcome::snapshot;
  return KeyOutcome::report;
}

void keyboard(unsigned char key, int, int) {
  const KeyOutcome outcome = apply_key(key);
  if (outcome == KeyOutcome::quit) {
    // Released here, with the window's context current; the main loop then returns.
    cleanup();
    glutLeaveMainLoop();
    return;
  }
  sync_slice_data();
  print_commands();
  if (outcome == KeyOutcome::snapshot) {
    std::printf("%s\n", save_snapshot(this_edition.name).c_str());
    std::fflush(stdout);
  }
  glutPostRedisplay();
}

void special_key(int key, int, int) {
  if (!apply_step_key(key)) return;
  sync_slice_data();
  print_commands();
  glutPostRedisplay();
}
