#include "shaders/blur_cache.h"

#include <GL/glew.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/edition.h"
#include "core/viewer_state.h"
#include "shaders/blur_lattice.h"
#include "shaders/blur_pass_glsl.h"
#include "shaders/glsl_join.h"
#include "shaders/program_builder.h"
#include "shaders/slice_shader_pieces.h"
#include "shaders/uniforms.h"

namespace {

constexpr GLenum cache_unit = GL_TEXTURE3;
constexpr int cache_unit_index = 3;
constexpr GLenum weight_unit = GL_TEXTURE4;
constexpr int weight_unit_index = 4;

constexpr auto pass_text = glsl::join(glsl::gaussian_walk_glsl, glsl::blur_pass_main_glsl);

// The inputs the cache was built from; a difference in any of them rebuilds it.
struct cache_inputs {
  int radius = 0;
  int field = 0;
  int u = 0;
  int v = 0;
  GLuint lookup = 0;
  GLuint colormap = 0;
  int generation = 0;
  int fine = 0;
  int coarse = 0;
  bool weighted = false;

  bool operator==(const cache_inputs& o) const {
    return radius == o.radius && field == o.field && u == o.u && v == o.v && lookup == o.lookup &&
           colormap == o.colormap && generation == o.generation && fine == o.fine &&
           coarse == o.coarse && weighted == o.weighted;
  }
};

bool enabled = true;
std::size_t budget = std::size_t{128} << 20;
int generation = 0;
int builds = 0;
bool used = false;

std::size_t frame_samples = 0;  // 0: a rebuild completes within its frame

// A cache being built or built: its lattice, its textures (the blurred colours, and
// their blurred validity when `weighted`) and how far the bands have come.
struct cache_build {
  blur_lattice lattice;
  bool weighted = false;
  GLuint colour = 0;
  GLuint weight = 0;
  int chunk_rows = 0;     // rows a pass takes at a time; 0: as many as it can
  int band_row = 0;       // first cache row of the band being built
  bool validity = false;  // the bands go into `weight`
  bool finished = false;
  bool failed = false;
  // The band being built: its pass along s over its rows of boxes (from `first_box`
  // on, and the two edge rows after them), and how many rows each pass has done.
  GLuint along_s = 0;
  int first_box = 0;
  int source_rows = 0;
  int s_rows_done = 0;
  int t_rows_done = 0;

  bool ready() const { return finished && !failed; }
};

std::optional<cache_inputs> built_from;  // set once a build was tried for these inputs
cache_build shown;                       // what frames draw from
std::optional<cache_build> pending;      // the full cache, while frames show a preview
GLuint framebuffer = 0;
GLuint pass_program = 0;

// A variant of the edition's blur text, with one of its branches switched on; rebuilt
// when the edition's text changes.
struct blur_variant {
  const char* define;
  GLuint program = 0;
  const char* built_from = nullptr;
  std::string text;
};
blur_variant cached_variant{"#define BLUR_CACHED\n", 0, nullptr, {}};
blur_variant sharp_variant{"#define BLUR_SHARP_PASS\n", 0, nullptr, {}};

// Builds the variant when needed and returns it, or 0 when it did not link.
GLuint variant_program(blur_variant& variant) {
  if (variant.program != 0 && variant.built_from != blur_shader_source) {
    glDeleteProgram(variant.program);
    variant.program = 0;
  }
  if (variant.program == 0) {
    variant.built_from = blur_shader_source;
    variant.text = std::string(variant.define) + blur_shader_source;
    build_program(variant.program, 0, vertex_shader_source, 0, variant.text.c_str());
  }
  GLint linked = 0;
  glGetProgramiv(variant.program, GL_LINK_STATUS, &linked);
  return linked != 0 ? variant.program : 0;
}

void release_variant(blur_variant& variant) {
  if (variant.program != 0) glDeleteProgram(variant.program);
  variant.program = 0;
  variant.built_from = nullptr;
}

bool gl_can_cache() {
  const bool framebuffers = GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object;
  const bool float_textures = GLEW_VERSION_3_0 || GLEW_ARB_texture_float;
  return framebuffers && float_textures;
}

// GL memory of the cache's textures, from the sizes the GL reports for them: now, and
// the most held at once since the last build began.
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

std::size_t texture_bytes(GLuint name) {
  GLint w = 0;
  GLint h = 0;
  GLint bits[4] = {0, 0, 0, 0};
  glBindTexture(GL_TEXTURE_2D, name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &bits[0]);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_GREEN_SIZE, &bits[1]);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_BLUE_SIZE, &bits[2]);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &bits[3]);
  glBindTexture(GL_TEXTURE_2D, 0);
  const std::size_t texel_bits = static_cast<std::size_t>(bits[0] + bits[1] + bits[2] + bits[3]);
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * texel_bits / 8;
}

// An RGBA texture of w x h lattice points, clamped at its edges: half floats, or 8 bits
// for a cache that only the frame reads.
GLuint make_lattice_texture(int w, int h, GLint filter, GLint format = GL_RGBA16F) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexImage2D(GL_TEXTURE_2D, 0, format, w, h, 0, GL_RGBA, GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glBindTexture(GL_TEXTURE_2D, 0);
  live_bytes += texture_bytes(name);
  peak_bytes = std::max(peak_bytes, live_bytes);
  return name;
}

void delete_lattice_texture(GLuint& name) {
  if (name == 0) return;
  live_bytes -= std::min(live_bytes, texture_bytes(name));
  glDeleteTextures(1, &name);
  name = 0;
}

// Makes rows [y, y + h) of `target`, w wide, the render target; false when the GL
// cannot render into it.
bool render_into(GLuint target, int w, int y, int h) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
  glViewport(0, y, w, h);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// A square over the whole viewport, with lookup coordinates running from s0, t0 at
// the lower-left corner to s1, t1 at the upper right.
void draw_target_square(float s0, float t0, float s1, float t1) {
  glBegin(GL_QUADS);
  glMultiTexCoord2f(GL_TEXTURE0, s0, t0);
  glVertex2f(-1, -1);
  glMultiTexCoord2f(GL_TEXTURE0, s1, t0);
  glVertex2f(1, -1);
  glMultiTexCoord2f(GL_TEXTURE0, s1, t1);
  glVertex2f(1, 1);
  glMultiTexCoord2f(GL_TEXTURE0, s0, t1);
  glVertex2f(-1, 1);
  glEnd();
}

// The sharp colour (premultiplied by its validity), or the validity alone, in every
// box of a target whose first row is the row of boxes `row`, followed along s by the
// two edge columns; with edge_row >= 0, of that fine row alone.
void draw_sharp_colours(GLuint program, const blur_lattice& lattice, bool validity_only, int row,
                        int edge_row) {
  const blur_axis& s = lattice.s;
  const blur_axis& t = lattice.t;
  glUseProgram(program);
  set_uniform(program, "lookup", 0);
  set_uniform(program, "colormap", 1);
  set_uniform(program, "validity_only", validity_only ? 1 : 0);
  set_uniform(program, "box_centre_only", lattice.box_centres ? 1 : 0);
  set_uniform(program, "box", static_cast<float>(lattice.box));
  set_uniform(program, "boxes", static_cast<float>(s.boxes(lattice.box)),
              static_cast<float>(t.boxes(lattice.box)));
  set_uniform(program, "box_origin", 0.0f, static_cast<float>(row));
  set_uniform(program, "edge_row", static_cast<float>(edge_row));
  set_uniform(program, "fine_points", static_cast<float>(s.colour_points()),
              static_cast<float>(t.colour_points()));
  set_uniform(program, "first_coord", 0.5f / s.texels, 0.5f / t.texels);
  set_uniform(program, "fine_step", 1.0f / (3.0f * lattice.fine * s.texels),
              1.0f / (3.0f * lattice.fine * t.texels));
  set_field_uniforms(program);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_1D, colormap_texture);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, lookup_texture);
  draw_target_square(0, 0, 1, 1);
}

// One Gaussian pass from `source` (source_w x source_h texels, whose first row is row
// `source_row` of the pass's rows, and whose edge texels along the pass start at
// `edge_index`) along one direction.
void draw_gaussian_pass(GLuint source, int source_w, int source_h, int source_row, int edge_index,
                        bool along_s, const blur_lattice& lattice, const blur_axis& axis,
                        int half_steps) {
  build_program(pass_program, 0, vertex_shader_source, 0, pass_text.data());
  glUseProgram(pass_program);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  set_uniform(pass_program, "source", 0);
  set_uniform(pass_program, "source_size", static_cast<float>(source_w),
              static_cast<float>(source_h));
  set_uniform(pass_program, "source_origin", 0.0f, static_cast<float>(source_row));
  set_uniform(pass_program, "along", along_s ? 1.0f : 0.0f, along_s ? 0.0f : 1.0f);
  set_uniform(pass_program, "lattice_step", static_cast<float>(lattice.coarse));
  set_uniform(pass_program, "lattice_first", static_cast<float>(axis.first_point * lattice.coarse));
  set_uniform(pass_program, "sample_stride", static_cast<float>(lattice.fine));
  set_uniform(pass_program, "box", static_cast<float>(lattice.box));
  set_uniform(pass_program, "last_index", static_cast<float>(axis.boxes(lattice.box) - 1));
  set_uniform(pass_program, "edge_index", static_cast<float>(edge_index));
  const int last_box_points = axis.colour_points() - (axis.boxes(lattice.box) - 1) * lattice.box;
  set_uniform(pass_program, "last_share",
              static_cast<float>(last_box_points) / static_cast<float>(lattice.box));
  set_uniform(pass_program, "half_steps", half_steps);
  set_uniform(pass_program, "sigma", static_cast<float>(blur_radius));
  draw_target_square(0, 0, 1, 1);
}

void detach_target() {
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

// The pass along s from a target of sharp colours `count` rows high, drawn by `draw`,
// into rows [row, row + count) of `along_s`.
template <typename Draw>
bool blur_along_s(GLuint along_s, int row, int count, const blur_lattice& lattice, Draw draw) {
  const blur_axis& s = lattice.s;
  const int width = s.boxes(lattice.box) + 2;
  GLuint colours = make_lattice_texture(width, count, GL_NEAREST);
  bool complete = render_into(colours, width, 0, count);
  if (complete) draw();
  complete = complete && render_into(along_s, s.points, row, count);
  if (complete) {
    draw_gaussian_pass(colours, width, count, row, width - 2, true, lattice, s, 9 * blur_radius);
  }
  detach_target();
  delete_lattice_texture(colours);
  return complete;
}

void delete_build(cache_build& build) {
  delete_lattice_texture(build.colour);
  delete_lattice_texture(build.weight);
  delete_lattice_texture(build.along_s);
}

// Starts the band from `build.band_row`: its rows of boxes run from its first point
// less the reach to its last point plus it, both clamped to the slice's rows (beyond,
// the edge rows serve).
void start_band(cache_build& build) {
  const blur_lattice& lattice = build.lattice;
  const blur_axis& t = lattice.t;
  const int rows = std::min(lattice.band, t.points - build.band_row);
  const int last_box = t.boxes(lattice.box) - 1;
  const int low = (build.band_row + t.first_point) * lattice.coarse - lattice.reach;
  const int high = (build.band_row + rows - 1 + t.first_point) * lattice.coarse + lattice.reach;
  build.first_box = std::clamp(low < 0 ? 0 : low / lattice.box, 0, last_box);
  const int last = std::clamp(high < 0 ? 0 : high / lattice.box, 0, last_box);
  build.source_rows = last - build.first_box + 1;
  build.along_s = make_lattice_texture(lattice.s.points, build.source_rows + 2, GL_NEAREST);
  build.s_rows_done = 0;
  build.t_rows_done = 0;
}

// One step of the band: the sharp colours (or their validity) and the Gaussian along s
// over some of its rows of boxes, or over the two edge rows, or the Gaussian along t
// into some of its rows. Returns the rows the step passed over, or 0 when the GL
// could not render.
int continue_band(cache_build& build, GLuint target, GLuint sharp_program) {
  const blur_lattice& lattice = build.lattice;
  const blur_axis& s = lattice.s;
  const blur_axis& t = lattice.t;
  const int most = build.chunk_rows > 0 ? build.chunk_rows : t.points;
  const bool validity_only = build.validity;
  bool complete = true;
  int rows = 0;
  if (build.s_rows_done < build.source_rows) {
    rows = std::min({blur_lattice::colour_rows, most, build.source_rows - build.s_rows_done});
    const int row = build.s_rows_done;
    complete = blur_along_s(build.along_s, row, rows, lattice, [&] {
      draw_sharp_colours(sharp_program, lattice, validity_only, build.first_box + row, -1);
    });
    build.s_rows_done += rows;
  } else if (build.s_rows_done == build.source_rows) {
    rows = 2;
    complete = blur_along_s(build.along_s, build.source_rows, 2, lattice, [&] {
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, s.boxes(lattice.box) + 2, 1);
      draw_sharp_colours(sharp_program, lattice, validity_only, 0, 0);
      glScissor(0, 1, s.boxes(lattice.box) + 2, 1);
      draw_sharp_colours(sharp_program, lattice, validity_only, 0, t.last_fine);
      glDisable(GL_SCISSOR_TEST);
    });
    build.s_rows_done += 2;
  } else {
    const int band_rows = std::min(lattice.band, t.points - build.band_row);
    rows = std::min(most, band_rows - build.t_rows_done);
    complete = render_into(target, s.points, build.band_row + build.t_rows_done, rows);
    if (complete) {
      draw_gaussian_pass(build.along_s, s.points, build.source_rows + 2, build.first_box,
                         build.source_rows, false, lattice, t, 3 * blur_radius);
    }
    detach_target();
    build.t_rows_done += rows;
    if (build.t_rows_done == band_rows) {
      delete_lattice_texture(build.along_s);
      build.band_row += band_rows;
    }
  }
  return complete ? rows : 0;
}

// Builds `build` band by band, the colours' and then the validity's, until `samples` of
// the build's samples are spent, or to its end with 0. Everything the passes change is
// put back: framebuffer, viewport, enables, matrices, program and the bindings of
// texture units 0 and 1.
void continue_build(cache_build& build, std::size_t samples) {
  const GLuint sharp_program = variant_program(sharp_variant);
  if (sharp_program == 0) {
    build.failed = build.finished = true;
    return;
  }
  GLint saved_framebuffer = 0;
  GLint saved_unit = 0;
  GLint saved_2d = 0;
  GLint saved_1d = 0;
  GLint saved_program = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &saved_framebuffer);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &saved_unit);
  glGetIntegerv(GL_CURRENT_PROGRAM, &saved_program);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &saved_2d);
  glActiveTexture(GL_TEXTURE1);
  glGetIntegerv(GL_TEXTURE_BINDING_1D, &saved_1d);
  glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_COLOR_BUFFER_BIT | GL_SCISSOR_BIT);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  if (framebuffer == 0) glGenFramebuffers(1, &framebuffer);
  // The frame divides a weighted cache by its validity, which needs more than 8 bits.
  const GLint format = build.weighted ? GL_RGBA16F : GL_RGBA8;
  const blur_lattice& lattice = build.lattice;
  std::size_t spent = 0;
  while (!build.finished && (samples == 0 || spent < samples)) {
    GLuint& target = build.validity ? build.weight : build.colour;
    if (target == 0) {
      target = make_lattice_texture(lattice.s.points, lattice.t.points, GL_LINEAR, format);
    }
    if (build.along_s == 0) start_band(build);
    const int rows = continue_band(build, target, sharp_program);
    build.failed = rows == 0;
    spent += static_cast<std::size_t>(rows) * lattice.row_samples();
    if (build.band_row == lattice.t.points && build.weighted && !build.validity) {
      build.validity = true;
      build.band_row = 0;
    } else {
      build.finished = build.failed || build.band_row == lattice.t.points;
    }
  }

  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glPopAttrib();
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved_framebuffer));
  glUseProgram(static_cast<GLuint>(saved_program));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_1D, static_cast<GLuint>(saved_1d));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(saved_2d));
  glActiveTexture(static_cast<GLenum>(saved_unit));
}

// Replaces what frames draw from with a build run to its end.
void show(cache_build build) {
  delete_build(shown);
  shown = build;
}

// Starts the builds for new inputs: the whole cache at once, or with progressive
// building and a large enough cache, a preview at once and the full cache over the
// following frames.
void start_builds(const blur_lattice& lattice, bool weighted, int max_size) {
  if (pending) delete_build(*pending);
  pending.reset();
  delete_build(shown);
  peak_bytes = live_bytes;
  const std::optional<progressive_lattices> plan =
      frame_samples == 0 ? std::nullopt
                         : plan_progressive_build(lattice, max_size, budget, frame_samples);
  cache_build first;
  first.lattice = plan ? plan->preview : lattice;
  first.weighted = weighted;
  continue_build(first, 0);
  show(first);
  if (plan) {
    pending = cache_build{};
    pending->lattice = plan->full;
    pending->weighted = weighted;
    pending->chunk_rows = plan->chunk_rows;
  } else {
    ++builds;
  }
}

// A few more bands of the full cache, or all of them without progressive building;
// swapped in when complete.
void continue_pending() {
  continue_build(*pending, frame_samples);
  if (!pending->finished) return;
  show(*pending);
  pending.reset();
  ++builds;
}

bool draw_from_cache() {
  if (!enabled || !gl_can_cache()) return false;
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  const bool weighted = color_has_validity();
  // 8-bit colours, or half-float colours and validity.
  const std::size_t point_bytes = weighted ? 16 : 4;
  // A sixteenth of the budget stays free for the preview of a build over frames, so
  // that frames and pictures choose the same lattice.
  const std::optional<blur_lattice> lattice =
      choose_blur_lattice(u_size, v_size, blur_radius, max_size, budget - budget / 16, point_bytes);
  if (!lattice) return false;

  const cache_inputs inputs{blur_radius,     color_field,      u_size,     v_size,
                            lookup_texture,  colormap_texture, generation, lattice->fine,
                            lattice->coarse, weighted};
  if (!built_from || !(*built_from == inputs)) {
    built_from = inputs;
    start_builds(*lattice, weighted, max_size);
  } else if (pending) {
    continue_pending();
  }
  const GLuint program = shown.ready() ? variant_program(cached_variant) : 0;
  if (program == 0) return false;
  glUseProgram(program);
  current_program = program;

  const blur_lattice& shown_lattice = shown.lattice;
  glActiveTexture(cache_unit);
  glBindTexture(GL_TEXTURE_2D, shown.colour);
  glActiveTexture(weight_unit);
  glBindTexture(GL_TEXTURE_2D, shown.weight);
  glActiveTexture(GL_TEXTURE0);
  set_uniform(program, "blur_cache", cache_unit_index);
  set_uniform(program, "blur_cache_weight", weight_unit_index);
  set_uniform(program, "blur_cache_weighted", shown.weighted ? 1 : 0);
  glUniform4f(glGetUniformLocation(program, "blur_cache_transform"), shown_lattice.s.scale,
              shown_lattice.t.scale, shown_lattice.s.offset, shown_lattice.t.offset);
  return true;
}

}  // namespace

void use_blur_program_for_frame() {
  // The exact program is selected first in any case: it is built in the first blur
  // frame, as every slice program is at its first use, and stays the fallback.
  use_blur_program();
  used = draw_from_cache();
  if (!used) use_blur_program();
}

void unbind_blur_cache() {
  glActiveTexture(weight_unit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(cache_unit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void invalidate_blur_cache() { ++generation; }

void release_blur_cache() {
  delete_build(shown);
  shown = cache_build{};
  if (pending) delete_build(*pending);
  pending.reset();
  if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
  if (pass_program != 0) glDeleteProgram(pass_program);
  release_variant(cached_variant);
  release_variant(sharp_variant);
  framebuffer = pass_program = 0;
  built_from.reset();
}

void set_blur_cache_enabled(bool on) { enabled = on; }

void set_blur_cache_budget(std::size_t bytes) { budget = bytes; }

void set_blur_cache_frame_samples(std::size_t samples) { frame_samples = samples; }

std::size_t blur_cache_frame_samples() { return frame_samples; }

bool blur_cache_building() { return pending.has_value(); }

bool blur_cache_used() { return used; }

int blur_cache_builds() { return builds; }

std::size_t blur_cache_peak_bytes() { return peak_bytes; }
