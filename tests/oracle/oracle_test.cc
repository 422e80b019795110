// The terminal oracle over the suite: the end-to-end walks and random keys,
// on every kind of terminal; any cell the terminal shows unlike the model
// fails, with both pictures and the steps that led there.
#include <gtest/gtest.h>

#include "tests/oracle/terminal_oracle.h"
#include "tests/support/temp_dir.h"

namespace pacemark::oracle {
namespace {

const std::filesystem::path kLauncher = std::filesystem::path(PACEMARK_SUITE_DIR) / "pacemark";

std::string all(const std::vector<std::string>& failures) {
  std::string out;
  for (const std::string& f : failures) out += f + "\n";
  return out;
}

class OnEveryTerminal : public ::testing::TestWithParam<TerminalKind> {};

// Keys, then the text the terminal shows once they are taken.
struct Step {
  const char* keys;
  const char* shows;
};

::testing::AssertionResult walk(Oracle& oracle, std::initializer_list<Step> steps) {
  for (const Step& step : steps) {
    oracle.type_script(step.keys);
    if (!oracle.wait_for(step.shows))
      return ::testing::AssertionFailure() << "after " << step.keys << " no \"" << step.shows << "\"\n"
                                           << oracle.picture();
  }
  return ::testing::AssertionSuccess();
}

// The walks of the end-to-end tests, through the launcher: the title and
// its help, the main menu, a test part with its menus (a tone before the
// mode menu), the directions, answers, passes and jumps, the passage, the
// map, the help, a window too small with a key typed blind, a stop, the
// quit prompt declined and taken, the score analysis with a report.
TEST_P(OnEveryTerminal, TheEndToEndWalksShowWhatTheModelHolds) {
  testing::TempDir work;
  Oracle oracle(GetParam(), work.path());
  oracle.start(kLauncher);
  ASSERT_TRUE(walk(oracle, {{"", "Continue"},
                            {"<F1>x", "Continue"},
                            {"<Enter>", "Main Menu"},
                            {"x<F1>x1", "Part A"},
                            {"A", "Take test"},
                            {"xA", "Testing Mode"},
                            {"<F1>xA", "Hit any key"}}));
  for (int page = 0; page < 10 && oracle.picture().find("QUESTION 1") == std::string::npos; ++page)
    oracle.type("x");
  ASSERT_TRUE(walk(oracle, {{"C<Enter>", "QUESTION 2"},
                            {"<F3>", "The directions again"},
                            {"<Enter><Left><Esc>", "QUESTION 2"},
                            {"P<Enter>", "QUESTION 3"},
                            {"A<Left>", "QUESTION 2"},
                            {"<F2>", "Question map"},
                            {"<Down><Down><Right><Enter>", "QUESTION"},
                            {"<F1>xB5<Enter>", "QUESTION 5"}}));
  oracle.resize(79, 25);
  oracle.type("c");
  oracle.resize(60, 20);
  oracle.resize(kColumns, kRows);
  oracle.stop_and_continue();
  ASSERT_TRUE(
      walk(oracle, {{"D<Up>", "Leave this section"}, {"N<Esc>", "Quit to main menu"}, {"N<Esc>", "Quit"}}));
  oracle.type("Y");
  EXPECT_TRUE(oracle.shown_since_last_key(24, 41, " Y ")) << "the yes of the quit prompt was never shown\n"
                                                          << oracle.picture();
  ASSERT_TRUE(walk(oracle, {{"", "Main Menu"},
                            {"1", "Score analysis"},
                            {"C", "core"},
                            {"A", "REMEMBER"},
                            {"<Enter>", "SAT SCORE"},
                            {"<Enter>", "SKILL AREAS"},
                            {"<Esc>", "Quit to main menu"},
                            {"Y", "Main Menu"},
                            {"R", ""},
                            {"<Esc><Esc><Esc>P", ""},
                            {"<Enter><Esc><Esc><Esc>", ""}}));
  EXPECT_TRUE(oracle.failures().empty()) << all(oracle.failures());
}

TEST_P(OnEveryTerminal, RandomKeysShowWhatTheModelHolds) {
  testing::TempDir work;
  Oracle oracle(GetParam(), work.path());
  random_walk(oracle, kLauncher, 20270102,
              [&](long steps) { return steps < 400 && oracle.failures().empty(); });
  EXPECT_TRUE(oracle.failures().empty()) << all(oracle.failures());
}

INSTANTIATE_TEST_SUITE_P(Terminals, OnEveryTerminal, ::testing::ValuesIn(terminal_kinds()),
                         [](const ::testing::TestParamInfo<TerminalKind>& info) {
                           std::string name;
                           for (char c : info.param.name)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace pacemark::oracle
