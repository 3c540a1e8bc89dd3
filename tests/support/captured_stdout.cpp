#include "support/captured_stdout.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace murk_test {

CapturedStdout::CapturedStdout() {
  std::fflush(stdout);
  std::cout.flush();
  char path[] = "/tmp/murk_stdout_XXXXXX";
  file_fd_ = mkstemp(path);
  unlink(path);
  saved_fd_ = dup(STDOUT_FILENO);
  dup2(file_fd_, STDOUT_FILENO);
}

CapturedStdout::~CapturedStdout() {
  std::fflush(stdout);
  std::cout.flush();
  dup2(saved_fd_, STDOUT_FILENO);
  close(saved_fd_);
  close(file_fd_);
}

std::string CapturedStdout::take() {
  std::fflush(stdout);
  std::cout.flush();
  std::string text;
  lseek(file_fd_, 0, SEEK_SET);
  char buffer[4096];
  ssize_t n;
  while ((n = read(file_fd_, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<size_t>(n));
  ftruncate(file_fd_, 0);
  lseek(file_fd_, 0, SEEK_SET);
  return text;
}

namespace {
struct TempFiles {
  std::vector<std::string> paths;
  ~TempFiles() {
    for (const auto& p : paths) std::remove(p.c_str());
  }
};
TempFiles temp_files;
}  // namespace

std::string write_temp_file(const std::string& text) {
  char path[] = "/tmp/murk_test_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) std::abort();
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) std::abort();
    done += static_cast<size_t>(n);
  }
  close(fd);
  temp_files.paths.push_back(path);
  return path;
}

std::string written_text(const std::function<void(std::FILE*)>& write) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  write(out);
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}

}  // namespace murk_test
