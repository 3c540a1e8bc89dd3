#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "loaders/buffered_text.h"

namespace {

std::vector<std::string> lines_of(const std::string& text, std::size_t block_size) {
  std::istringstream in(text);
  buffered_text buffered(in, block_size);
  std::vector<std::string> lines;
  std::string_view line;
  while (buffered.next_line(&line)) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> words_of(const std::string& text, std::size_t block_size) {
  std::istringstream in(text);
  buffered_text buffered(in, block_size);
  std::vector<std::string> words;
  for (std::string_view word = buffered.peek_word(); !word.empty(); word = buffered.peek_word()) {
    words.emplace_back(word);
    buffered.take(word.size());
  }
  return words;
}

// Every block size, down to one character, must cut the text the same way.
TEST(BufferedText, LinesAreWholeWhateverTheBlockSize) {
  const std::string long_line(5000, 'x');
  const std::string text = "3 2\r\n\n" + long_line + "\nlast without feed";
  const std::vector<std::string> expected = {"3 2\r", "", long_line, "last without feed"};
  for (std::size_t block : {1, 2, 3, 7, 4096, 1 << 20}) {
    EXPECT_EQ(lines_of(text, block), expected) << "block " << block;
  }
  EXPECT_EQ(lines_of("", 4), std::vector<std::string>{});
  EXPECT_EQ(lines_of("one\n", 4), std::vector<std::string>{"one"});
}

TEST(BufferedText, WordsAreWholeWhateverTheBlockSize) {
  const std::string long_word(3000, '7');
  const std::string text = "  12\t\r\n" + long_word + "  x\v\f-.5\n";
  const std::vector<std::string> expected = {"12", long_word, "x", "-.5"};
  for (std::size_t block : {1, 2, 5, 4096}) {
    EXPECT_EQ(words_of(text, block), expected) << "block " << block;
  }
}

}  // namespace
