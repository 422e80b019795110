// datagen on small source folders: how it lays prose out in 40-column rows,
// and that it names the file and line of every breach.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <map>

#include "content/catalogue.h"
#include "fixture.h"

namespace pacemark::datatest {
namespace {

namespace fs = std::filesystem;
using Fields = std::map<std::string, std::string>;

// Pads a row that another row follows, so that expected texts can be written as rows joined end to
// end. The last row of a text stays unpadded and is added without this call. A row over 40 bytes
// would be cut, so callers pass shorter ones.
std::string pad(std::string row) {
  row.resize(40, ' ');
  return row;
}

std::string repeat(char c, std::size_t n) {
  return std::string(n, c);
}

std::string repeat_text(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// One question in source form: filler for every field, `changes` on top (an
// empty text drops the field).
std::string question_source(const content::TestProfile& p, int q, const Fields& changes) {
  // The key comes from the profile, so the filler agrees with the correct letter of each question
  // and only `changes` brings in a breach. The number in the stem keeps stems distinct, which the
  // same-stem check depends on.
  Fields f = {{"key", std::string(1, p.correct_letter(q))},
              {"stem", "Stem of question " + std::to_string(q) + "."},
              {"hint", "A hint."}};
  for (const char* letter : {"A", "B", "C", "D", "E"}) {
    f[letter] = std::string("choice ") + letter;
    // A verbal question explains each choice; a math question has one solution and one strategy
    // instead. The cases that count lines rely on a verbal question with five choices.
    if (p.is_verbal(q)) f[std::string("why ") + letter] = "Why.";
  }
  if (p.is_four_choice(q)) f.erase("E");
  if (!p.is_verbal(q)) {
    f["solution"] = "Solution.";
    f["strategy"] = "Strategy.";
  }
  // Applied after the filler, so a change wins over it. A name that is no known field is added as
  // it stands, which is how the unknown-field cases get their source.
  for (const auto& [name, text] : changes) {
    if (text.empty()) {
      f.erase(name);
    } else {
      f[name] = text;
    }
  }
  // key first and stem next, so that tests know their lines: 1 @question, 2 key, 3 stem.
  std::string s = "@question " + std::to_string(q) + "\n";
  for (const char* name : {"key", "stem"}) {
    if (f.contains(name)) s += std::string(name) + ": " + f.at(name) + "\n";
    // Removed once written, or the loop over the remaining fields would write key and stem a
    // second time.
    f.erase(name);
  }
  for (const auto& [name, text] : f) s += name + ": " + text + "\n";
  // Last, so that the lines of the fields above stay where the cases expect them.
  s += "skill: " + std::to_string(p.skill_of(q)) + " Skill\n";
  return s;
}

std::string section_source(const content::TestProfile& p, int first, int last,
                           const std::map<int, Fields>& changes = {}) {
  std::string s;
  for (int q = first; q <= last; ++q) {
    const auto found = changes.find(q);
    s += question_source(p, q, found == changes.end() ? Fields{} : found->second);
  }
  return s;
}

struct DatagenRun {
  // The exit code, or -1 when the command did not end by a normal exit.
  int status;
  std::string report;  // what datagen printed on stderr
};

// Runs datagen through the shell on `dir`/src and `dir`/out and waits for it to end, so the report
// is complete when it is read. The paths are quoted because they may hold blanks; `options` goes
// in as it is, so a caller quotes any path inside it.
DatagenRun run_datagen(const fs::path& dir, const std::string& options = {}) {
  const std::string command = std::string("'") + PACEMARK_DATAGEN + "' " + options + " '" +
                              (dir / "src").string() + "' '" + (dir / "out").string() + "' 2>'" +
                              (dir / "report").string() + "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(dir / "report")};
}

// An output stream does not create folders, so src has to exist before write_file puts anything in
// it. Calling this again on the same folder does no harm.
fs::path source_dir(const fs::path& dir) {
  fs::create_directories(dir / "src");
  return dir / "src";
}

// Question 1 of part A with one field changed; returns the lines of block 0.
std::vector<std::string> block0_with(const fs::path& dir, const Fields& changes) {
  // Five questions fill block 0. The other questions of the section are missing, which datagen
  // reports with status 1, yet it still writes this block; the status is therefore not looked at
  // here.
  write_file(source_dir(dir) / "5A-1.txt", section_source(content::kProfile5A, 1, 5, {{1, changes}}));
  run_datagen(dir);
  return read_crlf_lines(dir / "out" / "QVT5A0");
}

TEST(Generator, WrapsTextIntoFortyColumnRows) {
  struct Case {
    const char* what;
    const char* field;
    // Two kinds of break occur here: \\n puts a backslash and an n in the source, which ends a
    // row, while a plain \n starts a continuation line of the field.
    std::string source;
    int item;  // 1 stem, 2-6 choices, 7 hint, 8-12 explanations
    std::string expected;
  };
  // 19 + 1 + 20 is exactly 40. With " cc" behind it, the full row would leave no blank between the
  // b's and "cc" once the rows are joined, so the b's move down and the first row is padded from
  // 19 to 40.
  const std::string a19 = repeat('a', 19), b20 = repeat('b', 20);
  const std::vector<Case> cases = {
      {"text of exactly 40 ends unpadded", "stem", a19 + " " + b20, 1, a19 + " " + b20},
      {"a word that would end a full row before more text moves down", "stem", a19 + " " + b20 + " cc", 1,
       pad(a19) + b20 + " cc"},
      {"a word that would straddle column 40 moves down", "stem", repeat('a', 30) + " " + repeat('b', 15), 1,
       pad(repeat('a', 30)) + repeat('b', 15)},
      {"\\n ends a row", "stem", "Column A: 3\\nColumn B: 4", 1, pad("Column A: 3") + "Column B: 4"},
      {"\\n\\n leaves an empty row", "hint", "x\\n\\ny", 7, pad("x") + pad("") + "y"},
      {"blanks collapse and continuation lines join", "hint", "one   two\n   three", 7, "one two three"},
      {"a choice gets its letter and an indented second row", "A", repeat('a', 30) + " " + repeat('b', 10), 2,
       pad("(A) " + repeat('a', 30)) + "    " + repeat('b', 10)},
      {"a choice may fill its first row, the indent follows", "B", repeat('a', 36) + " bb", 3,
       "(B) " + repeat('a', 36) + "    bb"},
      {"a question mark set apart from its word goes down with the word", "stem", repeat('a', 37) + " k ?", 1,
       pad(repeat('a', 37)) + "k ?"},
      {"a word longer than a row splits after a hyphen", "why A", repeat('a', 30) + "-" + repeat('b', 20), 8,
       pad(repeat('a', 30) + "-") + repeat('b', 20)},
      {"a lone operator keeps the expression on one row", "why B", repeat('a', 30) + " is 12 + 4 = 16.", 9,
       pad(repeat('a', 30) + " is") + "12 + 4 = 16."},
      {"an operator in a screen code holds its words too", "hint", repeat('a', 30) + " 40 \xC3\xB7 8 = 5", 7,
       pad(repeat('a', 30)) + "40 \xF6 8 = 5"},
      {"a pair in parentheses stays whole", "stem", repeat('a', 34) + " (3, -4).", 1,
       pad(repeat('a', 34)) + "(3, -4)."},
      {"a word ending in a parenthesis holds the next", "stem", repeat('a', 36) + " \xE2\x88\x9A( 16)", 1,
       pad(repeat('a', 36)) + "\xFB( 16)"},
      {"an expression as long as a row wraps word by word", "stem", "a xxxx" + repeat_text(" + x", 9), 1,
       pad("a xxxx" + repeat_text(" + x", 8)) + "+ x"},
      {"math symbols become the screen's codes", "stem",
       "x\xC2\xB2 \xE2\x88\x9A \xCF\x80 \xE2\x89\xA4 \xE2\x89\xA5 \xC2\xB0 \xC2\xBD \xC3\xB7 "
       "\xC2\xB1 \xC2\xB7",
       1, "x\xFD \xFB \xE3 \xF3 \xF2 \xF8 \xAB \xF6 \xF1 \xFA"},
  };
  const TempDir temp;
  const fs::path& root = temp.path();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // A folder for each case, so that a block left by an earlier case cannot pass for the output
    // of this one.
    const auto lines = block0_with(root / std::to_string(i), {{c.field, c.source}});
    // Five questions of 12 lines. It has to hold before the next line indexes into the block.
    ASSERT_EQ(lines.size(), 60u);
    EXPECT_EQ(lines[static_cast<std::size_t>(c.item - 1)], c.expected);
  }
}

TEST(Generator, WritesTwelveLinesPerQuestionInBlockOrder) {
  const TempDir temp;
  const fs::path& dir = temp.path();
  // The second section alone: the four-choice math questions come from here, and the first
  // section's file is left out on purpose.
  write_file(source_dir(dir) / "5A-2.txt", section_source(content::kProfile5A, 41, 75));
  run_datagen(dir);
  const auto block9 = read_crlf_lines(dir / "out" / "QVT5A9");  // questions 46-50
  ASSERT_EQ(block9.size(), 60u);
  // Question 48 is the third of its block, so it starts after 2 * 12 = 24 lines. The missing
  // choice E leaves its line empty, as do the three explanation lines a math question does not
  // use, so the later lines keep their places.
  const std::vector<std::string> question48(block9.begin() + 24, block9.begin() + 36);
  EXPECT_EQ(question48,
            (std::vector<std::string>{"Stem of question 48.", "(A) choice A", "(B) choice B", "(C) choice C",
                                      "(D) choice D", "", "A hint.", "Solution.", "Strategy.", "", "", ""}));
  EXPECT_FALSE(fs::exists(dir / "out" / "QVT5A0"));  // its section file is not there
  // Both lists come out at full length, a dash for every question, even though part B has no
  // source at all.
  EXPECT_EQ(read_crlf_lines(dir / "out" / "T5A"), std::vector<std::string>(75, "-"));
  EXPECT_EQ(read_crlf_lines(dir / "out" / "T5B"), std::vector<std::string>(70, "-"));
}

TEST(Generator, ReportsEachBreachWithFileAndLine) {
  struct Case {
    const char* what;
    std::map<int, Fields> changes;  // on questions 1-5 of part A
    std::string extra;              // appended to the section file
    std::string expected;           // after "<src>/5A-1.txt:"
  };
  // 39 letters and a blank make 40 characters, so five of them and a "y" wrap to 201. The long
  // choice adds up in the same way: its letter or indent takes 4 columns and each 30-letter word
  // needs its own row, giving 40 + 40 + 34 = 114.
  const std::string row = repeat('x', 39) + " ";
  const std::vector<Case> cases = {
      {"stem over five rows",
       {{1, {{"stem", row + row + row + row + row + "y"}}}},
       "",
       "3: \"stem\" of question 1 is 201 characters after wrapping (at most 200)"},
      {"choice over two rows",
       {{2, {{"C", repeat('x', 30) + " " + repeat('x', 30) + " " + repeat('x', 30)}}}},
       "",
       "21: \"C\" of question 2 is 114 characters after wrapping (at most 79)"},
      {"key that is not a choice letter",
       {{1, {{"key", "F"}}}},
       "",
       "2: key \"F\" of question 1 is not a letter A-E"},
      {"unknown field", {{3, {{"colour", "red"}}}}, "", "39: unknown field \"colour\""},
      {"math field in a verbal section", {{3, {{"solution", "x"}}}}, "", "40: unknown field \"solution\""},
      {"word longer than a row",
       {{1, {{"stem", repeat('w', 41)}}}},
       "",
       "3: word \"" + repeat('w', 41) + "\" is longer than a row"},
      {"character outside the allowed set",
       {{1, {{"stem", "\xE2\x80\x9Cquoted\xE2\x80\x9D"}}}},
       "",
       "3: unknown character U+201C"},
      {"missing field", {{4, {{"hint", ""}}}}, "", "46: question 4 has no \"hint:\""},
      {"missing question", {}, "", "75: missing questions 6-40"},
      {"question outside the file",
       {},
       "@question 41\n",
       "76: question 41 does not belong in this file (1-40)"},
  };
  const TempDir temp;
  const fs::path& root = temp.path();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const fs::path dir = root / std::to_string(i);
    const fs::path file = source_dir(dir) / "5A-1.txt";
    write_file(file, section_source(content::kProfile5A, 1, 5, c.changes) + c.extra);
    const DatagenRun run = run_datagen(dir);
    EXPECT_EQ(run.status, 1);
    // Searched for rather than compared whole, because each report also names the missing
    // questions. Those alone give status 1, so it is this text that ties a case to its own breach.
    EXPECT_NE(run.report.find(file.string() + ":" + c.expected), std::string::npos) << run.report;
  }
}

TEST(Generator, ReportsTheSameStemTwice) {
  const TempDir temp;
  const fs::path& dir = temp.path();
  const fs::path file = source_dir(dir) / "5A-1.txt";
  // Question 4 takes over the filler stem of question 2. The breach is expected at the later stem
  // and names the earlier question.
  write_file(file, section_source(content::kProfile5A, 1, 5, {{4, {{"stem", "Stem of question 2."}}}}));
  const DatagenRun run = run_datagen(dir);
  // Gives 48: three questions fill 45 lines, and the stem is the third line of the fourth. A
  // change to the fields question_source writes changes the 15.
  const int line_of_stem4 = 3 + 3 * 15;  // each question above takes 15 lines
  EXPECT_NE(
      run.report.find(file.string() + ":" + std::to_string(line_of_stem4) + ": same stem as 5A question 2"),
      std::string::npos)
      << run.report;
}

TEST(Generator, LaysDirectionsOutOnPagesOfNineLines) {
  const TempDir temp;
  const fs::path& dir = temp.path();
  // The # line must leave no trace in the output, and the two lines after it join into one
  // paragraph that is wrapped afresh.
  write_file(source_dir(dir) / "MESS5B9.txt",
             "# directions of the first group\n"
             "Each question gives a word\n"
             "in capital letters.\n"
             "\n"
             "(A) a choice starts on the first row of a line\n"
             "@page\n"
             "Passage 1\n");
  run_datagen(dir);
  // The choice skips a row so that it opens a file line, where the program can highlight it.
  std::vector<std::string> expected = {"2", pad("Each question gives a word in capital") + "letters.", "",
                                       pad("(A) a choice starts on the first row of") + "a line"};
  // The page count and the nine lines of page 1, the unused ones empty. A file line holds two
  // rows, so the first paragraph fits in one line.
  expected.resize(10);
  expected.push_back("Passage 1");
  // 1 + 2 * 9: the last page is filled up with empty lines too.
  expected.resize(19);
  EXPECT_EQ(read_crlf_lines(dir / "out" / "MESS5B9"), expected);
}

TEST(Generator, AParagraphAfterAFullPageIsNotLost) {
  const TempDir temp;
  const fs::path& dir = temp.path();
  // 18 rows fill the first page exactly; the next paragraph, longer than a
  // page, must flow over the following pages rather than vanish.
  std::string full, long_one;
  // Each piece is at most 33 characters and ends with a row break, so it takes exactly one row;
  // nine lines of two rows make the 18.
  for (int i = 0; i < 18; ++i) full += "First" + std::to_string(i) + " page " + std::string(20, 'x') + "\\n";
  for (int i = 0; i < 20; ++i)
    long_one += "Long" + std::to_string(i) + " row " + std::string(20, 'y') + "\\n";
  write_file(source_dir(dir) / "MESS5B9.txt", full + "\n" + long_one);
  run_datagen(dir);
  const std::vector<std::string> lines = read_crlf_lines(dir / "out" / "MESS5B9");
  ASSERT_FALSE(lines.empty());
  // 18 + 20 = 38 rows at 18 to a page need three pages, the last with two rows.
  EXPECT_EQ(lines[0], "3");
  std::string all;
  // Joined so that the search does not depend on which page or which half of a line a row falls
  // in.
  for (const std::string& line : lines) all += line;
  EXPECT_NE(all.find("Long0 row"), std::string::npos);
  EXPECT_NE(all.find("Long19 row"), std::string::npos);
}

TEST(Generator, RefusesMoreThanTenDirectionsPages) {
  const TempDir temp;
  const fs::path& dir = temp.path();
  std::string source;
  // The @page before the first text opens page 1 and adds no empty page, so eleven marks give
  // eleven pages.
  for (int page = 1; page <= 11; ++page) source += "@page\nPage " + std::to_string(page) + "\n";
  const fs::path file = source_dir(dir) / "MESS5A22.txt";
  write_file(file, source);
  const DatagenRun run = run_datagen(dir);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.report.find(file.string() + ":1: 11 pages (at most 10)"), std::string::npos) << run.report;
}

TEST(Generator, ReportFileKeepsTheBuildGoing) {
  const TempDir temp;
  const fs::path& dir = temp.path();
  write_file(source_dir(dir) / "5A-1.txt", section_source(content::kProfile5A, 1, 5));
  const DatagenRun run = run_datagen(dir, "--report-to '" + (dir / "list").string() + "'");
  // The missing questions would give status 1 without the option. With it the status is 0, while
  // the same report goes both to stderr and to the named file.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read_file(dir / "list"), run.report);
  EXPECT_NE(run.report.find("missing questions 6-40"), std::string::npos);
}

}  // namespace
}  // namespace pacemark::datatest
