// The constant profile of each build of the test program, its question groups
// and the arithmetic from a question number to its block data file.
#pragma once

#include <span>
#include <string_view>

namespace pacemark::practice {

// A run of consecutive questions of one kind: pace allowance per question and
// the directions file shown before the first of them.
struct QuestionGroup {
  // Both ends are inclusive and count from 1 through the whole part, not from the start of a
  // section.
  int first;
  int last;
  int pace_seconds;
  int directions_number;
};

struct TestProfile {
  std::string_view test_id;
  std::string_view test_title;
  std::string_view section_word;
  int first_section_number;
  // The sizes used here, 40 and 45, are multiples of five, so the second section opens at block
  // position 1, where take_question reads a new block without any jump.
  int section1_size;
  int total_questions;
  int section_minutes;
  double minutes_left_base;  // 30.99: shows 30 during the first minute
  int block_size;
  int four_choice_first;  // 0 when every question takes A-E
  int four_choice_last;
  std::string_view answer_key;
  std::string_view answer_file;
  std::string_view block_file_stem;
  std::span<const QuestionGroup> groups;
  std::string_view menu_program;

  constexpr int second_section_number() const { return first_section_number + 1; }
  constexpr int second_section_size() const { return total_questions - section1_size; }
  // Rounds up, so a short last block still counts: 75 questions give (75 + 4) / 5 = 15 blocks.
  constexpr int block_count() const { return (total_questions + block_size - 1) / block_size; }
  constexpr bool is_four_choice(int q) const {
    return four_choice_first != 0 && q >= four_choice_first && q <= four_choice_last;
  }
  constexpr bool is_verbal(int q) const { return q <= section1_size; }
  // Question numbers start at 1 and the key at index 0; q must lie in 1 to total_questions, as
  // nothing here checks it.
  constexpr char correct_letter(int q) const { return answer_key[static_cast<std::size_t>(q - 1)]; }
};

// The allowances add up to 1700 seconds for questions 1-40 and 1750 for 41-75, both within the
// 1800 seconds of a section.
inline constexpr QuestionGroup kGroups5A[] = {
    {1, 10, 25, 9},   {11, 15, 30, 5},  {16, 25, 40, 10}, {26, 40, 60, 7},
    {41, 47, 70, 21}, {48, 67, 35, 22}, {68, 75, 70, 23},
};

inline constexpr QuestionGroup kGroups5B[] = {
    {1, 15, 25, 9}, {16, 25, 30, 5}, {26, 35, 60, 7}, {36, 45, 40, 10}, {46, 70, 70, 21},
};

inline constexpr TestProfile kProfile5A{
    .test_id = "5A",
    .test_title = "Test One",
    .section_word = "Section",
    .first_section_number = 1,
    .section1_size = 40,
    .total_questions = 75,
    .section_minutes = 30,
    .minutes_left_base = 30.99,
    .block_size = 5,
    .four_choice_first = 48,
    .four_choice_last = 67,
    .answer_key = "BDEDCADABDCBBBBCCEEACDBBDCEDBBEBDBEABCCECDCADCECABABDDCDCCACBBCBBCBBDBACABC",
    .answer_file = "T5A",
    .block_file_stem = "QVT5A",
    .groups = kGroups5A,
    .menu_program = "MENU5",
};

inline constexpr TestProfile kProfile5B{
    .test_id = "5B",
    .test_title = "Test One",
    .section_word = "Section",
    .first_section_number = 4,
    .section1_size = 45,
    .total_questions = 70,
    .section_minutes = 30,
    .minutes_left_base = 30.99,
    .block_size = 5,
    .four_choice_first = 0,
    .four_choice_last = 0,
    .answer_key = "EBADDCEEDDECAACEEACBCBBCCABEAADECCECBAAEACBDBDCBABCBBDDACCAAACDDACAADB",
    .answer_file = "T5B",
    .block_file_stem = "QVT5B",
    .groups = kGroups5B,
    .menu_program = "MENU5",
};

// Counts blocks from 0: questions 1-5 give 0 and question 6 gives 1. The literal 5 has to agree
// with block_size in both profiles.
constexpr int block_number(int q) {
  return (q - 1) / 5;
}
// Runs from 1 to 5 within a block; question 10 gives 10 - 5 * 1 = 5.
constexpr int block_position(int q) {
  return q - 5 * block_number(q);
}

// Checked at compile time so that a mistyped key or group table never builds.
constexpr bool profile_is_sound(const TestProfile& p) {
  // Comes first because correct_letter below indexes the key by question number.
  if (static_cast<int>(p.answer_key.size()) != p.total_questions) return false;
  for (char c : p.answer_key)
    if (c < 'A' || c > 'E') return false;
  // A four-choice question refuses the response E, so a key of E there could never be answered
  // correctly. The loop is skipped when four_choice_first is 0.
  for (int q = p.four_choice_first; p.four_choice_first != 0 && q <= p.four_choice_last; ++q)
    if (p.correct_letter(q) == 'E') return false;
  // The groups must cover the questions without gap or overlap. For 5A, next goes 11, 16, 26, 41,
  // 48, 68 and ends at 76, which is 75 + 1.
  int next = 1;
  for (const QuestionGroup& g : p.groups) {
    if (g.first != next || g.last < g.first) return false;
    next = g.last + 1;
  }
  return next == p.total_questions + 1 && p.section1_size < p.total_questions;
}

static_assert(kProfile5A.answer_key.size() == 75);
static_assert(kProfile5B.answer_key.size() == 70);
static_assert(profile_is_sound(kProfile5A));
static_assert(profile_is_sound(kProfile5B));
static_assert(block_number(41) == 8 && block_position(41) == 1);
static_assert(block_number(75) == 14 && block_position(75) == 5);

}  // namespace pacemark::practice
