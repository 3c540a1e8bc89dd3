// Frame times and accuracy of the slice modes on generated slices of several sizes,
// in a 512 x 512 window with the bundled colour map: ms/frame, the ratio to the plain
// mode, after a change of radius the time until the blur cache is complete (built over
// frames as the window builds it) and the first frame's wait, the cache's largest GL memory, and
// the largest difference from the formulas (evaluated on the CPU) at sample pixels where the slice
// is smooth and where it has sharp full-range edges. The slice's uncertainty is 0 everywhere, so
// blur frames are fully blurred.
//
// Run from the build directory (the viewer's data lies at ../data). Arguments:
//   --sizes=240x180,1000x1000   slice sizes
//   --radii=1,3,8               blur radii
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/display.h"
#include "core/viewer.h"
#include "properties/property_edition.h"
#include "shaders/blur_cache.h"
#include "support/slice_pick.h"
#include "support/slice_reference.h"

namespace {

using clock_type = std::chrono::steady_clock;
using murk_test::Color;

constexpr int window_side = 512;

// The viewer the frames are drawn by, started as the program starts.
viewer* bench = nullptr;

struct slice_size {
  int u;
  int v;
};

struct timing {
  double ms_per_frame = 0;  // median over the timed frames
  double plain_ms = 0;      // median of the plain frames drawn between them
  double first_ms = 0;      // the first frame, which builds programs
  int count = 0;
};

double ms_since(clock_type::time_point start) {
  return std::chrono::duration<double, std::milli>(clock_type::now() - start).count();
}

void set_mode(bool texture, bool blur) {
  bench->view.mode = texture ? slice_mode::texture : blur ? slice_mode::blur : slice_mode::plain;
}

double frame_ms() {
  const auto start = clock_type::now();
  draw_frame(*bench);
  glFinish();
  return ms_since(start);
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

// Frames of a mode, each after a plain frame so that both see the same load on a
// machine shared with other work: up to `most` pairs, fewer when slow (about 3 s).
timing time_against_plain(bool texture, bool blur, int most) {
  timing out;
  set_mode(texture, blur);
  out.first_ms = frame_ms();
  std::vector<double> plain;
  std::vector<double> mode;
  const auto start = clock_type::now();
  while (out.count < most && (out.count == 0 || ms_since(start) < 3000.0)) {
    set_mode(false, false);
    plain.push_back(frame_ms());
    set_mode(texture, blur);
    mode.push_back(frame_ms());
    ++out.count;
  }
  out.ms_per_frame = median(mode);
  out.plain_ms = median(plain);
  return out;
}

// The generated slice: channel 0 smooth waves over the lower half and blocks of 0 and 1
// over the upper half (sharp full-range edges, blocks 5 x 4 texels, so that every
// sample pixel lies near edges at any slice size), channel 1 an uncertainty of 0.
std::vector<std::uint8_t> make_slice(slice_size size) {
  std::vector<std::uint8_t> texels(static_cast<std::size_t>(size.u) * size.v * 4, 0);
  const int block_u = 5;
  const int block_v = 4;
  for (int y = 0; y < size.v; ++y) {
    for (int x = 0; x < size.u; ++x) {
      const double s = (x + 0.5) / size.u;
      const double t = (y + 0.5) / size.v;
      double value = 0.5 + 0.3 * std::sin(9.0 * s + 2.0 * t) * std::cos(7.0 * t - 3.0 * s);
      if (t > 0.5) value = ((x / block_u) + (y / block_v)) % 2 == 0 ? 1.0 : 0.0;
      const std::size_t i = (static_cast<std::size_t>(y) * size.u + x) * 4;
      texels[i] = static_cast<std::uint8_t>(std::lround(value * 255.0));
      texels[i + 3] = 255;
    }
  }
  return texels;
}

void upload_slice(slice_size size, const std::vector<std::uint8_t>& texels) {
  glBindTexture(GL_TEXTURE_2D, bench->gl->lookup_texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.u, size.v, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  bench->slice.u_size = size.u;
  bench->slice.v_size = size.v;
  ++bench->slice.colour_generation;
}

murk_test::ReferenceTexture slice_model(slice_size size, const std::vector<std::uint8_t>& texels) {
  std::vector<Color> colors(static_cast<std::size_t>(size.u) * size.v);
  for (std::size_t i = 0; i < colors.size(); ++i) {
    for (int c = 0; c < 4; ++c) colors[i][c] = texels[i * 4 + c] / 255.0f;
  }
  return murk_test::ReferenceTexture(size.u, size.v, colors, false);
}

murk_test::ReferenceTexture colormap_model() {
  GLint width = 0;
  glBindTexture(GL_TEXTURE_1D, bench->gl->colormap_texture);
  glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
  std::vector<Color> entries(static_cast<std::size_t>(std::max(width, 1)));
  if (width > 0) glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_FLOAT, entries.data());
  glBindTexture(GL_TEXTURE_1D, 0);
  return murk_test::ReferenceTexture(static_cast<int>(entries.size()), 1, entries, false);
}

// A window pixel and the lookup coordinate at its centre.
struct sample_pixel {
  int x;
  int y;
  float s;
  float t;
};

// Pixels on a grid over the part of the slice with t in [t0, t1], away from its rim.
std::vector<sample_pixel> sample_pixels(float t0, float t1) {
  cam::Matrix4 camera;
  bench->camera.transform_matrix(camera);
  std::vector<sample_pixel> out;
  for (int y = 5; y < window_side - 40; y += 61) {
    for (int x = 5; x < window_side; x += 67) {
      float s = 0.0f;
      float t = 0.0f;
      if (!murk_test::slice_coord_at_pixel(camera.data(), x, y, s, t)) continue;
      if (s < 0.03f || s > 0.97f || t < t0 || t > t1) continue;
      out.push_back({x, y, s, t});
    }
  }
  return out;
}

// Largest difference in 8-bit levels over r, g, b between the frame just drawn and the
// formulas of the mode at the sample pixels.
int largest_difference(const std::vector<sample_pixel>& pixels, const murk_test::SliceInputs& in,
                       const view_state& settings, slice_mode mode) {
  std::vector<std::uint8_t> frame(static_cast<std::size_t>(window_side) * window_side * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, window_side, window_side, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
  int worst = 0;
  for (const sample_pixel& p : pixels) {
    const Color want = murk_test::slice_color(in, settings, mode, p.s, p.t);
    const std::size_t i = (static_cast<std::size_t>(p.y) * window_side + p.x) * 4;
    for (int c = 0; c < 3; ++c) {
      worst =
          std::max(worst, std::abs(frame[i + c] - static_cast<int>(std::lround(want[c] * 255))));
    }
  }
  return worst;
}

template <typename T, typename Parse>
std::vector<T> parse_list(int argc, char** argv, const char* option, std::vector<T> list,
                          Parse parse) {
  const std::size_t length = std::strlen(option);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], option, length) != 0) continue;
    list.clear();
    std::string rest = argv[i] + length;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      T item;
      if (!parse(rest.substr(0, comma), item)) {
        std::printf("frame_rate: bad item in %s\n", argv[i]);
        std::exit(2);
      }
      list.push_back(item);
      rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    }
  }
  return list;
}

bool parse_radius(const std::string& word, int& radius) {
  return std::sscanf(word.c_str(), "%d", &radius) == 1 && radius >= 1 && radius <= 1000;
}

bool parse_size(const std::string& word, slice_size& size) {
  return std::sscanf(word.c_str(), "%dx%d", &size.u, &size.v) == 2 && size.u >= 1 && size.v >= 1 &&
         size.u <= 16384 && size.v <= 16384;
}

// After a key that changes the blurred colour, as in the window: the first frame, and
// the time until the frame that shows the complete cache.
struct rebuild_timing {
  double first_ms = -1;
  double complete_ms = -1;
};

rebuild_timing time_rebuild(int radius) {
  set_mode(false, true);
  blur_cache& cache = bench->gl->blur;
  cache.set_frame_samples(window_blur_frame_samples);
  bench->view.blur_radius = radius;
  rebuild_timing out;
  const auto start = clock_type::now();
  out.first_ms = frame_ms();
  while (cache.building()) frame_ms();
  out.complete_ms = ms_since(start);
  cache.set_frame_samples(0);
  return out;
}

void print_row(slice_size size, const char* mode, int radius, const timing& f,
               const rebuild_timing& rebuild, double cache_mb, int smooth, int edges) {
  char slice[24];
  std::snprintf(slice, sizeof slice, "%dx%d", size.u, size.v);
  char r[16] = "";
  if (radius > 0) std::snprintf(r, sizeof r, "%d", radius);
  std::printf("%-10s %-12s %4s %9.2f %7.2f", slice, mode, r, f.ms_per_frame,
              f.ms_per_frame / f.plain_ms);
  if (rebuild.complete_ms >= 0) {
    std::printf(" %9.0f %9.0f %8.1f", rebuild.complete_ms, rebuild.first_ms, cache_mb);
  } else {
    std::printf(" %9s %9s %8s", "", "", "");
  }
  if (smooth >= 0) {
    std::printf(" %6d %6d\n", smooth, edges);
  } else {
    std::printf(" %6s %6s\n", "", "");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<slice_size> sizes = parse_list(
      argc, argv,
      "--sizes=", std::vector<slice_size>{{240, 180}, {1000, 1000}, {2000, 2000}, {4096, 4096}},
      parse_size);
  const std::vector<int> radii =
      parse_list(argc, argv, "--radii=", std::vector<int>{1, 3, 8, 20, 64, 200}, parse_radius);
  glutInit(&argc, argv);
  glutInitWindowSize(window_side, window_side);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("Uncertainty visualization");
  glutDisplayFunc([] {});
  property_edition data;
  viewer v(viewer_options{}, data);
  bench = &v;
  if (prepare_viewer(v, label_glyph_source::window_font) != 0) return 1;
  reshape_view(v, window_side, window_side);
  for (int i = 0; i < 5; ++i) glutMainLoopEvent();
  v.view.color_field = 0;
  v.view.uncertainty_field = 1;
  const murk_test::ReferenceTexture colormap = colormap_model();
  const std::vector<sample_pixel> smooth_pixels = sample_pixels(0.03f, 0.45f);
  const std::vector<sample_pixel> edge_pixels = sample_pixels(0.55f, 0.97f);

  std::printf("\nFrames in a %d x %d window, %s; differences from the formulas in 8-bit levels\n",
              window_side, window_side, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  std::printf("%-10s %-12s %4s %9s %7s %9s %9s %8s %6s %6s\n", "slice", "mode", "r", "ms/frame",
              "x plain", "rebuild", "first", "cache MB", "smooth", "edges");
  for (const slice_size size : sizes) {
    const std::vector<std::uint8_t> texels = make_slice(size);
    upload_slice(size, texels);
    const murk_test::ReferenceTexture lookup = slice_model(size, texels);
    murk_test::SliceInputs inputs;
    inputs.lookup = &lookup;
    inputs.colormap = &colormap;
    inputs.color_channel = 0;
    inputs.uncertainty_channel = 1;

    print_row(size, "plain", 0, time_against_plain(false, false, 60), {}, 0, -1, -1);
    print_row(size, "texture", 0, time_against_plain(true, false, 60), {}, 0, -1, -1);
    for (const int radius : radii) {
      const rebuild_timing rebuild = time_rebuild(radius);
      const timing blur = time_against_plain(false, true, 60);
      view_state settings;
      settings.blur_radius = radius;
      const int smooth =
          largest_difference(smooth_pixels, inputs, settings, slice_mode::blur);
      const int edges =
          largest_difference(edge_pixels, inputs, settings, slice_mode::blur);
      const bool cached = v.gl->blur.used();
      print_row(size, cached ? "blur cached" : "blur exact", radius, blur, rebuild,
                cached ? v.gl->blur.peak_bytes() / 1048576.0 : 0.0, smooth, edges);
    }
  }
  return 0;
}
