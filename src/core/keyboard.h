// Keyboard commands: the key changes the viewer state, then the report and a redraw follow.
#pragma once

enum class KeyOutcome { report, quit };

// Applies one key to the viewer state and tells what follows. No GL, no output:
// this is the part a test drives.
KeyOutcome apply_key(unsigned char key);

// The GLUT keyboard callback: apply_key, then either the quit path (cleanup, and the main
// loop returns so that the program ends with status 0) or the report and a redraw request.
void keyboard(unsigned char key, int x, int y);
