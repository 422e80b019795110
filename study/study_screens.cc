/*
 * Supplies the screens and texts that the study programs share. The catalogue's tests are
 * flattened into a list of parts, offered by letter, while longer lists scroll under a lit entry.
 * Both choosers draw a fixed frame and then wait for keys until there is a choice or Esc, sounding
 * a tone for keys they don't take. Nothing is kept between calls.
 */
#include "study/study_screens.h"

#include <ctime>

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/catalogue.h"

namespace pacemark::study {
namespace {

const HelpKey kPartKeys[] = {
    {"[A], [B], ...", "The part with that letter"},
    {"[Esc]", "Back"},
};
constexpr HelpPage kPartHelp{"choosing a part", kPartKeys};

const HelpKey kListKeys[] = {
    {"[\x18] [\x19]", "Light the entry above or below"},
    {"[PgUp] [PgDn]", "A page of entries up or down"},
    {"[\x11\xC4\xD9]", "Open the lit entry"},
    {"[Esc]", "Back"},
};
constexpr HelpPage kListHelp{"a list", kListKeys};

constexpr int kListFirstRow = 5;
constexpr int kListLastRow = 21;
// 17 rows, from 5 to 21; row 22 is left for the note.
constexpr std::size_t kListRows = kListLastRow - kListFirstRow + 1;
constexpr int kListColumn = 6;
constexpr std::size_t kListWidth = 70;

// The result is exactly width bytes long, cut or filled with blanks, so a redrawn list row covers
// all the text it held before.
std::string padded(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  text.resize(width, ' ');
  return text;
}

}  // namespace

std::vector<PartChoice> catalogue_parts() {
  std::vector<PartChoice> parts;
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* part : test->parts) parts.push_back({test, part});
  return parts;
}

// The part's letter is the last character of test_id, which must not be empty.
std::string part_name(const PartChoice& choice) {
  return std::string(choice.test->title) + ", part " + std::string(1, choice.part->test_id.back());
}

// The first part of the first test answers for the whole catalogue, so both must exist.
std::string_view main_menu_program() {
  return content::kCatalogue[0]->parts[0]->menu_program;
}

// A title of 12 characters starts at column 35 and ends at 46, with 34 columns free on either side
// of an 80-column row.
void draw_centred_title(Console& console, std::string_view text) {
  draw_title_bar(console, 41 - static_cast<int>(text.size()) / 2, text);
}

void draw_legend(Console& console, std::string_view legend) {
  draw_footer_rule(console);
  console.set_colour(NormalText);
  // Without this, a shorter legend would leave the end of a longer one standing.
  blank_row(console, 24);
  console.locate(24, 2);
  console.print(legend);
}

std::optional<PartChoice> choose_part(Console& console, std::string_view title) {
  return choose_part(console, title, catalogue_parts());
}

std::optional<PartChoice> choose_part(Console& console, std::string_view title,
                                      const std::vector<PartChoice>& parts) {
  // A line between parts while they fit so; eight tests' sixteen parts fill
  // the rows down to the footer one a line.
  const int step = parts.size() > 8 ? 1 : 2;
  console.set_colour(NormalText);
  console.clear_screen();
  draw_centred_title(console, title);
  // Eight parts at two rows each take rows 5 to 19; sixteen at one row each take 5 to 20.
  int row = 5;
  char key = 'A';
  for (const PartChoice& p : parts) {
    console.locate(row, 20);
    console.print("[" + std::string(1, key++) + "]   " + part_name(p) + " (sections " +
                  std::to_string(p.part->first_section_number) + " and " +
                  std::to_string(p.part->second_section_number()) + ")");
    row += step;
  }
  draw_legend(console, "Press the letter of the part   [Esc] Back");
  for (;;) {
    KeyString k = wait_for_key(console, kPartHelp);
    if (k == kEsc) return std::nullopt;
    // Letters follow the order in which the parts were drawn, so index 2 answers to C.
    for (std::size_t i = 0; i < parts.size(); ++i)
      if (k.is_letter(static_cast<char>('A' + i))) return parts[i];
    refusal_tone(console, kQuietRefusalHz);
  }
}

std::optional<std::size_t> choose_from_list(Console& console, std::string_view title,
                                            std::string_view heading, const std::vector<std::string>& entries,
                                            std::size_t chosen, std::string_view note) {
  // Nothing is drawn for an empty list, and the caller can't tell this result from Esc.
  if (entries.empty()) return std::nullopt;
  console.set_colour(NormalText);
  console.clear_screen();
  draw_centred_title(console, title);
  console.locate(3, kListColumn);
  console.print(heading);
  if (!note.empty()) {
    console.locate(22, 2);
    console.set_colour(AccentText);
    console.print(note.substr(0, kColumns - 2));
    console.set_colour(NormalText);
  }
  draw_legend(console, std::string("[") + char(kUpGlyph) + char(25) + "] Choose   [PgUp PgDn] Page   [" +
                           EnterGlyph + "] Open   [Esc] Back");
  std::size_t top = 0;
  for (;;) {
    // Page Down adds a whole page without looking at the end, and the caller's start may lie past
    // it too; both are brought back to the last entry here.
    if (chosen >= entries.size()) chosen = entries.size() - 1;
    // The window moves just far enough to hold the lit entry. With 40 entries and index 30 lit,
    // Page Down gives 47, cut to 39, and top becomes 23.
    if (chosen < top) top = chosen;
    if (chosen >= top + kListRows) top = chosen - kListRows + 1;
    // All the rows are written each time, blank past the last entry, because the screen isn't
    // cleared between keys.
    for (std::size_t r = 0; r < kListRows; ++r) {
      const std::size_t i = top + r;
      console.locate(kListFirstRow + static_cast<int>(r), kListColumn);
      console.set_colour(i == chosen ? InverseText : NormalText);
      console.print(padded(i < entries.size() ? entries[i] : std::string(), kListWidth));
    }
    console.set_colour(NormalText);
    KeyString k = wait_for_key(console, kListHelp);
    if (k == kEsc) return std::nullopt;
    if (k == kEnter) return chosen;
    if (k == Key::Up && chosen > 0) {
      --chosen;
    } else if (k == Key::Down && chosen + 1 < entries.size()) {
      ++chosen;
    } else if (k == Key::PgUp) {
      // The index is unsigned and would wrap below zero: from 20 it goes to 3, from 10 to 0.
      chosen = chosen > kListRows ? chosen - kListRows : 0;
    } else if (k == Key::PgDn) {
      chosen += kListRows;
    } else {
      refusal_tone(console, kQuietRefusalHz);
    }
  }
}

// Uses the time zone of the system. The formatted text must fit in 31 characters, as strftime
// leaves the buffer's contents unspecified when it runs out of room.
std::string date_text(std::int64_t seconds_since_1970, const char* format) {
  std::time_t t = static_cast<std::time_t>(seconds_since_1970);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

std::string mode_text(attempts::Mode mode) {
  switch (mode) {
    case attempts::Mode::testing: return "Testing Mode";
    case attempts::Mode::learning: return "Learning Mode";
    case attempts::Mode::practice: return "Practice";
    case attempts::Mode::review: return "Review";
    case attempts::Mode::drill: return "Skill drill";
  }
  return "Testing Mode";
}

// An attempt without a recorded ending is told apart from one that was quit or ran out of time.
std::string ending_text(const std::optional<attempts::Ending>& ending) {
  return ending ? attempts::ending_name(*ending) : "cut off";
}

}  // namespace pacemark::study
