// Where a grid's values come from a layer at a time (a raster through GDAL, arrays in
// memory): fields over the same nx x ny cells, with layers and realizations.
#pragma once

#include <string>
#include <vector>

#include "loaders/geometry/grid_geometry.h"
#include "loaders/geometry/slice_axes.h"

class layer_source {
 public:
  virtual ~layer_source() = default;

  int nx = 0;
  int ny = 0;
  int nz = 1;
  int blocks = 1;                  // realizations
  std::vector<std::string> names;  // one per field
  // Fields named "prop__realN" are the realizations of one variable prop, as in a file;
  // arrays handed over in memory are each a variable of their own whatever their name.
  bool groups_names = true;
  grid_geometry geometry;
  std::vector<std::string> warnings;  // said once when opened

  // Layer (0 = bottom) of field in block: nx x ny values, x fastest from the south-west cell,
  // NaN where there is no data. False when it cannot be read.
  virtual bool read_layer(int field, int block, int layer, float* out) const = 0;
  // The cells of a vertical section of field in block: the section's cells along x (xz) or y
  // (yz), layer after layer from the bottom one, as read_layer gives them. Unless a source
  // knows better, each layer is read whole and the section taken from it.
  virtual bool read_section(int field, int block, const section_cut& cut, float* out) const;

  // How many threads may read rows of one layer at once, each through a reader of its own
  // (numbered from 0); 1 where the source is read on one thread only.
  virtual int row_readers() const { return 1; }
  // Rows first to first + count - 1 (0 = the southern row) of a layer of field in block, as
  // read_layer gives them, by reader (below row_readers()). Unless a source knows better, the
  // layer is read whole and the rows taken from it.
  virtual bool read_rows(int field, int block, int layer, int first, int count, int reader,
                         float* out) const;
};
