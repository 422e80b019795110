// How the student works, from the logged Testing Mode attempts: the pace of
// each section against its allowance, and what guessing after a pass earned
// under the penalty for a wrong answer.
#pragma once

#include <vector>

#include "attempts/attempt_store.h"
#include "content/catalogue_entry.h"

namespace pacemark::scoring {

enum class PaceVerdict { on_pace, rushed, ran_out_of_time, not_finished };

struct SectionTiming {
  int section = 0;  // its number in the test
  PaceVerdict verdict = PaceVerdict::on_pace;
  double minutes_used = 0;
  int minutes = 0;         // the section's own, extended time included
  double time_factor = 1;  // 1.5 or 2 with extended time
  int questions = 0;
  int answered = 0;  // a letter, not a pass
  int shown = 0;
  double seconds_per_answer = 0;  // the time used over the questions shown
  int allowance = 0;              // the pace table's seconds a question, on average
};

// The part's section `index` (0, 1) in a timed attempt; none when the attempt
// never showed one of its questions.
std::optional<SectionTiming> section_timing(const content::TestProfile& part,
                                            const attempts::LoggedAttempt& attempt, int index);

// Questions first passed and then answered with a letter in the same timed
// attempt, and the points those answers earned (hundredths, by each
// subject's own points).
struct GuessRecord {
  int right = 0;
  int wrong = 0;
  long points = 0;
  int guesses() const { return right + wrong; }
};
GuessRecord guesses_after_passing(const content::CatalogueTest& test, const content::TestProfile& part,
                                  const attempts::LoggedAttempt& attempt);

}  // namespace pacemark::scoring
