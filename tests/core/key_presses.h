// Driving the key handling and reading the report, shared by both editions' key tests.
#pragma once

#include <string>

namespace murk_test {

// The report's help block before and after the lines of the field keys, which
// differ between the editions.
extern const std::string help_head;
extern const std::string help_tail;

// Puts the option table, the modes and their settings, and color_field back to their
// start-up values.
void reset_controls();

// Applies each key of `keys` in turn, expecting each one to ask for a report.
void press_keys(const std::string& keys);

// The report as write_report writes it.
std::string report_text();

}  // namespace murk_test
