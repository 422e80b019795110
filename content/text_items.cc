/*
 * Cuts a text into lines or items with one shared cursor, pos_, which each read moves past what it
 * returns and the delimiter after it.
 */
#include "content/text_items.h"

namespace pacemark::content {

bool TextReader::at_line_end() const {
  return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
}

void TextReader::skip_line_end() {
  // Stepping over CR and then LF makes CR LF one line end, not two.
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

bool TextReader::read_line(std::string& line) {
  if (at_end()) return false;
  std::size_t start = pos_;
  while (pos_ < text_.size() && !at_line_end()) ++pos_;
  line.assign(text_.substr(start, pos_ - start));
  skip_line_end();
  return true;
}

bool TextReader::read_item(std::string& item) {
  if (at_end()) return false;
  while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  item.clear();
  if (pos_ < text_.size() && text_[pos_] == '"') {
    std::size_t start = ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') ++pos_;
    item.assign(text_.substr(start, pos_ - start));
    // Without a closing quote the item has run to the end of the text, across line ends.
    if (pos_ < text_.size()) ++pos_;
    // Whatever follows the closing quote up to the delimiter is not part of it.
    while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end()) ++pos_;
  } else {
    std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !at_line_end()) ++pos_;
    item.assign(text_.substr(start, pos_ - start));
  }
  // One delimiter is consumed per item, so "A," before a line end gives "A" and then an empty
  // item.
  if (pos_ < text_.size() && text_[pos_] == ',')
    ++pos_;
  else
    skip_line_end();
  return true;
}

}  // namespace pacemark::content
