// One window at a time takes a part of the test: a second window on the same
// working directory says that the part is open elsewhere and goes back to the
// main menu without reading or writing the answer file.
#include <gtest/gtest.h>

#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

class OneWriterTest : public ::testing::TestWithParam<Build> {
 protected:
  const Build& build() const { return GetParam(); }
  const TestProfile& profile() const { return *GetParam().profile; }
  std::string mixed() const { return crlf_lines(mixed_answers(profile())); }
  std::string part_line() const {
    return std::string("Test One, part ") + build().program[4] + " is open in another window.";
  }
};

TEST_P(OneWriterTest, ASecondWindowOnThePartSaysSoAndTouchesNothing) {
  PracticeRun first(build());
  first.write_answers(mixed());
  first.start("A");  // on the mode menu, holding the part
  ASSERT_TRUE(first.script_ended());

  PracticeRun second(build(), first.dir());
  second.start("");
  ASSERT_TRUE(second.script_ended());
  EXPECT_EQ(second.text_at(1, 25, 21), build().first_title);
  EXPECT_EQ(second.colour(1, 25), InverseText);
  EXPECT_EQ(second.trimmed_row(10), at_column(19, part_line()));
  EXPECT_EQ(second.colour(10, 19), AccentText);
  EXPECT_EQ(second.trimmed_row(13),
            at_column(12, "Its answers are safe there. Finish the test or quit it in"));
  EXPECT_EQ(second.trimmed_row(14), at_column(18, "that window, then choose this part again here."));
  EXPECT_EQ(second.colour(13, 12), NormalText);
  EXPECT_EQ(second.console.screen().row_codes(23), std::string(80, '\xC4'));
  EXPECT_EQ(second.trimmed_row(24), at_column(16, "Hit any key to continue ... ..."));
  for (int r : {2, 9, 11, 12, 15, 22}) EXPECT_EQ(second.trimmed_row(r), "") << r;

  // Any key, Esc too, goes back to the main menu.
  for (const char* key : {"x", "<Esc>"}) {
    SCOPED_TRACE(key);
    PracticeRun back(build(), first.dir());
    back.start(key);
    EXPECT_EQ(back.handed_over_to(), "MENU5");
    EXPECT_EQ(back.files.attempts(Operation::read_file, build().answer_file), 0);
    EXPECT_EQ(back.files.attempts(Operation::write_file, build().answer_file), 0);
  }
  // Closing the second window keeps nothing of its own either.
  PracticeRun closed(build(), first.dir());
  closed.start("<signal:HUP>");
  EXPECT_EQ(closed.outcome().kind, Outcome::interrupted);
  EXPECT_EQ(closed.files.attempts(Operation::write_file, build().answer_file), 0);
  EXPECT_EQ(first.answer_file(), mixed());
}

TEST_P(OneWriterTest, ThePartIsFreeAgainOnceTheFirstWindowHasGone) {
  pacemark::testing::TempDir shared;
  {
    PracticeRun first(build(), shared.path());
    first.write_answers(mixed());
    first.start("");
    ASSERT_TRUE(first.script_ended());
  }
  PracticeRun next(build(), shared.path());
  next.start("BY");
  ASSERT_TRUE(next.script_ended());
  EXPECT_EQ(next.trimmed_row(7), at_column(25, "[Esc] Quit to main menu"));
  EXPECT_EQ(next.answer_file(), crlf_lines_of(profile().total_questions, "-"));
}

// The other part is another file, open to a window of its own.
TEST(OneWriter, TheTwoPartsAreOpenAtOnce) {
  PracticeRun part_a(kBuilds[0]);
  part_a.write_answers(crlf_lines_of(75, "-"));
  part_a.start("");
  PracticeRun part_b(kBuilds[1], part_a.dir());
  part_b.write_answers(crlf_lines_of(70, "-"));
  part_b.start("");
  ASSERT_TRUE(part_b.script_ended());
  EXPECT_EQ(part_b.trimmed_row(5), at_column(25, "[A]   Take test"));
}

TEST_P(OneWriterTest, ALockFileThatCannotBeMadeGoesToTheErrorScreen) {
  PracticeRun run(build());
  run.write_answers(mixed());
  run.files.fail(Operation::lock_file, build().answer_file, FailureCode::permission_denied);
  run.start("x");
  EXPECT_EQ(run.outcome().kind, Outcome::ended_after_failure);
  EXPECT_EQ(run.outcome().code, 70);
  EXPECT_EQ(run.files.attempts(Operation::read_file, build().answer_file), 0);
  EXPECT_EQ(run.answer_file(), mixed());

  PracticeRun retried(build());
  retried.write_answers(mixed());
  retried.files.fail(Operation::lock_file, build().answer_file, FailureCode::disk_not_ready);
  retried.start("x");
  ASSERT_TRUE(retried.script_ended());
  EXPECT_EQ(retried.trimmed_row(7), at_column(25, "[B]   Erase existing answers"));
}

// A save killed between making its temporary file and renaming it leaves
// the temporary file; the part's next writer clears such files, and only such.
TEST_P(OneWriterTest, TheWriterClearsTheTemporaryFilesOfKilledSaves) {
  const std::string file = build().answer_file;
  const std::string own = "." + file + ".";
  const std::string other = std::string(".") + (file == "T5A" ? "T5B" : "T5A") + ".";
  const std::vector<std::string> left = {own + "a1B2c3", own + "ZZZZZZ"};
  const std::vector<std::string> kept = {own + "abc",      own + "abcdefg",  own + "ab-def",
                                         other + "a1B2c3", file + ".a1B2c3", "QVT5A0"};
  PracticeRun run(build());
  run.write_answers(mixed());
  for (const std::string& name : left) run.write_file(name, "half a sav");
  for (const std::string& name : kept) run.write_file(name, "other");
  std::filesystem::create_directory(run.dir() / (own + "dirdir"));
  std::filesystem::create_symlink(file, run.dir() / (own + "linkln"));
  run.start("");
  ASSERT_TRUE(run.script_ended());
  for (const std::string& name : left) EXPECT_FALSE(run.file_exists(name)) << name;
  for (const std::string& name : kept) EXPECT_EQ(run.read_file(name), "other") << name;
  EXPECT_TRUE(std::filesystem::is_directory(run.dir() / (own + "dirdir")));
  EXPECT_TRUE(std::filesystem::is_symlink(run.dir() / (own + "linkln")));
  EXPECT_EQ(run.answer_file(), mixed());
}

// The temporary file of the writer at work in another window is not stale.
TEST_P(OneWriterTest, ASecondWindowClearsNothing) {
  PracticeRun first(build());
  first.write_answers(mixed());
  first.start("");
  const std::string saving = std::string(".") + build().answer_file + ".a1B2c3";
  first.write_file(saving, "being written");
  PracticeRun second(build(), first.dir());
  second.start("x");
  EXPECT_EQ(second.handed_over_to(), "MENU5");
  EXPECT_EQ(first.read_file(saving), "being written");
}

INSTANTIATE_TEST_SUITE_P(Builds, OneWriterTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return build_name(info.param); });

}  // namespace
}  // namespace pacemark::practice::testing
