#include "attempts/review_schedule.h"

#include <algorithm>
#include <cmath>

namespace pacemark::attempts {

int recall_grade(Recall recall) {
  switch (recall) {
    case Recall::right_first: return 4;       // right, the ease kept
    case Recall::right_after_hint: return 2;  // recalled only with help
    case Recall::missed: return 1;
  }
  return 1;
}

ReviewSchedule first_schedule(int day) {
  ReviewSchedule s;
  s.due_day = day + 1;
  return s;
}

ReviewSchedule next_schedule(const ReviewSchedule& before, Recall recall, int today) {
  const int grade = recall_grade(recall);
  ReviewSchedule s = before;
  if (grade >= 3) {
    // SM-2's first interval, one day, is the day a miss always waits: the
    // first right answer after one goes on to the second, six days.
    if (s.streak == 0) {
      s.interval_days = 6;
    } else {
      s.interval_days = std::max(1, static_cast<int>(std::lround(s.interval_days * s.ease)));
    }
    ++s.streak;
  } else {
    s.streak = 0;
    s.interval_days = 1;
  }
  const int off = 5 - grade;
  s.ease = std::max(kLowestEase, s.ease + (0.1 - off * (0.08 + off * 0.02)));
  s.due_day = today + s.interval_days;
  s.known = s.streak >= kKnownStreak;
  return s;
}

}  // namespace pacemark::attempts
