// Keyboard commands: the key changes the viewer state, then the report and a redraw follow.
#pragma once

// snapshot: the report, then the frame is saved to a file.
enum class KeyOutcome { report, quit, snapshot };

// Applies one key to the viewer state and tells what follows. No GL, no output:
// this is the part a test drives.
KeyOutcome apply_key(unsigned char key);

// The GLUT keyboard callback: apply_key, then either the quit path (cleanup, and the main
// loop returns so that the program ends with status 0) or the report (for the snapshot
// key followed by the line saying where the frame went) and a redraw request.
void keyboard(unsigned char key, int x, int y);

// The GLUT special-key callback: the arrow and page keys step through the layers and
// realizations of data that has them, then the report and a redraw follow; other special
// keys, and data without them, change nothing and print nothing.
void special_key(int key, int x, int y);
