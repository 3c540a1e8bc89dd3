// The blur cache built on the CPU: the same lattice of blurred colours that the GL
// passes of blur_cache.cpp fill, computed from the texels the readers produce, for the
// cached blur program to sample after a plain glTexImage2D upload. No GL here.
//
// The colours are taken as the GL stores and filters them (8 bits, bilinear, clamped to
// the edge), at fine points a third of a texel apart or closer, as the blur samples them;
// the Gaussian is separable and runs over means of boxes of fine points at large radii,
// so its cost per cache point does not grow with the radius. Cache rows are built in
// bands on every core.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "shaders/blur_lattice.h"

// Storage of the images: new elements are left uninitialised (the build writes every
// texel, and zeroing them first costs as much as a pass of it), and large blocks ask for
// huge pages, since first touches of fresh 4 KB pages cost a large image a third of its build.
void* allocate_image_bytes(std::size_t bytes);
void release_image_bytes(void* block);

template <typename T>
struct image_allocator {
  using value_type = T;
  image_allocator() = default;
  template <typename U>
  image_allocator(const image_allocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(allocate_image_bytes(n * sizeof(T))); }
  void deallocate(T* block, std::size_t) { release_image_bytes(block); }
  template <typename U>
  void construct(U* at) {
    ::new (static_cast<void*>(at)) U;
  }
  template <typename U, typename... Args>
  void construct(U* at, Args&&... args) {
    ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
  }
  template <typename U>
  bool operator==(const image_allocator<U>&) const {
    return true;
  }
  template <typename U>
  bool operator!=(const image_allocator<U>&) const {
    return false;
  }
};
template <typename T>
using image_vector = std::vector<T, image_allocator<T>>;

// Float RGBA texels, rows from y = 0, x fastest (as texel_image holds them).
struct texel_view {
  const float* texels = nullptr;
  int width = 0;
  int height = 0;  // 1 for the colour map
};

// What the blurred colour depends on.
struct cpu_blur_inputs {
  texel_view lookup;
  texel_view colormap;
  int color_channel = 0;      // lookup channel looked up in the colour map
  int validity_channel = -1;  // lookup channel of the colour's validity, -1 for none
  int radius = 1;             // the blur program's blur_radius
  // Bound for the images and the working memory of the build together.
  std::size_t memory_budget = std::size_t{128} << 20;
  int threads = 0;  // 0: one per core
};

// The images to upload and the cached program's uniforms.
//   unweighted: colour_rgba8, GL_RGBA8 from GL_RGBA / GL_UNSIGNED_BYTE;
//   weighted:   colour_half,  GL_RGBA16F from GL_RGBA / GL_HALF_FLOAT (premultiplied by
//               the blurred validity), and weight_half, GL_R16F from GL_RED / GL_HALF_FLOAT,
//               sampled as blur_cache_weight; blur_cache_weighted is then true.
// Both GL_LINEAR and clamped to the edge; width x height texels, rows from t = 0.
struct cpu_blur_cache {
  int width = 0;
  int height = 0;
  bool weighted = false;
  image_vector<std::uint8_t> colour_rgba8;
  image_vector<std::uint16_t> colour_half;
  image_vector<std::uint16_t> weight_half;
  std::array<float, 4> transform{};  // blur_cache_transform: s, t scale, then s, t offset
  blur_lattice lattice;              // points, spacing and box of the build
  std::size_t peak_bytes = 0;        // the images and the largest working memory, together
};

// The lattice the CPU build takes for a slice of u x v texels: cache points about a
// third of the Gaussian's standard deviation apart (down to a quarter step on small
// slices), boxes of up to a sixth of it, the spacing widened until the images and each
// thread's working memory (a ring of rows, at most an eighth of the budget) fit into the
// budget. None for a radius below 1 or when not even the widest spacing fits.
std::optional<blur_lattice> choose_cpu_blur_lattice(int u, int v, int radius, bool weighted,
                                                    std::size_t memory_budget, int threads);

// Builds the cache. A lookup of 0 x 0 texels is read as the GL samples a texture
// without an image, one texel (0, 0, 0, 1), and so is an empty colour map. None for
// texel counts that do not match the sizes, sides beyond 16384, channels outside 0..3,
// or when choose_cpu_blur_lattice finds none.
std::optional<cpu_blur_cache> build_cpu_blur_cache(const cpu_blur_inputs& inputs);

// The same into an existing cache, whose image storage is reused where it fits (a
// rebuild after a key then skips the kernel's zeroing of fresh pages, about a tenth of a
// large build). False, and `cache` left empty, when there is none.
bool build_cpu_blur_cache(const cpu_blur_inputs& inputs, cpu_blur_cache& cache);
