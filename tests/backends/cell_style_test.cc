/*
 * Checks how PC text colours and characters turn into what a given terminal can show. Tables of
 * cases hand cell_style a colour pair, the terminal's abilities and a blink phase, and compare the
 * whole CellStyle, so an attribute set by mistake fails a case too. The later tests cover refusing
 * colours and the glyphs that narrow_glyph picks where the locale is not UTF-8.
 */
#include "backends/cell_style.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pacemark {

// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay
// outside the unnamed namespace below. Only attributes that are set are printed, as in {fg 14, bg
// 0, blink}.
void PrintTo(const CellStyle& s, std::ostream* out) {
  *out << "{fg " << s.fg << ", bg " << s.bg << (s.bold ? ", bold" : "") << (s.reverse ? ", reverse" : "")
       << (s.blink ? ", blink" : "") << (s.blanked ? ", blanked" : "") << "}";
}

namespace {

constexpr TerminalAbilities kSixteenColours{.colour = true, .many_colours = true, .hard_blink = true};
constexpr TerminalAbilities kEightColours{.colour = true, .many_colours = false, .hard_blink = true};
constexpr TerminalAbilities kNoColours{.colour = false, .many_colours = false, .hard_blink = true};

TEST(CellStyle, EveryPcColourHasItsTerminalColour) {
  // The terminal numbers its colours red, green, yellow, blue, ...; the PC
  // blue, green, cyan, red, .... On eight colours a bright foreground is its
  // dark colour in bold, and a bright background simply its dark colour.
  struct Case {
    int pc;
    const char* name;
    int sixteen;
    int eight;
    // Expected for the foreground only; the same colour as a background must leave bold unset.
    bool bold_on_eight;
  };
  for (Case c : {
           // The two numberings swap the bits worth 1 and 4 and share the 8 for brightness: light
           // cyan is 8 + 2 + 1 = 11 on the PC and 8 + 2 + 4 = 14 on the terminal. With eight
           // colours the 8 is dropped, leaving 6, and bold takes its place.
           Case{0, "black", 0, 0, false},
           Case{1, "blue", 4, 4, false},
           Case{2, "green", 2, 2, false},
           Case{3, "cyan", 6, 6, false},
           Case{4, "red", 1, 1, false},
           Case{5, "magenta", 5, 5, false},
           Case{6, "brown", 3, 3, false},  // the terminal's dark yellow
           Case{7, "grey", 7, 7, false},
           Case{8, "dark grey", 8, 0, true},
           Case{9, "light blue", 12, 4, true},
           Case{10, "light green", 10, 2, true},
           Case{11, "light cyan", 14, 6, true},
           Case{12, "light red", 9, 1, true},
           Case{13, "light magenta", 13, 5, true},
           Case{14, "yellow", 11, 3, true},
           Case{15, "white", 15, 7, true},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cell_style({c.pc, 0}, kSixteenColours, true), (CellStyle{.fg = c.sixteen, .bg = 0}));
    EXPECT_EQ(cell_style({0, c.pc}, kSixteenColours, true), (CellStyle{.fg = 0, .bg = c.sixteen}));
    EXPECT_EQ(cell_style({c.pc, 0}, kEightColours, true),
              (CellStyle{.fg = c.eight, .bg = 0, .bold = c.bold_on_eight}));
    // Bold acts on the foreground, so it cannot stand for a bright background: light red, 12,
    // becomes plain 1.
    EXPECT_EQ(cell_style({0, c.pc}, kEightColours, true), (CellStyle{.fg = 0, .bg = c.eight}));
  }
}

TEST(CellStyle, TheSuitesColourPairsOnEachKindOfTerminal) {
  struct Case {
    const char* name;
    ColourPair colours;
    CellStyle sixteen;
    CellStyle eight;
    // Without colours, attributes alone carry the difference: bold for the accent, reverse for the
    // inverse pair, and nothing for normal text, whose {} is an untouched style.
    CellStyle none;
  };
  for (const Case& c : {
           Case{"normal", NormalText, {.fg = 3, .bg = 0}, {.fg = 3, .bg = 0}, {}},
           Case{"accent", AccentText, {.fg = 14, .bg = 0}, {.fg = 6, .bg = 0, .bold = true}, {.bold = true}},
           Case{"inverse", InverseText, {.fg = 0, .bg = 14}, {.fg = 0, .bg = 6}, {.reverse = true}},
           Case{"blinking",
                BlinkText,
                {.fg = 14, .bg = 0, .blink = true},
                {.fg = 6, .bg = 0, .bold = true, .blink = true},
                {.bold = true, .blink = true}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cell_style(c.colours, kSixteenColours, true), c.sixteen);
    EXPECT_EQ(cell_style(c.colours, kEightColours, true), c.eight);
    EXPECT_EQ(cell_style(c.colours, kNoColours, true), c.none);
  }
}

TEST(CellStyle, BlinkingTextBlinksOnTheTerminalOrComesAndGoesWithThePhase) {
  constexpr TerminalAbilities kSoftSixteen{.colour = true, .many_colours = true, .hard_blink = false};
  constexpr TerminalAbilities kSoftNone{.colour = false, .many_colours = false, .hard_blink = false};
  struct Case {
    const char* name;
    ColourPair colours;
    TerminalAbilities terminal;
    bool blink_on;
    CellStyle style;
  };
  // With hard blink the phase makes no difference. With soft blink the colours stay and only
  // blanked follows the phase, and steady text ignores it. In the last case 16 + 6 is blinking
  // brown: 16 is the blink, 6 becomes the terminal's 3, and the blue background, 1, becomes 4.
  for (const Case& c : {
           Case{"hard, on", BlinkText, kSixteenColours, true, {.fg = 14, .bg = 0, .blink = true}},
           Case{"hard, off", BlinkText, kSixteenColours, false, {.fg = 14, .bg = 0, .blink = true}},
           Case{"soft, on", BlinkText, kSoftSixteen, true, {.fg = 14, .bg = 0}},
           Case{"soft, off", BlinkText, kSoftSixteen, false, {.fg = 14, .bg = 0, .blanked = true}},
           Case{"soft without colours, off", BlinkText, kSoftNone, false, {.bold = true, .blanked = true}},
           Case{"steady text, soft, off", AccentText, kSoftSixteen, false, {.fg = 14, .bg = 0}},
           Case{"blinking brown on blue",
                {16 + 6, 1},
                kSixteenColours,
                true,
                {.fg = 3, .bg = 4, .blink = true}},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cell_style(c.colours, c.terminal, c.blink_on), c.style);
  }
}

TEST(NoColour, OnlyASetNonEmptyNoColorTurnsColoursOff) {
  // A null pointer is what getenv returns for a variable that is not set.
  EXPECT_FALSE(colour_refused(nullptr));
  EXPECT_FALSE(colour_refused(""));
  EXPECT_TRUE(colour_refused("1"));
  EXPECT_TRUE(colour_refused("0")) << "any value, even 0";
}

// With colours refused the suite draws as on a terminal without them: its
// four pairs still apart, by attributes alone.
TEST(NoColour, TheFourPairsStayApartInMonochrome) {
  // Grey on black, white on black, black on grey, and blinking white on black: 31 is 16 for the
  // blink plus 15.
  const ColourPair pairs[] = {{7, 0}, {15, 0}, {0, 7}, {31, 0}};
  CellStyle seen[4];
  for (int i = 0; i < 4; ++i) {
    seen[i] = cell_style(pairs[i], kNoColours, true);
    EXPECT_EQ(seen[i].fg, -1);
    EXPECT_EQ(seen[i].bg, -1);
  }
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
}

// Accepts what a Latin-1 locale can show: the superscript two, U+00B2, passes, while pi, U+03C0,
// does not.
bool latin1(char32_t ch) {
  return ch < 0x100;
}

// Where the locale is not UTF-8: the math symbols in the locale's own
// character, else the terminal's alternate character set, else a sign that
// reads as no arithmetic; "a2 + b2" must never be what the student sees.
TEST(NarrowGlyph, MathSymbolsNeverReadAsArithmetic) {
  // Pairs in the form of terminfo's acsc capability: a VT100 key, then the terminal's own
  // character for it, here the same one each time.
  constexpr std::string_view kVt100Keys = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  const NarrowTerminal ascii_vt100{nullptr, kVt100Keys};
  const NarrowTerminal ascii_bare{nullptr, ""};
  const NarrowTerminal latin1_vt100{latin1, kVt100Keys};
  struct Case {
    std::uint8_t code;
    const char* name;
    // When a Glyph's flag is true, its character is a key into the alternate set and not the sign
    // the student sees.
    Glyph vt100, bare, latin;
  };
  // The degree sign shows the order of choice: Latin-1 has it, so it wins over the alternate set's
  // 'f', and the bare terminal gets an apostrophe. Pi is outside Latin-1, so that terminal falls
  // back to the alternate set.
  for (const Case& c : {
           Case{253, "square", {U'^', false}, {U'^', false}, {U'\u00B2', false}},
           Case{251, "root", {U'\\', false}, {U'\\', false}, {U'\\', false}},
           Case{227, "pi", {U'{', true}, {U'#', false}, {U'{', true}},
           Case{248, "degree", {U'f', true}, {U'\'', false}, {U'\u00B0', false}},
           Case{243, "less or equal", {U'y', true}, {U'<', false}, {U'y', true}},
           Case{65, "a letter", {U'A', false}, {U'A', false}, {U'A', false}},
           Case{196, "the rule", {U'-', false}, {U'-', false}, {U'-', false}},
       }) {
    SCOPED_TRACE(c.name);
    for (auto [terminal, expected] : {std::pair{&ascii_vt100, c.vt100}, std::pair{&ascii_bare, c.bare},
                                      std::pair{&latin1_vt100, c.latin}}) {
      const Glyph g = narrow_glyph(c.code, *terminal);
      EXPECT_EQ(static_cast<int>(g.ch), static_cast<int>(expected.ch));
      EXPECT_EQ(g.alternate_set, expected.alternate_set);
    }
  }
  // None of the plain forms is a digit, a letter or an operator of the tests.
  for (std::uint8_t code : {253, 251, 227, 248}) {
    // The cast below loses nothing, as these four plain forms are ASCII.
    const char32_t ch = narrow_glyph(code, ascii_bare).ch;
    EXPECT_EQ(std::string_view("0123456789+-*/=xXabcnpov").find(static_cast<char>(ch)),
              std::string_view::npos)
        << code;
  }
}

}  // namespace
}  // namespace pacemark
