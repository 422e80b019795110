/*
 * Builds one Markdown table per report by walking the skills and, for each, scanning all the
 * report's questions for those filed under it. The tables of the whole catalogue, verbal before
 * math for each test, are joined into one string. That string either stands alone or replaces what
 * lies between the manual's two marker lines.
 */
#include "tools/manual/skill_charts.h"

#include <string_view>
#include <vector>

#include "content/catalogue.h"

namespace pacemark::manual {
namespace {

constexpr int kAttemptColumns = 3;

std::string chart(const content::CatalogueTest& test, const content::ReportProfile& report,
                  std::string_view subject) {
  std::string out = "### " + std::string(test.title) + ": " + std::string(subject) + " skill chart\n\n";
  out += "| Skill area | Section " + std::to_string(report.sections[0].number) + " | Section " +
         std::to_string(report.sections[1].number) + " |";
  for (int a = 1; a <= kAttemptColumns; ++a) out += " Missed, attempt " + std::to_string(a) + " |";
  out += "\n|---|---|---|";
  for (int a = 1; a <= kAttemptColumns; ++a) out += "---|";
  out += "\n";
  // Three blank cells, one per attempt, so this must change together with kAttemptColumns or the
  // rows stop matching the header.
  const std::string empty_columns = std::string(" |") + " |" + " |";
  for (int s = 1; s <= report.skill_count; ++s) {
    if (const content::GroupHeading* h = report.heading_above(s); h != nullptr && !h->text.empty())
      out += "| **" + std::string(h->text) + "** | | |" + empty_columns + "\n";
    std::string in_section[2];
    for (int i = 1; i <= report.question_count; ++i) {
      if (report.skill_of(i) != s) continue;
      // Sections are told apart by address, so section_of must return a reference into
      // report.sections; whatever is not the first lands in the second column.
      std::string& list = in_section[&report.section_of(i) == &report.sections[0] ? 0 : 1];
      list += (list.empty() ? "" : ", ") + std::to_string(report.number_in_section(i));
    }
    for (std::string& list : in_section)
      if (list.empty()) list = "-";
    // Skills count from 1 but the names from 0: skill 1 reads skill_names[0].
    out += "| " + std::string(report.skill_names[static_cast<std::size_t>(s - 1)]) + " | " + in_section[0] +
           " | " + in_section[1] + " |" + empty_columns + "\n";
  }
  return out + "\n";
}

}  // namespace

std::string skill_charts_markdown() {
  std::string out;
  for (const content::CatalogueTest* test : content::kCatalogue) {
    out += chart(*test, *test->reports[0], "verbal");
    out += chart(*test, *test->reports[1], "math");
  }
  return out;
}

std::string with_fresh_charts(const std::string& manual) {
  const std::string begin = std::string(kChartsBegin) + "\n";
  const std::size_t from = manual.find(begin);
  const std::size_t to = manual.find(kChartsEnd);
  // A missing marker, or a first end marker ahead of the begin marker, leaves the text as it was.
  if (from == std::string::npos || to == std::string::npos || to < from) return manual;
  // Both markers are kept, so a later run finds the block again.
  return manual.substr(0, from + begin.size()) + "\n" + skill_charts_markdown() + manual.substr(to);
}

}  // namespace pacemark::manual
