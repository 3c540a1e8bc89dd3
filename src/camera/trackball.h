// The trackball of the examine camera: the rotation that carries the previous
// pointer position onto the current one.
#pragma once

#include "camera/quaternion.h"

namespace cam {

// Pointer positions are window pixels (y downwards); the step (delta_x right,
// delta_y up) leads from the previous position to (pointer_x, pointer_y).
// Both positions are lifted onto a smooth dome over the circle inscribed in
// the viewport; the result turns the first onto the second, its angle scaled by speed.
Quaternion trackball_rotation(int width, int height, int pointer_x, int pointer_y, int delta_x,
                              int delta_y, float speed);

}  // namespace cam
