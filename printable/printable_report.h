// `pacemark report`: one printable HTML file, self-contained (its styles and
// charts inline, no script, no request outside the file): per test both
// reports' scores as the score reports compute them, the skill areas ranked,
// the questions answered incorrectly with the student's answer, the right one
// and its explanation, the pace of the last timed attempt and the score
// history, the charts as inline SVG.
#pragma once

#include <filesystem>
#include <string>

namespace pacemark::printable {

// The answers and the log are read from the working directory, the
// questions from the suite's data folder. `today`: the date printed.
std::string printable_report(const std::filesystem::path& work, const std::filesystem::path& data,
                             const std::string& today);

// Text of the suite's files (code page 437) as HTML text.
std::string html_text(std::string_view cp437);

}  // namespace pacemark::printable
