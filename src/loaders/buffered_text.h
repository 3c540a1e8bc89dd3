// Reads a text stream in large blocks and hands out whole lines or whole words,
// however long they are, without a string stream per item.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

class buffered_text {
 public:
  // Blocks start small and double up to block_size, so a short file costs little.
  explicit buffered_text(std::istream& in, std::size_t block_size = 1 << 20);

  // The next line, without its line feed (a carriage return before it stays, as whitespace).
  // False at the end of the input. The view lasts until the next call on this object.
  bool next_line(std::string_view* line);

  // Skips whitespace and shows the run of non-space characters that follows, without
  // taking it; empty at the end of the input. The view lasts until the next call.
  std::string_view peek_word();
  // Takes count characters of the word that peek_word showed.
  void take(std::size_t count) { position_ += count; }

 private:
  // Drops what was taken and appends one block; false when the input gave nothing more.
  bool read_block();

  std::istream& in_;
  std::size_t block_size_;
  std::size_t next_block_;
  std::string buffer_;
  std::size_t position_ = 0;
};
