#include "backends/screen_writer.h"

#include <utility>
#include <vector>

#include "console/cp437.h"

namespace pacemark {
namespace {

// One sequence for several: ESC [ 0 ; 1 ; 33 ; 40 m instead of four, where
// every part is a Select Graphic Rendition; else the parts one after another.
std::string merged(const std::vector<std::string>& parts) {
  std::string all;
  std::string joined;
  bool one = true;
  for (const std::string& part : parts) {
    all += part;
    const std::optional<std::string> parameters = sgr_parameters(part);
    if (!parameters) one = false;
    if (!joined.empty()) joined += ';';
    joined += parameters.value_or("");
  }
  if (!one || parts.size() < 2) return all;
  return "\x1b[" + joined + "m";
}

}  // namespace

std::optional<std::string> sgr_parameters(std::string_view sequence) {
  if (sequence.size() < 3 || !sequence.starts_with("\x1b[") || sequence.back() != 'm') return std::nullopt;
  std::string_view inner = sequence.substr(2, sequence.size() - 3);
  for (char c : inner)
    if ((c < '0' || c > '9') && c != ';') return std::nullopt;
  return inner.empty() ? "0" : std::string(inner);
}

ScreenWriter::ScreenWriter(TerminalCodes codes, TerminalAbilities abilities)
    : codes_(std::move(codes)), abilities_(abilities) {
  // Each code's bytes are worked out once. go_to also needs their lengths, to weigh rewriting
  // against moving.
  for (int code = 0; code < 256; ++code) {
    auto c = static_cast<std::uint8_t>(code);
    glyphs_[static_cast<std::size_t>(code)] = codes_.utf8           ? utf8_encode(cp437_to_unicode(c))
                                              : codes_.narrow_glyph ? codes_.narrow_glyph(c)
                                                                    : std::string(1, cp437_to_ascii(c));
  }
}

bool ScreenWriter::Look::looks_like(const Look& other) const {
  if (code != ' ' || other.code != ' ') return code == other.code && style == other.style;
  if (style.reverse != other.style.reverse) return false;
  return style.reverse ? style.fg == other.style.fg : style.bg == other.style.bg;
}

CellStyle ScreenWriter::blank_pen(const CellStyle& style) const {
  // Blink stays off blanks: some consoles show it as a bright background.
  if (!pen_known_ || style.reverse || pen_.reverse || (pen_.blink && !style.blink)) return style;
  CellStyle pen = pen_;
  pen.bg = style.bg;
  // Without a colour of its own the background is the terminal's: only a
  // reset gives it back.
  if (style.bg < 0 && pen_.bg >= 0) return style;
  return pen;
}

void ScreenWriter::forget() {
  picture_known_ = false;
  pen_known_ = false;
  cursor_row_ = 0;
}

ScreenWriter::Look ScreenWriter::look_of(const Cell& cell, bool blink_on) const {
  CellStyle style = cell_style(cell.colours(), abilities_, blink_on);
  // An off-phase cell becomes a real space and loses its flag, so it compares equal to a space in
  // the same style and is not written again.
  Look look{style.blanked ? std::uint8_t{' '} : cell.code, style};
  look.style.blanked = false;
  return look;
}

void ScreenWriter::set_pen(std::string& out, const CellStyle& style) {
  if (pen_known_ && pen_ == style) return;
  // Attributes go away only with a reset of them all.
  const bool reset = !pen_known_ || (pen_.bold && !style.bold) || (pen_.reverse && !style.reverse) ||
                     (pen_.blink && !style.blink) || (pen_.fg >= 0 && style.fg < 0);
  // After a reset everything wanted must be sent again. Going from bold in colour 3 to plain in
  // colour 3 sends the reset and then colour 3 once more.
  const CellStyle from = reset ? CellStyle{} : pen_;
  std::vector<std::string> parts;
  // The reset goes first, or it would wipe out what the other parts set.
  if (reset) parts.push_back(codes_.reset);
  if (style.bold && !from.bold) parts.push_back(codes_.bold);
  if (style.reverse && !from.reverse) parts.push_back(codes_.reverse);
  if (style.blink && !from.blink) parts.push_back(codes_.blink);
  if (style.fg >= 0 && style.fg != from.fg && codes_.foreground) parts.push_back(codes_.foreground(style.fg));
  if (style.bg >= 0 && style.bg != from.bg && codes_.background) parts.push_back(codes_.background(style.bg));
  out += merged(parts);
  pen_ = style;
  pen_known_ = true;
}

void ScreenWriter::go_to(std::string& out, int row, int column, const std::array<Look, kColumns>& row_looks) {
  if (cursor_row_ == row && cursor_column_ == column) return;
  std::string best = codes_.move_to ? codes_.move_to(row - 1, column - 1) : std::string();
  if (cursor_row_ == row && cursor_column_ > 0 && cursor_column_ < column) {
    if (codes_.move_right) {
      std::string right = codes_.move_right(column - cursor_column_);
      if (!right.empty() && right.size() < best.size()) best = std::move(right);
    }
    // The cells in between look as they should already: writing them again
    // in the pen as it is can be shorter than any move.
    std::string again;
    bool same_pen = true;
    for (int c = cursor_column_; c < column && same_pen; ++c) {
      const Look& look = row_looks[static_cast<std::size_t>(c - 1)];
      same_pen = pen_known_ && look.looks_like(Look{look.code, pen_});
      again += glyphs_[look.code];
    }
    if (same_pen && again.size() <= best.size()) best = std::move(again);
  }
  out += best;
  cursor_row_ = row;
  cursor_column_ = column;
}

void ScreenWriter::put(std::string& out, int row, int column, const Look& look) {
  auto& looks = picture_[static_cast<std::size_t>(row - 1)];
  go_to(out, row, column, looks);
  set_pen(out, look.code == ' ' ? blank_pen(look.style) : look.style);
  out += glyphs_[look.code];
  looks[static_cast<std::size_t>(column - 1)] = Look{look.code, pen_};
  // After the last column the cursor's place differs between terminals.
  if (column < kColumns)
    cursor_column_ = column + 1;
  else
    cursor_row_ = 0;
}

std::string ScreenWriter::draw(const Screen& screen, bool blink_on) {
  std::string out;
  if (!picture_known_) {
    // Cleared in the plain colours first, so that only the cells with
    // something to show are written.
    const Look blank = look_of(Cell{}, blink_on);
    set_pen(out, blank.style);
    out += codes_.clear;
    const Look cleared{' ', codes_.back_colour_erase ? blank.style : CellStyle{}};
    for (auto& row : picture_) row.fill(cleared);
    cursor_row_ = 1;
    cursor_column_ = 1;
    picture_known_ = true;
  }
  soft_blink_shown_ = false;
  std::array<Look, kColumns> target;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = screen.cell(r, c);
      if (cell.fg >= 16 && !abilities_.hard_blink) soft_blink_shown_ = true;
      target[static_cast<std::size_t>(c - 1)] = look_of(cell, blink_on);
    }
    const auto& shown = picture_[static_cast<std::size_t>(r - 1)];
    for (int c = 1; c <= kColumns; ++c) {
      if (r == kRows && c == kColumns && !codes_.last_cell_safe) continue;
      const Look& look = target[static_cast<std::size_t>(c - 1)];
      if (look.looks_like(shown[static_cast<std::size_t>(c - 1)])) continue;
      if (look.code == ' ') {
        if (const int erased = erase(out, r, c, target)) {
          c += erased - 1;
          continue;
        }
      }
      put(out, r, c, look);
    }
  }
  return out;
}

int ScreenWriter::erase(std::string& out, int row, int column, const std::array<Look, kColumns>& target) {
  const Look& first = target[static_cast<std::size_t>(column - 1)];
  // An erase shows the pen's background where erasing takes it, else the
  // terminal's own; never reversed.
  if (first.style.reverse || (!codes_.back_colour_erase && first.style.bg >= 0)) return 0;
  auto& shown = picture_[static_cast<std::size_t>(row - 1)];
  // The blanks of this background from the column on, and the last of them
  // that the terminal does not show yet.
  int end = column;
  int last_changed = column;
  while (end <= kColumns && target[static_cast<std::size_t>(end - 1)].looks_like(first)) {
    if (!shown[static_cast<std::size_t>(end - 1)].looks_like(first)) last_changed = end;
    ++end;
  }
  const int changed_span = last_changed - column + 1;
  std::string erasing;
  int done = 0;
  if (end > kColumns && !codes_.erase_to_end.empty()) {
    erasing = codes_.erase_to_end;
    done = kColumns - column + 1;
  }
  if (codes_.erase_count) {
    std::string chars = codes_.erase_count(changed_span);
    // The cursor stays: the next change further on needs a move of its own.
    if (!chars.empty() && (erasing.empty() || chars.size() + 4 < erasing.size())) {
      erasing = std::move(chars);
      done = changed_span;
    }
  }
  if (erasing.empty()) return 0;
  // Shorter than the blanks written out, with the move that follows.
  const std::size_t after = done == changed_span && column + done <= kColumns ? 4 : 0;
  if (erasing.size() + after >= static_cast<std::size_t>(changed_span)) return 0;
  go_to(out, row, column, shown);
  CellStyle pen = blank_pen(first.style);
  set_pen(out, pen);
  out += erasing;
  const CellStyle erased = codes_.back_colour_erase ? pen_ : CellStyle{};
  for (int c = column; c < column + done; ++c) shown[static_cast<std::size_t>(c - 1)] = Look{' ', erased};
  return done;
}

std::string ScreenWriter::notice(std::string_view text) {
  std::string out = codes_.reset + codes_.clear + std::string(text);
  forget();
  pen_ = CellStyle{};
  pen_known_ = true;
  return out;
}

}  // namespace pacemark
