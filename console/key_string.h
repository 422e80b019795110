// The result of one keyboard poll: empty, one character, or NUL followed by
// the key's PC scan code for a key that produces no character.
//
// Every screen asks what a key is one way, by comparing it: with a named
// key (`key == Key::Up`), with one character (`key == kEsc`, `key == 'Y'`),
// or with another key. Two questions go past one character: a letter in
// either case (`is_letter`, `letter`), and a digit (`digit`).
#pragma once

#include <optional>
#include <string>

namespace pacemark {

// The keys without a character, by their PC scan codes: the one table of
// them that the decoder, the screens and the tests' key notation share.
enum class Key : unsigned char {
  // A key the terminal sent that has no PC counterpart; every screen refuses it.
  Unknown = 0,
  F1 = 59,
  F2 = 60,
  F3 = 61,
  F4 = 62,
  F5 = 63,
  F6 = 64,
  F7 = 65,
  F8 = 66,
  F9 = 67,
  F10 = 68,
  Home = 71,
  Up = 72,
  PgUp = 73,
  Left = 75,
  Right = 77,
  End = 79,
  Down = 80,
  PgDn = 81,
  Ins = 82,
  Del = 83,
  F11 = 133,
  F12 = 134,
};

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kTab = 9;

class KeyString {
 public:
  KeyString() = default;
  // A key as the tests' notation and the decoder spell it.
  explicit KeyString(std::string text) : text_(std::move(text)) {}
  // Implicit: a named key is a key.
  KeyString(Key key) : KeyString(extended(static_cast<int>(key))) {}
  static KeyString character(unsigned char c) { return KeyString(std::string(1, static_cast<char>(c))); }
  // A key without a character whose scan code has no name here (Ctrl+Space).
  static KeyString extended(int scan_code) {
    return KeyString(std::string{'\0', static_cast<char>(scan_code)});
  }

  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

  // Whole-key comparison: the one-character "K" is never the left arrow,
  // though the arrow's scan code is the letter's code.
  friend bool operator==(const KeyString& a, const KeyString& b) = default;
  friend bool operator==(const KeyString& a, Key b) { return a == KeyString(b); }
  friend bool operator==(const KeyString& a, char c) { return a.text_.size() == 1 && a.text_[0] == c; }

  // The capital of a letter key typed in either case: 'A' for "A" and "a";
  // none for any other key (an extended key is never a letter).
  std::optional<char> letter() const {
    if (text_.size() != 1) return std::nullopt;
    const char c = text_[0];
    if (c >= 'A' && c <= 'Z') return c;
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    return std::nullopt;
  }
  // This letter in either case: is_letter('A') for "A" and "a".
  bool is_letter(char capital) const { return letter() == capital; }
  // The value of a digit key.
  std::optional<int> digit() const {
    if (text_.size() != 1 || text_[0] < '0' || text_[0] > '9') return std::nullopt;
    return text_[0] - '0';
  }
  // The key as it arrives with Caps Lock on: a letter's case swapped
  // (unshifted as a capital, shifted as a small letter), any other key as it is.
  KeyString under_caps_lock() const {
    const std::optional<char> capital = letter();
    if (!capital) return *this;
    return character(static_cast<unsigned char>(text_[0] == *capital ? *capital - 'A' + 'a' : *capital));
  }

 private:
  std::string text_;
};

}  // namespace pacemark
