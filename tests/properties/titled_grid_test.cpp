// murkviewd's files with a title line, without a window: what is kept, the step keys over
// layers and realizations, the start layer and realization, and the report's lines.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "core/key_presses.h"
#include "core/keyboard.h"
#include "properties/property_edition.h"
#include "support/captured_stdout.h"

namespace {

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
    output = murk_test::load_data(data, path, slice, view, options);
  }

  std::string report_lines() {
    return murk_test::written_text(
        [this](std::FILE* out) { data.write_field_lines(out, view); });
  }

  bool step(int key) { return apply_special_key(view, data, key); }
  const property_state& properties() const { return data.properties(); }

  property_edition data;
  slice_data slice;
  view_state view;
  std::string output;
  std::string path;
};

TEST_F(TitledGrid, EveryColumnIsAPropertyWithTheStatisticsFirst) {
  load(realizations_file());
  EXPECT_EQ(output, "");
  EXPECT_EQ(slice.u_size, 2);
  EXPECT_EQ(slice.v_size, 2);
  ASSERT_EQ(properties().count, 7);
  EXPECT_EQ(properties().names,
            (std::vector<std::string>{"Porosity mean", "Porosity standard deviation",
                                      "Porosity P10", "Porosity P50", "Porosity P90",
                                      "Porosity P(> 21.5)", "Porosity realization 1"}));
  EXPECT_EQ(view.color_field, 0);
  EXPECT_EQ(view.uncertainty_field, 1);
  EXPECT_EQ(data.channels(view).validity, titled_validity_channel);
  EXPECT_TRUE(slice.is_map);
  EXPECT_EQ(report_lines(),
            "  -> Color       <=> Porosity mean\n"
            "  -> Uncertainty <=> Porosity standard deviation\n"
            "  -> Slice       <=> 1 of 3\n"
            "  -> Realization <=> 1 of 2\n"
            "  -> Threshold   <=> 21.5\n");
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
  for (const auto& s : steps) {
    EXPECT_TRUE(step(s.key));
    EXPECT_EQ(view.layer, s.layer);
    EXPECT_EQ(view.realization, s.realization);
  }
  EXPECT_FALSE(step(GLUT_KEY_F1));
  EXPECT_FALSE(step(GLUT_KEY_HOME));
}

TEST_F(TitledGrid, PageKeysStepATenthOfTheLayers) {
  std::string text = "deep model\n1 1 1 25\nz\n";
  for (int k = 0; k < 25; ++k) text += std::to_string(k) + "\n";
  load(text);
  EXPECT_TRUE(step(GLUT_KEY_PAGE_UP));
  EXPECT_EQ(view.layer, 3);
  EXPECT_TRUE(step(GLUT_KEY_PAGE_UP));
  EXPECT_TRUE(step(GLUT_KEY_PAGE_UP));
  EXPECT_EQ(view.layer, 7);
  // One block: no realization line, and Right/Left change nothing.
  EXPECT_TRUE(step(GLUT_KEY_RIGHT));
  EXPECT_EQ(view.realization, 1);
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
    view_state chosen;
    EXPECT_EQ(data.choose_start(options, chosen, err), std::string(c.err).empty());
    EXPECT_EQ(err.str(), c.err);
    if (err.str().empty()) {
      EXPECT_EQ(chosen.layer, 3);
      EXPECT_EQ(chosen.realization, 2);
    }
  }
}

// A column without a single valid value: grey on screen, and the report says so.
TEST_F(TitledGrid, AColumnWithoutDataIsNamedSoInTheReport) {
  load("masked grid\n2 2 1 1\nA\nB\n-999 0.5\n-999 -999\n");
  EXPECT_EQ(output, "Warning - " + path + ": 2 of 2 cells hold no data.\n");
  EXPECT_EQ(report_lines(), "  -> Color       <=> A (no data)\n  -> Uncertainty <=> B\n");
}

// A 2-D map of one block has neither line, and a plain-format file is not titled.
TEST_F(TitledGrid, PlainFormatIsLeftToItsOwnReader) {
  load("2 1\n1\np\n0.5\n0.5\n");
  EXPECT_EQ(output, "");
  EXPECT_FALSE(data.titled());
  EXPECT_FALSE(slice.is_map);
  property_edition titled;
  murk_test::load_text(titled, "KT3D ESTIMATES\n2 2 1 1 .5 .5 .5 1. 1. 1. 1\nEstimate\nEstimation Variance\n1 0\n2 0\n",
                       slice, view);
  EXPECT_EQ(murk_test::written_text([&](std::FILE* out) { titled.write_field_lines(out, view); }),
            "  -> Color       <=> Estimate\n  -> Uncertainty <=> Estimation Variance\n");
  EXPECT_FALSE(apply_special_key(view, titled, GLUT_KEY_F2));
}

}  // namespace
