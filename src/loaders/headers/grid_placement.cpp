#include "loaders/headers/grid_placement.h"

#include "loaders/text/file_message.h"
#include "loaders/text/shown_text.h"

namespace {

std::string cells_text(const grid_size& size) {
  return std::to_string(size.nx) + " x " + std::to_string(size.ny) + " x " +
         std::to_string(size.nz);
}

bool same(const grid_size& a, const grid_size& b) {
  return a.nx == b.nx && a.ny == b.ny && a.nz == b.nz;
}

void take_coordinates(const grid_axis& from, grid_axis* to) {
  to->first_centre = from.first_centre;
  to->cell_size = from.cell_size;
}

}  // namespace

grid_size size_of(const grid_geometry& definition) {
  return {definition.x.cells, definition.y.cells, definition.z.cells};
}

std::string definition_conflict(const grid_geometry& definition, std::string_view definition_file,
                                const grid_size* given, const grid_header& header,
                                std::string_view file) {
  const grid_size defined = size_of(definition);
  std::string other;
  if (given != nullptr && !same(*given, defined)) {
    other = "--grid gives " + cells_text(*given);
  } else if (header.stated_source != size_source::none && !same(header.stated, defined)) {
    other = "the header of " + shown_text(file) + " gives " + cells_text(header.stated);
  }
  if (other.empty()) return {};
  return file_error(definition_file,
                    "the grid definition gives " + cells_text(defined) + " cells, " + other + ".");
}

grid_geometry place_grid(const grid_size& size, const grid_header& header,
                         const std::optional<grid_geometry>& definition) {
  grid_geometry geometry = unit_cell_geometry(size.nx, size.ny, size.nz);
  const grid_geometry* from = definition ? &*definition
                              : header.has_coordinates ? &header.coordinates
                                                       : nullptr;
  if (from != nullptr) {
    take_coordinates(from->x, &geometry.x);
    take_coordinates(from->y, &geometry.y);
    take_coordinates(from->z, &geometry.z);
  }
  return geometry;
}
