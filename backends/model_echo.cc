/*
 * Turns a screen model and its four header fields into one run of text and back again. The encoder
 * ends each field with ';' and then writes six hex digits a cell, row by row. The decoder takes
 * the fields off the front in that same order and demands that the rest be exactly the cells, so a
 * change to either side needs the same change in the other.
 */
#include "backends/model_echo.h"

#include <charconv>

namespace pacemark {
namespace {

constexpr char kHex[] = "0123456789abcdef";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The next field up to a ';', taken off the front of the text.
std::string_view field(std::string_view& text) {
  const std::size_t end = text.find(';');
  const std::string_view got = text.substr(0, end);
  // Without a ';' the field is all that is left and the text becomes empty, so a body cut short
  // yields empty fields, which the decoder refuses.
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return got;
}

// The whole field must be digits, with a minus at most: "12x" stops before the end, while "" and a
// value beyond a long are errors.
bool number(std::string_view text, long& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string encode_model_echo(const ModelEcho& echo) {
  std::string out(kModelEchoStart);
  out += std::to_string(echo.process) + ';' + std::to_string(echo.keys_taken) + ';' +
         (echo.notice ? 'n' : 'd') + ';' + (echo.blink_on ? '1' : '0') + ';';
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = echo.screen.cell(r, c);
      for (std::uint8_t byte : {cell.code, cell.fg, cell.bg}) {
        // High half first: 196 is written "c4" and read back as 12 * 16 + 4.
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
      }
    }
  out += kModelEchoEnd;
  return out;
}

std::optional<ModelEcho> decode_model_echo(std::string_view body) {
  ModelEcho echo;
  if (!number(field(body), echo.process) || !number(field(body), echo.keys_taken)) return std::nullopt;
  const std::string_view kind = field(body);
  const std::string_view phase = field(body);
  if ((kind != "n" && kind != "d") || (phase != "0" && phase != "1")) return std::nullopt;
  echo.notice = kind == "n";
  echo.blink_on = phase == "1";
  // This exact size is what keeps every body[at++] below inside the text.
  if (body.size() != static_cast<std::size_t>(kRows * kColumns * 6)) return std::nullopt;
  std::size_t at = 0;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      std::uint8_t bytes[3];
      for (std::uint8_t& byte : bytes) {
        const int high = hex_value(body[at++]);
        const int low = hex_value(body[at++]);
        if (high < 0 || low < 0) return std::nullopt;
        byte = static_cast<std::uint8_t>(high * 16 + low);
      }
      echo.screen.cell(r, c) = Cell{bytes[0], bytes[1], bytes[2]};
    }
  return echo;
}

}  // namespace pacemark
