// The class report from exports the suite itself wrote: each figure of its
// question table against a table worked by hand, the students' scores as
// their own screens gave them, and the exports it cannot read named.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "attempts/sqlite_log.h"
#include "content/catalogue.h"
#include "log_export/log_export.h"
#include "printable/class_report.h"
#include "tests/support/temp_dir.h"

namespace pacemark::printable {
namespace {

namespace fs = std::filesystem;
using attempts::EventKind;

const content::TestProfile& part_a() {
  return *content::kCatalogue[0]->parts[0];
}

char wrong_of(int q) {
  return part_a().correct_letter(q) == 'A' ? 'B' : 'A';
}

// One student's timed attempt of Test One's part A, answering questions 1 to
// 4 of section 1 as `answers` says ('R' right, 'W' wrong, 'P' passed, '-'
// none), one response every 10 seconds; exported as JSON under `name`.
fs::path student(const fs::path& dir, const std::string& name, const std::string& answers) {
  const fs::path work = dir / name;
  fs::create_directories(work);
  {
    attempts::SqliteAttemptLog log(work / "attempts.db", [] { return std::int64_t{1797930000}; });
    log.start({"Test One", "5A", "QVT5A", attempts::Mode::testing, 0, std::vector<std::string>(75, "-"), 0});
    double clock = 0;
    for (int q = 1; q <= 4; ++q) {
      const char a = answers[static_cast<std::size_t>(q - 1)];
      if (a == '-') continue;
      const char letter = a == 'R' ? part_a().correct_letter(q) : a == 'W' ? wrong_of(q) : 'P';
      log.record({EventKind::enter, clock, q, 1, 0, 0, ""});
      clock += 10;
      log.record({EventKind::response, clock, q, 1, letter, 1, std::string(1, letter)});
    }
    log.finish(attempts::Ending::quit, clock);
  }
  std::ostringstream json;
  log_export::export_log(work, log_export::ExportFormat::json, json, name);
  const fs::path file = dir / (name + ".json");
  std::ofstream(file, std::ios::binary) << json.str();
  return file;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

class ClassOfFour : public ::testing::Test {
 protected:
  void SetUp() override {
    files = {student(dir.path(), "Ann", "RRRR"), student(dir.path(), "Bo", "RRWP"),
             student(dir.path(), "Cy", "RWW-")};
    // A fourth student's export of the older layout: version 1, without the
    // name, target and scores a version 2 export adds.
    const fs::path newer = student(dir.path(), "Di", "WWWW");
    std::ifstream in(newer, std::ios::binary);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json = replaced(json, "\"version\": 2", "\"version\": 1");
    json = json.substr(0, json.find(",\n  \"student\"")) + "\n}\n";
    std::ofstream(dir.path() / "di-old.json", std::ios::binary) << json;
    fs::remove(newer);
    files.push_back(dir.path() / "di-old.json");
    // One cut short, one from a newer suite.
    std::ofstream(dir.path() / "cut.json", std::ios::binary) << json.substr(0, 200);
    std::ofstream(dir.path() / "future.json", std::ios::binary)
        << replaced(json, "\"version\": 1", "\"version\": 9");
    files.push_back(dir.path() / "cut.json");
    files.push_back(dir.path() / "future.json");
  }
  testing::TempDir dir;
  std::vector<fs::path> files;
};

// By hand, with the students' right answers Ann 4, Bo 2, Cy 1, Di 0: the top
// and bottom 27 % of four are one student each, Ann and Di.
TEST_F(ClassOfFour, EveryQuestionsFiguresAsWorkedByHand) {
  const ClassFigures figures = class_figures(files);
  ASSERT_EQ(figures.tests.size(), 1u);
  const ClassTest& t = figures.tests[0];
  ASSERT_EQ(t.items.size(), 40u) << "every question of the section reached, none of section 2";
  struct Expected {
    int q;
    int right;
    int wrong;    // all with the same wrong letter
    int omitted;  // passed or never answered
  };
  for (const Expected& e : {Expected{1, 3, 1, 0}, Expected{2, 2, 2, 0}, Expected{3, 1, 3, 0},
                            Expected{4, 1, 1, 2}, Expected{5, 0, 0, 4}}) {
    SCOPED_TRACE(e.q);
    const ItemFigures& item = t.items[static_cast<std::size_t>(e.q - 1)];
    EXPECT_EQ(item.question, e.q);
    EXPECT_EQ(item.students, 4);
    EXPECT_EQ(item.right, e.right);
    EXPECT_EQ(item.chosen[static_cast<std::size_t>(part_a().correct_letter(e.q) - 'A')], e.right);
    EXPECT_EQ(item.chosen[static_cast<std::size_t>(wrong_of(e.q) - 'A')], e.wrong);
    EXPECT_EQ(item.chosen[5], e.omitted);
    EXPECT_EQ(item.pull, e.wrong > 0 ? wrong_of(e.q) : 0);
    // Ann right on all four, Di on none: 1 - 0; nobody answered question 5.
    ASSERT_TRUE(item.discrimination.has_value());
    EXPECT_DOUBLE_EQ(*item.discrimination, e.q <= 4 ? 1.0 : 0.0);
    if (e.q <= 4) {
      ASSERT_TRUE(item.median_seconds.has_value());
      EXPECT_DOUBLE_EQ(*item.median_seconds, 10.0);
    }
  }
  // Antonyms, the area of questions 1 to 4: 7 right of 14 answered (Bo's
  // pass and Cy's blank are no answers); Cy (1 of 3) and Di (0 of 4) under half.
  bool found = false;
  for (const SkillFigures& k : t.skills)
    if (k.name == "Antonyms") {
      found = true;
      EXPECT_EQ(k.answered, 14);
      EXPECT_EQ(k.right, 7);
      EXPECT_EQ(k.students, 4);
      EXPECT_EQ(k.under_half, 2);
    }
  EXPECT_TRUE(found);
}

TEST_F(ClassOfFour, StudentsAsTheyNamedThemselvesAndTheExportsLeftOut) {
  const ClassFigures figures = class_figures(files);
  ASSERT_EQ(figures.students.size(), 4u);
  EXPECT_EQ(figures.students[0].name, "Ann");
  EXPECT_EQ(figures.students[3].name, "di-old") << "an older export without a name: its file's";
  // Each score is the one the student's own log gives.
  for (const char* name : {"Ann", "Bo", "Cy"}) {
    const scoring::TestScore own = scoring::latest_test_score(
        *content::kCatalogue[0], attempts::AttemptStore(dir.path() / name / "attempts.db"));
    const auto line = std::find_if(figures.students.begin(), figures.students.end(),
                                   [&](const StudentLine& s) { return s.name == name; });
    ASSERT_TRUE(line->tests[0].has_value()) << name;
    EXPECT_EQ(scoring::score_text(line->tests[0]->subjects[0]), scoring::score_text(own.subjects[0])) << name;
    EXPECT_EQ(line->tests[0]->subjects[0].basis, scoring::ScoreBasis::projected_from_part_a);
  }
  ASSERT_EQ(figures.left_out.size(), 2u);
  EXPECT_NE(figures.left_out[0].find("cut.json: is not valid JSON"), std::string::npos)
      << figures.left_out[0];
  EXPECT_NE(figures.left_out[1].find("future.json: comes from a newer pacemark (export version 9"),
            std::string::npos)
      << figures.left_out[1];

  const std::string html = class_report_html(figures, dir.path(), "2027-01-02");
  for (const char* text : {"<li>", "cut.json", "Ann", "di-old", "Every question", "The questions missed most",
                           "Skill areas by accuracy"})
    EXPECT_NE(html.find(text), std::string::npos) << text;
  for (const char* outside : {"http:", "https:", "src=", "<script", "<link"})
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

}  // namespace
}  // namespace pacemark::printable
