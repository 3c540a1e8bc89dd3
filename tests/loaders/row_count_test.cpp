// Rows counted 64 bytes at a time against the same text taken line by line: blank lines of
// every kind of whitespace, lines across chunk boundaries, a last line without its feed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "loaders/rows/row_count.h"
#include "loaders/text/number_syntax.h"
#include "loaders/threads/work_shares.h"

namespace {

// Each row's line start, found line by line.
std::vector<std::size_t> row_starts_by_line(const std::string& text) {
  std::vector<std::size_t> starts;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t feed = text.find('\n', start);
    const std::size_t end = feed == std::string::npos ? text.size() : feed;
    for (std::size_t i = start; i < end; ++i) {
      if (!is_number_space(text[i])) {
        starts.push_back(start);
        break;
      }
    }
    if (feed == std::string::npos) break;
    start = feed + 1;
  }
  return starts;
}

std::vector<std::pair<std::uint64_t, std::size_t>> found_starts(const std::string& text,
                                                                std::uint64_t first,
                                                                std::uint64_t step) {
  std::vector<std::pair<std::uint64_t, std::size_t>> found;
  find_row_starts(text, first, step,
                  [&](std::uint64_t row, std::size_t start) { found.emplace_back(row, start); });
  return found;
}

std::vector<std::string> texts() {
  const std::string long_word(150, '7');
  std::string many;
  for (int i = 0; i < 300; ++i) many += i % 7 == 3 ? " \t\r\n" : i % 11 == 5 ? "\n" : "1.5 2\n";
  return {"",
          "\n",
          "\n\n\n",
          "1",
          "1\n",
          "  1\n\n",
          " \t\v\f\r\n2\n",
          "a\n \n\r\nb",
          "\xc3\xa9\n\x01\n \x7f\n",
          std::string(63, ' ') + "\n" + std::string(64, ' ') + "x\n",
          std::string(63, 'x') + "\n\n" + std::string(130, ' ') + "\n" + long_word,
          long_word + "\n" + long_word + "\n\n",
          many,
          many + "tail without a feed"};
}

TEST(RowCount, CountsTheLinesThatHoldAWord) {
  for (const std::string& text : texts()) {
    EXPECT_EQ(rows_in(text), row_starts_by_line(text).size()) << '"' << text << '"';
  }
}

TEST(RowCount, FindsEveryStepOfRowsWhereItsLineStarts) {
  for (const std::string& text : texts()) {
    const std::vector<std::size_t> starts = row_starts_by_line(text);
    for (const auto& [first, step] : std::vector<std::pair<std::uint64_t, std::uint64_t>>{
             {0, 1}, {0, 3}, {1, 1}, {5, 7}, {2, 1000}}) {
      std::vector<std::pair<std::uint64_t, std::size_t>> expected;
      for (std::uint64_t row = first; row < starts.size(); row += step)
        expected.emplace_back(row, starts[row]);
      EXPECT_EQ(found_starts(text, first, step), expected)
          << '"' << text << "\" from " << first << " by " << step;
    }
  }
}

// The parts a text is cut into for threads: whole lines, in order, the whole text, and so
// the rows counted part by part are the text's.
TEST(RowCount, PartsForThreadsAreWholeLinesOfTheText) {
  for (const std::string& text : texts()) {
    const std::vector<std::string_view> parts = line_shares(text, 8, 16);
    std::string joined;
    std::uint64_t rows = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      EXPECT_FALSE(parts[p].empty());
      if (p + 1 < parts.size()) {
        EXPECT_EQ(parts[p].back(), '\n') << '"' << text << '"';
      }
      joined += parts[p];
      rows += rows_in(parts[p]);
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(rows, rows_in(text)) << '"' << text << '"';
  }
}

}  // namespace
