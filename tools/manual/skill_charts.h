// The skill charts of the User's Manual: for each test of the catalogue and
// each of its two reports, the skill areas with the questions that count
// under each, and columns where a student writes the misses of each attempt.
// They are made from the same profiles the reports score with, so a chart
// never disagrees with the report that points to it.
#pragma once

#include <string>

namespace pacemark::manual {

// The charts as Markdown, every test of the catalogue in its order.
std::string skill_charts_markdown();

// The manual with its block of charts (between the two marker lines) made
// afresh; the text is returned unchanged when it has no such block.
std::string with_fresh_charts(const std::string& manual);

inline constexpr const char* kChartsBegin = "<!-- skill charts: made by the build, do not edit by hand -->";
inline constexpr const char* kChartsEnd = "<!-- end of skill charts -->";

}  // namespace pacemark::manual
