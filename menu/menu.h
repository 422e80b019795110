// The suite's main menu, one per edition: the hub from which a student picks
// a practice test of the catalogue (then one of its parts or its score
// analysis), the review or progress.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "console/console_fwd.h"
#include "content/catalogue_entry.h"
#include "control/program_control_fwd.h"

namespace pacemark::menu {

struct MenuEdition {
  std::string_view title_text;
  int title_column;
};

inline constexpr MenuEdition kMenu3{" Pacemark SAT Study Suite 3: Main Menu ", 21};
inline constexpr MenuEdition kMenu5{" Pacemark SAT Study Suite: Main Menu ", 22};

// The tests of the catalogue, at most eight of them (the first eight of a
// longer list); their timed runs and scores are read from the attempt log at
// log_file, and so is the count of review questions due on `today` (a local
// day number, read from the wall clock once at the start).
using Catalogue = std::span<const content::CatalogueTest* const>;
void menu_main(Console& console, ProgramControl& control, const MenuEdition& edition,
               const std::filesystem::path& log_file, Catalogue catalogue, int today);

}  // namespace pacemark::menu
