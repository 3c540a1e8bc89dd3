#include "core/picture_render.h"

#include <iostream>

#include "core/display.h"
#include "core/viewer.h"
#include "pictures/frame_readback.h"
#include "pictures/offscreen_context.h"
#include "pictures/png_writer.h"

int render_picture(const viewer_options& options, edition& data) {
  const int width = options.render_width;
  const int height = options.render_height;
  offscreen_context context;
  if (!context.open(width, height)) {
    std::cerr << "Error - cannot draw off-screen: " << context.error() << std::endl;
    return 1;
  }
  // Ends, releasing its GL objects, before the context does.
  viewer v(options, data);
  // The glyphs come from the compiled table: the window's font needs an X display.
  const int status = prepare_viewer(v, label_glyph_source::table);
  if (status != 0) return status;
  // The window of a start whose slice could not be read still opens (the loader has
  // said why); a picture of no slice is of no use to a batch, so none is written.
  if (v.slice.u_size <= 0 || v.slice.v_size <= 0) return 1;
  // What a window gets before its first frame.
  reshape_view(v, width, height);
  draw_frame(v);
  const rgb_image frame = read_frame(width, height);

  const std::string reason = write_png(options.render_path, frame);
  if (!reason.empty()) {
    std::cerr << cannot_write_message(options.render_path, reason) << std::endl;
    return 1;
  }
  return 0;
}
