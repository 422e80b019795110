// The figures of a logged attempt, as the progress screens and the printable
// report show them: per section its right and wrong answers and scaled score,
// by the score reports' own tally; per question of a timed attempt the
// seconds it took against its allowance.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "attempts/attempt_store.h"
#include "content/catalogue_entry.h"

namespace pacemark::scoring {

struct SectionFigures {
  int number = 0;  // the section's number in the test
  bool verbal = true;
  int right = 0;
  int wrong = 0;
  int omitted = 0;
  // The report's scale applied to this section's raw points taken in the
  // proportion of the whole report: one part's attempt has half of each
  // report's questions, and its score is what the same rate of points gives.
  int scaled = 200;
};

struct AttemptFigures {
  const content::CatalogueTest* test = nullptr;
  const content::TestProfile* part = nullptr;
  SectionFigures sections[2];
};

// The test and part of the catalogue a logged part id belongs to.
struct CataloguePart {
  const content::CatalogueTest* test;
  const content::TestProfile* part;
};
std::optional<CataloguePart> catalogue_part(std::string_view part_id);

// The figures of the part's two sections for these answers (answers[0] is
// question 1's).
AttemptFigures figures_of(const CataloguePart& where, const std::vector<std::string>& answers);

struct QuestionPace {
  int question = 0;
  double seconds = 0;
  int allowance = 0;  // the pace table's seconds for its group
};
// Every question of the part (index 0 is question 1).
std::vector<QuestionPace> pace_of(const content::TestProfile& part, const attempts::LoggedAttempt& attempt);
// The `count` questions that took longest, longest first; none of 0 s.
std::vector<QuestionPace> slowest(std::vector<QuestionPace> pace, std::size_t count);

}  // namespace pacemark::scoring
