#include "core/snapshot.h"

#include "core/display.h"
#include "core/viewer_state.h"
#include "pictures/frame_readback.h"
#include "pictures/png_writer.h"
#include "pictures/snapshot_name.h"

std::string save_snapshot(const std::string& program) {
  // The key changed nothing, so drawing again gives exactly the frame shown; the
  // back buffer is read before any swap.
  draw_frame();
  const rgb_image frame = read_frame(window_width, window_height);
  const std::string path = next_free_snapshot_name(program);
  const std::string reason = write_png(path, frame);
  return reason.empty() ? "Saved " + path : cannot_write_message(path, reason);
}
