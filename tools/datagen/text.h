// Turning the writers' prose into the screen's text: the character set of the
// screen and the 40-column rows that the question display cuts its lines into.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/data_files.h"

namespace pacemark::datagen {

inline constexpr int kRowWidth = content::kRowColumns;

// One line of source text in screen bytes, or the reasons it could not be
// converted (each a rule text without file and line).
struct Converted {
  std::string bytes;
  std::vector<std::string> faults;
};

// UTF-8 to the screen's code page: printable ASCII stays, the ten math
// symbols become their single-byte codes, anything else is a fault.
Converted to_screen_bytes(std::string_view utf8);

struct Wrapped {
  std::string line;                     // rows joined: each but the last padded to 40
  std::vector<std::string> rows;        // the rows before padding
  std::vector<std::string> long_words;  // words that fit on no row
};

// Fills rows word by word. A short expression is one unit that no row end
// cuts: a lone operator ("+", "=", "÷" ...) holds the words on both sides, a
// word ending in "(" holds the next, and a pair "(3, -4)" stays whole; a unit
// longer than a row wraps word by word. `first_prefix` opens the first row
// ("(A) " for a choice); every later row opens with `indent` blanks. The two characters "\n"
// end a row. A row is filled to the 40th column only where the screen cannot
// show a word cut in two there: when the next row opens with a blank, when the
// row ends in '-', or when nothing follows.
Wrapped wrap_text(std::string_view text, std::string_view first_prefix = {}, int indent = 0);

// Columns k*40 whose neighbours are both non-blank with the left one not a
// '-': there the screen would show a word cut in two. 1-based columns.
std::vector<int> split_columns(std::string_view line);

}  // namespace pacemark::datagen
