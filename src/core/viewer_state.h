// Program-wide viewer state: plain globals shared by start-up, drawing, keys and loaders.
#pragma once

#include <GL/glew.h>

#include <map>
#include <string>

#include "camera/glut_manipulator.h"
#include "core/viewer_options.h"

enum options_define { OPTION_TEXTURE = 0, OPTION_BLUR = 1 };

// What the command line asked for; a start without arguments keeps the defaults.
extern viewer_options settings;

// How the legend bar shows the colour map. Started without arguments: the last entry at
// the left end, no labels.
struct legend_view {
  bool first_entry_left = false;  // maps: low values at the left, as on a map's key
  std::string low;                // under the end that shows the lowest value; empty: no labels
  std::string high;               // under the other end
  std::string name;               // the coloured property, beside them
};
extern legend_view legend;

// Window and view parameters.
extern int window_width;
extern int window_height;
extern float max_intensity;
extern int blur_radius;
extern int reverse;
extern int color_field;
extern bool option_enabled[2];
extern std::map<char, options_define> options;

// Slice size, written by the slice loader.
extern int u_size;
extern int v_size;

// OpenGL objects; 0 means the object does not exist yet.
extern GLuint lookup_texture;
extern GLuint colormap_texture;
extern GLuint pattern_texture;
extern GLuint font_base;

extern GLuint vertex_shader;
extern GLuint primary_fragment_shader;
extern GLuint texture_fragment_shader;
extern GLuint blur_fragment_shader;
extern GLuint colormap_fragment_shader;

extern GLuint primary_program;
extern GLuint texture_program;
extern GLuint blur_program;
extern GLuint colormap_program;
extern GLuint current_program;
extern bool shaders_valid;

// GLSL texts. The vertex and legend texts are shared; each program edition
// defines the three slice texts for its own lookup layout.
extern const char* vertex_shader_source;
extern const char* colormap_shader_source;
extern const char* primary_shader_source;
extern const char* texture_shader_source;
extern const char* blur_shader_source;

extern cam::GlutExamine manipulator;
