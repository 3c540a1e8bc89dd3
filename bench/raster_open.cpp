// What opening a raster and showing it costs against a bare GDAL read of the same values:
// a 4000 x 4000 float GeoTIFF (one band) and a netCDF set of 100 realizations of 500 x 500.
// Ours: murkviewd's load (every value read once: ranges, no data, statistics and, for the
// set, every realization's values at the layer shown, sorted for the quantiles) and the first
// layer composed into texels. Bare: the dataset opened and every value read into one buffer.
// Wall-clock seconds, best of three, files in the page cache.
// Usage: raster_open [side] [realizations] [set side]
#include <gdal_priv.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "bench_timing.h"
#include "properties/property_edition.h"

namespace {

float field(int realization, int x, int y) {
  return 0.15f + 0.06f * std::sin(x / 70.0f) * std::cos(y / 90.0f) +
         0.04f * std::sin(x / 23.0f + realization) * std::sin(y / 31.0f + 2.0f * realization);
}

void write_geotiff(const std::string& path, int side) {
  GDALDataset* dataset = GetGDALDriverManager()->GetDriverByName("GTiff")->Create(
      path.c_str(), side, side, 1, GDT_Float32, nullptr);
  double transform[6] = {0.0, 10.0, 0.0, side * 10.0, 0.0, -10.0};
  dataset->SetGeoTransform(transform);
  std::vector<float> row(static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) row[static_cast<std::size_t>(x)] = field(0, x, y);
    if (dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, y, side, 1, row.data(), side, 1,
                                            GDT_Float32, 0, 0) != CE_None)
      std::exit(1);
  }
  GDALClose(dataset);
}

void write_netcdf(const std::string& path, int realizations, int side) {
  GDALDataset* dataset = GetGDALDriverManager()->GetDriverByName("netCDF")->CreateMultiDimensional(
      path.c_str(), nullptr, nullptr);
  auto root = dataset->GetRootGroup();
  auto r =
      root->CreateDimension("realization", "", "", static_cast<GUInt64>(realizations), nullptr);
  auto y = root->CreateDimension("y", "", "", static_cast<GUInt64>(side), nullptr);
  auto x = root->CreateDimension("x", "", "", static_cast<GUInt64>(side), nullptr);
  auto variable = root->CreateMDArray("Porosity", {r, y, x},
                                      GDALExtendedDataType::Create(GDT_Float32), nullptr);
  std::vector<float> layer(static_cast<std::size_t>(side) * side);
  for (int k = 0; k < realizations; ++k) {
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) layer[static_cast<std::size_t>(j) * side + i] = field(k, i, j);
    const GUInt64 start[3] = {static_cast<GUInt64>(k), 0, 0};
    const size_t count[3] = {1, static_cast<size_t>(side), static_cast<size_t>(side)};
    if (!variable->Write(start, count, nullptr, nullptr, GDALExtendedDataType::Create(GDT_Float32),
                         layer.data()))
      std::exit(1);
  }
  GDALClose(dataset);
}

double bare_band_read(const std::string& path) {
  return best_seconds([&] {
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    const int nx = dataset->GetRasterXSize();
    const int ny = dataset->GetRasterYSize();
    std::vector<float> values(static_cast<std::size_t>(nx) * ny);
    if (dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, nx, ny, values.data(), nx, ny,
                                            GDT_Float32, 0, 0) != CE_None)
      std::exit(1);
  });
}

double bare_array_read(const std::string& path) {
  return best_seconds([&] {
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.c_str(), GDAL_OF_MULTIDIM_RASTER | GDAL_OF_READONLY));
    auto array = dataset->GetRootGroup()->OpenMDArray("Porosity");
    std::vector<float> values(static_cast<std::size_t>(array->GetTotalElementsCount()));
    std::vector<GUInt64> start(3, 0);
    std::vector<size_t> count;
    for (const auto& dimension : array->GetDimensions())
      count.push_back(static_cast<size_t>(dimension->GetSize()));
    if (!array->Read(start.data(), count.data(), nullptr, nullptr,
                     GDALExtendedDataType::Create(GDT_Float32), values.data()))
      std::exit(1);
  });
}

struct open_cost {
  double open = 1e30;  // the load: every value read once, columns, statistics, summaries
  double show = 1e30;  // the first layer composed into the texels the viewer uploads
};

// murkviewd's load of the file and its first layer composed, as at start-up; best of three.
open_cost open_and_show(const std::string& path) {
  open_cost best;
  for (int i = 0; i < 3; ++i) {
    viewer_options options;
    options.data_path = path;
    property_edition edition;
    slice_data slice;
    view_state view;
    const double open = best_seconds([&] { edition.load(options, read_limits{16384}, slice); }, 1);
    if (!edition.choose_start(options, view, std::cerr)) std::exit(1);
    const double show = best_seconds([&] { edition.sync(view, slice); }, 1);
    if (slice.lookup.texels.empty() && slice.lookup.bytes.empty()) std::exit(1);
    best.open = std::min(best.open, open);
    best.show = std::min(best.show, show);
  }
  return best;
}

void report(const char* what, const open_cost& ours, double bare) {
  const double total = ours.open + ours.show;
  std::printf(
      "%-40s open %.3f s + show %.3f s = %.3f s   bare GDAL read %.3f s   ratio %.2f "
      "(open alone %.2f)\n",
      what, ours.open, ours.show, total, bare, total / bare, ours.open / bare);
}

}  // namespace

int main(int argc, char** argv) {
  const int side = argc > 1 ? std::atoi(argv[1]) : 4000;
  const int realizations = argc > 2 ? std::atoi(argv[2]) : 100;
  const int set_side = argc > 3 ? std::atoi(argv[3]) : 500;
  GDALAllRegister();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("murk-raster-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string tiff = (folder / "map.tif").string();
  const std::string set = (folder / "set.nc").string();
  write_geotiff(tiff, side);
  write_netcdf(set, realizations, set_side);
  char name[64];
  std::snprintf(name, sizeof name, "GeoTIFF %d x %d float", side, side);
  report(name, open_and_show(tiff), bare_band_read(tiff));
  std::snprintf(name, sizeof name, "netCDF %d realizations of %d x %d", realizations, set_side,
                set_side);
  report(name, open_and_show(set), bare_array_read(set));
  std::filesystem::remove_all(folder);
  return 0;
}
