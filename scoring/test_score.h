// The score of a practice test as the suite's own screens (progress, the
// plan, the printable report and the export) give it: from the latest
// Testing Mode attempt of each part, measured when both parts were taken and
// labelled a projection when one was, always with its range; and the skill
// areas by the share of the answered questions that were right.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attempts/attempt_store.h"
#include "content/catalogue_entry.h"

namespace pacemark::scoring {

// What one logged attempt of a part gives the scoring: the answers it left
// and the questions it showed (index 0 is question 1 in both).
struct PartRun {
  std::int64_t attempt_id = 0;
  std::int64_t started_at = 0;  // seconds since 1970 (UTC)
  std::vector<std::string> answers;
  std::vector<bool> shown;
};
PartRun part_run(const attempts::LoggedAttempt& attempt, int questions);

enum class ScoreBasis { both_parts, projected_from_part_a, projected_from_part_b, not_taken };

// A subject's score (verbal or math) and one standard error either side of
// it, both on the 200-800 scale.
struct SubjectScore {
  ScoreBasis basis = ScoreBasis::not_taken;
  int score = 0;
  int low = 0;
  int high = 0;
  int questions = 0;  // of the sections taken
  int right = 0;
  int wrong = 0;
  int omitted = 0;
};

struct SkillAccuracy {
  int skill = 0;  // the report's skill number
  std::string_view name;
  int questions = 0;  // of the sections taken
  int right = 0;
  int wrong = 0;
  int passed = 0;       // shown and left without an answer
  int not_reached = 0;  // never shown: neither right nor missed
  int answered() const { return right + wrong; }
  // Share right of the answered ones; none when nothing was answered.
  std::optional<double> accuracy() const;
  // Points on the scale a student would win by answering all of the area's
  // questions right instead of at today's rate.
  double points_to_win(int points_per_right) const;
};

struct TestScore {
  const content::CatalogueTest* test = nullptr;
  std::optional<PartRun> runs[2];  // part A, part B
  SubjectScore subjects[2];        // verbal, math
  // Per subject, weakest first: lowest share right, then the area with more
  // questions; areas with nothing answered last.
  std::vector<SkillAccuracy> skills[2];
  bool taken() const { return runs[0].has_value() || runs[1].has_value(); }
};

// The score of `test` from what its parts' runs hold (none: not taken).
TestScore score_test(const content::CatalogueTest& test, const std::optional<PartRun> (&runs)[2]);

// Per part (A, B) and section (its first, its second): the latest Testing
// Mode attempt that showed a question of that section. A timed run quit in
// its first section leaves the second section's score to the run before.
struct LatestTimed {
  std::optional<attempts::LoggedAttempt> sections[2][2];
};
LatestTimed latest_timed_attempts(const content::CatalogueTest& test, const attempts::AttemptStore& store);
// The same from attempts already read (oldest first), as an export holds them.
LatestTimed latest_timed_attempts(const content::CatalogueTest& test,
                                  const std::vector<attempts::LoggedAttempt>& attempts);

TestScore score_test(const content::CatalogueTest& test, const LatestTimed& latest);
// From the log: each section from its latest Testing Mode attempt.
TestScore latest_test_score(const content::CatalogueTest& test, const attempts::AttemptStore& store);

// "620 (590-650)"; "not taken" without a score.
std::string score_text(const SubjectScore& score);
// "both parts", "projected from part A", ...
std::string_view basis_text(ScoreBasis basis);

}  // namespace pacemark::scoring
