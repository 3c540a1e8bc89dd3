// murkviewd's files with a title line, without a window: what is kept, the step keys over
// layers and realizations, the start layer and realization, and the report's lines.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "core/edition.h"
#include "core/viewer_state.h"
#include "properties/property_state.h"
#include "properties/titled_grid.h"
#include "support/captured_stdout.h"

namespace {

const read_limits limits{4096};

// Two realizations of a 2 x 2 x 3 grid; a value is 10 * layer + realization.
std::string realizations_file() {
  std::string text = "SGSIM realizations\n1 2 2 3\nPorosity\n";
  for (int r = 1; r <= 2; ++r)
    for (int k = 1; k <= 3; ++k)
      for (int cell = 0; cell < 4; ++cell) text += std::to_string(10 * k + r) + "\n";
  return text;
}

class TitledGrid : public ::testing::Test {
 protected:
  void load(const std::string& text, const viewer_options& options = {}) {
    path = murk_test::write_temp_file(text);
    murk_test::CapturedStdout captured;
    prepare_edition_state();
    ASSERT_TRUE(read_titled_grid(path, options, limits));
    store_titled_grid();
    output = captured.take();
  }

  std::string report_lines() { return murk_test::written_text(write_field_lines); }

  std::string output;
  std::string path;
};

TEST_F(TitledGrid, EveryColumnIsAPropertyWithTheStatisticsFirst) {
  load(realizations_file());
  EXPECT_EQ(output, "");
  EXPECT_EQ(u_size, 2);
  EXPECT_EQ(v_size, 2);
  ASSERT_EQ(nb_properties, 3);
  EXPECT_EQ(property_names[0], "Porosity mean");
  EXPECT_EQ(property_names[1], "Porosity standard deviation");
  EXPECT_EQ(property_names[2], "Porosity realization 1");
  EXPECT_EQ(color_field, 0);
  EXPECT_EQ(uncertainty_field, 1);
  EXPECT_EQ(validity_field, titled_validity_channel);
  EXPECT_TRUE(data_is_map());
  EXPECT_EQ(report_lines(),
            "  -> Color       <=> Porosity mean\n"
            "  -> Uncertainty <=> Porosity standard deviation\n"
            "  -> Slice       <=> 1 of 3\n"
            "  -> Realization <=> 1 of 2\n");
}

TEST_F(TitledGrid, StepKeysStayWithinTheGrid) {
  load(realizations_file());
  struct {
    int key;
    int layer;
    int realization;
  } const steps[] = {
      {GLUT_KEY_DOWN, 1, 1},  {GLUT_KEY_UP, 2, 1},        {GLUT_KEY_UP, 3, 1},
      {GLUT_KEY_UP, 3, 1},    {GLUT_KEY_PAGE_DOWN, 2, 1}, {GLUT_KEY_PAGE_UP, 3, 1},
      {GLUT_KEY_RIGHT, 3, 2}, {GLUT_KEY_RIGHT, 3, 2},     {GLUT_KEY_LEFT, 3, 1},
      {GLUT_KEY_LEFT, 3, 1},
  };
  for (const auto& step : steps) {
    EXPECT_TRUE(apply_step_key(step.key));
    EXPECT_EQ(titled.layer, step.layer);
    EXPECT_EQ(titled.realization, step.realization);
  }
  EXPECT_FALSE(apply_step_key(GLUT_KEY_F1));
  EXPECT_FALSE(apply_step_key(GLUT_KEY_HOME));
}

TEST_F(TitledGrid, PageKeysStepATenthOfTheLayers) {
  std::string text = "deep model\n1 1 1 25\nz\n";
  for (int k = 0; k < 25; ++k) text += std::to_string(k) + "\n";
  load(text);
  EXPECT_TRUE(apply_step_key(GLUT_KEY_PAGE_UP));
  EXPECT_EQ(titled.layer, 3);
  EXPECT_TRUE(apply_step_key(GLUT_KEY_PAGE_UP));
  EXPECT_TRUE(apply_step_key(GLUT_KEY_PAGE_UP));
  EXPECT_EQ(titled.layer, 7);
  // One block: no realization line, and Right/Left change nothing.
  EXPECT_TRUE(apply_step_key(GLUT_KEY_RIGHT));
  EXPECT_EQ(titled.realization, 1);
  EXPECT_EQ(report_lines(),
            "  -> Color       <=> z\n  -> Uncertainty <=> z\n  -> Slice       <=> 7 of 25\n");
}

TEST_F(TitledGrid, StartLayerAndRealizationAreCheckedAgainstTheGrid) {
  load(realizations_file());
  struct {
    int slice;
    int realization;
    const char* err;
  } const cases[] = {
      {3, 2, ""},
      {4, 1, "--slice: the grid has 3 layers, read \"4\"\nRun with --help for more information.\n"},
      {1, 3,
       "--realization: the file has 2 realizations, read \"3\"\n"
       "Run with --help for more information.\n"},
  };
  for (const auto& c : cases) {
    viewer_options options;
    options.slice = c.slice;
    options.realization = c.realization;
    std::ostringstream err;
    EXPECT_EQ(apply_start_fields(options, err), std::string(c.err).empty());
    EXPECT_EQ(err.str(), c.err);
  }
  EXPECT_EQ(titled.layer, 3);
  EXPECT_EQ(titled.realization, 2);
}

// A column without a single valid value: grey on screen, and the report says so.
TEST_F(TitledGrid, AColumnWithoutDataIsNamedSoInTheReport) {
  load("masked grid\n2 2 1 1\nA\nB\n-999 0.5\n-999 -999\n");
  EXPECT_EQ(output, "Warning - " + path + ": 2 of 2 cells hold no data.\n");
  EXPECT_EQ(report_lines(), "  -> Color       <=> A (no data)\n  -> Uncertainty <=> B\n");
}

// A 2-D map of one block has neither line, and a plain-format file is not titled.
TEST_F(TitledGrid, PlainFormatIsLeftToItsOwnReader) {
  const std::string path = murk_test::write_temp_file("2 1\n1\np\n0.5\n0.5\n");
  murk_test::CapturedStdout captured;
  EXPECT_FALSE(read_titled_grid(path, {}, limits));
  EXPECT_EQ(captured.take(), "");
  load("KT3D ESTIMATES\n2 2 1 1 .5 .5 .5 1. 1. 1. 1\nEstimate\nEstimation Variance\n1 0\n2 0\n");
  EXPECT_EQ(report_lines(),
            "  -> Color       <=> Estimate\n  -> Uncertainty <=> Estimation Variance\n");
  EXPECT_FALSE(apply_step_key(GLUT_KEY_F2));
}

}  // namespace
