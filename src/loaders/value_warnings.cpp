#include "loaders/value_warnings.h"

#include <cstdio>

namespace {

std::string format_value(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

std::string missing_values_warning(std::string_view file, std::size_t missing) {
  if (missing == 0) return {};
  return "Warning - " + std::string(file) + ": " + std::to_string(missing) +
         (missing == 1 ? " value was" : " values were") + " missing or unreadable and read as 0.";
}

std::string clamped_values_warning(std::string_view file, const std::vector<named_range>& ranges) {
  std::string named;
  for (const named_range& entry : ranges) {
    if (!entry.range.outside_unit()) continue;
    named += (named.empty() ? " " : ", ") + entry.name + " from " + format_value(entry.range.low) +
             " to " + format_value(entry.range.high);
  }
  if (named.empty()) return {};
  return "Warning - " + std::string(file) +
         ": values outside [0, 1] are clamped to it on upload:" + named + ".";
}
