// Opening a reader's file: the one message for a file that cannot be read.
#pragma once

#include <fstream>

constexpr const char* input_file_error = "Input file error";

// Opens path and hands the stream to read; a file that does not open gives a failed
// result holding only the input file error.
template <typename Result, typename Read>
Result read_input_file(const char* path, Read read) {
  std::ifstream file(path);
  if (!file.good()) {
    Result failed;
    failed.messages.push_back(input_file_error);
    return failed;
  }
  return read(file);
}
