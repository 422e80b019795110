// The test program read out as lines of text: what the reading backend
// writes for a question screen, an answer, a jump, the five-minute warning
// and the end of a timed section, line for line. Each case runs the program
// twice on the headless console, to the screen before and to the screen
// after the keys, and reads the two as the backend would, with the
// sentences the program announced in between.
#include <gtest/gtest.h>

#include "backends/screen_reading.h"
#include "tests/practice/practice_run.h"

namespace pacemark::practice::testing {
namespace {

struct Reading {
  std::vector<std::string> before;  // the first screen, read whole
  std::vector<std::string> after;   // what the keys changed
};

// Reads the screen the keys `to` lead to, then what `more` changes of it.
Reading read_out(std::string_view to, std::string_view more) {
  PracticeRun first;
  first.backend.set_shows_colours(false);
  first.start_on_fixture(to);
  PracticeRun second;
  second.backend.set_shows_colours(false);
  second.start_on_fixture(std::string(to) + std::string(more));
  ScreenReading reading;
  Reading out;
  for (const std::string& sentence : first.backend.announcements()) reading.announce(sentence);
  out.before = reading.read(first.console.screen());
  const std::vector<std::string>& said = second.backend.announcements();
  for (std::size_t i = first.backend.announcements().size(); i < said.size(); ++i) reading.announce(said[i]);
  out.after = reading.read(second.console.screen());
  return out;
}

using Lines = std::vector<std::string>;

const Lines kQuestionOne{
    "",
    "Question 1 of 40",
    "QUESTION 1  Test One: Section 1",
    "30 MINUTES LEFT 12:00:00",
    "Stem of question 1",
    "(A) Choice A of 1",
    "(B) Choice B of 1",
    "(C) Choice C of 1",
    "(D) Choice D of 1",
    "(E) Choice E of 1",
    "(P) Pass",
};

struct ReadingCase {
  const char* name;
  const char* to;    // keys after the mode menu to the first screen
  const char* more;  // the keys whose change is read
  Lines after;
};

TEST(ScreenReading, NewScreensWholeAndKeysAsWhatTheyChanged) {
  const ReadingCase cases[] = {
      {"an answer",
       "",
       "C",
       {"Answer C selected", "selected  (C) Choice C of 1",
        "[Left] Last passed  [Right] Next passed  [Up] End of section  [Enter] Next question: 2"}},
      {"a pass",
       "",
       "P",
       {"Question passed", "selected  (P) Pass",
        "[Left] Last passed  [Right] Next passed  [Up] End of section  [Enter] Next question: 2"}},
      // The clock's seconds and the pace marker are not read; the count
      // that matters is announced.
      {"the clock ticking", "", "<wait:65s>", {}},
      {"the warning", "", "<wait:1500s>", {"5 minutes left"}},
      {"a number typed",
       "A",
       "1",
       {"[Left] Last passed  [Right] Next passed  [Up] End of section  [Enter] Next question: 1"}},
      {"a jump",
       "A",
       "12<Enter>",
       {"", "Question 12 of 40", "QUESTION 12  Test One: Section 1", "30 MINUTES LEFT 12:00:00",
        "Stem of question 12", "(A) Choice A of 12", "(B) Choice B of 12", "(C) Choice C of 12",
        "(D) Choice D of 12", "(E) Choice E of 12", "(P) Pass",
        "[F3] Shows the directions of these questions"}},
      {"time up",
       "",
       "<wait:1800s>",
       {"", "5 minutes left", "Time is up!", "Hit any key to continue ... ..."}},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Reading r = read_out(keys(kTesting, c.to), c.more);
    if (std::string_view(c.to).empty()) {
      EXPECT_EQ(r.before, kQuestionOne);
    }
    EXPECT_EQ(r.after, c.after);
  }
}

// Without colours the selected and the tried choices say so in words; with
// them the screen is as it always was.
TEST(ScreenReading, WithoutColoursTheChoicesSayWhatTheirColourWould) {
  PracticeRun plain;
  plain.backend.set_shows_colours(false);
  plain.start_on_fixture(keys(kLearning, "P"));
  EXPECT_EQ(plain.row(18).substr(0, 24), "    selected   (P) Pass ");
  PracticeRun coloured;
  coloured.start_on_fixture(keys(kLearning, "P"));
  EXPECT_EQ(coloured.row(18).substr(0, 24), std::string(15, ' ') + "(P) Pass ");
  EXPECT_EQ(coloured.colour(18, 16), AccentText);
  // Learning Mode: a wrong try, then the question again.
  PracticeRun tried;
  tried.backend.set_shows_colours(false);
  tried.start_on_fixture(keys(kLearning, "AxYB"));
  EXPECT_EQ(tried.row(8).substr(0, 20), "       tried   (A) C");
}

}  // namespace
}  // namespace pacemark::practice::testing
