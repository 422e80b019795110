// The answer file and the block data files: their layouts as written and as
// read, and what a damaged file leads to.
#include <gtest/gtest.h>

#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

using Answers = std::vector<std::string>;

// Checks reading and saving of answers and loading of question blocks, for each build, by writing
// raw bytes into a run's directory and calling the routines inside run_with. Reading tests go
// through read_back, which returns the answers the program then holds; saving tests compare the
// bytes of the answer file, or read them back in a second run. Block tests look at the loaded
// state, or at the error screen and the answers kept after a failure. A save has to follow a read
// in the same program, or it writes nothing.
class FilesTest : public ::testing::TestWithParam<Build> {
 protected:
  const Build& build() const { return GetParam(); }
  const TestProfile& profile() const { return *GetParam().profile; }
  int total() const { return profile().total_questions; }

  // The answers as the program holds them after reading `file`.
  Answers read_back(const std::string& file) const {
    PracticeRun run(build());
    run.write_answers(file);
    Answers got;
    run.run_with("", [&](TestProgram& t) {
      read_answers(t);
      // The program counts questions from 1 and the returned list from 0, so question 1 is got[0].
      for (int q = 1; q <= total(); ++q) got.push_back(t.state.answers[q]);
    });
    EXPECT_EQ(run.outcome().kind, Outcome::ended);
    return got;
  }
};

TEST_P(FilesTest, AnswerItems) {
  const int n = total();
  struct Case {
    const char* what;
    std::string head;  // the first lines; "-" lines follow up to the total
    Answers first;     // the answers of the first questions
    // Counts items, not lines, so that head and padding together give exactly one item per
    // question: "A,B" is one line but two items, and n - 2 lines of "-" follow it.
    int items_in_head;
  };
  const std::string long_line(100000, 'Q');
  const Case cases[] = {
      {"CR LF", "A\r\nP\r\n-\r\n", {"A", "P", "-"}, 3},
      {"LF only", "A\nP\n-\n", {"A", "P", "-"}, 3},
      {"lone CR", "B\rC\r", {"B", "C"}, 2},
      {"leading blanks skipped, trailing kept", "  C\r\nD \r\n", {"C", "D "}, 2},
      {"a comma ends an item", "A,B\r\n", {"A", "B"}, 2},
      {"quoted item keeps its comma", "\"x,y\"\r\n", {"x,y"}, 1},
      {"empty line is one empty item", "\r\n\r\nE\r\n", {"", "", "E"}, 3},
      {"NUL and invalid UTF-8 kept as bytes",
       std::string("\0\xff\xfe\r\n", 5),
       {std::string("\0\xff\xfe", 3)},
       1},
      {"a very long line", long_line + "\r\n", {long_line}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answers got = read_back(c.head + crlf_lines_of(n - c.items_in_head, "-"));
    ASSERT_EQ(got.size(), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(got[i], c.first[i]) << "question " << i + 1;
    // The last question can get its "-" only from the last padding line, so this fails if the head
    // yields fewer items than items_in_head says.
    EXPECT_EQ(got.back(), "-");
  }
}

TEST_P(FilesTest, LinesBeyondTheQuestionsAreIgnored) {
  Answers got = read_back(crlf_lines_of(total(), "C") + "X\r\nY\r\n");
  EXPECT_EQ(got, Answers(static_cast<std::size_t>(total()), "C"));
}

// One line per question, CR LF, the first letter of a Learning-Mode visit in
// place of the answer it ended with.
TEST_P(FilesTest, SaveLayout) {
  PracticeRun run(build());
  // Written with LF only, so the CR LF expected below must come from the save and not from the
  // file as it was.
  run.write_answers(lf_lines_of(total(), "-"));
  run.run_with("", [&](TestProgram& t) {
    read_answers(t);
    t.state.answers[3] = "P";
    t.state.answers[4] = "C";
    t.state.answers[5] = "D";
    // Question 5 now holds both D and a first try of B, and B is what the file must get; question
    // 4 has no first try set and keeps its C.
    t.state.first_try[5] = "B";
    save_answers(t);
  });
  Answers expected(static_cast<std::size_t>(total()), "-");
  expected[2] = "P";
  expected[3] = "C";
  expected[4] = "B";
  EXPECT_EQ(run.answer_file(), crlf_lines(expected));
}

// Whatever was read is written back so that it reads the same: the file
// keeps one line per question.
TEST_P(FilesTest, OddAnswersSurviveASave) {
  const int n = total();
  struct Case {
    const char* what;
    std::string head;
    int items_in_head;
    // Left empty where only the line counts are checked, as in the last case.
    Answers after;  // the first answers once saved and read again
  };
  // Characters that would split an item on the next read come back as blanks: the comma in "A,B"
  // as one, the CR and LF between P and Q as two.
  const Case cases[] = {
      {"empty answers", "\r\n\r\n", 2, {"", ""}},
      {"NUL and invalid UTF-8", std::string("\0\x80\r\n", 4), 1, {std::string("\0\x80", 2)}},
      {"quoted item across a line end", "\"P\r\nQ\"\r\n", 1, {"P  Q"}},
      {"quoted item with a comma", "\"A,B\"\r\n", 1, {"A B"}},
      {"quoted item with a quote", "\"A\"\"B\"\r\n", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PracticeRun run(build());
    run.write_answers(c.head + crlf_lines_of(n - c.items_in_head, "-"));
    run.run_with("", [&](TestProgram& t) {
      read_answers(t);
      save_answers(t);
    });
    const std::string saved = run.answer_file();
    // A line end inside a quoted item must not reach the file, or every later answer would move
    // down by a question; hence exactly n of each character.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), n);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\r'), n);
    Answers got = read_back(saved);
    ASSERT_EQ(got.size(), static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < c.after.size(); ++i) EXPECT_EQ(got[i], c.after[i]);
  }
}

TEST_P(FilesTest, NothingIsSavedBeforeTheFileIsRead) {
  PracticeRun run(build());
  // One line is far short of a full file, so a save of any complete set of answers would show.
  run.write_answers("C\r\n");
  run.run_with("", [&](TestProgram& t) { save_answers(t); });
  EXPECT_EQ(run.answer_file(), "C\r\n");
  // The unchanged text alone would not rule out a rewrite with the same bytes; the count of
  // attempts does.
  EXPECT_EQ(run.files.attempts(Operation::write_file, build().answer_file), 0);
}

// Block files: twelve lines per question, taken whole.
std::string block_file(int block, bool lf_only) {
  std::string out;
  // Five questions of twelve lines make 60 lines, each naming its place, such as "b1 p2 i3". The
  // first line of each question adds a comma, quotes and trailing blanks, which must survive
  // because block lines are not split into items as answer lines are.
  for (int p = 1; p <= 5; ++p)
    for (int i = 1; i <= 12; ++i)
      out += "b" + std::to_string(block) + " p" + std::to_string(p) + " i" + std::to_string(i) +
             (i == 1 ? ", \"quoted\"  " : "") + (lf_only ? "\n" : "\r\n");
  return out;
}

TEST_P(FilesTest, BlockOfAQuestion) {
  const std::string stem(profile().block_file_stem);
  struct Case {
    int q;
    int block;
    int position;
    bool lf_only;
  };
  // Block is (q - 1) / 5 and position (q - 1) % 5 + 1: question 43 gives 42 / 5 = 8 and remainder
  // 2, so position 3. The last question is at position 5 of the last block, as the total is a
  // multiple of five.
  const Case cases[] = {
      {1, 0, 1, false}, {6, 1, 1, true}, {total(), total() / 5 - 1, 5, false}, {43, 8, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    PracticeRun run(build());
    run.write_file(stem + std::to_string(c.block), block_file(c.block, c.lf_only));
    TestState state;
    run.run_with("", [&](TestProgram& t) {
      read_block(t, c.q);
      // Copied out because the program object lives only as long as run_with.
      state = t.state;
    });
    ASSERT_EQ(run.outcome().kind, Outcome::ended);
    // The value is 1 for block 0 and block 8 alike: it tells that a block is loaded, not which
    // one.
    EXPECT_EQ(state.block_loaded, 1);
    const std::string own = "b" + std::to_string(c.block) + " p" + std::to_string(c.position);
    // The first index is the line within the question, the second the question's position in the
    // block.
    EXPECT_EQ(state.block_text[1][static_cast<std::size_t>(c.position)], own + " i1, \"quoted\"  ");
    EXPECT_EQ(state.block_text[12][static_cast<std::size_t>(c.position)], own + " i12");
    // Position 5 is filled whichever question was asked for, so one read loads the whole block.
    EXPECT_EQ(state.block_text[7][5], "b" + std::to_string(c.block) + " p5 i7");
  }
}

// A block that cannot be read whole is reported and ends the program; the
// answers of the run so far are kept.
TEST_P(FilesTest, BadBlockEndsTheProgramKeepingTheAnswers) {
  const std::string stem(profile().block_file_stem);
  const std::string full = block_file(1, false);
  struct Case {
    const char* what;
    // Tells only whether a file is written at all; its bytes come from text.
    const char* content;  // null: no file
    std::string text;
    FailureCode code;
  };
  const Case cases[] = {
      {"missing", nullptr, "", FailureCode::file_not_found},
      {"empty", "", "", FailureCode::input_past_end},
      {"one line short", "", full.substr(0, full.rfind("b1 p5 i12")), FailureCode::input_past_end},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without a key the run stops on the error screen; with one it goes on to the end of the
    // program.
    for (const char* keys : {"", "X"}) {
      PracticeRun run(build());
      run.write_answers(crlf_lines_of(total(), "-"));
      if (c.content) run.write_file(stem + "1", c.text);
      run.run_with(keys, [&](TestProgram& t) {
        read_answers(t);
        t.state.answers[2] = "C";
        // Question 7 is the second of block 1, the file the cases above damage.
        read_block(t, 7);
      });
      Answers expected(static_cast<std::size_t>(total()), "-");
      if (*keys == '\0') {
        ASSERT_TRUE(run.script_ended());
        EXPECT_EQ(run.trimmed_row(12),
                  at_column(22, "Error") + std::string(21, ' ') + std::to_string(code_number(c.code)));
        // While the error screen waits, the file still has its old contents; the C set in memory
        // is written only after the key.
        EXPECT_EQ(run.answer_file(), crlf_lines(expected));
      } else {
        EXPECT_EQ(run.outcome().kind, Outcome::ended_after_failure);
        // The program ends with the same number the error screen showed.
        EXPECT_EQ(run.outcome().code, code_number(c.code));
        EXPECT_TRUE(run.rows_blank(1, 25));
        expected[1] = "C";
        EXPECT_EQ(run.answer_file(), crlf_lines(expected));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, FilesTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return build_name(info.param); });

}  // namespace
}  // namespace pacemark::practice::testing
