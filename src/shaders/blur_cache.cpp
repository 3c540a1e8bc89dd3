#include "shaders/blur_cache.h"

#include <string>

#include "shaders/uniforms.h"

namespace {

constexpr GLenum cache_unit = GL_TEXTURE3;
constexpr int cache_unit_index = 3;
constexpr GLenum weight_unit = GL_TEXTURE4;
constexpr int weight_unit_index = 4;

bool gl_can_cache() {
  const bool framebuffers = GLEW_VERSION_3_0 || GLEW_ARB_framebuffer_object;
  const bool float_textures = GLEW_VERSION_3_0 || GLEW_ARB_texture_float;
  return framebuffers && float_textures;
}

void release_variant(blur_variant& variant) {
  if (variant.program != 0) glDeleteProgram(variant.program);
  variant.program = 0;
  variant.built_from = nullptr;
}

}  // namespace

bool blur_cache::built_inputs::operator==(const built_inputs& o) const {
  const blur_frame_inputs& a = frame;
  const blur_frame_inputs& b = o.frame;
  return a.radius == b.radius && a.channels.color == b.channels.color &&
         a.channels.validity == b.channels.validity && a.u_size == b.u_size &&
         a.v_size == b.v_size && a.lookup_texture == b.lookup_texture &&
         a.colormap_texture == b.colormap_texture && a.generation == b.generation &&
         fine == o.fine && coarse == o.coarse;
}

// Builds the variant when needed and returns it, or 0 when it did not link.
GLuint blur_cache::variant_program(blur_variant& variant, slice_programs& programs) {
  const char* blur_text = programs.texts().blur;
  if (variant.program != 0 && variant.built_from != blur_text) release_variant(variant);
  if (variant.program == 0) {
    variant.built_from = blur_text;
    variant.text = std::string(variant.define) + blur_text;
    programs.build(variant.program, variant.text.c_str());
  }
  GLint linked = 0;
  glGetProgramiv(variant.program, GL_LINK_STATUS, &linked);
  return linked != 0 ? variant.program : 0;
}

void blur_cache::show(const cache_build& build) {
  delete_build(shown_, passes_.memory);
  shown_ = build;
}

// Starts the builds for new inputs: the whole cache at once, or with progressive building
// and a large enough cache, a preview at once and the full cache over the following frames.
void blur_cache::start_builds(const blur_lattice& lattice, const blur_frame_inputs& inputs,
                              int max_size, slice_programs& programs) {
  if (pending_) delete_build(*pending_, passes_.memory);
  pending_.reset();
  delete_build(shown_, passes_.memory);
  passes_.memory.peak = passes_.memory.live;
  const bool weighted = inputs.channels.validity >= 0;
  const std::optional<progressive_lattices> plan =
      frame_samples_ == 0 ? std::nullopt
                          : plan_progressive_build(lattice, max_size, budget_, frame_samples_);
  cache_build first;
  first.lattice = plan ? plan->preview : lattice;
  first.weighted = weighted;
  programs.build(passes_.pass_program, gaussian_pass_text());
  const blur_pass_inputs pass_inputs{inputs.lookup_texture, inputs.colormap_texture,
                                     inputs.channels, inputs.radius,
                                     variant_program(sharp_variant_, programs)};
  continue_build(first, 0, pass_inputs, passes_);
  show(first);
  if (plan) {
    pending_ = cache_build{};
    pending_->lattice = plan->full;
    pending_->weighted = weighted;
    pending_->chunk_rows = plan->chunk_rows;
  } else {
    ++builds_;
  }
}

// A few more bands of the full cache, or all of them without progressive building;
// swapped in when complete.
void blur_cache::continue_pending(const blur_frame_inputs& inputs, slice_programs& programs) {
  const blur_pass_inputs pass_inputs{inputs.lookup_texture, inputs.colormap_texture,
                                     inputs.channels, inputs.radius,
                                     variant_program(sharp_variant_, programs)};
  continue_build(*pending_, frame_samples_, pass_inputs, passes_);
  if (!pending_->finished) return;
  show(*pending_);
  pending_.reset();
  ++builds_;
}

GLuint blur_cache::cached_program(const blur_frame_inputs& inputs, slice_programs& programs) {
  if (!enabled_ || !gl_can_cache()) return 0;
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  const bool weighted = inputs.channels.validity >= 0;
  // 8-bit colours, or half-float colours and validity.
  const std::size_t point_bytes = weighted ? 16 : 4;
  // A sixteenth of the budget stays free for the preview of a build over frames, so
  // that frames and pictures choose the same lattice.
  const std::optional<blur_lattice> lattice = choose_blur_lattice(
      inputs.u_size, inputs.v_size, inputs.radius, max_size, budget_ - budget_ / 16, point_bytes);
  if (!lattice) return 0;

  const built_inputs wanted{inputs, lattice->fine, lattice->coarse};
  if (!built_from_ || !(*built_from_ == wanted)) {
    built_from_ = wanted;
    start_builds(*lattice, inputs, max_size, programs);
  } else if (pending_) {
    continue_pending(inputs, programs);
  }
  const GLuint program = shown_.ready() ? variant_program(cached_variant_, programs) : 0;
  if (program == 0) return 0;
  glUseProgram(program);

  const blur_lattice& shown_lattice = shown_.lattice;
  glActiveTexture(cache_unit);
  glBindTexture(GL_TEXTURE_2D, shown_.colour);
  glActiveTexture(weight_unit);
  glBindTexture(GL_TEXTURE_2D, shown_.weight);
  glActiveTexture(GL_TEXTURE0);
  set_uniform(program, "blur_cache", cache_unit_index);
  set_uniform(program, "blur_cache_weight", weight_unit_index);
  set_uniform(program, "blur_cache_weighted", shown_.weighted ? 1 : 0);
  glUniform4f(glGetUniformLocation(program, "blur_cache_transform"), shown_lattice.s.scale,
              shown_lattice.t.scale, shown_lattice.s.offset, shown_lattice.t.offset);
  return program;
}

GLuint blur_cache::use_for_frame(const blur_frame_inputs& inputs, slice_programs& programs) {
  // The exact program is selected first in any case: it is built in the first blur
  // frame, as every slice program is at its first use, and stays the fallback.
  const GLuint exact = programs.use(slice_mode::blur);
  const GLuint cached = cached_program(inputs, programs);
  used_ = cached != 0;
  if (used_) return cached;
  glUseProgram(exact);
  return exact;
}

void blur_cache::unbind() {
  glActiveTexture(weight_unit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(cache_unit);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
}

void blur_cache::release() {
  delete_build(shown_, passes_.memory);
  shown_ = cache_build{};
  if (pending_) delete_build(*pending_, passes_.memory);
  pending_.reset();
  release_pass_objects(passes_);
  release_variant(cached_variant_);
  release_variant(sharp_variant_);
  built_from_.reset();
}
