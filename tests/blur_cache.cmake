# The blur cache: its lattice (no GL), and cached and exact blur frames under a real GL.
murk_test(blur_lattice_test
  SOURCES blur_cache/blur_lattice_test.cpp
  LIBS murkviewd_edition murk)

murk_test(blur_cache_gl_test GL
  SOURCES blur_cache/blur_cache_gl_test.cpp blur_cache/blur_slices.cpp
          blur_cache/cpu_cache_sampling.cpp shaders/slice_scene.cpp
  LIBS murkviewd_edition murk)

# The cache built on the CPU, read as the cached program reads it, against the formulas.
murk_test(cpu_blur_cache_test
  SOURCES blur_cache/cpu_blur_cache_test.cpp blur_cache/blur_slices.cpp
          blur_cache/cpu_cache_sampling.cpp
  LIBS murk)

# That cache uploaded and drawn through the viewer's cached blur program.
murk_test(cpu_blur_cache_gl_test GL
  SOURCES blur_cache/cpu_blur_cache_gl_test.cpp blur_cache/blur_slices.cpp
          blur_cache/cpu_cache_sampling.cpp shaders/slice_scene.cpp
  LIBS murkviewd_edition murk)

# The CPU build from the textures' bytes, on a worker thread, and the renderer check.
murk_test(cpu_blur_job_test
  SOURCES blur_cache/cpu_blur_job_test.cpp blur_cache/blur_slices.cpp
          blur_cache/cpu_cache_sampling.cpp
  LIBS murk)
