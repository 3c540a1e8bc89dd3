#include "loaders/text/number_syntax.h"

#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// from_chars reports both overflow and underflow as out of range, where extraction
// clamps the first to the largest float and keeps the rounded tiny value of the second.
// Such words are rare, so the stream itself settles them.
number_status convert_out_of_range(const char* first, const char* last, float* value) {
  std::istringstream in(std::string(first, last));
  in.imbue(std::locale::classic());
  in >> *value;
  return in.fail() ? number_status::out_of_range : number_status::ok;
}

// True when c could continue a number that the quick conversion ended before it, so that only the
// careful path can tell what extraction would take.
bool may_continue_number(char c) {
  return is_digit(c) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

bool in_normal_range(float value) {
  const float magnitude = std::fabs(value);
  return magnitude > std::numeric_limits<float>::min() &&
         magnitude < std::numeric_limits<float>::max();
}

// True when no digit before the exponent is other than 0: a zero that is not an underflow.
bool zero_digits(const char* first, const char* end) {
  for (; first != end && *first != 'e' && *first != 'E'; ++first) {
    if (*first >= '1' && *first <= '9') return false;
  }
  return true;
}

// Most words of a grid file are short decimals ("0.1856", "-12.5"): at most 7 digits, so
// that the digits as an integer m and the power of ten k they are scaled by are exact floats,
// and m / 10^k in float arithmetic is the correctly rounded value of the word, the one
// fast_float and from_chars give, at a fraction of their cost. Returns nullptr for any other
// word, and where the word may go on past what was read.
const char* short_decimal(const char* first, const char* last, float* value) {
  static constexpr float powers_of_ten[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  constexpr int most_digits = 7;
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  std::uint32_t digits_value = 0;
  int digits = 0;
  int decimals = 0;
  for (; p != last && is_digit(*p) && digits <= most_digits; ++p, ++digits)
    digits_value = digits_value * 10 + static_cast<std::uint32_t>(*p - '0');
  if (p != last && *p == '.') {
    for (++p; p != last && is_digit(*p) && digits <= most_digits; ++p, ++digits, ++decimals)
      digits_value = digits_value * 10 + static_cast<std::uint32_t>(*p - '0');
  }
  if (digits == 0 || digits > most_digits || (p != last && may_continue_number(*p)))
    return nullptr;
  const float magnitude = static_cast<float>(digits_value) / powers_of_ten[decimals];
  *value = negative ? -magnitude : magnitude;
  return p;
}

}  // namespace

number_scan scan_int(const char* first, const char* last, int* value) {
  const char* p = first;
  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  const char* digits = p;
  // Saturates just above the int range, so any length of digits is safe.
  constexpr unsigned long long saturated = 1ull << 32;
  unsigned long long magnitude = 0;
  for (; p != last && is_digit(*p); ++p) {
    if (magnitude < saturated) magnitude = magnitude * 10 + static_cast<unsigned>(*p - '0');
  }
  if (p == digits) {
    *value = 0;
    return {p, number_status::not_a_number};
  }
  const unsigned long long limit =
      negative ? 1ull + std::numeric_limits<int>::max() : std::numeric_limits<int>::max();
  if (magnitude > limit) {
    *value = negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return {p, number_status::out_of_range};
  }
  *value =
      negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
  return {p, number_status::ok};
}

number_scan scan_float(const char* first, const char* last, float* value) {
  // Almost every word is a plain decimal that fast_float takes whole: then its syntax and
  // extraction's agree, and its correctly rounded value is the one from_chars gives. It
  // also reads "inf" and "nan", which extraction does not, hence the look at the first
  // character. It gives infinity, zero or a subnormal where from_chars may report the
  // range, so values at or beyond the ends of the normal range, other than true zeros, take
  // the careful path below.
  if (const char* end = short_decimal(first, last, value)) return {end, number_status::ok};
  const char* digits = first != last && *first == '-' ? first + 1 : first;
  if (digits != last && (is_digit(*digits) || *digits == '.')) {
    const auto [end, error] = fast_float::from_chars(first, last, *value);
    if (error == std::errc() && (end == last || !may_continue_number(*end)) &&
        (in_normal_range(*value) || (*value == 0.0f && zero_digits(digits, end)))) {
      return {end, number_status::ok};
    }
  }
  // Otherwise first find the characters extraction takes: sign, digits with at most one point,
  // then an exponent mark (only after a digit) with an optional sign and digits.
  const char* p = first;
  if (p != last && (*p == '+' || *p == '-')) ++p;
  bool digit_seen = false;
  bool point_seen = false;
  bool exponent_seen = false;
  while (p != last) {
    const char c = *p;
    if (is_digit(c)) {
      digit_seen = true;
    } else if (c == '.' && !point_seen && !exponent_seen) {
      point_seen = true;
    } else if ((c == 'e' || c == 'E') && digit_seen && !exponent_seen) {
      exponent_seen = true;
      if (p + 1 != last && (p[1] == '+' || p[1] == '-')) ++p;
    } else {
      break;
    }
    ++p;
  }
  // Then convert them all or fail: "1e" and "1e+" are taken but are no number.
  const char* number = first != p && *first == '+' ? first + 1 : first;
  float converted = 0.0f;
  const auto [end, error] = std::from_chars(number, p, converted, std::chars_format::general);
  if (error == std::errc::result_out_of_range && end == p) {
    return {p, convert_out_of_range(first, p, value)};
  }
  if (error != std::errc() || end != p) {
    *value = 0.0f;
    return {p, number_status::not_a_number};
  }
  *value = converted;
  return {p, number_status::ok};
}
