/*
 * Works out advice from the attempt log and lays it out on one screen, where the student can also
 * set a target score. plan_main computes the Advice once, before its loop, so only the target
 * changes while the screen is up. draw_plan clears the screen and calls the section painters,
 * which share a fixed row layout: each list has only the rows up to the next heading. A new target
 * comes from ask_target, goes to the target file and then into the next redraw.
 */
#include "plan/plan.h"

#include <cmath>

#include "coach/advice.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/target_file.h"
#include "control/error_screen.h"
#include "study/study_screens.h"

namespace pacemark::plan {
namespace {

using coach::Advice;
using coach::PointsToWin;

const HelpKey kPlanKeys[] = {
    {"[T]", "Set your target score (200 to 800, each subject)"},
    {"[Esc]", "Back to the main menu"},
};
const std::string_view kPlanNotes[] = {
    "The score is your latest Testing Mode attempt of each part, with one",
    "standard error either side; one part alone gives a projection.",
    "Points to win: the area's questions x your error rate x the points",
    "a right answer earns. The target is kept in your working directory.",
};
constexpr HelpPage kPlanHelp{"what to do next", kPlanKeys, kPlanNotes};

constexpr std::string_view kLegend = "[T] Set your target   [F1] Help   [Esc] Main menu";
constexpr std::string_view kTargetPrompt = "Target score in each subject, 200 to 800: ";
constexpr int kBackspace = 8;
constexpr int kDelete = 127;

std::string subject_word(int subject) {
  return subject == 0 ? "Verbal" : "Math";
}

void draw_score(Console& console, const Advice& advice, std::optional<int> target) {
  std::string heading = advice.test == nullptr ? "No Testing Mode attempt yet"
                                               : std::string(advice.test->title) + ", latest timed attempts";
  // resize cuts as well as pads, so the target text starts at column 51 (3 + 48) whatever the
  // title's length.
  heading.resize(48, ' ');
  heading += target ? "Target: " + std::to_string(*target) + " in each subject" : "No target set: [T]";
  print_at(console, 3, 3, heading, AccentText);
  // With no test chosen, the subject scores are not read at all.
  if (advice.test == nullptr) return;
  for (int s = 0; s < 2; ++s) {
    const scoring::SubjectScore& score = advice.score.subjects[s];
    std::string line = subject_word(s);
    // The fixed widths make columns: the figure starts at 13, the basis at 28 and the comparison
    // with the target at 52.
    line.resize(8, ' ');
    std::string figure = scoring::score_text(score);
    figure.resize(15, ' ');
    line += figure;
    std::string basis(score.basis == scoring::ScoreBasis::not_taken ? "" : scoring::basis_text(score.basis));
    basis.resize(24, ' ');
    line += basis;
    if (target) line += coach::against_target(score, *target);
    print_at(console, 4 + s, 5, line);
  }
}

void draw_wins(Console& console, const Advice& advice) {
  print_at(console, 7, 3, "Where the most points are to be won", AccentText);
  if (advice.wins.empty()) {
    print_at(console, 8, 5, "Nothing answered yet in a timed attempt.");
    return;
  }
  int row = 8;
  // Rows 8 to 11 hold four areas; a fifth would land on row 12, which draw_timing uses for its
  // heading.
  for (const PointsToWin& w : advice.wins) {
    std::string line = std::string(w.skill.name) + " (" + (w.subject == 0 ? "verbal" : "math") + ")";
    line.resize(34, ' ');
    std::string counts =
        std::to_string(w.skill.right) + " of " + std::to_string(w.skill.answered()) + " answered right";
    counts.resize(24, ' ');
    // lround takes halves away from zero, so 12.5 points reads as 13.
    line += counts + "about " + std::to_string(std::lround(w.points)) + " points";
    print_at(console, row++, 5, line);
  }
}

void draw_timing(Console& console, const Advice& advice) {
  print_at(console, 12, 3, coach::timing_heading(advice), AccentText);
  if (advice.timing.empty()) {
    print_at(console, 13, 5, "No timed section yet.");
    return;
  }
  int row = 13;
  // Four sections fit on rows 13 to 16, above the guessing heading on row 17.
  for (const scoring::SectionTiming& t : advice.timing) print_at(console, row++, 5, coach::timing_line(t));
}

void draw_plan(Console& console, const Advice& advice, std::optional<int> target) {
  console.set_colour(NormalText);
  console.clear_screen();
  study::draw_centred_title(console, "What to do next");
  draw_score(console, advice, target);
  draw_wins(console, advice);
  draw_timing(console, advice);
  print_at(console, 17, 3, "Guessing", AccentText);
  int row = 18;
  for (const std::string& line : coach::guessing_lines(advice.guesses)) print_at(console, row++, 5, line);
  // The guessing lines have rows 18 to 20; the next step starts at 21 and has three rows before
  // row 24, where ask_target prompts.
  row = 21;
  for (std::size_t i = 0; i < advice.next_step.size(); ++i)
    print_at(console, row++, 3, (i == 0 ? "Next: " : "      ") + advice.next_step[i], AccentText);
  study::draw_legend(console, kLegend);
}

// No file and a text that parse_target refuses both come back as no target.
std::optional<int> read_target(ProgramControl& control) {
  const std::optional<std::string> text = control.read_file_if_there(content::kTargetFile);
  return text ? content::parse_target(*text) : std::nullopt;
}

// The digits typed on row 24 until Enter (a target on the scale) or Esc.
std::optional<int> ask_target(Console& console) {
  std::string typed;
  for (;;) {
    // The row is wiped on every pass, or a digit removed by backspace would stay on the screen.
    print_at(console, 24, 1, std::string(79, ' '));
    print_at(console, 24, 2, std::string(kTargetPrompt) + typed, AccentText);
    const KeyString key = wait_for_key(console, kPlanHelp);
    if (key == kEsc) return std::nullopt;
    if (key == kEnter) {
      const std::optional<int> target = content::parse_target(typed);
      // A refused number stays in `typed`, so the student can correct it instead of starting
      // again.
      if (target) return target;
      refusal_tone(console, kQuietRefusalHz);
      continue;
    }
    // Terminals differ in sending 8 or 127 for the backspace key, so both delete. The emptiness
    // test guards pop_back, which must not be called on an empty string.
    if ((key == static_cast<char>(kBackspace) || key == static_cast<char>(kDelete)) && !typed.empty()) {
      typed.pop_back();
      continue;
    }
    // Three digits are enough for the top of the scale, 800; a fourth gets the refusal tone.
    if (const std::optional<int> digit = key.digit(); digit && typed.size() < 3) {
      typed += static_cast<char>('0' + *digit);
      continue;
    }
    refusal_tone(console, kQuietRefusalHz);
  }
}

}  // namespace

void plan_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file) {
  // Installed before the start-up and the reading of the log and target, so that a failure there
  // already has its screen.
  control.install_error_screen(
      [&](const Failure& failure) { show_error_screen(console, control, failure.code); });
  console.start_up();
  const attempts::AttemptStore store(log_file);
  const Advice advice = coach::advise(store);
  std::optional<int> target = read_target(control);
  for (;;) {
    draw_plan(console, advice, target);
    // Refused keys stay in this inner loop without a redraw. T breaks out of it even when the
    // prompt was left with Esc, because the redraw is what removes the prompt.
    for (;;) {
      const KeyString key = wait_for_key(console, kPlanHelp);
      if (key == kEsc) {
        show_waiting_screen(console, kTitleWaitingPlace);
        // Neither loop has a way out of plan_main, so leaving the screen rests on this call.
        control.hand_over(study::main_menu_program());
      }
      if (key.is_letter('T')) {
        if (const std::optional<int> chosen = ask_target(console)) {
          control.write_file(content::kTargetFile, content::format_target(*chosen));
          target = chosen;
        }
        break;
      }
      refusal_tone(console, kQuietRefusalHz);
    }
  }
}

}  // namespace pacemark::plan
