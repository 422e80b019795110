// Turns the bytes a terminal sends into the key strings of a PC keyboard.
// A pure function of the bytes and of whether more may still be on the way,
// so the boundary between a lone Esc and an escape sequence is testable.
#pragma once

#include <string_view>
#include <vector>

#include "console/key_string.h"

namespace pacemark {

struct DecodedKeys {
  std::vector<KeyString> keys;
  std::size_t consumed = 0;  // bytes used; the rest start an unfinished key
};

// Decode every whole key in bytes. A key cut off at the end (a lone Esc, half
// an escape sequence or half a UTF-8 character) is left unconsumed, unless
// settled says no more bytes came within the escape delay: then a lone Esc is
// Esc and a broken sequence is one key no screen accepts. A sequence is never
// split into Esc and letters.
DecodedKeys decode_keys(std::string_view bytes, bool settled);

}  // namespace pacemark
