// The output edge of the screen model: what each code page 437 code looks like
// on a terminal, as Unicode and as plain ASCII where the locale has no UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pacemark {

// Unicode code point shown for a CP437 code.
char32_t cp437_to_unicode(std::uint8_t code);
// A short ASCII stand-in for terminals without UTF-8 (one character, except
// the Enter glyph's arrow head and corner, which together read as "<-'").
char cp437_to_ascii(std::uint8_t code);
// The CP437 code of a Unicode character typed at the keyboard, if it has one.
std::optional<std::uint8_t> unicode_to_cp437(char32_t ch);

std::string utf8_encode(char32_t ch);

}  // namespace pacemark
