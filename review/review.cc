/*
 * Takes the student through three nested choices: the part, the set of answers, and which
 * questions, each Esc stepping back one level. Leaving the outermost choice hands over to the main
 * menu. The answer sets are gathered anew before each showing of their list, from the part's
 * answer file and the attempt log. The filter screen turns one set into a list of question
 * numbers, and review_questions pages through that list. When it returns, the filter screen comes
 * up again for the same answers.
 */
#include "review/review.h"

#include <optional>

#include "attempts/attempt_store.h"
#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/answer_file.h"
#include "control/error_screen.h"
#include "study/question_review.h"
#include "study/study_screens.h"

namespace pacemark::review {
namespace {

using study::choose_from_list;
using study::choose_part;
using study::date_text;
using study::draw_centred_title;
using study::draw_legend;
using study::ending_text;
using study::Filter;
using study::filter_heading;
using study::main_menu_program;
using study::mode_text;
using study::part_answers;
using study::part_name;
using study::PartChoice;
using study::questions_of;
using study::review_questions;

const HelpKey kFilterKeys[] = {
    {"[A]-[D]", "All, missed, passed or unanswered questions; a"},
    {"", "choice with no questions (0) is refused"},
    {"[Esc]", "Back"},
};
constexpr HelpPage kFilterHelp{"choosing questions", kFilterKeys};

struct Source {
  std::string entry;  // as the list shows it
  std::vector<std::string> answers;
};

// A log that cannot be read does not stop the review: its trouble travels with the list and is
// passed to the list screen.
struct Sources {
  std::vector<Source> list;
  std::string trouble;  // why the log could not be read
};

// The answers now in the part's answer file, then every logged attempt of the
// part, newest first.
Sources sources_of(ProgramControl& control, const content::TestProfile& part,
                   const std::filesystem::path& log_file) {
  Sources result;
  std::vector<Source>& sources = result.list;
  sources.push_back({"The answers now in " + std::string(part.answer_file), part_answers(control, part)});
  attempts::AttemptStore store(log_file);
  result.trouble = store.trouble();
  std::vector<attempts::AttemptSummary> summaries = store.summaries(part.test_id, part.total_questions);
  // Walked backwards, because the list wants the latest attempt on top and the summaries run
  // oldest first.
  for (auto summary = summaries.rbegin(); summary != summaries.rend(); ++summary) {
    // row points into the summary, which stays in place; the next line moves out its answers
    // alone, so the attempt's fields remain readable.
    const attempts::AttemptRow* row = &summary->attempt;
    std::vector<std::string> answers = std::move(summary->answers);
    int answered = 0;
    for (const std::string& answer : answers) answered += content::is_omitted(answer) ? 0 : 1;
    std::string entry = date_text(row->started_at) + "   " + mode_text(row->mode);
    // Both resizes set a column: the ending starts at offset 34 and the count at offset 50. A
    // shorter text is padded with blanks, a longer one is cut there, so entries line up.
    entry.resize(34, ' ');
    entry += ending_text(row->ending);
    entry.resize(50, ' ');
    entry += std::to_string(answered) + " answered";
    sources.push_back({entry, std::move(answers)});
  }
  return result;
}

// Returns a filter that matches at least one question, or nullopt on Esc. The order of kChoices
// fixes both letter and row: entry 0 is A on row 5, entry 3 is D on row 11. A new entry must be
// added to the help text as well.
std::optional<Filter> choose_filter(Console& console, std::string_view title,
                                    const content::TestProfile& part,
                                    const std::vector<std::string>& answers) {
  static constexpr struct {
    Filter filter;
    const char* text;
  } kChoices[] = {
      {Filter::all, "All questions"},
      {Filter::missed, "Missed questions"},
      {Filter::passed, "Passed questions"},
      {Filter::unanswered, "Unanswered questions"},
  };
  console.set_colour(NormalText);
  console.clear_screen();
  draw_centred_title(console, title);
  console.locate(3, 20);
  console.print("Which questions?");
  int row = 5;
  char key = 'A';
  for (const auto& c : kChoices) {
    console.locate(row, 20);
    // The count comes from the same questions_of call that later accepts or refuses the key, so a
    // choice shown with 0 is exactly one that is refused.
    console.print("[" + std::string(1, key++) + "]   " + c.text + " (" +
                  std::to_string(questions_of(part, answers, c.filter).size()) + ")");
    row += 2;
  }
  draw_legend(console, "Press the letter of your choice   [Esc] Back");
  for (;;) {
    KeyString k = wait_for_key(console, kFilterHelp);
    if (k == kEsc) return std::nullopt;
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
      if (!k.is_letter(static_cast<char>('A' + i))) continue;
      if (!questions_of(part, answers, kChoices[i].filter).empty()) return kChoices[i].filter;
    }
    // Reached by a key that matches no letter and by a letter whose list is empty; the screen
    // stays as drawn and the wait goes on.
    refusal_tone(console, kQuietRefusalHz);
  }
}

}  // namespace

void review_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file) {
  // The handler holds console and control by reference, so both must outlive its use. It is
  // installed before the console starts and before any answers are read.
  control.install_error_screen(
      [&](const Failure& failure) { show_error_screen(console, control, failure.code); });
  console.start_up();
  for (;;) {
    std::optional<PartChoice> part = choose_part(console, " Review ");
    if (!part) {
      show_waiting_screen(console, kTitleWaitingPlace);
      // hand_over does not come back, so past this block part holds a value.
      control.hand_over(main_menu_program());
    }
    const std::string title = " Review: " + part_name(*part) + " ";
    const content::TestProfile& profile = *part->part;
    // chosen lives outside the list's own pass, so coming back from the filters reopens the list
    // on the entry last picked. A new part starts again at the first entry.
    for (std::size_t chosen = 0;;) {
      const Sources found = sources_of(control, profile, log_file);
      const std::vector<Source>& sources = found.list;
      std::vector<std::string> entries;
      for (const Source& s : sources) entries.push_back(s.entry);
      std::optional<std::size_t> source =
          choose_from_list(console, title, "Which answers?", entries, chosen, found.trouble);
      if (!source) break;
      chosen = *source;
      // Esc here returns to the list of answers. The source index stays valid throughout, as
      // sources is not rebuilt until that list is shown again.
      for (;;) {
        std::optional<Filter> filter = choose_filter(console, title, profile, sources[*source].answers);
        if (!filter) break;
        const std::vector<int> list = questions_of(profile, sources[*source].answers, *filter);
        review_questions(console, control, profile, sources[*source].answers, list, filter_heading(*filter));
      }
    }
  }
}

}  // namespace pacemark::review
