// Turns the saved answers into what a report shows: right and wrong counts,
// the scaled score, and per skill area its questions, right answers and
// priority. The score reports, the progress figures and the printable report
// all score here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/report_profile.h"

namespace pacemark::scoring {

using content::ReportProfile;
using content::ReportSection;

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

// The whole text of an answer file, by its name; none when it cannot be read.
using AnswerFileReader = std::function<std::optional<std::string>(const std::string& file_name)>;

// Reads both sections' answers with the test program's own item reader.
// Returns the name of the first file that is missing or ends before the last
// answer needed, and leaves the tally unloaded; none when all are read.
std::optional<std::string> load_answers(ReportTally& tally, const ReportProfile& profile,
                                        const AnswerFileReader& read);

// The report as the score reports show it: both sections read, scored and
// the skill areas ranked; none when an answer file is missing or short.
std::optional<ReportTally> scored_report(const ReportProfile& profile, const AnswerFileReader& read);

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

}  // namespace pacemark::scoring
