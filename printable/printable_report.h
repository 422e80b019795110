// `pacemark report`: one printable HTML file, self-contained (its styles and
// charts inline, no script, no request outside the file): the plan, then per
// test taken its scores from the latest timed attempts with their ranges,
// the skill areas by accuracy, the questions answered incorrectly with the
// student's answer, the right one and its explanation, the pace of each
// section and the score history, the charts as inline SVG.
#pragma once

#include <filesystem>
#include <string>

namespace pacemark::printable {

// The log and the target are read from the working directory, the questions
// from the suite's data folder. `today`: the date printed; `name`: the
// student's, when given.
std::string printable_report(const std::filesystem::path& work, const std::filesystem::path& data,
                             const std::string& today, const std::string& name = {});

}  // namespace pacemark::printable
