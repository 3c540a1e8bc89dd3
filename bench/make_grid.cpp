// Writes a generated GSLIB grid for the start-up timings: make_grid <path> <u> <v> <properties>
#include <cstdio>
#include <cstdlib>

#include "grid_writer.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s <path> <u> <v> <properties>\n", argv[0]);
    return 2;
  }
  if (!write_grid(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
