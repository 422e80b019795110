// The read-only data files of a test part: the block files that hold the
// questions, five to a file, and the directions files shown before a group.
// The generator writes them, the validator checks them and the test program
// reads them, all by these rules.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pacemark::content {

// Every text of a data file is laid out in rows of this many columns.
inline constexpr int kRowColumns = 40;

// A question is twelve items, one line each: the stem, the choices A-E, the
// hint, then the explanations of A-E (verbal) or the solution and strategy
// (math; the rest empty).
inline constexpr int kQuestionItems = 12;
inline constexpr int kStemItem = 1;
inline constexpr int kFirstChoiceItem = 2;
inline constexpr int kHintItem = 7;
inline constexpr int kFirstWhyItem = 8;
inline constexpr int kSolutionItem = 8;
inline constexpr int kStrategyItem = 9;

inline constexpr int kQuestionsPerBlock = 5;
inline constexpr int kBlockLines = kQuestionItems * kQuestionsPerBlock;

// Question q (1-based across the part) is in block file block_number(q), at
// position block_position(q) (1-5).
constexpr int block_number(int q) {
  return (q - 1) / kQuestionsPerBlock;
}
constexpr int block_position(int q) {
  return q - kQuestionsPerBlock * block_number(q);
}
constexpr int block_count(int questions) {
  return (questions + kQuestionsPerBlock - 1) / kQuestionsPerBlock;
}

// The texts of a block file, [item 1-12][position 1-5], one line each as the
// file holds it. `whole` is false when the file ends before its last line;
// the texts from there on are empty.
struct BlockTexts {
  std::array<std::array<std::string, kQuestionsPerBlock + 1>, kQuestionItems + 1> text;
  bool whole = false;
};
BlockTexts parse_block(std::string_view content);

// Block files are named after the test program: QVT5A0, QVT5A1, ...
inline std::string block_file_name(std::string_view program, int block) {
  return std::string(program) + std::to_string(block);
}

// A directions file: its page count on the first line, then per page nine
// lines of two rows each.
inline constexpr int kPageRows = 18;
inline constexpr int kPageLines = kPageRows / 2;
inline constexpr int kMaxPages = 10;

// "MESS" + the part id + the directions number: MESS5A9.
inline std::string directions_file_name(std::string_view part_id, int number) {
  return "MESS" + std::string(part_id) + std::to_string(number);
}

// The writers' source of a section: "5A-1.txt".
inline std::string section_source_name(std::string_view part_id, int section_number) {
  return std::string(part_id) + "-" + std::to_string(section_number) + ".txt";
}

}  // namespace pacemark::content
