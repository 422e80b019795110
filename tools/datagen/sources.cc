/*
 * Turns two kinds of plain text source into data: numbered questions with named fields, and
 * directions laid out in pages. Both readers get their lines from one routine that drops comments
 * but keeps the file's own line numbers. A fault does not stop a read: it is added to the caller's
 * Report and the loop goes on, so one run can list many. Directions are first gathered into
 * paragraphs, then wrapped and handed in order to a layout object, whose finishing call closes the
 * last page and gives the pages up.
 */
#include "sources.h"

#include <charconv>
#include <fstream>

#include "text.h"

namespace pacemark::datagen {

namespace {

struct SourceLine {
  int number;
  std::string text;
};

// The lines of a source file without their line ends, comment lines left
// out, and how many lines it has, comments included.
struct SourceLines {
  std::vector<SourceLine> lines;
  int count = 0;
};

// A comment needs its '#' in the first column; an indented '#' stays as text. Since comments are
// dropped here, one that stands between two lines of a field or paragraph does not end it.
SourceLines read_lines(const std::filesystem::path& path, Report& report) {
  SourceLines read;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    report.add(path, 1, "cannot read the file");
    return read;
  }
  std::string line;
  while (std::getline(in, line)) {
    ++read.count;
    // The stream is binary, so a CRLF file keeps its '\r', which would make empty lines look
    // filled and be reported as a control character.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.starts_with('#')) read.lines.push_back({read.count, line});
  }
  return read;
}

std::string trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

bool is_blank(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

// The source line in screen bytes; what cannot be converted is reported here
// so that the report names the exact line.
std::string convert(const std::filesystem::path& path, int line_number, std::string_view line,
                    Report& report) {
  Converted c = to_screen_bytes(line);
  for (const std::string& fault : c.faults) report.add(path, line_number, fault);
  return c.bytes;
}

bool starts_with_letter_mark(std::string_view text) {
  return text.size() >= 3 && text[0] == '(' && text[1] >= 'A' && text[1] <= 'Z' && text[2] == ')';
}

struct Paragraph {
  std::string text;
  int line = 0;
  bool new_page = false;
};

class PageLayout {
 public:
  void start_page() {
    if (!rows_.empty()) flush();
  }

  void place(const std::vector<std::string>& rows, bool on_file_line_start) {
    if (!rows_.empty()) rows_.emplace_back();
    // Rows go in pairs to a file line, so an even index starts one. After 14 rows the separator
    // makes 15, and a second blank row lets the paragraph start at index 16.
    if (on_file_line_start && rows_.size() % 2 == 1) rows_.emplace_back();
    const bool fits_a_page = rows.size() <= static_cast<std::size_t>(kPageRows);
    // A paragraph that fits on a page is moved whole: with 16 rows taken, separator included, 3
    // more would make 19 of 18, so a new page starts. One longer than a page starts here and is
    // split by the loop below.
    if (rows_.size() + rows.size() > static_cast<std::size_t>(kPageRows) && fits_a_page) {
      while (!rows_.empty() && rows_.back().empty()) rows_.pop_back();
      start_page();
    }
    for (const std::string& row : rows) {
      // ">=": the blank row before a paragraph can take a full page past its end.
      if (rows_.size() >= static_cast<std::size_t>(kPageRows)) flush();
      rows_.push_back(row);
    }
  }

  std::vector<DirectionsPage> finish() {
    if (!rows_.empty()) flush();
    return std::move(pages_);
  }

 private:
  void flush() {
    // Fills a short page with empty rows so that both rows of each pair exist, and cuts off
    // separator rows that place() put past a full page.
    rows_.resize(static_cast<std::size_t>(kPageRows));
    DirectionsPage page;
    for (std::size_t j = 0; j < page.size(); ++j) {
      std::string line = rows_[2 * j];
      line.resize(static_cast<std::size_t>(kRowWidth), ' ');
      line += rows_[2 * j + 1];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      page[j] = line;
    }
    pages_.push_back(page);
    rows_.clear();
  }

  std::vector<std::string> rows_;
  std::vector<DirectionsPage> pages_;
};

}  // namespace

void Report::add(const std::filesystem::path& file, int line, const std::string& rule) {
  lines.push_back(file.string() + ":" + std::to_string(line) + ": " + rule);
}

SectionSource read_section(const std::filesystem::path& path, int first, int last,
                           const std::set<std::string>& known_fields, Report& report) {
  SectionSource section;
  SourceLines read = read_lines(path, report);
  section.line_count = read.count;
  const std::vector<SourceLine> lines = std::move(read.lines);
  // Both pointers aim into std::map nodes, which stay put when more entries are inserted. While
  // question is null, fields have no owner; while field is null, an indented line has nothing to
  // continue.
  QuestionSource* question = nullptr;
  Field* field = nullptr;
  for (const auto& [n, raw] : lines) {
    if (is_blank(raw)) {
      field = nullptr;
      continue;
    }
    if (raw[0] == ' ' || raw[0] == '\t') {
      if (field == nullptr) {
        report.add(path, n, "continuation line without a field above it");
        continue;
      }
      field->text += ' ' + trim(convert(path, n, raw, report));
      continue;
    }
    // Cleared before the line is judged, so continuation lines under a rejected field are reported
    // instead of joining the field before it.
    field = nullptr;
    if (raw.starts_with("@question")) {
      const std::string number_text = trim(raw.substr(9));
      int number = 0;
      const auto [end, error] =
          std::from_chars(number_text.data(), number_text.data() + number_text.size(), number);
      // Both tests are needed: "12a" gives 12 without an error but stops at the 'a', while an
      // overflowing number is read to its end and shows only in the error.
      if (error != std::errc{} || end != number_text.data() + number_text.size()) {
        report.add(path, n, "\"@question\" wants a question number");
        question = nullptr;
      } else if (number < first || number > last) {
        report.add(path, n,
                   "question " + std::to_string(number) + " does not belong in this file (" +
                       std::to_string(first) + "-" + std::to_string(last) + ")");
        question = nullptr;
      } else if (section.questions.contains(number)) {
        report.add(path, n,
                   "question " + std::to_string(number) + " given twice (first at line " +
                       std::to_string(section.questions[number].line) + ")");
        // With no current question, fields under the duplicate are reported as outside a question
        // and cannot mix with those of the first.
        question = nullptr;
      } else {
        question = &section.questions[number];
        question->number = number;
        question->line = n;
      }
      continue;
    }
    if (raw[0] == '@') {
      report.add(path, n, "unknown directive \"" + trim(raw) + "\"");
      continue;
    }
    // The first colon ends the name, so the text may hold colons of its own.
    const std::size_t colon = raw.find(':');
    if (colon == std::string::npos) {
      report.add(path, n, "not a field (\"name: text\")");
      continue;
    }
    const std::string name = trim(raw.substr(0, colon));
    if (!known_fields.contains(name)) {
      report.add(path, n, "unknown field \"" + name + "\"");
      continue;
    }
    if (question == nullptr) {
      report.add(path, n, "field \"" + name + "\" outside a question");
      continue;
    }
    if (question->fields.contains(name)) {
      report.add(path, n,
                 "field \"" + name + "\" given twice in question " + std::to_string(question->number));
      continue;
    }
    field = &question->fields[name];
    field->line = n;
    field->text = trim(convert(path, n, std::string_view(raw).substr(colon + 1), report));
  }
  return section;
}

std::vector<DirectionsPage> read_directions(const std::filesystem::path& path, Report& report) {
  const std::vector<SourceLine> lines = read_lines(path, report).lines;
  std::vector<Paragraph> paragraphs;
  bool open = false;
  bool page_pending = false;
  for (const auto& [n, raw] : lines) {
    if (is_blank(raw)) {
      open = false;
      continue;
    }
    if (trim(raw) == "@page") {
      open = false;
      // Held until a paragraph takes it, so repeated "@page" lines, or one at the end of the file,
      // add no empty page.
      page_pending = true;
      continue;
    }
    const std::string text = trim(convert(path, n, raw, report));
    if (open) {
      paragraphs.back().text += ' ' + text;
    } else {
      paragraphs.push_back({text, n, page_pending});
      page_pending = false;
      open = true;
    }
  }

  PageLayout layout;
  for (const Paragraph& p : paragraphs) {
    if (p.new_page) layout.start_page();
    const Wrapped w = wrap_text(p.text);
    for (const std::string& word : w.long_words)
      report.add(path, p.line, "word \"" + word + "\" is longer than a row");
    for (int column : split_columns(w.line))
      report.add(path, p.line, "a word is cut at column " + std::to_string(column));
    layout.place(w.rows, starts_with_letter_mark(p.text));
  }
  std::vector<DirectionsPage> pages = layout.finish();
  if (pages.empty()) report.add(path, 1, "no text: a directions file needs at least one page");
  if (pages.size() > static_cast<std::size_t>(kMaxPages)) {
    report.add(path, 1, std::to_string(pages.size()) + " pages (at most " + std::to_string(kMaxPages) + ")");
  }
  return pages;
}

}  // namespace pacemark::datagen
