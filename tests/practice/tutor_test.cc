// Learning Mode: verdicts, the tutor screens, five responses per question and
// the first response as the saved answer.
#include <gtest/gtest.h>

#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

std::string times(std::string_view keys, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += keys;
  return out;
}

// From the start of the program to question 41 (question 1 of the math
// section) in Learning Mode: pass question 1, leave the section, go on.
constexpr std::string_view kLearningMath = "ABxP<Up>Y<Enter>x";

TEST(Tutor, VerdictOfAWrongAndOfACorrectResponse) {
  PracticeRun wrong;
  wrong.start_on_fixture(keys(kLearning, "A"));
  EXPECT_EQ(wrong.trimmed_row(22), at16("(A) Wrong."));
  EXPECT_EQ(wrong.colour(22, 16), AccentText);
  EXPECT_EQ(wrong.tone_count(50), 1);
  EXPECT_EQ(wrong.backend.sounds().back(), (Sound{Sound::tone, 50, 6}));
  EXPECT_EQ(wrong.trimmed_row(24), at16("Hit any key to continue ... ..."));
  // The chosen choice is highlighted as the response.
  EXPECT_EQ(wrong.colour(8, 16), AccentText);

  PracticeRun right;
  right.start_on_fixture(keys(kLearning, "b"));
  EXPECT_EQ(right.trimmed_row(22), at16("(B) Correct!"));
  EXPECT_EQ(right.beep_count(), 1);
  EXPECT_EQ(right.tone_count(50), 0);
}

TEST(Tutor, FiveWrongResponsesOnAVerbalQuestion) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    PracticeRun run;
    // The same wrong letter again counts as another response.
    run.start_on_fixture(keys(kLearning, times("AxY", n - 1) + "Ax"));
    EXPECT_EQ(run.text_at(1, 21, 12), "QUESTION 1  ");
    EXPECT_EQ(run.trimmed_row(7), at16("Stem of question 1"));
    EXPECT_TRUE(run.rows_blank(8, 8));
    EXPECT_EQ(run.trimmed_row(9), at16("EXPLANATION OF INCORRECT ANSWER  A :"));
    EXPECT_EQ(run.trimmed_row(10), at16("Why A for 1"));
    EXPECT_EQ(run.colour(10, 16), AccentText);
    if (n < 5) {
      EXPECT_EQ(run.trimmed_row(16), at16("HINT:"));
      EXPECT_EQ(run.trimmed_row(17), at16("Hint for 1"));
      EXPECT_EQ(run.trimmed_row(24), at16("Try this question again [Y/N]?  N"));
      EXPECT_EQ(run.colour(24, 47), InverseText);
    } else {
      EXPECT_EQ(run.trimmed_row(16), at16("CORRECT ANSWER  B :"));
      EXPECT_EQ(run.colour(16, 31), InverseText);
      EXPECT_EQ(run.trimmed_row(17), at16("Why B for 1"));
      // The review wait follows.
      EXPECT_EQ(run.text_at(24, 2, 15), kReviewFooter);
    }
    EXPECT_EQ(run.tone_count(50), n);
    // The first response is what the answer file holds.
    EXPECT_EQ(run.saved(1), "A");
  }
}

TEST(Tutor, FiveWrongResponsesOnAMathQuestion) {
  for (int n : {1, 5}) {
    SCOPED_TRACE(n);
    PracticeRun run;
    run.start_on_fixture(keys(kLearningMath, times("AxY", n - 1) + "Ax"));
    EXPECT_EQ(run.text_at(1, 55, 21), " Test One: Section 2 ");
    EXPECT_EQ(run.trimmed_row(7), at16("Stem of question 41"));
    if (n < 5) {
      // No explanation of the incorrect answer in the math section.
      EXPECT_TRUE(run.rows_blank(8, 15));
      EXPECT_EQ(run.trimmed_row(16), at16("HINT:"));
      EXPECT_EQ(run.trimmed_row(17), at16("Hint for 41"));
    } else {
      EXPECT_EQ(run.trimmed_row(9), at16("CORRECT ANSWER  C  SOLUTION & STRATEGY:"));
      EXPECT_EQ(run.colour(9, 31), InverseText);
      EXPECT_EQ(run.trimmed_row(10), at16("Solution for 41"));
      EXPECT_EQ(run.trimmed_row(15), at16("Strategy for 41"));
      EXPECT_TRUE(run.rows_blank(16, 22));
    }
    EXPECT_EQ(run.saved(41), "A");
  }
}

TEST(Tutor, CorrectFirstResponseOnAMathQuestion) {
  PracticeRun run;
  run.start_on_fixture(keys(kLearningMath, "Cx"));
  EXPECT_EQ(run.trimmed_row(9), at16("CORRECT ANSWER  C  SOLUTION & STRATEGY:"));
  EXPECT_EQ(run.trimmed_row(10), at16("Solution for 41"));
  EXPECT_EQ(run.trimmed_row(15), at16("Strategy for 41"));
  EXPECT_TRUE(run.rows_blank(16, 22));
  EXPECT_EQ(run.saved(41), "C");
}

TEST(Tutor, RetryDeclinedShowsNoCorrectAnswer) {
  for (const char* no : {"N", "<Enter>"}) {
    SCOPED_TRACE(no);
    PracticeRun run;
    run.start_on_fixture(keys(kLearning, std::string("Ax") + no));
    EXPECT_EQ(run.trimmed_row(17), at16("Hint for 1"));
    EXPECT_EQ(run.text_at(24, 2, 15), kReviewFooter);
    EXPECT_EQ(run.saved(1), "A");
  }
}

TEST(Tutor, PassIsRecordedWithoutVerdict) {
  PracticeRun run;
  run.start_on_fixture(keys(kLearning, "P"));
  EXPECT_TRUE(run.rows_blank(22, 22));
  EXPECT_EQ(run.colour(18, 16), AccentText);
  EXPECT_EQ(run.text_at(24, 2, 15), kReviewFooter);
  EXPECT_EQ(run.saved(1), "P");
  EXPECT_EQ(run.beep_count(), 0);
}

TEST(Tutor, ReviewWaitRefusesLetters) {
  PracticeRun run;
  run.start_on_fixture(keys(kLearning, "PB"));
  EXPECT_EQ(run.tone_count(200), 1);
  EXPECT_EQ(run.saved(1), "P");
  EXPECT_EQ(run.text_at(24, 2, 15), kReviewFooter);
}

TEST(Tutor, WrongThenRightIsSavedAsTheFirstTry) {
  PracticeRun run;
  run.start_on_fixture(keys(kLearning, "AxYBx<Enter>"));
  EXPECT_EQ(run.text_at(1, 21, 12), "QUESTION 2  ");
  EXPECT_EQ(run.saved(1), "A");
}

TEST(Tutor, RevisitShowsTriedChoicesAndTakesANewFirstTry) {
  PracticeRun run;
  // Question 1: A wrong, then B right; question 2 passed; back to 1.
  run.start_on_fixture(keys(kLearning, "AxYBx<Enter>P1<Enter>"));
  EXPECT_EQ(run.text_at(1, 21, 12), "QUESTION 1  ");
  EXPECT_EQ(run.colour(8, 16), AccentText);
  EXPECT_EQ(run.colour(10, 16), AccentText);
  EXPECT_EQ(run.colour(12, 16), NormalText);
  EXPECT_EQ(run.saved(1), "A");
  PracticeRun again;
  again.start_on_fixture(keys(kLearning, "AxYBx<Enter>P1<Enter>Cx"));
  // The new visit's first response replaces the first try.
  EXPECT_EQ(again.saved(1), "C");
}

}  // namespace
}  // namespace pacemark::practice::testing
