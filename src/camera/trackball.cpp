#include "camera/trackball.h"

#include <algorithm>
#include <cmath>

#include "camera/vector3.h"

namespace cam {

namespace {

// Puts a centred, radius-scaled position on the dome z = 2^(-d/2), d being its
// distance from the centre, and returns the unit vector towards it.
Vector3 onto_dome(Vector3 position) {
  const float distance = position.length();
  position.z = static_cast<float>(std::pow(2.0, -0.5 * distance));
  return position.normalized();
}

}  // namespace

Quaternion trackball_rotation(int width, int height, int pointer_x, int pointer_y, int delta_x,
                              int delta_y, float speed) {
  const float radius = static_cast<float>(std::min(width, height)) * 0.5f;
  const Vector3 centre(static_cast<float>(width / 2.0), static_cast<float>(height / 2.0), 0.0f);

  Vector3 previous(static_cast<float>(pointer_x - delta_x),
                   static_cast<float>(height - (pointer_y + delta_y)), 0.0f);
  Vector3 current(static_cast<float>(pointer_x), static_cast<float>(height - pointer_y), 0.0f);
  previous -= centre;
  current -= centre;
  // With an empty viewport the radius is 0 and the division leaves the pixel offsets.
  previous /= radius;
  current /= radius;
  previous = onto_dome(previous);
  current = onto_dome(current);

  const Vector3 axis = cross(previous, current).normalized();
  // Rounding can carry the dot product of two nearly equal unit vectors just
  // past 1, where acos has no real value; clamping keeps the angle finite.
  const float cosine = std::clamp(dot(previous, current), -1.0f, 1.0f);
  const float angle = std::acos(cosine) * speed;

  Quaternion step;
  step.set_axis_angle(axis, angle);
  return step;
}

}  // namespace cam
