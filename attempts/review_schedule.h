// When a question of the review queue comes back: SM-2 (Wozniak), the
// published scheduler of spaced repetition, on whole days. A review gives a
// recall grade; a right answer at the first try keeps the question's ease
// and lengthens its interval (after the day a miss waits: 6 days, then the
// last interval times the ease), anything else brings it back the next day
// and lowers its ease. Answered
// right at the first try on kKnownStreak reviews in a row, a question is
// known and leaves the queue.
#pragma once

namespace pacemark::attempts {

// How a question was answered in a review: right at the first try, right
// only after a wrong try (and the hint), or never right (or passed).
enum class Recall { right_first, right_after_hint, missed };

inline constexpr double kFirstEase = 2.5;
inline constexpr double kLowestEase = 1.3;
inline constexpr int kKnownStreak = 3;

struct ReviewSchedule {
  int due_day = 0;  // days since 1970-01-01 in local time
  int interval_days = 1;
  double ease = kFirstEase;
  int streak = 0;  // reviews in a row answered right at the first try
  bool known = false;
  friend bool operator==(const ReviewSchedule&, const ReviewSchedule&) = default;
};

// The SM-2 grade of a recall, 0 to 5 (3 and above is a successful one).
int recall_grade(Recall recall);

// A question entering the queue on `day`: due the next day.
ReviewSchedule first_schedule(int day);

// The schedule after a review (or a new miss) on `today`.
ReviewSchedule next_schedule(const ReviewSchedule& before, Recall recall, int today);

}  // namespace pacemark::attempts
