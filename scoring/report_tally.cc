/*
 * Scores one report in a fixed order: a blank record with the key letters, then the answers, then
 * points and counts, then the ranking of the skill areas, with one ReportTally carried through.
 * scored_report runs the whole chain; a caller that has its answers from elsewhere can fill
 * tally.answers itself and start at score_answers. Counting and the search for a wrong answer both
 * go through verdict_of, so they agree on what an answer is.
 */
#include "scoring/report_tally.h"

#include <algorithm>

#include "content/answer_file.h"

namespace pacemark::scoring {

ReportTally start_tally(const ReportProfile& profile) {
  ReportTally tally;
  const auto n = static_cast<std::size_t>(profile.question_count);
  tally.answers.assign(n + 1, std::string());
  tally.correct_letter.assign(n + 1, std::string());
  for (int i = 1; i <= profile.question_count; ++i)
    tally.correct_letter[static_cast<std::size_t>(i)] = std::string(1, profile.correct_letter(i));
  tally.skills.assign(static_cast<std::size_t>(profile.skill_count) + 1, SkillTally{});
  return tally;
}

std::optional<std::string> load_answers(ReportTally& tally, const ReportProfile& profile,
                                        const AnswerFileReader& read) {
  for (const ReportSection& section : profile.sections) {
    std::string file_name(section.answer_file);
    const std::optional<std::string> text = read(file_name);
    if (!text) return file_name;
    const std::optional<std::vector<std::string>> answers =
        content::parse_answers(*text, section.skip_items, section.size);
    if (!answers) return file_name;
    for (int k = 0; k < section.size; ++k)
      tally.answers[static_cast<std::size_t>(section.first_question + k)] =
          (*answers)[static_cast<std::size_t>(k)];
  }
  // Set only after the last section is copied. When a later section fails, the answers of the
  // earlier one are already in the tally, so go by this flag or the returned name, not by the
  // entries.
  tally.answers_loaded = true;
  return std::nullopt;
}

std::optional<ReportTally> scored_report(const ReportProfile& profile, const AnswerFileReader& read) {
  ReportTally tally = start_tally(profile);
  if (load_answers(tally, profile, read)) return std::nullopt;
  score_answers(tally, profile);
  rank_skill_priorities(tally);
  return tally;
}

// The question must lie in 1..question_count, as nothing here checks it.
AnswerVerdict verdict_of(const ReportTally& tally, int question) {
  const auto i = static_cast<std::size_t>(question);
  const std::string& answer = tally.answers[i];
  if (answer == tally.correct_letter[i]) return AnswerVerdict::right;
  if (content::is_omitted(answer)) return AnswerVerdict::omitted;
  return AnswerVerdict::wrong;
}

void score_answers(ReportTally& tally, const ReportProfile& profile) {
  // Starting from zero lets the same tally be scored again after its answers change. It clears the
  // priorities too, so the ranking has to be run again afterwards.
  for (SkillTally& skill : tally.skills) skill = SkillTally{};
  tally.raw_points = 0;
  tally.right_count = 0;
  tally.wrong_count = 0;
  for (int i = 1; i <= profile.question_count; ++i) {
    SkillTally& skill = tally.skills[static_cast<std::size_t>(profile.skill_of(i))];
    ++skill.total;
    switch (verdict_of(tally, i)) {
      case AnswerVerdict::right:
        ++tally.right_count;
        ++skill.right;
        tally.raw_points += profile.points_per_right;
        break;
      case AnswerVerdict::omitted: break;
      case AnswerVerdict::wrong:
        ++tally.wrong_count;
        tally.raw_points += profile.points_per_wrong;
        break;
    }
  }
  tally.sat_score = scale_score(tally.raw_points, profile);
}

int scale_score(long raw_points, const ReportProfile& profile) {
  constexpr long kTenPoints = 1000;  // in hundredths
  const long x = raw_points + profile.scale_offset;
  long tens = x / kTenPoints;
  // Division in C++ rounds toward zero, so a negative remainder needs one step down: -1500 gives
  // -1, then -2. A positive 61950 gives 61 and so a score of 610.
  if (x % kTenPoints != 0 && x < 0) --tens;  // the greatest integer not above x / 10
  return static_cast<int>(std::clamp(10 * tens, 200L, 800L));
}

void rank_skill_priorities(ReportTally& tally) {
  const std::size_t count = tally.skills.size() - 1;
  for (std::size_t s = 1; s <= count; ++s)
    tally.skills[s].missed = tally.skills[s].total - tally.skills[s].right;
  for (std::size_t r = 1; r <= count; ++r) {
    int best = -1;
    std::size_t pick = 0;
    for (std::size_t s = 1; s <= count; ++s) {
      // Strictly greater keeps the lower number on a tie: 3, 5 and 5 missed get priorities 3, 1
      // and 2. An area with none missed still beats the starting -1, while one already ranked,
      // marked -1, does not.
      if (tally.skills[s].missed > best) {
        best = tally.skills[s].missed;
        pick = s;
      }
    }
    tally.skills[pick].missed = -1;
    tally.skills[pick].priority = static_cast<int>(r);
  }
}

bool has_wrong_answer(const ReportTally& tally) {
  for (std::size_t i = 1; i < tally.answers.size(); ++i)
    if (verdict_of(tally, static_cast<int>(i)) == AnswerVerdict::wrong) return true;
  return false;
}

}  // namespace pacemark::scoring
