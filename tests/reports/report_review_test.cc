// The incorrect answers of a report open in the review: Tab lights the next
// number listed, Space opens it, Esc comes back to the report.
#include <gtest/gtest.h>

#include "study/question_review.h"
#include "tests/reports/report_runs.h"
#include "tests/support/section_files.h"

namespace pacemark::testing {
namespace {

// The verbal report with questions 3 and 7 of section 1 and question 2 of
// section 4 answered wrong, on the test program's fixture files.
HeadlessRun& verbal_report(HeadlessRun& run, std::string_view keys) {
  auto wrong = [](const content::TestProfile& p, int q) {
    return std::string(1, p.correct_letter(q) == 'A' ? 'B' : 'A');
  };
  std::vector<std::string> a(75, "-");
  a[2] = wrong(content::kProfile5A, 3);
  a[6] = wrong(content::kProfile5A, 7);
  std::vector<std::string> b(70, "-");
  b[1] = wrong(content::kProfile5B, 2);
  pacemark::testing::write_section_files(run.dir(), content::kProfile5A, a);
  pacemark::testing::write_section_files(run.dir(), content::kProfile5B, b);
  run.backend.type(std::string("<Enter><Enter><Enter>") + std::string(keys));
  run.run([](Console& console, ProgramControl& control) {
    reports::report_main(
        console, control, kVerbalBuild.profile, kVerbalBuild.layout,
        [&](std::string_view file, int q) { study::review_part_question(console, control, file, q); });
  });
  return run;
}

TEST(ReportReview, TabLightsTheNextIncorrectAnswer) {
  HeadlessRun plain("SKORE51");
  verbal_report(plain, "");
  const Screen as_specified = plain.console.screen();
  EXPECT_EQ(plain.text_at(3, 25, 30), "QUESTIONS ANSWERED INCORRECTLY");

  HeadlessRun first("SKORE51");
  verbal_report(first, "<Tab>");
  EXPECT_EQ(first.colour(6, 24), InverseText);
  EXPECT_EQ(first.colour(6, 28), NormalText);
  EXPECT_EQ(first.trimmed_row(14), std::string(22, ' ') + "[Tab] Next question   [Space] Open it");

  HeadlessRun around("SKORE51");
  verbal_report(around, "<Tab><Tab><Tab><Tab>");
  EXPECT_EQ(around.colour(6, 24), InverseText);  // after the last, the first again
  EXPECT_EQ(around.tone_count(100), 0);

  // Space before Tab is refused and the screen stays as it was.
  HeadlessRun refused("SKORE51");
  verbal_report(refused, " ");
  EXPECT_EQ(refused.tone_count(100), 1);
  EXPECT_EQ(refused.console.screen(), as_specified);
}

TEST(ReportReview, SpaceOpensTheQuestionAndEscComesBack) {
  HeadlessRun part_a("SKORE51");
  verbal_report(part_a, "<Tab><Tab> ");
  EXPECT_EQ(part_a.text_at(1, 21, 10), "QUESTION 7");
  EXPECT_EQ(part_a.text_at(1, 55, 21), " Test One: Section 1 ");
  EXPECT_EQ(part_a.text_at(2, 16, 14), "Missed: 2 of 2");

  HeadlessRun part_b("SKORE51");
  verbal_report(part_b, "<Tab><Tab><Tab> ");
  EXPECT_EQ(part_b.text_at(1, 21, 10), "QUESTION 2");
  EXPECT_EQ(part_b.text_at(1, 55, 21), " Test One: Section 4 ");
  EXPECT_EQ(part_b.text_at(2, 16, 14), "Missed: 1 of 1");

  HeadlessRun back("SKORE51");
  verbal_report(back, "<Tab> <PgDn><Esc>");
  EXPECT_EQ(back.text_at(3, 25, 30), "QUESTIONS ANSWERED INCORRECTLY");
  EXPECT_EQ(back.colour(6, 24), InverseText);
  // Enter still goes on to the score menu.
  HeadlessRun on("SKORE51");
  verbal_report(on, "<Tab> <Esc><Enter>");
  EXPECT_EQ(on.handed_over_to(), "SKORE5");
}

}  // namespace
}  // namespace pacemark::testing
