// The console lines that tell the user about one file: "Error - <file>: ..." and
// "Warning - <file>: ...". The file's name goes through shown_text, as a path may hold any byte.
#pragma once

#include <string>
#include <string_view>

std::string file_error(std::string_view file, std::string_view what);
std::string file_warning(std::string_view file, std::string_view what);
