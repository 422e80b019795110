// One score everywhere: for each table of logged attempts, worked by hand,
// the plan screen, the progress menu, the printable report and the export
// give the same score, range and what it stands on.
#include <gtest/gtest.h>

#include <sstream>

#include "attempts/sqlite_log.h"
#include "content/catalogue.h"
#include "log_export/log_export.h"
#include "plan/plan.h"
#include "printable/printable_report.h"
#include "progress/progress.h"
#include "tests/support/harness.h"
#include "tests/support/logged_answers.h"
#include "tests/support/section_files.h"
#include "tests/support/temp_dir.h"

namespace pacemark::scoring {
namespace {

using attempts::EventKind;
using attempts::Mode;

// Both the attempts to log and the expected scores rest on the first test of the catalogue, so
// putting another test first there would change the keys and section sizes the figures were worked
// from.
const content::CatalogueTest& test_one() {
  return *content::kCatalogue[0];
}

// Answered in one section: the first `right` with the key, the next `wrong`
// with another letter, the rest never shown.
struct Section {
  int right = 0;
  int wrong = 0;
};
struct Attempt {
  // Index into the parts of test_one(): 0 is part A, 1 is part B.
  int part;
  Mode mode;
  // An empty section logs no events at all, which is how a case says the section was not taken.
  Section first, second;
};

// The clock handed to the log returns one fixed time, so attempts differ in age only by their
// order in the vector: a later entry is the later attempt.
void log_attempts(const std::filesystem::path& file, const std::vector<Attempt>& attempts) {
  attempts::SqliteAttemptLog log(file, [] { return std::int64_t{1797930000}; });
  for (const Attempt& a : attempts) {
    const content::TestProfile& part = *test_one().parts[a.part];
    log.start({"Test One", std::string(part.test_id), std::string(part.block_file_stem), a.mode, 0,
               std::vector<std::string>(static_cast<std::size_t>(part.total_questions), "-"), 0});
    // Rises by one with each event: question 1 is entered at 1 and answered at 2, the next at 3
    // and 4, and the finish comes one after the last response.
    double clock = 1;
    for (int s = 0; s < 2; ++s) {
      const Section& section = s == 0 ? a.first : a.second;
      // Questions are numbered through the whole part, so with 40 questions in section 1 of part
      // A, section 2 starts at 41.
      const int start = s == 0 ? 1 : part.section1_size + 1;
      // The sum of right and wrong must stay within the section's size, or section 1 would run on
      // into the questions of section 2. With 20 right and 10 wrong, part A logs questions 1 to 30
      // and leaves 31 to 40 without an event.
      for (int k = 0; k < section.right + section.wrong; ++k) {
        const int q = start + k;
        const char key = part.correct_letter(q);
        const char letter = k < section.right ? key : (key == 'A' ? 'B' : 'A');
        log.record({EventKind::enter, clock++, q, s + 1, 0, 0, ""});
        log.record({EventKind::response, clock++, q, s + 1, letter, 1, std::string(1, letter)});
      }
    }
    // Every attempt ends as finished, the quit case too; what marks that case is the absence of
    // events in section 2.
    log.finish(attempts::Ending::finished, clock);
  }
}

// Worked for part A alone: verbal 20 x 7.15 - 10 x 1.76 = 125.4 points on 40 questions, times
// 85/40 is 266.5, plus 195 gives 461, expected as 460. With both parts nothing is projected: math
// 30 x 10 - 10 x 2.5 + 260 = 535, expected as 530.
struct Case {
  const char* name;
  std::vector<Attempt> attempts;
  // score_text and basis of verbal, then math
  const char* verbal;
  const char* verbal_basis;
  const char* math;
  // Left empty beside "not taken", where the test moves on before it reads the basis.
  const char* math_basis;
};

// Verbal +7.15 / -1.76 a question, offset 195, 85 questions; math +10 /
// -2.5, offset 260, 60 questions; one standard error of the points either
// side, a projection taken at its rate over the whole report.
const Case kCases[] = {
    {"both parts",
     {{0, Mode::testing, {20, 10}, {20, 5}}, {1, Mode::testing, {25, 5}, {10, 5}}},
     "490 (450-520)",
     "both parts",
     "530 (490-570)",
     "both parts"},
    {"part A alone",
     {{0, Mode::testing, {20, 10}, {20, 5}}},
     "460 (400-510)",
     "projected from part A",
     "580 (520-630)",
     "projected from part A"},
    {"a quit in section 1",
     {{0, Mode::testing, {20, 10}, {}}},
     "460 (400-510)",
     "projected from part A",
     "not taken",
     ""},
    {"a Learning Mode run after a timed one",
     {{0, Mode::testing, {20, 10}, {20, 5}}, {0, Mode::learning, {40, 0}, {35, 0}}},
     "460 (400-510)",
     "projected from part A",
     "580 (520-630)",
     "projected from part A"},
    {"a practice after a timed part",
     {{0, Mode::testing, {20, 10}, {}}, {0, Mode::practice, {3, 0}, {}}},
     "460 (400-510)",
     "projected from part A",
     "not taken",
     ""},
};

// The score as `text (low-high)` split into its numbers for the report's and
// the export's own layouts.
struct Figures {
  std::string score, low, high;
};
// Needs a text with a range. In "490 (450-520)" open is 3 and dash is 8, giving 490, 450 and 520,
// with the closing bracket dropped.
Figures figures_of(const std::string& text) {
  const std::size_t open = text.find(" (");
  const std::size_t dash = text.find('-', open);
  return {text.substr(0, open), text.substr(open + 2, dash - open - 2),
          text.substr(dash + 1, text.size() - dash - 2)};
}

TEST(OneScore, ThePlanProgressTheReportAndTheExportAgree) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pacemark::testing::HeadlessRun plan("PLAN");
    const std::filesystem::path log = plan.dir() / "attempts.db";
    // The log object is destroyed when this returns, so the attempts are all written before any
    // program reads the file or it is copied.
    log_attempts(log, c.attempts);
    plan.run([&](Console& console, ProgramControl& control) { plan::plan_main(console, control, log); });

    pacemark::testing::HeadlessRun progress("PROGRESS");
    // The progress run has its own directory, so it reads a copy; the plan, the export and the
    // report use the plan run's directory.
    std::filesystem::copy_file(log, progress.dir() / "attempts.db");
    progress.backend.type("A");
    progress.run([&](Console& console, ProgramControl& control) {
      progress::progress_main(console, control, progress.dir() / "attempts.db",
                              [] { return std::int64_t{0}; });
    });

    std::ostringstream exported;
    log_export::export_log(plan.dir(), log_export::ExportFormat::json, exported);
    const std::string report = printable::printable_report(plan.dir(), plan.dir(), "2027-01-02");

    // Index 0 is verbal and 1 is math, the same order as the screen rows: 4 and 5 on the plan, 15
    // and 16 on the progress menu.
    const char* texts[2] = {c.verbal, c.math};
    const char* bases[2] = {c.verbal_basis, c.math_basis};
    for (int s = 0; s < 2; ++s) {
      SCOPED_TRACE(s == 0 ? "verbal" : "math");
      const std::string text = texts[s];
      EXPECT_NE(plan.row(4 + s).find(text), std::string::npos) << plan.row(4 + s);
      EXPECT_NE(progress.row(15 + s).find(text), std::string::npos) << progress.row(15 + s);
      // There is no range to split here, so this must come before figures_of. The export is
      // expected to hold null for the subject.
      if (text == "not taken") {
        EXPECT_NE(exported.str().find(std::string("\"") + (s == 0 ? "verbal" : "math") + "\": null"),
                  std::string::npos);
        continue;
      }
      EXPECT_NE(plan.row(4 + s).find(bases[s]), std::string::npos) << plan.row(4 + s);
      EXPECT_NE(progress.row(15 + s).find(bases[s]), std::string::npos) << progress.row(15 + s);
      const Figures f = figures_of(text);
      EXPECT_NE(report.find("<td class=n><b>" + f.score + "</b></td><td>" + f.low + "-" + f.high +
                            "</td><td>" + bases[s] + "</td>"),
                std::string::npos);
      // Matches the four fields as one run of text, so their order and spacing in the export
      // matter as well as their values.
      EXPECT_NE(exported.str().find("\"score\": " + f.score + ", \"low\": " + f.low +
                                    ", \"high\": " + f.high + ", \"basis\": \"" + bases[s] + "\""),
                std::string::npos)
          << exported.str().substr(exported.str().find("\"scores\""));
    }
  }
}

}  // namespace
}  // namespace pacemark::scoring

namespace pacemark::scoring {
namespace {

// The printable report marks an attempt that had extended time, in its
// history and on the plan's timing.
TEST(OneScore, TheReportMarksExtendedTime) {
  for (const double factor : {1.0, 1.5}) {
    SCOPED_TRACE(factor);
    // A new directory for each factor keeps the two attempts in separate logs; otherwise the
    // second report would also cover the first attempt.
    pacemark::testing::TempDir dir;
    std::vector<std::string> answers(75, "-");
    // Answers the 40 questions of section 1 only. Whether "A" is right does not matter, since only
    // the headings and the history label are checked.
    for (int q = 1; q <= 40; ++q) answers[static_cast<std::size_t>(q - 1)] = "A";
    pacemark::testing::log_answers(dir.path() / "attempts.db", content::kProfile5A, Mode::testing, answers,
                                   1797930000, attempts::Ending::finished, factor);
    const std::string report = printable::printable_report(dir.path(), dir.path(), "2027-01-02");
    if (factor == 1.0) {
      // At the normal factor the words may appear nowhere in the report, and the timing heading
      // stands without an addition.
      EXPECT_EQ(report.find("extended time"), std::string::npos);
      EXPECT_NE(report.find("<h3>Timing</h3>"), std::string::npos);
    } else {
      EXPECT_NE(report.find("<h3>Timing, with extended time (1.5x)</h3>"), std::string::npos);
      EXPECT_NE(report.find("<td>part A, extended time (1.5x)</td>"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace pacemark::scoring
