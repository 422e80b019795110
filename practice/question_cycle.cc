#include "practice/question_cycle.h"

#include "console/console.h"
#include "console/pieces.h"
#include "content/answer_file.h"
#include "practice/attempt_events.h"
#include "practice/directions.h"
#include "practice/display.h"
#include "practice/frame.h"
#include "practice/part_files.h"
#include "practice/question_keys.h"
#include "practice/question_map.h"
#include "practice/question_screen.h"
#include "practice/timer.h"

namespace pacemark::practice {
namespace {

constexpr int kMaxResponses = 5;
constexpr int kWrongHz = 50;
constexpr double kWrongTicks = 6;

std::size_t index(int q) {
  return static_cast<std::size_t>(q);
}
int slot_of(char letter) {
  return static_cast<unsigned char>(letter) - 64;
}

bool question_accepts(const TestProgram& t, int q, char letter) {
  if (letter == content::kPassLetter) return true;
  char last = t.profile.is_four_choice(q) ? 'D' : 'E';
  return letter >= 'A' && letter <= last;
}

// What the answer file holds for q.
std::string saved_answer(const TestState& s, int q) {
  return std::string(content::saved_answer(s.answers[index(q)], s.first_try[index(q)]));
}

// The next key of a wait, with what both waits offer done in between: the
// help page, the directions again and the question map, each of which puts
// the question back as it was. None when the map chose another question
// (current_question is then one before it).
std::optional<QuestionKey> next_question_key(TestProgram& t, KeyWait wait) {
  for (;;) {
    const QuestionKey key = read_answer_key(t, wait);
    switch (key.kind) {
      case QuestionKey::help: show_question_help(t); break;
      case QuestionKey::directions: directions_again(t); break;
      case QuestionKey::map:
        if (std::optional<int> n = question_map(t)) {
          jump_to_number(t, *n);
          return std::nullopt;
        }
        break;
      default: return key;
    }
  }
}

// A. The answer wait: a letter the question accepts, or none when the
// question map chose another question.
std::optional<char> answer_wait(TestProgram& t) {
  int q = t.state.current_question;
  for (;;) {
    start_pace_bar(t);
    show_directions_note(t);
    const std::optional<QuestionKey> key = next_question_key(t, KeyWait::answer);
    if (!key) return std::nullopt;
    if (key->kind == QuestionKey::esc) {
      quit_prompt(t, ClockRow::running);
      clear_footer(t);
      continue;
    }
    if (key->kind == QuestionKey::response && question_accepts(t, q, key->letter)) return key->letter;
    test_refusal_tone(t);
  }
}

// The save of a single response comes in the middle of a question: when the
// drive is not ready its error screen clears the question away, so once the
// save is done the question screen is put back as it was.
void save_response(TestProgram& t) {
  const Screen shown = t.console.screen();
  const ColourPair colour = t.console.colour();
  save_answers(t);
  if (!(t.console.screen() == shown)) t.console.restore(shown, colour);
}

// A steps 4-8: the response is recorded and shown as selected.
void record_response(TestProgram& t, char letter) {
  TestState& s = t.state;
  int q = s.current_question;
  std::string& answer = s.answers[index(q)];
  if (!answer.empty()) {
    int old_slot = slot_of(answer[0]);
    if ((old_slot >= 1 && old_slot <= 5) || old_slot == 16) s.tried[index(old_slot)][index(q)] = true;
  }
  s.tried[index(slot_of(letter))][index(q)] = true;
  std::string before = saved_answer(s, q);
  std::string response(1, letter);
  if (answer != response) show_choices(t, Lighting::no_answer);
  ++s.try_count;
  if (!s.timed() && s.try_count == 1) s.first_try[index(q)] = response;
  answer = response;
  s.answered = true;
  mark_response(t);
  t.console.announce(letter == content::kPassLetter ? std::string("Question passed")
                                                    : "Answer " + response + " selected");
  // Saved at once, so that a crash or a closed window loses no response;
  // only then is it logged.
  const std::string saved = saved_answer(s, q);
  if (saved != before) save_response(t);
  log_response(t, letter, saved);
}

// "Try this question again [Y/N]? ": true for yes.
bool ask_retry(TestProgram& t) {
  Console& console = t.console;
  return ask_yes_no(
      [&] {
        draw_footer_rule(console);
        console.locate(24, 16);
        print_yes_no_question(console, "Try this question again [Y/N]? ", DefaultAnswer::no);
      },
      [&] { return wait_key(t, ClockRow::running); }, DefaultAnswer::no, [&] { test_refusal_tone(t); });
}

// B. The tutor: true when the student asks to try the question again.
bool tutor(TestProgram& t, char letter) {
  Console& console = t.console;
  TestState& s = t.state;
  int q = s.current_question;
  bool correct = letter == t.profile.correct_letter(q);
  console.set_colour(AccentText);
  console.locate(22, 16);
  if (correct) {
    console.print(std::string("(") + letter + ") Correct!");
    console.beep();
  } else {
    console.print(std::string("(") + letter + ") Wrong.");
    console.play_tone(kWrongHz, kWrongTicks);
  }
  console.set_colour(NormalText);
  start_pace_bar(t);
  continue_and_wait(t, ClockRow::running);

  draw_question_frame(t);
  show_stem(t, 2);
  if (t.profile.is_verbal(q) && !correct) show_incorrect_explanation(t);
  if (!correct && s.try_count < kMaxResponses) {
    show_hint(t);
    log_event(t, attempts::EventKind::hint, q);
    if (ask_retry(t)) return true;
    return false;
  }
  show_correct_answer(t);
  return false;
}

}  // namespace

CycleEnd question_cycle(TestProgram& t) {
  TestState& s = t.state;
  const std::optional<char> first = answer_wait(t);
  if (!first) return CycleEnd::advance;
  char letter = *first;
  for (;;) {
    record_response(t, letter);
    if (s.timed() || letter == content::kPassLetter) {
      s.try_count = kMaxResponses;
    } else if (tutor(t, letter)) {
      return CycleEnd::retry;
    }
    // C. The review wait, until a key leads on.
    for (bool changed = false; !changed;) {
      show_footer(t);
      const std::optional<QuestionKey> next = next_question_key(t, KeyWait::review);
      if (!next) return CycleEnd::advance;
      const QuestionKey& key = *next;
      switch (key.kind) {
        case QuestionKey::leave_section:
          draw_footer_rule(t.console);
          if (ask_leave_section(t)) {
            s.current_question = s.cursor.last_question;
            return CycleEnd::leave;
          }
          break;
        case QuestionKey::esc: quit_prompt(t, ClockRow::running); break;
        case QuestionKey::left:
          if (previous_passed(t)) return CycleEnd::advance;
          break;
        case QuestionKey::right:
          if (next_passed(t)) return CycleEnd::advance;
          break;
        case QuestionKey::digit:
          jump_to_number(t, *read_question_number(t, key.first_digit, EscInNumber::refused));
          return CycleEnd::advance;
        case QuestionKey::enter: return CycleEnd::advance;
        case QuestionKey::response:
          if (s.timed() && question_accepts(t, s.current_question, key.letter)) {
            s.unchanged = false;
            letter = key.letter;
            changed = true;
            break;
          }
          test_refusal_tone(t);
          break;
        case QuestionKey::help:
        case QuestionKey::directions:
        case QuestionKey::map: break;  // done by next_question_key
      }
    }
  }
}

}  // namespace pacemark::practice
