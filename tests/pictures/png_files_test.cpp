// Writing pictures and naming snapshots, without a GL context.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "pictures/numbered_name.h"
#include "pictures/png_writer.h"
#include "pictures/snapshot_name.h"
#include "support/png_reading.h"

namespace {

namespace fs = std::filesystem;

class PngFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "murk_png_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

// 3 x 2 pixels, each a different colour, so a flip or a channel swap shows.
rgb_image small_picture() {
  rgb_image image;
  image.width = 3;
  image.height = 2;
  image.bytes = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  return image;
}

TEST_F(PngFiles, WritesEightBitRgbTopRowFirst) {
  const std::string path = (dir_ / "picture.png").string();
  ASSERT_EQ(write_png(path, small_picture()), "");
  const murk_test::PngPixels read = murk_test::read_png(path);
  ASSERT_EQ(read.error, "");
  EXPECT_EQ(read.width, 3);
  EXPECT_EQ(read.height, 2);
  EXPECT_EQ(read.channels, 3);
  EXPECT_EQ(read.rgb, small_picture().bytes);
}

struct WriteFailure {
  const char* name;
  const char* file;  // inside the scratch folder
  bool read_only_folder;
  const char* reason;
};

void PrintTo(const WriteFailure& c, std::ostream* os) { *os << c.name; }

class PngWriteFailures : public PngFiles, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(PngWriteFailures, GiveTheSystemsReasonAndLeaveNoFile) {
  const WriteFailure& c = GetParam();
  fs::create_directory(dir_ / "folder");
  if (c.read_only_folder) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  const std::string path = (dir_ / c.file).string();
  EXPECT_EQ(write_png(path, small_picture()), c.reason);
  if (std::string(c.file) != "folder") {
    EXPECT_FALSE(fs::exists(path));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PngWriteFailures,
    ::testing::Values(WriteFailure{"missing_folder", "missing/picture.png", false,
                                   "No such file or directory"},
                      WriteFailure{"path_is_a_folder", "folder", false, "Is a directory"},
                      WriteFailure{"read_only_folder", "picture.png", true, "Permission denied"}),
    [](const ::testing::TestParamInfo<WriteFailure>& info) {
      return std::string(info.param.name);
    });

TEST(PngMessage, NamesThePathAndTheReason) {
  EXPECT_EQ(cannot_write_message("shots/murkview-0001.png", "Permission denied"),
            "Error - cannot write shots/murkview-0001.png: Permission denied");
}

TEST(SnapshotName, TakesTheFirstFreeNumber) {
  struct Case {
    std::set<std::string> taken;
    const char* expected;
  };
  const Case cases[] = {
      {{}, "murkviewd-0001.png"},
      {{"murkviewd-0001.png", "murkviewd-0002.png"}, "murkviewd-0003.png"},
      // A gap is filled before later numbers.
      {{"murkviewd-0001.png", "murkviewd-0003.png"}, "murkviewd-0002.png"},
      // Another program's pictures do not count.
      {{"murkview-0001.png"}, "murkviewd-0001.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(next_snapshot_name("murkviewd",
                                 [&](const std::string& name) { return c.taken.count(name) > 0; }),
              c.expected);
  }
}

// A user's name with one number field: only %d and %0Nd count, %% is a percent sign, and
// nothing else in the name is ever read as a conversion.
TEST(NumberedName, OneFieldFormattedHereOrNone) {
  struct {
    const char* pattern;
    int number;
    const char* name;  // nullptr: refused
  } const cases[] = {
      {"run%03d.png", 7, "run007.png"},     {"run%03d.png", 1234, "run1234.png"},
      {"%d.png", 12, "12.png"},             {"a%%b%02d%%.png", 3, "a%b03%.png"},
      {"r%01d", 5, "r5"},                   {"r%09d", 5, "r000000005"},
      {"out.png", 1, nullptr},              {"%d%d.png", 1, nullptr},
      {"%s%d.png", 1, nullptr},             {"%n%d", 1, nullptr},
      {"%3d.png", 1, nullptr},              {"%00d.png", 1, nullptr},
      {"%010d.png", 1, nullptr},            {"%x.png", 1, nullptr},
      {"%.png", 1, nullptr},                {"name%", 1, nullptr},
      {"%%d.png", 1, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const std::optional<numbered_name> name = parse_numbered_name(c.pattern);
    ASSERT_EQ(name.has_value(), c.name != nullptr);
    if (name) {
      EXPECT_EQ(name->format(c.number), c.name);
    }
  }
}

TEST(SnapshotName, GrowsADigitAfter9999) {
  EXPECT_EQ(next_snapshot_name("murkview",
                               [](const std::string& name) {
                                 return name.size() == std::string("murkview-0000.png").size();
                               }),
            "murkview-10000.png");
}

TEST_F(PngFiles, WorkingDirectoryEntriesOfAnyKindAreTaken) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  std::ofstream("murkview-0001.png") << "x";
  fs::create_directory("murkview-0002.png");
  fs::create_symlink("nowhere", "murkview-0003.png");
  EXPECT_EQ(next_free_snapshot_name("murkview"), "murkview-0004.png");
  fs::current_path(before);
}

}  // namespace
