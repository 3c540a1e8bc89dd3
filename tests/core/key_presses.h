// Driving the key handling and reading the report, shared by both editions' key tests.
#pragma once

#include <string>

namespace murk_test {

// Puts the option table, the modes and their settings, and color_field back to their
// start-up values.
void reset_controls();

// Applies each key of `keys` in turn, expecting each one to ask for a report.
void press_keys(const std::string& keys);

// The report as write_report writes it.
std::string report_text();

}  // namespace murk_test
