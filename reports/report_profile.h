// The constant profile and layout of each build of the score report: which
// questions it covers, their right answers and skill areas, the skill table,
// the scoring constants, and the few screen places where the builds differ.
#pragma once

#include <span>
#include <string_view>

#include "practice/profile.h"

namespace pacemark::reports {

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

// Screen places and texts in which the two builds differ.
struct ReportLayout {
  int title_column;
  int reminder_top_row;
  int reminder_column;
  std::string_view manual_line;
  int short_footer_column;
  int quit_column;
  std::string_view quit_text;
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

inline constexpr ReportProfile kVerbalProfile{
    .title_text = " Your Score Analysis: Verbal Test One ",
    .question_count = 85,
    .sections = {{1, 40, 1, "T5A", 0}, {4, 45, 41, "T5B", 0}},
    .answer_key = "BDEDCADABDCBBBBCCEEACDBBDCEDBBEBDBEABCCEEBADDCEEDDECAACEEACBCBBCCABEAADECCECBAAEACBDB",
    .skill_codes =
        "1010101010101010101008080809090101010201070204040412131511121511111313121112161210101010101010101010"
        "1010101010080808090909090909091112121214131213141606050101040702060404",
    .skill_count = 16,
    .skill_names = kVerbalSkillNames,
    .group_headings = kVerbalHeadings,
    .points_per_right = 715,
    .points_per_wrong = -176,
    .scale_offset = 19500,
};

inline constexpr ReportProfile kMathProfile{
    .title_text = " Your Score Analysis: Math Test One ",
    .question_count = 60,
    .sections = {{2, 35, 1, "T5A", 40}, {5, 25, 36, "T5B", 45}},
    .answer_key = "CDCADCECABABDDCDCCACBBCBBCBBDBACABCDCBABCBBDDACCAAACDDACAADB",
    .skill_codes =
        "0206070607100501120412050410040108080808080808080808020608020902040606020104020104090201010803060103"
        "08020908060208040606",
    .skill_count = 12,
    .skill_names = kMathSkillNames,
    .group_headings = kMathHeadings,
    .points_per_right = 1000,
    .points_per_wrong = -250,
    .scale_offset = 26000,
};

inline constexpr ReportLayout kVerbalLayout{
    .title_column = 21,
    .reminder_top_row = 5,
    .reminder_column = 21,
    .manual_line = "User's Manual skill charts.  Start your",
    .short_footer_column = 17,
    .quit_column = 4,
    .quit_text = "      Quit to main menu [Y/N]? ",
};

inline constexpr ReportLayout kMathLayout{
    .title_column = 22,
    .reminder_top_row = 4,
    .reminder_column = 22,
    .manual_line = "User's Manual skill charts. Start your",
    .short_footer_column = 18,
    .quit_column = 5,
    .quit_text = "       Quit to main menu [Y/N]? ",
};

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
constexpr bool section_matches(const ReportProfile& p, const ReportSection& s,
                               const practice::TestProfile& part) {
  const bool first_of_part = s.skip_items == 0;
  if (!first_of_part && s.skip_items != part.section1_size) return false;
  if (s.number != (first_of_part ? part.first_section_number : part.second_section_number())) return false;
  if (s.size != (first_of_part ? part.section1_size : part.second_section_size())) return false;
  const auto skip = static_cast<std::size_t>(s.skip_items);
  const auto size = static_cast<std::size_t>(s.size);
  const auto from = static_cast<std::size_t>(s.first_question - 1);
  return p.answer_key.substr(from, size) == part.answer_key.substr(skip, size);
}

constexpr bool keys_match_test_program(const ReportProfile& p) {
  for (const ReportSection& s : p.sections) {
    if (s.answer_file == practice::kProfile5A.answer_file) {
      if (!section_matches(p, s, practice::kProfile5A)) return false;
    } else if (s.answer_file == practice::kProfile5B.answer_file) {
      if (!section_matches(p, s, practice::kProfile5B)) return false;
    } else {
      return false;
    }
  }
  return true;
}

static_assert(profile_is_sound(kVerbalProfile));
static_assert(profile_is_sound(kMathProfile));
static_assert(keys_match_test_program(kVerbalProfile));
static_assert(keys_match_test_program(kMathProfile));

}  // namespace pacemark::reports
