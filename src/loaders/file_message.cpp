#include "loaders/file_message.h"

#include "loaders/shown_text.h"

namespace {

std::string file_line(const char* kind, std::string_view file, std::string_view what) {
  return std::string(kind) + " - " + shown_text(file) + ": " + std::string(what);
}

}  // namespace

std::string file_error(std::string_view file, std::string_view what) {
  return file_line("Error", file, what);
}

std::string file_warning(std::string_view file, std::string_view what) {
  return file_line("Warning", file, what);
}
