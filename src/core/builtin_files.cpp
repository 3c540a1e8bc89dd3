#include "core/builtin_files.h"

#include <fstream>
#include <sstream>

#include "core/viewer_state.h"
#include "loaders/canvas_loader.h"
#include "loaders/colormap_loader.h"

namespace {

bool use_builtin(bool fallback, const std::string& path) {
  return fallback && !std::ifstream(path).good();
}

}  // namespace

void load_colormap_setting(const viewer_options& options) {
  if (use_builtin(options.colormap_fallback, options.colormap_path)) {
    std::istringstream text(builtin_colormap_text);
    load_colormap_stream(&colormap_texture, text, builtin_colormap_name);
    return;
  }
  load_colormap(&colormap_texture, options.colormap_path.c_str());
}

void load_canvas_setting(const viewer_options& options) {
  int width = 0;
  int height = 0;
  if (use_builtin(options.canvas_fallback, options.canvas_path)) {
    std::istringstream text(builtin_canvas_text);
    load_canvas_stream(&pattern_texture, text, builtin_canvas_name, &width, &height, true);
    return;
  }
  load_canvas(&pattern_texture, options.canvas_path.c_str(), &width, &height, true);
}
