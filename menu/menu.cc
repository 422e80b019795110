/*
 * Shows the main menu and each test's own screen, and hands control to the program behind the key
 * pressed. menu_main works out the scores and the number of due reviews once, then loops on keys,
 * so those figures stay as they were while the menu runs. A digit opens test_screen, which comes
 * back on Esc; a letter runs the matching MenuEntry. Choices that start another program go through
 * start_program and do not come back. After a screen that does, the list is drawn again.
 */
#include "menu/menu.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "attempts/attempt_store.h"
#include "attempts/review_queue.h"
#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/catalogue.h"
#include "control/error_screen.h"
#include "menu/time_setting.h"
#include "scoring/test_score.h"
#include "study/study_screens.h"

namespace pacemark::menu {
namespace {

// One line a test, numbered 1 to 8, and the entries below them fit between
// the title bar and the footer rule.
constexpr std::size_t kMostTests = 8;
// This guards the built-in catalogue when compiling; menu_main also cuts the catalogue it is given
// to this number.
static_assert(std::size(content::kCatalogue) <= kMostTests, "the main menu lists at most eight tests");

constexpr int kFirstTestRow = 5;
constexpr int kKeyColumn = 2;
constexpr int kTitleColumn = 8;
// The columns are 15 apart and "not yet timed" takes 13, so two blanks remain before the next one.
constexpr int kPartColumn[2] = {20, 35};
constexpr int kScoreColumn = 50;
constexpr int kStatusColumn = 56;  // on a test's own screen
// With eight tests on rows 5 to 12 and a blank row, the six entries take rows 14 to 19 and Esc row
// 20. Two more entries would put Esc on this row.
constexpr int kNoteRow = 22;

// The test belongs to the catalogue and is only pointed to, so the catalogue must outlive the
// line; the score is held by value.
struct TestLine {
  const content::CatalogueTest* test;
  scoring::TestScore score;
};

// An entry of the main menu below the tests: its letter, its text, and what
// choosing it does.
struct MenuEntry {
  char key;
  std::string text;
  std::function<void()> choose;
};

// The waiting screen has to be drawn first, since hand_over does not come back.
void start_program(Console& console, ProgramControl& control, std::string_view program) {
  show_waiting_screen(console, kTitleWaitingPlace);
  control.hand_over(program);
}

// The entries below the list of tests, in the order shown. A new entry is one
// more line here (its letter neither a digit nor one already taken) and a
// line of kListKeys; its text may say what is waiting there.
std::vector<MenuEntry> study_entries(Console& console, ProgramControl& control, int due_reviews) {
  // The returned function keeps its own copy of the name but only references to console and
  // control, so the entries must not outlive those two.
  auto program = [&](std::string_view name) {
    return [&console, &control, name] { start_program(console, control, name); };
  };
  // The number of due reviews becomes part of the text here, so it changes only when the entries
  // are built again.
  return {
      {'N', "What to do next", program("PLAN")},
      {'R', "Review questions", program("REVIEW")},
      {'P', "Progress and pace", program("PROGRESS")},
      {'Q', "Review: " + std::to_string(due_reviews) + " due", program("QUEUE")},
      {'D', "Skill drill", program("DRILL")},
      {'T', "Time for timed sections", [&console, &control] { time_setting_screen(console, control); }},
  };
}

// The last character of the id, so 5A gives A; the id must not be empty.
std::string part_letter(const content::TestProfile& part) {
  return std::string(1, part.test_id.back());
}

// The caller picks the date format: the list has room for day and month only, while a test's own
// screen adds the year.
std::string timed_text(const std::optional<scoring::PartRun>& run, const char* date_format) {
  return run ? "timed " + study::date_text(run->started_at, date_format) : std::string("not yet timed");
}

bool projected(const scoring::SubjectScore& subject) {
  return subject.basis == scoring::ScoreBasis::projected_from_part_a ||
         subject.basis == scoring::ScoreBasis::projected_from_part_b;
}

// "Verbal 620  Math 560", with "projected" after it when a subject is.
std::string list_score_text(const scoring::TestScore& score) {
  const scoring::SubjectScore(&s)[2] = score.subjects;
  // A lone dash stands for a test with neither subject taken. With one subject missing only that
  // one gets the dash, as in "Verbal 620  Math -".
  if (s[0].basis == scoring::ScoreBasis::not_taken && s[1].basis == scoring::ScoreBasis::not_taken)
    return "-";
  const auto one = [](const scoring::SubjectScore& subject) {
    return subject.basis == scoring::ScoreBasis::not_taken ? std::string("-") : std::to_string(subject.score);
  };
  return "Verbal " + one(s[0]) + "  Math " + one(s[1]) +
         (projected(s[0]) || projected(s[1]) ? "  projected" : "");
}

void draw_main_list(Console& console, const MenuEdition& edition, const std::vector<TestLine>& tests,
                    const std::vector<MenuEntry>& entries, std::string_view trouble) {
  console.set_colour(NormalText);
  console.clear_screen();
  draw_title_bar(console, edition.title_column, edition.title_text);
  print_at(console, 3, kTitleColumn, "Test");
  print_at(console, 3, kPartColumn[0], "Part A");
  print_at(console, 3, kPartColumn[1], "Part B");
  print_at(console, 3, kScoreColumn, "Latest timed score");
  int row = kFirstTestRow;
  for (std::size_t i = 0; i < tests.size(); ++i, ++row) {
    // Tests are numbered from 1 on screen; test_of_key takes the 1 off again.
    print_at(console, row, kKeyColumn, "[" + std::to_string(i + 1) + "]");
    print_at(console, row, kTitleColumn, tests[i].test->title);
    for (int p = 0; p < 2; ++p)
      print_at(console, row, kPartColumn[p], timed_text(tests[i].score.runs[p], "%d %b"));
    print_at(console, row, kScoreColumn, list_score_text(tests[i].score));
  }
  // Leaves one blank row between the tests and the entries.
  ++row;
  for (const MenuEntry& entry : entries)
    print_at(console, row++, kKeyColumn, "[" + std::string(1, entry.key) + "]   " + entry.text);
  print_at(console, row, kKeyColumn, "[Esc] Quit");
  // From column 2, 78 characters end at column 79, so a long message is cut short and does not run
  // on into the next row.
  if (!trouble.empty()) print_at(console, kNoteRow, 2, trouble.substr(0, 78), AccentText);
  study::draw_legend(console, "Press the number of a test or the letter of your choice   [Esc] Quit");
}

void draw_test_screen(Console& console, const TestLine& line) {
  const content::CatalogueTest& test = *line.test;
  console.set_colour(NormalText);
  console.clear_screen();
  study::draw_centred_title(console, " " + std::string(test.title) + " ");
  print_at(console, 3, kStatusColumn, "Latest timed run");
  int row = kFirstTestRow;
  // The parts stand on rows 5 and 7 and the score analysis on row 9. The math score and the basis
  // of a projection take rows 10 and 11, which is why Esc waits until row 13.
  for (int p = 0; p < 2; ++p, row += 2) {
    const content::TestProfile& part = *test.parts[p];
    // The key shown comes from the part's place in the test, as in test_screen, while the letter
    // after "Part" comes from its id.
    print_at(console, row, 20,
             "[" + std::string(1, static_cast<char>('A' + p)) + "]   Part " + part_letter(part) +
                 " (sections " + std::to_string(part.first_section_number) + " and " +
                 std::to_string(part.second_section_number()) + ")");
    print_at(console, row, kStatusColumn, timed_text(line.score.runs[p], "%d %b %Y"));
  }
  print_at(console, row, 20, "[C]   Score analysis");
  const scoring::SubjectScore(&s)[2] = line.score.subjects;
  if (s[0].basis == scoring::ScoreBasis::not_taken && s[1].basis == scoring::ScoreBasis::not_taken) {
    print_at(console, row, kStatusColumn, "-");
  } else {
    print_at(console, row, kStatusColumn, "Verbal " + scoring::score_text(s[0]));
    print_at(console, row + 1, kStatusColumn, "Math " + scoring::score_text(s[1]));
    for (int subject = 0; subject < 2; ++subject)
      if (projected(s[subject]))
        print_at(console, row + 2, kStatusColumn, scoring::basis_text(s[subject].basis));
  }
  print_at(console, row + 4, 20, "[Esc] Back to the main menu");
  study::draw_legend(console, "Press the letter of your choice   [Esc] Main menu");
}

// A line with an empty key carries on the text of the line above it.
const HelpKey kListKeys[] = {
    {"[1], [2], ...", "A practice test: its parts A and B, each taken in"},
    {"", "Testing Mode (timed) or Learning Mode, and its score"},
    {"", "analysis; the list shows when each part was last taken"},
    {"", "timed and the scores of those runs"},
    {"[N]", "What to do next: your score against your target, where"},
    {"", "the points are, your pace, guessing and the next step"},
    {"[R]", "Review questions: the questions of an attempt again"},
    {"[P]", "Progress and pace: your attempts and your time"},
    {"[Q]", "The review queue: the questions you missed, each due"},
    {"", "again on its day; the line says how many are due today"},
    {"[D]", "Skill drill: a skill area's questions from every test,"},
    {"", "the weakest area first"},
    {"[T]", "Time for timed sections: standard, 1.5 or 2 times"},
    {"[Esc]", "Quit the study suite"},
};
constexpr HelpPage kListHelp{"the main menu", kListKeys};

const HelpKey kTestKeys[] = {
    {"[A], [B]", "The test's part A or part B; it opens its own menu,"},
    {"", "where you take the test or erase its answers"},
    {"[C]", "The score analysis of the answers now in both parts"},
    {"[Esc]", "Back to the list of tests"},
};
constexpr std::string_view kTestNotes[] = {
    "The scores are those of each section's latest Testing Mode run, with",
    "one standard error either side; with one part taken, projected from it.",
};
constexpr HelpPage kTestHelp{"a practice test", kTestKeys, kTestNotes};

// A test's parts and its score analysis; returns on Esc.
void test_screen(Console& console, ProgramControl& control, const TestLine& line) {
  // Drawn once, before the loop: a refused key only sounds a tone and leaves the screen as it is.
  draw_test_screen(console, line);
  for (;;) {
    KeyString key = wait_for_key(console, kTestHelp);
    if (key == kEsc) return;
    // Keys A and B pick the part by its place in the test. start_program does not return, so no
    // break is needed after a match.
    for (int p = 0; p < 2; ++p)
      if (key.is_letter(static_cast<char>('A' + p)))
        start_program(console, control, line.test->parts[p]->block_file_stem);
    if (key.is_letter('C')) start_program(console, control, line.test->score_menu);
    // Reached only by a key that matched nothing above.
    refusal_tone(console, kQuietRefusalHz);
  }
}

// The test a digit key picks, if it names one.
std::optional<std::size_t> test_of_key(const KeyString& key, std::size_t tests) {
  const std::optional<int> digit = key.digit();
  // Zero and digits past the last test are refused before 1 is taken off, so the index cannot wrap
  // round: with five tests, 3 gives index 2 and 6 gives nothing.
  if (!digit || *digit < 1 || static_cast<std::size_t>(*digit) > tests) return std::nullopt;
  return static_cast<std::size_t>(*digit - 1);
}

}  // namespace

void menu_main(Console& console, ProgramControl& control, const MenuEdition& edition,
               const std::filesystem::path& log_file, Catalogue catalogue, int today) {
  // Installed before anything else, so that a failure while the console starts or the log is read
  // already has its screen.
  control.install_error_screen(
      [&](const Failure& failure) { show_error_screen(console, control, failure.code); });
  console.start_up();
  const attempts::AttemptStore store(log_file);
  std::vector<TestLine> tests;
  // Taking the smaller number keeps first from asking for more tests than the catalogue has.
  for (const content::CatalogueTest* test : catalogue.first(std::min(catalogue.size(), kMostTests)))
    tests.push_back({test, scoring::latest_test_score(*test, store)});
  const attempts::ReviewQueue queue(log_file, catalogue);
  // The queue is asked only for the number due today; the entries keep that number as text.
  const std::vector<MenuEntry> entries = study_entries(console, control, queue.summary(today).due);
  draw_main_list(console, edition, tests, entries, store.trouble());
  for (;;) {
    KeyString key = wait_for_key(console, kListHelp);
    if (key == kEsc) {
      console.set_colour(NormalText);
      console.clear_screen();
      // The loop has no exit of its own, so end_program is relied on not to return.
      control.end_program();
    }
    if (const std::optional<std::size_t> test = test_of_key(key, tests.size())) {
      // Returns only on Esc, with the test's screen still showing, hence the full redraw.
      test_screen(console, control, tests[*test]);
      draw_main_list(console, edition, tests, entries, store.trouble());
      continue;
    }
    bool chosen = false;
    // The search does not stop at a match, so each letter must belong to one entry only; with a
    // shared letter, two would run one after the other.
    for (const MenuEntry& entry : entries)
      if (key.is_letter(entry.key)) {
        // A program hands over and never returns; a screen of the menu's own
        // (the time setting) returns to the list.
        entry.choose();
        draw_main_list(console, edition, tests, entries, store.trouble());
        chosen = true;
      }
    // Any key that is not Esc, a listed test's digit or an entry's letter ends here, and the list
    // stays as drawn.
    if (!chosen) refusal_tone(console, kQuietRefusalHz);
  }
}

}  // namespace pacemark::menu
