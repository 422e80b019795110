// The one fixture of the test program's tests: a run of either build in its
// own directory, on the files the test writes there or on small fixture files
// whose texts name their question.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue.h"
#include "practice/error_screen.h"
#include "practice/frame.h"
#include "practice/part_files.h"
#include "practice/section_run.h"
#include "test_program/test_program.h"
#include "tests/support/harness.h"
#include "tests/support/section_files.h"

namespace pacemark::practice::testing {

using pacemark::testing::crlf_lines;
using pacemark::testing::crlf_lines_of;
using pacemark::testing::HeadlessRun;
using pacemark::testing::Item;

// One build of the test program, for tables of cases over both.
struct Build {
  const TestProfile* profile;
  const char* program;
  const char* answer_file;
  const char* first_title;  // the title bar with the first section
};

inline const Build kBuilds[] = {
    {&content::kProfile5A, "QVT5A", "T5A", " Test One: Section 1 "},
    {&content::kProfile5B, "QVT5B", "T5B", " Test One: Section 4 "},
};

inline std::string build_name(const Build& b) {
  return b.program;
}
inline void PrintTo(const Build& b, std::ostream* out) {
  *out << b.program;
}

class PracticeRun : public HeadlessRun {
 public:
  explicit PracticeRun(const TestProfile& p = content::kProfile5A,
                       const std::filesystem::path& shared_dir = {})
      : HeadlessRun(std::string(p.block_file_stem), shared_dir), profile(p) {
    answers.assign(static_cast<std::size_t>(p.total_questions), "-");
  }
  explicit PracticeRun(const Build& b) : PracticeRun(*b.profile) { build = &b; }
  // In the working directory of another run, as a second window.
  PracticeRun(const Build& b, const std::filesystem::path& shared_dir) : PracticeRun(*b.profile, shared_dir) {
    build = &b;
  }

  // The fixture files: the answers of the file, question 1 first; the items
  // that differ from fixture_item; the directions files that differ from one
  // page reading "Directions N".
  std::vector<std::string> answers;
  std::map<int, Item> items;
  std::map<int, std::string> directions;

  void write_fixture() const {
    pacemark::testing::write_section_files(dir(), profile, answers, items, directions);
  }

  // The log the run reports to; none when empty.
  attempts::AttemptLog* log = nullptr;

  // Runs the program from its start with the keys, on the files in its
  // directory.
  void start(std::string_view keys) {
    backend.type(keys);
    run([this](Console& c, ProgramControl& control) {
      if (log != nullptr) {
        test_program::test_main(c, control, profile, *log);
      } else {
        test_program::test_main(c, control, profile);
      }
    });
  }
  // Writes the fixture files, then runs the program from its start.
  void start_on_fixture(std::string_view keys) {
    write_fixture();
    start(keys);
  }
  // Runs `body` on a program of this build with its error screen installed,
  // as the routines of the program find it once started.
  template <class Body>
  void run_with(std::string_view keys, Body body) {
    backend.type(keys);
    run([this, &body](Console& c, ProgramControl& p) {
      TestProgram t{c, p, profile};
      p.install_error_screen([&t](const Failure& failure) { test_error_screen(t, failure); });
      struct Disarm {
        ProgramControl& control;
        ~Disarm() { control.install_error_screen({}); }
      } disarm{p};
      body(t);
    });
  }

  std::string answer_file() const { return read_file(profile.answer_file); }
  void write_answers(std::string_view content) const { write_file(profile.answer_file, content); }
  int reads(std::string_view name) const { return files.attempts(Operation::read_file, name); }
  // The answers of the file as saved, question 1 first.
  std::vector<std::string> saved_answers() const {
    std::vector<std::string> out;
    std::string text = answer_file();
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(text.substr(start, end - start));
    return out;
  }
  // Saved answer of question q.
  std::string saved(int q) const { return saved_answers().at(static_cast<std::size_t>(q - 1)); }

  const TestProfile& profile;
  const Build* build = nullptr;  // the build's table entry, when made from one
};

// `text` as a trimmed row shows it when it starts at `column`.
inline std::string at_column(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}
// Text as a trimmed row shows it when it starts in column 16.
inline std::string at16(std::string_view text) {
  return at_column(16, text);
}

// `count` lines of one text with LF line ends only.
inline std::string lf_lines_of(int count, std::string_view text) {
  std::string out;
  for (int i = 0; i < count; ++i) out.append(text).append("\n");
  return out;
}

// An answer file with a few answers among the unanswered.
inline std::vector<std::string> mixed_answers(const TestProfile& p) {
  std::vector<std::string> a(static_cast<std::size_t>(p.total_questions), "-");
  a[0] = "A";
  a[2] = "P";
  a[static_cast<std::size_t>(p.total_questions - 1)] = "E";
  return a;
}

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
// "QUESTION n " at 1, 21.
inline std::string label(const HeadlessRun& run) {
  return run.text_at(1, 21, 12);
}

// How row 24 of the review wait begins, from column 2.
inline const std::string kReviewFooter = "[\u2190] Last passed";

inline std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace pacemark::practice::testing
