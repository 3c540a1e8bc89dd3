#include "core/picture_render.h"

#include <iostream>

#include "core/callbacks.h"
#include "core/display.h"
#include "core/startup.h"
#include "core/viewer_state.h"
#include "pictures/frame_readback.h"
#include "pictures/offscreen_context.h"
#include "pictures/png_writer.h"

int render_picture() {
  const int width = settings.render_width;
  const int height = settings.render_height;
  offscreen_context context;
  if (!context.open(width, height)) {
    std::cerr << "Error - cannot draw off-screen: " << context.error() << std::endl;
    return 1;
  }
  // The glyphs come from the compiled table: the window's font needs an X display.
  const int status = prepare_viewer(label_glyph_source::table);
  if (status != 0) {
    cleanup();
    return status;
  }
  // The window of a start whose slice could not be read still opens (the loader has
  // said why); a picture of no slice is of no use to a batch, so none is written.
  if (u_size <= 0 || v_size <= 0) {
    cleanup();
    return 1;
  }
  // What a window gets before its first frame.
  reshape(width, height);
  draw_frame();
  const rgb_image frame = read_frame(width, height);
  cleanup();  // while the context is still current

  const std::string reason = write_png(settings.render_path, frame);
  if (!reason.empty()) {
    std::cerr << cannot_write_message(settings.render_path, reason) << std::endl;
    return 1;
  }
  return 0;
}
