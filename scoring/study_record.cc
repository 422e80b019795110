/*
 * Reads the attempt log in two ways. drill_records replays the events of each drill, because only
 * they tell a first try from a later one; skills_over_time gets by with the answers in each
 * attempt's summary. Both turn a question into its subject and skill through the catalogue's part,
 * so a drill whose part the catalogue lacks is left out. Both return their records oldest first,
 * though they collect them in another order.
 */
#include "scoring/study_record.h"

#include <algorithm>
#include <set>

#include "content/catalogue.h"
#include "scoring/attempt_figures.h"

namespace pacemark::scoring {

std::string_view skill_area_name(const content::ReportProfile& report, int skill) {
  if (skill < 1 || skill > static_cast<int>(report.skill_names.size())) return {};
  std::string_view name = report.skill_names[static_cast<std::size_t>(skill - 1)];
  // "10.Antonyms", "1. Function": the name without its number.
  const std::size_t dot = name.find('.');
  // Cuts at the first dot only, so a later dot stays in the name. A name without a dot loses just
  // its leading spaces.
  if (dot != std::string_view::npos) name.remove_prefix(dot + 1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return name;
}

std::vector<DrillRecord> drill_records(const attempts::AttemptStore& store, std::size_t newest) {
  std::vector<DrillRecord> out;
  // Newest first by index; only the drills kept have their events read.
  for (const attempts::AttemptRow& row : store.newest({}, attempts::Mode::drill, SIZE_MAX)) {
    // Counts the drills kept, not the rows passed, so a drill that is skipped below does not use
    // up a place.
    if (out.size() >= newest) break;
    const std::optional<CataloguePart> where = catalogue_part(row.part);
    if (!where) continue;
    const std::optional<attempts::LoggedAttempt> a = store.load(row.id, where->part->total_questions);
    if (!a) continue;
    DrillRecord d{row.id, row.started_at, 0, {}, 0, 0};
    std::set<int> seen;
    for (const attempts::Event& e : a->events) {
      // The insert comes last in the test, so only a valid response marks its question as seen. A
      // wrong letter followed by the right one gives asked 1 and right_first 0; a pass also uses
      // up the first try.
      if (e.kind != attempts::EventKind::response || e.question < 1 ||
          e.question > where->part->total_questions || !seen.insert(e.question).second)
        continue;
      // The first question answered names the subject and area for the whole drill.
      if (d.asked++ == 0) {
        d.subject = where->part->is_verbal(e.question) ? 0 : 1;
        d.skill_name =
            std::string(skill_area_name(*where->test->reports[d.subject], where->part->skill_of(e.question)));
      }
      if (e.letter == where->part->correct_letter(e.question)) ++d.right_first;
    }
    if (d.asked > 0) out.push_back(std::move(d));
  }
  std::reverse(out.begin(), out.end());
  return out;
}

std::vector<SkillsOfAttempt> skills_over_time(const attempts::AttemptStore& store) {
  std::vector<std::pair<std::int64_t, SkillsOfAttempt>> found;
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* part : test->parts) {
      const content::TestProfile& p = *part;
      // What each attempt kept when it ended: no attempt's events are read.
      for (const attempts::AttemptSummary& a : store.summaries(p.test_id, p.total_questions)) {
        if (a.attempt.mode != attempts::Mode::testing) continue;
        SkillsOfAttempt s{a.attempt.started_at, a.attempt.part, {}};
        for (int q = 1; q <= p.total_questions && q <= static_cast<int>(a.answers.size()); ++q) {
          const std::string& answer = a.answers[static_cast<std::size_t>(q - 1)];
          // Passes and blanks stay out of the share: A, P, C against the key A, B, D in one area
          // gives 1 right of 2 answered.
          if (answer.empty() || answer[0] < 'A' || answer[0] > 'E') continue;
          auto& [right, answered] = s.right_answered[{p.is_verbal(q) ? 0 : 1, p.skill_of(q)}];
          ++answered;
          if (answer[0] == p.correct_letter(q)) ++right;
        }
        if (!s.right_answered.empty()) found.emplace_back(a.attempt.id, std::move(s));
      }
    }
  // The loops above go test by test and part by part, so the attempts of different parts are put
  // in one sequence here by id, which is taken to grow with time.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<SkillsOfAttempt> out;
  out.reserve(found.size());
  for (auto& [id, s] : found) out.push_back(std::move(s));
  return out;
}

}  // namespace pacemark::scoring
