// What the plan screen advises, worked out from the attempt log and the
// target: the latest test taken timed and its score, where the most points
// are to be won, the pace of each section, what guessing after a pass has
// earned, and the next step. Pure: the screen only draws it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "attempts/attempt_store.h"
#include "scoring/habits.h"
#include "scoring/test_score.h"

namespace pacemark::coach {

struct PointsToWin {
  int subject = 0;  // 0 verbal, 1 math
  scoring::SkillAccuracy skill;
  double points = 0;
};

struct Advice {
  // The test whose latest timed attempt is the newest; none before any.
  const content::CatalogueTest* test = nullptr;
  scoring::TestScore score;
  std::vector<PointsToWin> wins;               // at most three, most points first
  std::vector<scoring::SectionTiming> timing;  // the latest timed sections
  scoring::GuessRecord guesses;                // over recent timed attempts
  std::vector<std::string> next_step;          // one or two lines
};

// How many of the newest timed attempts the guessing record reads.
inline constexpr std::size_t kGuessAttempts = 20;

Advice advise(const attempts::AttemptStore& store);

// The line the screen gives the score's place against the target:
// "70 below the target", "at the target", "30 above the target".
std::string against_target(const scoring::SubjectScore& score, int target);
// "Timing", or "Timing, with extended time (1.5x)" when a section of the
// advice had it: said once, on the heading, as each line's minutes are then
// the student's own.
std::string timing_heading(const Advice& advice);
// The verdict of a section in a line of at most 74 characters.
std::string timing_line(const scoring::SectionTiming& timing);
// Two lines of at most 74 characters on guessing from the record.
std::vector<std::string> guessing_lines(const scoring::GuessRecord& record);

}  // namespace pacemark::coach
