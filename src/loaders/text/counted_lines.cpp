#include "loaders/text/counted_lines.h"

#include <cstring>

#include "loaders/text/number_syntax.h"

bool is_blank(std::string_view line) {
  for (const char c : line) {
    if (!is_number_space(c)) return false;
  }
  return true;
}

bool holds_line_longer(std::string_view text, std::size_t most) {
  // From a line's start, the last feed within most + 1 bytes ends every line before it; a
  // window without one holds a longer line. The search from the window's end stops soon.
  std::size_t start = 0;
  while (text.size() - start > most) {
    const void* feed = memrchr(text.data() + start, '\n', most + 1);
    if (feed == nullptr) return true;
    start = static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) + 1;
  }
  return false;
}
