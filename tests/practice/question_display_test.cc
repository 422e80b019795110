// The question text on the screen: 40-column rows from column 16, and the
// colour of each row.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "practice/display.h"
#include "tests/support/harness.h"

namespace pacemark::practice {
namespace {

using pacemark::testing::HeadlessRun;

// Characters "0".."9" over and over, so every cut shows where it fell.
std::string digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

std::string indent(std::string_view text) {
  return std::string(15, ' ') + std::string(text);
}

// Each test sets up state and calls the drawing functions directly, with no keys typed and no
// content files. The shared start is an unanswered question in Testing Mode on a blank screen, so
// a test sets only what it changes.
class QuestionDisplay : public ::testing::Test {
 protected:
  QuestionDisplay() {
    t.state.cursor = {1, 1, 40};
    t.state.current_question = 2;  // position 2 of block 0
    t.state.answers[2] = "-";
    t.state.mode = Mode::testing;
    // Items count from 1: the stem is 1 and choice i is item i + 1, so A to E fill 2 to 6.
    for (int i = 0; i < 5; ++i) item(2 + i) = std::string("(") + char('A' + i) + ") Choice " + char('A' + i);
    item(1) = "Stem";
    run.console.set_colour(NormalText);
    run.console.clear_screen();
  }
  std::string& item(int i) { return t.state.block_text[static_cast<std::size_t>(i)][2]; }
  void fill_row(int row, char c) {
    run.console.locate(row, 1);
    run.console.print(std::string(80, c));
  }
  // Indexed by the letter's place in the alphabet: 'A' is 65, giving 1, and 'P' gives 16, so a
  // tried pass shares the array with the choices.
  void tried(char letter) { t.state.tried[static_cast<std::size_t>(letter - 64)][2] = true; }
  // The colour of choice letter i's first row (row 2i + 6).
  ColourPair choice_colour(int i) { return run.colour(2 * i + 6, 16); }

  // Must stay declared before t, whose constructor takes this run's console and control; members
  // are built in declaration order.
  HeadlessRun run{"QVT5A"};
  TestProgram t{run.console, run.control, content::kProfile5A};
};

TEST_F(QuestionDisplay, StemIsBottomAlignedInRowsThreeToSeven) {
  struct StemCase {
    int length;
    int first_row;
  };
  // 40 characters need one row, so row 7 alone; 90 need three, rows 5 to 7. 250 would need seven,
  // but only five fit: rows 3 to 7 show the first 200 characters and the last 50 are dropped.
  for (StemCase c : {StemCase{40, 7}, StemCase{90, 5}, StemCase{250, 3}}) {
    SCOPED_TRACE(c.length);
    for (int r = 3; r <= 7; ++r) fill_row(r, 'x');
    item(1) = digits(c.length);
    show_stem(t, 2);
    // Rows above a short stem are left as they were, not cleared.
    for (int r = 3; r < c.first_row; ++r) EXPECT_EQ(run.row(r), std::string(80, 'x'));
    for (int r = c.first_row; r <= 7; ++r) {
      std::string chunk = digits(c.length).substr(static_cast<std::size_t>(40 * (r - c.first_row)), 40);
      // The stem's rows are cleared to column 56 only.
      EXPECT_EQ(run.row(r), indent(chunk) + std::string(41 - chunk.size(), ' ') + std::string(24, 'x'));
      EXPECT_EQ(run.colour(r, 16), AccentText);
    }
  }
}

TEST_F(QuestionDisplay, ChoicesTakeOneRowPerFortyCharacters) {
  fill_row(9, 'x');
  item(2) = "(A) " + digits(36);  // exactly 40 characters
  // The four characters of "(B) " count towards the 40, so the first row holds 36 digits and the
  // second the other 40.
  item(3) = "(B) " + digits(76);  // 80: a third row on C's first row
  show_choice(t, 1, Lighting::answer);
  show_choice(t, 2, Lighting::answer);
  EXPECT_EQ(run.trimmed_row(8), indent("(A) " + digits(36)));
  // The second row of a 40-character choice holds only the indent; the row
  // is not cleared.
  EXPECT_EQ(run.row(9), std::string(15, ' ') + std::string(65, 'x'));
  EXPECT_EQ(run.trimmed_row(10), indent("(B) " + digits(36)));
  EXPECT_EQ(run.trimmed_row(11), indent(digits(76).substr(36)));
  EXPECT_EQ(run.trimmed_row(12), "");
}

TEST_F(QuestionDisplay, OverlongChoiceStopsAboveTheFooter) {
  fill_row(23, '-');
  // 1000 characters would run to 25 rows from row 16, but only rows 16 to 22 are available.
  item(6) = "(E) " + digits(996);
  show_choice(t, 5, Lighting::answer);
  // Row 22 is the seventh row of E: 36 digits went on the first and 40 on each of the next five,
  // so it starts at digit 236.
  EXPECT_EQ(run.trimmed_row(22), indent(digits(996).substr(36 + 40 * 5, 40)));
  EXPECT_EQ(run.row(23), std::string(80, '-'));
  EXPECT_TRUE(run.rows_blank(24, 25));
}

TEST_F(QuestionDisplay, SelectedAnswerIsHighlightedOnEveryRowUnlessSuppressed) {
  item(4) = "(C) " + digits(60);
  t.state.answers[2] = "C";
  show_question(t);
  EXPECT_EQ(run.colour(12, 16), AccentText);
  EXPECT_EQ(run.colour(13, 16), AccentText);
  // The highlight starts with the text; the indent keeps the normal colour.
  EXPECT_EQ(run.colour(12, 1), NormalText);
  EXPECT_EQ(choice_colour(1), NormalText);
  EXPECT_EQ(run.colour(18, 16), NormalText);
  // Drawn over the lit screen without clearing it, so this also shows that the old highlight is
  // taken back on both rows.
  show_choices(t, Lighting::no_answer);
  EXPECT_EQ(run.colour(12, 16), NormalText);
  EXPECT_EQ(run.colour(13, 16), NormalText);
  // The drawing leaves the console's current colour normal, so later printing is not accented.
  EXPECT_EQ(run.console.colour(), NormalText);
}

TEST_F(QuestionDisplay, TriedChoicesAreHighlightedInLearningModeOnly) {
  struct TriedCase {
    int timed;
    bool suppressed;
    bool a_lit, c_lit;
  };
  // A is tried only, C is both tried and selected, B neither. Learning Mode lights A and C even
  // with the answer suppressed; Testing Mode ignores the tries, so C is lit by the selection alone
  // and goes dark with it.
  for (TriedCase c : {TriedCase{0, false, true, true}, TriedCase{0, true, true, true},
                      TriedCase{1, false, false, true}, TriedCase{1, true, false, false}}) {
    SCOPED_TRACE(c.timed * 10 + c.suppressed);
    t.state.mode = c.timed == 1 ? Mode::testing : Mode::learning;
    tried('A');
    tried('C');
    t.state.answers[2] = "C";
    if (c.suppressed) {
      show_choices(t, Lighting::no_answer);
    } else {
      show_question(t);
    }
    EXPECT_EQ(choice_colour(1), c.a_lit ? AccentText : NormalText);
    EXPECT_EQ(choice_colour(2), NormalText);
    EXPECT_EQ(choice_colour(3), c.c_lit ? AccentText : NormalText);
  }
}

TEST_F(QuestionDisplay, PassLineShowsThePassedAnswer) {
  t.state.answers[2] = "P";
  show_question(t);
  EXPECT_EQ(run.trimmed_row(18), indent("(P) Pass"));
  EXPECT_EQ(run.colour(18, 16), AccentText);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(choice_colour(i), NormalText);
  t.state.answers[2] = "-";
  show_question(t);
  EXPECT_EQ(run.colour(18, 16), NormalText);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(choice_colour(i), NormalText);
  // Learning Mode: a pass tried earlier stays highlighted.
  t.state.mode = Mode::learning;
  tried('P');
  show_choices(t, Lighting::no_answer);
  EXPECT_EQ(run.colour(18, 16), AccentText);
}

TEST_F(QuestionDisplay, TextBlockClearsItsSixRows) {
  for (int r = 17; r <= 22; ++r) fill_row(r, 'x');
  item(7) = digits(20);
  // The last argument is the row above the block: 16 puts the text on rows 17 to 22.
  show_text_block(t, 7, 16);
  EXPECT_EQ(run.row(17), indent(digits(20)) + std::string(21, ' ') + std::string(24, 'x'));
  EXPECT_EQ(run.colour(17, 16), AccentText);
  for (int r = 18; r <= 22; ++r) EXPECT_EQ(run.row(r), std::string(56, ' ') + std::string(24, 'x'));
}

TEST_F(QuestionDisplay, SecondSolutionPartCoversTheSixthRowOfTheFirst) {
  item(8) = digits(240);
  item(9) = "Second part";
  // The first part fills rows 10 to 15 and the second starts on row 15, so the order of the calls
  // decides which text row 15 keeps. Characters 200 to 239 of the first are lost.
  show_text_block(t, 8, 9);
  show_text_block(t, 9, 14);
  EXPECT_EQ(run.trimmed_row(14), indent(digits(240).substr(160, 40)));
  EXPECT_EQ(run.trimmed_row(15), indent("Second part"));
}

TEST_F(QuestionDisplay, IncorrectAnswerExplanationIsLabelledWithTheAnswer) {
  t.state.answers[2] = "D";
  item(11) = "Why D";
  show_incorrect_explanation(t);
  EXPECT_EQ(run.trimmed_row(9), indent("EXPLANATION OF INCORRECT ANSWER  D :"));
  // The letter is boxed with a space on either side: D stands in column 49, the box begins at 48,
  // and the colon in 51 is outside it.
  EXPECT_EQ(run.colour(9, 48), InverseText);
  EXPECT_EQ(run.colour(9, 51), NormalText);
  EXPECT_EQ(run.trimmed_row(10), indent("Why D"));
}

}  // namespace
}  // namespace pacemark::practice
