#include "test_program/menus.h"

#include <algorithm>

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/answer_file.h"
#include "practice/attempt_events.h"
#include "practice/frame.h"
#include "practice/part_files.h"
#include "practice/section_run.h"

namespace pacemark::test_program {
namespace {

using practice::begin_attempt;
using practice::clear_footer;
using practice::kTestMenuColumn;
using practice::Mode;
using practice::read_answers;
using practice::run_sections;
using practice::save_answers;
using practice::test_refusal_tone;
using practice::TestState;
using practice::title_bar;
using practice::wait_key;

constexpr int kMenuColumn = kTestMenuColumn;
constexpr int kModeColumn = 16;

const HelpKey kFullMenuKeys[] = {
    {"[A]", "Take the test: Testing or Learning Mode comes next"},
    {"[B]", "Erase the answers of this part (asked first)"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
const HelpKey kShortMenuKeys[] = {
    {"[A]", "Take the test: Testing or Learning Mode comes next"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
const std::string_view kMenuNotes[] = {
    "Your answers are saved after every change, and kept when you quit.",
};
constexpr HelpPage kFullMenuHelp{"the test menu", kFullMenuKeys, kMenuNotes};
constexpr HelpPage kShortMenuHelp{"the test menu", kShortMenuKeys, kMenuNotes};

const HelpKey kModeKeys[] = {
    {"[A]", "Testing Mode: 30 minutes a section, as in the test"},
    {"[B]", "Learning Mode: no clock; each answer judged at once,"},
    {"", "five tries, hints and explanations"},
    {"[C]", "Back to the test menu"},
    {"[Esc]", "Quit to the main menu (asked first)"},
};
const std::string_view kModeNotes[] = {
    "In Learning Mode the score analysis counts your first try.",
};
constexpr HelpPage kModeHelp{"the mode menu", kModeKeys, kModeNotes};

bool has_answers(const TestProgram& t) {
  for (int q = 1; q <= t.profile.total_questions; ++q)
    if (t.state.answers[q] != content::kNotAnswered) return true;
  return false;
}

void draw_full_menu(Console& console) {
  console.set_colour(NormalText);
  print_at(console, 5, kMenuColumn, "[A]   Take test");
  print_at(console, 7, kMenuColumn, "[B]   Erase existing answers");
  print_at(console, 9, kMenuColumn, "[Esc] Quit to main menu");
}

// Drawn over the full menu without clearing: row 9 loses its "[Esc]" line and
// the trailing blanks of row 7 cover the end of the longer texts there.
void draw_short_menu(Console& console) {
  console.set_colour(NormalText);
  print_at(console, 5, kMenuColumn, "[A]   Take test");
  print_at(console, 9, kMenuColumn, std::string(30, ' '));
  print_at(console, 7, kMenuColumn, "[Esc] Quit to main menu        ");
}

// The file is written before the message says so: a kill or a full disk
// during the clicks can then never show "removed" for answers still on disk.
void erase_answers(TestProgram& t) {
  Console& console = t.console;
  for (int q = 1; q <= t.profile.total_questions; ++q) t.state.answers[q] = content::kNotAnswered;
  save_answers(t);
  console.locate(7, kMenuColumn);
  console.set_colour(AccentText);
  console.beep();
  console.print("Answers have been removed.          ");
  console.set_colour(NormalText);
  for (int q = 1; q <= t.profile.total_questions; ++q) console.play_tone(50, 0.1);
}

// A yes/no question on row 24 under the footer rule, No the default and Esc
// a No too; the footer is empty again afterwards.
bool ask_no_by_default(TestProgram& t, int column, std::string_view question) {
  Console& console = t.console;
  const bool yes = ask_yes_no(
      [&] {
        console.set_colour(NormalText);
        blank_row(console, 24);
        draw_footer_rule(console);
        console.locate(24, column);
        print_yes_no_question(console, question, DefaultAnswer::no);
      },
      [&] {
        KeyString key = wait_for_key(console);
        return key == kEsc ? KeyString("N") : key;
      },
      DefaultAnswer::no, [&] { test_refusal_tone(t); });
  console.set_colour(NormalText);
  clear_footer(t);
  return yes;
}

// [B] is one key from a whole part's answers, and on the next menu B means
// Learning Mode: so the erase is asked first.
bool confirm_erase(TestProgram& t) {
  return ask_no_by_default(t, 16, "Erase all answers of this part [Y/N]? ");
}

// The answers of a timed run are the student's score; Learning Mode saves
// its own over them. So it asks first, keeping them the default; the timed
// run itself stays in the attempt log whatever the answer.
bool confirm_replace(TestProgram& t) {
  return ask_no_by_default(t, 3,
                           "Learning Mode will replace the timed answers (Progress keeps them) [Y/N]? ");
}

// The full test menu offers the erase of the answers; the short one, shown
// when there are none, only the test.
enum class TestMenu { full, short_menu };
enum class MenuChoice { take_test, erase };

// The menu keys: [A] on to the mode menu, [B] the erase (on the full menu
// only, and confirmed). Refused keys sound the tone.
MenuChoice menu_choice(TestProgram& t, TestMenu menu) {
  const bool erase_offered = menu == TestMenu::full;
  for (;;) {
    std::optional<KeyString> key = wait_key(t);
    if (!key) {
      clear_footer(t);
      continue;
    }
    if (is_help_key(*key)) {
      show_help(t.console, erase_offered ? kFullMenuHelp : kShortMenuHelp);
      continue;
    }
    if (key->is_letter('A')) return MenuChoice::take_test;
    if (erase_offered && key->is_letter('B')) {
      if (confirm_erase(t)) return MenuChoice::erase;
      continue;
    }
    test_refusal_tone(t);
  }
}

}  // namespace

void test_menu(TestProgram& t) {
  Console& console = t.console;
  TestState& s = t.state;
  for (;;) {
    console.clear_screen();
    title_bar(t, kMenuColumn);
    std::fill(s.first_try.begin(), s.first_try.end(), std::string());
    read_answers(t);
    const bool any_answers = has_answers(t);
    MenuChoice choice = MenuChoice::take_test;
    if (any_answers) {
      draw_full_menu(console);
      choice = menu_choice(t, TestMenu::full);
      if (choice == MenuChoice::erase) erase_answers(t);
    }
    if (choice == MenuChoice::erase || !any_answers) {
      draw_short_menu(console);
      menu_choice(t, TestMenu::short_menu);
    }
    mode_menu(t);  // returns for [C]: the menu again, from the file
  }
}

void mode_menu(TestProgram& t) {
  static constexpr struct {
    int row;
    std::string_view text;
  } kLines[] = {
      {4, "[A] Testing Mode (timed): You can go"},
      {6, "    through the two sections or quit"},
      {8, "    the test anywhere."},
      {11, "[B] Learning Mode (untimed): You will"},
      {13, "    be tutored as you receive five"},
      {15, "    chances to choose a correct re-"},
      {17, "    sponse for each question.  Hints"},
      {19, "    and explanations are offered."},
      {22, "[C] Return to previous screen"},
  };
  Console& console = t.console;
  console.clear_screen();
  title_bar(t, kMenuColumn);
  console.set_colour(NormalText);
  for (const auto& line : kLines) print_at(console, line.row, kModeColumn, line.text);
  for (;;) {
    std::optional<KeyString> key = wait_key(t);
    if (!key) {
      clear_footer(t);
      continue;
    }
    if (is_help_key(*key)) {
      show_help(console, kModeHelp);
      continue;
    }
    if (key->is_letter('A')) {
      t.state.mode = Mode::testing;
      begin_attempt(t);
      run_sections(t);
    }
    if (key->is_letter('B')) {
      if (has_answers(t) && t.log.answers_from_timed_attempt(t.profile.test_id) && !confirm_replace(t))
        continue;
      show_waiting_screen(console, kTestWaitingPlace);
      for (auto& slot : t.state.tried) slot.fill(false);
      t.state.mode = Mode::learning;
      begin_attempt(t);
      run_sections(t);
    }
    if (key->is_letter('C')) return;
    test_refusal_tone(t);
  }
}

}  // namespace pacemark::test_program
