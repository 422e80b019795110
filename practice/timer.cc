#include "practice/timer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "console/console.h"

namespace pacemark::practice {
namespace {

constexpr int kBarStart = 16;
constexpr int kBarWidth = 24;
constexpr int kBarEnd = kBarStart + kBarWidth;  // the marker's first column
constexpr int kPaceBarCode = 205;
constexpr int kPaceMarkCode = 174;
// From this count on the minutes blink, and the first time it shows, one
// short tone says so.
constexpr long kWarningMinutes = 5;
constexpr int kWarningHz = 880;
constexpr double kWarningTicks = 2;

double time_factor(const TestProgram& t) {
  return content::factor_value(t.state.time_factor);
}

// The seconds a student on pace gives the question on the screen.
double pace_allowance(const TestProgram& t) {
  return group_of(t.profile, t.state.current_question).pace_seconds * time_factor(t);
}

// The section's own minutes, extended time included.
double section_minutes(const TestProgram& t) {
  return t.profile.section_minutes * time_factor(t);
}

// The count starts at the section's minutes and shows 1 during the last.
double minutes_left_base(const TestProgram& t) {
  return t.profile.minutes_left_base + section_minutes(t) - t.profile.section_minutes;
}

// The marker's steps along the bar so far; none once the allowance is over.
std::optional<long> pace_steps(const TestProgram& t, double elapsed) {
  const TestState& s = t.state;
  const double allowance = pace_allowance(t);
  double on_question = elapsed - s.question_start;
  if (allowance <= 0 || on_question > allowance) return std::nullopt;
  return std::lround(on_question / allowance * kBarWidth);
}

bool pace_mark_runs(const TestState& s) {
  return !s.answered || !s.unchanged;
}

// Through every wait of the question screen, answered or not: a count that
// stood still after an answer would tell the student more time than is left.
bool minutes_left_shown(const TestState& s) {
  return s.timed();
}

long minutes_left(const TestProgram& t, double elapsed) {
  return static_cast<long>(std::floor(minutes_left_base(t) - elapsed / 60));
}

void show_pace_mark(TestProgram& t, double elapsed) {
  std::optional<long> steps = pace_steps(t, elapsed);
  if (!steps) return;
  long column = kBarEnd - *steps;
  t.console.locate(2, static_cast<int>(column));
  t.console.set_colour(AccentText);
  t.console.print(Console::repeat_char(1, kPaceMarkCode));
  t.console.set_colour(NormalText);
}

void show_time_of_day(TestProgram& t) {
  t.console.set_colour(AccentText);
  t.console.locate(2, 68);
  t.console.print_line(t.console.time_of_day());
  t.console.set_colour(NormalText);
}

void show_minutes_left(TestProgram& t, double elapsed) {
  const long minutes = minutes_left(t, elapsed);
  t.console.locate(2, 51);
  t.console.set_colour(minutes <= kWarningMinutes ? BlinkText : AccentText);
  t.console.print_number(minutes);
  t.console.set_colour(NormalText);
  t.console.locate(2, 55);
  t.console.print("MINUTES LEFT");
}

}  // namespace

double section_elapsed(TestProgram& t) {
  return t.console.elapsed_clock() - t.state.section_start;
}

void start_section_clock(TestProgram& t) {
  if (!t.state.timed() || !t.state.clock_started) {
    t.state.section_start = t.console.elapsed_clock();
    t.state.clock_started = true;
    t.state.five_minutes_told = false;
  }
}

void note_setup_start(TestProgram& t) {
  t.state.setup_start = t.console.elapsed_clock();
}

void exclude_setup_time(TestProgram& t) {
  t.state.section_start += t.console.elapsed_clock() - t.state.setup_start;
}

void start_pace_bar(TestProgram& t) {
  t.console.locate(2, kBarStart);
  t.console.set_colour(NormalText);
  t.console.print(Console::repeat_char(kBarWidth, kPaceBarCode));
  t.state.question_start = section_elapsed(t);
}

SectionTime update_section_clock(TestProgram& t) {
  const TestState& s = t.state;
  double elapsed = section_elapsed(t);
  if (pace_mark_runs(s)) show_pace_mark(t, elapsed);
  show_time_of_day(t);
  if (minutes_left_shown(s)) show_minutes_left(t, elapsed);
  if (s.timed() && elapsed / 60 >= section_minutes(t)) return SectionTime::up;
  if (minutes_left_shown(s) && !s.five_minutes_told && minutes_left(t, elapsed) <= kWarningMinutes) {
    t.state.five_minutes_told = true;
    t.console.announce(std::to_string(minutes_left(t, elapsed)) + " minutes left");
    t.console.play_tone(kWarningHz, kWarningTicks);
  }
  return SectionTime::running;
}

double next_clock_change(TestProgram& t) {
  const TestState& s = t.state;
  const double elapsed = section_elapsed(t);
  double next = t.console.next_time_of_day_change();
  // Section seconds as a reading of the elapsed clock.
  auto at = [&](double section_seconds) { next = std::min(next, s.section_start + section_seconds); };
  std::optional<long> steps = pace_steps(t, elapsed);
  if (pace_mark_runs(s) && steps && *steps < kBarWidth)
    at(s.question_start + (static_cast<double>(*steps) + 0.5) * pace_allowance(t) / kBarWidth);
  // The count drops just after this reading; the wait then ends a tick later.
  if (minutes_left_shown(s)) at((minutes_left_base(t) - static_cast<double>(minutes_left(t, elapsed))) * 60);
  if (s.timed()) at(section_minutes(t) * 60.0);
  return next;
}

}  // namespace pacemark::practice
