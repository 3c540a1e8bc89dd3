// Where a window pixel looks into the scene and where a scene point lands in the window,
// from the camera's transform, the perspective projection and the viewport, without GL:
// the maths behind the probe and the placing of tick labels.
#pragma once

#include <optional>

#include "camera/matrix4.h"

namespace cam {

// The viewer's perspective: the vertical field of view in degrees and the clipping planes.
constexpr double field_of_view_degrees = 60.0;
constexpr double near_plane = 0.1;
constexpr double far_plane = 100.0;

struct viewport {
  int width = 1;
  int height = 1;
};

// The projection gluPerspective sets for the viewer's perspective and the viewport's aspect.
Matrix4 viewer_projection(const viewport& view);

struct point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// A scene point in window coordinates: x and y in pixels from the lower-left corner, z the
// depth from 0 (near plane) to 1 (far plane), as the GL places it. Nothing for a point at or
// behind the eye.
std::optional<point3> window_point(const Matrix4& model_view, const Matrix4& projection,
                                   const viewport& view, const point3& scene);

// The viewing ray through window point (x, y) (pixels from the lower-left corner), from
// the near plane towards the far one, in scene coordinates.
struct ray {
  point3 origin;
  point3 direction;
};
// Nothing when the transform cannot be inverted.
std::optional<ray> window_ray(const Matrix4& model_view, const Matrix4& projection,
                              const viewport& view, double x, double y);

// Where the ray meets the plane z = 0 in front of its origin, or nothing when it runs
// parallel to the plane or away from it.
std::optional<point3> meet_plane_z0(const ray& r);

}  // namespace cam
