// The snapshot key's file holds exactly the frame in the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/display.h"
#include "core/snapshot.h"
#include "core/viewer_state.h"
#include "properties/property_state.h"
#include "shaders/blur_cache.h"
#include "shaders/slice_scene.h"
#include "support/gl_test_window.h"
#include "support/png_reading.h"

namespace {

namespace fs = std::filesystem;

class SnapshotGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "murk_snapshot_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    before_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(before_);
    fs::remove_all(dir_);
    murk_test::reset_slice_state();
  }
  fs::path dir_;
  fs::path before_;
};

// Pixels of a saved picture (rows from the top) that differ from a frame read back
// (rows from the bottom).
int mismatched_pixels(const murk_test::PngPixels& saved, const std::vector<murk_test::Rgba8>& frame,
                      int w, int h) {
  int mismatched = 0;
  for (int row = 0; row < h; ++row) {
    for (int x = 0; x < w; ++x) {
      const auto& p = frame[static_cast<std::size_t>(h - 1 - row) * w + x];
      const std::size_t at = (static_cast<std::size_t>(row) * w + x) * 3;
      if (saved.rgb[at] != p[0] || saved.rgb[at + 1] != p[1] || saved.rgb[at + 2] != p[2]) {
        ++mismatched;
      }
    }
  }
  return mismatched;
}

TEST_F(SnapshotGLTest, FileHoldsTheFrameAtTheWindowSize) {
  // Not square, so a swapped width and height shows.
  const int w = 150;
  const int h = 110;
  murk_test::open_viewer_window(w, h);
  const murk_test::SliceFixture fixture;
  murk_test::set_slice_state(murk_test::SliceMode::texture, {0.7f, 3, true});

  EXPECT_EQ(save_snapshot("murkviewd"), "Saved murkviewd-0001.png");
  draw_frame();
  const auto frame = murk_test::read_back_buffer(w, h);
  const murk_test::PngPixels saved = murk_test::read_png("murkviewd-0001.png");
  ASSERT_EQ(saved.error, "");
  ASSERT_EQ(saved.width, w);
  ASSERT_EQ(saved.height, h);
  EXPECT_EQ(mismatched_pixels(saved, frame, w, h), 0);

  EXPECT_EQ(save_snapshot("murkviewd"), "Saved murkviewd-0002.png");
}

// While the window's frames build the blur cache over several frames and show a
// preview, the picture holds the frame of the complete cache, and the window's frames
// go on building progressively afterwards.
TEST_F(SnapshotGLTest, BlurPictureHoldsTheCompleteCacheWhileItIsBuilt) {
  const int w = 96;
  const int h = 80;
  murk_test::open_viewer_window(w, h);
  const murk_test::SliceFixture fixture;
  murk_test::set_slice_state(murk_test::SliceMode::blur, {1.0f, 3, false});
  uncertainty_field = 1;
  invalidate_blur_cache();
  draw_frame();
  const auto complete = murk_test::read_back_buffer(w, h);

  // So few samples a frame that even this small slice gets a preview.
  const std::size_t frame_samples = 1000;
  set_blur_cache_frame_samples(frame_samples);
  invalidate_blur_cache();
  draw_frame();
  ASSERT_TRUE(blur_cache_building());
  EXPECT_EQ(save_snapshot("murkviewd"), "Saved murkviewd-0001.png");
  EXPECT_FALSE(blur_cache_building());
  EXPECT_EQ(blur_cache_frame_samples(), frame_samples);
  set_blur_cache_frame_samples(0);
  uncertainty_field = 0;

  const murk_test::PngPixels saved = murk_test::read_png("murkviewd-0001.png");
  ASSERT_EQ(saved.error, "");
  ASSERT_EQ(saved.width, w);
  ASSERT_EQ(saved.height, h);
  EXPECT_EQ(mismatched_pixels(saved, complete, w, h), 0);
}

TEST_F(SnapshotGLTest, UnwritableFolderGivesTheErrorLine) {
  murk_test::open_viewer_window(64, 64);
  // A working folder that no longer exists refuses new files, even to root.
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove(dir_ / "gone");
  EXPECT_EQ(save_snapshot("murkview"),
            "Error - cannot write murkview-0001.png: No such file or directory");
}

}  // namespace
