// One viewer: the options it started with, its edition, what the user changes, what was
// read, the camera, the window size and the GL objects. Start-up fills it in steps that
// return; the window and --render share those steps.
#pragma once

#include <optional>

#include "camera/glut_manipulator.h"
#include "core/edition.h"
#include "core/gl_objects.h"
#include "core/probe_pointer.h"
#include "core/slice_data.h"
#include "core/view_state.h"
#include "core/viewer_options.h"

struct window_size {
  int width = 512;
  int height = 512;  // never 0 after the first reshape
};

struct viewer {
  viewer(const viewer_options& start_options, edition& program_edition)
      : options(start_options), data(program_edition), view(make_view_state(start_options)) {}

  const viewer_options options;
  edition& data;
  view_state view;
  slice_data slice;
  cam::GlutExamine camera;
  window_size window;
  probe_pointer pointer;
  // The GL objects, from prepare_viewer on while the context is current. Ending them
  // (reset, or the viewer's end) releases every object.
  std::optional<gl_objects> gl;
};

// Where the label's glyph lists come from: the window's font needs the window system; the
// compiled table draws the same glyphs without it.
enum class label_glyph_source { window_font, table };

// GLEW and the extension check, depth test, clear colour, the 128 glyph lists and the
// list base. False, after telling the user which extensions are missing, without OpenGL
// 2.0 and fragment programs.
bool init_graphics(gl_objects& gl, label_glyph_source glyphs);

// The camera's buttons and distance, as every start has them.
void set_up_camera(cam::GlutExamine& camera);

// With a GL context current (the window's or an off-screen one): the GL objects, the GL
// state, the colour map, the edition's data and the canvas, the camera, the points of
// --points, the start state and the start view. Returns 0 when a frame can be drawn, else
// the exit status (-1 without the needed OpenGL, 1 when there is nothing to show or the
// points cannot be used, 2 when the start state names what the data lacks).
int prepare_viewer(viewer& v, label_glyph_source glyphs);

// After the start state and after every key: the edition brings the slice up to the
// view, and the lookup texture is uploaded again when its texels changed.
void sync_slice(viewer& v);

// The viewport, projection and camera for a window of this size.
void reshape_view(viewer& v, int width, int height);
