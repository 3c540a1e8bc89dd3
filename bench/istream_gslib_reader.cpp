#include "istream_gslib_reader.h"

#include <fstream>
#include <list>
#include <sstream>

namespace {

std::list<std::string> words_of(const std::string& line) {
  std::list<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

template <typename Number>
Number number_of(const std::string& word) {
  std::istringstream in(word);
  Number value{};
  in >> value;
  return value;
}

}  // namespace

istream_gslib_grid read_gslib_with_istreams(const std::string& path) {
  istream_gslib_grid grid;
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  std::list<std::string> words = words_of(line);
  if (words.size() < 2) return grid;
  grid.u = number_of<int>(words.front());
  grid.v = number_of<int>(*std::next(words.begin()));
  std::getline(file, line);
  words = words_of(line);
  const int count = words.empty() ? 0 : number_of<int>(words.front());
  grid.nb_properties = count > 4 ? 4 : count;
  for (int i = 0; i < count; ++i) std::getline(file, line);
  grid.texels.assign(4 * static_cast<std::size_t>(grid.u) * grid.v, 0.0f);
  for (std::size_t cell = 0; cell < static_cast<std::size_t>(grid.u) * grid.v; ++cell) {
    line.clear();
    std::getline(file, line);
    words = words_of(line);
    int k = 0;
    for (auto word = words.begin(); word != words.end() && k < grid.nb_properties; ++word, ++k) {
      grid.texels[4 * cell + k] = number_of<float>(*word);
    }
  }
  return grid;
}
