// A plain std::istream reading of the GSLIB grid: getline, one string stream per line to
// split it and one per word to convert it. Kept only so the benchmark can show what the
// block scanner of the real reader gains over it.
#pragma once

#include <string>
#include <vector>

struct istream_gslib_grid {
  int u = 0;
  int v = 0;
  int nb_properties = 0;
  std::vector<float> texels;
};

istream_gslib_grid read_gslib_with_istreams(const std::string& path);
