#include "text.h"

#include <cstdint>
#include <cstdio>

namespace pacemark::datagen {

namespace {

// The math symbols the writers may type, with the code page 437 byte that the
// screen shows for each.
struct Symbol {
  char32_t code_point;
  unsigned char screen_byte;
};

constexpr Symbol kSymbols[] = {
    {U'\u00B2', 253},  // ²
    {U'\u221A', 251},  // √
    {U'\u03C0', 227},  // π
    {U'\u2264', 243},  // ≤
    {U'\u2265', 242},  // ≥
    {U'\u00B0', 248},  // °
    {U'\u00BD', 171},  // ½
    {U'\u00F7', 246},  // ÷
    {U'\u00B1', 241},  // ±
    {U'\u00B7', 250},  // ·
};

std::string code_point_name(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// Decodes one UTF-8 sequence at `i`; returns its length, 0 when malformed.
std::size_t decode(std::string_view s, std::size_t i, char32_t& out) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead >= 0xF8 || i + length > s.size()) return 0;
  char32_t c = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  out = c;
  return length;
}

struct Token {
  bool row_end;  // the "\n" of the source
  bool glued;    // continues the previous word without a blank (a split at '-')
  std::string text;
};

// Splits a word that is longer than `width` after its hyphens, so that each
// piece but the last ends in '-' and fits; a piece that still does not fit is
// cut hard and reported.
void split_long_word(const std::string& word, std::size_t width, std::vector<Token>& out,
                     std::vector<std::string>& long_words) {
  std::size_t start = 0;
  bool glued = false;
  while (word.size() - start > width) {
    std::size_t cut = word.rfind('-', start + width - 1);
    if (cut == std::string::npos || cut < start) {
      long_words.push_back(word);
      cut = start + width - 1;
    }
    out.push_back({false, glued, word.substr(start, cut + 1 - start)});
    start = cut + 1;
    glued = true;
  }
  out.push_back({false, glued, word.substr(start)});
}

// A word that stands between two terms of an expression, as in "12 + 4" or
// "a : b"; the symbols are compared in their screen bytes (see kSymbols).
bool is_operator(const std::string& word) {
  static const std::string kOperators[] = {"+", "-",    "=",    "<",    ">",    "/",
                                           ":", "\xF6", "\xFA", "\xF3", "\xF2", "\xF1"};
  for (const std::string& op : kOperators) {
    if (word == op) return true;
  }
  return false;
}

bool is_marks_only(const std::string& word) {
  return word.find_first_not_of("?!.,;:") == std::string::npos;
}

// "(3," of the pair "(3, -4)": it opens a parenthesis and ends in a comma.
bool opens_pair(const std::string& word) {
  return word.size() > 2 && word.front() == '(' && word.back() == ',' && word.find(')') == std::string::npos;
}

// "-4)" or "-4)." closing a pair.
bool closes_pair(const std::string& word) {
  const std::size_t end = word.find_last_not_of("?!.,;:");
  return end != std::string::npos && word[end] == ')' && word.find('(') == std::string::npos;
}

// True when `word` must stay on the row of `before`: an expression wraps as one
// unit, and a row never opens with a lone question mark or comma.
bool stays_with(const std::string& before, const std::string& word) {
  return is_operator(before) || is_operator(word) || before.back() == '(' ||
         (opens_pair(before) && closes_pair(word)) || is_marks_only(word);
}

std::vector<Token> tokenize(std::string_view text, std::size_t width, std::vector<std::string>& long_words) {
  std::vector<Token> tokens;
  // The words of one unit go on one row together when they fit on a row,
  // and are wrapped one by one when they do not.
  std::vector<std::string> unit;
  const auto flush_unit = [&] {
    std::string joined;
    for (const std::string& word : unit) joined += (joined.empty() ? "" : " ") + word;
    // A unit of a full row would fill it to the last column, where the next
    // row's first word would read as its continuation.
    if (unit.size() > 1 && joined.size() < width) {
      tokens.push_back({false, false, joined});
    } else {
      for (const std::string& word : unit) {
        // A mark set apart from its word ("the value of k ?") stays with that
        // word even in a unit that is too long for a row.
        if (is_marks_only(word) && !tokens.empty() && !tokens.back().row_end &&
            tokens.back().text.size() + 1 + word.size() <= width) {
          tokens.back().text += " " + word;
        } else {
          split_long_word(word, width, tokens, long_words);
        }
      }
    }
    unit.clear();
  };
  std::string word;
  const auto flush_word = [&] {
    if (word.empty()) return;
    if (!unit.empty() && !stays_with(unit.back(), word)) flush_unit();
    unit.push_back(word);
    word.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      flush_word();
      flush_unit();
      tokens.push_back({true, false, {}});
      ++i;
    } else if (text[i] == ' ') {
      flush_word();
    } else {
      word += text[i];
    }
  }
  flush_word();
  flush_unit();
  return tokens;
}

// True when the row after the one token `i` ends would open with a character.
bool next_row_opens_with_text(const std::vector<Token>& tokens, std::size_t i) {
  if (i + 1 >= tokens.size()) return false;
  if (!tokens[i + 1].row_end) return true;
  return i + 2 < tokens.size() && !tokens[i + 2].row_end;
}

}  // namespace

Converted to_screen_bytes(std::string_view utf8) {
  Converted result;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0x20 && c < 0x7F) {
      result.bytes += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x80) {
      result.faults.push_back(c == '\t' ? "tab character (use blanks)"
                                        : "control character " + std::to_string(c));
      ++i;
      continue;
    }
    char32_t code_point = 0;
    const std::size_t length = decode(utf8, i, code_point);
    if (length == 0) {
      result.faults.push_back("malformed UTF-8 byte " + std::to_string(c));
      ++i;
      continue;
    }
    bool known = false;
    for (const Symbol& s : kSymbols) {
      if (s.code_point == code_point) {
        result.bytes += static_cast<char>(s.screen_byte);
        known = true;
      }
    }
    if (!known) {
      result.faults.push_back("unknown character " + code_point_name(code_point) + " \"" +
                              std::string(utf8.substr(i, length)) + "\"");
    }
    i += length;
  }
  return result;
}

Wrapped wrap_text(std::string_view text, std::string_view first_prefix, int indent) {
  Wrapped result;
  const std::size_t width = static_cast<std::size_t>(kRowWidth - indent);
  const std::vector<Token> tokens = tokenize(text, width, result.long_words);
  const std::string indent_blanks(static_cast<std::size_t>(indent), ' ');

  std::vector<std::string>& rows = result.rows;
  rows.emplace_back(first_prefix);
  bool row_has_word = false;
  bool row_is_bare = first_prefix.empty();  // nothing but the indent yet
  const auto open_row = [&] {
    rows.push_back(indent_blanks);
    row_has_word = false;
    row_is_bare = true;
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.row_end) {
      open_row();
      continue;
    }
    const auto room_for = [&](const std::string& row) {
      const std::size_t blank = row_has_word && !t.glued ? 1 : 0;
      const std::size_t end = row.size() + blank + t.text.size();
      if (end < static_cast<std::size_t>(kRowWidth)) return true;
      if (end > static_cast<std::size_t>(kRowWidth)) return false;
      return t.text.back() == '-' || indent > 0 || !next_row_opens_with_text(tokens, i);
    };
    if (!row_is_bare && !room_for(rows.back())) open_row();
    if (row_has_word && !t.glued) rows.back() += ' ';
    rows.back() += t.text;
    row_has_word = true;
    row_is_bare = false;
  }

  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string row = rows[r];
    if (r + 1 < rows.size()) {
      row.resize(static_cast<std::size_t>(kRowWidth), ' ');
    } else {
      while (!row.empty() && row.back() == ' ') row.pop_back();
    }
    result.line += row;
  }
  return result;
}

std::vector<int> split_columns(std::string_view line) {
  std::vector<int> columns;
  for (std::size_t c = kRowWidth; c < line.size(); c += kRowWidth) {
    const char left = line[c - 1];
    const char right = line[c];
    if (left != ' ' && right != ' ' && left != '-') columns.push_back(static_cast<int>(c));
  }
  return columns;
}

}  // namespace pacemark::datagen
