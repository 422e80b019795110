// Skill drills: the areas weakest first, a drill's questions missed before
// unseen ones across every test, the question asked before an untaken test
// is spent, and the drill logged apart from the answer files.
#include "drill/drill.h"

#include <gtest/gtest.h>

#include "attempts/database.h"
#include "content/catalogue.h"
#include "tests/support/harness.h"
#include "tests/support/help_checks.h"
#include "tests/support/logged_answers.h"
#include "tests/support/section_files.h"

namespace pacemark::drill {
namespace {

using content::kProfile5A;
using pacemark::testing::HeadlessRun;

constexpr std::int64_t kFirst = 1797930000;  // 22 Dec 2026 09:00 UTC
constexpr std::int64_t kDrilledAt = kFirst + 86400;

std::string wrong_of(const content::TestProfile& p, int q) {
  return p.correct_letter(q) == 'A' ? "C" : "A";
}

// Test One's part A timed: every question of question 1's skill area wrong
// but question 2, every other question right.
class DrillRun : public HeadlessRun {
 public:
  DrillRun() : HeadlessRun("DRILL") {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    for (const content::CatalogueTest* test : content::kCatalogue)
      for (const content::TestProfile* p : test->parts)
        pacemark::testing::write_section_files(dir(), *p, std::vector<std::string>(p->total_questions, "-"));
    std::vector<std::string> a;
    for (int q = 1; q <= kProfile5A.total_questions; ++q)
      a.push_back(in_weak_area(q) && q != 2 ? wrong_of(kProfile5A, q)
                                            : std::string(1, kProfile5A.correct_letter(q)));
    pacemark::testing::log_answers(log_file(), kProfile5A, attempts::Mode::testing, a, kFirst);
  }
  static bool in_weak_area(int q) {
    return kProfile5A.is_verbal(q) && kProfile5A.skill_of(q) == kProfile5A.skill_of(1);
  }
  std::filesystem::path log_file() const { return dir() / attempts::kLogFileName; }
  void start(std::string_view keys) {
    backend.type(keys);
    run([this](Console& c, ProgramControl& control) {
      drill_main(c, control, log_file(), [] { return kDrilledAt; });
    });
  }
};

TEST(SkillDrill, AreasWeakestFirstWithTheirMissedAndUnseenQuestionsFromEveryTest) {
  DrillRun run;
  const std::vector<SkillArea> areas =
      skill_areas(attempts::AttemptStore(run.log_file()), run.log_file(), content::kCatalogue);
  ASSERT_FALSE(areas.empty());
  const SkillArea& weak = areas.front();
  EXPECT_EQ(weak.subject, 0);
  EXPECT_EQ(weak.skill, kProfile5A.skill_of(1));
  EXPECT_EQ(weak.right, 1);
  EXPECT_GT(weak.wrong, 1);
  EXPECT_EQ(weak.known, 1);  // question 2
  // Missed: the part's questions of the area but question 2, in order.
  std::vector<int> missed;
  for (int q = 1; q <= kProfile5A.total_questions; ++q)
    if (DrillRun::in_weak_area(q) && q != 2) missed.push_back(q);
  ASSERT_EQ(weak.missed.size(), missed.size());
  for (std::size_t i = 0; i < missed.size(); ++i) {
    EXPECT_EQ(weak.missed[i].part, &kProfile5A);
    EXPECT_EQ(weak.missed[i].question, missed[i]);
  }
  // Unseen: the area's questions of every other part, Test Two's among them.
  bool other_test = false;
  for (const practice::ChosenQuestion& c : weak.unseen) {
    EXPECT_NE(c.part, &kProfile5A);
    EXPECT_EQ(c.part->skill_of(c.question), weak.skill);
    if (c.part == content::kCatalogue[1]->parts[0] || c.part == content::kCatalogue[1]->parts[1])
      other_test = true;
  }
  EXPECT_TRUE(other_test);
  // Every area listed has questions to drill or known ones.
  for (const SkillArea& a : areas) EXPECT_GT(a.missed.size() + a.unseen.size() + a.known, 0u) << a.name;
  // Areas answered right come after, areas not answered in a timed run last.
  for (std::size_t i = 1; i < areas.size(); ++i) {
    if (areas[i].right + areas[i].wrong == 0) {
      for (std::size_t j = i; j < areas.size(); ++j) EXPECT_EQ(areas[j].right + areas[j].wrong, 0);
      break;
    }
    EXPECT_EQ(areas[i].wrong, 0);
  }
}

TEST(SkillDrill, TheListThenTheAreaThenTheQuestionBeforeAnUntakenTest) {
  DrillRun run;
  run.start("");
  EXPECT_NE(run.trimmed_row(1).find("Skill drill: the weakest areas first"), std::string::npos);
  EXPECT_EQ(run.text_at(5, 6, 6), "Verbal");
  DrillRun area;
  area.start("<Enter>");
  EXPECT_NE(area.trimmed_row(6).find("Missed, to drill first"), std::string::npos);
  EXPECT_EQ(area.trimmed_row(24), " [Enter] Drill these questions   [Esc] Back");
  DrillRun asked;
  asked.start("<Enter><Enter>");
  EXPECT_EQ(asked.text_at(22, 2, 68), "Test Two is not taken yet: drilling uses its questions. Go on [Y/N]?");
}

TEST(SkillDrill, ADrillAsksMissedQuestionsFirstAndLogsApart) {
  DrillRun run;
  const std::string answers_before = run.read_file("T5A");
  // No to every untaken test: only Test One's missed questions are left.
  std::string no_to_all;
  for (std::size_t i = 1; i < std::size(content::kCatalogue); ++i) no_to_all += "N";
  const int first_missed = 1;
  run.start("<Enter><Enter>" + no_to_all);
  EXPECT_EQ(run.text_at(1, 21, 10), "QUESTION " + std::to_string(first_missed));
  DrillRun done;
  done.start("<Enter><Enter>" + no_to_all + std::string(1, kProfile5A.correct_letter(1)) + "x<Up>Y");
  EXPECT_EQ(done.trimmed_row(1), std::string(34, ' ') + " Drill done");
  EXPECT_NE(done.trimmed_row(7).find("1 of 1 right at the first try"), std::string::npos)
      << done.trimmed_row(7);
  EXPECT_EQ(done.read_file("T5A"), answers_before);
  const std::vector<attempts::AttemptRow> rows = attempts::AttemptStore(done.log_file()).attempts();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].mode, attempts::Mode::drill);
  EXPECT_EQ(rows[1].started_at, kDrilledAt);
  // Yes to Test Two: the unseen questions follow the missed ones, part B's
  // first (Test Two's come after).
  std::string missed_right;
  for (int q = 1; q <= kProfile5A.total_questions; ++q)
    if (DrillRun::in_weak_area(q) && q != 2)
      missed_right += std::string(1, kProfile5A.correct_letter(q)) + "x<Enter>";
  DrillRun yes;
  yes.start("<Enter><Enter>Y" + no_to_all.substr(1) + missed_right);
  EXPECT_NE(yes.trimmed_row(1).find("Test One: Section 4"), std::string::npos) << yes.trimmed_row(1);
}

TEST(SkillDrill, EscGoesBackAndHelpOnEveryScreen) {
  DrillRun back;
  back.start("<Enter><Esc><Esc>");
  EXPECT_EQ(back.handed_over_to(), "MENU5");
  auto run_with = [](std::string_view keys) {
    auto run = std::make_shared<DrillRun>();
    run->start(keys);
    return std::shared_ptr<HeadlessRun>(run);
  };
  testing::expect_help_round_trip(run_with, "<Enter>", "a skill drill");
}

}  // namespace
}  // namespace pacemark::drill
