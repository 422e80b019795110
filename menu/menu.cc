#include "menu/menu.h"

#include <string>
#include <vector>

#include "console/help.h"
#include "console/pieces.h"
#include "content/catalogue.h"
#include "title/title.h"

namespace pacemark::menu {
namespace {

struct Choice {
  char key;
  std::string text;
  std::string_view program;
};

// The two parts and the score analysis of every test of the catalogue, in
// its order, each named with its test; the letters run on from test to test.
std::vector<Choice> catalogue_choices() {
  std::vector<Choice> choices;
  char key = 'A';
  auto add = [&](const content::CatalogueTest& test, const std::string& what, std::string_view program) {
    choices.push_back(
        {key, "[" + std::string(1, key) + "]   " + std::string(test.title) + ", " + what, program});
    ++key;
  };
  for (const content::CatalogueTest* test : content::kCatalogue) {
    for (const content::TestProfile* part : test->parts)
      add(*test,
          "part " + std::string(1, part->test_id.back()) + " (sections " +
              std::to_string(part->first_section_number) + " and " +
              std::to_string(part->second_section_number()) + ")",
          part->block_file_stem);
    add(*test, "score analysis", test->score_menu);
  }
  return choices;
}

// The review and the progress of every test, after the tests' own entries;
// their letters stay clear of those.
void add_study_choices(std::vector<Choice>& choices) {
  choices.push_back({'R', "[R]   Review questions", "REVIEW"});
  choices.push_back({'P', "[P]   Progress and pace", "PROGRESS"});
}

void draw_menu(Console& console, const MenuEdition& edition, const std::vector<Choice>& choices) {
  console.set_colour(NormalText);
  console.clear_screen();
  draw_title_bar(console, edition.title_column, edition.title_text);
  int row = 5;
  for (const Choice& choice : choices) {
    console.locate(row, 20);
    console.print(choice.text);
    row += 2;
  }
  console.locate(row, 20);
  console.print("[Esc] Quit");
  draw_footer_rule(console);
  console.locate(24, 20);
  console.print("Press the letter of your choice   [Esc] Quit");
  console.set_colour(NormalText);
}

const HelpKey kMenuKeys[] = {
    {"[A], [B], ...", "Each test's part A, part B and score analysis, with"},
    {"", "the letters shown beside them; a part opens its own"},
    {"", "menu, where you take the test or erase its answers"},
    {"[R]", "Review questions: the questions of an attempt again"},
    {"[P]", "Progress and pace: your attempts and your time"},
    {"[Esc]", "Quit the study suite"},
};
constexpr HelpPage kMenuHelp{"the main menu", kMenuKeys};

}  // namespace

void menu_main(Console& console, ProgramControl& control, const MenuEdition& edition) {
  control.install_error_screen([&](FailureCode code) { title::title_error_screen(console, control, code); });
  console.start_up();
  std::vector<Choice> choices = catalogue_choices();
  add_study_choices(choices);
  draw_menu(console, edition, choices);
  for (;;) {
    KeyString key = wait_for_key(console, kMenuHelp);
    if (key == kEsc) {
      console.set_colour(NormalText);
      console.clear_screen();
      control.end_program();
    }
    for (const Choice& choice : choices) {
      if (key.is_letter(choice.key)) {
        show_waiting_screen(console, kTitleWaitingPlace);
        control.hand_over(choice.program);
      }
    }
    refusal_tone(console, kQuietRefusalHz);
  }
}

}  // namespace pacemark::menu
