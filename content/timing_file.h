// The student's time setting, kept in the working directory as one line:
// "1.5" or "2", the factor on every timed section's minutes and on the pace
// allowances of its questions. No file is standard time. Set from the main
// menu or with pacemark --time; read by the test program when a run begins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pacemark::content {

inline constexpr std::string_view kTimingFile = "TIMING";

// The factors a student can have; standard time is 1.
enum class TimeFactor { standard, one_and_a_half, double_time };

inline constexpr TimeFactor kTimeFactors[] = {TimeFactor::standard, TimeFactor::one_and_a_half,
                                              TimeFactor::double_time};

constexpr double factor_value(TimeFactor f) {
  switch (f) {
    case TimeFactor::one_and_a_half: return 1.5;
    case TimeFactor::double_time: return 2;
    case TimeFactor::standard: break;
  }
  return 1;
}

// The factor as a student names it: "standard", "1.5", "2".
constexpr std::string_view factor_name(TimeFactor f) {
  switch (f) {
    case TimeFactor::one_and_a_half: return "1.5";
    case TimeFactor::double_time: return "2";
    case TimeFactor::standard: break;
  }
  return "standard";
}

// A name as pacemark --time takes it; none for anything else.
inline std::optional<TimeFactor> factor_named(std::string_view name) {
  for (TimeFactor f : kTimeFactors)
    if (name == factor_name(f)) return f;
  if (name == "1") return TimeFactor::standard;
  return std::nullopt;
}

// The factor a logged value stands for: anything but 1.5 and 2 is standard.
constexpr TimeFactor factor_of_value(double value) {
  if (value == 1.5) return TimeFactor::one_and_a_half;
  if (value == 2) return TimeFactor::double_time;
  return TimeFactor::standard;
}

// The factor a file's text holds; an edited or damaged file is standard time,
// which is what the student gets without one.
inline TimeFactor parse_timing(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.remove_suffix(1);
  const std::optional<TimeFactor> f = factor_named(text);
  return f.value_or(TimeFactor::standard);
}

// The file's text: "1.5", "2", or "standard" once a setting is undone.
inline std::string format_timing(TimeFactor f) {
  return std::string(factor_name(f)) + "\r\n";
}

// How a report says an attempt's time: "extended time (1.5x)".
inline std::string extended_time_words(TimeFactor f) {
  return "extended time (" + std::string(factor_name(f)) + "x)";
}

}  // namespace pacemark::content
