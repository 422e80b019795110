// The test menu in its two forms, the erase, the quit prompt and the mode
// menu, as the student meets them.
#include <gtest/gtest.h>

#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

// As long as the screen is wide. It is compared with the raw codes of a row, so a gap at any
// column fails the check.
const std::string kRule(80, '\xC4');

// The whole row is compared: 24 blanks, the title and 35 blanks make 80, so the title has to be 21
// characters long. The colours of columns 24 and 46 show that the inverse bar ends exactly at the
// title.
void expect_title_bar(const PracticeRun& run) {
  EXPECT_EQ(run.row(1), at_column(25, run.build->first_title) + std::string(35, ' '));
  for (int c = 25; c <= 45; ++c) EXPECT_EQ(run.colour(1, c), InverseText) << "column " << c;
  EXPECT_EQ(run.colour(1, 24).bg, 0);
  EXPECT_EQ(run.colour(1, 46).bg, 0);
}

// The rows between the entries are checked as well as the entries, so text left over from a prompt
// or an earlier screen fails here and not just a wrong menu line.
void expect_full_menu(const PracticeRun& run) {
  expect_title_bar(run);
  EXPECT_EQ(run.trimmed_row(5), at_column(25, "[A]   Take test"));
  EXPECT_EQ(run.trimmed_row(7), at_column(25, "[B]   Erase existing answers"));
  EXPECT_EQ(run.trimmed_row(9), at_column(25, "[Esc] Quit to main menu"));
  for (int r : {5, 7, 9}) EXPECT_EQ(run.colour(r, 25), NormalText);
  for (int r : {2, 3, 4, 6, 8}) EXPECT_TRUE(run.rows_blank(r, r)) << "row " << r;
  EXPECT_TRUE(run.rows_blank(10, 25));
}

// Quit moves up to row 7, where the full menu has the erase. Row 9 must be blank, otherwise a menu
// redrawn after an erase could show the quit line twice.
void expect_short_menu(const PracticeRun& run) {
  expect_title_bar(run);
  EXPECT_EQ(run.trimmed_row(5), at_column(25, "[A]   Take test"));
  EXPECT_EQ(run.trimmed_row(7), at_column(25, "[Esc] Quit to main menu"));
  for (int r : {5, 7}) EXPECT_EQ(run.colour(r, 25), NormalText);
  for (int r : {2, 3, 4, 6, 8}) EXPECT_TRUE(run.rows_blank(r, r)) << "row " << r;
  EXPECT_TRUE(run.rows_blank(9, 25));
}

void expect_menu(const PracticeRun& run, bool full) {
  if (full)
    expect_full_menu(run);
  else
    expect_short_menu(run);
}

// The text starts at column 16, which puts the default N at column 42. The inverse field is three
// columns wide, 41 to 43, with a blank on each side of the letter; column 44 shows that it ends
// there.
void expect_quit_prompt(const PracticeRun& run) {
  EXPECT_EQ(run.console.screen().row_codes(23), kRule);
  EXPECT_EQ(run.colour(23, 1), AccentText);
  EXPECT_EQ(run.trimmed_row(24), at_column(16, "Quit to main menu [Y/N]?  N"));
  EXPECT_EQ(run.colour(24, 16), AccentText);
  for (int c = 41; c <= 43; ++c) EXPECT_EQ(run.colour(24, c), InverseText);
  EXPECT_EQ(run.colour(24, 44).bg, 0);
}

class MenuTest : public ::testing::TestWithParam<Build> {
 protected:
  const Build& build() const { return GetParam(); }
  const TestProfile& profile() const { return *GetParam().profile; }
  // The same bytes an erase leaves behind, so it serves both as the input that leads to the short
  // menu and as the expected file after an erase.
  std::string all_unanswered() const { return crlf_lines_of(profile().total_questions, "-"); }
  std::string mixed() const { return crlf_lines(mixed_answers(profile())); }
};

// Which menu the answer file leads to: any answer other than "-", the empty
// text of an empty file included, offers the erase.
TEST_P(MenuTest, AnswerFileChoosesTheMenu) {
  struct Case {
    const char* what;
    std::string file;
    bool full;
  };
  const int n = profile().total_questions;
  // The case with a lone "P" in the last line shows that the choice looks through to the final
  // question. The LF cases show that line ends play no part in it.
  const Case cases[] = {
      {"all unanswered", all_unanswered(), false},
      {"mixed answers", mixed(), true},
      {"empty file", "", true},
      {"only the last passed", crlf_lines_of(n - 1, "-") + "P\r\n", true},
      {"unanswered, LF line ends", lf_lines_of(n, "-"), false},
      {"mixed, LF line ends", lf_lines_of(n - 1, "-") + "C\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeRun run(build());
    run.write_answers(c.file);
    run.start("");
    ASSERT_TRUE(run.script_ended());
    expect_menu(run, c.full);
  }
}

TEST_P(MenuTest, RefusedKeysOnlySoundTheTone) {
  struct Case {
    const char* what;
    std::string file;
    const char* keys;
    int refused;
    bool full;
  };
  // Each key in these scripts is refused, so the tone count equals the number of keys: five for
  // "X<Up><Enter>1c" and four for "Bb<Left>X". On the short menu B is refused in both letter
  // cases, since there is nothing to erase.
  const Case cases[] = {
      {"full menu", mixed(), "X<Up><Enter>1c", 5, true},
      {"short menu, erase not offered", all_unanswered(), "Bb<Left>X", 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeRun run(build());
    run.write_answers(c.file);
    run.start(c.keys);
    ASSERT_TRUE(run.script_ended());
    expect_menu(run, c.full);
    EXPECT_EQ(run.tone_count(200), c.refused);
    EXPECT_EQ(run.answer_file(), c.file);
  }
}

TEST_P(MenuTest, EraseWritesUnansweredLinesAndLeavesTheShortMenu) {
  for (const char* key : {"BY", "by", "bY"}) {
    SCOPED_TRACE(key);
    PracticeRun run(build());
    run.write_answers(mixed());
    run.start(key);
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(run.answer_file(), all_unanswered());
    EXPECT_EQ(run.beep_count(), 1);
    // One click sounds for each question, so the expected number follows the build's total. The
    // single beep is counted apart from these tones.
    EXPECT_EQ(run.tone_count(50), profile().total_questions);
    for (const Sound& s : run.backend.sounds())
      if (s.kind == Sound::tone) {
        EXPECT_EQ(s.ticks, 0.1);
      }
    EXPECT_EQ(run.backend.sounds().front().kind, Sound::beep);  // before the clicks
    expect_short_menu(run);

    // Cell for cell the same characters as a short menu drawn on a clear screen.
    PracticeRun fresh(build());
    fresh.write_answers(all_unanswered());
    fresh.start("");
    for (int r = 1; r <= 25; ++r)
      EXPECT_EQ(run.console.screen().row_codes(r), fresh.console.screen().row_codes(r)) << "row " << r;
  }
}

// The file holds the erase before the screen or the speaker says so.
TEST_P(MenuTest, EraseSavesBeforeItSaysTheAnswersAreRemoved) {
  PracticeRun run(build());
  run.write_answers(mixed());
  std::string row_7_at_write;
  // Starts at a value that can't pass the check below, so the test also fails if the hook is never
  // called.
  std::size_t sounds_at_write = 99;
  // The hook runs just before the file is written and records what the student could see and hear
  // at that moment: row 7 must still offer the erase, and no sound may have been made.
  run.files.before_write = [&](const std::string&) {
    row_7_at_write = run.trimmed_row(7);
    sounds_at_write = run.backend.sounds().size();
  };
  run.start("BY");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(row_7_at_write, at_column(25, "[B]   Erase existing answers"));
  EXPECT_EQ(sounds_at_write, 0u);
  EXPECT_EQ(run.answer_file(), all_unanswered());

  PracticeRun full(build());
  full.write_answers(mixed());
  // The same order seen from the failing side. If the beep or the clicks came before the write,
  // they would be heard here although the answers are still in the file.
  full.files.fail(Operation::write_file, build().answer_file, FailureCode::disk_full);
  full.start("BY");
  ASSERT_TRUE(full.script_ended());
  EXPECT_EQ(full.text_at(12, 22, 5), "Error");
  EXPECT_EQ(full.beep_count(), 0) << "no \"removed\" for answers still on disk";
  EXPECT_EQ(full.tone_count(50), 0);
  EXPECT_EQ(full.answer_file(), mixed());
}

TEST_P(MenuTest, EraseThenBIsRefused) {
  PracticeRun run(build());
  run.write_answers(mixed());
  run.start("BYB");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.tone_count(200), 1);
  expect_short_menu(run);
}

TEST_P(MenuTest, EraseIsAskedFirstInTheStyleOfTheOtherQuestions) {
  PracticeRun run(build());
  run.write_answers(mixed());
  run.start("B");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.console.screen().row_codes(23), kRule);
  EXPECT_EQ(run.colour(23, 1), AccentText);
  // The prompt is longer than the quit prompt, so the default N lands at column 55 and its inverse
  // field at 54 to 56. A change of wording moves these columns too.
  EXPECT_EQ(run.trimmed_row(24), at_column(16, "Erase all answers of this part [Y/N]?  N"));
  EXPECT_EQ(run.colour(24, 16), AccentText);
  for (int c = 54; c <= 56; ++c) EXPECT_EQ(run.colour(24, c), InverseText) << "column " << c;
  EXPECT_EQ(run.colour(24, 57).bg, 0);
  // The menu above stays as it was, and nothing is written yet.
  EXPECT_EQ(run.trimmed_row(7), at_column(25, "[B]   Erase existing answers"));
  EXPECT_EQ(run.answer_file(), mixed());
  EXPECT_EQ(run.files.attempts(Operation::write_file, build().answer_file), 0);
}

TEST_P(MenuTest, EraseDeclinedKeepsEveryAnswer) {
  struct Case {
    const char* what;
    const char* keys;
    int refused;
  };
  // Enter and Esc both count as no, so a confirmed erase takes a deliberate Y. Other keys are
  // refused with a tone and leave the question open, which is why "BABN" gives two tones before N
  // closes it.
  const Case cases[] = {
      {"N", "BN", 0},
      {"n", "Bn", 0},
      {"Enter, the default", "B<Enter>", 0},
      {"Esc", "B<Esc>", 0},
      // "A, B" from habit after the erase: neither answers the question.
      {"A and B typed on, then N", "BABN", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeRun run(build());
    run.write_answers(mixed());
    run.start(c.keys);
    ASSERT_TRUE(run.script_ended());
    EXPECT_EQ(run.answer_file(), mixed());
    EXPECT_EQ(run.tone_count(200), c.refused);
    EXPECT_EQ(run.beep_count(), 0);
    expect_full_menu(run);
    EXPECT_TRUE(run.backend.started().empty());
  }
  // Declined, the menu takes its keys as before: [A] goes on to the modes.
  PracticeRun on(build());
  on.write_answers(mixed());
  on.start("BNA");
  ASSERT_TRUE(on.script_ended());
  // The line in row 22 belongs to the mode menu, so finding it shows that A was taken by the menu
  // and not by a prompt still waiting.
  EXPECT_EQ(on.trimmed_row(22), at_column(16, "[C] Return to previous screen"));
}

TEST_P(MenuTest, QuitPromptDeclined) {
  struct Case {
    const char* what;
    std::string file;
    const char* keys;
  };
  const Case cases[] = {
      {"full, N", mixed(), "<Esc>N"},
      {"full, n", mixed(), "<Esc>n"},
      {"full, Enter", mixed(), "<Esc><Enter>"},
      {"short, N", all_unanswered(), "<Esc>N"},
      {"short, Enter", all_unanswered(), "<Esc><Enter>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeRun run(build());
    run.write_answers(c.file);
    run.start(c.keys);
    ASSERT_TRUE(run.script_ended());
    EXPECT_TRUE(run.rows_blank(23, 24));
    EXPECT_EQ(run.tone_count(200), 0);
    // The menu underneath depends on the file, so comparing it with mixed() picks which of the two
    // forms must be back once rows 23 and 24 are cleared.
    expect_menu(run, c.file == mixed());
    EXPECT_EQ(run.outcome().kind, Outcome::ended);
    EXPECT_TRUE(run.backend.started().empty());
  }
}

TEST_P(MenuTest, QuitPromptRefusesOtherKeysAndStays) {
  PracticeRun run(build());
  run.write_answers(mixed());
  // The first Esc opens the prompt and the next four keys are refused, the second Esc among them.
  // Here Esc does not decline, unlike at the erase prompt, so the two prompts can't be merged
  // without changing one of them.
  run.start("<Esc>X<Esc><Up>a");
  ASSERT_TRUE(run.script_ended());
  EXPECT_EQ(run.tone_count(200), 4);
  expect_quit_prompt(run);
  EXPECT_EQ(run.trimmed_row(7), at_column(25, "[B]   Erase existing answers"));
}

TEST_P(MenuTest, QuitPromptYesSavesAndHandsOver) {
  for (const char* yes : {"Y", "y"}) {
    SCOPED_TRACE(yes);
    PracticeRun run(build());
    run.write_answers(mixed());
    run.start(std::string("<Esc>") + yes);
    EXPECT_EQ(run.handed_over_to(), "MENU5");
    EXPECT_EQ(run.backend.started(), std::vector<std::string>{"MENU5"});
    EXPECT_EQ(run.answer_file(), mixed());
    // The saved bytes equal the ones read, so the file's content alone can't show that a quit
    // saves. The count shows that it does, and exactly once.
    EXPECT_EQ(run.files.attempts(Operation::write_file, build().answer_file), 1);
    // The hand-over leaves a notice in row 12 with the rest of the screen blank and the cursor
    // hidden.
    EXPECT_EQ(run.trimmed_row(12), at_column(20, "One moment, please ... ..."));
    EXPECT_TRUE(run.rows_blank(1, 11));
    EXPECT_TRUE(run.rows_blank(13, 25));
    EXPECT_FALSE(run.console.screen().cursor_visible);
  }
}

// The saved file keeps the layout whatever the file read looked like: an
// empty file comes back as one empty line per question.
TEST_P(MenuTest, QuitAfterAnEmptyFileWritesEmptyLines) {
  PracticeRun run(build());
  run.write_answers("");
  run.start("<Esc>Y");
  EXPECT_EQ(run.handed_over_to(), "MENU5");
  EXPECT_EQ(run.answer_file(), crlf_lines_of(profile().total_questions, ""));

  // Reads back what the first run wrote. Each empty line is an empty answer, which differs from
  // "-", so the student gets the full menu again just as with the empty file.
  PracticeRun again(build());
  again.write_answers(run.answer_file());
  again.start("");
  expect_full_menu(again);
}

TEST_P(MenuTest, ModeMenu) {
  PracticeRun run(build());
  run.write_answers(all_unanswered());
  // After "a" opens the mode menu, X and Right are refused, which accounts for the two tones. Esc
  // and "n" open and decline the quit prompt, so the screen checked below is the mode menu after
  // that prompt was removed.
  run.start("aX<Right><Esc>n");
  ASSERT_TRUE(run.script_ended());
  expect_title_bar(run);
  const std::pair<int, const char*> expected[] = {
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
  // Row 1 holds the title bar, so the search for blanks starts at row 2. Each pass checks the gap
  // before the next line of text: rows 2 to 3 before row 4, then row 5 before row 6, and rows 9 to
  // 10 before row 11.
  int next = 2;
  for (const auto& [row, text] : expected) {
    EXPECT_TRUE(run.rows_blank(next, row - 1)) << "rows " << next << "-" << row - 1;
    EXPECT_EQ(run.trimmed_row(row), at_column(16, text));
    EXPECT_EQ(run.colour(row, 16), NormalText);
    next = row + 1;
  }
  EXPECT_TRUE(run.rows_blank(23, 25));
  EXPECT_EQ(run.tone_count(200), 2);
}

TEST_P(MenuTest, ReturnFromTheModeMenuReadsTheFileAgain) {
  for (const char* keys : {"AC", "ac"}) {
    SCOPED_TRACE(keys);
    PracticeRun run(build());
    run.write_answers(mixed());
    run.start(keys);
    ASSERT_TRUE(run.script_ended());
    // One read is for the start and one for the return with C. The menu is chosen from the file
    // again, so answers must be on disk before C is pressed or they would be lost from view.
    EXPECT_EQ(run.files.attempts(Operation::read_file, build().answer_file), 2);
    expect_full_menu(run);
  }
}

// The erase goes through the same file the next [C] reads.
TEST_P(MenuTest, ReturnAfterEraseShowsTheShortMenu) {
  PracticeRun run(build());
  run.write_answers(mixed());
  // Y saves the erase, A opens the mode menu and C reads the file again. The short menu at the end
  // therefore comes from what was written, not from answers still in memory.
  run.start("BYAC");
  ASSERT_TRUE(run.script_ended());
  expect_short_menu(run);
}

INSTANTIATE_TEST_SUITE_P(Builds, MenuTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return build_name(info.param); });

}  // namespace
}  // namespace pacemark::practice::testing
