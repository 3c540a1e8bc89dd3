#include "core/viewer_state.h"

// Construction order matters: options, then the manipulator (property names, where an
// edition has them, live in a translation unit of their own).
std::map<char, options_define> options;
cam::GlutExamine manipulator;

viewer_options settings;
legend_view legend;

int window_width = 512;
int window_height = 512;
float max_intensity = 1.0f;
int blur_radius = 3;
int reverse = 0;
int color_field = 0;
bool option_enabled[2] = {false, false};

int u_size = 0;
int v_size = 0;

GLuint lookup_texture = 0;
GLuint colormap_texture = 0;
GLuint pattern_texture = 0;
GLuint font_base = 0;

GLuint vertex_shader = 0;
GLuint primary_fragment_shader = 0;
GLuint texture_fragment_shader = 0;
GLuint blur_fragment_shader = 0;
GLuint colormap_fragment_shader = 0;

GLuint primary_program = 0;
GLuint texture_program = 0;
GLuint blur_program = 0;
GLuint colormap_program = 0;
GLuint current_program = 0;
bool shaders_valid = true;
