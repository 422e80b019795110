/*
 * Gives the building blocks of a printable page: files and question texts on one side, HTML on the
 * other. question_items takes a question from its block file as plain text still in code page 437,
 * and html_text turns such text into escaped UTF-8 when it is written. document_start and
 * table_head leave their elements open for the caller to close.
 */
#include "printable/html_pieces.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "console/cp437.h"
#include "content/data_files.h"
#include "printable/print_style.h"

namespace pacemark::printable {
namespace {

namespace fs = std::filesystem;

// A text item of a data file, laid out in rows of 40 columns, as one line:
// each row's padding dropped, runs of blanks made one.
std::string item_text(std::string_view item) {
  // Skips a blank at the start or after another blank, so the padding between rows shrinks to one
  // space.
  std::string out;
  for (char c : item) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::optional<std::string> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Only a file that cannot be opened gives none; an empty file gives an empty string.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string number(double value, int decimals) {
  char text[32];
  // Rounds as it prints: 66.67 becomes 67 with no decimals. Text beyond the buffer would be cut
  // off.
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// A question of a part as its block file holds it: items 1..12.
std::vector<std::string> question_items(const fs::path& data, const content::TestProfile& part, int q) {
  // One slot more than there are items, so an item's number is its index; slot 0 stays empty.
  std::vector<std::string> items(content::kQuestionItems + 1);
  const std::optional<std::string> block =
      read_file(data / content::block_file_name(part.block_file_stem, content::block_number(q)));
  if (!block) return items;
  const content::BlockTexts texts = content::parse_block(*block);
  // A block holds several questions: the block number chose the file, and this is the question's
  // place within each item.
  const auto position = static_cast<std::size_t>(content::block_position(q));
  for (int i = 1; i <= content::kQuestionItems; ++i)
    items[static_cast<std::size_t>(i)] = item_text(texts.text[static_cast<std::size_t>(i)][position]);
  return items;
}

// The names go in unescaped, so they must already be valid HTML.
std::string table_head(std::initializer_list<std::pair<const char*, bool>> columns) {
  std::string html = "<table><thead><tr>";
  for (const auto& [name, numeric] : columns)
    html += std::string(numeric ? "<th class=n>" : "<th>") + name + "</th>";
  return html + "</tr></thead><tbody>\n";
}

std::string html_text(std::string_view cp437) {
  std::string out;
  for (char ch : cp437) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for ASCII. As unsigned,
    // byte 0x82 is looked up as é and written in UTF-8.
    const auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += byte < 0x80 ? std::string(1, ch) : utf8_encode(cp437_to_unicode(byte));
    }
  }
  return out;
}

// The policy blocks every load; without its exception for inline styles, the page's own style
// would be blocked too.
std::string document_start(std::string_view title) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src "
         "'unsafe-inline'\">\n<title>" +
         html_text(title) + "</title>\n<style>" + std::string(kPrintStyle) + "</style></head><body>\n";
}

}  // namespace pacemark::printable
