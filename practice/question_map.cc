/*
 * Lets the student pick a question from a grid of the section's answers and hands back its
 * in-section number; current_question is not moved here, so going there is left to the caller.
 * question_map keeps the screen, then repaints the whole grid before each key and acts on that
 * key, until a choice or Esc ends the loop and the kept screen is put back. The grid and the
 * counts both read the answer table afresh, and the end-of-section screen prints the same counts.
 */
#include "practice/question_map.h"

#include <string>

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/answer_file.h"
#include "practice/frame.h"
#include "practice/question_keys.h"

namespace pacemark::practice {
namespace {

// Ten questions a row, every other row from row 5: the 45 of the longest
// section fill rows 5 to 13. A cell is the marker of the question on the
// screen, the number in two columns, a blank and the state.
constexpr int kKeptRows = 2;
// Also the step of the Up and Down keys, so a change here keeps the moves in line with the grid.
constexpr int kPerRow = 10;
constexpr int kFirstRow = 5;
constexpr int kFirstColumn = 5;
constexpr int kCellWidth = 7;
constexpr int kCountsRow = 16;
constexpr char kCurrentMarker = 16;  // the right-pointing triangle

// A hex escape swallows every hex digit after it, so each one must be followed by something else,
// here a bracket, a blank or the next backslash.
const HelpKey kMapKeys[] = {
    {"[\x1B] [\x1A] [\x18] [\x19]", "Light another question"},
    {"[\x11\xC4\xD9]", "Go to the lit question"},
    {"[0]-[9]", "A number, then [\x11\xC4\xD9]: go to that question"},
    {"[Esc]", "Back to the question on the screen"},
};
// \x10 is the code of kCurrentMarker written out; the two must change together.
const std::string_view kMapNotes[] = {
    "Each question shows its state: your answer's letter, P for passed, -",
    "for not answered yet; \x10 marks the question you came from.",
};
constexpr HelpPage kMapHelp{"the question map", kMapKeys, kMapNotes, true};

std::string two_digits(int n) {
  return (n < 10 ? " " : "") + std::to_string(n);
}

// The map works in 0-based indexes throughout; first + index is the question's place in the answer
// table.
struct Map {
  int first;  // part question numbers of the section
  int count;
  int current;  // in-section index (0-based) of the question on the screen
};

void draw_map(TestProgram& t, const Map& map, int lit) {
  Console& console = t.console;
  const std::string title = " Question map: " + std::string(t.profile.section_word) +
                            Console::number_text(t.state.cursor.section_number) + " ";
  draw_page_frame(console, title, kKeptRows,
                  std::string("[") + kLeftGlyph + kRightGlyph + kUpGlyph + char(25) + "] Choose   [" +
                      EnterGlyph + "] Go to it   [0-9] Its number   [Esc] Back",
                  2);
  for (int i = 0; i < map.count; ++i) {
    const std::string& answer = t.state.answers[static_cast<std::size_t>(map.first + i)];
    const bool is_passed = answer == content::kPassed;
    // An empty entry counts as unanswered too, so substr below always has a character to take.
    const bool open = answer.empty() || answer == content::kNotAnswered;
    // Index 23, question 24, lands on row 5 + 2 * 2 = 9 and column 5 + 7 * 3 = 26.
    const int row = kFirstRow + 2 * (i / kPerRow);
    const int column = kFirstColumn + kCellWidth * (i % kPerRow);
    console.locate(row, column);
    console.set_colour(AccentText);
    console.print(std::string(1, i == map.current ? kCurrentMarker : ' '));
    // Being lit outranks the passed colour. The marker is already printed in its own colour, so
    // lighting a cell does not cover it.
    console.set_colour(i == lit ? InverseText : is_passed ? AccentText : NormalText);
    console.print(two_digits(i + 1) + " " +
                  (open ? std::string(content::kNotAnswered) : answer.substr(0, 1)));
  }
  console.set_colour(NormalText);
  console.locate(kCountsRow, 6);
  print_section_counts(t);
  console.locate(kCountsRow + 2, 6);
  // The std::string has to come first: a bare literal + kCurrentMarker would move the pointer on
  // 16 characters instead of appending.
  console.print(std::string("A-E your answer   P passed   - not answered   ") + kCurrentMarker +
                " this question");
}

}  // namespace

// Each question falls into exactly one count, so the three add up to the section's size. The tests
// must stay in step with those in draw_map, or the totals would contradict the grid.
SectionCounts section_counts(const TestProgram& t) {
  SectionCounts counts;
  for (int q = t.state.cursor.first_question; q <= t.state.cursor.last_question; ++q) {
    const std::string& answer = t.state.answers[static_cast<std::size_t>(q)];
    if (answer == content::kPassed)
      ++counts.passed;
    else if (answer.empty() || answer == content::kNotAnswered)
      ++counts.unanswered;
    else
      ++counts.answered;
  }
  return counts;
}

void print_section_counts(TestProgram& t) {
  const SectionCounts c = section_counts(t);
  t.console.print("Answered " + std::to_string(c.answered) + "    Passed " + std::to_string(c.passed) +
                  "    Unanswered " + std::to_string(c.unanswered));
}

std::optional<int> question_map(TestProgram& t) {
  const SectionCursor& cursor = t.state.cursor;
  const Map map{cursor.first_question, cursor.last_question - cursor.first_question + 1,
                t.state.current_question - cursor.first_question};
  const SavedScreen saved = save_screen(t.console);
  int lit = map.current;
  std::optional<int> chosen;
  for (bool done = false; !done;) {
    draw_map(t, map, lit);
    KeyString key = next_key(t, ClockRow::running);
    int move = 0;
    if (key == kEsc) {
      done = true;
    } else if (key == kEnter) {
      chosen = lit;
      done = true;
    } else if (is_help_key(key)) {
      show_help(t.console, kMapHelp, kKeptRows, [&] { return next_key(t, ClockRow::running); });
    } else if (std::optional<int> digit = key.digit()) {
      // Esc yields no number and leaves the map open without a tone; 0, or 46 in a section of 45,
      // sounds it.
      std::optional<int> n = read_question_number(t, *digit, EscInNumber::gives_up);
      if (n && *n >= 1 && *n <= map.count) {
        chosen = *n - 1;
        done = true;
      } else if (n) {
        test_refusal_tone(t);
      }
    } else if (key == Key::Left) {
      move = -1;
    } else if (key == Key::Right) {
      move = 1;
    } else if (key == Key::Up) {
      move = -kPerRow;
    } else if (key == Key::Down) {
      move = kPerRow;
    } else {
      test_refusal_tone(t);
    }
    // Moves go by index, so Right from 10 lights 11 on the next row. Down from 39 in a section of
    // 45 would reach index 48 and is refused, with the light left where it was.
    if (move != 0 && lit + move >= 0 && lit + move < map.count) {
      lit += move;
    } else if (move != 0) {
      test_refusal_tone(t);
    }
  }
  put_back(t.console, saved, kKeptRows);
  if (!chosen || *chosen == map.current) return std::nullopt;
  // From index back to the number the student sees: typing 12 stored 11 and returns 12.
  return *chosen + 1;
}

}  // namespace pacemark::practice
