// The student's target score, kept in the working directory as one line
// ("700"), the score on the 200-800 scale the student aims at in each
// subject. Set on the plan screen; read by the plan and the printable report.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace pacemark::content {

inline constexpr std::string_view kTargetFile = "TARGET";
inline constexpr int kLowestTarget = 200;
inline constexpr int kHighestTarget = 800;

// A score a target can be: on the scale, in steps of ten as scores are.
constexpr bool is_target(int score) {
  return score >= kLowestTarget && score <= kHighestTarget && score % 10 == 0;
}

// The target a file's text holds; none for anything else (an edited or
// damaged file is as good as none).
inline std::optional<int> parse_target(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.remove_suffix(1);
  int score = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
  if (error != std::errc() || end != text.data() + text.size() || !is_target(score)) return std::nullopt;
  return score;
}

inline std::string format_target(int score) {
  return std::to_string(score) + "\r\n";
}

}  // namespace pacemark::content
