// A user's picture name with one number field, "run%03d.png": checked once, then formatted
// here rather than by printf, so no other conversion in the name is ever interpreted.
#pragma once

#include <optional>
#include <string>

struct numbered_name {
  std::string before;  // the text around the field, "%%" already made "%"
  std::string after;
  int width = 0;         // digits at least, zero-padded (%0Nd); 0 for %d
  bool zero_pad = false;

  std::string format(int number) const;
};

// The name when it holds exactly one field %d or %0Nd (N from 1 to 9) and every other '%'
// is part of "%%"; nothing otherwise.
std::optional<numbered_name> parse_numbered_name(const std::string& pattern);
