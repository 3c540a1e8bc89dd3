// Bringing the viewer up: window, GL state, glyph lists, data, callbacks, main loop.
#pragma once

// GLEW and the extension check (the process ends with status -1 without OpenGL 2.0
// and fragment programs), depth test, clear colour, the 128 glyph lists and the list base.
void init_graphics();

// init_graphics, then the colour map, the edition's slice data and the canvas pattern.
void init();

// The whole program: returns the exit status of main (0, or 1 when there is nothing to show).
int run_viewer(int argc, char** argv);
