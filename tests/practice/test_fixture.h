// What the tests of the test program share: a run of either build in its own
// directory, and answer files written the way the student's disk holds them.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue.h"
#include "practice/error_screen.h"
#include "practice/files.h"
#include "practice/frame.h"
#include "practice/menus.h"
#include "tests/support/harness.h"

namespace pacemark::practice::testing {

using pacemark::testing::HeadlessRun;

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

// `text` as a trimmed row shows it when it starts at `column`.
inline std::string at_column(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

// Lines with CR LF line ends.
inline std::string lines(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += t + "\r\n";
  return out;
}

// `count` lines of one text.
inline std::string lines_of(int count, std::string_view text) {
  return lines(std::vector<std::string>(static_cast<std::size_t>(count), std::string(text)));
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

// The test program of one build, run from its start with a key script.
class TestRun : public HeadlessRun {
 public:
  explicit TestRun(const Build& b) : HeadlessRun(b.program), build(b) {}
  // In the working directory of another run, as a second window.
  TestRun(const Build& b, const std::filesystem::path& shared_dir)
      : HeadlessRun(b.program, shared_dir), build(b) {}

  void start(std::string_view keys) {
    backend.type(keys);
    run([this](Console& c, ProgramControl& p) { test_main(c, p, *build.profile); });
  }
  // Runs `body` on a program of this build with its error screen installed,
  // as the routines of the program find it once started.
  template <class Body>
  void run_with(std::string_view keys, Body body) {
    backend.type(keys);
    run([this, &body](Console& c, ProgramControl& p) {
      TestProgram t{c, p, *build.profile};
      p.install_error_screen([&t](FailureCode code) { test_error_screen(t, code); });
      struct Disarm {
        ProgramControl& control;
        ~Disarm() { control.install_error_screen({}); }
      } disarm{p};
      body(t);
    });
  }

  std::string answer_file() const { return read_file(build.answer_file); }
  void write_answers(std::string_view content) const { write_file(build.answer_file, content); }

  const Build& build;
};

}  // namespace pacemark::practice::testing
