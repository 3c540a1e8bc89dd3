#include "core/point_drawing.h"

#include <GL/glew.h>

#include "core/point_probe.h"
#include "core/slice_probe.h"
#include "core/window_pixels.h"

namespace {

// The camera and projection the slice is drawn with, from the camera maths.
scene_view current_scene(const viewer& v) {
  const view_transform view = current_view_transform(v);
  scene_view scene;
  scene.width = v.window.width;
  scene.height = v.window.height;
  for (int i = 0; i < 16; ++i) {
    scene.model_view[static_cast<std::size_t>(i)] = view.model_view.data()[i];
    scene.projection[static_cast<std::size_t>(i)] = view.projection.data()[i];
  }
  return scene;
}

// One pixel of every marker whose part there is `part`, in the current colour.
void draw_marker_pixels(const std::vector<point_marker>& markers, marker_pixel part,
                        bool filled_only) {
  glBegin(GL_POINTS);
  for (const point_marker& marker : markers) {
    if (filled_only && !marker.filled) continue;
    if (filled_only) glColor3f(marker.fill[0], marker.fill[1], marker.fill[2]);
    for (int dy = -marker_radius; dy <= marker_radius; ++dy) {
      for (int dx = -marker_radius; dx <= marker_radius; ++dx) {
        if (marker_pixel_at(dx, dy) != part) continue;
        glVertex2f(static_cast<float>(marker.x + dx) + 0.5f,
                   static_cast<float>(marker.y + dy) + 0.5f);
      }
    }
  }
  glEnd();
}

}  // namespace

std::vector<point_marker> frame_markers(const viewer& v) {
  if (!v.slice.points || !v.view.show_points) return {};
  return place_markers(v.slice, v.view, v.data.value_mapping(v.view), current_scene(v));
}

std::optional<std::string> point_probe_at(const viewer& v, int x, int y) {
  const std::optional<std::size_t> point =
      point_near(frame_markers(v), x, v.window.height - 1 - y);
  if (!point) return std::nullopt;
  return point_probe_line(*v.slice.points, *point);
}

void draw_point_markers(viewer& v) {
  const std::vector<point_marker> markers = frame_markers(v);
  if (markers.empty()) return;
  const window_pixel_matrices pixels(v.window.width, v.window.height);
  glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
  glDisable(GL_TEXTURE_1D);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_POINT_SMOOTH);
  glUseProgram(0);
  glPointSize(1.0f);

  glColor3f(0.0f, 0.0f, 0.0f);
  draw_marker_pixels(markers, marker_pixel::outline, false);
  draw_marker_pixels(markers, marker_pixel::fill, true);

  glPopAttrib();
}
