// Our hand-written number syntax against the stream extraction it stands in for.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <list>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "loaders/text/buffered_text.h"
#include "loaders/text/number_stream.h"
#include "loaders/text/number_syntax.h"
#include "loaders/text/word_splitting.h"

namespace {

// What formatted extraction of one Number from text gives: value, failure, what is left.
template <typename Number>
struct extraction {
  // After a number too large for its type this is the nearest limit, not 0, as the standard
  // extraction stores it.
  Number value;
  bool failed;
  // Shows how far the extraction read: "7abc" as an int leaves "abc".
  std::string rest;
};

template <typename Number>
extraction<Number> extract(const std::string& text) {
  std::istringstream in(text);
  // A new stream takes the program's global locale, which could read "1,2" as grouped digits or a
  // decimal comma. The classic one keeps the point as decimal mark and stops at the comma.
  in.imbue(std::locale::classic());
  Number value{};
  in >> value;
  // Has to be saved before clear() wipes it. The iterators below then read the raw buffer without
  // skipping blanks, so "0.5 7" leaves " 7" with its space.
  const bool failed = in.fail();
  in.clear();
  return {value, failed, std::string(std::istreambuf_iterator<char>(in), {})};
}

// Holds a scan to the stream's behaviour in three ways: whether it failed, where it stopped and
// what it stored. Scans take a begin and end pointer and return the place they stopped, which
// becomes the text left over.
template <typename Number>
void expect_same_as_extraction(const std::string& text,
                               number_scan (*scan)(const char*, const char*, Number*)) {
  const extraction<Number> expected = extract<Number>(text);
  Number value{};
  const number_scan got = scan(text.data(), text.data() + text.size(), &value);
  EXPECT_EQ(got.status != number_status::ok, expected.failed) << '"' << text << '"';
  EXPECT_EQ(std::string(got.next, text.data() + text.size()), expected.rest) << '"' << text << '"';
  // After a plain failure such as "abc" the stored value is not compared. An out-of-range number
  // is, because the stream stores a limit: 2147483648 as an int must give 2147483647.
  if (!expected.failed || got.status == number_status::out_of_range) {
    EXPECT_EQ(value, expected.value) << '"' << text << '"';
  }
}

const char* const tricky_words[] = {
    "0",
    "512",
    "-3",
    "+7",
    "100.0",
    "7abc",
    "0x1F",
    "1,2",
    "3,5",
    "-",
    "+",
    "",
    "abc",
    "nan",
    "inf",
    "-inf",
    "+-5",
    "--5",
    "2147483647",
    "2147483648",
    "-2147483648",
    "-2147483649",
    "99999999999999999999999",
    "0.25",
    "1e-2",
    "-.5",
    ".5",
    "5.",
    ".",
    ".e5",
    "e5",
    "1e",
    "1e+",
    "1e-",
    "1e+5x",
    "1E5",
    "1.5.3",
    "1e5.3",
    "1e5e3",
    "0e0",
    "3.4028235e38",
    "3.5e38",
    "-1e39",
    "1e-40",
    "1e-50",
    "-1e-50",
    "0000000000000000000000001.5",
    "1.000000059604644775390625",
    "0.1000000000000000000000000000000000000001",
    "12#4",
    "\"3\"",
    // Where the quick conversion hands over to the careful one: the ends of the normal
    // range, zeros that are and are not underflows, and what may follow a number.
    "1.17549435e-38",
    "1.1754942e-38",
    "-1.17549430e-38",
    "1.4e-45",
    "3.4028234e38",
    "3.40282357e38",
    "-0.000",
    "0e-999",
    "00.00e5",
    "0.0000001e-45",
    "0.5 7",
    "0.5\t",
    "0.5-1",
    "0.5+",
    "2.5e",
    "-.0",
    // Either side of the short decimals taken without fast_float: seven digits and eight.
    "9999999",
    "99999999",
    "1234567.",
    ".1234567",
    "0.0000001",
    "0.00000001",
    "-0",
    "1.5D+02",
    "0.1856\n",
};

TEST(NumberSyntax, IntScanMatchesStreamExtraction) {
  for (const char* word : tricky_words) expect_same_as_extraction<int>(word, scan_int);
}

TEST(NumberSyntax, FloatScanMatchesStreamExtraction) {
  for (const char* word : tricky_words) expect_same_as_extraction<float>(word, scan_float);
}

// Short decimals, which take a quicker path than other words: every one of up to five digits
// and a spread of six, seven and eight at every place of the point, with either sign, hold
// the correctly rounded value (from_chars') and end where the word does.
TEST(NumberSyntax, ShortDecimalsHoldTheCorrectlyRoundedValue) {
  std::vector<std::uint32_t> mantissas;
  for (std::uint32_t m = 0; m < 100000; ++m) mantissas.push_back(m);
  for (std::uint32_t m = 100003; m < 100000000; m += 9973) mantissas.push_back(m);
  std::size_t wrong = 0;
  for (const std::uint32_t m : mantissas) {
    const std::string digits = std::to_string(m);
    for (std::size_t point = 0; point <= digits.size(); ++point) {
      for (const char* sign : {"", "-"}) {
        const std::string word = sign + digits.substr(0, point) + "." + digits.substr(point);
        float expected = 0.0f;
        std::from_chars(word.data(), word.data() + word.size(), expected);
        float value = 0.0f;
        const number_scan got = scan_float(word.data(), word.data() + word.size(), &value);
        if (got.status != number_status::ok || got.next != word.data() + word.size() ||
            std::memcmp(&value, &expected, sizeof value) != 0) {
          if (++wrong <= 5) ADD_FAILURE() << word << " read as " << value;
        }
      }
    }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(NumberSyntax, WordConversionsTakeTheNumberTheWordBeginsWith) {
  // The integer is not the float rounded: "1e-2" gives 1 because an int stops at the "e", and
  // "-.5" gives 0 because no digit comes before the point.
  struct {
    const char* word;
    int as_int;
    float as_float;
  } const cases[] = {
      {"512", 512, 512.0f}, {"-3", -3, -3.0f},  {"100.0", 100, 100.0f}, {"7abc", 7, 7.0f},
      {"0.25", 0, 0.25f},   {"1e-2", 1, 0.01f}, {"-.5", 0, -0.5f},      {"3,5", 3, 3.0f},
      {"1,2", 1, 1.0f},     {"abc", 0, 0.0f},   {"nan", 0, 0.0f},       {"-", 0, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(string_to_int(c.word), c.as_int) << c.word;
    float as_float = 0.0f;
    parse_float_word(c.word, &as_float);
    EXPECT_EQ(as_float, c.as_float) << c.word;
  }
}

TEST(NumberSyntax, NextWordTakesWordsInOrder) {
  struct {
    std::string line;
    std::list<std::string> words;
  } const cases[] = {
      {"", {}},
      {" \t  \t", {}},
      {"  a\tb   c\r", {"a", "b", "c"}},
      {"1,2", {"1,2"}},
      {"\"quoted name\" #3;x", {"\"quoted", "name\"", "#3;x"}},
      {"\v\f512\f-3", {"512", "-3"}},
  };
  for (const auto& c : cases) {
    std::list<std::string> words;
    std::string_view rest = c.line;
    // next_word takes the word off the front of rest, so calling it again moves along the line. An
    // empty word means that the line is used up, since runs of separators do not produce one.
    for (std::string_view word = next_word(rest); !word.empty(); word = next_word(rest))
      words.emplace_back(word);
    EXPECT_EQ(words, c.words) << '"' << c.line << '"';
  }
}

// Colour map and canvas numbers come one after another from the stream: an int takes only
// its digits, so "100.0" leaves ".0" for the float after it, and a failure ends the stream.
TEST(NumberSyntax, NumberStreamExtractsLikeAStream) {
  // Some texts stop in the middle: "x" and "1e" are not numbers, 1e99 is too large for a float,
  // and -2147483649 already fails as the int. "0x10" gives the int 0 and leaves "x10", on which
  // the first float fails.
  const char* const texts[] = {
      "100.0 0.5 1 2", "2\n0 0 0 1\r\n1 1 1 1", "1 0.5 x 0.25 0.75", "2 1e99 0.5 0.5",
      "2.5e1 3 4",     "  -7\t-.5 .5 5. 6",     "3 1e 2 3 4",        "",
      "1 2 3",         "0x10 1 2 3 4",          "-2147483649 1 2",   "1 1e-50 2",
  };
  for (const char* text : texts) {
    std::istringstream reference(text);
    reference.imbue(std::locale::classic());
    std::istringstream source(text);
    buffered_text buffered(source, 2);  // tiny blocks so numbers straddle refills
    number_stream numbers(buffered);

    int expected_int = -1;
    int got_int = -1;
    reference >> expected_int;
    const bool int_read = numbers.read_int(&got_int);
    EXPECT_EQ(int_read && !numbers.failed(), !reference.fail()) << text;
    // After a failure there is no value to compare, but the loops go on: both sides must keep
    // failing, even where a readable number such as 0.25 follows the "x".
    if (!reference.fail()) {
      EXPECT_EQ(got_int, expected_int) << text;
    }
    // Five reads are more than several of the texts can supply, so running out of input is
    // compared too.
    for (int i = 0; i < 5; ++i) {
      float expected = -1.0f;
      float got = -1.0f;
      reference >> expected;
      const bool read = numbers.read_float(&got);
      EXPECT_EQ(read && !numbers.failed(), !reference.fail()) << text << " float " << i;
      if (!reference.fail()) {
        EXPECT_EQ(got, expected) << text << " float " << i;
      }
    }
  }
}

TEST(NumberSyntax, IntThenFloatSplitsAPointedNumber) {
  std::istringstream source("100.0 7");
  buffered_text text(source);
  number_stream numbers(text);
  int count = 0;
  float first = -1.0f;
  float second = -1.0f;
  // Each read starts where the last one stopped, so a failed one would make the later values
  // meaningless; ASSERT ends the test there.
  ASSERT_TRUE(numbers.read_int(&count));
  ASSERT_TRUE(numbers.read_float(&first));
  ASSERT_TRUE(numbers.read_float(&second));
  EXPECT_EQ(count, 100);
  EXPECT_EQ(first, 0.0f);  // the ".0" the int left behind
  // The second float skips the blank and takes the 7. A caller expecting 7 right after a count of
  // "100.0" would be one number off.
  EXPECT_EQ(second, 7.0f);
}

}  // namespace
