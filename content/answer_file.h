// The answer file: one answer per question, one line each, CR LF. It is the
// only file that crosses programs (the test program writes it, the reports and
// the review read it), so its codes, its reading and its writing live here.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pacemark::content {

inline constexpr std::string_view kNotAnswered = "-";
inline constexpr std::string_view kPassed = "P";
inline constexpr char kPassLetter = 'P';

// A passed or never answered question: the reports count it as omitted.
constexpr bool is_omitted(std::string_view answer) {
  return answer == kPassed || answer == kNotAnswered;
}

// In Learning Mode the first response to a question is what is saved, however
// many tries follow; elsewhere the answer is saved as it stands.
constexpr std::string_view saved_answer(std::string_view answer, std::string_view first_try) {
  return first_try.empty() ? answer : first_try;
}

// The `count` answers after the first `skip` items of the file, read with the
// suite's item reader; nullopt when the file ends before the last of them.
std::optional<std::vector<std::string>> parse_answers(std::string_view content, int skip, int count);

// One line per answer whatever an answer holds: a line break inside one (a
// quoted item may span lines), a comma (the reader's item separator) or a
// quote would shift every later answer when the file is read again, so each
// is written as a blank.
std::string format_answers(std::span<const std::string> answers);

// The file a part starts with: every question not answered.
std::string initial_answers(int count);

}  // namespace pacemark::content
