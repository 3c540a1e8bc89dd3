#include "support/slice_pick.h"

#include <GL/glew.h>
#include <GL/glu.h>

namespace murk_test {

bool slice_coord_at_pixel(const float* camera, int x, int y, float& s, float& t,
                          float half_width, float half_height) {
  GLdouble model_view[16];
  for (int i = 0; i < 16; ++i) model_view[i] = camera[i];
  GLdouble projection[16];
  GLint viewport[4];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);

  // The viewing ray through the pixel centre, from the near to the far plane, met
  // with the slice's plane z = 0.
  GLdouble near_point[3];
  GLdouble far_point[3];
  const GLdouble wx = x + 0.5;
  const GLdouble wy = y + 0.5;
  gluUnProject(wx, wy, 0.0, model_view, projection, viewport, &near_point[0], &near_point[1],
               &near_point[2]);
  gluUnProject(wx, wy, 1.0, model_view, projection, viewport, &far_point[0], &far_point[1],
               &far_point[2]);
  const GLdouble along = near_point[2] / (near_point[2] - far_point[2]);
  const GLdouble px = near_point[0] + along * (far_point[0] - near_point[0]);
  const GLdouble py = near_point[1] + along * (far_point[1] - near_point[1]);
  s = static_cast<float>((px / half_width + 1.0) / 2.0);
  t = static_cast<float>((py / half_height + 1.0) / 2.0);
  return s > 0.0f && s < 1.0f && t > 0.0f && t < 1.0f;
}

}  // namespace murk_test
