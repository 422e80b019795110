/*
 * Turns keys on the question screen into QuestionKey values and carries out the moves they ask
 * for. The two waits share read_answer_key, which lets digits, Enter and arrows through only in
 * review. Moves do not show the new question themselves: they leave current_question one before
 * the target, and the advance that follows steps onto it. Waits that run the clock can end the
 * whole run when the section's time is up, so they may never return to their caller.
 */
#include "practice/question_keys.h"

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/answer_file.h"
#include "practice/frame.h"
#include "practice/timer.h"

namespace pacemark::practice {
namespace {

// The in-section number that the coming advance shows, boxed at 24, 76.
void show_target_number(TestProgram& t) {
  // current_question is already one before the target, hence + 2. In a section starting at 31, a
  // jump to question 35 leaves 34 here, and 34 - 31 + 2 shows 5.
  t.console.locate(24, 76);
  t.console.set_colour(InverseText);
  t.console.print_number(t.state.current_question - t.state.cursor.first_question + 2);
  t.console.set_colour(NormalText);
}

// The target may lie in another block, so the loaded one is given up. Returns true so that
// previous_passed and next_passed can pass the result straight on.
bool found_passed(TestProgram& t, int i) {
  t.state.block_loaded = false;
  t.state.current_question = i - 1;
  show_target_number(t);
  return true;
}

// An Esc that ends in staying has used row 24 for the quit question, so the message is drawn
// again. Returns false with current_question unchanged, which keeps the student in the review
// wait.
bool no_more_passed(TestProgram& t) {
  Console& console = t.console;
  do {
    console.set_colour(NormalText);
    blank_row(console, 24);
    console.locate(24, 16);
    console.set_colour(AccentText);
    console.print("No more passed questions.  Hit any key to continue ... ...");
    console.set_colour(NormalText);
  } while (!wait_key(t, ClockRow::running));
  return false;
}

// The keys of both waits of the question screen, and what row 2 shows.
const HelpKey kQuestionKeys[] = {
    {"[A]-[E]", "Answer (A-D on four-choice); Testing Mode: change it"},
    {"[P]", "Pass the question for now"},
    {"[\x11\xC4\xD9]", "After an answer: on to the next question"},
    {"[0]-[9]", "After an answer: a number, then [\x11\xC4\xD9], goes there"},
    {"[\x1B] [\x1A]", "After an answer: the last or next passed question"},
    {"[\x18]", "After an answer: end the section (asked first)"},
    {"[F2]", "The question map: go to any question of the section"},
    {"[F3]", "The directions again (reading: the passage)"},
    {"[Esc]", "Quit to the main menu (asked first; answers kept)"},
};
const std::string_view kQuestionNotes[] = {
    "Row 2 is the pace bar (\xCD\xCD\xCD) with its marker (\xAE). The marker starts at",
    "the bar's right end and moves left as the time a student on pace for",
    "the section gives this question goes by: when it reaches the left end,",
    "you are behind that pace. It stops once you answer, and runs on after",
    "you change an answer. Right of the bar: the minutes left in the section",
    "(Testing Mode) and the time of day.",
};
constexpr HelpPage kQuestionHelp{"the question screen", kQuestionKeys, kQuestionNotes, true};

bool is_passed_or_open(const TestProgram& t, int q) {
  const std::string& answer = t.state.answers[static_cast<std::size_t>(q)];
  return content::is_omitted(answer);
}

}  // namespace

// A second digit completes the number at once, without Enter: 1 then 2 gives 12, 1 then Enter
// gives 1, and 0 then 7 gives 7. The range is not checked here; jump_to_number does that. The
// result is empty only with EscInNumber::gives_up, and question_cycle relies on this when it
// dereferences the result without a test.
std::optional<int> read_question_number(TestProgram& t, int first_digit, EscInNumber esc) {
  Console& console = t.console;
  console.locate(24, 77);
  console.set_colour(InverseText);
  console.print(std::to_string(first_digit) + "  ");
  console.set_colour(NormalText);
  for (;;) {
    KeyString key = next_key(t, ClockRow::running);
    if (std::optional<int> second = key.digit()) return first_digit * 10 + *second;
    if (key == kEnter) return first_digit;
    if (key == kEsc && esc == EscInNumber::gives_up) return std::nullopt;
    test_refusal_tone(t);
  }
}

void show_question_help(TestProgram& t) {
  // The clock row stays live above the page, and the time counts.
  show_help(t.console, kQuestionHelp, 2, [&] { return next_key(t, ClockRow::running); });
}

QuestionKey read_answer_key(TestProgram& t, KeyWait wait) {
  Console& console = t.console;
  const bool review = wait == KeyWait::review;
  // The clock row is up to date before the screen is first shown, so the
  // question and its clock reach the terminal together.
  update_clock_row(t);
  for (;;) {
    console.force_caps_lock();
    KeyString key = console.poll_key(next_clock_change(t));
    // Comes before the key is looked at, so a key that arrives once the time is up is not acted
    // on: the time-up screen ends the run first. An empty key means only that the clock was due
    // for a change.
    update_clock_row(t);
    if (key.empty()) continue;
    if (is_help_key(key)) return {QuestionKey::help};
    if (key == Key::F3) return {QuestionKey::directions};
    if (key == Key::F2) return {QuestionKey::map};
    // In the answer wait a digit is not taken here and goes on to the tests below.
    if (std::optional<int> digit = key.digit(); review && digit) return {QuestionKey::digit, 0, *digit};
    if (review && key == Key::Up) return {QuestionKey::leave_section};
    if (review && key == kEnter) return {QuestionKey::enter};
    if (key == kEsc) return {QuestionKey::esc};
    if (review && key == Key::Left) return {QuestionKey::left};
    if (review && key == Key::Right) return {QuestionKey::right};
    // E is let through even on a four-choice question; question_accepts in the cycle decides that.
    if (std::optional<char> c = key.letter(); c && ((*c >= 'A' && *c <= 'E') || *c == content::kPassLetter))
      return {QuestionKey::response, *c};
    test_refusal_tone(t);
  }
}

void show_footer(TestProgram& t) {
  const TestState& s = t.state;
  Console& console = t.console;
  // Same sum as in show_target_number, but taken before any move, so it names the question after
  // this one. In a section of 31 to 60, question 34 gives 5, and question 60 wraps to 1.
  int next_number = s.current_question - s.cursor.first_question + 2;
  if (s.current_question + 1 > s.cursor.last_question) next_number = 1;
  // A practice goes on to the next question of its list, numbered in its
  // own section as every question on this screen is.
  if (s.mode == Mode::practice && s.practice_next != 0)
    next_number =
        s.practice_next - (s.practice_next <= t.profile.section1_size ? 0 : t.profile.section1_size);
  draw_footer_rule(console);
  console.locate(24, 2);
  console.set_colour(AccentText);
  console.print(std::string("[") + kLeftGlyph + "] Last passed  [" + kRightGlyph + "] Next passed  [" +
                kUpGlyph + "] End of section  [" + EnterGlyph + "] Next question:");
  console.set_colour(InverseText);
  console.print_number(next_number);
  console.set_colour(NormalText);
}

// n counts within the section. With a first question of 31, n = 5 gives target 34, one before
// question 35. Valid targets run from one before the first question to one before the last; for
// any other n, such as 0, current_question stays and the advance goes on from where it was. The
// block is kept when the target equals the old position.
void jump_to_number(TestProgram& t, int n) {
  TestState& s = t.state;
  int old = s.current_question;
  int target = n + s.cursor.first_question - 2;
  if (target >= s.cursor.first_question - 1 && target <= s.cursor.last_question - 1) {
    s.current_question = target;
    if (target != old) s.block_loaded = false;
  }
  show_target_number(t);
}

// Searches backwards from the question before this one, so the nearest match wins. It stops at the
// section's first question and does not wrap round.
bool previous_passed(TestProgram& t) {
  for (int i = t.state.current_question - 1; i >= t.state.cursor.first_question; --i)
    if (is_passed_or_open(t, i)) return found_passed(t, i);
  return no_more_passed(t);
}

// The forward counterpart, which ends at the section's last question.
bool next_passed(TestProgram& t) {
  for (int i = t.state.current_question + 1; i <= t.state.cursor.last_question; ++i)
    if (is_passed_or_open(t, i)) return found_passed(t, i);
  return no_more_passed(t);
}

bool ask_section_question(TestProgram& t, std::string_view question, DefaultAnswer default_answer,
                          ClockRow clock, const HelpPage* help) {
  Console& console = t.console;
  return ask_yes_no(
      [&] {
        console.set_colour(NormalText);
        blank_row(console, 24);
        draw_footer_rule(console);
        console.locate(24, 16);
        print_yes_no_question(console, question, default_answer);
      },
      [&]() -> std::optional<KeyString> {
        // An empty result, after a declined quit or a help page, means the prompt has to be drawn
        // again. With no help page given, the help key is handed on like any other key.
        std::optional<KeyString> key = wait_key(t, clock);
        if (!key || help == nullptr || !is_help_key(*key)) return key;
        show_help(console, *help);
        return std::nullopt;
      },
      default_answer, [&] { test_refusal_tone(t); });
}

// Only asks: on true, question_cycle itself moves current_question to the section's last question.
bool ask_leave_section(TestProgram& t) {
  return ask_section_question(t, "Leave this section [Y/N]? ", DefaultAnswer::no, ClockRow::running);
}

}  // namespace pacemark::practice
