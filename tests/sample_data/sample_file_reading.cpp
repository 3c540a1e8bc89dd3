/*
 * Turns the text of the sample files into plain structs that tests can compare. Callers load a
 * file with read_bytes and pass its text to a parser; both structured parsers take their values
 * from read_numbers. Nothing here reports an error: short input leaves fields at their defaults or
 * lists short, so callers check the sizes.
 */
#include "sample_data/sample_file_reading.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <locale>
#include <sstream>

namespace sample_data_test {

std::string read_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

NumberList read_numbers(const std::string& text) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  NumberList list;
  double value = 0.0;
  while (stream >> value) list.values.push_back(value);
  // The loop ends at the first failed read. Running out of text sets eof, while "1 2 x" stops at x
  // without it, keeping 1 and 2 but marking the list incomplete.
  list.complete = stream.eof();
  return list;
}

GslibFile read_gslib(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  GslibFile file;
  for (const std::string& line : lines)
    file.longest_line = std::max(file.longest_line, line.size());
  if (lines.size() < 2) return file;
  std::istringstream(lines[0]) >> file.u >> file.v;
  std::istringstream(lines[1]) >> file.count;
  const std::size_t first_record = 2 + static_cast<std::size_t>(std::max(file.count, 0));
  for (std::size_t i = 2; i < std::min(first_record, lines.size()); ++i) {
    std::string name;
    std::istringstream(lines[i]) >> name;
    file.names.push_back(name);
  }
  for (std::size_t i = first_record; i < lines.size(); ++i)
    file.rows.push_back(read_numbers(lines[i]).values);
  return file;
}

TexelFile read_texels(const std::string& text) {
  const NumberList numbers = read_numbers(text);
  TexelFile file;
  if (numbers.values.size() < 2) return file;
  file.width = static_cast<int>(numbers.values[0]);
  file.height = static_cast<int>(numbers.values[1]);
  // Clamped before the cast, since a negative size would become a huge unsigned one.
  const std::size_t texels = static_cast<std::size_t>(std::max(file.width, 0)) *
                             static_cast<std::size_t>(std::max(file.height, 0));
  std::size_t next = 2;
  for (std::size_t t = 0; t < texels && next + 4 <= numbers.values.size(); ++t, next += 4)
    file.texels.push_back({numbers.values[next], numbers.values[next + 1], numbers.values[next + 2],
                           numbers.values[next + 3]});
  // For a "2 1" header and nine more numbers, next moves from 2 to 10 of 11, leaving 1.
  file.numbers_after = numbers.values.size() - std::min(next, numbers.values.size());
  return file;
}

std::string committed_data_path(const std::string& name) {
  return std::string(MURK_SOURCE_DIR) + "/data/" + name;
}

}  // namespace sample_data_test
