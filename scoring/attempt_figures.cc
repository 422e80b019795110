/*
 * Works out scores and pace for one part of a test taken on its own. catalogue_part finds the part
 * by its id, and figures_of then scores its two sections separately, the first against the verbal
 * report and the second against the math report. pace_of pairs the time spent on each question
 * with its allowance, and slowest picks the longest times from that result.
 */
#include "scoring/attempt_figures.h"

#include <algorithm>
#include <cmath>

#include "content/answer_file.h"
#include "content/catalogue.h"
#include "scoring/report_tally.h"

namespace pacemark::scoring {
namespace {

// The report section that holds the part's section `index` (0: the first).
const content::ReportSection* report_section(const content::ReportProfile& report,
                                             const content::TestProfile& part, int index) {
  // The second section's answers follow the first's in the file, so it is recognised by a skip
  // equal to the first section's size. The result points into report; nullptr means the report
  // does not draw on this part.
  const int skip = index == 0 ? 0 : part.section1_size;
  for (const content::ReportSection& s : report.sections)
    if (s.answer_file == part.answer_file && s.skip_items == skip) return &s;
  return nullptr;
}

SectionFigures score_section(const content::ReportProfile& report, const content::ReportSection& section,
                             const std::vector<std::string>& answers, bool verbal) {
  ReportTally tally = start_tally(report);
  // Every question starts as not answered, so those of the report's other section add neither
  // right nor wrong answers. Entry 0 is unused.
  for (int i = 1; i <= report.question_count; ++i)
    tally.answers[static_cast<std::size_t>(i)] = content::kNotAnswered;
  for (int k = 0; k < section.size; ++k) {
    // answers counts from 0 over the whole part, the tally from 1 over the report. With 45 items
    // to skip and first question 36, answers[45] goes to entry 36. Questions past the end of a
    // short list stay unanswered.
    const auto q = static_cast<std::size_t>(section.skip_items + k);
    if (q < answers.size()) tally.answers[static_cast<std::size_t>(section.first_question + k)] = answers[q];
  }
  score_answers(tally, report);
  SectionFigures f;
  f.number = section.number;
  f.verbal = verbal;
  f.right = tally.right_count;
  f.wrong = tally.wrong_count;
  // Taken from the section's size, because the tally also holds the other section's blanks.
  f.omitted = section.size - f.right - f.wrong;
  // Stretches the section's points to the full report length before scaling. With 12540 points, 40
  // of 85 questions give 12540 * 85 / 40 = 26647, the fraction dropped. Multiplying first matters:
  // 85 / 40 alone would be 2.
  f.scaled = scale_score(tally.raw_points * report.question_count / section.size, report);
  return f;
}

}  // namespace

// The pointers returned refer to the catalogue's own entries; an unknown id gives nullopt.
std::optional<CataloguePart> catalogue_part(std::string_view part_id) {
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* part : test->parts)
      if (part->test_id == part_id) return CataloguePart{test, part};
  return std::nullopt;
}

AttemptFigures figures_of(const CataloguePart& where, const std::vector<std::string>& answers) {
  AttemptFigures figures;
  figures.test = where.test;
  figures.part = where.part;
  for (int index = 0; index < 2; ++index) {
    const content::ReportProfile& report = *where.test->reports[index];
    const content::ReportSection* section = report_section(report, *where.part, index);
    // Without a matching section the entry keeps its initial state.
    if (section != nullptr) figures.sections[index] = score_section(report, *section, answers, index == 0);
  }
  return figures;
}

std::vector<QuestionPace> pace_of(const content::TestProfile& part, const attempts::LoggedAttempt& attempt) {
  const std::vector<double> seconds = attempts::seconds_on_questions(attempt, part.total_questions);
  std::vector<QuestionPace> pace;
  for (int q = 1; q <= part.total_questions; ++q) {
    // Stays 0 for a question that lies in no group.
    int allowance = 0;
    for (const content::QuestionGroup& g : part.groups)
      if (q >= g.first && q <= g.last)
        allowance = static_cast<int>(std::lround(g.pace_seconds * attempt.attempt.time_factor));
    pace.push_back({q, seconds[static_cast<std::size_t>(q)], allowance});
  }
  return pace;
}

std::vector<QuestionPace> slowest(std::vector<QuestionPace> pace, std::size_t count) {
  // Questions with no time are dropped before the cut, so the result may be shorter than count.
  // The stable sort keeps equal times in their incoming order.
  std::erase_if(pace, [](const QuestionPace& p) { return p.seconds <= 0; });
  std::stable_sort(pace.begin(), pace.end(),
                   [](const QuestionPace& a, const QuestionPace& b) { return a.seconds > b.seconds; });
  if (pace.size() > count) pace.resize(count);
  return pace;
}

}  // namespace pacemark::scoring
