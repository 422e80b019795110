// What the student's own study shows over time, for the export and the
// printable report: each skill drill (its area, its questions, the right
// first tries) and, per timed attempt, the share right in each skill area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "attempts/attempt_store.h"
#include "content/catalogue_entry.h"

namespace pacemark::scoring {

// "Antonyms" for a report's skill number (from 1), without its number.
std::string_view skill_area_name(const content::ReportProfile& report, int skill);

struct DrillRecord {
  std::int64_t attempt = 0;
  std::int64_t started_at = 0;  // seconds since 1970 (UTC)
  int subject = 0;              // 0 verbal, 1 math
  std::string skill_name;       // the area of its questions
  int asked = 0;                // questions answered
  int right_first = 0;          // of those, right at the first try
};
// The newest `newest` logged drills (every one by default), oldest first.
std::vector<DrillRecord> drill_records(const attempts::AttemptStore& store, std::size_t newest = SIZE_MAX);

// One timed attempt's answers by skill area: (subject, skill) -> right and
// answered.
struct SkillsOfAttempt {
  std::int64_t started_at = 0;
  std::string part;
  std::map<std::pair<int, int>, std::pair<int, int>> right_answered;
};
// Every Testing Mode attempt with an answer, oldest first.
std::vector<SkillsOfAttempt> skills_over_time(const attempts::AttemptStore& store);

}  // namespace pacemark::scoring
