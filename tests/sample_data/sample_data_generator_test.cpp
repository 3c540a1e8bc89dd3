// The committed sample files are exactly what the generator writes, so they can only
// change through the generator.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sample_data/sample_file_reading.h"

namespace {

using sample_data_test::committed_data_path;
using sample_data_test::read_bytes;

const char* const sample_files[] = {"data.gslib", "colormap.dat", "canvas.dat", "channels.dat"};

class SampleDataGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the trailing XXXXXX in place, so the pattern has to be a writable string;
    // the unique name gives each test its own directory.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "murk_sample_data_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs the generator with the given (already quoted) arguments, its messages sent to
  // a file; returns the exit status.
  int run_generator(const std::string& arguments) {
    // The single quotes keep a path with spaces one shell word. 2>&1 comes after the redirection
    // to the file, so stderr lands there as well as stdout.
    const std::string command = std::string("'") + MURK_SAMPLE_GENERATOR + "' " + arguments +
                                " > '" + dir_ + "/messages' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. A shell ended by a signal gives -1,
    // which matches no status the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string messages() const { return read_bytes(dir_ + "/messages"); }

  std::string dir_;
};

TEST_F(SampleDataGenerator, RegeneratesTheCommittedFilesByteForByte) {
  ASSERT_EQ(run_generator("'" + dir_ + "'"), 0) << messages();
  EXPECT_EQ(messages(), "");
  for (const char* name : sample_files) {
    const std::string committed = read_bytes(committed_data_path(name));
    // read_bytes returns an empty string for an unreadable file, so without this check two missing
    // files would compare equal.
    ASSERT_FALSE(committed.empty()) << name << " is missing from data/";
    EXPECT_TRUE(read_bytes(dir_ + "/" + name) == committed)
        << "data/" << name
        << " differs from what make_sample_data writes; regenerate it with make data";
  }
}

TEST_F(SampleDataGenerator, FailsWithOneLineOnAMissingDirectoryOrArgument) {
  EXPECT_EQ(run_generator("'" + dir_ + "/missing'"), 1);
  EXPECT_EQ(messages(), "make_sample_data: cannot write " + dir_ + "/missing/data.gslib\n");

  // A missing argument exits with 2, which tells it apart from the 1 of a failed write.
  EXPECT_EQ(run_generator(""), 2);
  EXPECT_EQ(messages(), "usage: make_sample_data <output dir>\n");
}

}  // namespace
