#include "twochannel/channels_loader.h"

#include "core/viewer_state.h"
#include "loaders/canvas_loader.h"

void load_channels(const char* path) {
  load_canvas_checked(&lookup_texture, path, &u_size, &v_size, false,
                      {{0, "primary variable"}, {1, "uncertainty"}});
}
