// The pieces the suite's printable documents share: HTML text from the
// suite's files, a question as its block file holds it, tables, numbers and
// the self-contained document head with the print style.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/profile.h"

namespace pacemark::printable {

// Text of the suite's files (code page 437) as HTML text.
std::string html_text(std::string_view cp437);

std::optional<std::string> read_file(const std::filesystem::path& path);

// A question of a part as its block file in `data` holds it: items 1..12,
// each as one line.
std::vector<std::string> question_items(const std::filesystem::path& data, const content::TestProfile& part,
                                        int q);

std::string number(double value, int decimals = 0);

// A table's start and its header row (numeric columns right-aligned); the
// header repeats on each printed page.
std::string table_head(std::initializer_list<std::pair<const char*, bool>> columns);

// "<!DOCTYPE html>..." up to and with <body>: no script and no request
// outside the file, the print style inline.
std::string document_start(std::string_view title);

}  // namespace pacemark::printable
