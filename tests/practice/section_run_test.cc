// Walking through the sections of a part: set-up of each question, the block
// files read, the directions shown, the end of a section and of the run.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

// Column is where the title starts on row 1: 55 on the question screen, 25 on the directions and
// end-of-section screens. The 21 characters are the title with the blank on either side of it, so
// a title of another length needs another count here.
std::string title(const PracticeRun& run, int column) {
  return run.text_at(1, column, 21);
}

// The keys of kTesting alone end with the first directions page dismissed, so the screen is read
// before anything is answered. Choices stand two rows apart, A on row 8 to E on row 16; later
// tests rely on this when they check the colour of a choice.
TEST(SectionRun, QuestionScreenOfTheFirstQuestion) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, ""));
  EXPECT_EQ(label(run), "QUESTION 1  ");
  EXPECT_EQ(title(run, 55), " Test One: Section 1 ");
  EXPECT_EQ(run.colour(1, 55), InverseText);
  EXPECT_EQ(run.trimmed_row(7), at16("Stem of question 1"));
  EXPECT_EQ(run.trimmed_row(8), at16("(A) Choice A of 1"));
  EXPECT_EQ(run.trimmed_row(16), at16("(E) Choice E of 1"));
  EXPECT_EQ(run.trimmed_row(18), at16("(P) Pass"));
  // No footer until the first answer is keyed.
  EXPECT_TRUE(run.rows_blank(23, 24));
}

// A block file holds five questions: QVT5A0 has 1-5, QVT5A1 has 6-10. The sixth Enter leads to
// question 7, where A is keyed and 2 with Enter jumps back. That jump reads QVT5A0 a second time,
// while the step from 2 to 3 stays inside the block and reads nothing.
TEST(SectionRun, BlockFilesAreReadAtBlockStartsAndAfterJumps) {
  PracticeRun run;
  // Questions 1-6 in order, then a jump back to question 2 and on to 3.
  run.start_on_fixture(keys(kTesting, "B<Enter>B<Enter>B<Enter>B<Enter>B<Enter>B<Enter>A2<Enter>C<Enter>"));
  EXPECT_EQ(label(run), "QUESTION 3  ");
  EXPECT_EQ(run.trimmed_row(7), at16("Stem of question 3"));
  EXPECT_EQ(run.reads("QVT5A0"), 2);
  EXPECT_EQ(run.reads("QVT5A1"), 1);
  EXPECT_EQ(run.reads("QVT5A2"), 0);
}

// A is a first try, x dismisses what follows it, and Y accepts another try at the same question.
// Both counts stay at 1 because the retry uses the texts already loaded and does not go through
// the directions again.
TEST(SectionRun, LearningModeReadsNoBlockForARetry) {
  PracticeRun run;
  run.start_on_fixture(keys(kLearning, "AxY"));
  EXPECT_EQ(label(run), "QUESTION 1  ");
  EXPECT_EQ(run.reads("QVT5A0"), 1);
  EXPECT_EQ(run.reads("MESS5A9"), 1);
  // The tried choice is highlighted on the screen of the retry.
  EXPECT_EQ(run.colour(8, 16), AccentText);
}

TEST(SectionRun, DirectionsPageBeforeTheGroupsFirstQuestion) {
  // A page is nine lines, and a bare line feed ends a line as CR LF does. Page one is its two
  // texts and seven empty lines; page two is its heading and eight empty ones, which leaves
  // "Ignored" as a tenth line outside it. The 100 w's test the wrap at 40 characters.
  const std::string two_pages = " 2 pages\r\n" + crlf_lines({"(C) Line one", std::string(100, 'w')}) +
                                std::string(7, '\n') +
                                crlf_lines({"Page two", "", "", "", "", "", "", "", "", "Ignored"});
  // The keys are given in one go and the screen is read after the last of them, so each stage has
  // a run of its own from the program's start: no x for page one, one for page two, two for the
  // question.
  PracticeRun first;
  first.directions[9] = two_pages;
  first.answers[0] = "C";
  first.start_on_fixture("AA");
  EXPECT_EQ(title(first, 25), " Test One: Section 1 ");
  EXPECT_EQ(first.trimmed_row(4), at16("(C) Line one"));
  // A line beginning with the student's answer to the question is highlighted.
  EXPECT_EQ(first.colour(4, 16), AccentText);
  EXPECT_EQ(first.trimmed_row(6), at16(std::string(40, 'w')));
  EXPECT_EQ(first.trimmed_row(7), at16(std::string(40, 'w')));
  EXPECT_EQ(first.colour(6, 16), NormalText);
  EXPECT_EQ(first.trimmed_row(24), at16("Hit any key to continue ... ..."));

  PracticeRun second;
  second.directions[9] = two_pages;
  second.start_on_fixture("AAx");
  EXPECT_EQ(second.trimmed_row(4), at16("Page two"));
  EXPECT_TRUE(second.rows_blank(6, 21));

  PracticeRun question;
  question.directions[9] = two_pages;
  question.start_on_fixture("AAxx");
  EXPECT_EQ(label(question), "QUESTION 1  ");
}

// A two-digit number jumps on its second digit, so 12 needs no Enter, but the 1 does. MESS5A5
// belongs to the group starting at 11, and landing on 12 does not fetch it.
TEST(SectionRun, DirectionsAreShownOnceAndNotAfterAJumpPastTheGroupStart) {
  PracticeRun run;
  // Question 1, a jump to 12 (past the group that starts at 11), back to 1.
  run.start_on_fixture(keys(kTesting, "A12B1<Enter>"));
  EXPECT_EQ(label(run), "QUESTION 1  ");
  EXPECT_EQ(run.reads("MESS5A9"), 1);
  EXPECT_EQ(run.reads("MESS5A5"), 0);

  PracticeRun walk;
  // In order from 10 to 11, the group's directions come before question 11.
  walk.start_on_fixture(keys(kTesting, "A10B<Enter>"));
  EXPECT_EQ(walk.text_at(4, 16, 12), "Directions 5");
  EXPECT_EQ(walk.reads("MESS5A5"), 1);
}

TEST(SectionRun, EndOfSectionScreenAndANewPass) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "B40A<Enter>"));
  EXPECT_EQ(title(run, 25), " Test One: Section 1 ");
  EXPECT_EQ(run.trimmed_row(10), std::string(24, ' ') + "End of Section 1");
  EXPECT_EQ(run.trimmed_row(24), at16("Leave this section [Y/N]?  N"));
  // The prompt starts in column 16 and its letter stands in column 43. Column 42 is the blank
  // before the letter, which is part of the inverse field.
  EXPECT_EQ(run.colour(24, 42), InverseText);

  // The second Enter takes the N offered by the prompt, which stays in the section and begins
  // again at question 1.
  PracticeRun again;
  again.start_on_fixture(keys(kTesting, "B40A<Enter><Enter>"));
  EXPECT_EQ(label(again), "QUESTION 1  ");
  // The answer is kept and shown; the directions are not shown again.
  EXPECT_EQ(again.colour(10, 16), AccentText);
  EXPECT_EQ(again.reads("MESS5A9"), 1);
}

TEST(SectionRun, EndOfSectionCountsAnsweredPassedAndUnanswered) {
  struct Case {
    const char* keys;
    const char* counts;
  };
  // The three counts add up to the 40 questions of section 1, although the answer file holds 75.
  // In the last case 1, 3 and 40 are answered and 2 and 39 passed, so 40 - 3 - 2 = 35 remain; a
  // pass is not counted as unanswered.
  for (const Case& c :
       {Case{"B40A<Enter>", "Answered 2    Passed 0    Unanswered 38"},
        Case{"P40A<Enter>", "Answered 1    Passed 1    Unanswered 38"},
        Case{"B<Enter>P<Enter>C39P<Enter>D<Enter>", "Answered 3    Passed 2    Unanswered 35"}}) {
    SCOPED_TRACE(c.keys);
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, c.keys));
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(run.trimmed_row(10), std::string(24, ' ') + "End of Section 1");
    EXPECT_EQ(run.trimmed_row(12), std::string(24, ' ') + c.counts);
    EXPECT_EQ(run.colour(12, 25), NormalText);
    EXPECT_TRUE(run.rows_blank(2, 9));
    EXPECT_TRUE(run.rows_blank(11, 11));
    EXPECT_TRUE(run.rows_blank(13, 22));
  }
}

TEST(SectionRun, SecondSectionIsOfferedAndStartsAtItsQuestionOne) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "B40A<Enter>Y"));
  EXPECT_EQ(run.trimmed_row(24), at16("Go to next section [Y/N]?  Y"));
  EXPECT_EQ(run.colour(24, 42), InverseText);

  PracticeRun second;
  second.start_on_fixture(keys(kTesting, "B40A<Enter>Y<Enter>"));
  EXPECT_EQ(second.text_at(4, 16, 13), "Directions 21");
  EXPECT_EQ(title(second, 25), " Test One: Section 2 ");
  // The screen numbers questions within the section, while files number them through the part:
  // question 1 here is 41, the first of block 8 (5 * 8 + 1). The 100 s spent in section 1 would
  // leave 29 on a clock that ran on, so the 30 below shows a restart.
  PracticeRun q41;
  q41.start_on_fixture(keys(kTesting, "B<wait:100s>40A<Enter>Y<Enter>x<wait:1>"));
  EXPECT_EQ(label(q41), "QUESTION 1  ");
  EXPECT_EQ(title(q41, 55), " Test One: Section 2 ");
  EXPECT_EQ(q41.trimmed_row(7), at16("Stem of question 41"));
  EXPECT_EQ(q41.reads("QVT5A8"), 1);
  // The clock of the second section starts afresh.
  EXPECT_EQ(q41.text_at(2, 51, 4), " 30 ");
}

TEST(SectionRun, RunEndsAfterTheSecondSectionOrWhenItIsDeclined) {
  struct EndCase {
    const char* name;
    const char* keys;
  };
  // The second section has 35 questions, 41 to 75, so the jump to 35 reaches its last one. Leaving
  // that section hands over at once, with no offer of a further section.
  for (EndCase c : {EndCase{"declined", "B40A<Enter>YN"}, EndCase{"up arrow", "B40A<Enter>Y<Enter>xA<Up>Y"},
                    EndCase{"end of section", "B40A<Enter>Y<Enter>xA35C<Enter>Y"}}) {
    SCOPED_TRACE(c.name);
    PracticeRun run;
    run.start_on_fixture(keys(kTesting, c.keys));
    EXPECT_EQ(run.handed_over_to(), "MENU5");
    EXPECT_EQ(run.trimmed_row(12), std::string(19, ' ') + "One moment, please ... ...");
    EXPECT_EQ(run.saved(1), "B");
    EXPECT_EQ(run.saved(40), "A");
  }
}

TEST(SectionRun, UpArrowLeavesTheSectionWithoutTheEndScreen) {
  PracticeRun run;
  run.start_on_fixture(keys(kTesting, "B<Up>Y"));
  EXPECT_EQ(run.trimmed_row(24), at16("Go to next section [Y/N]?  Y"));
  EXPECT_EQ(label(run), "QUESTION 1  ");
}

// Part B's first section is longer, 45 questions, so its second starts at question 46, the first
// of block 9 (5 * 9 + 1).
TEST(SectionRun, SecondSectionOfPartB) {
  PracticeRun run(content::kProfile5B);
  run.start_on_fixture(keys(kTesting, "B<Up>Y<Enter>x"));
  EXPECT_EQ(title(run, 55), " Test One: Section 5 ");
  EXPECT_EQ(run.trimmed_row(7), at16("Stem of question 46"));
  EXPECT_EQ(run.reads("QVT5B9"), 1);
  EXPECT_EQ(run.reads("MESS5B21"), 1);
}

TEST(SectionRun, EveryResponseIsOnDiskAtOnce) {
  struct SaveCase {
    std::string keys;
    const char* saved;
    int writes;
  };
  // A response that leaves the saved text as it was (a Learning-Mode retry
  // after the first try) writes nothing.
  for (const SaveCase& c :
       {SaveCase{keys(kTesting, "P"), "P", 1}, SaveCase{keys(kTesting, "PC"), "C", 2},
        SaveCase{keys(kTesting, "PP"), "P", 1}, SaveCase{keys(kLearning, "AxYBx"), "A", 1}}) {
    SCOPED_TRACE(c.keys);
    PracticeRun run;
    run.start_on_fixture(c.keys);
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(run.saved(1), c.saved);
    // The fixture's own answer file is written straight to disk by write_text and does not add to
    // this count.
    EXPECT_EQ(run.files.attempts(Operation::write_file, "T5A"), c.writes);
  }
}

// The drive is not ready when a response is saved: after "Disk Not Ready"
// and a key the save is done and the question goes on on its own screen.
TEST(SectionRun, DriveNotReadyWhileSavingAResponseKeepsTheQuestionScreen) {
  for (std::string_view mode : {kTesting, kLearning}) {
    SCOPED_TRACE(mode);
    // This run without a failure gives the screen that the interrupted save must restore, in text
    // and in colour.
    PracticeRun plain;
    plain.start_on_fixture(keys(mode, "A"));
    PracticeRun run;
    run.files.fail(Operation::write_file, "T5A", FailureCode::disk_not_ready);
    run.start_on_fixture(keys(mode, "A"));
    EXPECT_EQ(run.trimmed_row(12), std::string(25, ' ') + "Disk Not Ready");
    PracticeRun after;
    after.files.fail(Operation::write_file, "T5A", FailureCode::disk_not_ready);
    after.start_on_fixture(keys(mode, "Ax"));
    ASSERT_TRUE(after.script_ended());
    EXPECT_EQ(after.saved(1), "A");
    for (int r = 1; r <= 25; ++r) {
      EXPECT_EQ(after.row(r), plain.row(r)) << "row " << r;
      for (int c = 1; c <= 80; ++c) ASSERT_EQ(after.colour(r, c), plain.colour(r, c)) << r << "," << c;
    }
  }
}

TEST(SectionRun, PassedAndAnsweredQuestionsAreSavedOthersKept) {
  PracticeRun run;
  run.answers[9] = "D";
  run.answers[19] = "x";
  // B answers 1, the jump skips 2, P passes 3, Enter moves to 4 for C, and Esc with Y quits.
  // Question 2 must stay "-", and the "x" at question 20 must survive each rewrite of the file
  // although it is no answer letter.
  run.start_on_fixture(keys(kTesting, "B3<Enter>P<Enter>C<Esc>Y"));
  std::vector<std::string> expected(75, "-");
  expected[0] = "B";
  expected[2] = "P";
  expected[3] = "C";
  expected[9] = "D";
  expected[19] = "x";
  EXPECT_EQ(run.saved_answers(), expected);
}

}  // namespace
}  // namespace pacemark::practice::testing
