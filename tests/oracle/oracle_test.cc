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

// The walks of the end-to-end tests, through the launcher: the title, the
// main menu, a test part in both modes with its menus, answers, jumps,
// passes, help, the map, the passages, tones and a window too small, the
// quit prompt, the score analysis with its reports, the review and the
// progress screens.
TEST_P(OnEveryTerminal, TheEndToEndWalksShowWhatTheModelHolds) {
  testing::TempDir work;
  Oracle oracle(GetParam(), work.path());
  oracle.start(kLauncher);
  oracle.type_script("<F1>x<Enter>x<F1><Esc>A");
  // The test menu: a refused key's tone, then the mode menu in its colours.
  oracle.type_script("xA<F1>xA");
  // Directions, then the questions: answers, passes, jumps, the map, the
  // passage and the help.
  oracle.type_script("x<F3>xC<Enter>D<Enter>P<Enter>A<Enter><Left>x<Right>5<Enter>B<Enter>");
  oracle.type_script("<F2><Down><Down><Enter>C<Enter><F2><Esc><F1>x<F3><PgDn><Esc>");
  oracle.resize(79, 25);
  oracle.type("c");
  oracle.resize(kColumns, kRows);
  oracle.stop_and_continue();
  oracle.type_script("<Up>N<Esc>N<Esc>");
  oracle.type("Y");
  EXPECT_TRUE(oracle.shown_since_last_key(24, 41, " Y ")) << "the yes of the quit prompt was never shown\n"
                                                          << oracle.picture();
  // Learning Mode on part B: wrong tries, hints, the verdicts.
  oracle.type_script("BAB<Enter>xAx<Enter>BNCx<Enter>DY<Esc>Y");
  // The score analysis and its reports, the review, the progress screens.
  oracle.type_script("CA<Enter><Enter><Tab> <Esc><Enter><Esc>YB<Enter><Esc>Y<Esc>");
  oracle.type_script("RA<Enter><Enter><Right><Left><PgDn>3<Enter>R<Esc><Esc><Esc>");
  oracle.type_script("P<Enter><Esc>M<Esc><Esc><Esc>");
  oracle.type_script("<Esc>Y<Esc>");
  EXPECT_TRUE(oracle.failures().empty()) << all(oracle.failures());
  EXPECT_GT(oracle.echoes(), 50);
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
