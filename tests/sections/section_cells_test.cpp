// The cells of a vertical section against the grid's own cells: for each orientation, a row
// or column at either edge and inside, realizations and every summary column, from a grid file,
// from netCDF and from arrays in memory; a grid of one realization without reading; a file that
// changed since.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "loaders/arrays/array_grid.h"
#include "loaders/grids/grid_reader.h"
#include "loaders/rasters/raster_grid.h"
#include "loaders/sections/section_grid.h"
#include "rasters/raster_fixtures.h"

namespace {

using murk_test::cell_value;
using murk_test::raster_layout;

const read_limits test_limits{16384};

// Distinct values, holes at a few cells of the second variable.
const cell_value varied = [](int field, int realization, int layer, int i, int j) {
  if ((i + 2 * j + layer + realization) % 7 == 3 && field == 1) return std::nanf("");
  return static_cast<float>(0.25 * i + 3.0 * j - 1.5 * layer + 10.0 * field +
                            0.375 * realization * (i % 3 + j % 2 + layer % 2));
};

// 5 x 4 x 3 cells of 1 x 0.5 x 2.5 from (1000, 2000, 0), two variables.
raster_layout set_layout(int realizations) {
  return {5, 4, 3, realizations, 1000.5, 2000.25, 0.5, 1.0, 0.5, 2.5, {"Porosity", "Permeability"}};
}

grid_read read_file(const std::string& path, const read_limits& limits = test_limits) {
  grid_read_options options;
  options.summary_layer = 1;
  const bool raster = path.size() > 3 && path.compare(path.size() - 3, 3, ".nc") == 0;
  return raster ? read_raster_grid_file(path.c_str(), options, limits)
                : read_grid_file(path.c_str(), options, limits);
}

// The same values as arrays in memory (float, rows south first), kept with their description.
struct held_arrays {
  std::vector<std::vector<float>> values;  // per field: realization, layer, row, column
  array_grid_input input;
};

held_arrays arrays_of(const raster_layout& layout, const cell_value& value) {
  held_arrays arrays;
  arrays.input.nx = layout.nx;
  arrays.input.ny = layout.ny;
  arrays.input.nz = layout.nz;
  arrays.input.blocks = layout.realizations;
  arrays.input.names = layout.names;
  arrays.input.geometry = {{layout.nx, layout.x0, layout.dx},
                           {layout.ny, layout.y0, layout.dy},
                           {layout.nz, layout.z0, layout.dz}};
  for (std::size_t f = 0; f < layout.names.size(); ++f) {
    std::vector<float>& field = arrays.values.emplace_back();
    for (int r = 0; r < layout.realizations; ++r)
      for (int k = 0; k < layout.nz; ++k)
        for (int j = 0; j < layout.ny; ++j)
          for (int i = 0; i < layout.nx; ++i)
            field.push_back(value(static_cast<int>(f), r, k, i, j));
  }
  const auto step = static_cast<std::ptrdiff_t>(sizeof(float));
  for (const std::vector<float>& field : arrays.values) {
    array_field described;
    described.data = field.data();
    described.column_step = step;
    described.row_step = step * layout.nx;
    described.layer_step = described.row_step * layout.ny;
    described.block_step = described.layer_step * layout.nz;
    arrays.input.fields.push_back(described);
  }
  return arrays;
}

// The grid's cell (i, j) of layer k (from 0) for the cell of a section across it.
void grid_cell(const section_cut& cut, int across, int* i, int* j) {
  *i = cut.plane == slice_plane::xz ? across : cut.index - 1;
  *j = cut.plane == slice_plane::xz ? cut.index - 1 : across;
}

// Every cell of the section against the grid's layer k (read again through its reader), for
// every column: a column holding the whole grid at layer k, the others at the layer loaded.
void expect_section_matches_layers(grid_read* grid, const section_cut& cut, int realization) {
  grid_read section = section_grid(*grid, cut);
  ASSERT_TRUE(read_section(grid, cut, realization, &section)) << grid->messages.back();
  ASSERT_EQ(section.ny, grid->nz);
  ASSERT_EQ(section.columns.size(), grid->columns.size());
  const std::size_t layer_cells = static_cast<std::size_t>(grid->nx) * grid->ny;
  for (int k = 0; k < grid->nz; ++k) {
    if (grid->rereads_layers()) {
      ASSERT_TRUE(grid->reader.realization_layer(grid, realization, k + 1));
    }
    if (!grid->summaries.empty()) {
      ASSERT_TRUE(grid->reader.summary_layer(grid, k + 1));
    }
    for (std::size_t c = 0; c < grid->columns.size(); ++c) {
      const grid_column& column = grid->columns[c];
      EXPECT_EQ(section.columns[c].name, column.name);
      for (int a = 0; a < section.nx; ++a) {
        int i = 0;
        int j = 0;
        grid_cell(cut, a, &i, &j);
        const std::size_t in_layer = static_cast<std::size_t>(j) * grid->nx + i;
        const float expected =
            column.values[holds_one_layer(column) ? in_layer : k * layer_cells + in_layer];
        const float got = section.columns[c].values[static_cast<std::size_t>(k) * section.nx + a];
        SCOPED_TRACE(testing::Message()
                     << column.name << " at (" << i + 1 << ", " << j + 1 << ", " << k + 1 << ")");
        if (std::isnan(expected)) {
          EXPECT_TRUE(std::isnan(got)) << got;
        } else {
          EXPECT_FLOAT_EQ(got, expected);
        }
      }
    }
  }
}

TEST(SectionCells, EverySectionHoldsTheGridsCellsOfEveryColumn) {
  murk_test::netcdf_form turned;
  turned.layer_dim = "depth";
  turned.layer_down = true;
  turned.y_descending = true;
  turned.fill = -1.0e20;
  const raster_layout set = set_layout(5);
  const struct {
    const char* source;
    std::string path;
  } sources[] = {
      {"grid file", murk_test::write_gslib_grid(set, varied)},
      {"netCDF", murk_test::write_netcdf(set, varied)},
      {"netCDF, depths top first, rows north first", murk_test::write_netcdf(set, varied, turned)},
  };
  const section_cut cuts[] = {{slice_plane::xz, 1}, {slice_plane::xz, 3}, {slice_plane::xz, 4},
                              {slice_plane::yz, 1}, {slice_plane::yz, 2}, {slice_plane::yz, 5}};
  const held_arrays arrays = arrays_of(set, varied);
  std::vector<std::pair<std::string, grid_read>> grids;
  for (const auto& source : sources) grids.emplace_back(source.source, read_file(source.path));
  grids.emplace_back("arrays", read_array_grid(arrays.input, "arrays", {}, test_limits));
  for (auto& [source, grid] : grids) {
    ASSERT_TRUE(grid.ok) << source;
    ASSERT_EQ(grid.realizations, 5);
    for (const section_cut& cut : cuts) {
      for (const int realization : {1, 4}) {
        SCOPED_TRACE(testing::Message()
                     << source << ", " << section_name(cut) << ", realization " << realization);
        expect_section_matches_layers(&grid, cut, realization);
      }
    }
  }
}

TEST(SectionCells, AGridOfOneRealizationGivesItsSectionsWithoutReading) {
  const std::string path = murk_test::write_gslib_grid(set_layout(1), varied);
  grid_read grid = read_file(path);
  ASSERT_TRUE(grid.ok);
  ASSERT_EQ(grid.realizations, 0);
  grid.reader = {};  // nothing to read with
  for (const section_cut& cut : {section_cut{slice_plane::xz, 2}, section_cut{slice_plane::yz, 5}})
    expect_section_matches_layers(&grid, cut, 1);
}

// A grid of one realization whose values do not fit what is kept whole holds one layer of
// them; its layers and sections are read again, and hold what the file holds.
TEST(SectionCells, AGridTooLargeToKeepReadsItsLayersAndSectionsAgain) {
  const raster_layout one = set_layout(1);
  read_limits small = test_limits;
  small.kept_values = 100;  // of the 120 values of two variables over 5 x 4 x 3 cells
  for (const std::string& path :
       {murk_test::write_gslib_grid(one, varied), murk_test::write_netcdf(one, varied)}) {
    SCOPED_TRACE(path);
    grid_read grid = read_file(path, small);
    ASSERT_TRUE(grid.ok) << grid.messages.front();
    ASSERT_EQ(grid.columns.size(), 2u);
    for (const grid_column& column : grid.columns) {
      EXPECT_TRUE(column.layer_only);
      EXPECT_EQ(column.values.size(), 20u);
    }
    EXPECT_TRUE(grid.rereads_layers());
    EXPECT_EQ(grid.loaded_layer, 1);
    ASSERT_TRUE(grid.reader.realization_layer(&grid, 1, 3));
    for (int f = 0; f < 2; ++f)
      for (int j = 0; j < one.ny; ++j)
        for (int i = 0; i < one.nx; ++i) {
          const float expected = varied(f, 0, 2, i, j);
          const float got = grid.columns[static_cast<std::size_t>(f)]
                                .values[static_cast<std::size_t>(j * one.nx + i)];
          EXPECT_TRUE(std::isnan(expected) ? std::isnan(got) : got == expected) << i << ", " << j;
        }
    for (const section_cut& cut :
         {section_cut{slice_plane::xz, 4}, section_cut{slice_plane::yz, 2}})
      expect_section_matches_layers(&grid, cut, 1);
  }
  // Beyond max_values the file must hold every row it claims.
  small.max_values = 110;
  const std::string path = murk_test::write_gslib_grid(one, varied);
  EXPECT_TRUE(read_file(path, small).ok);
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.resize(text.rfind('\n', text.size() - 2) + 1);  // the last row gone
  std::ofstream(path, std::ios::binary) << text;
  const grid_read cut = read_file(path, small);
  EXPECT_FALSE(cut.ok);
  ASSERT_EQ(cut.messages.size(), 1u) << cut.messages.front();
  EXPECT_EQ(cut.messages[0],
            "Error - " + path +
                ": the grid size 5 x 4 x 3 with 2 variables is too large to load "
                "(more than 110 values) from a file that holds 59 of its 60 rows.");
}

// A file of a million rows and more reads a section in shares of its layers at once, each
// through a file of its own: the same section, summaries included, as one reading of the file
// gives, and a file cut since says so in the one line that reading gives.
TEST(SectionCells, ALargeFileReadInSharesGivesWhatOneReadingGives) {
  raster_layout large = set_layout(4);
  large.nx = 64;
  large.ny = 64;
  large.nz = 64;  // 4 x 64 x 64 x 64 = 2^20 rows
  large.names = {"Porosity"};
  const std::string path = murk_test::write_gslib_grid(large, varied);
  grid_read grid = read_file(path);
  ASSERT_TRUE(grid.ok) << grid.messages.front();
  ASSERT_GE(grid.rows, std::uint64_t{1} << 20);
  grid_read once = grid;
  once.reader.section_blocks = [](grid_read* g, const section_cut& cut,
                                  const std::vector<int>& fields, const section_value_taker& take) {
    std::ifstream in(g->file, std::ios::binary);
    return load_section_blocks(g, in, cut, fields, take);
  };
  for (const section_cut& cut : {section_cut{slice_plane::xz, 7}, section_cut{slice_plane::yz, 64}}) {
    SCOPED_TRACE(section_name(cut));
    grid_read shared = section_grid(grid, cut);
    grid_read single = section_grid(once, cut);
    ASSERT_TRUE(read_section(&grid, cut, 3, &shared));
    ASSERT_TRUE(read_section(&once, cut, 3, &single));
    ASSERT_EQ(shared.columns.size(), single.columns.size());
    for (std::size_t c = 0; c < single.columns.size(); ++c) {
      SCOPED_TRACE(single.columns[c].name);
      ASSERT_EQ(shared.columns[c].values.size(), single.columns[c].values.size());
      EXPECT_EQ(std::memcmp(shared.columns[c].values.data(), single.columns[c].values.data(),
                            single.columns[c].values.size() * sizeof(float)),
                0);
    }
  }

  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(path, std::ios::binary) << text.substr(0, text.size() * 3 / 4);
  const section_cut cut{slice_plane::yz, 5};
  grid_read shared = section_grid(grid, cut);
  grid_read single = section_grid(once, cut);
  grid.messages.clear();
  once.messages.clear();
  EXPECT_FALSE(read_section(&grid, cut, 1, &shared));
  EXPECT_FALSE(read_section(&once, cut, 1, &single));
  ASSERT_EQ(grid.messages.size(), 1u);
  EXPECT_EQ(grid.messages, once.messages);
}

// Rows of a set of realizations of 3 x 2 x 2 cells, two realizations; the last row is cut (or
// most of the file) after it was read.
TEST(SectionCells, ASectionOfAFileThatChangedSinceItWasReadIsRefusedInOneLine) {
  raster_layout small = set_layout(2);
  small.nx = 3;
  small.ny = 2;
  small.nz = 2;
  small.names = {"Porosity"};
  const std::string path = murk_test::write_gslib_grid(small, varied);
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const std::size_t cut_at : {text.size() - 3, text.size() / 2}) {
    grid_read grid = read_file(path);
    ASSERT_TRUE(grid.ok);
    std::ofstream(path, std::ios::binary) << text.substr(0, cut_at);
    const section_cut cut{slice_plane::yz, 3};
    grid_read section = section_grid(grid, cut);
    grid.messages.clear();
    EXPECT_FALSE(read_section(&grid, cut, 2, &section));
    ASSERT_EQ(grid.messages.size(), 1u);
    EXPECT_EQ(grid.messages[0], "Error - " + path +
                                    ": the file changed since it was read; the yz section "
                                    "through column 3 is incomplete.");
    std::ofstream(path, std::ios::binary) << text;
  }
}

}  // namespace
