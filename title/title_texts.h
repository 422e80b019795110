// The wording of the notice screen. Positions are fixed here; nothing is
// centred or measured at run time.
#pragma once

#include <array>
#include <string_view>

namespace pacemark::title {

struct PlacedLine {
  int row;
  int column;
  std::string_view text;
};

struct TitleTexts {
  std::string_view product_line;  // 43 characters at 4, 19
  PlacedLine owner_line;
  PlacedLine rights_line;
  std::array<PlacedLine, 4> permission_lines;
  // From column 17: a role ending in a colon in column 33 and a name from
  // column 35, or blanks up to a further name in column 35.
  std::array<std::string_view, 4> credit_lines;
};

inline constexpr TitleTexts kTitleTexts{
    .product_line = "Pacemark Study Suite for the SAT:  Test One",
    .owner_line = {6, 21, "A practice suite of the Pacemark project"},
    .rights_line = {8, 19, "Copyright (c) 2026 the Pacemark developers"},
    .permission_lines = {{
        {10, 17, "You may copy and share this suite for study, at"},
        {11, 17, "home or in class, free of charge, as long as this"},
        {12, 17, "notice stays with it. Its questions are original"},
        {13, 17, "practice material, not taken from any real test."},
    }},
    .credit_lines =
        {
            "      Written by: the Pacemark developers",
            "    Questions by: the Pacemark content team",
            "                  with its student reviewers",
            "                  and everyone who tested it",
        },
};

static_assert(kTitleTexts.product_line.size() == 43);
static_assert(kTitleTexts.credit_lines[0][16] == ':' && kTitleTexts.credit_lines[1][16] == ':');
static_assert(kTitleTexts.credit_lines[2].find_first_not_of(' ') == 18);
static_assert(kTitleTexts.credit_lines[3].find_first_not_of(' ') == 18);

}  // namespace pacemark::title
