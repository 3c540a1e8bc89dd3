#include "pictures/numbered_name.h"

namespace {

constexpr int widest_field = 9;

}  // namespace

std::optional<numbered_name> parse_numbered_name(const std::string& pattern) {
  numbered_name name;
  bool field_seen = false;
  std::string* text = &name.before;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      *text += pattern[i];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      *text += '%';
      ++i;
      continue;
    }
    if (field_seen) return std::nullopt;
    std::size_t at = i + 1;
    if (at < pattern.size() && pattern[at] == '0') {
      name.zero_pad = true;
      ++at;
      if (at < pattern.size() && pattern[at] >= '1' && pattern[at] <= '9')
        name.width = pattern[at++] - '0';
      else
        return std::nullopt;
    }
    if (at >= pattern.size() || pattern[at] != 'd') return std::nullopt;
    if (name.width > widest_field) return std::nullopt;
    field_seen = true;
    text = &name.after;
    i = at;
  }
  if (!field_seen) return std::nullopt;
  return name;
}

std::string numbered_name::format(int number) const {
  std::string digits = std::to_string(number);
  if (zero_pad && static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return before + digits + after;
}
