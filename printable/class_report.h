// `pacemark class`: a teacher's report from the students' own exports, as one
// printable HTML file: each student's latest scores with their ranges and
// targets, the class's skill areas by accuracy, and for every question of
// every test taken its share right, discrimination, the share of each choice
// and the median seconds, then the questions the class missed most with their
// explanations. Nothing but what the exports hold; students are named only as
// they named themselves (or by their export's file name).
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "printable/class_exports.h"

namespace pacemark::printable {

struct ItemFigures {
  const content::TestProfile* part = nullptr;
  int question = 0;  // the part's own number
  int students = 0;  // who reached its section in a timed attempt
  int right = 0;
  std::array<int, 6> chosen{};  // A to E, then omitted
  // Share right among the top 27 % of the class by the test's right answers,
  // less the share among the bottom 27 %; none with fewer than two students.
  std::optional<double> discrimination;
  std::optional<double> median_seconds;
  char pull = 0;  // the wrong letter chosen most, or 0
};

struct SkillFigures {
  int subject = 0;
  int skill = 0;
  std::string_view name;
  int answered = 0;
  int right = 0;
  int students = 0;    // with an answer in the area
  int under_half = 0;  // of those, with less than half right
};

struct ClassTest {
  const content::CatalogueTest* test = nullptr;
  std::vector<ItemFigures> items;    // part A's questions, then part B's
  std::vector<SkillFigures> skills;  // verbal then math, weakest first
};

struct StudentLine {
  std::string name;
  std::optional<int> target;
  // Per test of the catalogue: the student's score, none when not taken.
  std::vector<std::optional<scoring::TestScore>> tests;
};

struct ClassFigures {
  std::vector<StudentLine> students;
  std::vector<std::string> left_out;  // "FILE: why"
  std::vector<ClassTest> tests;       // the tests any student took timed
};

ClassFigures class_figures(const std::vector<std::filesystem::path>& exports);

// The report; `data` holds the questions' block files.
std::string class_report_html(const ClassFigures& figures, const std::filesystem::path& data,
                              const std::string& today);

}  // namespace pacemark::printable
