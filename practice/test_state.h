// The whole state of one run of the test program, in one plain record, and
// the handle every routine of the program works through.
#pragma once

#include <array>
#include <string>

#include "attempts/attempt_log.h"
#include "console/console_fwd.h"
#include "content/data_files.h"
#include "content/profile.h"
#include "content/timing_file.h"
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

// Testing Mode (timed), Learning Mode (the tutor) or the practice of chosen
// questions of a logged attempt (the tutor again, logged apart): the one mode
// the log records too.
using attempts::Mode;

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

// The group question q belongs to; every question has one.
constexpr const QuestionGroup& group_of(const TestProfile& p, int q) {
  for (const QuestionGroup& g : p.groups)
    if (q >= g.first && q <= g.last) return g;
  return p.groups.back();
}

// Tables are indexed from 1 (question number, item, position, letter slot);
// index 0 is never used. Texts start empty.
struct TestState {
  std::array<std::string, kMaxQuestions + 1> answers{};
  std::array<std::string, kMaxQuestions + 1> first_try{};
  std::array<std::array<bool, kMaxQuestions + 1>, kLetterSlots + 1> tried{};
  // Directions are shown once a run, before a group's first question; indexed
  // by that question.
  std::array<bool, kMaxQuestions + 1> directions_shown{};
  // block_text[item][position]: the block last read from disk. Stale after a
  // jump, so that the next question reads its block again.
  std::array<std::array<std::string, kBlockPositions + 1>, kBlockItems + 1> block_text{};
  bool block_loaded = false;

  SectionCursor cursor;
  // True once the answer file has been read whole: before that the tables
  // hold nothing worth saving, and saving them would overwrite the file.
  bool answers_read = false;

  Mode mode = Mode::testing;
  int current_question = 0;
  int try_count = 0;
  // Of the question on the screen, for the section clock that runs during
  // all its waits: a response has been given; no response was changed in
  // this pass.
  bool answered = false;
  bool unchanged = false;

  // Section clock, in seconds of the console's elapsed clock (which neither
  // wraps at midnight nor follows changes of the system time).
  double section_start = 0;
  bool clock_started = false;
  double setup_start = 0;
  double question_start = 0;
  // The tone that five minutes are left has sounded in this section's time.
  bool five_minutes_told = false;
  // The student's time setting, read once as the run begins: it multiplies
  // a timed section's minutes and every pace allowance.
  content::TimeFactor time_factor = content::TimeFactor::standard;

  // An attempt of the log was begun and has not ended.
  bool attempt_open = false;
  // With Mode::practice, the logged attempt whose questions are practised;
  // nothing of the practice is saved to the answer file.
  long source_attempt = 0;
  // With Mode::practice, the question of the list after this one (the part's
  // number), or 0 at the last: what Enter goes on to.
  int practice_next = 0;

  bool timed() const { return mode == Mode::testing; }
};

struct TestProgram {
  Console& console;
  ProgramControl& control;
  const TestProfile& profile;
  TestState state{};
  attempts::AttemptLog& log = attempts::no_log();
};

}  // namespace pacemark::practice
