/*
 * Ranks the skill areas of the tests by their timed results and drills the questions of the one
 * the student picks. drill_main lists the areas that skill_areas computes and gives the picked one
 * to drill_area, which asks about untaken tests, runs the practice and returns to the list;
 * leaving the list hands over to the main menu. Rights and wrongs come from the latest test
 * scores, but missed, unseen and known come from the last answers in the log, so the two sets of
 * numbers need not add up to each other.
 */
#include "drill/drill.h"

#include <algorithm>
#include <map>
#include <optional>

#include "attempts/review_queue.h"
#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/catalogue.h"
#include "control/error_screen.h"
#include "scoring/test_score.h"
#include "study/study_screens.h"

namespace pacemark::drill {
namespace {

const HelpKey kDoneKeys[] = {
    {"any key", "Back to the skill areas"},
};
constexpr HelpPage kDoneHelp{"the end of a drill", kDoneKeys};

const HelpKey kAreaKeys[] = {
    {"[Enter]", "Drill the area: its missed questions, then unseen ones"},
    {"[Esc]", "Back to the skill areas"},
};
const std::string_view kAreaNotes[] = {
    "The drill is Learning Mode: five tries, hints and explanations, with",
    "the questions of the area from every test. Up leaves the drill. Your",
    "answer files are not changed; a miss goes to the review queue.",
};
constexpr HelpPage kAreaHelp{"a skill drill", kAreaKeys, kAreaNotes};

// Padded to at least four characters to keep the list's columns in place. An area without timed
// answers gets a dash, which also avoids dividing by zero. Halves round up: 2 right and 1 wrong
// make 66.67, plus 0.5 is 67.17, cut to 67 and shown as " 67%".
std::string percent(const SkillArea& a) {
  if (a.right + a.wrong == 0) return "   -";
  const int p = static_cast<int>(100.0 * a.right / (a.right + a.wrong) + 0.5);
  std::string text = std::to_string(p) + "%";
  return std::string(text.size() < 4 ? 4 - text.size() : 0, ' ') + text;
}

// Cuts as well as pads: a skill name longer than its column loses its end, so the numbers after it
// stay in place.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Pads but does not cut, so a number wider than its column moves the rest of the line to the
// right.
std::string right_aligned(std::size_t n, std::size_t width) {
  std::string text = std::to_string(n);
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

// The widths here belong to the column heading that drill_main passes to the list; change them
// together.
std::string area_line(const SkillArea& a) {
  return fitted(a.subject == 0 ? "Verbal" : "Math", 8) + fitted(a.name, 36) + percent(a) + "   " +
         right_aligned(a.missed.size(), 6) + right_aligned(a.unseen.size(), 8);
}

// The tests with questions in the drill that were never taken timed.
std::vector<const content::CatalogueTest*> untaken_tests(
    const std::vector<practice::ChosenQuestion>& questions, const attempts::AttemptStore& store) {
  std::vector<const content::CatalogueTest*> out;
  for (const content::CatalogueTest* test : content::kCatalogue) {
    // Parts are compared by address. This works because skill_areas puts the catalogue's own part
    // pointers into the questions; pointers to copies would not match.
    const bool used = std::any_of(questions.begin(), questions.end(), [&](const practice::ChosenQuestion& c) {
      return c.part == test->parts[0] || c.part == test->parts[1];
    });
    if (used && !scoring::latest_test_score(*test, store).taken()) out.push_back(test);
  }
  return out;
}

// "Test Two is not taken yet: drilling uses its questions. Go on [Y/N]?"
bool spend_untaken(Console& console, const content::CatalogueTest& test) {
  const std::string question =
      std::string(test.title) + " is not taken yet: drilling uses its questions. Go on [Y/N]? ";
  return ask_yes_no(
      [&] {
        study::draw_legend(console, "[Y] Go on   [N] Leave its questions out of the drill");
        blank_row(console, 22);
        console.locate(22, 2);
        // The default shown in the question and the one given to ask_yes_no have to agree.
        print_yes_no_question(console, question, DefaultAnswer::no);
      },
      [&]() -> std::optional<KeyString> { return wait_for_key(console, kAreaHelp); }, DefaultAnswer::no,
      [&] { refusal_tone(console, kQuietRefusalHz); });
}

void show_done(Console& console, const SkillArea& area, const practice::PracticeResult& result) {
  console.set_colour(NormalText);
  console.clear_screen();
  study::draw_centred_title(console, " Drill done ");
  print_at(console, 5, 10, "Skill area: " + area.name);
  print_at(console, 7, 10,
           std::to_string(result.right_first) + " of " + std::to_string(result.asked) +
               " right at the first try; the others are in the review queue.");
  study::draw_legend(console, "Press any key to go on");
  wait_for_key(console, kDoneHelp);
}

// The area's screen, then its drill; returns to the list.
void drill_area(Console& console, ProgramControl& control, const std::filesystem::path& log_file,
                const attempts::WallClock& clock, const attempts::AttemptStore& store,
                const SkillArea& area) {
  // A copy, since questions of untaken tests may be struck out below. Missed ones go in front of
  // unseen ones, as the screen announces.
  std::vector<practice::ChosenQuestion> questions = area.missed;
  questions.insert(questions.end(), area.unseen.begin(), area.unseen.end());
  console.set_colour(NormalText);
  console.clear_screen();
  study::draw_centred_title(console, " Skill drill ");
  print_at(console, 3, 10, std::string(area.subject == 0 ? "Verbal: " : "Math: ") + area.name);
  print_at(console, 5, 10,
           "Right in the latest timed runs   " + percent(area) + " of " +
               std::to_string(area.right + area.wrong) + " answered");
  print_at(console, 6, 10, "Missed, to drill first           " + std::to_string(area.missed.size()));
  print_at(console, 7, 10, "Never seen, to drill next        " + std::to_string(area.unseen.size()));
  print_at(console, 8, 10, "Last answered right              " + std::to_string(area.known));
  // Empty means nothing missed and nothing unseen. skill_areas drops an area that has no known
  // question either, so the sentence printed here holds.
  if (questions.empty()) {
    print_at(console, 11, 10, "Every question of this area was last answered right.");
    study::draw_legend(console, "[Esc] Back");
  } else {
    print_at(console, 11, 10, "Learning Mode: five tries, hints and explanations;");
    print_at(console, 12, 10, "your answer files are not changed.");
    study::draw_legend(console, "[Enter] Drill these questions   [Esc] Back");
  }
  for (;;) {
    const KeyString key = wait_for_key(console, kAreaHelp);
    if (key == kEsc) return;
    // With nothing to drill, Enter is refused with the tone like other keys, and Esc is the one
    // way on.
    if (key == kEnter && !questions.empty()) break;
    refusal_tone(console, kQuietRefusalHz);
  }
  // The list of tests is made once, from the full set of questions, so striking some out does not
  // disturb the loop. A no removes the questions of both parts of that test, missed and unseen
  // alike.
  for (const content::CatalogueTest* test : untaken_tests(questions, store)) {
    if (spend_untaken(console, *test)) continue;
    std::erase_if(questions, [&](const practice::ChosenQuestion& c) {
      return c.part == test->parts[0] || c.part == test->parts[1];
    });
  }
  // When every question was left out, the list comes back without the attempt log being opened.
  if (questions.empty()) return;
  attempts::SqliteAttemptLog log(log_file, clock);
  const practice::PracticeResult result =
      practice::practise_chosen(console, control, log, questions, attempts::Mode::drill, {});
  const std::string trouble = log.trouble();
  // Kept for the end so that it does not break into the screens. tell_at_end drops a repeated
  // sentence, so the same trouble in several drills is told once.
  if (!trouble.empty()) control.tell_at_end(control.name() + ": " + trouble);
  show_done(console, area, result);
}

}  // namespace

// Works in two passes. The first makes an area for each skill named in the scores, keyed by
// subject (0 verbal, 1 math) and skill number, and adds up its rights and wrongs over the tests.
// The second sorts each question of the tests into its area by the last answer to it.
std::vector<SkillArea> skill_areas(const attempts::AttemptStore& store, const std::filesystem::path& log_file,
                                   std::span<const content::CatalogueTest* const> tests) {
  std::map<std::pair<int, int>, SkillArea> by_skill;
  for (const content::CatalogueTest* test : tests) {
    const scoring::TestScore score = scoring::latest_test_score(*test, store);
    for (int s = 0; s < 2; ++s)
      for (const scoring::SkillAccuracy& skill : score.skills[s]) {
        SkillArea& a = by_skill[{s, skill.skill}];
        a.subject = s;
        a.skill = skill.skill;
        if (a.name.empty()) a.name = std::string(skill.name);
        a.right += skill.right;
        a.wrong += skill.wrong;
      }
  }
  const attempts::LastAnswers last = attempts::last_answers(log_file);
  for (const content::CatalogueTest* test : tests)
    for (const content::TestProfile* part : test->parts)
      for (int q = 1; q <= part->total_questions; ++q) {
        // Looked up with find, because indexing the map would create a nameless area for a skill
        // that the scores do not list.
        auto found = by_skill.find({part->is_verbal(q) ? 0 : 1, part->skill_of(q)});
        if (found == by_skill.end()) continue;
        SkillArea& a = found->second;
        // Answers are keyed by the part's test id and the question number, which counts from 1. No
        // entry means unseen; an entry other than the correct letter counts as missed.
        const auto answer = last.find({std::string(part->test_id), q});
        if (answer == last.end()) {
          a.unseen.push_back({part, q});
        } else if (answer->second == part->correct_letter(q)) {
          ++a.known;
        } else {
          a.missed.push_back({part, q});
        }
      }
  std::vector<SkillArea> areas;
  // An area no question of the catalogue is in has nothing to drill.
  for (auto& [key, area] : by_skill)
    if (!area.missed.empty() || !area.unseen.empty() || area.known > 0) areas.push_back(std::move(area));
  // Areas with timed answers come first, the lowest share of rights leading. On equal shares the
  // one with more wrongs wins: 5 right and 5 wrong goes before 2 right and 2 wrong.
  std::stable_sort(areas.begin(), areas.end(), [](const SkillArea& a, const SkillArea& b) {
    const bool a_answered = a.right + a.wrong > 0, b_answered = b.right + b.wrong > 0;
    if (a_answered != b_answered) return a_answered;
    // Two areas without answers count as equal, which keeps the division below away from zero. The
    // stable sort then leaves them in the map's order, verbal before math and by skill number.
    if (!a_answered) return false;
    const double ra = static_cast<double>(a.right) / (a.right + a.wrong);
    const double rb = static_cast<double>(b.right) / (b.right + b.wrong);
    if (ra != rb) return ra < rb;
    return a.wrong > b.wrong;
  });
  return areas;
}

void drill_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file,
                const attempts::WallClock& wall_clock) {
  control.install_error_screen(
      [&](const Failure& failure) { show_error_screen(console, control, failure.code); });
  console.start_up();
  // One instant for the whole run, as every study program dates its runs.
  const std::int64_t now = wall_clock();
  const attempts::WallClock session_clock = [now] { return now; };
  for (std::size_t chosen = 0;;) {
    // Store and areas are made anew for each listing, so what a drill has added to the log can
    // show in the counts.
    const attempts::AttemptStore store(log_file);
    const std::vector<SkillArea> areas = skill_areas(store, log_file, content::kCatalogue);
    std::vector<std::string> lines;
    // One line for each area in the same order, so the picked row is also the index into areas.
    for (const SkillArea& a : areas) lines.push_back(area_line(a));
    const std::optional<std::size_t> pick = study::choose_from_list(
        console, " Skill drill: the weakest areas first ",
        "Subject Skill area                          Right   Missed  Unseen", lines, chosen, store.trouble());
    if (!pick) break;
    // Kept for the next listing, which is given this row as its starting choice.
    chosen = *pick;
    drill_area(console, control, log_file, session_clock, store, areas[*pick]);
  }
  // Drawn before hand_over, which presents the console just before it starts the menu and does not
  // return here.
  show_waiting_screen(console, kTitleWaitingPlace);
  control.hand_over(study::main_menu_program());
}

}  // namespace pacemark::drill
