#include "console/key_decoder.h"

#include "console/cp437.h"

namespace pacemark {
namespace {

constexpr std::size_t kLongestSequence = 32;

KeyString tilde_key(int number) {
  switch (number) {
    case 1:
    case 7: return KeyString(Key::Home);
    case 2: return KeyString(Key::Ins);
    case 3: return KeyString(Key::Del);
    case 4:
    case 8: return KeyString(Key::End);
    case 5: return KeyString(Key::PgUp);
    case 6: return KeyString(Key::PgDn);
    case 11: return KeyString(Key::F1);
    case 12: return KeyString(Key::F2);
    case 13: return KeyString(Key::F3);
    case 14: return KeyString(Key::F4);
    case 15: return KeyString(Key::F5);
    case 17: return KeyString(Key::F6);
    case 18: return KeyString(Key::F7);
    case 19: return KeyString(Key::F8);
    case 20: return KeyString(Key::F9);
    case 21: return KeyString(Key::F10);
    case 23: return KeyString(Key::F11);
    case 24: return KeyString(Key::F12);
    default: return KeyString(Key::Unknown);
  }
}

// The final letter of a cursor or function key sequence (CSI or SS3).
KeyString letter_key(char final) {
  switch (final) {
    case 'A': return KeyString(Key::Up);
    case 'B': return KeyString(Key::Down);
    case 'C': return KeyString(Key::Right);
    case 'D': return KeyString(Key::Left);
    case 'H': return KeyString(Key::Home);
    case 'F': return KeyString(Key::End);
    case 'P': return KeyString(Key::F1);
    case 'Q': return KeyString(Key::F2);
    case 'R': return KeyString(Key::F3);
    case 'S': return KeyString(Key::F4);
    default: return KeyString(Key::Unknown);
  }
}

// Length of the escape sequence at the start of s (s[0] is Esc, s[1] is '['
// or 'O'), or 0 when it is not finished yet.
std::size_t sequence_length(std::string_view s) {
  if (s[1] == 'O') return s.size() >= 3 ? 3 : 0;
  // The Linux console sends F1-F5 as Esc [ [ A ... Esc [ [ E.
  if (s.size() >= 3 && s[2] == '[') return s.size() >= 4 ? 4 : 0;
  for (std::size_t i = 2; i < s.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b >= 0x40 && b <= 0x7E) return i + 1;
    if (b < 0x20 || b > 0x3F) return i;  // broken: end it before the stray byte
  }
  return 0;
}

KeyString sequence_key(std::string_view seq) {
  if (seq.size() < 3) return KeyString(Key::Unknown);
  char final = seq.back();
  if (seq[1] == 'O') {
    if (final == 'M') return KeyString::character(13);  // keypad Enter
    if (final >= 'p' && final <= 'y')
      return KeyString::character(static_cast<unsigned char>('0' + (final - 'p')));
    return letter_key(final);
  }
  if (seq.size() == 4 && seq[2] == '[') {
    if (final >= 'A' && final <= 'E') return KeyString::extended(static_cast<int>(Key::F1) + (final - 'A'));
    return KeyString(Key::Unknown);
  }
  std::string_view params = seq.substr(2, seq.size() - 3);
  // Only plain "n" or "n;modifier" parameters belong to keys; a modifier is
  // ignored, as Shift leaves a PC arrow key's scan code unchanged.
  int number = 0;
  bool digits = false;
  for (char c : params) {
    if (c == ';') break;
    if (c < '0' || c > '9') return KeyString(Key::Unknown);
    number = number * 10 + (c - '0');
    digits = true;
    if (number > 1000) return KeyString(Key::Unknown);
  }
  if (final == '~') return digits ? tilde_key(number) : KeyString(Key::Unknown);
  if (digits && number != 1) return KeyString(Key::Unknown);
  return letter_key(final);
}

// Length of a UTF-8 character from its lead byte; 0 for a byte that cannot lead.
std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

DecodedKeys decode_keys(std::string_view bytes, std::chrono::nanoseconds quiet) {
  const bool settled = quiet >= kEscapeDelay;
  DecodedKeys out;
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 27) {
      if (i + 1 == n) {
        if (!settled) break;
        out.keys.push_back(KeyString::character(27));
        ++i;
        continue;
      }
      char next = bytes[i + 1];
      if (next != '[' && next != 'O') {
        // Esc typed ahead of another key: two keys, not Alt.
        out.keys.push_back(KeyString::character(27));
        ++i;
        continue;
      }
      std::string_view rest = bytes.substr(i, std::min(n - i, kLongestSequence));
      std::size_t len = sequence_length(rest);
      if (len == 0) {
        if (!settled && n - i < kLongestSequence) break;
        len = rest.size();  // never finished: swallow it as one refused key
        out.keys.push_back(KeyString(Key::Unknown));
      } else {
        out.keys.push_back(sequence_key(rest.substr(0, len)));
      }
      i += len;
      continue;
    }
    if (b < 0x80) {
      if (b == 13 || b == 10)
        out.keys.push_back(KeyString::character(13));
      else if (b == 127)
        out.keys.push_back(KeyString::character(8));  // Backspace, as the PC sends it
      else if (b == 0)
        out.keys.push_back(KeyString::extended(3));  // Ctrl+Space / Ctrl+2
      else
        out.keys.push_back(KeyString::character(b));
      ++i;
      continue;
    }
    std::size_t len = utf8_length(b);
    if (len == 0) {
      out.keys.push_back(KeyString(Key::Unknown));
      ++i;
      continue;
    }
    if (i + len > n) {
      if (!settled) break;
      out.keys.push_back(KeyString(Key::Unknown));
      i = n;
      continue;
    }
    char32_t ch = b & (0xFF >> (len + 1));
    bool valid = true;
    for (std::size_t k = 1; k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(bytes[i + k]);
      if ((cb & 0xC0) != 0x80) {
        valid = false;
        len = k;
        break;
      }
      ch = (ch << 6) | (cb & 0x3F);
    }
    std::optional<std::uint8_t> code = valid ? unicode_to_cp437(ch) : std::nullopt;
    out.keys.push_back(code ? KeyString::character(*code) : KeyString(Key::Unknown));
    i += len;
  }
  out.consumed = i;
  return out;
}

}  // namespace pacemark
