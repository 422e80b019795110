// The User's Manual's skill charts are the reports' own: the questions each
// skill area counts, per section, for every test of the catalogue.
#include <gtest/gtest.h>

#include "fixture.h"
#include "tools/manual/skill_charts.h"

namespace pacemark::datatest {
namespace {

TEST(Manual, SkillChartsAreTheReportsOwn) {
  const std::string manual = read_file(PACEMARK_MANUAL);
  ASSERT_NE(manual.find(manual::kChartsBegin), std::string::npos)
      << PACEMARK_MANUAL << " has no skill charts";
  EXPECT_EQ(manual::with_fresh_charts(manual), manual)
      << "the skill charts are stale: cmake --build build --target skill_charts";
}

// A chart lists each skill area once, under its heading, with the section
// numbers of the questions the report counts under it.
TEST(Manual, AChartRowPerSkillArea) {
  const std::string charts = manual::skill_charts_markdown();
  for (const std::string_view row : {"### Test One: verbal skill chart", "### Test Two: math skill chart",
                                     "| **Reading Comprehension** |", "| 12.Roots and Radicals |"})
    EXPECT_NE(charts.find(row), std::string::npos) << row;
  EXPECT_EQ(manual::with_fresh_charts("no block here"), "no block here");
}

}  // namespace
}  // namespace pacemark::datatest
