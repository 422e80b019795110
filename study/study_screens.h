// Screen pieces of the study programs (review, progress and those to come):
// the parts of the catalogue, a list to choose from, the key legend, the
// dates of attempts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "attempts/attempt_store.h"
#include "console/console_fwd.h"
#include "content/catalogue_entry.h"

namespace pacemark::study {

struct PartChoice {
  const content::CatalogueTest* test;
  const content::TestProfile* part;
};
// Every part of every test of the catalogue, in its order.
std::vector<PartChoice> catalogue_parts();
// "Test One, part A"
std::string part_name(const PartChoice& choice);
// The main menu the study programs go back to.
std::string_view main_menu_program();

// The screen's title bar, centred on row 1.
void draw_centred_title(Console& console, std::string_view text);
// The footer rule on row 23 and the legend at 24, 2.
void draw_legend(Console& console, std::string_view legend);
// "[A]   Test One, part A (sections 1 and 2)" per part; the part chosen, or
// none for Esc.
std::optional<PartChoice> choose_part(Console& console, std::string_view title);
// The same from the parts given (at most sixteen).
std::optional<PartChoice> choose_part(Console& console, std::string_view title,
                                      const std::vector<PartChoice>& parts);

// A list of one-line entries from row 5 to 21, the chosen one in
// InverseText, moved with the arrows and the page keys; the index chosen
// with Enter, or none for Esc. `heading` stands on row 3, `note` (why the
// log could not be read, say) on row 22.
std::optional<std::size_t> choose_from_list(Console& console, std::string_view title,
                                            std::string_view heading, const std::vector<std::string>& entries,
                                            std::size_t chosen = 0, std::string_view note = {});

// "22 Dec 2026 09:00" in local time, or in the strftime format given.
std::string date_text(std::int64_t seconds_since_1970, const char* format = "%d %b %Y %H:%M");
// "Testing Mode", "Learning Mode", "Practice"
std::string mode_text(attempts::Mode mode);
// "finished", "quit", "time up", "window closed", "cut off"
std::string ending_text(const std::optional<attempts::Ending>& ending);

}  // namespace pacemark::study
