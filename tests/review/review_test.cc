// The review: choosing the part, the answers and the questions, and the three
// pages of a verbal and of a math question, cell for cell.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "attempts/sqlite_log.h"
#include "console/pieces.h"
#include "study/study_screens.h"
#include "tests/review/review_fixture.h"
#include "tests/support/help_checks.h"
#include "tests/support/screen_picture.h"

namespace pacemark::review::testing {
namespace {

using pacemark::testing::same_cells;
using pacemark::testing::ScreenPicture;

const std::string kMark(1, '\x10');

// Part A with question 1 (verbal) and 41 (math, question 1 of section 2)
// answered wrong, question 2 right and question 3 passed; run with the keys.
std::unique_ptr<ReviewRun> part_a_run(std::string_view keys) {
  auto run = std::make_unique<ReviewRun>();
  run->answers_a[0] = std::string(1, wrong_letter(kProfile5A, 1));
  run->answers_a[1] = std::string(1, kProfile5A.correct_letter(2));
  run->answers_a[2] = "P";
  run->answers_a[40] = std::string(1, wrong_letter(kProfile5A, 41));
  run->start(keys);
  return run;
}

std::string boxed(char letter) {
  return std::string(" ") + letter + " ";
}

std::string choice(char letter, int q) {
  return std::string("(") + letter + ") Choice " + letter + " of " + std::to_string(q);
}

// The frame every page shares: label, title bar, status, the stem.
ScreenPicture frame(int q, int number, const char* title, const std::string& status) {
  ScreenPicture p;
  p.at(1, 21, "QUESTION " + std::to_string(number)).at(1, 55, title, InverseText);
  p.at(2, 16, status);
  p.at(7, 16, "Stem of question " + std::to_string(q), AccentText);
  return p;
}

// Page 1: the question as the test program draws it, `answer` lit, the key
// marked, and the two answers below.
ScreenPicture question_page(int q, int number, const char* title, char answer, const std::string& status) {
  ScreenPicture p = frame(q, number, title, status + "   page 1 of 3: the question");
  const char key = kProfile5A.correct_letter(q);
  for (int i = 0; i < 5; ++i) {
    const char letter = static_cast<char>('A' + i);
    p.at(2 * i + 8, 16, choice(letter, q), letter == answer ? AccentText : NormalText);
  }
  p.at(18, 16, "(P) Pass", answer == 'P' ? AccentText : NormalText);
  p.at(2 * (key - 'A') + 8, 14, kMark, AccentText);
  p.at(20, 16, "YOUR ANSWER ");
  if (answer == 'P') {
    p.at(20, 28, "passed").at(20, 34, "   CORRECT ANSWER ").at(20, 52, boxed(key), InverseText);
  } else {
    p.at(20, 28, boxed(answer), InverseText)
        .at(20, 31, "   CORRECT ANSWER ")
        .at(20, 49, boxed(key), InverseText);
    p.at(21, 16, answer == key ? "Right." : "Wrong.", AccentText);
  }
  return p;
}

ScreenPicture hint_page(int q, int number, const char* title, const std::string& status) {
  ScreenPicture p = frame(q, number, title, status + "   page 3 of 3: the hint");
  p.at(16, 16, "HINT:").at(17, 16, "Hint for " + std::to_string(q), AccentText);
  return p;
}

constexpr const char* kSection1 = " Test One: Section 1 ";
constexpr const char* kSection2 = " Test One: Section 2 ";

TEST(Review, AVerbalQuestionPageByPage) {
  const char wrong = wrong_letter(kProfile5A, 1);
  const char key = kProfile5A.correct_letter(1);
  const std::string status = "Missed: 1 of 2";

  auto first = part_a_run("A<Enter>B");
  EXPECT_TRUE(same_cells(first->console.screen(), question_page(1, 1, kSection1, wrong, status), 1, 22));
  EXPECT_EQ(first->trimmed_row(24),
            " [\u25c4\u2500\u2518\u2192] Next  [\u2190] Back  [PgUp PgDn] Question  [0-9] Go to  [Esc] Done");
  EXPECT_EQ(first->colour(24, 2), NormalText);

  ScreenPicture explanations = frame(1, 1, kSection1, status + "   page 2 of 3: explanations");
  explanations.at(9, 16, "EXPLANATION OF INCORRECT ANSWER ")
      .at(9, 48, boxed(wrong), InverseText)
      .at(9, 51, ":");
  explanations.at(10, 16, std::string("Why ") + wrong + " for 1", AccentText);
  explanations.at(16, 16, "CORRECT ANSWER ").at(16, 31, boxed(key), InverseText).at(16, 34, ":");
  explanations.at(17, 16, std::string("Why ") + key + " for 1", AccentText);
  for (const char* keys :
       {"A<Enter>B<Enter>", "A<Enter>B<Right>", "A<Enter>B<Down>", "A<Enter>B<Enter><Enter><Left>"}) {
    SCOPED_TRACE(keys);
    EXPECT_TRUE(same_cells(part_a_run(keys)->console.screen(), explanations, 1, 22));
  }
  EXPECT_TRUE(same_cells(part_a_run("A<Enter>B<Enter><Enter>")->console.screen(),
                         hint_page(1, 1, kSection1, status), 1, 22));
}

TEST(Review, AMathQuestionPageByPage) {
  const char wrong = wrong_letter(kProfile5A, 41);
  const char key = kProfile5A.correct_letter(41);
  const std::string status = "Missed: 2 of 2";
  // Page Down goes from question 1 to the next missed one, 41.
  EXPECT_TRUE(same_cells(part_a_run("A<Enter>B<PgDn>")->console.screen(),
                         question_page(41, 1, kSection2, wrong, status), 1, 22));
  ScreenPicture solution = frame(41, 1, kSection2, status + "   page 2 of 3: explanations");
  solution.at(9, 16, "CORRECT ANSWER ").at(9, 31, boxed(key), InverseText).at(9, 34, " SOLUTION & STRATEGY:");
  solution.at(10, 16, "Solution for 41", AccentText).at(15, 16, "Strategy for 41", AccentText);
  EXPECT_TRUE(same_cells(part_a_run("A<Enter>B<PgDn><Enter>")->console.screen(), solution, 1, 22));
  EXPECT_TRUE(same_cells(part_a_run("A<Enter>B<PgDn><Enter><Enter>")->console.screen(),
                         hint_page(41, 1, kSection2, status), 1, 22));
}

TEST(Review, FiltersCountAndChooseTheirQuestions) {
  auto menu = part_a_run("A<Enter>");
  EXPECT_EQ(menu->trimmed_row(3), std::string(19, ' ') + "Which questions?");
  EXPECT_EQ(menu->trimmed_row(5), std::string(19, ' ') + "[A]   All questions (75)");
  EXPECT_EQ(menu->trimmed_row(7), std::string(19, ' ') + "[B]   Missed questions (2)");
  EXPECT_EQ(menu->trimmed_row(9), std::string(19, ' ') + "[C]   Passed questions (1)");
  EXPECT_EQ(menu->trimmed_row(11), std::string(19, ' ') + "[D]   Unanswered questions (71)");

  const struct {
    const char* keys;
    std::string status;
    int label;
  } cases[] = {
      {"A<Enter>A", "All questions: 1 of 75", 1},
      {"A<Enter>A<PgDn>", "All questions: 2 of 75", 2},
      {"A<Enter>C", "Passed: 1 of 1", 3},
      {"A<Enter>D", "Unanswered: 1 of 71", 4},
      // A number goes to that question of the section, when it is listed.
      {"A<Enter>A12<Enter>", "All questions: 12 of 75", 12},
      {"A<Enter>A25", "All questions: 25 of 75", 25},
      // Previous from the first page goes to the last page of the question
      // before; Page Up to its first page.
      {"A<Enter>A<PgDn><PgDn><PgUp>", "All questions: 2 of 75", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    auto run = part_a_run(c.keys);
    EXPECT_EQ(run->text_at(2, 16, static_cast<int>(c.status.size())), c.status);
    EXPECT_EQ(run->text_at(1, 21, 12).substr(0, 9 + std::to_string(c.label).size()),
              "QUESTION " + std::to_string(c.label));
  }
  auto back = part_a_run("A<Enter>A<Enter><Left><Left>");
  EXPECT_EQ(back->text_at(2, 16, 40), "All questions: 1 of 75   page 1 of 3: th");
  EXPECT_EQ(part_a_run("A<Enter>A<PgDn><Left>")->text_at(2, 16, 46),
            "All questions: 1 of 75   page 3 of 3: the hint");
}

TEST(Review, RefusedKeysAndTheWayBack) {
  // A number not in the list, an empty filter, a letter: refused.
  auto run = part_a_run("A<Enter>C7<Enter>x");
  EXPECT_EQ(run->tone_count(kQuietRefusalHz), 2);
  EXPECT_EQ(run->text_at(1, 21, 10), "QUESTION 3");
  ReviewRun empty;
  empty.start("A<Enter>B");  // nothing missed
  EXPECT_EQ(empty.tone_count(kQuietRefusalHz), 1);
  EXPECT_EQ(empty.trimmed_row(3), std::string(19, ' ') + "Which questions?");
  // Esc goes back one screen at a time, and from the parts to the main menu.
  auto out = part_a_run("A<Enter>B<Esc><Esc><Esc><Esc>");
  EXPECT_EQ(out->handed_over_to(), "MENU5");
  auto parts = part_a_run("A<Enter>B<Esc><Esc><Esc>");
  EXPECT_EQ(parts->trimmed_row(5), std::string(19, ' ') + "[A]   Test One, part A (sections 1 and 2)");
  EXPECT_EQ(parts->trimmed_row(7), std::string(19, ' ') + "[B]   Test One, part B (sections 4 and 5)");
  // The review never writes the answer file.
  EXPECT_EQ(out->files.attempts(Operation::write_file, "T5A"), 0);
}

TEST(Review, SixteenPartsFitAboveTheFooter) {
  // Eight tests' parts: one a line, the last above the footer, each letter
  // its own part.
  std::vector<study::PartChoice> parts;
  for (int i = 0; i < 8; ++i)
    for (const content::TestProfile* part : content::kCatalogue[0]->parts)
      parts.push_back({content::kCatalogue[0], part});
  for (auto [keys, chosen] : {std::pair{"", -1}, std::pair{"P", 15}, std::pair{"Qb", 1}}) {
    HeadlessRun run("REVIEW");
    run.backend.type(keys);
    std::optional<study::PartChoice> got;
    run.run([&](Console& console, ProgramControl&) { got = study::choose_part(console, " Review ", parts); });
    if (chosen < 0) {
      EXPECT_EQ(run.trimmed_row(5), std::string(19, ' ') + "[A]   Test One, part A (sections 1 and 2)");
      EXPECT_EQ(run.trimmed_row(6), std::string(19, ' ') + "[B]   Test One, part B (sections 4 and 5)");
      EXPECT_EQ(run.trimmed_row(20), std::string(19, ' ') + "[P]   Test One, part B (sections 4 and 5)");
      EXPECT_TRUE(run.rows_blank(21, 22));
      continue;
    }
    ASSERT_TRUE(got.has_value()) << keys;
    EXPECT_EQ(got->part, parts[static_cast<std::size_t>(chosen)].part) << keys;
    EXPECT_EQ(run.tone_count(kQuietRefusalHz), keys[0] == 'Q' ? 1 : 0) << keys;
  }
}

// One logged attempt of part A, timed out: question 5 passed before it
// started, question 2 answered wrong in it.
void log_attempt(const std::filesystem::path& file) {
  attempts::SqliteAttemptLog log(file, [] { return std::int64_t{1797930000}; });
  attempts::AttemptStart start;
  start.test = "Test One";
  start.part = "5A";
  start.program = "QVT5A";
  start.answers.assign(75, "-");
  start.answers[4] = "P";
  log.start(start);
  attempts::Event e{};
  e.kind = attempts::EventKind::response;
  e.question = 2;
  e.letter = wrong_letter(kProfile5A, 2);
  e.saved = std::string(1, e.letter);
  log.record(e);
  log.finish(attempts::Ending::time_up, 100);
}

TEST(Review, ALoggedAttemptIsReviewedWithItsOwnAnswers) {
  setenv("TZ", "UTC0", 1);
  tzset();
  ReviewRun run;
  run.write_fixture();
  log_attempt(run.log_file());
  run.backend.type("A<Down>");
  run.run([&](Console& c, ProgramControl& control) { review_main(c, control, run.log_file()); });
  EXPECT_EQ(run.trimmed_row(3), "     Which answers?");
  EXPECT_EQ(run.trimmed_row(5), "     The answers now in T5A");
  EXPECT_EQ(run.trimmed_row(6), "     22 Dec 2026 09:00   Testing Mode  time up         1 answered");
  EXPECT_EQ(run.colour(6, 6), InverseText);
  EXPECT_EQ(run.colour(5, 6), NormalText);

  // Its missed question is its own, not the answer file's.
  ReviewRun missed;
  missed.write_fixture();
  log_attempt(missed.log_file());
  missed.backend.type("A<Down><Enter>B");
  missed.run([&](Console& c, ProgramControl& control) { review_main(c, control, missed.log_file()); });
  EXPECT_EQ(missed.text_at(2, 16, 14), "Missed: 1 of 1");
  EXPECT_EQ(missed.text_at(1, 21, 10), "QUESTION 2");
  EXPECT_EQ(missed.colour(2 * (wrong_letter(kProfile5A, 2) - 'A') + 8, 16), AccentText);
}

TEST(Review, ALogOfANewerSchemaIsSaidAndTheAnswerFileStillReviewed) {
  ReviewRun run;
  run.write_fixture();
  sqlite3* db = nullptr;
  sqlite3_open(run.log_file().c_str(), &db);
  sqlite3_exec(db, "PRAGMA user_version = 7", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  run.backend.type("A");
  run.run([&](Console& c, ProgramControl& control) { review_main(c, control, run.log_file()); });
  EXPECT_EQ(run.trimmed_row(5), "     The answers now in T5A");
  EXPECT_TRUE(run.rows_blank(6, 6));
  EXPECT_EQ(run.text_at(22, 2, 62), "the attempt log attempts.db was written by a newer pacemark (s");
  EXPECT_EQ(run.colour(22, 2), AccentText);
}

TEST(Review, AReadingQuestionShowsItsPassage) {
  // Question 26 opens the reading questions of part A.
  auto run = part_a_run("A<Enter>A26");
  EXPECT_EQ(run->text_at(1, 21, 11), "QUESTION 26");
  EXPECT_EQ(run->trimmed_row(24),
            " [\u25c4\u2500\u2518\u2192] Next [\u2190] Back [PgUp PgDn] Question [0-9] Go to [R] Passage "
            "[Esc] Done");
  auto passage = part_a_run("A<Enter>A26r");
  EXPECT_EQ(passage->trimmed_row(3), std::string(31, ' ') + "The passage again");
  EXPECT_EQ(passage->trimmed_row(4), std::string(15, ' ') + "Directions 7");
  EXPECT_EQ(passage->text_at(22, 64, 11), "Page 1 of 1");
  EXPECT_EQ(passage->text_at(2, 16, 24), "All questions: 26 of 75 ");
  // Past its last page, or with Esc, back on the question; Esc is not the
  // test's quit prompt here.
  for (const char* keys : {"A<Enter>A26r<Enter>", "A<Enter>A26r<Esc>"}) {
    SCOPED_TRACE(keys);
    auto back = part_a_run(keys);
    EXPECT_EQ(back->text_at(1, 21, 11), "QUESTION 26");
    EXPECT_EQ(back->text_at(2, 16, 24), "All questions: 26 of 75 ");
    EXPECT_NE(back->trimmed_row(24).find("[R] Passage"), std::string::npos);
  }
  // Other questions have no passage: R is refused.
  auto none = part_a_run("A<Enter>Ar");
  EXPECT_EQ(none->tone_count(kQuietRefusalHz), 1);
}

TEST(Review, HelpOnEveryScreenGivesItBackAsItWas) {
  struct Case {
    const char* keys;
    const char* screen;
    int kept_rows = 0;
  };
  // A passage keeps the review's two top rows above its pages.
  for (const Case& c :
       {Case{"", "choosing a part"}, Case{"A", "a list"}, Case{"A<Enter>", "choosing questions"},
        Case{"A<Enter>A", "reviewing questions"}, Case{"A<Enter>A26r", "the directions again", 2}}) {
    SCOPED_TRACE(c.keys);
    pacemark::testing::expect_help_round_trip(
        [](std::string_view keys) {
          auto run = std::make_shared<ReviewRun>();
          run->start(keys);
          return run;
        },
        c.keys, c.screen, "x", c.kept_rows);
  }
}

}  // namespace
}  // namespace pacemark::review::testing
