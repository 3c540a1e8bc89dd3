// The console report: the command help and the current settings.
#pragma once

#include <cstdio>

// Writes the help block and the state lines to `out`.
void write_report(std::FILE* out);

// Clears the console and prints the report on standard output; prints nothing
// once a shader has failed, so its log stays readable.
void print_commands();
