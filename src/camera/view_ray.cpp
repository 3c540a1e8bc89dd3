#include "camera/view_ray.h"

#include <cmath>

namespace cam {

namespace {

using matrix_d = double[16];  // column-major, as Matrix4

void product(const Matrix4& a, const Matrix4& b, matrix_d out) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(a(r, k)) * b(k, c);
      out[r + 4 * c] = sum;
    }
}

// The inverse by cofactors; false for a singular matrix.
bool invert(const matrix_d m, matrix_d out) {
  double inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
           m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
           m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
           m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
           m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
            m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
           m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
           m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
            m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
            m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
           m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
           m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
            m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
            m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0.0 || !std::isfinite(det)) return false;
  for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
  return true;
}

// m times (x, y, z, 1), divided by the result's w; false when w is not positive.
bool transform(const matrix_d m, const point3& p, point3* out) {
  double v[4];
  for (int r = 0; r < 4; ++r) v[r] = m[r] * p.x + m[r + 4] * p.y + m[r + 8] * p.z + m[r + 12];
  if (!(v[3] > 0.0)) return false;
  *out = {v[0] / v[3], v[1] / v[3], v[2] / v[3]};
  return true;
}

}  // namespace

Matrix4 viewer_projection(const viewport& view) {
  const double aspect = static_cast<double>(view.width) / (view.height > 0 ? view.height : 1);
  const double f = 1.0 / std::tan(field_of_view_degrees * M_PI / 360.0);
  Matrix4 p;
  p(0, 0) = static_cast<float>(f / aspect);
  p(1, 1) = static_cast<float>(f);
  p(2, 2) = static_cast<float>((far_plane + near_plane) / (near_plane - far_plane));
  p(2, 3) = static_cast<float>(2.0 * far_plane * near_plane / (near_plane - far_plane));
  p(3, 2) = -1.0f;
  return p;
}

std::optional<point3> window_point(const Matrix4& model_view, const Matrix4& projection,
                                   const viewport& view, const point3& scene) {
  matrix_d clip;
  product(projection, model_view, clip);
  point3 ndc;
  if (!transform(clip, scene, &ndc)) return std::nullopt;
  return point3{(ndc.x + 1.0) * 0.5 * view.width, (ndc.y + 1.0) * 0.5 * view.height,
                (ndc.z + 1.0) * 0.5};
}

std::optional<ray> window_ray(const Matrix4& model_view, const Matrix4& projection,
                              const viewport& view, double x, double y) {
  matrix_d clip;
  matrix_d inverse;
  product(projection, model_view, clip);
  if (!invert(clip, inverse)) return std::nullopt;
  const double nx = 2.0 * x / view.width - 1.0;
  const double ny = 2.0 * y / view.height - 1.0;
  point3 near_point;
  point3 far_point;
  if (!transform(inverse, {nx, ny, -1.0}, &near_point) ||
      !transform(inverse, {nx, ny, 1.0}, &far_point)) {
    return std::nullopt;
  }
  return ray{near_point,
             {far_point.x - near_point.x, far_point.y - near_point.y, far_point.z - near_point.z}};
}

std::optional<point3> meet_plane_z0(const ray& r) {
  if (r.direction.z == 0.0) return std::nullopt;
  const double along = -r.origin.z / r.direction.z;
  if (!(along >= 0.0)) return std::nullopt;
  return point3{r.origin.x + along * r.direction.x, r.origin.y + along * r.direction.y, 0.0};
}

}  // namespace cam
