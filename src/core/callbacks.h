// The small GLUT callbacks of the viewer and the release of its GL objects.
#pragma once

void reshape(int width, int height);
void mouse(int button, int state, int x, int y);
void motion(int x, int y);
void idle();

// Deletes every GL object the viewer made. Runs once: on the quit key, or when
// the window is closed; a second call does nothing.
void cleanup();
