// Names read from a data file reach the terminal and the window only made safe: in the
// report, in the usage error of --color, in the legend; a file that is not text at all is
// refused in one line and the program ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/key_presses.h"
#include "properties/property_edition.h"
#include "support/captured_stdout.h"
#include "twochannel/channel_edition.h"

namespace {

const std::string escape = "por\x1b[2Josity";  // clears the screen when printed raw
const std::string accented = "Porosit\xc3\xa9";
const std::string bell = "a\x07" "b";


TEST(HostileNames, ReportAndUsageErrorShowThemEscaped) {
  property_edition data;
  slice_data slice;
  view_state view;
  murk_test::load_text(data, murk_test::plain_property_file({escape, accented, bell}), slice, view);
  view.uncertainty_field = 2;
  const std::string report = murk_test::written_text(
      [&](std::FILE* out) { data.write_field_lines(out, view); });
  EXPECT_EQ(report,
            "  -> Color       <=> por\\x1B[2Josity\n"
            "  -> Uncertainty <=> a\\x07b\n");

  viewer_options options;
  options.color_property = "nope\x1b]0;x\x07";
  std::ostringstream err;
  EXPECT_FALSE(data.choose_start(options, view, err));
  EXPECT_EQ(err.str(),
            "--color: the data has no property \"nope\\x1B]0;x\\x07\"; it has 1 "
            "por\\x1B[2Josity, 2 " + accented + ", 3 a\\x07b\n"
            "Run with --help for more information.\n");
}

TEST(HostileNames, LegendShowsThemInTheWindowFontsCharacters) {
  property_edition data;
  slice_data slice;
  view_state view;
  murk_test::load_text(data, "kriged model\n2 2 1 1\n" + accented + "\n" + escape + "\n0 1\n2 3\n",
                       slice, view);
  EXPECT_EQ(slice.legend.name, "Porosit?");
  view.color_field = 1;
  data.sync(view, slice);
  EXPECT_EQ(slice.legend.name, "por\\x1B[2Josity");
}

// The bytes of a bzip2 file, then text: the program stops after its one line.
TEST(HostileNames, AFileThatIsNotTextEndsStartUpAfterOneLine) {
  const std::string path = murk_test::write_temp_file(std::string("BZh91AY&SY") + "\x01\x02");
  viewer_options options;
  options.data_path = path;
  options.render_path = "unattended.png";  // no pause
  slice_data slice;
  for (const bool properties : {true, false}) {
    property_edition murkviewd;
    channel_edition murkview;
    edition& data = properties ? static_cast<edition&>(murkviewd) : murkview;
    murk_test::CapturedStdout captured;
    data.load(options, read_limits{4096}, slice);
    EXPECT_FALSE(data.ready(options));
    EXPECT_EQ(captured.take(), "Error - " + path +
                                   ": this is a bzip2-compressed file, not text; unpack it first.\n");
  }
}

}  // namespace
