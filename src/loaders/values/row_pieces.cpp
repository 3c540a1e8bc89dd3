#include "loaders/values/row_pieces.h"

#include <functional>

#include "loaders/rows/parsed_rows.h"
#include "loaders/rows/row_count.h"
#include "loaders/text/buffered_text.h"
#include "loaders/text/counted_lines.h"
#include "loaders/threads/work_shares.h"

namespace {

// Pieces of at least this many bytes: a small file is not worth a thread.
constexpr std::size_t least_piece = std::size_t{1} << 20;
constexpr std::size_t most_threads = 16;

void on_every_piece(std::vector<row_piece>& pieces, const std::function<void(row_piece&)>& work) {
  run_in_shares(
      pieces.size(), 1,
      [&](std::size_t begin, std::size_t end) {
        for (std::size_t p = begin; p < end; ++p) work(pieces[p]);
      },
      most_threads);
}

}  // namespace

std::vector<row_piece> count_rows_in_pieces(std::string_view text) {
  std::vector<row_piece> pieces;
  for (const std::string_view part : line_shares(text, least_piece, most_threads))
    pieces.push_back({part});
  on_every_piece(pieces, [](row_piece& piece) {
    piece.too_long = holds_line_longer(piece.text, buffered_text::max_item);
    if (!piece.too_long) piece.rows = rows_in(piece.text);
  });
  std::uint64_t rows = 0;
  for (row_piece& piece : pieces) {
    piece.first_row = rows;
    rows += piece.rows;
  }
  return pieces;
}

void parse_pieces(std::vector<row_piece>* pieces, int fields, const nodata_values& nodata,
                  std::uint64_t kept_rows, const std::vector<float*>& out) {
  on_every_piece(*pieces, [&](row_piece& piece) {
    if (piece.first_row >= kept_rows) return;
    std::vector<float> row(static_cast<std::size_t>(fields));
    std::uint64_t r = piece.first_row;
    std::uint64_t short_rows = 0;
    parse_rows(piece.text, kept_rows - piece.first_row, fields, nodata, row.data(),
               [&](bool complete) {
                 if (!complete) ++short_rows;
                 for (int f = 0; f < fields; ++f)
                   out[static_cast<std::size_t>(f)][r] = row[static_cast<std::size_t>(f)];
                 ++r;
               });
    piece.short_rows = short_rows;
  });
}
