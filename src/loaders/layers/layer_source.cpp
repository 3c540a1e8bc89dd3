#include "loaders/layers/layer_source.h"

#include <algorithm>

bool layer_source::read_section(int field, int block, const section_cut& cut, float* out) const {
  std::vector<float> layer(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
  const auto across = static_cast<std::size_t>(cut.plane == slice_plane::xz ? nx : ny);
  for (int k = 0; k < nz; ++k) {
    if (!read_layer(field, block, k, layer.data())) return false;
    take_section_of_layer(layer.data(), nx, ny, cut, out + static_cast<std::size_t>(k) * across);
  }
  return true;
}

bool layer_source::read_rows(int field, int block, int layer, int first, int count, int,
                             float* out) const {
  std::vector<float> whole(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
  if (!read_layer(field, block, layer, whole.data())) return false;
  const auto row = static_cast<std::size_t>(nx);
  std::copy_n(whole.data() + static_cast<std::size_t>(first) * row,
              static_cast<std::size_t>(count) * row, out);
  return true;
}
