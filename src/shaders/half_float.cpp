#include "shaders/half_float.h"

#include <cstring>

namespace {

// Drops the low `shift` bits of `bits`, rounding to the nearest, ties to even.
std::uint32_t rounded_shift(std::uint32_t bits, std::uint32_t shift) {
  const std::uint32_t kept = bits >> shift;
  const std::uint32_t rest = bits & ((1u << shift) - 1u);
  const std::uint32_t halfway = 1u << (shift - 1u);
  return kept + ((rest > halfway || (rest == halfway && (kept & 1u))) ? 1u : 0u);
}

}  // namespace

std::uint16_t half_from_float(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto sign = static_cast<std::uint16_t>((bits >> 16) & 0x8000u);
  const std::uint32_t magnitude = bits & 0x7fffffffu;
  if (magnitude > 0x7f800000u) return static_cast<std::uint16_t>(sign | 0x7e00u);  // NaN
  if (magnitude >= 0x477ff000u) return static_cast<std::uint16_t>(sign | 0x7c00u);
  if (magnitude >= 0x38800000u) {
    // Normal: exponent rebased from 127 to 15; a carry from rounding moves it up.
    return static_cast<std::uint16_t>(sign | rounded_shift(magnitude - 0x38000000u, 13));
  }
  if (magnitude < 0x33000000u) return sign;
  // Subnormal: the value in units of 2^-24.
  const std::uint32_t mantissa = (magnitude & 0x7fffffu) | 0x800000u;
  return static_cast<std::uint16_t>(sign | rounded_shift(mantissa, 126u - (magnitude >> 23)));
}

float float_from_half(std::uint16_t half) {
  const std::uint32_t sign = static_cast<std::uint32_t>(half & 0x8000u) << 16;
  const std::uint32_t exponent = (half >> 10) & 0x1fu;
  const std::uint32_t mantissa = half & 0x3ffu;
  float value = 0.0f;
  if (exponent == 0) {
    value = static_cast<float>(mantissa) / 16777216.0f;  // 2^-24 units
    if (sign != 0) value = -value;
    return value;
  }
  std::uint32_t bits = sign | (mantissa << 13);
  bits |= exponent == 31 ? 0x7f800000u : (exponent + 112u) << 23;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
