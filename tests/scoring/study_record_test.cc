// The study over time, as the export and the printable report give it: the
// skill drills with their area and first tries, the share right per skill
// area in each timed attempt, and the review queue's section of the report.
#include "scoring/study_record.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "attempts/database.h"
#include "content/catalogue.h"
#include "log_export/log_export.h"
#include "printable/printable_report.h"
#include "tests/support/logged_answers.h"
#include "tests/support/temp_dir.h"

namespace pacemark::scoring {
namespace {

using content::kProfile5A;
using pacemark::testing::logged_event;

constexpr std::int64_t kFirst = 1797930000;  // 22 Dec 2026 09:00 UTC

class StudyLog : public ::testing::Test {
 protected:
  StudyLog() {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    // Timed: questions 1 and 2 (one skill area) wrong, 3 right, the rest
    // not answered.
    std::vector<std::string> a(75, "-");
    a[0] = wrong(1);
    a[1] = wrong(2);
    a[2] = std::string(1, kProfile5A.correct_letter(3));
    pacemark::testing::log_answers(file(), kProfile5A, attempts::Mode::testing, a, kFirst);
    // A drill the next day: question 1 right at once, question 2 wrong
    // first, then right.
    attempts::SqliteAttemptLog log(file(), [] { return kFirst + 86400; });
    log.start({"Test One", "5A", "QVT5A", attempts::Mode::drill, 0, {}, 0});
    log.record(logged_event(attempts::EventKind::response, 1, 1, kProfile5A.correct_letter(1)));
    log.record(logged_event(attempts::EventKind::response, 2, 2, wrong(2)[0]));
    log.record(logged_event(attempts::EventKind::response, 3, 2, kProfile5A.correct_letter(2)));
    log.finish(attempts::Ending::finished, 4);
  }
  static std::string wrong(int q) { return kProfile5A.correct_letter(q) == 'A' ? "B" : "A"; }
  std::filesystem::path file() const { return dir.path() / attempts::kLogFileName; }
  pacemark::testing::TempDir dir;
};

TEST_F(StudyLog, DrillsAndSkillAreasOverTime) {
  const attempts::AttemptStore store(file(), attempts::LogAccess::read_only);
  const std::vector<DrillRecord> drills = drill_records(store);
  ASSERT_EQ(drills.size(), 1u);
  EXPECT_EQ(drills[0].subject, 0);
  EXPECT_EQ(drills[0].skill_name,
            skill_area_name(*content::kCatalogue[0]->reports[0], kProfile5A.skill_of(1)));
  EXPECT_FALSE(drills[0].skill_name.empty());
  EXPECT_EQ(drills[0].asked, 2);
  EXPECT_EQ(drills[0].right_first, 1);
  const std::vector<SkillsOfAttempt> runs = skills_over_time(store);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(kProfile5A.skill_of(1), kProfile5A.skill_of(3));
  EXPECT_EQ(runs[0].right_answered.at({0, kProfile5A.skill_of(1)}), (std::pair<int, int>{1, 3}));
  EXPECT_EQ(runs[0].right_answered.size(), 1u);
}

TEST_F(StudyLog, TheReportAndTheExportShowTheQueueAndTheDrills) {
  const std::string report = printable::printable_report(dir.path(), dir.path(), "2026-12-24");
  const std::string name(skill_area_name(*content::kCatalogue[0]->reports[0], kProfile5A.skill_of(1)));
  EXPECT_NE(report.find("<h2>Review queue and skill drills</h2>"), std::string::npos);
  // Questions 1 and 2 missed in the timed run; the drill's miss is question 2 again.
  EXPECT_NE(report.find("<p>2 questions in the review queue; 0 known and out of it.</p>"), std::string::npos);
  EXPECT_NE(report.find("<tr><td>23 Dec 2026</td><td class=n>1</td></tr>"), std::string::npos) << report;
  EXPECT_NE(report.find("<tr><td>24 Dec 2026</td><td class=n>1</td></tr>"), std::string::npos);
  EXPECT_NE(report.find("<td>Verbal</td><td>" + name + "</td><td class=n>2</td><td class=n>1</td>"),
            std::string::npos);
  EXPECT_NE(report.find("<tr><td>Verbal: " + name + "</td><td class=n>1/3</td></tr>"), std::string::npos);
  std::ostringstream json;
  log_export::export_log(dir.path(), log_export::ExportFormat::json, json);
  EXPECT_NE(json.str().find(
                "\"drills\": [\n    {\"attempt\": 2, \"started\": \"2026-12-23T09:00:00Z\", \"subject\": "
                "\"verbal\", \"skill_area\": \"" +
                name + "\", \"questions\": 2, \"right_first\": 1}\n  ]"),
            std::string::npos)
      << json.str();
}

}  // namespace
}  // namespace pacemark::scoring
