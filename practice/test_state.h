// The whole state of one run of the test program, in one plain record, and
// the handle every routine of the program works through.
#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "content/data_files.h"
#include "content/profile.h"
#include "control/program_control.h"

namespace pacemark::practice {

using content::block_number;
using content::block_position;
using content::kMaxQuestions;
using content::QuestionGroup;
using content::TestProfile;

inline constexpr int kBlockItems = content::kQuestionItems;
inline constexpr int kBlockPositions = content::kQuestionsPerBlock;
inline constexpr int kLetterSlots = 16;  // slot = letter code - 64: A = 1 ... E = 5, P = 16

struct SectionCursor {
  int section_number = 0;
  int first_question = 0;
  int last_question = 0;
};

// The cursor at the start of a run: the first section, questions 1..section1_size.
constexpr SectionCursor first_section_cursor(const TestProfile& p) {
  return {p.first_section_number, 1, p.section1_size};
}

// The number the student sees: question 41 of part A is question 1 of section 2.
constexpr int in_section_number(const SectionCursor& cursor, int q) {
  return q - cursor.first_question + 1;
}

// Tables are indexed from 1 (question number, item, position, letter slot);
// index 0 is never used. Numbers start at 0 and texts empty.
struct TestState {
  std::array<char, kMaxQuestions + 1> correct_letter{};
  std::array<std::string, kMaxQuestions + 1> answers{};
  std::array<std::string, kMaxQuestions + 1> first_try{};
  std::array<int, kMaxQuestions + 1> pace_seconds{};
  std::array<int, kMaxQuestions + 1> directions_number{};
  std::array<std::array<bool, kMaxQuestions + 1>, kLetterSlots + 1> tried{};
  // block_text[item][position]: the block last read from disk.
  std::array<std::array<std::string, kBlockPositions + 1>, kBlockItems + 1> block_text{};

  SectionCursor cursor;
  bool any_answers = false;
  // True once the answer file has been read whole: before that the tables
  // hold nothing worth saving, and saving them would overwrite the file.
  bool answers_read = false;
  // True while save_answers writes, so the error screen knows that saving
  // is what failed and does not try it again.
  bool saving_answers = false;

  int timed = 0;
  int esc_declined = 0;
  int current_question = 0;
  int block_loaded = 0;
  int go_next_section = 0;
  int leave_section = 0;
  int next_question_number = 0;
  int try_count = 0;
  int answered_flag = 0;
  int unchanged_flag = 0;
  int review_keys = 0;
  int explanation_item = 0;

  // Section clock, in seconds of the console's elapsed clock (which neither
  // wraps at midnight nor follows changes of the system time).
  double section_start = 0;
  int clock_started = 0;
  double setup_start = 0;
  double question_start = 0;

  int highlight_all = 0;
  int suppress_selected = 0;
};

struct TestProgram {
  Console& console;
  ProgramControl& control;
  const TestProfile& profile;
  TestState state{};
};

}  // namespace pacemark::practice
