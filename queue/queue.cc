/*
 * Shows which questions are due for review and takes the student through them, in a loop that Esc
 * ends. A turn opens the queue from the log, draws its counts and list and waits for a key; Enter
 * passes the due questions to practise_chosen, whose callback records the outcomes in that same
 * queue object. One clock reading fixes the day for the drawing, the due list and the recorded
 * reviews alike. Leaving hands control to the main menu program.
 */
#include "queue/queue.h"

#include <algorithm>

#include "attempts/review_queue.h"
#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/catalogue.h"
#include "control/error_screen.h"
#include "practice/missed_practice.h"
#include "study/study_screens.h"

namespace pacemark::queue {
namespace {

const HelpKey kQueueKeys[] = {
    {"[Enter]", "Review the questions due today, one after another"},
    {"[Esc]", "Back to the main menu"},
};
const std::string_view kQueueNotes[] = {
    "A question you missed, passed or answered right only after a wrong",
    "try comes back the next day. Answer it before any hint: right at the",
    "first try, it comes back later each time (6 days, then 15, ...), and",
    "after three such reviews in a row it is known and leaves the queue;",
    "wrong, it comes back the next day. The reviews are logged apart and",
    "never change your answer files. Up leaves the review; Esc quits.",
};
constexpr HelpPage kQueueHelp{"the review queue", kQueueKeys, kQueueNotes};

constexpr int kListTop = 9;
constexpr int kListBottom = 20;

// Null when no part in the catalogue has this id, so callers must check: draw_queue then leaves
// the place blank, and queue_main leaves the question out of the practice.
const content::TestProfile* profile_of(std::string_view part) {
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* p : test->parts)
      if (p->test_id == part) return p;
  return nullptr;
}

std::string questions_text(int n) {
  return std::to_string(n) + (n == 1 ? " question" : " questions");
}

// "section 2, question 14" as the test numbers it.
std::string question_place(const content::TestProfile& p, int q) {
  // With 25 questions in section 1, q 25 is question 25 of the first section and q 26 is question
  // 1 of the second.
  const bool first = q <= p.section1_size;
  const int section = first ? p.first_section_number : p.second_section_number();
  return "section " + std::to_string(section) + ", question " +
         std::to_string(first ? q : q - p.section1_size);
}

void draw_queue(Console& console, const attempts::ReviewQueue& queue, int today) {
  const attempts::QueueSummary sum = queue.summary(today);
  const std::vector<attempts::QueueEntry> due = queue.due(today);
  console.set_colour(NormalText);
  console.clear_screen();
  study::draw_centred_title(console, " Review queue ");
  print_at(console, 3, 4, "Due today      " + questions_text(sum.due));
  print_at(console, 4, 4, "Done today     " + questions_text(sum.done_today));
  print_at(console, 5, 4,
           "Next           " + (sum.next_day ? questions_text(sum.next_count) + " on " +
                                                   attempts::day_text(*sum.next_day, "%a %d %b")
                                             : std::string("none waiting after today")));
  print_at(console, 6, 4, "Known          " + questions_text(sum.known) + " left the queue");
  if (!due.empty()) {
    print_at(console, 8, 4, "Test          Part   Question                 Due since");
    int row = kListTop;
    for (std::size_t i = 0; i < due.size() && row <= kListBottom; ++i, ++row) {
      const attempts::QueueEntry& e = due[i];
      // The last row turns into a count when more than one entry is left. With 13 due, rows 9 to
      // 19 show eleven and row 20 says "... and 2 more"; with 12 due, row 20 shows the twelfth
      // itself.
      if (row == kListBottom && i + 1 < due.size()) {
        print_at(console, row, 4, "... and " + std::to_string(due.size() - i) + " more");
        break;
      }
      const content::TestProfile* p = profile_of(e.part);
      print_at(console, row, 4, e.test.substr(0, 12));
      // The last character of the part's id is its mark in this column; back() needs an id that is
      // not empty.
      print_at(console, row, 18, std::string(1, e.part.back()));
      if (p != nullptr) print_at(console, row, 25, question_place(*p, e.question));
      print_at(console, row, 50, attempts::day_text(e.schedule.due_day, "%d %b"));
    }
    print_at(console, 21, 4, "Answer each question before any hint: your first try sets its next day.");
  } else {
    print_at(console, 9, 4, "Nothing is due today.");
  }
  if (!queue.trouble().empty()) print_at(console, 22, 2, queue.trouble().substr(0, 78), AccentText);
  study::draw_legend(console,
                     due.empty() ? "[Esc] Main menu" : "[Enter] Review the questions due   [Esc] Main menu");
}

// The first answer is judged before the last, so a right first try counts as right_first even if a
// wrong answer followed. With C as the key, A then C gives right_after_hint, and A then B gives
// missed.
attempts::Recall recall_of(const content::TestProfile& p, const practice::QuestionOutcome& outcome) {
  const char right = p.correct_letter(outcome.question);
  if (outcome.first == right) return attempts::Recall::right_first;
  if (outcome.last == right) return attempts::Recall::right_after_hint;
  return attempts::Recall::missed;
}

}  // namespace

void queue_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file,
                const attempts::WallClock& wall_clock) {
  // The error screen is installed before the console starts, so that a failure from there on can
  // be shown.
  control.install_error_screen(
      [&](const Failure& failure) { show_error_screen(console, control, failure.code); });
  console.start_up();
  // One instant for the whole run: every review of it is on the same day.
  const std::int64_t now = wall_clock();
  const int today = attempts::local_day(now);
  // The log gets a clock that stands still at now, so a session running past midnight stays on the
  // day it began.
  const attempts::WallClock session_clock = [now] { return now; };
  for (;;) {
    // The queue is read when its screen comes back, not on a key it refuses.
    attempts::ReviewQueue queue(log_file, content::kCatalogue);
    draw_queue(console, queue, today);
    const std::vector<attempts::QueueEntry> due = queue.due(today);
    KeyString key = wait_for_key(console, kQueueHelp);
    // Enter is refused while nothing is due. Past this loop the key is either Esc or an Enter with
    // at least one entry to review.
    while (key != kEsc && (key != kEnter || due.empty())) {
      refusal_tone(console, kQuietRefusalHz);
      key = wait_for_key(console, kQueueHelp);
    }
    if (key == kEsc) break;
    std::vector<practice::ChosenQuestion> chosen;
    for (const attempts::QueueEntry& e : due)
      if (const content::TestProfile* p = profile_of(e.part)) chosen.push_back({p, e.question});
    // The questions of a part together, each part's in the queue's order.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto& a, const auto& b) { return a.part->test_id < b.part->test_id; });
    attempts::SqliteAttemptLog log(log_file, session_clock);
    practice::practise_chosen(
        console, control, log, chosen, attempts::Mode::review,
        [&](const practice::ChosenQuestion& c, const practice::QuestionOutcome& outcome) {
          queue.record_review(c.part->test_id, c.question, recall_of(*c.part, outcome), today);
        });
    const std::string trouble = log.trouble() + queue.trouble();
    // Trouble does not end the loop: the texts of the log and the queue are joined and kept for
    // the end of the program, under its name.
    if (!trouble.empty()) control.tell_at_end(control.name() + ": " + trouble);
  }
  show_waiting_screen(console, kTitleWaitingPlace);
  control.hand_over(study::main_menu_program());
}

}  // namespace pacemark::queue
