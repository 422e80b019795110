// Whether a text is one JSON value as RFC 8259 defines it, in valid UTF-8:
// what any JSON reader takes. For the tests and the fuzz target of the
// export; it checks, it builds nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace pacemark::testing {

class JsonCheck {
 public:
  explicit JsonCheck(std::string_view text) : text_(text) {}

  // True when the whole text is one value with blanks around it.
  bool valid() {
    at_ = 0;
    depth_ = 0;
    blanks();
    if (!value()) return false;
    blanks();
    return at_ == text_.size();
  }
  // Where the check stopped: the first byte that is wrong.
  std::size_t position() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int depth_ = 0;

  bool more() const { return at_ < text_.size(); }
  unsigned char peek() const { return more() ? static_cast<unsigned char>(text_[at_]) : 0; }
  bool take(char c) {
    if (peek() != static_cast<unsigned char>(c) || !more()) return false;
    ++at_;
    return true;
  }
  void blanks() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }
  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  bool digits() {
    const std::size_t start = at_;
    while (peek() >= '0' && peek() <= '9') ++at_;
    return at_ > start;
  }
  bool number() {
    take('-');
    if (!take('0') && !(peek() >= '1' && peek() <= '9' && digits())) return false;
    if (take('.') && !digits()) return false;
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (!take('+')) take('-');
      if (!digits()) return false;
    }
    return true;
  }
  bool hex4() {
    for (int i = 0; i < 4; ++i) {
      const unsigned char c = peek();
      if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
      ++at_;
    }
    return true;
  }
  // One well-formed UTF-8 character of two to four bytes.
  bool utf8() {
    const unsigned char lead = peek();
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    ++at_;
    for (int i = 1; i < length; ++i, ++at_) {
      const unsigned char c = peek();
      if (!more() || c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return false;
    }
    return true;
  }
  bool string() {
    if (!take('"')) return false;
    for (;;) {
      if (!more()) return false;
      const unsigned char c = peek();
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++at_;
        const unsigned char e = peek();
        if (e == 'u') {
          ++at_;
          if (!hex4()) return false;
        } else if (e == '"' || e == '\\' || e == '/' || e == 'b' || e == 'f' || e == 'n' || e == 'r' ||
                   e == 't') {
          ++at_;
        } else {
          return false;
        }
      } else if (c < 0x80) {
        ++at_;
      } else if (!utf8()) {
        return false;
      }
    }
  }
  bool value() {
    if (++depth_ > 200) return false;
    bool ok = false;
    switch (peek()) {
      case '{': ok = members('}', true); break;
      case '[': ok = members(']', false); break;
      case '"': ok = string(); break;
      case 't': ok = word("true"); break;
      case 'f': ok = word("false"); break;
      case 'n': ok = word("null"); break;
      default: ok = number(); break;
    }
    --depth_;
    return ok;
  }
  // An object's members (keyed) or an array's elements, after the opening.
  bool members(char close, bool keyed) {
    ++at_;
    blanks();
    if (take(close)) return true;
    for (;;) {
      blanks();
      if (keyed) {
        if (!string()) return false;
        blanks();
        if (!take(':')) return false;
        blanks();
      }
      if (!value()) return false;
      blanks();
      if (take(close)) return true;
      if (!take(',')) return false;
    }
  }
};

}  // namespace pacemark::testing
