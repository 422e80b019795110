// Checks the data files of Test One as the test program will read them: the
// block data files, the directions files and the initial answer files. Knows
// nothing of how they were made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pacemark::datatest {

// Every breach in the data files of `dir`, each as "file:line: rule".
std::vector<std::string> validate_suite(const std::filesystem::path& dir);

}  // namespace pacemark::datatest
