#include "scoring/habits.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pacemark::scoring {

std::optional<SectionTiming> section_timing(const content::TestProfile& part,
                                            const attempts::LoggedAttempt& attempt, int index) {
  const int number = index == 0 ? part.first_section_number : part.second_section_number();
  const int first = index == 0 ? 1 : part.section1_size + 1;
  const int last = index == 0 ? part.section1_size : part.total_questions;
  SectionTiming t;
  t.section = number;
  // Extended time lengthens the section's clock and every allowance alike.
  const double factor = attempt.attempt.time_factor;
  t.minutes = static_cast<int>(part.section_minutes * factor);
  t.time_factor = factor;
  t.questions = last - first + 1;
  std::optional<double> start;
  double end = 0;
  bool time_up = false;
  bool ended = false;
  std::map<int, char> letters;
  std::vector<bool> shown(static_cast<std::size_t>(t.questions), false);
  for (const attempts::Event& e : attempt.events) {
    // A question's events belong to its section by its number; the section's
    // own events (its end, the time up) carry the section.
    const bool in_section = e.question != 0 ? e.question >= first && e.question <= last : e.section == number;
    if (!in_section) continue;
    if (!start) start = e.clock;
    end = std::max(end, e.clock);
    if (e.kind == attempts::EventKind::time_up) time_up = true;
    if (e.kind == attempts::EventKind::section_end) ended = true;
    if (e.question == 0) continue;
    if (e.kind == attempts::EventKind::enter) shown[static_cast<std::size_t>(e.question - first)] = true;
    if (e.kind == attempts::EventKind::response) letters[e.question] = e.letter;
  }
  if (!start) return std::nullopt;
  t.shown = static_cast<int>(std::count(shown.begin(), shown.end(), true));
  for (const auto& [question, letter] : letters)
    if (letter != 'P') ++t.answered;
  t.minutes_used = std::min<double>((end - *start) / 60.0, t.minutes);
  t.seconds_per_answer = t.shown == 0 ? 0 : (end - *start) / t.shown;
  long allowed = 0;
  for (int q = first; q <= last; ++q)
    for (const content::QuestionGroup& g : part.groups)
      if (q >= g.first && q <= g.last) allowed += std::lround(g.pace_seconds * factor);
  t.allowance = static_cast<int>(allowed / t.questions);
  if (time_up)
    t.verdict = PaceVerdict::ran_out_of_time;
  else if (!ended)
    // Quit, or cut off, inside the section: no word on its pace.
    t.verdict = PaceVerdict::not_finished;
  else if (t.minutes_used < t.minutes * 2.0 / 3.0)
    // A third of the clock left unused: time that could have checked answers.
    t.verdict = PaceVerdict::rushed;
  return t;
}

GuessRecord guesses_after_passing(const content::CatalogueTest& test, const content::TestProfile& part,
                                  const attempts::LoggedAttempt& attempt) {
  GuessRecord record;
  std::map<int, bool> passed;
  std::map<int, char> guessed;  // the last letter after a pass
  for (const attempts::Event& e : attempt.events) {
    if (e.kind != attempts::EventKind::response) continue;
    if (e.letter == 'P')
      passed[e.question] = true;
    else if (passed.count(e.question) != 0)
      guessed[e.question] = e.letter;
  }
  for (const auto& [question, letter] : guessed) {
    const content::ReportProfile& report = *test.reports[part.is_verbal(question) ? 0 : 1];
    if (letter == part.correct_letter(question)) {
      ++record.right;
      record.points += report.points_per_right;
    } else {
      ++record.wrong;
      record.points += report.points_per_wrong;
    }
  }
  return record;
}

}  // namespace pacemark::scoring
