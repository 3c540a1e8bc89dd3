#include "simple_kriging.h"

#include <cmath>
#include <cstddef>

namespace sample_data {

namespace {

double covariance(double dx, double dy, double range) {
  return std::exp(-3.0 * (dx * dx + dy * dy) / (range * range));
}

// Lower-triangular Cholesky factor of a symmetric positive definite n × n matrix,
// row-major. The wells stand far enough apart for the matrix to be well conditioned.
std::vector<double> cholesky(std::vector<double> m, std::size_t n) {
  for (std::size_t j = 0; j < n; ++j) {
    double diagonal = m[j * n + j];
    for (std::size_t k = 0; k < j; ++k) diagonal -= m[j * n + k] * m[j * n + k];
    m[j * n + j] = std::sqrt(diagonal);
    for (std::size_t i = j + 1; i < n; ++i) {
      double v = m[i * n + j];
      for (std::size_t k = 0; k < j; ++k) v -= m[i * n + k] * m[j * n + k];
      m[i * n + j] = v / m[j * n + j];
    }
    for (std::size_t i = 0; i < j; ++i) m[i * n + j] = 0.0;
  }
  return m;
}

// Solves L z = b in place.
void forward_substitute(const std::vector<double>& l, std::size_t n, std::vector<double>& b) {
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t k = 0; k < i; ++k) b[i] -= l[i * n + k] * b[k];
    b[i] /= l[i * n + i];
  }
}

}  // namespace

KrigingResult simple_kriging(int width, int height, const std::vector<Well>& wells,
                             const std::vector<double>& residuals, double range) {
  const std::size_t n = wells.size();
  std::vector<double> between(n * n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      between[i * n + j] = covariance(wells[i].x - wells[j].x, wells[i].y - wells[j].y, range);
  const std::vector<double> factor = cholesky(between, n);

  // With K = L Lᵀ and k the covariances from a cell to the wells, the estimate is
  // kᵀ K⁻¹ r = (L⁻¹ k)ᵀ (L⁻¹ r) and the variance 1 − |L⁻¹ k|².
  std::vector<double> whitened_residuals = residuals;
  forward_substitute(factor, n, whitened_residuals);

  KrigingResult result{Grid(width, height), Grid(width, height)};
  std::vector<double> to_wells(n);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (std::size_t i = 0; i < n; ++i)
        to_wells[i] = covariance(x - wells[i].x, y - wells[i].y, range);
      forward_substitute(factor, n, to_wells);
      double estimate = 0.0;
      double explained = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        estimate += to_wells[i] * whitened_residuals[i];
        explained += to_wells[i] * to_wells[i];
      }
      result.estimate.at(x, y) = estimate;
      const double variance = 1.0 - explained;
      result.deviation.at(x, y) = variance > 0.0 ? std::sqrt(variance) : 0.0;
    }
  }
  // Kriging reproduces the data at the wells; drop the round-off left there.
  for (std::size_t i = 0; i < n; ++i) {
    result.estimate.at(wells[i].x, wells[i].y) = residuals[i];
    result.deviation.at(wells[i].x, wells[i].y) = 0.0;
  }
  return result;
}

}  // namespace sample_data
