// The source tree's includes: the Python module -> editions -> core -> shaders, loaders,
// camera, pictures, each of those in the order of its folders below, never upward or sideways
// between folders of one rank, and no circle between units (a header and its source count as
// one unit, so a source that includes a header whose source includes the first one's header is
// a circle).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// How high a folder stands. A unit may include units of its own folder and of folders that
// stand lower; folders of the same rank stay apart.
int layer_of(const std::string& folder) {
  static const std::map<std::string, int> layers = {{"loaders/text", 0},
                                                    {"loaders/threads", 0},
                                                    {"loaders/input", 1},
                                                    {"loaders/rows", 1},
                                                    {"loaders/geometry", 2},
                                                    {"loaders/columns", 2},
                                                    {"loaders/color_files", 2},
                                                    {"loaders/headers", 3},
                                                    {"loaders/grids", 4},
                                                    {"loaders/plain", 5},
                                                    {"loaders/points", 5},
                                                    {"loaders/sections", 5},
                                                    {"loaders/layers", 6},
                                                    {"loaders/values", 6},
                                                    {"loaders/arrays", 7},
                                                    {"loaders/rasters", 7},
                                                    {"shaders/programs", 0},
                                                    {"shaders/cpu_blur", 0},
                                                    {"shaders/gl_blur", 1},
                                                    {"camera", 0},
                                                    {"pictures", 0},
                                                    {"core/state", 10},
                                                    {"core/keys", 11},
                                                    {"core/scene", 11},
                                                    {"core/overlays", 12},
                                                    {"core/probing", 13},
                                                    {"core/frame", 14},
                                                    {"core/app", 15},
                                                    {"properties", 20},
                                                    {"twochannel", 20},
                                                    {"python", 30}};
  const auto found = layers.find(folder);
  return found == layers.end() ? -1 : found->second;
}

// "core/frame/display" for src/core/frame/display.cpp and src/core/frame/display.h.
using unit = std::string;

std::map<unit, std::set<unit>> project_includes(const fs::path& src) {
  std::map<unit, std::set<unit>> graph;
  const std::regex include_line(R"re(^\s*#\s*include\s+"([a-z_]+(/[a-z0-9_]+)+)\.h")re");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (path.extension() != ".h" && path.extension() != ".cpp") continue;
    const unit from = (path.parent_path().lexically_relative(src) / path.stem()).string();
    graph[from];
    std::ifstream in(path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (std::regex_search(line, match, include_line) && match[1] != from)
        graph[from].insert(match[1]);
    }
  }
  return graph;
}

std::string folder_of(const unit& u) { return u.substr(0, u.rfind('/')); }

// A circle through `at`, as the units along it, or empty.
bool find_circle(const std::map<unit, std::set<unit>>& graph, const unit& at,
                 std::map<unit, int>& state, std::vector<unit>& path) {
  state[at] = 1;
  path.push_back(at);
  const auto edges = graph.find(at);
  if (edges != graph.end()) {
    for (const unit& next : edges->second) {
      if (state[next] == 1) {
        path.push_back(next);
        return true;
      }
      if (state[next] == 0 && find_circle(graph, next, state, path)) return true;
    }
  }
  state[at] = 2;
  path.pop_back();
  return false;
}

using include_graph = std::map<unit, std::set<unit>>;

// Every include that runs upward, sideways between folders, or into a folder without a rank,
// as "from includes to".
std::vector<std::string> misplaced_includes(const include_graph& graph) {
  std::vector<std::string> found;
  for (const auto& [from, targets] : graph) {
    const int from_layer = layer_of(folder_of(from));
    if (from_layer < 0) found.push_back("a folder without a rank: " + from);
    for (const unit& to : targets) {
      const int to_layer = layer_of(folder_of(to));
      if (to_layer < 0 || (to_layer >= from_layer && folder_of(to) != folder_of(from)))
        found.push_back(from + " includes " + to);
    }
  }
  return found;
}

// The units of the first circle found, or none.
std::vector<unit> first_circle(const include_graph& graph) {
  std::map<unit, int> state;
  for (const auto& entry : graph) {
    std::vector<unit> path;
    if (state[entry.first] == 0 && find_circle(graph, entry.first, state, path)) return path;
  }
  return {};
}

TEST(IncludeGraph, TheChecksFindAnUpwardIncludeASidewaysOneAndACircle) {
  const include_graph sound = {{"core/app/startup", {"core/state/viewer", "camera/trackball"}},
                               {"core/state/viewer", {"loaders/grids/grid_read"}},
                               {"loaders/grids/grid_read", {"loaders/text/file_message"}}};
  EXPECT_TRUE(misplaced_includes(sound).empty());
  EXPECT_TRUE(first_circle(sound).empty());

  include_graph upward = sound;
  upward["loaders/text/file_message"].insert("loaders/grids/grid_read");
  EXPECT_EQ(misplaced_includes(upward),
            std::vector<std::string>{"loaders/text/file_message includes loaders/grids/grid_read"});
  EXPECT_FALSE(first_circle(upward).empty());

  const include_graph sideways = {{"loaders/points/point_reader", {"loaders/plain/gslib_reader"}}};
  EXPECT_EQ(misplaced_includes(sideways).size(), 1u);
  const include_graph unranked = {{"core/elsewhere/thing", {}}};
  EXPECT_EQ(misplaced_includes(unranked).size(), 1u);

  const include_graph circle = {{"core/state/a", {"core/state/b"}},
                                {"core/state/b", {"core/state/a"}}};
  EXPECT_TRUE(misplaced_includes(circle).empty());
  EXPECT_EQ(first_circle(circle).size(), 3u);
}

TEST(IncludeGraph, IncludesRunDownwardOnly) {
  const auto graph = project_includes(fs::path(MURK_SOURCE_DIR) / "src");
  ASSERT_GT(graph.size(), 50u);
  for (const std::string& include : misplaced_includes(graph)) ADD_FAILURE() << include;
}

TEST(IncludeGraph, NoUnitsIncludeEachOtherInACircle) {
  const auto graph = project_includes(fs::path(MURK_SOURCE_DIR) / "src");
  std::string circle;
  for (const unit& u : first_circle(graph)) circle += u + " -> ";
  EXPECT_TRUE(circle.empty()) << "include circle: " << circle;
}

// The readers and the CPU blur are built and linked without GL; no GL header reaches them.
TEST(IncludeGraph, ReadersAndTheCpuBlurIncludeNoGlHeader) {
  const fs::path src = fs::path(MURK_SOURCE_DIR) / "src";
  const std::regex gl_include(R"re(^\s*#\s*include\s+<(GL|EGL)/)re");
  int files = 0;
  for (const char* folder : {"loaders", "shaders/cpu_blur"}) {
    for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      while (std::getline(in, line)) {
        EXPECT_FALSE(std::regex_search(line, gl_include)) << entry.path() << ": " << line;
      }
    }
  }
  EXPECT_GT(files, 20);
}

// GDAL is linked by the raster folder alone: no other source includes its headers.
TEST(IncludeGraph, OnlyTheRasterFolderIncludesGdal) {
  const fs::path src = fs::path(MURK_SOURCE_DIR) / "src";
  const std::regex gdal_include(R"re(^\s*#\s*include\s+<(gdal|ogr|cpl)[a-z_]*\.h>)re");
  int found = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const bool allowed = entry.path().parent_path() == src / "loaders" / "rasters";
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, gdal_include)) continue;
      EXPECT_TRUE(allowed) << entry.path() << ": " << line;
      ++found;
    }
  }
  EXPECT_GT(found, 0);
}

}  // namespace
