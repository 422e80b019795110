// `pacemark report` rendered by a real browser: headless Chromium prints the
// file to PDF on Letter and on A4 paper, and the PDF's text must hold the
// scores as the score reports compute them, a missed question and its
// explanation; loading the file logs nothing to the console (the page's own
// content policy makes any request outside the file a logged error).
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>

#include "attempts/sqlite_log.h"
#include "content/answer_file.h"
#include "content/catalogue.h"
#include "content/data_files.h"
#include "scoring/report_tally.h"
#include "scoring/test_score.h"
#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

namespace fs = std::filesystem;

// Runs of blanks and line ends made one space, as the PDF's text flows.
std::string flowing(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// The answers of the fixture: the key's letter, except every third question
// answered with another letter and every seventh passed; question 1 is
// always wrong.
std::vector<std::string> fixture_answers(const content::TestProfile& part) {
  std::vector<std::string> answers;
  for (int q = 1; q <= part.total_questions; ++q) {
    const char key = part.correct_letter(q);
    if (q == 1 || q % 3 == 0)
      answers.emplace_back(1, key == 'A' ? 'B' : 'A');
    else if (q % 7 == 0)
      answers.emplace_back("P");
    else
      answers.emplace_back(1, key);
  }
  return answers;
}

struct Browser {
  int status = 0;
  std::string log;
};

// Chromium prints `page` to `pdf`; its log (console messages included).
Browser print_to_pdf(const fs::path& page, const fs::path& pdf) {
  Browser b;
  b.log = run_command("HOME='" + page.parent_path().string() + "' timeout 120 chromium --headless " +
                          // Chromium's sandbox will not start as root; nobody else needs it off.
                          (::geteuid() == 0 ? "--no-sandbox " : "") +
                          "--disable-gpu --enable-logging=stderr "
                          "--v=0 --no-pdf-header-footer --print-to-pdf='" +
                          pdf.string() + "' 'file://" + page.string() + "'",
                      &b.status);
  return b;
}

bool has_console_message(const std::string& log) {
  return log.find(":CONSOLE") != std::string::npos;
}

int page_count(const fs::path& pdf) {
  const std::string info = run_command("pdfinfo '" + pdf.string() + "'");
  std::smatch m;
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
}

class PrintableReport : public ::testing::Test {
 protected:
  void SetUp() override {
    const content::CatalogueTest& one = *content::kCatalogue[0];
    fs::create_directories(work());
    for (const content::TestProfile* part : one.parts)
      std::ofstream(work() / std::string(part->answer_file), std::ios::binary)
          << content::format_answers(fixture_answers(*part));
    // A timed attempt of part A: five questions shown and answered.
    attempts::SqliteAttemptLog log(work() / "attempts.db", [] { return std::int64_t{1797930000}; });
    const content::TestProfile& a = *one.parts[0];
    log.start({"Test One", std::string(a.test_id), std::string(a.block_file_stem), attempts::Mode::testing,
               0.0, std::vector<std::string>(static_cast<std::size_t>(a.total_questions), "-"), 0});
    for (int q = 1; q <= 5; ++q) {
      const double at = 40.0 * (q - 1);
      log.record({attempts::EventKind::enter, at, q, 1, 0, 0, ""});
      log.record({attempts::EventKind::response, at + 10.0 * q, q, 1, 'A', 1, "A"});
      log.record({attempts::EventKind::leave, at + 10.0 * q + 1, q, 1, 0, 0, ""});
    }
    log.finish(attempts::Ending::quit, 200.0);
  }
  fs::path work() const { return dir_.path() / "data" / "pacemark"; }
  fs::path page() const { return dir_.path() / "report.html"; }

  std::string make_report() {
    int status = 0;
    const std::string out =
        run_command("(cd '" + dir_.path().string() + "' && env -i PATH=/usr/bin:/bin HOME='" +
                        dir_.path().string() + "' XDG_DATA_HOME='" + (dir_.path() / "data").string() + "' '" +
                        (suite_dir() / "pacemark").string() + "' report --name 'Sam Student' --output '" +
                        page().string() + "' 2>&1 >/dev/null)",
                    &status);
    EXPECT_EQ(status, 0) << out;
    // Only what was asked for goes to stdout; the word where it went, to stderr.
    EXPECT_EQ(out, "pacemark: the report is in " + page().string() + "\n");
    return read_whole(page());
  }
  testing::TempDir dir_;
};

TEST_F(PrintableReport, NeedsNothingOutsideTheFile) {
  const std::string html = make_report();
  for (const char* outside : {"http:", "https:", "src=", "url(", "<link", "<script", "@import", "href="})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  EXPECT_NE(html.find("Content-Security-Policy"), std::string::npos);
  EXPECT_NE(html.find("<svg"), std::string::npos);
}

TEST_F(PrintableReport, PrintsOnLetterAndA4WithTheScoresAMissedQuestionAndItsExplanation) {
  const std::string html = make_report();

  // The scores the scoring layer gives the logged timed attempt: verbal
  // projected from part A, whose first section it reached; math not taken,
  // since it never reached section 2, whatever the answer files hold.
  const content::CatalogueTest& one = *content::kCatalogue[0];
  const scoring::TestScore score =
      scoring::latest_test_score(one, attempts::AttemptStore(work() / "attempts.db"));
  const scoring::SubjectScore& verbal = score.subjects[0];
  ASSERT_EQ(verbal.basis, scoring::ScoreBasis::projected_from_part_a);
  EXPECT_EQ(score.subjects[1].basis, scoring::ScoreBasis::not_taken);
  const std::vector<std::string> expected = {
      "Verbal " + std::to_string(verbal.score) + " " + std::to_string(verbal.low) + "-" +
          std::to_string(verbal.high) + " projected from part A",
      "not taken in Testing Mode",
      "For Sam Student.",
      "What to do next",
      "Take Test One, part B in Testing Mode",
  };
  // Question 1 of part A, missed: its stem and the explanation of its key.
  const content::TestProfile& a = *one.parts[0];
  std::string stem, why;
  {
    const std::string block = read_whole(suite_dir() / content::block_file_name(a.block_file_stem, 0));
    const content::BlockTexts texts = content::parse_block(block);
    stem = flowing(texts.text[content::kStemItem][1]);
    why = flowing(
        texts.text[static_cast<std::size_t>(content::kFirstWhyItem + (a.correct_letter(1) - 'A'))][1]);
  }
  const std::string why_start = why.substr(0, why.find(' ', 40));

  for (const char* paper : {"letter", "A4"}) {
    SCOPED_TRACE(paper);
    const fs::path sized = dir_.path() / (std::string(paper) + ".html");
    std::string copy = html;
    copy.insert(copy.find("</head>"), std::string("<style>@page { size: ") + paper + "; }</style>");
    std::ofstream(sized, std::ios::binary) << copy;
    const fs::path pdf = dir_.path() / (std::string(paper) + ".pdf");
    const Browser browser = print_to_pdf(sized, pdf);
    ASSERT_EQ(browser.status, 0) << browser.log;
    EXPECT_FALSE(has_console_message(browser.log)) << browser.log;
    const int pages = page_count(pdf);
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 30);
    const std::string text = flowing(run_command("pdftotext '" + pdf.string() + "' -"));
    for (const std::string& score : expected)
      EXPECT_NE(text.find(score), std::string::npos) << score << "\n" << text;
    EXPECT_NE(text.find(stem), std::string::npos) << stem;
    EXPECT_NE(text.find(why_start), std::string::npos) << why_start << "\n" << text.substr(0, 3000);
    EXPECT_NE(text.find("Pace of the latest timed sections"), std::string::npos);
    EXPECT_NE(text.find("question of section 1"), std::string::npos);
    EXPECT_NE(text.find("Score history"), std::string::npos);
    // Only the tests taken, and no internal part ids.
    EXPECT_EQ(text.find("Test Two"), std::string::npos);
    EXPECT_EQ(text.find("part 5A"), std::string::npos);
  }
}

// The console check above can see: a page that asks for an image outside
// the file under the same policy logs it.
// The class report from two students' exports, made by the command itself:
// self-contained, and printed on Letter and A4 with its tables.
TEST_F(PrintableReport, TheClassReportFromTheStudentsExportsPrints) {
  const std::string pacemark = "env -i PATH=/usr/bin:/bin HOME='" + dir_.path().string() +
                               "' XDG_DATA_HOME='" + (dir_.path() / "data").string() + "' '" +
                               (suite_dir() / "pacemark").string() + "' ";
  int status = 0;
  for (const char* name : {"Sam", "Robin"}) {
    const std::string out = run_command(pacemark + "export --format json --name " + name + " -o '" +
                                            (dir_.path() / (std::string(name) + ".json")).string() + "'",
                                        &status);
    ASSERT_EQ(status, 0) << out;
  }
  std::ofstream(dir_.path() / "torn.json") << "{\"format\": \"pacemark-export\", \"vers";
  const fs::path page = dir_.path() / "class.html";
  const std::string out =
      run_command("(cd '" + dir_.path().string() + "' && " + pacemark +
                      "class Sam.json Robin.json torn.json -o class.html 2>&1 >/dev/null)",
                  &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out,
            "pacemark: left out torn.json: is not valid JSON (damaged?)\npacemark: the class report is in "
            "class.html\n");
  const std::string html = read_whole(page);
  for (const char* outside : {"http:", "https:", "src=", "url(", "<link", "<script", "@import", "href="})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  for (const char* paper : {"letter", "A4"}) {
    SCOPED_TRACE(paper);
    const fs::path sized = dir_.path() / (std::string("class-") + paper + ".html");
    std::string copy = html;
    copy.insert(copy.find("</head>"), std::string("<style>@page { size: ") + paper + "; }</style>");
    std::ofstream(sized, std::ios::binary) << copy;
    const fs::path pdf = dir_.path() / (std::string("class-") + paper + ".pdf");
    const Browser browser = print_to_pdf(sized, pdf);
    ASSERT_EQ(browser.status, 0) << browser.log;
    EXPECT_FALSE(has_console_message(browser.log)) << browser.log;
    EXPECT_GE(page_count(pdf), 2);
    const std::string text = flowing(run_command("pdftotext '" + pdf.string() + "' -"));
    for (const char* part : {"class report", "Sam", "Robin", "torn.json", "Skill areas by accuracy",
                             "The questions missed most", "Every question"})
      EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

TEST(PrintableReportCheck, ARequestOutsideTheFileIsAConsoleMessage) {
  testing::TempDir dir;
  const fs::path page = dir.path() / "outside.html";
  std::ofstream(page)
      << "<!DOCTYPE html><html><head><meta http-equiv=\"Content-Security-Policy\" "
         "content=\"default-src 'none'\"></head><body><img src=\"https://example.invalid/a.png\">"
         "</body></html>";
  const Browser browser = print_to_pdf(page, dir.path() / "outside.pdf");
  EXPECT_TRUE(has_console_message(browser.log)) << browser.log;
}

// The User's Manual's HTML: the report's style sheet, its tables, and a
// clean print.
TEST(ManualHtml, PrintsInTheReportsStyleWithItsSkillCharts) {
  const fs::path manual = fs::path(PACEMARK_DOC_DIR) / "manual.html";
  const std::string html = read_whole(manual);
  EXPECT_NE(html.find(read_whole(PACEMARK_PRINT_CSS)), std::string::npos) << "not the report's style";
  EXPECT_NE(html.find("<table>"), std::string::npos);
  for (const char* outside : {"http:", "https:", "src=", "<script", "<link"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  testing::TempDir dir;
  const Browser browser = print_to_pdf(manual, dir.path() / "manual.pdf");
  ASSERT_EQ(browser.status, 0) << browser.log;
  EXPECT_FALSE(has_console_message(browser.log)) << browser.log;
  const std::string text = flowing(run_command("pdftotext '" + (dir.path() / "manual.pdf").string() + "' -"));
  EXPECT_NE(text.find("Keeping track: the skill charts"), std::string::npos);
  EXPECT_NE(text.find("Test One: verbal skill chart"), std::string::npos);
}

}  // namespace
}  // namespace pacemark::e2e
