// The constant profile of a test part: what the test program, the reports,
// the generator and the validator know of it. The structure of the two parts
// (sections, question groups, timing) is the blueprint every practice test
// shares; the keys, skill areas and names of each test are made by the
// generator from the test's sources and its catalogue entry (generated/).
#pragma once

#include <span>
#include <string_view>

#include "content/data_files.h"

namespace pacemark::content {

// A run of consecutive questions of one kind: pace allowance per question and
// the directions file shown before the first of them.
struct QuestionGroup {
  int first;
  int last;
  int pace_seconds;
  int directions_number;
};

// The shape of a part, the same in every test.
struct PartBlueprint {
  char letter;  // 'A' or 'B', the last character of the part id
  int first_section_number;
  int section1_size;
  int total_questions;
  int four_choice_first;  // 0 when every question takes A-E
  int four_choice_last;
  std::span<const QuestionGroup> groups;
};

// The directions numbers of the question kinds.
inline constexpr int kCompletionDirections = 5;
inline constexpr int kReadingDirections = 7;
inline constexpr int kAntonymDirections = 9;
inline constexpr int kAnalogyDirections = 10;
inline constexpr int kMathDirections = 21;
inline constexpr int kComparisonDirections = 22;
inline constexpr int kMathEndDirections = 23;

inline constexpr QuestionGroup kGroupsA[] = {
    {1, 10, 25, 9},   {11, 15, 30, 5},  {16, 25, 40, 10}, {26, 40, 60, 7},
    {41, 47, 70, 21}, {48, 67, 35, 22}, {68, 75, 70, 23},
};

inline constexpr QuestionGroup kGroupsB[] = {
    {1, 15, 25, 9}, {16, 25, 30, 5}, {26, 35, 60, 7}, {36, 45, 40, 10}, {46, 70, 70, 21},
};

inline constexpr PartBlueprint kPartA{'A', 1, 40, 75, 48, 67, kGroupsA};
inline constexpr PartBlueprint kPartB{'B', 4, 45, 70, 0, 0, kGroupsB};
inline constexpr const PartBlueprint* kParts[] = {&kPartA, &kPartB};

// The most questions a part has: the size of the test program's tables.
inline constexpr int kMaxQuestions = 75;
static_assert(kPartA.total_questions <= kMaxQuestions && kPartB.total_questions <= kMaxQuestions);

inline constexpr int kSectionMinutes = 30;
// Minutes left are shown as floor(30.99 - minutes elapsed): 30 during the
// first minute, 1 during the last.
inline constexpr double kMinutesLeftBase = 30.99;

struct TestProfile {
  std::string_view test_id;  // the part id: "5A"
  std::string_view test_title;
  std::string_view section_word;
  int first_section_number;
  int section1_size;
  int total_questions;
  int section_minutes;
  double minutes_left_base;
  int block_size;
  int four_choice_first;  // 0 when every question takes A-E
  int four_choice_last;
  std::string_view answer_key;
  std::string_view skill_codes;  // two digits per question: its report skill area
  std::string_view answer_file;
  std::string_view block_file_stem;  // the test program's name
  std::span<const QuestionGroup> groups;
  std::string_view menu_program;

  constexpr int second_section_number() const { return first_section_number + 1; }
  constexpr int second_section_size() const { return total_questions - section1_size; }
  constexpr int block_count() const { return content::block_count(total_questions); }
  constexpr bool is_four_choice(int q) const {
    return four_choice_first != 0 && q >= four_choice_first && q <= four_choice_last;
  }
  constexpr bool is_verbal(int q) const { return q <= section1_size; }
  constexpr char correct_letter(int q) const { return answer_key[static_cast<std::size_t>(q - 1)]; }
  constexpr int skill_of(int q) const {
    const auto at = static_cast<std::size_t>(2 * q - 2);
    return (skill_codes[at] - '0') * 10 + (skill_codes[at + 1] - '0');
  }
};

// Checked at compile time so that a profile with a broken key or group table
// never builds.
constexpr bool profile_is_sound(const TestProfile& p) {
  if (static_cast<int>(p.answer_key.size()) != p.total_questions) return false;
  if (static_cast<int>(p.skill_codes.size()) != 2 * p.total_questions) return false;
  if (p.total_questions > kMaxQuestions || p.block_size != kQuestionsPerBlock) return false;
  for (char c : p.answer_key)
    if (c < 'A' || c > 'E') return false;
  for (char c : p.skill_codes)
    if (c < '0' || c > '9') return false;
  for (int q = p.four_choice_first; p.four_choice_first != 0 && q <= p.four_choice_last; ++q)
    if (p.correct_letter(q) == 'E') return false;
  int next = 1;
  for (const QuestionGroup& g : p.groups) {
    if (g.first != next || g.last < g.first) return false;
    next = g.last + 1;
  }
  return next == p.total_questions + 1 && p.section1_size < p.total_questions;
}

}  // namespace pacemark::content
