// Bringing the viewer up: window, GL state, glyph lists, data, callbacks, main loop.
#pragma once

// Where the label's glyph lists come from: the window's font needs the window
// system; the compiled table draws the same glyphs without it.
enum class label_glyph_source { window_font, table };

// GLEW and the extension check (the process ends with status -1 without OpenGL 2.0
// and fragment programs), depth test, clear colour, the 128 glyph lists and the list base.
void init_graphics(label_glyph_source glyphs = label_glyph_source::window_font);

// init_graphics, then the colour map, the edition's slice data and the canvas pattern.
void init();

// The whole program: returns the exit status of main (0, or 1 when there is nothing to show).
int run_viewer(int argc, char** argv);
