// What each program adds to the shared viewer. The core calls these hooks;
// murkviewd (several named properties) and murkview (two channels) each define them once.
#pragma once

#include <GL/glew.h>

#include <cstdio>
#include <ostream>

#include "core/viewer_options.h"

// main, right after the window exists and before init.
void prepare_edition_state();

// init, between the colour map and the canvas pattern: reads the slice into lookup_texture.
void load_slice_data();

// main, after init: true when the main loop may start. When it may not, the edition
// has already told the user why; main then returns 1.
bool slice_data_ready();

// The fields the command line chose at the start (murkviewd: --color and --uncertainty by
// name or 1-based number; murkview: --show). False, after one line on err naming the
// argument, for a property the data does not have.
bool apply_start_fields(const viewer_options& options, std::ostream& err);

// The GLUT special keys that step through layers and realizations. No GL: true when the
// key is one of them for the data shown (whether or not it changed anything).
bool apply_step_key(int glut_key);

// With the GL context current, after the start state and after every key: brings the
// lookup texture and the legend up to the fields, layer and realization chosen.
void sync_slice_data();

// Whether the data is a map, seen from above with x to the right and y up, rather than
// the view of a start without arguments.
bool data_is_map();

// The keys that choose which lookup values give colour and uncertainty.
// Returns true when the key is one of them (whether or not it changed anything).
bool apply_field_key(unsigned char key);

// The report: help lines of the field keys, then the lines naming the shown fields.
void write_field_help(std::FILE* out);
void write_field_lines(std::FILE* out);

// display: the uniforms that select lookup values, set on the given slice program.
void set_field_uniforms(GLuint program);

// Whether the colour values come with a validity channel (cells without data); the
// blur cache then also blurs the validity.
bool color_has_validity();
