#include "backends/screen_reading.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "console/cp437.h"

namespace pacemark {
namespace {

// Rules, bars and markers: drawn, not read.
bool is_drawing(std::uint8_t code) {
  return code == 196 || code == 205 || code == 174 || code == 175 || code == 219 || code == 220 ||
         code == 223 || code == 176 || code == 177 || code == 178 || code == 179 || code == 186;
}

struct KeyWord {
  std::string_view glyphs;  // CP437 codes, as the screen holds them
  std::string_view word;
};
// The key glyphs of the legends and help pages, said as the keys' names.
constexpr std::array<KeyWord, 5> kKeyWords{{
    {"\x11\xC4\xD9", "Enter"},
    {"\x1B", "Left"},
    {"\x1A", "Right"},
    {"\x18", "Up"},
    {"\x19", "Down"},
}};

// A time of day, "hh:mm:ss", is on the row: a clock that ticks.
bool shows_a_clock(std::string_view reading) {
  auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(reading[i])) != 0; };
  for (std::size_t i = 0; i + 8 <= reading.size(); ++i)
    if (digit(i) && digit(i + 1) && reading[i + 2] == ':' && digit(i + 3) && digit(i + 4) &&
        reading[i + 5] == ':' && digit(i + 6) && digit(i + 7))
      return true;
  return false;
}

// The row's text with the changing parts of a clock left out (its digits;
// the pace marker's steps are never read). Two readings of a clock's row
// alike in this are the same to a reader: the minutes left are announced
// when they matter.
std::string steady_part(std::string_view reading) {
  std::string out;
  for (char c : reading)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != ':' && c != ' ') out += c;
  return out;
}

}  // namespace

std::string reading_of_row(const Screen& screen, int row) {
  const std::string codes = screen.row_codes(row);
  std::string text;
  std::size_t blanks = 0;
  for (std::size_t i = 0; i < codes.size();) {
    bool matched = false;
    for (const KeyWord& k : kKeyWords)
      if (codes.compare(i, k.glyphs.size(), k.glyphs) == 0) {
        if (blanks > 0 && !text.empty()) text.append(std::min<std::size_t>(blanks, 2), ' ');
        blanks = 0;
        text += k.word;
        i += k.glyphs.size();
        matched = true;
        break;
      }
    if (matched) continue;
    const auto code = static_cast<std::uint8_t>(codes[i++]);
    if (code == ' ' || code == 0 || is_drawing(code)) {
      ++blanks;
      continue;
    }
    if (blanks > 0 && !text.empty()) text.append(std::min<std::size_t>(blanks, 2), ' ');
    blanks = 0;
    text += code < 0x80 && code >= 0x20 ? std::string(1, static_cast<char>(code))
                                        : utf8_encode(cp437_to_unicode(code));
  }
  return text;
}

std::vector<std::string> ScreenReading::read(const Screen& screen) {
  std::array<std::string, kRows + 1> now{};
  for (int r = 1; r <= kRows; ++r) now[static_cast<std::size_t>(r)] = reading_of_row(screen, r);
  std::vector<int> changed;
  bool title_changed = !last_;
  if (last_) {
    for (int r = 1; r <= kRows; ++r) {
      const std::string before = reading_of_row(*last_, r);
      const std::string& after = now[static_cast<std::size_t>(r)];
      if (before == after) continue;
      if (r == 1) title_changed = true;
      // A clock ticking on a row that says the same otherwise.
      if (shows_a_clock(before) && shows_a_clock(after) && steady_part(before) == steady_part(after))
        continue;
      changed.push_back(r);
    }
  }
  last_ = screen;
  // A new screen: its title changed, or most of what it says did. It is
  // read whole, after a blank line; a change is read row by row.
  constexpr std::size_t kMostOfAScreen = 6;
  const bool whole = title_changed || changed.size() >= kMostOfAScreen;
  std::vector<std::string> lines;
  if (whole) lines.emplace_back();
  for (std::string& sentence : sentences_) lines.push_back(std::move(sentence));
  sentences_.clear();
  for (int r = 1; r <= kRows; ++r) {
    const bool read = whole ? true : std::find(changed.begin(), changed.end(), r) != changed.end();
    if (read && !now[static_cast<std::size_t>(r)].empty()) lines.push_back(now[static_cast<std::size_t>(r)]);
  }
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  return lines;
}

}  // namespace pacemark
