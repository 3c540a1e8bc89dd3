#include "loaders/headers/grid_header.h"

#include <cmath>

#include "loaders/geometry/coordinate_words.h"
#include "loaders/text/file_message.h"
#include "loaders/text/number_syntax.h"
#include "loaders/text/shown_text.h"
#include "loaders/text/word_splitting.h"

namespace {

// A word that is an integer and nothing else ("50", "-3"; not "50." or "5x").
bool whole_int(std::string_view word, int* value) {
  const char* last = word.data() + word.size();
  const number_scan scan = scan_int(word.data(), last, value);
  return !word.empty() && scan.status != number_status::not_a_number && scan.next == last;
}

bool reads_as_int(std::string_view word) {
  int value = 0;
  return parse_int_word(word, &value) != number_status::not_a_number;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_number_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_number_space(text.back())) text.remove_suffix(1);
  return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads digits then an 'x' or 'X' separator (or the end) from text; false when not so.
bool take_size_part(std::string_view& text, int* value, bool last) {
  std::size_t digits = 0;
  while (digits < text.size() && is_digit(text[digits])) ++digits;
  if (digits == 0) return false;
  scan_int(text.data(), text.data() + digits, value);  // a run of digits too large clamps
  text.remove_prefix(digits);
  if (last) return text.empty();
  if (text.empty() || (text.front() != 'x' && text.front() != 'X')) return false;
  text.remove_prefix(1);
  return true;
}

// "(NXxNYxNZ)" anywhere in a title, as SGeMS names its exported grids.
bool size_in_title(std::string_view title, grid_size* size) {
  for (std::size_t open = title.find('('); open != std::string_view::npos;
       open = title.find('(', open + 1)) {
    const std::size_t close = title.find(')', open);
    if (close == std::string_view::npos) return false;
    grid_size found;
    std::string_view inside = title.substr(open + 1, close - open - 1);
    if (take_size_part(inside, &found.nx, false) && take_size_part(inside, &found.ny, false) &&
        take_size_part(inside, &found.nz, true)) {
      *size = found;
      return true;
    }
  }
  return false;
}

// "nvar nx ny nz" at the start of line 2, all positive: what makes a one-word line 1 a title.
bool begins_with_count_and_sizes(std::string_view line) {
  for (int field = 0; field < 4; ++field) {
    int value = 0;
    if (!whole_int(next_word(line), &value) || value <= 0) return false;
  }
  return true;
}

// Line 2's fields after the sizes: "xmn ymn zmn xsiz ysiz zsiz", all six or none.
void read_coordinates(std::string_view fields, std::string_view file, grid_header* header,
                      std::vector<std::string>* messages) {
  std::string_view words[6];
  double numbers[6];
  for (int i = 0; i < 6; ++i) {
    words[i] = next_word(fields);
    if (!parse_coordinate_word(words[i], &numbers[i])) return;
  }
  grid_axis* const axes[3] = {&header->coordinates.x, &header->coordinates.y,
                              &header->coordinates.z};
  const char* const names[3] = {"x", "y", "z"};
  for (int a = 0; a < 3; ++a) {
    grid_axis& axis = *axes[a];
    const double size = numbers[a + 3];
    if (std::isfinite(size) && size > 0.0) {
      axis.cell_size = size;
    } else {
      messages->push_back(file_warning(file, "line 2 gives the cell size " +
                                                 quoted_word(words[a + 3]) + " along " +
                                                 names[a] + "; size 1 is used."));
    }
    if (std::isfinite(numbers[a])) {
      axis.first_centre = numbers[a];
    } else {
      axis.first_centre = 0.5 * axis.cell_size;
      messages->push_back(file_warning(file, "line 2 gives the first cell centre " +
                                                 quoted_word(words[a]) + " along " + names[a] +
                                                 "; the grid starts at 0 along it."));
    }
  }
  header->has_coordinates = true;
}

// Line 1, the title. Without a size given, a title of fewer than two words or of two
// integers is the plain property format, unless line 2 begins with the number of variables
// and three sizes; line 2, when it had to be read to tell, is left in *second.
bool read_title_line(counted_lines& lines, std::string_view file, bool size_given,
                     grid_header* header, std::string_view* second, bool* has_second,
                     std::vector<std::string>* messages) {
  std::string_view first;
  const bool has_first = lines.next(&first);
  // A line's view lasts until the next line is read.
  header->title = std::string(trimmed(has_first ? first : std::string_view()));
  if (size_given) {
    if (has_first) return true;
    messages->push_back(file_error(file, "the file is empty."));
    return false;
  }
  std::string_view rest = header->title;
  const std::string_view one = next_word(rest);
  const std::string_view two = next_word(rest);
  bool property_grid = two.empty() || (reads_as_int(one) && reads_as_int(two));
  if (two.empty() && !one.empty()) {
    *has_second = lines.next(second);
    property_grid = !*has_second || !begins_with_count_and_sizes(*second);
  }
  if (property_grid) {
    header->title.clear();
    header->property_grid = true;
  }
  return true;
}

// Line 2's first word: the number of variables, from 1 to max_grid_variables.
bool read_variable_count(std::string_view* fields, std::string_view file, grid_header* header,
                         std::vector<std::string>* messages) {
  const std::string_view count = next_word(*fields);
  if (!whole_int(count, &header->variables)) {
    messages->push_back(file_error(
        file, "line 2 must begin with the number of variables, read " + quoted_word(count) + "."));
    return false;
  }
  if (header->variables <= 0 || header->variables > max_grid_variables) {
    messages->push_back(file_error(file, "the number of variables must be from 1 to " +
                                             std::to_string(max_grid_variables) + ", read " +
                                             quoted_word(count) + "."));
    return false;
  }
  return true;
}

// The size the rest of line 2 or the title states (with line 2's coordinates), and the size
// the grid takes: the one given, else the stated one.
void settle_size(std::string_view fields, std::string_view file, const grid_size* given,
                 grid_header* header, std::vector<std::string>* messages) {
  grid_size size;
  if (whole_int(next_word(fields), &size.nx) && whole_int(next_word(fields), &size.ny) &&
      whole_int(next_word(fields), &size.nz)) {
    header->stated_source = size_source::second_line;
    header->stated = size;
    read_coordinates(fields, file, header, messages);
  } else if (size_in_title(header->title, &size)) {
    header->stated_source = size_source::title;
    header->stated = size;
  }
  if (given != nullptr) {
    header->source = size_source::given;
    header->size = *given;
  } else {
    header->source = header->stated_source;
    header->size = header->stated;
  }
}

}  // namespace

bool parse_grid_size(std::string_view text, grid_size* size) {
  grid_size parsed;
  if (!take_size_part(text, &parsed.nx, false)) return false;
  const bool three = text.find_first_of("xX") != std::string_view::npos;
  if (!take_size_part(text, &parsed.ny, !three)) return false;
  if (three && !take_size_part(text, &parsed.nz, true)) return false;
  *size = parsed;
  return true;
}

bool read_grid_title(counted_lines& lines, std::string_view file, const grid_size* given,
                     grid_header* header, std::vector<std::string>* messages) {
  std::string_view second;
  bool has_second = false;
  if (!read_title_line(lines, file, given != nullptr, header, &second, &has_second, messages))
    return false;
  if (header->property_grid) return true;
  if (!has_second && !lines.next(&second)) {
    messages->push_back(file_error(file, "the file ends after its title line."));
    return false;
  }
  std::string_view fields = second;
  if (!read_variable_count(&fields, file, header, messages)) return false;
  settle_size(fields, file, given, header, messages);
  return true;
}

bool read_grid_names(counted_lines& lines, std::string_view file, grid_header* header,
                     std::vector<std::string>* messages) {
  header->names.clear();
  for (int i = 0; i < header->variables; ++i) {
    std::string_view line;
    if (!lines.next(&line)) {
      messages->push_back(file_error(file, "the file ends after " + std::to_string(i) + " of its " +
                                               std::to_string(header->variables) +
                                               " variable names."));
      header->names.clear();
      return false;
    }
    const std::string_view name = trimmed(line);
    header->names.push_back(name.empty() ? "variable " + std::to_string(i + 1) : std::string(name));
  }
  return true;
}
