// Opening a reader's file: the one message for a file that cannot be read.
#pragma once

#include <fstream>
#include <string_view>

#include "loaders/buffered_text.h"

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

// What a reader read from text, unless text held a line or word (item) longer than
// buffered_text::max_item: then a failed result holding only the message that says so.
template <typename Result>
Result unless_too_long(const buffered_text& text, Result read, std::string_view file,
                       std::string_view item) {
  if (!text.too_long()) return read;
  Result refused;
  refused.messages.push_back(too_long_message(file, item));
  return refused;
}
