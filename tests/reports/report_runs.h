// Answer files as the test program writes them, and runs of either report
// build on the headless backend.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue.h"
#include "reports/report.h"
#include "tests/support/harness.h"

namespace pacemark::testing {

struct ReportBuild {
  std::string name;
  const reports::ReportProfile& profile;
  const reports::ReportLayout& layout;
  bool verbal;
  const content::CatalogueTest& test;
};

inline const ReportBuild kVerbalBuild{"SKORE51", content::kReportSKORE51, reports::kVerbalLayout, true,
                                      content::kTestSKORE5};
inline const ReportBuild kMathBuild{"SKORE52", content::kReportSKORE52, reports::kMathLayout, false,
                                    content::kTestSKORE5};
inline const ReportBuild* const kBuilds[] = {&kVerbalBuild, &kMathBuild};

// Both reports of every test of the catalogue, verbal first, in its order.
inline const std::vector<ReportBuild>& catalogue_builds() {
  static const std::vector<ReportBuild> builds = [] {
    std::vector<ReportBuild> all;
    for (const content::CatalogueTest* test : content::kCatalogue) {
      all.push_back(
          {std::string(test->report_programs[0]), *test->reports[0], reports::kVerbalLayout, true, *test});
      all.push_back(
          {std::string(test->report_programs[1]), *test->reports[1], reports::kMathLayout, false, *test});
    }
    return all;
  }();
  return builds;
}

// The answer file of part A ("T5A" in Test One) holds sections 1 and 2
// (40 + 35 lines), that of part B sections 4 and 5 (45 + 25), one answer a
// line with CR LF. The report's questions are set by the report's own
// numbering; every line of the other subject holds "X", so a report that read
// the wrong lines would show them as wrong.
class AnswerFiles {
 public:
  explicit AnswerFiles(const ReportBuild& build) : build_(build) {
    for (int q = 1; q <= 75; ++q) a_[q] = (q <= 40) == build.verbal ? "-" : "X";
    for (int q = 1; q <= 70; ++q) b_[q] = (q <= 45) == build.verbal ? "-" : "X";
  }

  // The line that holds report question i.
  AnswerFiles& set(int i, std::string line) {
    line_of(i) = std::move(line);
    return *this;
  }
  // The key letter, as the test program's key gives it.
  AnswerFiles& right(int i) { return set(i, std::string(1, key_letter(i))); }
  AnswerFiles& wrong(int i) { return set(i, key_letter(i) == 'A' ? "B" : "A"); }
  // Questions first..first+right-1 right, the next `wrong` ones wrong.
  AnswerFiles& right_then_wrong(int right_count, int wrong_count) {
    for (int i = 1; i <= right_count; ++i) right(i);
    for (int i = right_count + 1; i <= right_count + wrong_count; ++i) wrong(i);
    return *this;
  }
  // Leave the line of question i out, for a line that answers two questions.
  AnswerFiles& drop(int i) {
    dropped_.insert(&line_of(i));
    return *this;
  }

  std::string t5a() const { return join(a_, 75); }
  std::string t5b() const { return join(b_, 70); }
  void write(const HeadlessRun& run) const {
    run.write_file(part(0).answer_file, t5a());
    run.write_file(part(1).answer_file, t5b());
  }

  char key_letter(int i) const {
    if (build_.verbal) return i <= 40 ? part(0).correct_letter(i) : part(1).correct_letter(i - 40);
    return i <= 35 ? part(0).correct_letter(40 + i) : part(1).correct_letter(45 + i - 35);
  }

 private:
  const content::TestProfile& part(int k) const { return *build_.test.parts[k]; }
  std::string& line_of(int i) {
    if (build_.verbal) return i <= 40 ? a_[i] : b_[i - 40];
    return i <= 35 ? a_[40 + i] : b_[45 + i - 35];
  }
  std::string join(const std::string (&lines)[76], int count) const {
    std::string text;
    for (int q = 1; q <= count; ++q)
      if (!dropped_.count(&lines[q])) text += lines[q] + "\r\n";
    return text;
  }

  const ReportBuild& build_;
  std::string a_[76];
  std::string b_[76];
  std::set<const std::string*> dropped_;
};

inline void run_report(HeadlessRun& run, const ReportBuild& build, std::string_view keys) {
  run.backend.type(keys);
  run.run([&build](Console& console, ProgramControl& control) {
    reports::report_main(console, control, build.profile, build.layout);
  });
}

// Which report screen is up, by its fixed heading; "" if none.
inline std::string report_screen(const HeadlessRun& run) {
  for (int r = 2; r <= 5; ++r) {
    const std::string row = run.row(r);
    if (row.find("REMEMBER: ") != std::string::npos) return "Reminder";
    if (row.find("TOTAL    RIGHT    WRONG    SAT SCORE") != std::string::npos) return "Score";
    if (row.find("SKILL AREAS         PRIORITY TOTAL RIGHT") != std::string::npos) return "Skills";
    if (row.find("QUESTIONS ANSWERED INCORRECTLY") != std::string::npos) return "IncorrectAnswers";
  }
  return "";
}

}  // namespace pacemark::testing
