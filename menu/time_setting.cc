/*
 * Shows the time factor in force and lets the student change it with a digit, saving each change
 * at once. The screen loop reads the factor from the timing file once on entry and keeps it in
 * `now`; an accepted digit replaces `now`, writes the file, and the next pass redraws. The choice
 * rows, their numbers and the accepted digits all follow the order of content::kTimeFactors, while
 * the help and the legend are fixed text that must be kept in step with it.
 */
#include "menu/time_setting.h"

#include <string>

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/profile.h"
#include "content/timing_file.h"
#include "study/study_screens.h"

namespace pacemark::menu {
namespace {

using content::TimeFactor;

constexpr int kFirstChoiceRow = 7;
constexpr int kChoiceColumn = 14;

const HelpKey kTimeKeys[] = {
    {"[1]", "Standard time"},
    {"[2]", "One and a half times the minutes"},
    {"[3]", "Double time"},
    {"[Esc]", "Back to the main menu"},
};
constexpr std::string_view kTimeNotes[] = {
    "Extended time multiplies each timed section's minutes and the pace",
    "allowance of every question; the clock shows the section's own minutes.",
    "It is kept for every later run, and pacemark --time sets it too.",
};
constexpr HelpPage kTimeHelp{"the time for timed sections", kTimeKeys, kTimeNotes};

std::string choice_text(TimeFactor f) {
  // The cast drops any fraction: a product of 37.5 would show as 37.
  const int minutes = static_cast<int>(content::kSectionMinutes * content::factor_value(f));
  const std::string name = f == TimeFactor::standard         ? "Standard time"
                           : f == TimeFactor::one_and_a_half ? "1.5 times"
                                                             : "Double time";
  return name + ": " + std::to_string(minutes) + " minutes a section";
}

TimeFactor read_setting(ProgramControl& control) {
  // A missing file is parsed as empty text, so parse_timing decides the factor for that case too.
  return content::parse_timing(control.read_file_if_there(content::kTimingFile).value_or(""));
}

void draw_time_screen(Console& console, TimeFactor now) {
  console.set_colour(NormalText);
  console.clear_screen();
  study::draw_centred_title(console, " Time for timed sections ");
  print_at(console, 4, 2, "Testing Mode gives each section its minutes and each question its pace");
  print_at(console, 5, 2, "allowance; extended time multiplies both.");
  int row = kFirstChoiceRow;
  int number = 1;
  for (TimeFactor f : content::kTimeFactors) {
    // The setting in force is said in words, not by its colour alone.
    const bool chosen = f == now;
    print_at(console, row, kChoiceColumn - 6, "[" + std::to_string(number++) + "]");
    print_at(console, row, kChoiceColumn, choice_text(f) + (chosen ? "   (now)" : ""),
             chosen ? AccentText : NormalText);
    // The choices fall on rows 7, 9 and 11; a fifth would reach row 15, where the closing note
    // begins.
    row += 2;
  }
  print_at(console, 15, 2, "The setting is kept for every later run. Attempts taken with extended");
  print_at(console, 16, 2, "time are marked so in Progress, the plan and the printable report.");
  study::draw_legend(console, "Press 1, 2 or 3   [Esc] Main menu");
}

}  // namespace

void time_setting_screen(Console& console, ProgramControl& control) {
  TimeFactor now = read_setting(control);
  for (;;) {
    draw_time_screen(console, now);
    const KeyString key = wait_for_key(console, kTimeHelp);
    if (key == kEsc) return;
    const std::optional<int> digit = key.digit();
    // Digits count from 1 and the array from 0, so 0 must be refused before the index is taken.
    if (!digit || *digit < 1 || *digit > static_cast<int>(std::size(content::kTimeFactors))) {
      refusal_tone(console, kQuietRefusalHz);
      continue;
    }
    now = content::kTimeFactors[*digit - 1];
    control.write_file(content::kTimingFile, content::format_timing(now));
  }
}

}  // namespace pacemark::menu
