// IEEE half floats, as GL_HALF_FLOAT uploads take them.
#pragma once

#include <cstdint>

// Rounded to the nearest half, ties to even; beyond the largest half, infinity.
std::uint16_t half_from_float(float value);
float float_from_half(std::uint16_t half);
