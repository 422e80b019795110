// What the report makes of the answer files it finds: missing and short files
// end it with the failure report; odd contents count as wrong, never crash.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/reports/report_pictures.h"

namespace pacemark::testing {
namespace {

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The verbal report needs 40 items of T5A and 45 of T5B; the math report
// needs all 75 and 70, the first 40 and 45 of them to pass over.
TEST(AnswerFiles, MissingOrShortFilesEndTheReport) {
  struct Case {
    const Looks& looks;
    std::optional<int> t5a_lines;  // nullopt: no file
    std::optional<int> t5b_lines;
    const char* report;  // "" when the Score screen shows
  };
  const Case cases[] = {
      {kVerbalLooks, 40, 45, ""},
      {kVerbalLooks, 39, 45, "SKORE51: cannot read T5A: input past end of file (error 62)"},
      {kVerbalLooks, 40, 44, "SKORE51: cannot read T5B: input past end of file (error 62)"},
      {kVerbalLooks, std::nullopt, 70, "SKORE51: cannot read T5A: file not found (error 53)"},
      {kVerbalLooks, 75, std::nullopt, "SKORE51: cannot read T5B: file not found (error 53)"},
      {kVerbalLooks, 0, 70, "SKORE51: cannot read T5A: input past end of file (error 62)"},
      {kMathLooks, 75, 70, ""},
      {kMathLooks, 74, 70, "SKORE52: cannot read T5A: input past end of file (error 62)"},
      {kMathLooks, 40, 70, "SKORE52: cannot read T5A: input past end of file (error 62)"},
      {kMathLooks, 75, 69, "SKORE52: cannot read T5B: input past end of file (error 62)"},
      {kMathLooks, 75, 45, "SKORE52: cannot read T5B: input past end of file (error 62)"},
      {kMathLooks, 75, std::nullopt, "SKORE52: cannot read T5B: file not found (error 53)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.looks.build.name) + " " +
                 (c.t5a_lines ? std::to_string(*c.t5a_lines) : "none") + " / " +
                 (c.t5b_lines ? std::to_string(*c.t5b_lines) : "none"));
    HeadlessRun run(c.looks.build.name);
    if (c.t5a_lines) run.write_file("T5A", crlf_lines_of(*c.t5a_lines, "-"));
    if (c.t5b_lines) run.write_file("T5B", crlf_lines_of(*c.t5b_lines, "-"));
    run_report(run, c.looks.build, "<Enter>");
    if (*c.report == '\0') {
      EXPECT_TRUE(run.script_ended());
      EXPECT_EQ(report_screen(run), "Score");
      continue;
    }
    EXPECT_EQ(run.outcome().kind, Outcome::failed);
    EXPECT_EQ(run.outcome().report, c.report);
    EXPECT_TRUE(run.backend.started().empty());
    // The Score screen had put up its title bar and nothing else.
    EXPECT_TRUE(same_cells(run.console.screen(), titled(c.looks)));
  }
}

// Whatever the bytes, every question gets a verdict; only the known answers
// are right or omitted.
TEST(AnswerFiles, OddContentsCountAsWrong) {
  struct Case {
    const char* what;
    int wrong;  // the rest right
    std::function<void(AnswerFiles&)> change;
    std::function<std::string(std::string)> edit = [](std::string text) { return text; };
  };
  const Case cases[] = {
      {"CR LF", 0, [](AnswerFiles&) {}},
      {"LF only", 0, [](AnswerFiles&) {}, [](std::string t) { return replace_all(t, "\r\n", "\n"); }},
      {"CR only", 0, [](AnswerFiles&) {}, [](std::string t) { return replace_all(t, "\r\n", "\r"); }},
      {"no final line end", 0, [](AnswerFiles&) {}, [](std::string t) { return t.substr(0, t.size() - 2); }},
      {"a line of 100000 letters", 1, [](AnswerFiles& f) { f.set(1, std::string(100000, f.key_letter(1))); }},
      {"NUL bytes", 2,
       [](AnswerFiles& f) {
         f.set(2, std::string(1, '\0'));
         f.set(3, std::string(1, f.key_letter(3)) + '\0');
       }},
      {"invalid UTF-8", 1, [](AnswerFiles& f) { f.set(4, "\xff\xfe\xc3"); }},
      {"an empty line", 1, [](AnswerFiles& f) { f.set(5, ""); }},
      {"control characters", 1, [](AnswerFiles& f) { f.set(6, "\x1b[2J\t\x7f"); }},
  };
  for (const Looks* looks : kAllLooks) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(looks->build.name) + " " + c.what);
      AnswerFiles files(looks->build);
      files.right_then_wrong(looks->question_count, 0);
      c.change(files);
      HeadlessRun run(looks->build.name);
      run.write_file("T5A", c.edit(files.t5a()));
      run.write_file("T5B", c.edit(files.t5b()));
      run_report(run, looks->build, "<Enter>");
      ASSERT_TRUE(run.script_ended()) << run.outcome().report;
      std::istringstream row8(run.row(8));
      int total = 0, right = 0, wrong = 0;
      row8 >> total >> right >> wrong;
      EXPECT_EQ(right, looks->question_count - c.wrong);
      EXPECT_EQ(wrong, c.wrong);
    }
  }
}

// A file that is one long run without line ends or commas is one item, and
// a quote that is never closed takes the rest of the file into its item: both
// files are short. A file of commas is many empty items, all wrong.
TEST(AnswerFiles, FilesWithoutLineStructure) {
  for (const Looks* looks : kAllLooks) {
    SCOPED_TRACE(looks->build.name);
    HeadlessRun run(looks->build.name);
    run.write_file("T5A", std::string(1 << 20, 'A'));
    run.write_file("T5B", crlf_lines_of(70, "-"));
    run_report(run, looks->build, "<Enter>");
    EXPECT_EQ(run.outcome().report,
              std::string(looks->build.name) + ": cannot read T5A: input past end of file (error 62)");

    AnswerFiles unclosed(looks->build);
    unclosed.set(7, "\"A");
    HeadlessRun quote(looks->build.name);
    quote.write_file("T5A", unclosed.t5a());
    quote.write_file("T5B", unclosed.t5b());
    run_report(quote, looks->build, "<Enter>");
    EXPECT_EQ(quote.outcome().report,
              std::string(looks->build.name) + ": cannot read T5A: input past end of file (error 62)");

    HeadlessRun commas(looks->build.name);
    commas.write_file("T5A", std::string(200, ','));
    commas.write_file("T5B", std::string(200, ','));
    run_report(commas, looks->build, "<Enter>");
    EXPECT_TRUE(
        same_cells(commas.console.screen(), score_picture(*looks, 0, looks->question_count, 200), 8, 8));
  }
}

}  // namespace
}  // namespace pacemark::testing
