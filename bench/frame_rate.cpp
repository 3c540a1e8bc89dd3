// Frame rates of the slice modes in a 512 x 512 window on the bundled data, beside a
// blur program written straight from its formulas (the baseline), with the largest
// per-channel difference between our blurred frames and the baseline's, on the
// bundled data and on a fixture of sharp full-range edges.
//
// Run from the build directory (the viewer's data lies at ../data). Arguments:
//   --radii=1,3,8,20   blur radii to time (the baseline takes minutes at radius 20)
#include <GL/glew.h>
#include <GL/freeglut.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "baseline_blur_glsl.h"
#include "core/callbacks.h"
#include "core/display.h"
#include "core/edition.h"
#include "properties/property_state.h"
#include "core/startup.h"
#include "core/viewer_state.h"
#include "shaders/blur_cache.h"

namespace {

using pixel = std::array<std::uint8_t, 4>;
using clock_type = std::chrono::steady_clock;

constexpr int window_side = 512;
constexpr int fixture_window_side = 160;  // the baseline is too slow for more on the fixture

struct frames {
  double ms_per_frame = 0;
  double first_ms = 0;  // the first frame, which builds programs and the cache
  int count = 0;
  std::vector<pixel> image;
};

double ms_since(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

frames draw_frames(int count, int side) {
  frames out;
  out.count = count;
  auto start = clock_type::now();
  draw_frame();
  glFinish();
  out.first_ms = ms_since(start);
  start = clock_type::now();
  for (int i = 0; i < count; ++i) {
    draw_frame();
    glFinish();
  }
  out.ms_per_frame = ms_since(start) / count;
  out.image.resize(static_cast<std::size_t>(side) * side);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, out.image.data());
  return out;
}

// Largest difference in 8-bit levels over r, g, b.
int largest_difference(const std::vector<pixel>& a, const std::vector<pixel>& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a[i][c] - b[i][c]));
  }
  return worst;
}

void set_mode(bool texture, bool blur) {
  option_enabled[OPTION_TEXTURE] = texture;
  option_enabled[OPTION_BLUR] = blur;
}

// Selects which blur text the builder compiles: ours or the baseline.
void use_blur_text(const char* text) {
  if (blur_shader_source == text) return;
  if (blur_program != 0) glDeleteProgram(blur_program);
  blur_program = 0;
  blur_shader_source = text;
}

void print_row(const char* mode, int radius, const frames& f, double baseline_ms, double plain_ms,
               int difference, bool rebuild) {
  char name[48];
  if (radius > 0) {
    std::snprintf(name, sizeof name, "%s r=%d", mode, radius);
  } else {
    std::snprintf(name, sizeof name, "%s", mode);
  }
  std::printf("%-20s %6d %11.2f", name, f.count, f.ms_per_frame);
  if (rebuild) {
    std::printf(" %11.1f", std::max(0.0, f.first_ms - f.ms_per_frame));
  } else {
    std::printf(" %11s", "");
  }
  if (baseline_ms > 0) {
    std::printf(" %11.2f", baseline_ms / f.ms_per_frame);
  } else {
    std::printf(" %11s", "");
  }
  std::printf(" %8.2f", f.ms_per_frame / plain_ms);
  if (difference >= 0) std::printf(" %9d/255", difference);
  std::printf("\n");
  std::fflush(stdout);
}

// A lookup of sharp full-range edges: blocks of 0 and 1 in the colour channel with
// one-texel lines through them, and an uncertainty of 0 so the frame is fully blurred.
void upload_sharp_fixture(GLuint& name) {
  const int u = 40;
  const int v = 30;
  std::vector<float> texels(static_cast<std::size_t>(u) * v * 4, 0.0f);
  for (int y = 0; y < v; ++y) {
    for (int x = 0; x < u; ++x) {
      float value = ((x / 5) + (y / 4)) % 2 == 0 ? 1.0f : 0.0f;
      if (x == 17 || y == 11) value = 1.0f - value;
      texels[(static_cast<std::size_t>(y) * u + x) * 4 + 0] = value;
    }
  }
  if (name == 0) glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, u, v, 0, GL_RGBA, GL_FLOAT, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  u_size = u;
  v_size = v;
}

std::vector<int> parse_radii(int argc, char** argv) {
  std::vector<int> radii{1, 3, 8, 20};
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--radii=", 8) != 0) continue;
    radii.clear();
    for (const char* p = argv[i] + 8; *p != '\0';) {
      char* end = nullptr;
      const long r = std::strtol(p, &end, 10);
      if (end == p || r < 1 || r > 100) {
        std::printf("frame_rate: --radii takes radii from 1 to 100, separated by commas\n");
        std::exit(2);
      }
      radii.push_back(static_cast<int>(r));
      p = *end == ',' ? end + 1 : end;
    }
  }
  return radii;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> radii = parse_radii(argc, argv);
  glutInit(&argc, argv);
  glutInitWindowSize(window_side, window_side);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("Uncertainty visualization");
  glutDisplayFunc([] {});
  prepare_edition_state();
  init();
  if (!slice_data_ready()) return 1;
  manipulator.set_dolly_distance(-2.0f);
  reshape(window_side, window_side);
  for (int i = 0; i < 5; ++i) glutMainLoopEvent();
  const char* our_blur = blur_shader_source;

  std::printf("\nFrame rates: %d x %d window, bundled data %d x %d, %s\n", window_side, window_side,
              u_size, v_size, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::printf("%-20s %6s %11s %11s %11s %8s %13s\n", "mode", "frames", "ms/frame", "rebuild ms",
              "x baseline", "x plain", "max diff");
  set_mode(false, false);
  const frames plain = draw_frames(100, window_side);
  print_row("plain", 0, plain, 0, plain.ms_per_frame, -1, false);
  set_mode(true, false);
  print_row("texture", 0, draw_frames(100, window_side), 0, plain.ms_per_frame, -1, false);

  set_mode(false, true);
  for (int radius : radii) {
    blur_radius = radius;
    const int slow_frames = radius <= 3 ? 3 : 1;
    use_blur_text(bench::baseline_blur_glsl);
    set_blur_cache_enabled(false);
    const frames baseline = draw_frames(slow_frames, window_side);
    print_row("blur baseline", radius, baseline, baseline.ms_per_frame, plain.ms_per_frame, -1,
              false);
    use_blur_text(our_blur);
    const frames exact = draw_frames(slow_frames, window_side);
    print_row("blur exact", radius, exact, baseline.ms_per_frame, plain.ms_per_frame,
              largest_difference(exact.image, baseline.image), false);
    // The machine's load drifts during the run: the plain mode is timed again
    // right before the cached blur, and the ratio uses that time.
    set_mode(false, false);
    const frames plain_now = draw_frames(100, window_side);
    set_mode(false, true);
    set_blur_cache_enabled(true);
    const frames cached = draw_frames(100, window_side);
    print_row(blur_cache_used() ? "blur cached" : "blur (no cache)", radius, cached,
              baseline.ms_per_frame, plain_now.ms_per_frame,
              largest_difference(cached.image, baseline.image), true);
  }

  // Sharp edges, fully blurred, in a smaller window: differences only.
  std::printf("\nSharp full-range edges (40 x 30 fixture, %d x %d window), fully blurred:\n",
              fixture_window_side, fixture_window_side);
  glutReshapeWindow(fixture_window_side, fixture_window_side);
  for (int i = 0; i < 5; ++i) glutMainLoopEvent();
  reshape(fixture_window_side, fixture_window_side);
  GLuint fixture = 0;
  upload_sharp_fixture(fixture);
  lookup_texture = fixture;
  color_field = 0;
  uncertainty_field = 1;
  for (int radius : radii) {
    blur_radius = radius;
    use_blur_text(bench::baseline_blur_glsl);
    set_blur_cache_enabled(false);
    const frames baseline = draw_frames(1, fixture_window_side);
    use_blur_text(our_blur);
    const frames exact = draw_frames(1, fixture_window_side);
    set_blur_cache_enabled(true);
    const frames cached = draw_frames(1, fixture_window_side);
    std::printf("  r=%-3d exact %d/255, cached %d/255%s\n", radius,
                largest_difference(exact.image, baseline.image),
                largest_difference(cached.image, baseline.image),
                blur_cache_used() ? "" : " (cache not used)");
  }
  return 0;
}
