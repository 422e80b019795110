#include "scoring/study_record.h"

#include <set>

#include "scoring/attempt_figures.h"

namespace pacemark::scoring {

std::string_view skill_area_name(const content::ReportProfile& report, int skill) {
  if (skill < 1 || skill > static_cast<int>(report.skill_names.size())) return {};
  std::string_view name = report.skill_names[static_cast<std::size_t>(skill - 1)];
  // "10.Antonyms", "1. Function": the name without its number.
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos) name.remove_prefix(dot + 1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return name;
}

std::vector<DrillRecord> drill_records(const attempts::AttemptStore& store) {
  std::vector<DrillRecord> out;
  for (const attempts::AttemptRow& row : store.attempts()) {
    if (row.mode != attempts::Mode::drill) continue;
    const std::optional<CataloguePart> where = catalogue_part(row.part);
    if (!where) continue;
    const std::optional<attempts::LoggedAttempt> a = store.load(row.id, where->part->total_questions);
    if (!a) continue;
    DrillRecord d{row.id, row.started_at, 0, {}, 0, 0};
    std::set<int> seen;
    for (const attempts::Event& e : a->events) {
      if (e.kind != attempts::EventKind::response || e.question < 1 ||
          e.question > where->part->total_questions || !seen.insert(e.question).second)
        continue;
      if (d.asked++ == 0) {
        d.subject = where->part->is_verbal(e.question) ? 0 : 1;
        d.skill_name =
            std::string(skill_area_name(*where->test->reports[d.subject], where->part->skill_of(e.question)));
      }
      if (e.letter == where->part->correct_letter(e.question)) ++d.right_first;
    }
    if (d.asked > 0) out.push_back(std::move(d));
  }
  return out;
}

std::vector<SkillsOfAttempt> skills_over_time(const attempts::AttemptStore& store) {
  std::vector<SkillsOfAttempt> out;
  for (const attempts::AttemptRow& row : store.attempts()) {
    if (row.mode != attempts::Mode::testing) continue;
    const std::optional<CataloguePart> where = catalogue_part(row.part);
    if (!where) continue;
    const std::optional<attempts::LoggedAttempt> a = store.load(row.id, where->part->total_questions);
    if (!a) continue;
    const std::vector<std::string> answers = attempts::final_answers(*a);
    SkillsOfAttempt s{row.started_at, row.part, {}};
    const content::TestProfile& p = *where->part;
    for (int q = 1; q <= p.total_questions && q <= static_cast<int>(answers.size()); ++q) {
      const std::string& answer = answers[static_cast<std::size_t>(q - 1)];
      if (answer.empty() || answer[0] < 'A' || answer[0] > 'E') continue;
      auto& [right, answered] = s.right_answered[{p.is_verbal(q) ? 0 : 1, p.skill_of(q)}];
      ++answered;
      if (answer[0] == p.correct_letter(q)) ++right;
    }
    if (!s.right_answered.empty()) out.push_back(std::move(s));
  }
  return out;
}

}  // namespace pacemark::scoring
