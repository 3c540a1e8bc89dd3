// Captures what code under test writes to standard output (printf and std::cout alike).
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace murk_test {

class CapturedStdout {
 public:
  CapturedStdout();
  ~CapturedStdout();
  // Everything written since construction (or the last take), flushed first.
  std::string take();

 private:
  int saved_fd_;
  int file_fd_;
};

// What write puts into the stream it is given.
std::string written_text(const std::function<void(std::FILE*)>& write);

// Writes text to a new temporary file and returns its path; the file is removed at exit.
std::string write_temp_file(const std::string& text);

}  // namespace murk_test
