#include "backends/cell_style.h"

#include "console/cp437.h"

namespace pacemark {
namespace {

// The PC palette (blue, green, cyan, red, magenta, brown, grey, then the
// bright ones) in the terminal's ANSI order (red, green, yellow, blue, ...).
// Brown is the terminal's dark yellow; light cyan (11) is bright cyan.
constexpr int kAnsiOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

struct MathForm {
  std::uint8_t code;
  char alternate_key;  // 0: none in the alternate set
  char ascii;
};

constexpr MathForm kMathForms[] = {
    {253, 0, '^'},     // the square
    {251, 0, '\\'},    // the root
    {227, '{', '#'},   // pi
    {248, 'f', '\''},  // degrees
    {241, 'g', 0},     // plus-minus
    {243, 'y', 0},     // less than or equal
    {242, 'z', 0},     // greater than or equal
};

}  // namespace

Glyph narrow_glyph(std::uint8_t code, const NarrowTerminal& terminal) {
  if (code >= 32 && code < 127) return {code, false};
  for (const MathForm& form : kMathForms) {
    if (form.code != code) continue;
    const char32_t ch = cp437_to_unicode(code);
    if (terminal.encodes != nullptr && terminal.encodes(ch)) return {ch, false};
    for (std::size_t i = 0; form.alternate_key != 0 && i < terminal.alternate_keys.size(); i += 2)
      if (terminal.alternate_keys[i] == form.alternate_key)
        return {static_cast<char32_t>(form.alternate_key), true};
    if (form.ascii != 0) return {static_cast<char32_t>(form.ascii), false};
  }
  return {static_cast<char32_t>(cp437_to_ascii(code)), false};
}

CellStyle cell_style(ColourPair colours, const TerminalAbilities& terminal, bool blink_on) {
  CellStyle style;
  const bool blinking = colours.fg >= 16;
  const int fg = colours.fg & 15;
  const int bg = colours.bg & 15;
  if (terminal.colour) {
    style.fg = kAnsiOfPc[fg];
    style.bg = kAnsiOfPc[bg];
    if (!terminal.many_colours) {
      // Eight colours: a bright foreground is its dark one in bold, and a
      // bright background is its dark one.
      style.bold = style.fg >= 8;
      style.fg &= 7;
      style.bg &= 7;
    }
  } else {
    // Without colours the four pairs stay apart through attributes: accent
    // is bold, inverse is reverse, blinking is bold and blinking.
    style.reverse = bg != 0;
    style.bold = fg >= 8;
  }
  if (blinking) {
    if (terminal.hard_blink)
      style.blink = true;
    else
      style.blanked = !blink_on;  // soft blink: the text comes and goes with the clock
  }
  return style;
}

}  // namespace pacemark
