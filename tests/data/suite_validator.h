// Checks the data files of every test of the catalogue as the test program will read them: the
// block data files, the directions files and the initial answer files. Knows
// nothing of how they were made.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/catalogue.h"

namespace pacemark::datatest {

// Every part of every test of the catalogue.
inline std::vector<const content::TestProfile*> all_parts() {
  std::vector<const content::TestProfile*> parts;
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* p : test->parts) parts.push_back(p);
  return parts;
}

// Every breach in the data files of `dir`, each as "file:line: rule".
std::vector<std::string> validate_suite(const std::filesystem::path& dir);

}  // namespace pacemark::datatest
