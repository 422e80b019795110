// Reads a sequential text file the way the suite's data files are read: a
// whole line at a time, or one text item at a time. The test program and the
// score reports read the answer files with this one reader, so both see the
// same answers.
#pragma once

#include <string>
#include <string_view>

namespace pacemark::content {

class TextReader {
 public:
  explicit TextReader(std::string_view content) : text_(content) {}

  bool at_end() const { return pos_ >= text_.size(); }

  // The next whole line without its line end (CR LF, LF or a lone CR); commas,
  // quotes and leading blanks belong to the line. False at the end of the file.
  bool read_line(std::string& line);

  // The next item: leading blanks are skipped; the item ends at a comma or at
  // the line end; an item that begins with a double quote ends at the next
  // one. An empty line is one empty item. False at the end of the file.
  bool read_item(std::string& item);

 private:
  bool at_line_end() const;
  void skip_line_end();

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace pacemark::content
