// Turns the bytes a terminal sends into the key strings of a PC keyboard.
// A pure function of the bytes and of how long the input has been quiet, so
// the boundary between a lone Esc and an escape sequence is testable.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "console/key_string.h"

namespace pacemark {

struct DecodedKeys {
  std::vector<KeyString> keys;
  std::size_t consumed = 0;  // bytes used; the rest start an unfinished key
};

// A terminal sends the bytes of one key together; a lone Esc is told from the
// start of an escape sequence by this much quiet after it.
inline constexpr std::chrono::milliseconds kEscapeDelay{25};

// Decode every whole key in bytes. A key cut off at the end (a lone Esc, half
// an escape sequence or half a UTF-8 character) is left unconsumed until
// quiet, the time since the last of the bytes came, reaches the escape delay:
// then a lone Esc is Esc and a broken sequence is one key no screen accepts.
// A sequence is never split into Esc and letters.
DecodedKeys decode_keys(std::string_view bytes, std::chrono::nanoseconds quiet);

}  // namespace pacemark
