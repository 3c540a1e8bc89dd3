#include "grid_writer.h"

#include <cstdio>
#include <fstream>
#include <random>

bool write_grid(const std::string& path, int u, int v, int properties) {
  std::ofstream out(path, std::ios::binary);
  out << u << ' ' << v << '\n' << properties << '\n';
  for (int k = 0; k < properties; ++k) out << "Property_" << k + 1 << '\n';
  std::mt19937 random(42);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::string record;
  char value[16];
  for (long cell = 0; cell < static_cast<long>(u) * v; ++cell) {
    record.clear();
    for (int k = 0; k < properties; ++k) {
      std::snprintf(value, sizeof value, k == 0 ? "%.6f" : " %.6f", unit(random));
      record += value;
    }
    record += '\n';
    out << record;
  }
  out.close();
  return static_cast<bool>(out);
}
