// Skill drills: the skill areas, weakest first by the share right in the
// latest timed runs of every test; a chosen area's questions from every test
// of the catalogue, first those missed, then those never seen, with the
// Learning Mode tutor. A drill is logged as an attempt of its own and never
// changes an answer file; its misses go to the review queue.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "attempts/attempt_store.h"
#include "attempts/sqlite_log.h"
#include "console/console_fwd.h"
#include "content/catalogue_entry.h"
#include "control/program_control.h"
#include "practice/missed_practice.h"

namespace pacemark::drill {

// A skill area over every test of the catalogue: its questions answered in
// the latest timed runs, and all its questions by what the log saw of them.
struct SkillArea {
  int subject = 0;  // 0 verbal, 1 math
  int skill = 0;    // the report's skill number
  std::string name;
  int right = 0;  // in the latest timed runs of every test
  int wrong = 0;
  std::vector<practice::ChosenQuestion> missed;  // last answered wrong or passed
  std::vector<practice::ChosenQuestion> unseen;  // never answered in any run
  int known = 0;                                 // last answered right
};

// The catalogue's skill areas, weakest first: the lowest share right, then
// the one with more questions answered wrong; areas with nothing answered
// in a timed run last.
// The store and the last answers read from the same log, at log_file.
std::vector<SkillArea> skill_areas(const attempts::AttemptStore& store, const std::filesystem::path& log_file,
                                   std::span<const content::CatalogueTest* const> tests);

void drill_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file,
                const attempts::WallClock& wall_clock);

}  // namespace pacemark::drill
