// Rasters through GDAL against the same data as grid file text: the same values, names,
// geometry, statistics and summaries; the refused cases; which files go to GDAL.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "loaders/rasters/raster_files.h"
#include "loaders/rasters/raster_grid.h"
#include "rasters/raster_fixtures.h"
#include "support/captured_stdout.h"
#include "support/same_values.h"

namespace {

using murk_test::cell_value;
using murk_test::raster_layout;

const read_limits test_limits{16384};

// Distinct values everywhere, with holes at a few cells.
const cell_value varied = [](int field, int realization, int layer, int i, int j) {
  if ((i + 2 * j + layer) % 7 == 3 && field == 1) return std::nanf("");
  return static_cast<float>(0.25 * i + 3.0 * j - 1.5 * layer + 10.0 * field +
                            0.125 * realization * (i % 3 + j % 2));
};

murk_test::netcdf_form netcdf(const char* layers, const char* realizations, double fill) {
  murk_test::netcdf_form form;
  form.layer_dim = layers;
  form.realization_dim = realizations;
  form.fill = fill;
  return form;
}

raster_layout layout(int nx, int ny, std::vector<std::string> names, int nz = 1,
                     int realizations = 1) {
  raster_layout l;
  l.nx = nx;
  l.ny = ny;
  l.nz = nz;
  l.realizations = realizations;
  l.x0 = 453000.5;
  l.y0 = 6780025.0;
  l.dx = 25.0;
  l.dy = 50.0;
  if (nz > 1) {  // a map has no z of its own
    l.z0 = -20.0;
    l.dz = 2.5;
  }
  l.names = std::move(names);
  return l;
}

void expect_same_axis(const grid_axis& a, const grid_axis& b, const char* axis) {
  EXPECT_EQ(a.cells, b.cells) << axis;
  EXPECT_NEAR(a.first_centre, b.first_centre, 1e-6) << axis;
  EXPECT_NEAR(a.cell_size, b.cell_size, 1e-9) << axis;
}

void expect_same_grid(const grid_read& text, const grid_read& raster) {
  ASSERT_TRUE(text.ok);
  ASSERT_TRUE(raster.ok) << (raster.messages.empty() ? "" : raster.messages.front());
  EXPECT_EQ(raster.nx, text.nx);
  EXPECT_EQ(raster.ny, text.ny);
  EXPECT_EQ(raster.nz, text.nz);
  EXPECT_EQ(raster.realizations, text.realizations);
  EXPECT_EQ(raster.nodata_cells, text.nodata_cells);
  expect_same_axis(raster.geometry.x, text.geometry.x, "x");
  expect_same_axis(raster.geometry.y, text.geometry.y, "y");
  expect_same_axis(raster.geometry.z, text.geometry.z, "z");
  ASSERT_EQ(raster.columns.size(), text.columns.size());
  for (std::size_t c = 0; c < text.columns.size(); ++c) {
    const grid_column& a = text.columns[c];
    const grid_column& b = raster.columns[c];
    EXPECT_EQ(b.name, a.name);
    EXPECT_EQ(b.kind, a.kind);
    EXPECT_EQ(b.nodata, a.nodata) << a.name;
    EXPECT_EQ(b.range.low, a.range.low) << a.name;
    EXPECT_EQ(b.range.high, a.range.high) << a.name;
    murk_test::expect_same_values(a.values, b.values, a.name);
  }
}

grid_read read_text_file(const std::string& path, const grid_read_options& options = {}) {
  murk_test::CapturedStdout quiet;
  return read_grid_file(path.c_str(), options, test_limits);
}

grid_read read_raster(const std::string& path, const grid_read_options& options = {},
                      const read_limits& limits = test_limits) {
  return read_raster_grid_file(path.c_str(), options, limits);
}

TEST(RasterGrid, EachFormatGivesWhatTheSameDataAsTextGives) {
  const raster_layout two_bands = layout(7, 5, {"Estimate", "EstimationVariance"});
  raster_layout unnamed = two_bands;
  unnamed.names[1].clear();
  raster_layout as_text = unnamed;
  as_text.names[1] = "band 2";
  raster_layout one_band = layout(6, 4, {"band 1"});
  one_band.dy = one_band.dx;
  const cell_value with_holes = [](int, int, int, int i, int j) {
    return (i + j) % 5 == 0 ? std::nanf("") : static_cast<float>(i * 0.5 - j);
  };
  const raster_layout set = layout(6, 4, {"Porosity", "Permeability"}, 3, 5);
  murk_test::netcdf_form depths;
  depths.layer_dim = "depth";
  depths.layer_down = true;
  depths.y_descending = true;
  depths.fill = -1.0e20;
  depths.realization_dim = "member";
  murk_test::netcdf_form classic = netcdf("z", "realization", -12345.0);
  classic.format = "NC";
  murk_test::netcdf_form classic_64bit_offsets = classic;
  classic_64bit_offsets.format = "NC2";
  struct {
    const char* form;
    std::string raster;
    std::string text;
  } cases[] = {
      {"GeoTIFF, two bands, a no-data value", murk_test::write_geotiff(two_bands, varied, -1.0),
       murk_test::write_gslib_grid(two_bands, varied)},
      {"GeoTIFF, a band without a description", murk_test::write_geotiff(unnamed, varied, -7.0),
       murk_test::write_gslib_grid(as_text, varied)},
      {"ESRI ASCII grid with NODATA_value", murk_test::write_ascii_grid(one_band, with_holes, -9.5),
       murk_test::write_gslib_grid(one_band, with_holes)},
      {"netCDF over y and x", murk_test::write_netcdf(two_bands, varied, netcdf("", "", -12345.0)),
       murk_test::write_gslib_grid(two_bands, varied)},
      {"netCDF with layers and realizations",
       murk_test::write_netcdf(set, varied, netcdf("z", "realization", -12345.0)),
       murk_test::write_gslib_grid(set, varied)},
      {"netCDF, depths top first, rows north first, ensemble members",
       murk_test::write_netcdf(set, varied, depths), murk_test::write_gslib_grid(set, varied)},
      {"classic netCDF (CDF-1) with layers and realizations",
       murk_test::write_netcdf(set, varied, classic), murk_test::write_gslib_grid(set, varied)},
      {"classic netCDF with 64-bit offsets (CDF-2)",
       murk_test::write_netcdf(set, varied, classic_64bit_offsets),
       murk_test::write_gslib_grid(set, varied)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    grid_read_options options;
    options.summary_layer = 2;
    grid_read text = read_text_file(c.text, options);
    grid_read raster = read_raster(c.raster, options);
    expect_same_grid(text, raster);
    if (text.realizations == 0) continue;
    // A layer of a realization and the summaries of another layer, read again.
    ASSERT_TRUE(text.reader.realization_layer(&text, 4, 3));
    ASSERT_TRUE(raster.reader.realization_layer(&raster, 4, 3));
    ASSERT_TRUE(text.reader.summary_layer(&text, 3));
    ASSERT_TRUE(raster.reader.summary_layer(&raster, 3));
    expect_same_grid(text, raster);
  }
}

// The first 1/part of a GeoTIFF, read as a grid, refused in the one line that reading its
// values whole (on one thread, in one go) gives.
void expect_cut_file_says_what_a_whole_read_says(const std::string& tiff, std::size_t part) {
  std::string bytes;
  {
    std::ifstream in(tiff, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string cut = murk_test::write_temp_named(bytes.substr(0, bytes.size() / part), ".tif");
  const grid_read read = read_raster(cut);
  const grid_values whole = read_raster_values_file(cut.c_str(), {}, test_limits);
  EXPECT_FALSE(read.ok);
  ASSERT_FALSE(whole.ok);
  ASSERT_EQ(read.messages.size(), 1u);
  EXPECT_EQ(read.messages.front(), whole.messages.back());
}

// Layers of a million cells and more are read in shares of rows at once, each through a
// dataset of its own: the same grid as the text, and a file cut short says what a whole read
// of it says.
TEST(RasterGrid, LargeBandsReadInSharesGiveWhatTheTextGives) {
  const raster_layout large =
      layout(1024, 1031, {"Porosity__real0", "Porosity__real1", "Estimate"});
  const std::string tiff = murk_test::write_geotiff(large, varied, -1.0);
  expect_same_grid(read_text_file(murk_test::write_gslib_grid(large, varied)), read_raster(tiff));

  expect_cut_file_says_what_a_whole_read_says(tiff, 3);
}

// Layers of tens of thousands of cells are taken on a helper while the next is read: the
// same grid, summaries included, as the text, and a file cut short says what a whole read says.
TEST(RasterGrid, LayersTakenWhileTheNextIsReadGiveWhatTheTextGives) {
  const raster_layout bands =
      layout(260, 256, {"Porosity__real0", "Porosity__real1", "Porosity__real2", "Estimate"});
  const raster_layout set = layout(260, 256, {"Porosity", "Permeability"}, 2, 3);
  const std::string tiff = murk_test::write_geotiff(bands, varied, -1.0);
  expect_same_grid(read_text_file(murk_test::write_gslib_grid(bands, varied)), read_raster(tiff));
  expect_same_grid(
      read_text_file(murk_test::write_gslib_grid(set, varied)),
      read_raster(murk_test::write_netcdf(set, varied, netcdf("z", "realization", -12345.0))));

  expect_cut_file_says_what_a_whole_read_says(tiff, 2);
}

}  // namespace

namespace {

// What the process writes to standard error while run runs.
std::string stderr_of(const std::function<void()>& run) {
  const std::string path = murk_test::write_temp_named("", ".err");
  std::fflush(stderr);
  const int saved = dup(2);
  const int file = open(path.c_str(), O_WRONLY | O_TRUNC);
  dup2(file, 2);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(file);
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string first_message(const grid_read& read) {
  return read.messages.empty() ? std::string() : read.messages.front();
}

TEST(RasterGrid, RefusedCasesGiveOneLineAndNothingOnStandardError) {
  const raster_layout map = layout(5, 4, {"Estimate"});
  murk_test::netcdf_form with_time = netcdf("z", "realization", -12345.0);
  with_time.extra_dim = "time";
  const std::string tiff = murk_test::write_geotiff(map, varied);
  std::string bytes;
  {
    std::ifstream in(tiff, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // A TIFF header whose first directory lies past the end of the file.
  const std::string cut = murk_test::write_temp_named(bytes.substr(0, 8), ".tif");
  read_limits small = test_limits;
  small.max_values = 16;
  read_limits short_pass = test_limits;
  short_pass.max_pass_values = 10;
  grid_read_options other_size;
  other_size.grid_given = true;
  other_size.grid = {4, 4, 1};
  struct {
    const char* case_name;
    std::string path;
    grid_read_options options;
    read_limits limits;
    std::string message;
  } const cases[] = {
      {"a rotated geotransform",
       murk_test::write_geotiff(map, varied, std::nullopt, {0.5, 0.0}),
       {},
       test_limits,
       "Error - %: its grid is rotated or sheared (the geotransform has terms 0.5 and 0); only "
       "north-up grids open."},
      {"a name in GDAL's memory",
       "/vsimem/map.tif",
       {},
       test_limits,
       "Error - /vsimem/map.tif: names starting with /vsi or holding :// are not opened; give a "
       "local file."},
      {"a URL",
       "https://example.invalid/map.tif",
       {},
       test_limits,
       "Error - https://example.invalid/map.tif: names starting with /vsi or holding :// are not "
       "opened; give a local file."},
      {"a cut TIFF", cut, {}, test_limits, "Error - %: "},
      {"more values than a grid may hold",
       tiff,
       {},
       small,
       "Error - %: the grid size 5 x 4 x 1 is too large to load (more than 16 values)."},
      {"a pass longer than we read",
       tiff,
       {},
       short_pass,
       "Error - %: its 20 values over every layer and realization are more than we read (10)."},
      {"a size given that is not the raster's", tiff, other_size, test_limits,
       "Error - %: --grid gives another size than the raster's 5 x 4 x 1."},
      {"a netCDF file whose variable has a time dimension",
       murk_test::write_netcdf(layout(3, 2, {"v"}, 2, 2), varied, with_time),
       {},
       test_limits,
       "Error - %: the variable \"v\" is left out: its dimension \"time\" of 2 is neither layers "
       "nor realizations; no other variable runs over \"y\" and \"x\"."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.case_name);
    grid_read read;
    EXPECT_EQ(stderr_of([&] { read = read_raster(c.path, c.options, c.limits); }), "");
    EXPECT_FALSE(read.ok);
    std::string expected = c.message;
    const std::size_t mark = expected.find('%');
    if (mark != std::string::npos) expected.replace(mark, 1, c.path);
    EXPECT_EQ(first_message(read).substr(0, expected.size()), expected);
    // GDAL's own words follow our prefix, made safe: one line.
    if (c.path == cut) {
      EXPECT_GT(first_message(read).size(), expected.size());
    }
    for (const std::string& line : read.messages) EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST(RasterFiles, BinaryFilesAGdalDriverKnowsAndRasterTextGoToGdal) {
  const raster_layout map = layout(3, 2, {"v"});
  const std::string gslib = murk_test::write_gslib_grid(map, varied);
  struct {
    const char* kind;
    std::string path;
    bool raster;
  } const cases[] = {
      {"GeoTIFF", murk_test::write_geotiff(map, varied), true},
      {"netCDF", murk_test::write_netcdf(map, varied, netcdf("", "", -1.0)), true},
      {"ESRI ASCII grid, any name",
       murk_test::write_temp_named("NCOLS 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n1 2\n",
                                   ".txt"),
       true},
      {"Surfer text grid",
       murk_test::write_temp_named("DSAA\n2 2\n0 1\n0 1\n0 1\n0 1\n0 1\n", ".grd"), true},
      {"GSLIB grid", gslib, false},
      {"GSLIB grid with a title of ncols",
       murk_test::write_temp_named("ncols 3\n1\nv\n1\n2\n3\n", ".asc"), false},
      {"binary data no driver knows",
       murk_test::write_temp_named(std::string("\0\1\2junk", 7), ".tif"), false},
      {"a missing file", "/nonexistent/map.tif", false},
  };
  for (const auto& c : cases) EXPECT_EQ(opens_as_raster(c.path.c_str()), c.raster) << c.kind;
}

}  // namespace
