/*
 * Turns the attempt store into the plan screen's advice and into the wording of its lines. The
 * advising function picks the test with the newest timed attempt, fills in its score, skills to
 * win points in and section timing, then adds up a guessing record over recent attempts of
 * catalogue tests. The next step is chosen last because it reads those results. The remaining
 * functions take finished figures and only format them, without touching the store.
 */
#include "coach/advice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/catalogue.h"
#include "content/timing_file.h"
#include "scoring/attempt_figures.h"

namespace pacemark::coach {
namespace {

// Part 0 reads as A and every other number as B, so callers pass 0 or 1.
std::string part_name(const content::CatalogueTest& test, int part) {
  return std::string(test.title) + ", part " + (part == 0 ? "A" : "B");
}

// The newest started_at of a test's timed attempts, or none.
// When the test's newest timed attempt started.
std::optional<std::int64_t> newest_timed(const content::CatalogueTest& test,
                                         const attempts::AttemptStore& store) {
  // Stays empty until a part yields a row, which is how the caller tells an untaken test. The
  // first row is compared with itself through value_or, and a later part replaces it only with a
  // later start.
  std::optional<std::int64_t> newest;
  for (const content::TestProfile* part : test.parts)
    for (const attempts::AttemptRow& row : store.newest(part->test_id, attempts::Mode::testing, 1))
      newest = std::max(newest.value_or(row.started_at), row.started_at);
  return newest;
}

// At most two lines of 74 characters.
std::vector<std::string> next_step(const Advice& advice,
                                   const std::vector<const content::CatalogueTest*>& untaken) {
  // Read before any check, so the catalogue must hold at least one test.
  const content::CatalogueTest& first = *content::kCatalogue[0];
  if (advice.test == nullptr) return {"Take " + part_name(first, 0) + " in Testing Mode: your first score."};
  // Part A is asked for before part B, and a missing run ends the advice with that single line.
  for (int p = 0; p < 2; ++p)
    if (!advice.score.runs[p])
      return {"Take " + part_name(*advice.test, p) + " in Testing Mode, for a measured score."};
  // From here each stage adds at most one line, and pace goes ahead of a drill.
  std::vector<std::string> step;
  for (const scoring::SectionTiming& t : advice.timing)
    if (t.verdict == scoring::PaceVerdict::ran_out_of_time) {
      step.push_back("Work on pace: Progress shows which questions of section " + std::to_string(t.section) +
                     " took longest.");
      // Only the first section that ran out is named, which leaves room for a second line.
      break;
    }
  // The wins arrive sorted, so the front one is the largest; if it is worth 0.8 points, no drill
  // is suggested.
  if (step.empty() && !advice.wins.empty() && advice.wins.front().points >= 1)
    step.push_back("Drill " + std::string(advice.wins.front().skill.name) +
                   ": [D] Skill drill on the main menu.");
  if (!untaken.empty())
    step.push_back((step.empty() ? "Take " : "Then take ") + part_name(*untaken.front(), 0) +
                   " in Testing Mode, a test you have not seen.");
  // Guarantees at least one line when nothing above applied.
  if (step.empty()) step.push_back("Take a test again in Testing Mode and compare the scores.");
  // What was missed comes back in the review queue, day by day.
  const bool missed = advice.score.subjects[0].wrong + advice.score.subjects[1].wrong > 0;
  // The size check keeps the result within two lines.
  if (step.size() < 2 && missed)
    step.push_back("And each day, [Q] on the main menu reviews the questions you missed.");
  return step;
}

}  // namespace

Advice advise(const attempts::AttemptStore& store) {
  Advice advice;
  std::optional<std::int64_t> newest;
  std::vector<const content::CatalogueTest*> untaken;
  for (const content::CatalogueTest* test : content::kCatalogue) {
    const std::optional<std::int64_t> when = newest_timed(*test, store);
    if (!when) untaken.push_back(test);
    // On equal start times the later catalogue entry wins, because the comparison is >=.
    if (when && (!newest || *when >= *newest)) {
      newest = when;
      advice.test = test;
    }
  }
  if (advice.test != nullptr) {
    // The score and the section timing below both come from this one selection, so they describe
    // the same attempts.
    const scoring::LatestTimed latest = scoring::latest_timed_attempts(*advice.test, store);
    advice.score = scoring::score_test(*advice.test, latest);
    for (int s = 0; s < 2; ++s) {
      const int per_right = advice.test->reports[s]->points_per_right;
      // A skill with no answered question is left out, however many points it might seem to offer.
      for (const scoring::SkillAccuracy& skill : advice.score.skills[s])
        if (skill.answered() > 0) advice.wins.push_back({s, skill, skill.points_to_win(per_right)});
    }
    // Stable, so skills of equal worth keep their order, subject 0 before subject 1. The cut to
    // three must follow the sort, or a larger win could be dropped.
    std::stable_sort(advice.wins.begin(), advice.wins.end(),
                     [](const PointsToWin& a, const PointsToWin& b) { return a.points > b.points; });
    if (advice.wins.size() > 3) advice.wins.resize(3);
    for (int p = 0; p < 2; ++p)
      for (int index = 0; index < 2; ++index)
        if (latest.sections[p][index])
          if (auto t = scoring::section_timing(*advice.test->parts[p], *latest.sections[p][index], index))
            advice.timing.push_back(*t);
  }
  // Counts only the attempts that reach the record, so a skipped row does not use up a place: with
  // 28 rows and 5 skipped, 20 are still read.
  std::size_t read = 0;
  // The newest timed attempts, a few more than are read: one of a test no
  // longer in the catalogue is passed over.
  const std::vector<attempts::AttemptRow> rows =
      store.newest({}, attempts::Mode::testing, kGuessAttempts + 8);
  for (auto row = rows.begin(); row != rows.end() && read < kGuessAttempts; ++row) {
    const std::optional<scoring::CataloguePart> where = scoring::catalogue_part(row->part);
    if (!where) continue;
    // Loading needs the part's question count, so the catalogue lookup has to come first.
    const std::optional<attempts::LoggedAttempt> attempt = store.load(row->id, where->part->total_questions);
    if (!attempt) continue;
    ++read;
    const scoring::GuessRecord r = scoring::guesses_after_passing(*where->test, *where->part, *attempt);
    advice.guesses.right += r.right;
    advice.guesses.wrong += r.wrong;
    advice.guesses.points += r.points;
  }
  advice.next_step = next_step(advice, untaken);
  return advice;
}

std::string against_target(const scoring::SubjectScore& score, int target) {
  // Tested before the score is compared, so a subject without a score gets no text.
  if (score.basis == scoring::ScoreBasis::not_taken) return "";
  if (score.score == target) return "at the target";
  // A score of 630 against a target of 700 gives "70 below the target".
  if (score.score < target) return std::to_string(target - score.score) + " below the target";
  return std::to_string(score.score - target) + " above the target";
}

std::string timing_heading(const Advice& advice) {
  // The first section with a non-standard factor settles the heading; later ones are not looked
  // at.
  for (const scoring::SectionTiming& t : advice.timing) {
    const content::TimeFactor factor = content::factor_of_value(t.time_factor);
    if (factor != content::TimeFactor::standard)
      return "Timing, with " + content::extended_time_words(factor);
  }
  return "Timing";
}

std::string timing_line(const scoring::SectionTiming& t) {
  // Rounds to the nearest whole minute, so 24.6 is shown as 25.
  const long used = std::lround(t.minutes_used);
  std::string line = "Section " + std::to_string(t.section) + ": ";
  switch (t.verdict) {
    case scoring::PaceVerdict::on_pace: line += "on pace, "; break;
    case scoring::PaceVerdict::rushed: line += "rushed, "; break;
    case scoring::PaceVerdict::ran_out_of_time: line += "ran out of time, "; break;
    // Returns at once, as the minutes and the pace per question below are not given for a section
    // left early.
    case scoring::PaceVerdict::not_finished:
      return line + "left before its end, " + std::to_string(t.shown) + " of " + std::to_string(t.questions) +
             " questions seen";
  }
  line += std::to_string(used) + " of " + std::to_string(t.minutes) + " min, ";
  // With 25 questions and 21 shown, the line ends "4 of 25 questions not reached".
  if (t.verdict == scoring::PaceVerdict::ran_out_of_time)
    return line + std::to_string(t.questions - t.shown) + " of " + std::to_string(t.questions) +
           " questions not reached";
  return line + std::to_string(std::lround(t.seconds_per_answer)) + " s a question (" +
         std::to_string(t.allowance) + " s allowed)";
}

std::vector<std::string> guessing_lines(const scoring::GuessRecord& record) {
  // Handled first, so a record without guesses is never judged by its points.
  if (record.guesses() == 0)
    return {"No guess after a pass yet. A blind guess among five choices earns nothing on",
            "average; one choice ruled out makes a guess pay."};
  char points[32];
  // Points are kept in hundredths and printed with their sign: 150 becomes "+1.5".
  std::snprintf(points, sizeof points, "%+.1f", static_cast<double>(record.points) / 100.0);
  std::string first = "After a pass you guessed " + std::to_string(record.guesses()) + " times, " +
                      std::to_string(record.right) + " right: " + points + " points.";
  if (record.points > 0) return {first, "Your guesses pay: when you can rule out a choice, answer."};
  return {first, "Your guesses cost points: pass unless you can rule out a choice."};
}

}  // namespace pacemark::coach
