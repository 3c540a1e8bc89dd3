// Plain readers of the sample files for the checks, independent of the viewer's loaders.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace sample_data_test {

// The whole file as bytes; empty when it cannot be read.
std::string read_bytes(const std::string& path);

// Every whitespace-separated number of the text, read under the classic locale.
// `complete` is false when a word is not a number.
struct NumberList {
  std::vector<double> values;
  bool complete = true;
};
NumberList read_numbers(const std::string& text);

using Values4 = std::array<double, 4>;

// Header and records of a GSLIB-style file, as its lines say.
struct GslibFile {
  int u = 0;
  int v = 0;
  int count = 0;
  std::vector<std::string> names;         // first word of each name line
  std::vector<std::vector<double>> rows;  // one entry per line after the names
  std::size_t longest_line = 0;
};
GslibFile read_gslib(const std::string& text);

// The records of a "W H"-headed file of four numbers per texel (canvas, channels).
struct TexelFile {
  int width = 0;
  int height = 0;
  std::vector<Values4> texels;
  std::size_t numbers_after = 0;  // numbers left once width·height texels are read
};
TexelFile read_texels(const std::string& text);

std::string committed_data_path(const std::string& name);

}  // namespace sample_data_test
