// Generated GSLIB grids for the benchmarks: nothing large is committed.
#pragma once

#include <string>

// Writes a u x v grid of properties random values in [0, 1] with six decimals, as
// geostatistical tools print them; false when the file cannot be written.
bool write_grid(const std::string& path, int u, int v, int properties);
