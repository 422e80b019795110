// What the catalogue knows of a practice test: its title, the profiles of its
// two parts and of its two reports, and the names of its programs. The entries
// themselves are generated (content/catalogue.h) from data/catalogue.cmake and
// the tests' sources.
#pragma once

#include <string_view>

#include "content/profile.h"
#include "content/report_profile.h"

namespace pacemark::content {

struct CatalogueTest {
  std::string_view title;
  const TestProfile* parts[2];
  std::string_view score_menu;
  const ReportProfile* reports[2];  // verbal, math
  std::string_view report_programs[2];
};

}  // namespace pacemark::content
