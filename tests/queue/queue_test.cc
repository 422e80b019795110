// The review queue's screen and its review: what is due on an injected day,
// the questions asked with the tutor before any hint, the next day each
// answer schedules, and nothing written to an answer file.
#include "queue/queue.h"

#include <gtest/gtest.h>

#include "attempts/attempt_store.h"
#include "attempts/database.h"
#include "attempts/review_queue.h"
#include "content/catalogue.h"
#include "tests/support/harness.h"
#include "tests/support/help_checks.h"
#include "tests/support/logged_answers.h"
#include "tests/support/section_files.h"

namespace pacemark::queue {
namespace {

using content::kProfile5A;
using content::kProfile5B;
using pacemark::testing::HeadlessRun;

constexpr std::int64_t kFirst = 1797930000;  // Tue 22 Dec 2026 09:00 UTC
constexpr std::int64_t kDay = 86400;

std::string right_of(const content::TestProfile& p, int q) {
  return std::string(1, p.correct_letter(q));
}
std::string wrong_of(const content::TestProfile& p, int q) {
  return p.correct_letter(q) == 'A' ? "C" : "A";
}

class QueueRun : public HeadlessRun {
 public:
  QueueRun() : HeadlessRun("QUEUE") {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    pacemark::testing::write_section_files(dir(), kProfile5A, std::vector<std::string>(75, "-"));
    pacemark::testing::write_section_files(dir(), kProfile5B, std::vector<std::string>(70, "-"));
    // A timed part A on the first day: question 3 wrong, question 5 passed,
    // the rest right; part B the next day with question 2 wrong.
    std::vector<std::string> a, b;
    for (int q = 1; q <= 75; ++q) a.push_back(right_of(kProfile5A, q));
    for (int q = 1; q <= 70; ++q) b.push_back(right_of(kProfile5B, q));
    a[2] = wrong_of(kProfile5A, 3);
    a[4] = "P";
    b[1] = wrong_of(kProfile5B, 2);
    pacemark::testing::log_answers(log_file(), kProfile5A, attempts::Mode::testing, a, kFirst);
    pacemark::testing::log_answers(log_file(), kProfile5B, attempts::Mode::testing, b, kFirst + kDay);
  }
  std::filesystem::path log_file() const { return dir() / attempts::kLogFileName; }
  int day(int n) const { return attempts::local_day(kFirst + n * kDay); }

  // Keys on the queue's screen on the day after the first.
  void start(std::string_view keys, std::int64_t now = kFirst + kDay) {
    backend.type(keys);
    run([this, now](Console& c, ProgramControl& control) {
      queue_main(c, control, log_file(), [now] { return now; });
    });
  }
  std::optional<attempts::QueueEntry> entry(std::string_view part, int q) const {
    for (const attempts::QueueEntry& e : attempts::ReviewQueue(log_file(), content::kCatalogue).entries())
      if (e.part == part && e.question == q) return e;
    return std::nullopt;
  }
};

TEST(ReviewQueueScreen, SaysWhatIsDueWhatWasDoneAndWhenTheNextCome) {
  QueueRun run;
  run.start("");
  EXPECT_EQ(run.trimmed_row(1), std::string(33, ' ') + " Review queue");
  EXPECT_EQ(run.trimmed_row(3), "   Due today      2 questions");
  EXPECT_EQ(run.trimmed_row(4), "   Done today     0 questions");
  EXPECT_EQ(run.trimmed_row(5), "   Next           1 question on Thu 24 Dec");
  EXPECT_EQ(run.trimmed_row(6), "   Known          0 questions left the queue");
  EXPECT_EQ(run.trimmed_row(8), "   Test          Part   Question                 Due since");
  EXPECT_EQ(run.trimmed_row(9), "   Test One      A      section 1, question 3    23 Dec");
  EXPECT_EQ(run.trimmed_row(10), "   Test One      A      section 1, question 5    23 Dec");
  EXPECT_TRUE(run.rows_blank(11, 20));
  EXPECT_EQ(run.trimmed_row(24), " [Enter] Review the questions due   [Esc] Main menu");
  // On the first day nothing is due yet.
  QueueRun early;
  early.start("", kFirst);
  EXPECT_EQ(early.trimmed_row(3), "   Due today      0 questions");
  EXPECT_EQ(early.trimmed_row(5), "   Next           2 questions on Wed 23 Dec");
  EXPECT_EQ(early.trimmed_row(9), "   Nothing is due today.");
  EXPECT_EQ(early.trimmed_row(24), " [Esc] Main menu");
}

TEST(ReviewQueueScreen, TheReviewAsksBeforeAnyHintAndSchedulesEachAnswer) {
  QueueRun run;
  const std::string answers_before = run.read_file("T5A");
  // Question 3 right at the first try; question 5 wrong, then right after
  // the hint.
  run.start("<Enter>");
  EXPECT_EQ(run.text_at(1, 21, 10), "QUESTION 3");
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(run.row(r).find("HINT"), std::string::npos) << r;
  // The hint comes only after a wrong first try.
  QueueRun wrong;
  wrong.start("<Enter>" + wrong_of(kProfile5A, 3) + "x");
  EXPECT_EQ(wrong.text_at(16, 16, 5), "HINT:");
  QueueRun done;
  done.start("<Enter>" + right_of(kProfile5A, 3) + "x<Enter>" + wrong_of(kProfile5A, 5) + "xY" +
             right_of(kProfile5A, 5) + "x<Enter>");
  EXPECT_EQ(done.trimmed_row(3), "   Due today      0 questions");
  EXPECT_EQ(done.trimmed_row(4), "   Done today     2 questions");
  EXPECT_EQ(done.trimmed_row(5), "   Next           2 questions on Thu 24 Dec");
  // Right: six days on; right only after the hint: the next day.
  EXPECT_EQ(done.entry("5A", 3)->schedule.due_day, done.day(1) + 6);
  EXPECT_EQ(done.entry("5A", 5)->schedule.due_day, done.day(2));
  EXPECT_LT(done.entry("5A", 5)->schedule.ease, attempts::kFirstEase);
  EXPECT_EQ(done.files.attempts(Operation::write_file, "T5A"), 0);
  EXPECT_EQ(done.read_file("T5A"), answers_before);
  const std::vector<attempts::AttemptRow> rows = attempts::AttemptStore(done.log_file()).attempts();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2].mode, attempts::Mode::review);
  EXPECT_EQ(rows[2].started_at, kFirst + kDay);
  EXPECT_EQ(rows[2].ending, attempts::Ending::finished);
}

TEST(ReviewQueueScreen, LeavingHalfWayKeepsWhatWasAnswered) {
  QueueRun run;
  // Question 3 right, then Up and yes leaves the review.
  run.start("<Enter>" + right_of(kProfile5A, 3) + "x<Up>Y");
  EXPECT_EQ(run.trimmed_row(3), "   Due today      1 question");
  EXPECT_EQ(run.trimmed_row(4), "   Done today     1 question");
  EXPECT_EQ(run.trimmed_row(9), "   Test One      A      section 1, question 5    23 Dec");
}

TEST(ReviewQueueScreen, KeysHelpAndTheWayBack) {
  QueueRun back;
  back.start("<Esc>");
  EXPECT_EQ(back.handed_over_to(), "MENU5");
  QueueRun refused;
  refused.start("x", kFirst);
  EXPECT_EQ(refused.tone_count(100), 1);
  QueueRun nothing_due;
  nothing_due.start("<Enter>", kFirst);
  EXPECT_EQ(nothing_due.tone_count(100), 1);
  EXPECT_EQ(nothing_due.trimmed_row(9), "   Nothing is due today.");
  testing::expect_help_round_trip(
      [](std::string_view keys) {
        auto run = std::make_shared<QueueRun>();
        run->start(keys);
        return std::shared_ptr<HeadlessRun>(run);
      },
      "", "the review queue");
}

}  // namespace
}  // namespace pacemark::queue
