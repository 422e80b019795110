// Turns the saved answers into what the report shows: right and wrong counts,
// the scaled score, and per skill area its questions, right answers and
// priority.
#pragma once

#include <string>
#include <vector>

#include "control/program_control.h"
#include "reports/report_profile.h"

namespace pacemark::reports {

enum class AnswerVerdict { right, omitted, wrong };

struct SkillTally {
  int total = 0;
  int right = 0;
  int missed = 0;  // working value of the ranking
  int priority = 0;
};

// The report's working record; every table is indexed from 1 (entry 0 unused).
struct ReportTally {
  std::vector<std::string> answers;
  std::vector<std::string> correct_letter;
  bool answers_loaded = false;
  int right_count = 0;
  int wrong_count = 0;
  long raw_points = 0;  // hundredths of a point, so every sum is exact
  int sat_score = 0;
  std::vector<SkillTally> skills;
};

// A fresh record for the profile, with the key letters in place.
ReportTally start_tally(const ReportProfile& profile);

// Reads both sections' answers with the test program's own item reader. A
// missing file, or one that ends before the last answer needed, fails with
// the file's name.
void load_answers(ReportTally& tally, const ReportProfile& profile, ProgramControl& control);

// Exact, case-sensitive: the key letter is right, "P" and "-" are omitted,
// anything else (a small letter, a stray text) is wrong.
AnswerVerdict verdict_of(const ReportTally& tally, int question);

void score_answers(ReportTally& tally, const ReportProfile& profile);
// Raw points (hundredths) to the score: floored to a multiple of 10, held
// within 200..800.
int scale_score(long raw_points, const ReportProfile& profile);
// Priority 1 to the skill area with the most questions missed (wrong or
// omitted); ties go to the lower skill number first.
void rank_skill_priorities(ReportTally& tally);
bool has_wrong_answer(const ReportTally& tally);

}  // namespace pacemark::reports
