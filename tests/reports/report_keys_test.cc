// Moving through the report: the state table, the quit question, refused keys.
#include <gtest/gtest.h>

#include <string>

#include "tests/reports/report_pictures.h"
#include "tests/support/help_checks.h"

namespace pacemark::testing {
namespace {

// Keys that lead from the start to each screen (with a wrong answer on file).
const char* keys_to(std::string_view screen) {
  if (screen == "Score") return "<Enter>";
  if (screen == "Skills") return "<Enter><Enter>";
  if (screen == "IncorrectAnswers") return "<Enter><Enter><Enter>";
  return "";
}

const char* const kScreens[] = {"Reminder", "Score", "Skills", "IncorrectAnswers"};

AnswerFiles one_wrong(const ReportBuild& build) {
  AnswerFiles files(build);
  files.right(1).wrong(2);
  return files;
}

struct Case {
  const char* from;
  const char* keys;
  const char* next;  // a screen, or "-> PROGRAM" for a hand-over
  bool any_wrong = true;
};

// Stay: the same screen, its footer drawn again. Esc then a no stays too.
const Case kStateTable[] = {
    {"Reminder", "<Enter>", "Score"},
    {"Reminder", "<Up>", "-> SKORE5"},
    {"Reminder", "<Esc>y", "-> MENU5"},
    {"Reminder", "<Esc>n", "Reminder"},
    {"Reminder", "x", "Reminder"},
    {"Score", "<Enter>", "Skills"},
    {"Score", "<Up>", "Reminder"},
    {"Score", "<Esc>Y", "-> MENU5"},
    {"Score", "<Esc>N", "Score"},
    {"Score", "<Down>", "Score"},
    {"Skills", "<Enter>", "IncorrectAnswers"},
    {"Skills", "<Enter>", "-> SKORE5", false},
    {"Skills", "<Up>", "Score"},
    {"Skills", "<Esc>y", "-> MENU5"},
    {"Skills", "<Esc><Enter>", "Skills"},
    {"Skills", "1", "Skills"},
    {"IncorrectAnswers", "<Enter>", "-> SKORE5"},
    {"IncorrectAnswers", "<Up>", "Skills"},
    {"IncorrectAnswers", "<Esc>y", "-> MENU5"},
    {"IncorrectAnswers", "<Esc>n", "IncorrectAnswers"},
    {"IncorrectAnswers", "<Left>", "IncorrectAnswers"},
};

TEST(ReportKeys, StateTable) {
  for (const Looks* looks : kAllLooks) {
    for (const Case& c : kStateTable) {
      SCOPED_TRACE(std::string(looks->build.name) + " " + c.from + " " + c.keys);
      HeadlessRun run(looks->build.name);
      if (c.any_wrong) {
        one_wrong(looks->build).write(run);
      } else {
        AnswerFiles(looks->build).right(1).write(run);
      }
      run_report(run, looks->build, std::string(keys_to(c.from)) + c.keys);
      const std::string next = c.next;
      if (next.starts_with("-> ")) {
        EXPECT_EQ(run.handed_over_to(), next.substr(3));
        continue;
      }
      ASSERT_TRUE(run.script_ended());
      EXPECT_EQ(report_screen(run), next);
      ScreenPicture footer;
      if (next == "Reminder")
        short_footer(footer, *looks);
      else
        long_footer(footer);
      EXPECT_EQ(run.row(24), footer.screen().row_text(24));
      const bool refused =
          c.keys[0] != '<' || std::string_view(c.keys) == "<Down>" || std::string_view(c.keys) == "<Left>";
      EXPECT_EQ(run.tone_count(100), refused ? 1 : 0);
    }
  }
}

// Up on the Score screen starts the report over: the files are read again
// when the Score screen comes back. Up on the Skills screen keeps the answers.
TEST(ReportKeys, OnlyUpOnTheScoreScreenReadsTheFilesAgain) {
  struct Reads {
    const char* keys;
    int reads;
  };
  const Reads cases[] = {
      {"<Enter>", 1},
      {"<Enter><Up>", 1},
      {"<Enter><Up><Enter>", 2},
      {"<Enter><Enter><Up>", 1},
      {"<Enter><Enter><Enter><Up><Up><Enter><Enter>", 1},
  };
  for (const Looks* looks : kAllLooks) {
    for (const Reads& c : cases) {
      SCOPED_TRACE(std::string(looks->build.name) + " " + c.keys);
      HeadlessRun run(looks->build.name);
      one_wrong(looks->build).write(run);
      run_report(run, looks->build, c.keys);
      EXPECT_EQ(run.files.attempts(Operation::read_file, "T5A"), c.reads);
      EXPECT_EQ(run.files.attempts(Operation::read_file, "T5B"), c.reads);
    }
  }
}

// Going back and forth draws the same numbers and priorities again.
TEST(ReportKeys, BackAndForthShowsTheSameScreens) {
  struct Same {
    const char* keys;
    const char* as;
  };
  const Same cases[] = {
      {"<Enter><Enter><Up>", "<Enter>"},
      {"<Enter><Enter><Up><Enter>", "<Enter><Enter>"},
      {"<Enter><Enter><Enter><Up>", "<Enter><Enter>"},
      {"<Enter><Up>", ""},
  };
  for (const Looks* looks : kAllLooks) {
    for (const Same& c : cases) {
      SCOPED_TRACE(std::string(looks->build.name) + " " + c.keys);
      HeadlessRun there(looks->build.name), again(looks->build.name);
      one_wrong(looks->build).write(there);
      one_wrong(looks->build).write(again);
      run_report(there, looks->build, c.as);
      run_report(again, looks->build, c.keys);
      EXPECT_TRUE(again.console.screen() == there.console.screen());
    }
  }
}

// Caps Lock is forced before every poll: "h" arrives as "H" and Shift+h as
// "h". Both are refused, so a letter never passes for the up arrow.
TEST(ReportKeys, LetterHIsRefusedOnEveryScreen) {
  for (const Looks* looks : kAllLooks) {
    for (const char* screen : kScreens) {
      SCOPED_TRACE(std::string(looks->build.name) + " " + screen);
      HeadlessRun plain(looks->build.name), with_h(looks->build.name);
      one_wrong(looks->build).write(plain);
      one_wrong(looks->build).write(with_h);
      run_report(plain, looks->build, keys_to(screen));
      run_report(with_h, looks->build, std::string(keys_to(screen)) + "hHh");
      ASSERT_TRUE(with_h.script_ended());
      EXPECT_TRUE(with_h.console.screen() == plain.console.screen());
      EXPECT_EQ(with_h.backend.sounds(), std::vector<Sound>(3, Sound{Sound::tone, 100, 0.2}));
    }
  }
}

TEST(ReportKeys, QuitQuestionLayout) {
  for (const Looks* looks : kAllLooks) {
    for (const char* screen : kScreens) {
      SCOPED_TRACE(std::string(looks->build.name) + " " + screen);
      HeadlessRun before(looks->build.name), asking(looks->build.name);
      one_wrong(looks->build).write(before);
      one_wrong(looks->build).write(asking);
      run_report(before, looks->build, keys_to(screen));
      // Empty polls in between: the question is drawn again at each one.
      run_report(asking, looks->build, std::string(keys_to(screen)) + "<Esc><wait:3>");
      ScreenPicture row24;
      if (std::string_view(screen) == "Reminder")
        short_footer(row24, *looks);
      else
        long_footer(row24);
      quit_question(row24, *looks);
      EXPECT_TRUE(same_cells(asking.console.screen(), row24, 24, 24));
      // Above the footer nothing changes.
      for (int r = 1; r <= 23; ++r) EXPECT_EQ(asking.row(r), before.row(r));
    }
  }
}

TEST(ReportKeys, QuitQuestionAnswers) {
  enum Then { leaves, asks_again, stays };
  struct Answer {
    const char* keys;
    Then then;
    int tones;
  };
  const Answer answers[] = {
      {"y", leaves, 0}, {"Y", leaves, 0},      {"<Enter>", stays, 0},      {"n", stays, 0},
      {"N", stays, 0},  {"x<Up>y", leaves, 2}, {"<Esc>1h", asks_again, 3}, {"<F8><Enter>", stays, 1},
  };
  for (const Looks* looks : kAllLooks) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(looks->build.name) + " " + a.keys);
      HeadlessRun run(looks->build.name);
      one_wrong(looks->build).write(run);
      run_report(run, looks->build, std::string("<Enter><Esc>") + a.keys);
      EXPECT_EQ(run.tone_count(100), a.tones);
      if (a.then == leaves) {
        EXPECT_EQ(run.handed_over_to(), "MENU5");
        continue;
      }
      ASSERT_TRUE(run.script_ended());
      // Score screen of one right and one wrong answer; on a no the footer
      // covers the question again.
      ScreenPicture expected = score_picture(*looks, 1, 1, looks->build.verbal ? 200 : 260);
      if (a.then == asks_again) quit_question(expected, *looks);
      EXPECT_TRUE(same_cells(run.console.screen(), expected));
    }
  }
}

// There is no error screen: a program that cannot be started ends the report
// with the failure report, and nothing is tried again.
TEST(ReportKeys, AProgramThatCannotStartEndsTheReport) {
  struct Leave {
    const char* keys;
    const char* program;
  };
  const Leave cases[] = {
      {"<Up>", "SKORE5"},
      {"<Enter><Enter><Enter><Enter>", "SKORE5"},
      {"<Enter><Esc>y", "MENU5"},
  };
  for (const Looks* looks : kAllLooks) {
    for (const Leave& c : cases) {
      SCOPED_TRACE(std::string(looks->build.name) + " " + c.keys);
      HeadlessRun run(looks->build.name);
      one_wrong(looks->build).write(run);
      run.backend.fail_start(c.program, code_number(FailureCode::file_not_found));
      run_report(run, looks->build, c.keys);
      EXPECT_EQ(run.outcome().kind, Outcome::failed);
      EXPECT_EQ(run.outcome().report, std::string(looks->build.name) + ": cannot start " + c.program +
                                          ": file not found (error 53)");
      EXPECT_EQ(run.backend.start_attempts(c.program), 1);
      EXPECT_TRUE(run.backend.started().empty());
    }
  }
}

TEST(ReportKeys, HelpOnEveryScreenGivesItBackAsItWas) {
  const char* const names[] = {"the reminder", "your scores", "the skill areas", "the questions missed"};
  for (const ReportBuild* build : kBuilds) {
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(build->name) + " " + kScreens[i]);
      expect_help_round_trip(
          [&](std::string_view keys) {
            auto run = std::make_shared<HeadlessRun>(build->name);
            one_wrong(*build).write(*run);
            run_report(*run, *build, keys);
            return run;
          },
          keys_to(kScreens[i]), names[i]);
    }
  }
}

}  // namespace
}  // namespace pacemark::testing
