// The keys of the question waits: letters and their case, the review keys,
// the footer, jumps by number and to passed questions, and Esc everywhere.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/pieces.h"
#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

// Testing Mode, from the start of the program to question 41.
constexpr std::string_view kTestingMath = "AAxB<Up>Y<Enter>x";

TEST(QuestionKeys, LettersInEitherCaseAreAnswers) {
  // Under the forced Caps Lock an unshifted key arrives as a capital and a
  // shifted one as a small letter; both are the same answer.
  for (const char* key : {"c", "C"}) {
    SCOPED_TRACE(key);
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, key));
    EXPECT_EQ(run.saved(1), "C");
    EXPECT_EQ(run.colour(12, 16), AccentText);
    EXPECT_EQ(run.tone_count(200), 0);
  }
}

TEST(QuestionKeys, OtherKeysAreRefusedInTheAnswerWait) {
  // Review keys mean nothing before an answer; "H", "K" and "M" are no arrows.
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "<Enter><Up><Left><Right><Down><F7>1XHhKM"));
  EXPECT_EQ(run.tone_count(200), 12);
  EXPECT_EQ(label(run), "QUESTION 1  ");
  EXPECT_TRUE(run.rows_blank(23, 24));
  EXPECT_EQ(run.saved(1), "-");
}

TEST(QuestionKeys, KeysTypedBlindWhileTheWindowIsTooSmallAreNotAnswers) {
  // "e" typed at 60 x 20 is no answer, nor is Esc a quit or a digit a jump;
  // once the window is large again the question is there as it was.
  PracticeRun shown;
  shown.start_on_fixture(kTesting);
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "<size:60x20>e<Esc>Y3<size:80x25>"));
  ASSERT_TRUE(run.script_ended());
  EXPECT_FALSE(run.backend.showing_notice());
  EXPECT_EQ(run.saved(1), "-");
  EXPECT_EQ(run.tone_count(200), 0);
  for (int r = 1; r <= kRows; ++r) {
    if (r != 2) {
      EXPECT_EQ(run.console.screen().row_codes(r), shown.console.screen().row_codes(r)) << "row " << r;
    }
  }
  // Typed once it is large, the same key answers.
  PracticeRun after;
  after.start_on_fixture(keys(kTesting, "<size:60x20><size:80x25>e"));
  EXPECT_EQ(after.saved(1), "E");
}

TEST(QuestionKeys, UpArrowIsNeverTheLetterH) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "AHh"));
  EXPECT_EQ(run.tone_count(200), 2);
  EXPECT_EQ(run.text_at(24, 2, 15), kReviewFooter);
  PracticeRun up;
  up.start_on_fixture(keys(kTesting, "A<Up>"));
  EXPECT_EQ(up.trimmed_row(24), at16("Leave this section [Y/N]?  N"));
}

TEST(QuestionKeys, DecliningToLeaveGoesBackToTheReviewWait) {
  for (const char* no : {"N", "<Enter>", "X<Esc>NN"}) {
    SCOPED_TRACE(no);
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, std::string("A<Up>") + no));
    EXPECT_EQ(run.text_at(24, 2, 15), kReviewFooter);
    EXPECT_EQ(label(run), "QUESTION 1  ");
  }
}

TEST(QuestionKeys, ChangingAnAnswerInTheReviewWait) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "AC"));
  EXPECT_EQ(run.colour(8, 16), NormalText);
  EXPECT_EQ(run.colour(12, 16), AccentText);
  EXPECT_EQ(run.text_at(24, 2, 15), kReviewFooter);
  EXPECT_EQ(run.saved(1), "C");
}

TEST(QuestionKeys, FooterNamesTheNextQuestion) {
  struct FooterCase {
    const char* keys;
    const char* number;
  };
  for (FooterCase c : {FooterCase{"A", " 2 "}, FooterCase{"A39B", " 40 "},
                       // The last question of the section offers question 1.
                       FooterCase{"A40B", " 1 "}}) {
    SCOPED_TRACE(c.keys);
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, c.keys));
    EXPECT_EQ(run.text_at(24, 2, 74),
              "[\u2190] Last passed  [\u2192] Next passed  [\u2191] End of section  [\u25c4\u2500\u2518] "
              "Next question:");
    EXPECT_EQ(run.colour(24, 2), AccentText);
    EXPECT_EQ(run.text_at(24, 76, static_cast<int>(std::string(c.number).size())), c.number);
    EXPECT_EQ(run.colour(24, 76), InverseText);
    EXPECT_EQ(run.row(23), repeat("\u2500", 80));
  }
}

TEST(QuestionKeys, DigitEntryJumpsByNumberInTheSection) {
  struct JumpCase {
    std::string keys;
    const char* label;
    int stem;
  };
  for (const JumpCase& c : {JumpCase{keys(kTestingMath, "A15"), "QUESTION 15 ", 55},
                            JumpCase{keys(kTesting, "A4<Enter>"), "QUESTION 4  ", 4},
                            JumpCase{keys(kTesting, "A99"), "QUESTION 2  ", 2},
                            JumpCase{keys(kTesting, "A00"), "QUESTION 2  ", 2},
                            JumpCase{keys(kTesting, "A40"), "QUESTION 40 ", 40},
                            JumpCase{keys(kTesting, "A41"), "QUESTION 2  ", 2},
                            JumpCase{keys(kTesting, "A1X<Up>5"), "QUESTION 15 ", 15}}) {
    SCOPED_TRACE(c.keys);
    PracticeRun run;
    run.start_on_fixture(c.keys);
    EXPECT_EQ(label(run), c.label);
    EXPECT_EQ(run.trimmed_row(7), at16("Stem of question " + std::to_string(c.stem)));
  }
}

TEST(QuestionKeys, DigitEntryShowsTheDigitsBoxed) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "A1"));
  EXPECT_EQ(run.text_at(24, 77, 3), "1  ");
  EXPECT_EQ(run.colour(24, 77), InverseText);
  // The second key waits without the clock or Caps Lock; others are refused.
  PracticeRun refused;
  refused.start_on_fixture(keys(kTesting, "A1<Esc>X"));
  EXPECT_EQ(refused.tone_count(200), 2);
  EXPECT_EQ(refused.text_at(24, 77, 3), "1  ");
}

TEST(QuestionKeys, PreviousAndNextPassedQuestion) {
  struct PassedCase {
    const char* keys;
    const char* label;
    int block_reads;  // a found question's block is read again
  };
  for (PassedCase c :
       {PassedCase{"A<Right>", "QUESTION 3  ", 2}, PassedCase{"A<Right>A<Right>", "QUESTION 4  ", 3},
        PassedCase{"A4<Enter>A<Left>", "QUESTION 3  ", 3},
        PassedCase{"A5<Enter>A<Left>", "QUESTION 4  ", 3}}) {
    SCOPED_TRACE(c.keys);
    PracticeRun run;
    // Question 2 answered, 3 passed, 4 and 5 not answered.
    run.answers[1] = "B";
    run.answers[2] = "P";
    run.start_on_fixture(std::string("AAx") + c.keys);
    EXPECT_EQ(label(run), c.label);
    EXPECT_EQ(run.reads("QVT5A0"), c.block_reads);
  }
}

TEST(QuestionKeys, NoMorePassedQuestions) {
  PracticeRun run;
  for (auto& a : run.answers) a = "A";
  run.start_on_fixture("AAxB<Right>");
  EXPECT_EQ(run.trimmed_row(24), at16("No more passed questions.  Hit any key to continue ... ..."));
  EXPECT_EQ(run.colour(24, 16), AccentText);

  PracticeRun back;
  for (auto& a : back.answers) a = "A";
  back.start_on_fixture("AAxB<Left>x");
  EXPECT_EQ(back.text_at(24, 2, 15), kReviewFooter);
  EXPECT_EQ(label(back), "QUESTION 1  ");
}

TEST(QuestionKeys, FourChoiceQuestionsRefuseE) {
  // Question 48 of QVT5A is question 8 of the math section.
  PracticeRun run;
  run.start_on_fixture(keys(kTestingMath, "A8<Enter>xEA"));
  EXPECT_EQ(label(run), "QUESTION 8  ");
  EXPECT_EQ(run.tone_count(200), 1);
  EXPECT_EQ(run.saved(48), "A");

  PracticeRun review;
  review.start_on_fixture(keys(kTestingMath, "A8<Enter>xAE"));
  EXPECT_EQ(review.tone_count(200), 1);
  EXPECT_EQ(review.saved(48), "A");
  EXPECT_EQ(review.text_at(24, 2, 15), kReviewFooter);

  PracticeRun learning;
  learning.start_on_fixture("ABxP<Up>Y<Enter>xP8<Enter>xE");
  EXPECT_EQ(learning.tone_count(200), 1);
  EXPECT_TRUE(learning.rows_blank(22, 24));

  // Question 47 takes E.
  PracticeRun five;
  five.start_on_fixture(keys(kTestingMath, "A7<Enter>E"));
  EXPECT_EQ(five.saved(47), "E");
}

// Esc in each wait, then N: the same wait goes on; then Esc and Y: the
// answers are saved and the main menu starts.
struct EscCase {
  const char* wait;
  std::string keys;
  std::string row24;  // row 24 once the wait is back
  bool answered;      // question 1 has been answered "C"
};

TEST(QuestionKeys, EscFromEveryWait) {
  const std::string hit_key = at16("Hit any key to continue ... ...");
  const EscCase cases[] = {
      {"directions page", "AA", hit_key, false},
      {"answer wait", keys(kTesting, ""), "", false},
      {"review wait", keys(kTesting, "C"), "", true},
      {"leave section", keys(kTesting, "C<Up>"), at16("Leave this section [Y/N]?  N"), true},
      {"end of section", keys(kTesting, "C40C<Enter>"), at16("Leave this section [Y/N]?  N"), true},
      {"next section", keys(kTesting, "C40C<Enter>Y"), at16("Go to next section [Y/N]?  Y"), true},
      {"no more passed", keys(kTesting, "C<Left>"),
       at16("No more passed questions.  Hit any key to continue ... ..."), true},
      {"verdict", keys(kLearning, "C"), hit_key, true},
      {"retry prompt", keys(kLearning, "Cx"), at16("Try this question again [Y/N]?  N"), true},
  };
  for (const EscCase& c : cases) {
    SCOPED_TRACE(c.wait);
    PracticeRun stay;
    stay.start_on_fixture(c.keys + "<Esc>");
    EXPECT_EQ(stay.trimmed_row(24), at16("Quit to main menu [Y/N]?  N"));
    PracticeRun declined;
    declined.start_on_fixture(c.keys + "<Esc>N");
    EXPECT_TRUE(declined.script_ended());
    if (c.row24.empty() && c.answered) {
      EXPECT_EQ(declined.text_at(24, 2, 15), kReviewFooter);
    } else if (c.row24.empty()) {
      EXPECT_TRUE(declined.rows_blank(23, 24));
    } else {
      EXPECT_EQ(declined.trimmed_row(24), c.row24);
    }
    PracticeRun quit;
    quit.start_on_fixture(c.keys + "<Esc>N<Esc>Y");
    EXPECT_EQ(quit.handed_over_to(), "MENU5");
    EXPECT_EQ(quit.saved(1), c.answered ? "C" : "-");
  }
}

TEST(QuestionKeys, EscAfterTimeUp) {
  // A declined quit after time-up goes on as any other key: the run ends.
  for (const char* esc : {"<Esc>N", "<Esc>Y"}) {
    SCOPED_TRACE(esc);
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, std::string("C<Enter><wait:1800s>") + esc));
    EXPECT_EQ(run.handed_over_to(), "MENU5");
    EXPECT_EQ(run.saved(1), "C");
  }
}

TEST(QuestionKeys, TheYesOfTheQuitPromptIsShownBeforeTheWaitingScreen) {
  PracticeRun run;
  run.backend.keep_frames();
  run.start_on_fixture(keys(kTesting, "C<Esc>Y"));
  ASSERT_EQ(run.handed_over_to(), "MENU5");
  const auto& frames = run.backend.frames();
  auto yes = std::find_if(frames.begin(), frames.end(), [](const Screen& s) {
    return s.row_text(24).find("Quit to main menu [Y/N]?  Y ") != std::string::npos;
  });
  ASSERT_NE(yes, frames.end());
  EXPECT_EQ(yes->cell(24, 42).colours(), InverseText);
  // Then the waiting screen.
  ASSERT_NE(yes + 1, frames.end());
  EXPECT_NE((yes + 1)->row_text(kTestWaitingPlace.row).find("One moment, please"), std::string::npos);
}

}  // namespace
}  // namespace pacemark::practice::testing
