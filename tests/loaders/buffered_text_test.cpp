#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "loaders/text/buffered_text.h"
#include "loaders/text/counted_lines.h"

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

// Blocks of whole lines put together give the text back, each cut just after a line feed.
TEST(BufferedText, BlocksOfLinesAreWholeLines) {
  const std::string text = "3 2\r\n\n" + std::string(5000, 'x') + "\n0.5 0.25\nlast without feed";
  for (std::size_t block : {1, 2, 7, 4096, 1 << 20}) {
    std::istringstream in(text);
    buffered_text buffered(in, block);
    std::string joined;
    std::string_view lines;
    while (buffered.next_lines(&lines)) {
      EXPECT_TRUE(lines.back() == '\n' || joined.size() + lines.size() == text.size());
      joined += lines;
    }
    EXPECT_EQ(joined, text) << "block " << block;
  }
}

TEST(BufferedText, WordsAreWholeWhateverTheBlockSize) {
  const std::string long_word(3000, '7');
  const std::string text = "  12\t\r\n" + long_word + "  x\v\f-.5\n";
  const std::vector<std::string> expected = {"12", long_word, "x", "-.5"};
  for (std::size_t block : {1, 2, 5, 4096}) {
    EXPECT_EQ(words_of(text, block), expected) << "block " << block;
  }
}

// An item of exactly max_item characters is still text; one more and nothing further is read.
TEST(BufferedText, LinesAndWordsEndAtTheBound) {
  constexpr std::size_t bound = buffered_text::max_item;
  struct item_case {
    std::size_t length;
    bool too_long;
  };
  for (const item_case& item : {item_case{bound, false}, item_case{bound + 1, true}}) {
    const std::string text = "1 2\n" + std::string(item.length, '7') + "\nafter\n";
    // A text read whole is refused at the same bound, the long line last without a feed too.
    EXPECT_EQ(holds_line_longer(text, bound), item.too_long) << item.length;
    EXPECT_EQ(holds_line_longer(text.substr(0, text.size() - 7), bound), item.too_long);
    for (std::size_t block : {std::size_t{1000}, std::size_t{1} << 20}) {
      std::istringstream line_in(text);
      buffered_text lines(line_in, block);
      std::string_view line;
      ASSERT_TRUE(lines.next_line(&line));
      EXPECT_EQ(lines.next_line(&line), !item.too_long) << item.length << " block " << block;
      EXPECT_EQ(lines.too_long(), item.too_long);
      EXPECT_EQ(lines.next_line(&line) && line == "after", !item.too_long);

      std::istringstream block_in(text);
      buffered_text blocks(block_in, block);
      std::string joined;
      std::string_view piece;
      while (blocks.next_lines(&piece)) joined += piece;
      EXPECT_EQ(blocks.too_long(), item.too_long) << item.length << " block " << block;
      EXPECT_EQ(joined.size(), item.too_long ? 4 : text.size());

      std::istringstream word_in(text);
      buffered_text words(word_in, block);
      words.take(words.peek_word().size());
      words.take(words.peek_word().size());
      EXPECT_EQ(words.peek_word().size(), item.too_long ? 0 : item.length) << block;
      EXPECT_EQ(words.too_long(), item.too_long);
    }
  }
}

// Zero bytes without end, as a device gives them, counting how many were handed out.
class endless_zeros : public std::streambuf {
 public:
  std::size_t handed_out = 0;

 protected:
  int_type underflow() override {
    handed_out += block_.size();
    setg(block_.data(), block_.data(), block_.data() + block_.size());
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::vector<char> block_ = std::vector<char>(1 << 16, '\0');
};

// Such an input must be refused after about max_item characters, not read whole.
TEST(BufferedText, EndlessInputIsRefusedEarly) {
  for (const bool by_word : {false, true}) {
    endless_zeros zeros;
    std::istream in(&zeros);
    buffered_text text(in);
    std::string_view line;
    EXPECT_FALSE(by_word ? !text.peek_word().empty() : text.next_line(&line)) << by_word;
    EXPECT_TRUE(text.too_long()) << by_word;
    EXPECT_LE(zeros.handed_out, 3 * buffered_text::max_item) << by_word;
    EXPECT_TRUE(text.peek_word().empty() && !text.next_line(&line)) << "stays refused";
  }
}

}  // namespace
