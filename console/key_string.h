// The result of one keyboard poll: empty, one character, or NUL followed by
// the key's PC scan code for a key that produces no character.
#pragma once

#include <string>
#include <string_view>

namespace pacemark {

// PC scan codes of the keys without a character.
namespace scan {
inline constexpr int F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67,
                     F10 = 68, F11 = 133, F12 = 134;
inline constexpr int Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81,
                     Ins = 82, Del = 83;
// A key the terminal sent that has no PC counterpart; every screen refuses it.
inline constexpr int Unknown = 0;
}  // namespace scan

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;

class KeyString {
 public:
  KeyString() = default;
  explicit KeyString(std::string text) : text_(std::move(text)) {}
  static KeyString character(unsigned char c) { return KeyString(std::string(1, static_cast<char>(c))); }
  static KeyString extended(int scan_code) {
    return KeyString(std::string{'\0', static_cast<char>(scan_code)});
  }

  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }
  const std::string& text() const { return text_; }
  // Code of the first character; 0 for an extended key, so it never equals Esc or Enter.
  int first_code() const { return text_.empty() ? -1 : static_cast<unsigned char>(text_.front()); }
  bool is_extended() const { return text_.size() == 2 && text_.front() == '\0'; }
  // The one-character key of this letter in either case: 'A' is "A" or "a".
  // An extended key is never a letter, though its scan code may equal one.
  bool is_letter(char capital) const {
    return text_.size() == 1 && (text_[0] == capital || text_[0] == capital + ('a' - 'A'));
  }
  bool is_esc() const { return text_.size() == 1 && text_[0] == kEsc; }
  bool is_enter() const { return text_.size() == 1 && text_[0] == kEnter; }

  // Whole-string comparison: the one-character "K" is never the left arrow.
  friend bool operator==(const KeyString& a, std::string_view b) { return a.text_ == b; }
  friend bool operator==(const KeyString& a, const KeyString& b) = default;

 private:
  std::string text_;
};

// Code of the last character (only called on a non-empty key string).
inline int last_code(const KeyString& key) {
  return key.empty() ? -1 : static_cast<unsigned char>(key.text().back());
}

}  // namespace pacemark
