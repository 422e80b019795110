// The main menu: the list of the catalogue's tests with their latest timed
// runs and scores from a log in the run's directory, each test's own screen,
// and the programs every key starts.
#include "menu/menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "attempts/attempt_store.h"
#include "attempts/database.h"
#include "attempts/review_queue.h"
#include "content/catalogue.h"
#include "scoring/test_score.h"
#include "tests/support/harness.h"
#include "tests/support/help_checks.h"
#include "tests/support/logged_answers.h"

namespace pacemark::menu {
namespace {

using content::kProfile5A;
using content::kProfile5B;
using content::kProfile6A;
using pacemark::testing::HeadlessRun;

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kFirst = 1797930000;  // 22 Dec 2026 09:00 UTC

std::string blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Every answer of the part right, or every one wrong, or none given.
enum class Answers { right, wrong, none };
std::vector<std::string> answers_of(const content::TestProfile& p, Answers kind) {
  std::vector<std::string> a;
  for (int q = 1; q <= p.total_questions; ++q) {
    const char key = p.correct_letter(q);
    if (kind == Answers::none) a.push_back("-");
    if (kind == Answers::right) a.push_back(std::string(1, key));
    if (kind == Answers::wrong) a.push_back(key == 'A' ? "B" : "A");
  }
  return a;
}

class MenuRun : public HeadlessRun {
 public:
  explicit MenuRun(std::string name = "MENU5") : HeadlessRun(std::move(name)) {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
  }
  std::filesystem::path log_file() const { return dir() / attempts::kLogFileName; }

  // An attempt of the part that answers as given and ends so, started at `at`.
  void log_attempt(const content::TestProfile& p, attempts::Mode mode, Answers kind, std::int64_t at,
                   attempts::Ending ending = attempts::Ending::finished) const {
    pacemark::testing::log_answers(log_file(), p, mode, answers_of(p, kind), at, ending);
  }

  void start(std::string_view keys, const MenuEdition& edition = kMenu5,
             Catalogue catalogue = content::kCatalogue) {
    backend.type(keys);
    run([this, &edition, catalogue](Console& c, ProgramControl& control) {
      menu_main(c, control, edition, log_file(), catalogue, today);
    });
  }
  // The day the menu is opened on: ten days after the first logged run.
  int today = attempts::local_day(kFirst + 10 * kDay);
};

TEST(MainMenu, ListsEveryTestWithItsLatestTimedRunsAndScores) {
  MenuRun run;
  // Test One, part A: an older timed run all wrong, a newer one all right,
  // then a Learning Mode run, which is not timed. Part B: one timed run all
  // wrong.
  run.log_attempt(kProfile5A, attempts::Mode::testing, Answers::wrong, kFirst);
  run.log_attempt(kProfile5A, attempts::Mode::testing, Answers::right, kFirst + kDay);
  run.log_attempt(kProfile5A, attempts::Mode::learning, Answers::wrong, kFirst + 3 * kDay);
  run.log_attempt(kProfile5B, attempts::Mode::testing, Answers::wrong, kFirst + 4 * kDay,
                  attempts::Ending::time_up);
  // Test Two: part A alone, all right, is a projection.
  run.log_attempt(kProfile6A, attempts::Mode::testing, Answers::right, kFirst);
  run.start("");
  EXPECT_EQ(run.trimmed_row(1), blanks(21) + " Pacemark SAT Study Suite: Main Menu");
  EXPECT_EQ(run.trimmed_row(3), blanks(7) + "Test        Part A         Part B         Latest timed score");
  // Verbal: 40 right, 45 wrong: 286 - 79.20 = 206.80 points, + 195 = 401.80,
  // floored to 400. Math: 35 right, 25 wrong: 350 - 62.50 = 287.50, + 260 =
  // 547.50, so 540.
  EXPECT_EQ(run.trimmed_row(5), " [1]   Test One    timed 23 Dec   timed 26 Dec   Verbal 400  Math 540");
  EXPECT_EQ(run.trimmed_row(6),
            " [2]   Test Two    timed 22 Dec   not yet timed  Verbal 800  Math 800  projected");
  const int after = 5 + static_cast<int>(std::size(content::kCatalogue));
  EXPECT_TRUE(run.rows_blank(after, after));
  EXPECT_EQ(run.trimmed_row(after + 1), " [N]   What to do next");
  EXPECT_EQ(run.trimmed_row(after + 2), " [R]   Review questions");
  EXPECT_EQ(run.trimmed_row(after + 3), " [P]   Progress and pace");
  // Every question of Test One missed (part A last on the fourth day, part B
  // on the fifth): all of them due by now.
  EXPECT_EQ(
      run.trimmed_row(after + 4),
      " [Q]   Review: " + std::to_string(kProfile5A.total_questions + kProfile5B.total_questions) + " due");
  EXPECT_EQ(run.trimmed_row(after + 5), " [D]   Skill drill");
  EXPECT_EQ(run.trimmed_row(after + 6), " [T]   Time for timed sections");
  EXPECT_EQ(run.trimmed_row(after + 7), " [Esc] Quit");
  EXPECT_TRUE(run.rows_blank(after + 8, 22));
  EXPECT_EQ(run.console.screen().row_codes(23), std::string(80, '\xC4'));
  EXPECT_EQ(run.trimmed_row(24), " Press the number of a test or the letter of your choice   [Esc] Quit");

  // Without a log no test has been taken.
  MenuRun fresh("MENU3");
  fresh.start("", kMenu3);
  EXPECT_EQ(fresh.trimmed_row(1), blanks(20) + " Pacemark SAT Study Suite 3: Main Menu");
  EXPECT_EQ(fresh.colour(1, 21), InverseText);
  EXPECT_EQ(fresh.trimmed_row(5), " [1]   Test One    not yet timed  not yet timed  -");
  EXPECT_FALSE(fresh.file_exists(attempts::kLogFileName));
}

// Eight tests, each Test One's parts under its own title and score menu.
struct EightTests {
  static constexpr const char* kTitles[] = {"Test One",  "Test Two", "Test Three", "Test Four",
                                            "Test Five", "Test Six", "Test Seven", "Test Eight"};
  static constexpr const char* kScoreMenus[] = {"SKORE5", "SKORE6",  "SKORE7",  "SKORE8",
                                                "SKORE9", "SKORE10", "SKORE11", "SKORE12"};
  content::CatalogueTest tests[8];
  const content::CatalogueTest* list[9];
  EightTests() {
    for (std::size_t i = 0; i < 8; ++i) {
      tests[i] = *content::kCatalogue[0];
      tests[i].title = kTitles[i];
      tests[i].score_menu = kScoreMenus[i];
      list[i] = &tests[i];
    }
    list[8] = list[0];  // a ninth is never shown
  }
};

TEST(MainMenu, EightTestsFitAboveTheFooter) {
  EightTests eight;
  MenuRun run;
  run.log_attempt(kProfile5A, attempts::Mode::testing, Answers::right, kFirst);
  run.start("", kMenu5, eight.list);
  for (int i = 0; i < 8; ++i) {
    std::string title = EightTests::kTitles[i];
    title.resize(12, ' ');
    EXPECT_EQ(run.text_at(5 + i, 2, 30), "[" + std::to_string(i + 1) + "]   " + title + "timed 22 Dec");
  }
  EXPECT_TRUE(run.rows_blank(13, 13));
  EXPECT_EQ(run.trimmed_row(14), " [N]   What to do next");
  EXPECT_EQ(run.trimmed_row(17), " [Q]   Review: 0 due");
  EXPECT_EQ(run.trimmed_row(18), " [D]   Skill drill");
  EXPECT_EQ(run.trimmed_row(19), " [T]   Time for timed sections");
  EXPECT_EQ(run.trimmed_row(20), " [Esc] Quit");
  EXPECT_TRUE(run.rows_blank(21, 22));
  EXPECT_EQ(run.trimmed_row(24), " Press the number of a test or the letter of your choice   [Esc] Quit");

  MenuRun last;
  last.start("98C", kMenu5, eight.list);
  EXPECT_EQ(last.handed_over_to(), "SKORE12");
  EXPECT_EQ(last.tone_count(100), 1);
  MenuRun screen;
  screen.start("7", kMenu5, eight.list);
  EXPECT_EQ(screen.trimmed_row(1), blanks(34) + " Test Seven");
}

TEST(MainMenu, ALogThatCannotBeReadIsSaidAndTheTestsStillOpen) {
  MenuRun run;
  run.write_file(attempts::kLogFileName, std::string(4096, 'x'));
  run.start("1A");
  EXPECT_EQ(run.handed_over_to(), "QVT5A");
  MenuRun shown;
  shown.write_file(attempts::kLogFileName, std::string(4096, 'x'));
  shown.start("");
  EXPECT_EQ(shown.trimmed_row(5), " [1]   Test One    not yet timed  not yet timed  -");
  EXPECT_NE(shown.trimmed_row(22), "");
  EXPECT_EQ(shown.colour(22, 2), AccentText);
}

TEST(MainMenu, ATestsScreenShowsItsPartsRunsAndScoreAnalysis) {
  MenuRun run;
  run.log_attempt(kProfile5A, attempts::Mode::testing, Answers::right, kFirst);
  run.start("1");
  EXPECT_EQ(run.trimmed_row(1), blanks(35) + " Test One");
  EXPECT_EQ(run.colour(1, 36), InverseText);
  EXPECT_EQ(run.trimmed_row(3), blanks(55) + "Latest timed run");
  EXPECT_EQ(run.trimmed_row(5), blanks(19) + "[A]   Part A (sections 1 and 2)     timed 22 Dec 2026");
  EXPECT_EQ(run.trimmed_row(7), blanks(19) + "[B]   Part B (sections 4 and 5)     not yet timed");
  // The scores and ranges as the scoring layer gives them, labelled a
  // projection.
  const scoring::TestScore score =
      scoring::latest_test_score(*content::kCatalogue[0], attempts::AttemptStore(run.log_file()));
  EXPECT_EQ(run.trimmed_row(9), blanks(19) + "[C]   Score analysis                Verbal " +
                                    scoring::score_text(score.subjects[0]));
  EXPECT_EQ(run.trimmed_row(10), blanks(55) + "Math " + scoring::score_text(score.subjects[1]));
  EXPECT_EQ(run.trimmed_row(11), blanks(55) + "projected from part A");
  EXPECT_EQ(run.trimmed_row(13), blanks(19) + "[Esc] Back to the main menu");
  EXPECT_EQ(run.trimmed_row(24), " Press the letter of your choice   [Esc] Main menu");
  MenuRun fresh;
  fresh.start("1");
  EXPECT_EQ(fresh.trimmed_row(9), blanks(19) + "[C]   Score analysis                -");
  EXPECT_TRUE(fresh.rows_blank(10, 12));
}

TEST(MainMenu, KeysStartTheirPrograms) {
  struct Case {
    const char* keys;
    const char* program;
    int refusals;
  };
  for (Case c :
       {Case{"1A", "QVT5A", 0}, Case{"1a", "QVT5A", 0}, Case{"1b", "QVT5B", 0}, Case{"1C", "SKORE5", 0},
        Case{"2A", "QVT6A", 0}, Case{"2B", "QVT6B", 0}, Case{"2c", "SKORE6", 0}, Case{"r", "REVIEW", 0},
        Case{"n", "PLAN", 0}, Case{"P", "PROGRESS", 0}, Case{"q", "QUEUE", 0}, Case{"d", "DRILL", 0},
        // Back from a test's screen to the list, and keys that pick nothing.
        Case{"1<Esc>2A", "QVT6A", 0}, Case{"1R<F7>xB", "QVT5B", 3}, Case{"90A<Right>p", "PROGRESS", 4}}) {
    MenuRun run;
    run.start(c.keys);
    EXPECT_EQ(run.handed_over_to(), c.program) << c.keys;
    EXPECT_EQ(run.tone_count(100), c.refusals) << c.keys;
    EXPECT_EQ(run.trimmed_row(13), blanks(25) + "One moment, please ... ...") << c.keys;
  }
}

TEST(MainMenu, EscQuitsFromTheListAndGoesBackFromATest) {
  MenuRun quit;
  quit.start("<Esc>");
  EXPECT_EQ(quit.outcome().kind, Outcome::ended);
  EXPECT_TRUE(quit.rows_blank(1, 25));
  MenuRun back;
  back.start("2<Esc>");
  EXPECT_TRUE(back.script_ended());
  EXPECT_EQ(back.trimmed_row(1), blanks(21) + " Pacemark SAT Study Suite: Main Menu");
  MenuRun list;
  list.start("");
  EXPECT_EQ(back.console.screen(), list.console.screen());
}

TEST(MainMenu, AProgramThatCannotStartGetsTheErrorScreen) {
  MenuRun run;
  run.backend.fail_start("SKORE5", 53);
  run.start("1C");
  EXPECT_EQ(run.trimmed_row(12), blanks(11) + "Error 53");
}

TEST(MainMenu, HelpOnTheListAndOnATest) {
  auto run_with = [](std::string_view keys) {
    auto run = std::make_shared<MenuRun>();
    run->start(keys);
    return std::shared_ptr<HeadlessRun>(run);
  };
  testing::expect_help_round_trip(run_with, "", "the main menu");
  testing::expect_help_round_trip(run_with, "1", "a practice test");
  testing::expect_help_round_trip(run_with, "T", "the time for timed sections");
  // The key that leaves the page is not also a choice of the menu.
  MenuRun run;
  run.start("<F1>1");
  EXPECT_TRUE(run.script_ended());
  EXPECT_EQ(run.trimmed_row(1), blanks(21) + " Pacemark SAT Study Suite: Main Menu");
}

}  // namespace
}  // namespace pacemark::menu

namespace pacemark::menu {
namespace {

// The time setting: the choice in force is said in words; a choice is kept
// in TIMING at once; Esc goes back to the list.
TEST(MainMenu, TheTimeScreenKeepsTheStudentsSetting) {
  MenuRun fresh;
  fresh.start("T");
  EXPECT_EQ(fresh.trimmed_row(1), blanks(28) + " Time for timed sections");
  EXPECT_EQ(fresh.trimmed_row(7), blanks(7) + "[1]   Standard time: 30 minutes a section   (now)");
  EXPECT_EQ(fresh.colour(7, 14), AccentText);
  EXPECT_EQ(fresh.trimmed_row(9), blanks(7) + "[2]   1.5 times: 45 minutes a section");
  EXPECT_EQ(fresh.colour(9, 14), NormalText);
  EXPECT_EQ(fresh.trimmed_row(11), blanks(7) + "[3]   Double time: 60 minutes a section");
  EXPECT_EQ(fresh.trimmed_row(24), " Press 1, 2 or 3   [Esc] Main menu");
  EXPECT_FALSE(fresh.file_exists("TIMING"));

  struct Case {
    const char* keys;
    const char* file;  // TIMING afterwards
    int now_row;       // the row marked (now)
    int refusals;
  };
  for (const Case& c : {Case{"T2", "1.5\r\n", 9, 0}, Case{"T3", "2\r\n", 11, 0},
                        Case{"T31", "standard\r\n", 7, 0}, Case{"T4x2", "1.5\r\n", 9, 2}}) {
    SCOPED_TRACE(c.keys);
    MenuRun run;
    run.start(c.keys);
    EXPECT_EQ(run.read_file("TIMING"), c.file);
    EXPECT_TRUE(run.trimmed_row(c.now_row).ends_with("   (now)"));
    EXPECT_EQ(run.tone_count(100), c.refusals);
  }
  // The setting read back, then Esc to the list as it was.
  MenuRun again;
  again.write_file("TIMING", "2\r\n");
  again.start("T<Esc>");
  MenuRun list;
  list.start("");
  EXPECT_EQ(again.console.screen(), list.console.screen());
  MenuRun shown;
  shown.write_file("TIMING", "2\r\n");
  shown.start("T");
  EXPECT_TRUE(shown.trimmed_row(11).ends_with("   (now)"));
}

}  // namespace
}  // namespace pacemark::menu
