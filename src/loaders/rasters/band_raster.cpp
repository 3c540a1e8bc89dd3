// The bands of a raster dataset (GeoTIFF, ASCII and Surfer grids ...): one field each, over
// one layer and one realization, placed by the geotransform.
#include <array>
#include <cstdio>

#include "loaders/rasters/raster_open.h"
#include "loaders/text/file_message.h"

namespace {

// Threads that read a large band at once, each through a dataset of its own: GDAL reads one
// dataset on one thread at a time.
constexpr int most_band_readers = 8;

class band_source : public raster_source {
 public:
  bool read_layer(int field, int, int, float* out) const override {
    return read_band_rows(field, 0, ny, *dataset, out);
  }

  int row_readers() const override { return most_band_readers; }

  bool read_rows(int field, int, int, int first, int count, int reader,
                 float* out) const override {
    GDALDataset* handle = reader_dataset(reader);
    return handle != nullptr && read_band_rows(field, first, count, *handle, out);
  }

  std::string name;  // what GDAL opens, for the readers' own datasets
  GDALDatasetUniquePtr dataset;
  bool flip_rows = true;

 private:
  // Rows from first (0 = the southern row) of band field + 1, converted.
  bool read_band_rows(int field, int first, int count, GDALDataset& from, float* out) const {
    GDALRasterBand* band = from.GetRasterBand(field + 1);
    // Rows run north to south in the file when flipped: the southern rows asked for are its last.
    const int file_first = flip_rows ? ny - first - count : first;
    if (band == nullptr || band->RasterIO(GF_Read, 0, file_first, nx, count, out, nx, count,
                                          GDT_Float32, 0, 0) != CE_None)
      return false;
    layer_conversion conversion;
    int has = 0;
    conversion.nodata = band->GetNoDataValue(&has);
    conversion.has_nodata = has != 0;
    conversion.scale = band->GetScale(&has);
    if (has == 0) conversion.scale = 1.0;
    conversion.offset = band->GetOffset(&has);
    if (has == 0) conversion.offset = 0.0;
    conversion.flip_rows = flip_rows;
    convert_layer(out, nx, count, conversion, nodata);
    return true;
  }

  // Reader 0 reads the dataset opened first; the others open their own on first use, which
  // must still hold bands of this size.
  GDALDataset* reader_dataset(int reader) const {
    if (reader <= 0) return dataset.get();
    if (reader >= most_band_readers) return nullptr;
    GDALDatasetUniquePtr& own = own_datasets[static_cast<std::size_t>(reader)];
    if (!own) {
      own = open_dataset(name, GDAL_OF_RASTER);
      if (own && (own->GetRasterXSize() != nx || own->GetRasterYSize() != ny ||
                  own->GetRasterCount() != static_cast<int>(names.size())))
        own.reset();
    }
    return own.get();
  }

  // One a reader, each touched by its own thread only.
  mutable std::array<GDALDatasetUniquePtr, most_band_readers> own_datasets;
};

// Cells placed by a north-up geotransform; a rotated or sheared one is refused. Without one,
// cells of size 1 with the first row the northern one, as an image is drawn.
bool place_bands(GDALDataset& dataset, std::string_view file, band_source* source,
                 std::string* problem) {
  std::array<double, 6> transform{};
  source->geometry = unit_cell_geometry(source->nx, source->ny);
  if (dataset.GetGeoTransform(transform.data()) != CE_None) return true;
  if (transform[2] != 0.0 || transform[4] != 0.0) {
    char terms[64];
    std::snprintf(terms, sizeof terms, "%g and %g", transform[2], transform[4]);
    *problem = file_error(file, std::string("its grid is rotated or sheared (the geotransform has "
                                            "terms ") +
                                    terms + "); only north-up grids open.");
    return false;
  }
  if (!(transform[1] > 0.0) || transform[5] == 0.0) {
    *problem = file_error(file, "its cells have a size that is not positive.");
    return false;
  }
  grid_axis& x = source->geometry.x;
  grid_axis& y = source->geometry.y;
  x.cell_size = transform[1];
  x.first_centre = transform[0] + 0.5 * transform[1];
  source->flip_rows = transform[5] < 0.0;
  y.cell_size = source->flip_rows ? -transform[5] : transform[5];
  const double south_edge =
      source->flip_rows ? transform[3] + source->ny * transform[5] : transform[3];
  y.first_centre = south_edge + 0.5 * y.cell_size;
  return true;
}

}  // namespace

std::unique_ptr<raster_source> band_raster(const std::string& name, std::string_view file,
                                           std::string* problem) {
  GDALDatasetUniquePtr dataset = open_dataset(name, GDAL_OF_RASTER);
  if (!dataset) return nullptr;
  auto source = std::make_unique<band_source>();
  source->nx = dataset->GetRasterXSize();
  source->ny = dataset->GetRasterYSize();
  const int bands = dataset->GetRasterCount();
  if (bands < 1 || source->nx < 1 || source->ny < 1) {
    *problem = file_error(file, "it holds no raster band.");
    return nullptr;
  }
  if (!place_bands(*dataset, file, source.get(), problem)) return nullptr;
  for (int b = 1; b <= bands; ++b) {
    const std::string description = dataset->GetRasterBand(b)->GetDescription();
    source->names.push_back(description.empty() ? "band " + std::to_string(b) : description);
  }
  source->name = name;
  source->dataset = std::move(dataset);
  return source;
}
