// A section run of QVT5A or QVT5B on small fixture files: block files whose
// texts name their question, one-page directions files, and an answer file,
// all written into the run's own directory.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue.h"
#include "practice/error_screen.h"
#include "practice/files.h"
#include "practice/frame.h"
#include "practice/menus.h"
#include "practice/section_run.h"
#include "tests/support/harness.h"

namespace pacemark::practice::section_testing {

using Item = std::array<std::string, 12>;

// The twelve texts of question q: each names its question, so the screen shows
// which question and which item it is.
inline Item fixture_item(const TestProfile& p, int q) {
  std::string n = std::to_string(q);
  Item item{"Stem of question " + n};
  for (int i = 0; i < 5; ++i)
    item[1 + i] = std::string("(") + char('A' + i) + ") Choice " + char('A' + i) + " of " + n;
  item[6] = "Hint for " + n;
  if (p.is_verbal(q)) {
    for (int i = 0; i < 5; ++i) item[7 + i] = std::string("Why ") + char('A' + i) + " for " + n;
  } else {
    item[7] = "Solution for " + n;
    item[8] = "Strategy for " + n;
  }
  return item;
}

inline std::string crlf_lines(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += t + "\r\n";
  return out;
}

inline void write_text(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

// The answer file, every block file and every directions file of the
// profile into dir. items and directions hold the texts that differ from
// fixture_item and from one page reading "Directions N".
inline void write_section_files(const std::filesystem::path& dir, const TestProfile& p,
                                const std::vector<std::string>& answers,
                                const std::map<int, Item>& items = {},
                                const std::map<int, std::string>& directions = {}) {
  write_text(dir / p.answer_file, crlf_lines(answers));
  for (int b = 0; b < p.block_count(); ++b) {
    std::vector<std::string> lines;
    for (int q = 5 * b + 1; q <= 5 * b + 5; ++q) {
      auto found = items.find(q);
      Item item = found != items.end() ? found->second : fixture_item(p, q);
      lines.insert(lines.end(), item.begin(), item.end());
    }
    write_text(dir / (std::string(p.block_file_stem) + std::to_string(b)), crlf_lines(lines));
  }
  for (const QuestionGroup& g : p.groups) {
    auto found = directions.find(g.directions_number);
    std::string page =
        "1\r\nDirections " + std::to_string(g.directions_number) + "\r\n" + std::string(8, '\n');
    write_text(dir / ("MESS" + std::string(p.test_id) + std::to_string(g.directions_number)),
               found != directions.end() ? found->second : page);
  }
}

class SectionRun : public pacemark::testing::HeadlessRun {
 public:
  explicit SectionRun(const TestProfile& p = content::kProfile5A)
      : HeadlessRun(std::string(p.block_file_stem)), profile(p) {
    answers.assign(static_cast<std::size_t>(p.total_questions), "-");
  }

  // Answers of the file written at the start, question 1 first.
  std::vector<std::string> answers;
  // Items that differ from fixture_item.
  std::map<int, Item> items;
  // Directions files that differ from one page reading "Directions N".
  std::map<int, std::string> directions;

  void write_fixture() const { write_section_files(dir(), profile, answers, items, directions); }

  // The log the run reports to; none when empty.
  attempts::AttemptLog* log = nullptr;

  // Writes the files, then runs the program from its start with the keys.
  void start(std::string_view keys) {
    write_fixture();
    backend.type(keys);
    run([this](Console& c, ProgramControl& control) {
      if (log != nullptr) {
        test_main(c, control, profile, *log);
      } else {
        test_main(c, control, profile);
      }
    });
  }

  int reads(std::string_view name) const { return files.attempts(Operation::read_file, name); }
  std::vector<std::string> saved_answers() const {
    std::vector<std::string> out;
    std::string text = read_file(profile.answer_file);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(text.substr(start, end - start));
    return out;
  }
  // Saved answer of question q.
  std::string saved(int q) const { return saved_answers().at(static_cast<std::size_t>(q - 1)); }

  const TestProfile& profile;
};

// Keys from the start of the program to the first question: the short menu's
// [A], the mode, and a key for the first directions page.
inline constexpr std::string_view kTesting = "AAx";
inline constexpr std::string_view kLearning = "ABx";

// A pace mark and the pace bar as the screen reads them.
inline const std::string kMark = "\u00ab";
inline const std::string kBar = "\u2550";

inline std::string keys(std::string_view start, std::string_view rest) {
  return std::string(start) + std::string(rest);
}
// Text as a trimmed row shows it when it starts in column 16.
inline std::string at16(std::string_view text) {
  return std::string(15, ' ') + std::string(text);
}
// "QUESTION n " at 1, 21.
inline std::string label(const pacemark::testing::HeadlessRun& run) {
  return run.text_at(1, 21, 12);
}

// How row 24 of the review wait begins, from column 2.
inline const std::string kReviewFooter = "[\u2190] Last passed";

inline std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace pacemark::practice::section_testing
