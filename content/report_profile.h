// The constant profile of a score report: which questions it covers, their
// right answers and skill areas, the skill table and the scoring constants.
// The skill tables and scoring constants belong to the subject and are the
// same in every test; keys and skill areas are made by the generator from the
// test's sources, the same ones the test program's profiles come from.
#pragma once

#include <span>
#include <string_view>

#include "content/profile.h"

namespace pacemark::content {

struct ReportSection {
  int number;          // the section's number in the test
  int size;            // its questions
  int first_question;  // report-wide number of its first question
  std::string_view answer_file;
  int skip_items;  // answers of other sections before this one's in the file
};

struct GroupHeading {
  int first_skill;
  std::string_view text;  // empty: the heading is a plain rule
};

// Points are kept in hundredths of a point as whole numbers: 7.15 and -1.76
// have no exact binary form, and a float sum can land just under a multiple
// of ten and lose ten points of score.
struct ReportProfile {
  std::string_view title_text;
  int question_count;
  ReportSection sections[2];
  std::string_view answer_key;
  std::string_view skill_codes;
  int skill_count;
  std::span<const std::string_view> skill_names;
  std::span<const GroupHeading> group_headings;
  int points_per_right;  // hundredths
  int points_per_wrong;  // hundredths, negative
  int scale_offset;      // hundredths
  std::string_view score_menu_program;
  std::string_view main_menu_program;

  // Question i (1-based) of the report.
  constexpr char correct_letter(int i) const { return answer_key[static_cast<std::size_t>(i - 1)]; }
  constexpr int skill_of(int i) const {
    std::size_t at = static_cast<std::size_t>(2 * i - 2);
    return (skill_codes[at] - '0') * 10 + (skill_codes[at + 1] - '0');
  }
  constexpr const ReportSection& section_of(int i) const {
    return i <= sections[0].size ? sections[0] : sections[1];
  }
  constexpr int number_in_section(int i) const { return i - section_of(i).first_question + 1; }
  // The heading above skill area s, or nullptr.
  constexpr const GroupHeading* heading_above(int s) const {
    for (const GroupHeading& h : group_headings)
      if (h.first_skill == s) return &h;
    return nullptr;
  }
};

inline constexpr std::string_view kVerbalSkillNames[] = {
    "1. Function",
    "2. Opposites",
    "3. Synonyms",
    "4. Defining Traits",
    "5. Classification",
    "6. Part to Whole",
    "7. Degree of Intensity",
    "8. Single-Blank",
    "9. Double-Blank",
    "10.Antonyms",
    "11.Main Idea",
    "12.Specific Detail",
    "13.Drawing Inferences",
    "14.Word from Context",
    "15.Attitude/Tone",
    "16.Literary Technique",
};

inline constexpr GroupHeading kVerbalHeadings[] = {
    {1, "Analogies"},
    {8, "Sentence Completion"},
    {10, "Vocabulary"},
    {11, "Reading Comprehension"},
};

inline constexpr std::string_view kMathSkillNames[] = {
    "1. Basic Operations",    "2. Algebraic Operations", "3. Using Algebra",       "4. Fractions",
    "5. Decimals & Percents", "6. Verbal Problems",      "7. Ratio & Proportion",  "8. Geometry",
    "9. Coordinate Geometry", "10.Inequalities",         "11.Data Interpretation", "12.Roots and Radicals",
};

inline constexpr GroupHeading kMathHeadings[] = {{1, ""}};

// Points of each subject, in hundredths.
inline constexpr int kVerbalPointsPerRight = 715;
inline constexpr int kVerbalPointsPerWrong = -176;
inline constexpr int kVerbalScaleOffset = 19500;
inline constexpr int kMathPointsPerRight = 1000;
inline constexpr int kMathPointsPerWrong = -250;
inline constexpr int kMathScaleOffset = 26000;

// The report covers the first section of each part (verbal) or the second
// (math).
enum class Subject { verbal, math };

// The shape of a profile: a key letter and a skill area for every question,
// skill areas in range, a heading above the first one, sections that follow
// one another and together cover every question.
constexpr bool profile_is_sound(const ReportProfile& p) {
  const int n = p.question_count;
  if (static_cast<int>(p.answer_key.size()) != n) return false;
  if (static_cast<int>(p.skill_codes.size()) != 2 * n) return false;
  if (static_cast<int>(p.skill_names.size()) != p.skill_count) return false;
  for (char c : p.answer_key)
    if (c < 'A' || c > 'E') return false;
  for (char c : p.skill_codes)
    if (c < '0' || c > '9') return false;
  for (int i = 1; i <= n; ++i)
    if (p.skill_of(i) < 1 || p.skill_of(i) > p.skill_count) return false;
  if (p.group_headings.empty() || p.group_headings.front().first_skill != 1) return false;
  for (const GroupHeading& h : p.group_headings)
    if (h.first_skill < 1 || h.first_skill > p.skill_count) return false;
  const ReportSection& a = p.sections[0];
  const ReportSection& b = p.sections[1];
  return a.first_question == 1 && b.first_question == a.size + 1 && a.size + b.size == n && a.size > 0 &&
         b.size > 0;
}

// The answer file a section is read from belongs to one build of the test
// program; the report's key for the section must be that program's key for
// the same questions, and the section must lie where the file keeps it.
constexpr bool section_matches(const ReportProfile& p, const ReportSection& s, const TestProfile& part) {
  const bool first_of_part = s.skip_items == 0;
  if (!first_of_part && s.skip_items != part.section1_size) return false;
  if (s.number != (first_of_part ? part.first_section_number : part.second_section_number())) return false;
  if (s.size != (first_of_part ? part.section1_size : part.second_section_size())) return false;
  const auto skip = static_cast<std::size_t>(s.skip_items);
  const auto size = static_cast<std::size_t>(s.size);
  const auto from = static_cast<std::size_t>(s.first_question - 1);
  return p.answer_key.substr(from, size) == part.answer_key.substr(skip, size);
}

constexpr bool keys_match_test_program(const ReportProfile& p, const TestProfile& part_a,
                                       const TestProfile& part_b) {
  for (const ReportSection& s : p.sections) {
    if (s.answer_file == part_a.answer_file) {
      if (!section_matches(p, s, part_a)) return false;
    } else if (s.answer_file == part_b.answer_file) {
      if (!section_matches(p, s, part_b)) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace pacemark::content
