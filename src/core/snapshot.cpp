#include "core/snapshot.h"

#include "core/display.h"
#include "core/viewer_state.h"
#include "pictures/frame_readback.h"
#include "pictures/png_writer.h"
#include "pictures/snapshot_name.h"
#include "shaders/blur_cache.h"

std::string save_snapshot(const std::string& program) {
  // The key changed nothing, so drawing again gives the frame shown, with the blur
  // cache complete where the window still showed its preview; the back buffer is read
  // before any swap.
  const std::size_t frame_samples = blur_cache_frame_samples();
  set_blur_cache_frame_samples(0);
  draw_frame();
  set_blur_cache_frame_samples(frame_samples);
  const rgb_image frame = read_frame(window_width, window_height);
  const std::string path = next_free_snapshot_name(program);
  const std::string reason = write_png(path, frame);
  return reason.empty() ? "Saved " + path : cannot_write_message(path, reason);
}
