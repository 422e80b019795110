/*
 * Turns logged attempts into a subject score with a range and a ranking of skill areas. For each
 * part and section the newest timed attempt that showed one of its questions is chosen, the chosen
 * sections are merged into one PartRun per part, and score_test maps these onto the question
 * numbers of each report. Points and verdicts come from the report tally. Three numberings meet
 * here: runs count questions from index 0, parts and reports from 1, and a report section finds
 * its place in a run through skip_items.
 */
#include "scoring/test_score.h"

#include <algorithm>
#include <cmath>

#include "content/answer_file.h"
#include "scoring/report_tally.h"
#include "scoring/study_record.h"

namespace pacemark::scoring {
namespace {

// The part (0: A, 1: B) and the section within it (0, 1) of a report section.
struct SectionPlace {
  int part = -1;
  int index = 0;
};

// Finds the part by the answer file it shares with the report section. A section that starts at
// the file's first item is the part's first section, and one that skips items is its second.
SectionPlace place_of(const content::CatalogueTest& test, const content::ReportSection& section) {
  for (int p = 0; p < 2; ++p) {
    const content::TestProfile& part = *test.parts[p];
    if (part.answer_file != section.answer_file) continue;
    return {p, section.skip_items == 0 ? 0 : 1};
  }
  // Part stays -1 when no part has this answer file, and score_test then passes over the section.
  return {};
}

// Whether the run showed any question of the part's section `index`.
bool reached(const content::TestProfile& part, const PartRun& run, int index) {
  // With section1_size 25 and total_questions 50, index 0 covers questions 1 to 25 and index 1
  // covers 26 to 50.
  const int first = index == 0 ? 1 : part.section1_size + 1;
  const int last = index == 0 ? part.section1_size : part.total_questions;
  for (int q = first; q <= last; ++q)
    if (static_cast<std::size_t>(q - 1) < run.shown.size() && run.shown[static_cast<std::size_t>(q - 1)])
      return true;
  return false;
}

// One standard error of a sum of `n` questions' points, from the spread of
// the points each question earned (right, wrong or omitted) in the sections
// taken; hundredths, like the points.
double standard_error(const SubjectScore& s, const content::ReportProfile& report) {
  // Without questions the shares below would divide by zero.
  if (s.questions == 0) return 0;
  const double n = s.questions;
  const double r = s.right / n;
  const double w = s.wrong / n;
  // Omitted questions earn 0, so they add no term here but still lower both shares through n. If a
  // right answer earns 100 and a wrong one -25, 20 right and 20 wrong of 40 give a mean of 37.5
  // and a mean square of 5312.5, hence an error of about 395 hundredths.
  const double mean = r * report.points_per_right + w * report.points_per_wrong;
  const double square = r * report.points_per_right * report.points_per_right +
                        w * report.points_per_wrong * report.points_per_wrong;
  // When every question earned the same, rounding can leave the difference a hair below zero, and
  // the square root would then be NaN.
  return std::sqrt(std::max(0.0, square - mean * mean) * n);
}

// scale_score floors, so a product that lands just under a step has to be rounded first:
// 61999.9999 cut to 61999 would give 610, where 62000 gives 620.
long rounded(double x) {
  return std::lround(x);
}

// The skill areas of the report's questions in the sections taken.
std::vector<SkillAccuracy> skills_of(const content::ReportProfile& report, const ReportTally& tally,
                                     const std::vector<bool>& taken, const std::vector<bool>& shown) {
  std::vector<SkillAccuracy> skills(static_cast<std::size_t>(report.skill_count));
  for (int k = 0; k < report.skill_count; ++k) {
    skills[static_cast<std::size_t>(k)].skill = k + 1;
    skills[static_cast<std::size_t>(k)].name = skill_area_name(report, k + 1);
  }
  for (int q = 1; q <= report.question_count; ++q) {
    const auto i = static_cast<std::size_t>(q);
    // Both flag vectors are indexed by the report's question number from 1. Without this test the
    // questions of a section not taken would count as not reached.
    if (!taken[i]) continue;
    SkillAccuracy& skill = skills[static_cast<std::size_t>(report.skill_of(q) - 1)];
    ++skill.questions;
    switch (verdict_of(tally, q)) {
      case AnswerVerdict::right: ++skill.right; break;
      case AnswerVerdict::wrong: ++skill.wrong; break;
      // The tally sees one kind of omission; the shown flag splits it into questions the student
      // left and questions that never came up.
      case AnswerVerdict::omitted: ++(shown[i] ? skill.passed : skill.not_reached); break;
    }
  }
  std::stable_sort(skills.begin(), skills.end(), [](const SkillAccuracy& a, const SkillAccuracy& b) {
    const std::optional<double> x = a.accuracy();
    const std::optional<double> y = b.accuracy();
    if (x.has_value() != y.has_value()) return x.has_value();
    // Comparing the quotients exactly is sound for ties, since equal shares such as 1/2 and 2/4
    // divide to the same double. Areas that also match in size keep their skill number order
    // through the stable sort.
    if (x && *x != *y) return *x < *y;
    return a.questions > b.questions;
  });
  return skills;
}

}  // namespace

std::optional<double> SkillAccuracy::accuracy() const {
  if (answered() == 0) return std::nullopt;
  return static_cast<double>(right) / answered();
}

double SkillAccuracy::points_to_win(int points_per_right) const {
  // An area with nothing answered counts as a rate of 0, so its full points are there to win. With
  // 10 questions, 3 right and 2 wrong, the rate is 0.6, and at 100 hundredths a question 4 points
  // remain.
  const double share_right = accuracy().value_or(0.0);
  return questions * (1.0 - share_right) * points_per_right / 100.0;
}

PartRun part_run(const attempts::LoggedAttempt& attempt, int questions) {
  PartRun run;
  run.attempt_id = attempt.attempt.id;
  run.started_at = attempt.attempt.started_at;
  run.answers = attempts::final_answers(attempt);
  // Pads a short list or cuts a long one, so answers and shown have the same length and can share
  // an index.
  run.answers.resize(static_cast<std::size_t>(questions), std::string(content::kNotAnswered));
  run.shown.assign(static_cast<std::size_t>(questions), false);
  for (const attempts::Event& e : attempt.events)
    if (e.kind == attempts::EventKind::enter && e.question >= 1 && e.question <= questions)
      run.shown[static_cast<std::size_t>(e.question - 1)] = true;
  return run;
}

TestScore score_test(const content::CatalogueTest& test, const std::optional<PartRun> (&runs)[2]) {
  TestScore result;
  result.test = &test;
  for (int p = 0; p < 2; ++p) result.runs[p] = runs[p];
  for (int s = 0; s < 2; ++s) {
    const content::ReportProfile& report = *test.reports[s];
    ReportTally tally = start_tally(report);
    const auto size = static_cast<std::size_t>(report.question_count) + 1;
    std::vector<bool> taken(size, false);
    std::vector<bool> shown(size, false);
    // Replaces the empty strings of start_tally. score_answers goes over the whole report, and the
    // entries of sections not taken must count there as neither right nor wrong.
    for (std::size_t i = 1; i < size; ++i) tally.answers[i] = std::string(content::kNotAnswered);
    bool parts_taken[2] = {false, false};
    SubjectScore& score = result.subjects[s];
    for (const content::ReportSection& section : report.sections) {
      const SectionPlace place = place_of(test, section);
      if (place.part < 0 || !runs[place.part]) continue;
      const PartRun& run = *runs[place.part];
      // A section the run never showed is left out altogether, so it does not pull the score down
      // as a row of omissions; the rate of the other sections stands in for it.
      if (!reached(*test.parts[place.part], run, place.index)) continue;
      parts_taken[place.part] = true;
      score.questions += section.size;
      for (int k = 0; k < section.size; ++k) {
        // The first index counts within the part's run, the second within the report. With
        // skip_items 25 and first_question 31, the run's index 25, which is question 26 of the
        // part, fills question 31 of the report.
        const auto from = static_cast<std::size_t>(section.skip_items + k);
        const auto to = static_cast<std::size_t>(section.first_question + k);
        taken[to] = true;
        if (from < run.answers.size()) tally.answers[to] = run.answers[from];
        if (from < run.shown.size()) shown[to] = run.shown[from];
      }
    }
    score_answers(tally, report);
    // Done before the early exit below, so a subject not taken still lists its areas, with zero
    // counts and their names.
    result.skills[s] = skills_of(report, tally, taken, shown);
    if (score.questions == 0) continue;
    score.right = tally.right_count;
    score.wrong = tally.wrong_count;
    // Taken from the sections' own size, because the tally also holds questions of sections not
    // taken.
    score.omitted = score.questions - score.right - score.wrong;
    score.basis = parts_taken[0] && parts_taken[1] ? ScoreBasis::both_parts
                  : parts_taken[0]                 ? ScoreBasis::projected_from_part_a
                                                   : ScoreBasis::projected_from_part_b;
    // A projection takes the sections taken at their rate over the whole
    // report, and its error grows with it.
    const double factor = static_cast<double>(report.question_count) / score.questions;
    // With 30 of 60 questions taken the factor is 2: 1800 hundredths become 3600, and an error of
    // 300 becomes 600. With the whole report taken it is 1 and changes nothing.
    const double raw = static_cast<double>(tally.raw_points) * factor;
    const double error = standard_error(score, report) * factor;
    score.score = scale_score(rounded(raw), report);
    // The three values pass through the same floor and limits, so low never exceeds score nor
    // score high. Near 200 or 800 the range can shrink on one side or close up entirely.
    score.low = scale_score(rounded(raw - error), report);
    score.high = scale_score(rounded(raw + error), report);
  }
  return result;
}

namespace {

// Takes each attempt given, newest first, into the sections it reached that
// no newer attempt did; true once every section has its attempt.
bool take_sections(LatestTimed& latest, int p, const content::TestProfile& part,
                   const attempts::LoggedAttempt& attempt) {
  const PartRun run = part_run(attempt, part.total_questions);
  // One attempt can fill both sections. A slot already filled is kept, which is why the caller
  // must go from the newest attempt to the oldest.
  for (int index = 0; index < 2; ++index)
    if (!latest.sections[p][index] && reached(part, run, index)) latest.sections[p][index] = attempt;
  return latest.sections[p][0] && latest.sections[p][1];
}

}  // namespace

LatestTimed latest_timed_attempts(const content::CatalogueTest& test, const attempts::AttemptStore& store) {
  LatestTimed latest;
  for (int p = 0; p < 2; ++p) {
    const content::TestProfile& part = *test.parts[p];
    // For each section, the newest timed attempts that showed one of its
    // questions, a few at a time, by what each kept of the questions it
    // showed: however long the log, only those are read with their events.
    for (int index = 0; index < 2; ++index) {
      const int first = index == 0 ? 1 : part.section1_size + 1;
      const int last = index == 0 ? part.section1_size : part.total_questions;
      bool done = false;
      // Kept across the rounds, so a wider query goes on after the rows already tried. This needs
      // newest_showing to return the same leading rows in the same order each time.
      std::size_t taken = 0;
      for (std::size_t limit = 4; !done; limit *= 4) {
        const std::vector<attempts::AttemptRow> rows =
            store.newest_showing(part.test_id, attempts::Mode::testing, first, last, limit);
        for (; taken < rows.size() && !done; ++taken) {
          std::optional<attempts::LoggedAttempt> attempt = store.load(rows[taken].id, part.total_questions);
          // The row only proposes an attempt. One that fails to load, or whose events show no
          // question of the section, gives way to the next older one.
          if (attempt && reached(part, part_run(*attempt, part.total_questions), index)) {
            latest.sections[p][index] = std::move(attempt);
            done = true;
          }
        }
        // Fewer rows than asked for means the log has no more. If 4 rows all fail and the query
        // for 16 returns 9, the remaining 5 are tried and the search ends with the section left
        // empty.
        done = done || rows.size() < limit;
      }
    }
  }
  return latest;
}

LatestTimed latest_timed_attempts(const content::CatalogueTest& test,
                                  const std::vector<attempts::LoggedAttempt>& attempts) {
  LatestTimed latest;
  for (int p = 0; p < 2; ++p) {
    const content::TestProfile& part = *test.parts[p];
    // The list is oldest first, so it is walked backwards, and the walk stops once both sections
    // of the part are filled.
    for (auto a = attempts.rbegin(); a != attempts.rend(); ++a)
      if (a->attempt.mode == attempts::Mode::testing && a->attempt.part == part.test_id &&
          take_sections(latest, p, part, *a))
        break;
  }
  return latest;
}

TestScore score_test(const content::CatalogueTest& test, const LatestTimed& latest) {
  std::optional<PartRun> runs[2];
  for (int p = 0; p < 2; ++p) {
    const content::TestProfile& part = *test.parts[p];
    const auto size = static_cast<std::size_t>(part.total_questions);
    for (int index = 0; index < 2; ++index) {
      if (!latest.sections[p][index]) continue;
      // part_run sizes both vectors to total_questions, so the copy below stays in range for
      // either section.
      const PartRun from = part_run(*latest.sections[p][index], part.total_questions);
      if (!runs[p]) {
        runs[p] = PartRun{from.attempt_id, from.started_at, std::vector<std::string>(size, "-"),
                          std::vector<bool>(size, false)};
      } else if (from.started_at > runs[p]->started_at) {
        // The merged run carries the id and start of the later of its two attempts, whichever
        // section that one filled.
        runs[p]->attempt_id = from.attempt_id;
        runs[p]->started_at = from.started_at;
      }
      // Unlike the question numbers above, these are indexes from 0 with the end excluded. Only
      // this section's slice is copied, so an older attempt cannot overwrite the answers a newer
      // one gave in the other section.
      const std::size_t first = index == 0 ? 0 : static_cast<std::size_t>(part.section1_size);
      const std::size_t last = index == 0 ? static_cast<std::size_t>(part.section1_size) : size;
      for (std::size_t i = first; i < last; ++i) {
        runs[p]->answers[i] = from.answers[i];
        runs[p]->shown[i] = from.shown[i];
      }
    }
  }
  return score_test(test, runs);
}

TestScore latest_test_score(const content::CatalogueTest& test, const attempts::AttemptStore& store) {
  return score_test(test, latest_timed_attempts(test, store));
}

std::string score_text(const SubjectScore& score) {
  // Tested first, because a subject not taken still holds 0 in its score and range.
  if (score.basis == ScoreBasis::not_taken) return "not taken";
  return std::to_string(score.score) + " (" + std::to_string(score.low) + "-" + std::to_string(score.high) +
         ")";
}

std::string_view basis_text(ScoreBasis basis) {
  // Having no default case lets a compiler warn when a new basis lacks its text. The return after
  // the switch serves not_taken.
  switch (basis) {
    case ScoreBasis::both_parts: return "both parts";
    case ScoreBasis::projected_from_part_a: return "projected from part A";
    case ScoreBasis::projected_from_part_b: return "projected from part B";
    case ScoreBasis::not_taken: break;
  }
  return "not taken";
}

}  // namespace pacemark::scoring
