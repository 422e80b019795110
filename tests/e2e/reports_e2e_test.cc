// The score analysis run for real in a pseudo-terminal: from the main menu
// through the score-analysis menu into the math report and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"
#include "tests/support/source_keys.h"

namespace pacemark::e2e {
namespace {

// A shell command that writes one answer a line, with CR LF, into file.
std::string answer_file(const std::string& file, const std::vector<std::string>& answers) {
  std::string command = "printf '%s\\r\\n'";
  for (const std::string& answer : answers) command += " '" + answer + "'";
  return command + " > " + file + "; ";
}

std::vector<std::string> repeated(int count, const std::string& answer) {
  return std::vector<std::string>(static_cast<std::size_t>(count), answer);
}

// The number with its last digit in the (1-based) column, on a row read with
// its trailing blanks cut.
void place(std::string& row, std::size_t last_column, int number) {
  const std::string digits = std::to_string(number);
  row.resize(last_column - digits.size(), ' ');
  row += digits;
}

// Numbers nine to a row, the last digits in columns 24, 28, ..., 56.
std::vector<std::string> number_rows(const std::vector<int>& numbers) {
  std::vector<std::string> rows;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    if (k % 9 == 0) rows.emplace_back();
    place(rows.back(), 24 + 4 * (k % 9), numbers[k]);
  }
  return rows;
}

// Each test of the catalogue, by its place there.
class MathReportEndToEnd : public ::testing::TestWithParam<std::size_t> {};

TEST_P(MathReportEndToEnd, FromTheMainMenuAndBack) {
  const content::CatalogueTest& test = *content::kCatalogue[GetParam()];
  const std::string title(test.title);
  const std::vector<std::string> folders = testing::source_folders(PACEMARK_SOURCE_FOLDERS);
  ASSERT_EQ(folders.size(), std::size(content::kCatalogue));
  const std::string part_ids[2] = {std::string(test.parts[0]->test_id), std::string(test.parts[1]->test_id)};
  const std::vector<testing::ReportQuestion> questions = testing::report_questions(
      std::filesystem::path(PACEMARK_SOURCE_ROOT) / folders[GetParam()], part_ids, false);
  ASSERT_EQ(questions.size(), 60U);

  // Section 2 all right, by the sources' key lines; section 5 all "A".
  std::vector<std::string> files[2] = {repeated(40, "-"), repeated(45, "-")};
  std::vector<std::string> answers;
  for (const testing::ReportQuestion& q : questions) {
    answers.push_back(q.section == 2 ? std::string(1, q.key) : "A");
    files[q.file].push_back(answers.back());
  }
  const testing::ReferenceReport expected = testing::reference_report(questions, answers, false, 12);
  ASSERT_TRUE(expected.wrong_numbers[0].empty());
  ASSERT_FALSE(expected.wrong_numbers[1].empty());
  TerminalSession session(answer_file(std::string(test.parts[0]->answer_file), files[0]) +
                          answer_file(std::string(test.parts[1]->answer_file), files[1]) + "'" +
                          (suite_dir() / "MENU5").string() + "'");

  const std::string number = std::to_string(GetParam() + 1);
  ASSERT_TRUE(session.wait_for_text("[" + number + "]   " + title)) << session.dump();
  session.type(number);
  ASSERT_TRUE(session.wait_for_text("[C]   Score analysis")) << session.dump();
  session.type("C");
  ASSERT_TRUE(session.wait_for_text(" Score Analysis: " + title)) << session.dump();
  EXPECT_TRUE(session.wait_for_text_at(6, 27, "[B]   Math sections")) << session.dump();
  session.type("b");
  ASSERT_TRUE(session.wait_for_text("REMEMBER: Record your weak areas in the")) << session.dump();
  EXPECT_NE(session.screen()[0].find(" Your Score Analysis: Math " + title), std::string::npos)
      << session.dump();

  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("TOTAL    RIGHT    WRONG    SAT SCORE")) << session.dump();
  std::string row8;
  place(row8, 25, 60);
  place(row8, 34, expected.right);
  place(row8, 43, expected.wrong);
  place(row8, 53, expected.score);
  EXPECT_EQ(session.screen()[7], row8) << session.dump();
  if (GetParam() == 0) {
    // Test One, worked by hand: 35 + 8 right, 17 wrong: 430 - 42.5 + 260 =
    // 647.5, so 640.
    EXPECT_EQ(row8, std::string(23, ' ') + "60       43       17       640");
  }

  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("SKILL AREAS         PRIORITY TOTAL RIGHT")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("QUESTIONS ANSWERED INCORRECTLY")) << session.dump();
  const std::vector<std::string> rows = session.screen();
  EXPECT_EQ(rows[7].substr(33), "SECTION 5") << session.dump();
  const std::vector<std::string> listed = number_rows(expected.wrong_numbers[1]);
  for (std::size_t k = 0; k < listed.size(); ++k) EXPECT_EQ(rows[8 + k], listed[k]) << session.dump();

  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text(" Score Analysis: " + title)) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("Pacemark SAT Study Suite: Main Menu")) << session.dump();
  session.type("<Esc>");
  ASSERT_TRUE(session.wait_for_text("[exit 0]")) << session.dump();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MathReportEndToEnd,
                         ::testing::Range<std::size_t>(0, std::size(content::kCatalogue)),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(content::kCatalogue[info.param]->report_programs[1]);
                         });

// No error screen: the terminal comes back and one line on stderr names the
// file and the cause.
TEST(ReportsEndToEnd, AMissingAnswerFileEndsWithTheFailureReport) {
  TerminalSession session("'" + (suite_dir() / "SKORE51").string() + "'");
  ASSERT_TRUE(session.wait_for_text("REMEMBER:")) << session.dump();
  session.type("<Enter>");
  ASSERT_TRUE(session.wait_for_text("[exit 1]")) << session.dump();
  EXPECT_TRUE(session.wait_for_text("SKORE51: cannot read T5A: file not found (error 53)")) << session.dump();
}

}  // namespace
}  // namespace pacemark::e2e
