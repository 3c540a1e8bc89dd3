// Lines of a text together with the byte offset at which each one starts, so that a reader
// can come back to a line later with a seek.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string_view>

#include "loaders/text/buffered_text.h"

class counted_lines {
 public:
  // start is the offset of the stream's current position, as the offsets are to be counted;
  // the text is read in blocks of up to block_size bytes.
  counted_lines(std::istream& in, std::uint64_t start, std::size_t block_size = 1 << 20)
      : text_(in, block_size), offset_(start) {}

  // The next line, as buffered_text gives it; *start receives its offset when not null.
  bool next(std::string_view* line, std::uint64_t* start = nullptr) {
    if (start != nullptr) *start = offset_;
    if (!text_.next_line(line)) return false;
    offset_ += line->size() + 1;
    return true;
  }

  // As many whole lines as the next refill completes, as buffered_text::next_lines gives
  // them; *start receives the offset of the first when not null. Offsets count on as next's
  // do, a last line without a feed as if it had one.
  bool next_lines(std::string_view* lines, std::uint64_t* start = nullptr) {
    if (start != nullptr) *start = offset_;
    if (!text_.next_lines(lines)) return false;
    offset_ += lines->size() + (lines->back() == '\n' ? 0 : 1);
    return true;
  }

  // The offset of the next line.
  std::uint64_t offset() const { return offset_; }

  // Holds too_long() once a line was longer than buffered_text::max_item.
  const buffered_text& text() const { return text_; }

 private:
  buffered_text text_;
  std::uint64_t offset_;
};

// A line with no word: not a row.
bool is_blank(std::string_view line);

// Whether a line of text (its line feed not counted) is longer than most bytes, as
// buffered_text refuses one: for a text read whole rather than through it.
bool holds_line_longer(std::string_view text, std::size_t most);
