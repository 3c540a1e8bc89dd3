// Compares two PNG files pixel by pixel, for the end-to-end sessions.
//   png_compare <a.png> <b.png> <largest allowed difference in 8-bit levels>
// Exit status 0 when the sizes match and no channel differs by more than allowed;
// 1 with one line saying what differs; 2 on bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/png_reading.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_compare <a.png> <b.png> <levels>\n");
    return 2;
  }
  const murk_test::PngPixels a = murk_test::read_png(argv[1]);
  const murk_test::PngPixels b = murk_test::read_png(argv[2]);
  const int allowed = std::atoi(argv[3]);
  for (const auto* image : {&a, &b}) {
    if (!image->error.empty()) {
      std::printf("%s: %s\n", image == &a ? argv[1] : argv[2], image->error.c_str());
      return 1;
    }
  }
  if (a.width != b.width || a.height != b.height || a.channels != b.channels) {
    std::printf("%dx%d with %d channels against %dx%d with %d\n", a.width, a.height, a.channels,
                b.width, b.height, b.channels);
    return 1;
  }
  int worst = 0;
  std::size_t worst_at = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    const int difference = std::abs(a.rgb[i] - b.rgb[i]);
    if (difference > worst) {
      worst = difference;
      worst_at = i / 3;
    }
  }
  if (worst > allowed) {
    std::printf("pixel (%zu, %zu) from the top left differs by %d levels\n",
                worst_at % static_cast<std::size_t>(a.width),
                worst_at / static_cast<std::size_t>(a.width), worst);
    return 1;
  }
  return 0;
}
