// The small routines the screens of the test program share, as a screen
// above them sees them.
#include <gtest/gtest.h>

#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

// Calls the shared screen routines directly on a bare program, once for each build, and checks the
// console they leave behind. Each test passes run_with a body that draws or waits for a key, and
// reads the rows, colours and tones once that body has returned.
class FrameTest : public ::testing::TestWithParam<Build> {
 protected:
  const Build& build() const { return GetParam(); }
};

// The question screen's title bar in the second section, then the footer:
// everything above row 23 stays as drawn.
TEST_P(FrameTest, TitleBarAndFootersOnAQuestionScreen) {
  PracticeRun run(build());
  Screen above;
  run.run_with("", [&](TestProgram& t) {
    const TestProfile& p = t.profile;
    // The title expected below is that of the second section, so the cursor has to stand there
    // before title_bar draws.
    t.state.cursor = {p.second_section_number(), p.section1_size + 1, p.total_questions};
    t.console.set_colour(NormalText);
    t.console.clear_screen();
    title_bar(t, 55);
    t.console.locate(3, 1);
    t.console.print("The question stem.");
    // Copied before the footer is drawn, so that the cell-by-cell comparison shows what the footer
    // alone changed.
    above = t.console.screen();
    continue_footer(t);
  });
  const std::string title =
      " Test One: Section " + std::to_string(build().profile->second_section_number()) + " ";
  // With a one-digit section number the title takes 21 cells, columns 55 to 75, so the colour
  // checks fall on its first and last cell.
  EXPECT_EQ(run.text_at(1, 55, 21), title);
  EXPECT_EQ(run.colour(1, 55), InverseText);
  EXPECT_EQ(run.colour(1, 75), InverseText);
  for (int r = 1; r <= 22; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(run.console.screen().cell(r, c), above.cell(r, c)) << r << "," << c;
  EXPECT_EQ(run.console.screen().row_codes(23), std::string(80, '\xC4'));
  EXPECT_EQ(run.trimmed_row(24), at_column(16, "Hit any key to continue ... ..."));
  EXPECT_EQ(run.console.colour(), NormalText);
}

TEST_P(FrameTest, WaitKey) {
  struct Case {
    const char* keys;
    KeyString key;
    bool quit_declined;
    int refused;
  };
  // In the last case X is refused with one tone and the quit question stays up until <Enter>
  // declines it.
  const Case cases[] = {
      {"x", KeyString("x"), false, 0},         {"<Up>", KeyString(Key::Up), false, 0},
      {"<Enter>", KeyString("\r"), false, 0},  {"<Esc>N", KeyString(), true, 0},
      {"<Esc>X<Enter>", KeyString(), true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    PracticeRun run(build());
    std::optional<KeyString> got;
    run.run_with(c.keys, [&](TestProgram& t) { got = wait_key(t); });
    EXPECT_EQ(run.outcome().kind, Outcome::ended);
    // An empty optional is how wait_key reports a declined quit, as against a key it hands on.
    EXPECT_EQ(!got.has_value(), c.quit_declined);
    if (got) {
      EXPECT_EQ(*got, c.key);
    }
    EXPECT_TRUE(run.rows_blank(1, 22));
    EXPECT_EQ(run.tone_count(200), c.refused);
  }
}

INSTANTIATE_TEST_SUITE_P(Builds, FrameTest, ::testing::ValuesIn(kBuilds),
                         [](const auto& info) { return build_name(info.param); });

}  // namespace
}  // namespace pacemark::practice::testing
