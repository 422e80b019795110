// Signals that end a program when it does not handle them, sent to the real
// programs: each gives the shell its terminal back as it was, on its own
// screen with the cursor shown, and the test program keeps its answers.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

std::string answer_lines(int count, const char* text) {
  std::string out;
  for (int i = 0; i < count; ++i) out.append(text).append("\r\n");
  return out;
}

struct Ending {
  int signal;
  // Else it is taken for a crash, which cannot wait for the key poll: the
  // terminal is given back at once and the file stays as it was, whole.
  bool ends_at_the_key_poll;
};

class EndingSignal : public ::testing::TestWithParam<Ending> {};

TEST_P(EndingSignal, GivesTheTerminalBackAndKeepsTheAnswers) {
  const int sig = GetParam().signal;
  // The shell ignores the signal itself so that it lives on to compare the modes.
  TerminalSession session("trap '' " + std::to_string(sig) +
                          "; printf 'C\\n' > T5A; i=1; while [ $i -lt 75 ]; do " +
                          "printf -- '-\\n' >> T5A; i=$((i+1)); done; " +
                          between_mode_checks("'" + (suite_dir() / "QVT5A").string() + "'"));
  ASSERT_TRUE(session.wait_for_text("[B]   Erase existing answers")) << session.dump();
  ASSERT_TRUE(session.alternate_screen());
  int pid = session.child_pid();
  ASSERT_GT(pid, 0);
  run_command("kill -" + std::to_string(sig) + " " + std::to_string(pid));
  ASSERT_TRUE(session.wait_for_text("modes-checked")) << session.dump();
  expect_modes_unchanged(session);
  EXPECT_FALSE(session.alternate_screen());
  EXPECT_TRUE(session.cursor_shown());
  std::string lf_lines = "C\n";
  for (int i = 0; i < 74; ++i) lf_lines += "-\n";
  // Saved as a quit would, in the program's own layout.
  EXPECT_EQ(read_whole(session.work_dir() / "T5A"),
            GetParam().ends_at_the_key_poll ? "C\r\n" + answer_lines(74, "-") : lf_lines);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignal,
    ::testing::Values(Ending{SIGUSR1, true}, Ending{SIGUSR2, true}, Ending{SIGALRM, true},
                      Ending{SIGVTALRM, true}, Ending{SIGPROF, true}, Ending{SIGXCPU, true},
                      Ending{SIGIO, true}, Ending{SIGPWR, true}, Ending{SIGRTMIN, true},
                      Ending{SIGRTMAX, true}, Ending{SIGTRAP, false}, Ending{SIGSYS, false}),
    [](const auto& info) {
      const char* name = sigabbrev_np(info.param.signal);
      return name != nullptr ? std::string(name) : "RT" + std::to_string(info.param.signal);
    });

// A file-size limit fails the save like a full disk: the error screen says
// so, the old file stays whole, and the program ends with status 1.
TEST(FileSizeLimit, ReachesTheErrorScreenAsAFailedWrite) {
  TerminalSession session(
      "printf 'C\\r\\n' > T5A; i=1; while [ $i -lt 75 ]; do printf -- '-\\r\\n' >> T5A; "
      "i=$((i+1)); done; (ulimit -f 0; exec '" +
      (suite_dir() / "QVT5A").string() + "')");
  ASSERT_TRUE(session.wait_for_text("[B]   Erase existing answers")) << session.dump();
  session.type("BY");
  ASSERT_TRUE(session.wait_for_text("Hit any key to continue")) << session.dump();
  EXPECT_EQ(session.screen()[11], std::string(21, ' ') + "Error" + std::string(21, ' ') + "61")
      << session.dump();
  session.type("x");
  ASSERT_TRUE(session.wait_for_text("[exit 1]")) << session.dump();
  EXPECT_EQ(read_whole(session.work_dir() / "T5A"), "C\r\n" + answer_lines(74, "-"));
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(session.work_dir()))
    if (entry.path().filename().string().starts_with(".T5A.") && entry.path().filename() != ".T5A.lock")
      ++entries;
  EXPECT_EQ(entries, 0) << "no temporary file left";
}

}  // namespace
}  // namespace pacemark::e2e
