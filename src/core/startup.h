// Bringing the viewer up, step by step: command line, window, GL state and glyph lists,
// data, then the main loop. Each step returns; the exit status is decided here.
#pragma once

// Where the label's glyph lists come from: the window's font needs the window
// system; the compiled table draws the same glyphs without it.
enum class label_glyph_source { window_font, table };

// GLEW and the extension check, depth test, clear colour, the 128 glyph lists and the list
// base. False, after telling the user which extensions are missing, without OpenGL 2.0 and
// fragment programs.
bool init_graphics(label_glyph_source glyphs = label_glyph_source::window_font);

// The colour map, the edition's slice data and the canvas pattern, from `settings`.
void load_viewer_data();

// init_graphics, then load_viewer_data; false when the graphics are not enough.
bool init();

// The camera's start orientation for the data loaded: a map is seen from above.
void apply_start_view();

// With a GL context current (the window's or an off-screen one): the edition's state,
// init_graphics, the data, the controls, the start state from `settings` and the start
// view. Returns 0 when a frame can be drawn, else the exit status (-1 without the needed
// OpenGL, 1 when there is nothing to show, 2 when the start state names what the data lacks).
int prepare_viewer(label_glyph_source glyphs);

// The whole program: the exit status of main (0; 1 when there is nothing to show; 2 for a
// bad command line; -1 without the needed OpenGL).
int run_viewer(int argc, char** argv);
