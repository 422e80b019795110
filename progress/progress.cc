/*
 * Runs the progress screens on a text console: from a test's menu to a chart of its timed scores
 * or to the list of its attempts, and from a timed attempt to its pace and a practice of its
 * questions. Esc steps back one screen, and from the outermost the main menu program takes over.
 * Attempts are held with figures worked out from their final answers; the events are loaded when a
 * pace is opened. When a practice was logged, a true result travels from offer_practice through
 * show_pace to attempts_list, which then reads the log again.
 */
#include "progress/progress.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "attempts/sqlite_log.h"
#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/answer_file.h"
#include "content/catalogue.h"
#include "content/timing_file.h"
#include "control/error_screen.h"
#include "practice/missed_practice.h"
#include "scoring/attempt_figures.h"
#include "scoring/test_score.h"
#include "study/question_review.h"
#include "study/study_screens.h"

namespace pacemark::progress {
namespace {

using scoring::AttemptFigures;
using scoring::catalogue_part;
using scoring::CataloguePart;
using scoring::figures_of;
using scoring::pace_of;
using scoring::QuestionPace;
using scoring::SectionFigures;
using scoring::slowest;

const HelpKey kBackKeys[] = {
    {"[Esc]", "Back"},
};
const std::string_view kChartNotes[] = {
    "Each bar is one part's section of a Testing Mode attempt, its scaled",
    "score drawn to the scale of the whole report; below the chart, each",
    "attempt's number, its date and its part.",
};
constexpr HelpPage kChartHelp{"the score chart", kBackKeys, kChartNotes};

const HelpKey kPracticeKeys[] = {
    {"[A]", "Practise the attempt's missed questions"},
    {"[B]", "Practise its passed or unanswered questions"},
    {"[Esc]", "Back"},
};
const std::string_view kPracticeNotes[] = {
    "The practice is Learning Mode: five tries, hints and explanations.",
    "Your answer file is not changed; the practice is logged apart.",
};
constexpr HelpPage kPracticeHelp{"practice", kPracticeKeys, kPracticeNotes};

// The two codes are the left and right arrows of code page 437. The bracket after each is no hex
// digit and so ends the escape.
const HelpKey kPaceKeys[] = {
    {"[\x1B] [\x1A]", "The attempt's other section"},
    {"[M]", "Practise the missed questions"},
    {"[Esc]", "Back to the attempts"},
};
constexpr HelpPage kPaceHelp{"an attempt's pace", kPaceKeys};

const HelpKey kLetterKeys[] = {
    {"[A], [B], ...", "What the screen lists beside the letter"},
    {"[Esc]", "Back"},
};
constexpr HelpPage kLetterHelp{"progress and pace", kLetterKeys};

using study::draw_centred_title;
using study::draw_legend;

// Codes of code page 437. The half block fills the lower half of a cell, which lets draw_bar work
// in steps of half a row.
constexpr int kFullBlock = 219;
constexpr int kLowerHalfBlock = 220;
// Without colours a bar over its allowance is drawn shaded: its colour alone
// would not tell it.
constexpr int kDarkShade = 178;
// The horizontal line of the same code page, for the base line of the score chart and the
// allowance marks of the pace chart.
constexpr int kRuleCode = 196;

// Where the log is and the clock that stamps a practice's start.
struct Study {
  // Both members are references, so a Study must not outlive the path and the clock it was made
  // from. progress_main makes one from its own parameters and passes it down.
  const std::filesystem::path& log_file;
  const attempts::WallClock& wall_clock;
};

// An attempt as the list and the chart show it: its row (its events are read
// only for the pace of the one chosen) and its final answers.
struct Logged {
  // As logged_of makes it, the row is filled and the two members after it are empty; with_events
  // replaces it by the loaded attempt.
  attempts::LoggedAttempt attempt;
  // The figures and the practice lists are worked out from these, without the events.
  std::vector<std::string> answers;
  CataloguePart where;
  AttemptFigures figures;
};

Logged logged_of(attempts::AttemptRow row, std::vector<std::string> answers, const CataloguePart& where) {
  // Must come before the return, which moves the answers away.
  AttemptFigures figures = figures_of(where, answers);
  return {{std::move(row), {}, {}}, std::move(answers), where, figures};
}

// The test's logged attempts, oldest first, with their figures, from what
// each kept when it ended.
std::vector<Logged> logged_attempts(const attempts::AttemptStore& store, const content::CatalogueTest& test) {
  std::vector<Logged> out;
  for (const content::TestProfile* part : test.parts) {
    const std::optional<CataloguePart> where = catalogue_part(part->test_id);
    if (!where) continue;
    // Taken by plain reference, so that the row and the answers can be moved out of the summary
    // instead of copied.
    for (attempts::AttemptSummary& s : store.summaries(part->test_id, part->total_questions))
      out.push_back(logged_of(std::move(s.attempt), std::move(s.answers), *where));
  }
  // The loop above leaves one part's attempts after the other's; sorting by id merges them into a
  // single order.
  std::stable_sort(out.begin(), out.end(), [](const Logged& a, const Logged& b) {
    return a.attempt.attempt.id < b.attempt.attempt.id;
  });
  return out;
}

// The test's newest `count` Testing Mode attempts, oldest first.
std::vector<Logged> newest_timed(const attempts::AttemptStore& store, const content::CatalogueTest& test,
                                 std::size_t count) {
  std::vector<Logged> out;
  for (const content::TestProfile* part : test.parts) {
    const std::optional<CataloguePart> where = catalogue_part(part->test_id);
    if (!where) continue;
    // The full count is asked of each part, since the newest ten of the test may all be of one
    // part. An attempt that cannot be loaded is left out.
    for (const attempts::AttemptRow& row : store.newest(part->test_id, attempts::Mode::testing, count))
      if (std::optional<attempts::LoggedAttempt> a = store.load(row.id, part->total_questions))
        out.push_back(logged_of(row, attempts::final_answers(*a), *where));
  }
  std::stable_sort(out.begin(), out.end(), [](const Logged& a, const Logged& b) {
    return a.attempt.attempt.id < b.attempt.attempt.id;
  });
  // The two parts together can bring twice the count, 20 for 10; the surplus goes from the front,
  // where the oldest stand.
  if (out.size() > count) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(count));
  return out;
}

// The attempt with its events, for its pace.
Logged with_events(const attempts::AttemptStore& store, const Logged& l) {
  // Works on a copy and replaces its attempt only if the load succeeds; otherwise the copy comes
  // back as it was, without events. Answers and figures stay those of the list in both cases.
  Logged full = l;
  if (std::optional<attempts::LoggedAttempt> a =
          store.load(l.attempt.attempt.id, l.where.part->total_questions))
    full.attempt = std::move(*a);
  return full;
}

// "22.12.26 09:00" in local time.
std::string short_date(std::int64_t seconds) {
  // Fourteen characters, which leaves column 15 of the list free for the part. The first eight are
  // the date alone, and the score chart cuts them out.
  return study::date_text(seconds, "%d.%m.%y %H:%M");
}

std::string short_mode(attempts::Mode mode) {
  switch (mode) {
    case attempts::Mode::testing: return "Testing";
    case attempts::Mode::learning: return "Learning";
    case attempts::Mode::practice: return "Practice";
    case attempts::Mode::review: return "Review";
    case attempts::Mode::drill: return "Drill";
  }
  // Reached just by a value outside the cases above, as those return.
  return "Testing";
}

std::string right_aligned(long n, std::size_t width) {
  std::string text = std::to_string(n);
  // The comparison keeps the unsigned subtraction from wrapping: 7 in width 3 gets two spaces,
  // while 1234 in width 3 is returned whole and pushes what follows to the right.
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

void put_at(std::string& line, std::size_t column, std::string_view text) {
  // Fills the line with spaces up to the end of the new text first, so that replace has characters
  // to overwrite and nothing is shifted. Text already standing there is lost.
  if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
  line.replace(column, text.size(), text);
}

// One list line: date, part, mode, ending, then per section its number,
// right / wrong and scaled score.
std::string attempt_line(const Logged& l) {
  std::string line;
  put_at(line, 0, short_date(l.attempt.attempt.started_at));
  // The part's letter is taken from the last character of its test id; back() needs that id not to
  // be empty.
  put_at(line, 15, std::string(1, l.where.part->test_id.back()));
  const content::TimeFactor factor = content::factor_of_value(l.attempt.attempt.time_factor);
  // A timed run with extended time says its factor where the mode is (its
  // pace screen says it in words).
  if (l.attempt.attempt.mode == attempts::Mode::testing && factor != content::TimeFactor::standard)
    put_at(line, 17, "Ext " + std::string(content::factor_name(factor)) + "x");
  else
    put_at(line, 17, short_mode(l.attempt.attempt.mode));
  put_at(line, 26, study::ending_text(l.attempt.attempt.ending));
  std::size_t column = 40;
  // Only a timed run has a score: the section's points at the same rate over
  // the whole report, a projection (marked ~). A Learning Mode run, a
  // practice or a drill has its right and wrong answers alone.
  const bool timed = l.attempt.attempt.mode == attempts::Mode::testing;
  for (const SectionFigures& s : l.figures.sections) {
    // With a one-digit section number a timed entry such as "1: 25/ 5 ~560" is 13 characters wide,
    // so steps of 14 leave a space between the two sections.
    put_at(line, column,
           std::to_string(s.number) + ":" + right_aligned(s.right, 3) + "/" + right_aligned(s.wrong, 2) +
               (timed ? " ~" + right_aligned(s.scaled, 3) : std::string()));
    column += 14;
  }
  return line;
}

// ", extended time (1.5x)" after an attempt's ending; nothing at standard time.
std::string extended_note(const attempts::AttemptRow& a) {
  const content::TimeFactor factor = content::factor_of_value(a.time_factor);
  return factor == content::TimeFactor::standard ? std::string()
                                                 : ", " + content::extended_time_words(factor);
}

std::string list_heading() {
  // The columns are those of attempt_line, 0, 15, 26 and 40, and must change together with them.
  // The mode at 17 has no heading, as "Part" already reaches over that column.
  std::string line;
  put_at(line, 0, "Date");
  put_at(line, 15, "Part");
  put_at(line, 26, "Ended");
  put_at(line, 40, "Section: right/wrong ~score");
  return line;
}

// A column of blocks from the bottom row up: `halves` half rows high.
void draw_bar(Console& console, int bottom_row, int rows, int column, int width, int halves,
              ColourPair colour, int full = kFullBlock) {
  // r counts rows from the bottom, and filled is what remains of the bar there. With halves at 5
  // the rows see 5, 3 and 1: two full blocks and a half one on top. Zero or less draws nothing,
  // and a bar too tall stops at the last row.
  for (int r = 0; r < rows; ++r) {
    const int filled = halves - 2 * r;
    if (filled <= 0) break;
    print_at(console, bottom_row - r, column,
             Console::repeat_char(width, filled >= 2 ? full : kLowerHalfBlock), colour);
  }
}

// The scaled scores of the Testing Mode attempts, oldest left, verbal and math
// side by side: twelve rows from 200 to 800, a half block per 25 points.
constexpr std::size_t kShown = 10;
void show_score_chart(Console& console, const std::string& title, const std::vector<Logged>& logged) {
  // The bars take rows 5 to 16: twelve rows of two halves, so 24 halves stand for the 600 points
  // of the scale.
  constexpr int kTop = 5;
  constexpr int kRows = 12;
  constexpr int kBottom = kTop + kRows - 1;
  std::vector<const Logged*> timed;
  // These point into logged, so the caller's vector has to stay unchanged while the chart is up.
  for (const Logged& l : logged)
    if (l.attempt.attempt.mode == attempts::Mode::testing) timed.push_back(&l);
  if (timed.size() > kShown) timed.erase(timed.begin(), timed.end() - kShown);
  console.set_colour(NormalText);
  console.clear_screen();
  draw_centred_title(console, title);
  if (timed.empty()) {
    print_at(console, 10, 20, "No Testing Mode attempt is in the log yet.");
  }
  // With no timed attempt both charts are skipped and the message above stands in their place.
  for (int subject = 0; subject < 2 && !timed.empty(); ++subject) {
    // Ten bars of three columns take 30, so the verbal chart ends at column 35 and the math chart,
    // starting at 46, at column 75.
    const int left = subject == 0 ? 6 : 46;
    print_at(console, 3, left, subject == 0 ? "Verbal scaled scores" : "Math scaled scores");
    print_at(console, kTop, left - 4, "800");
    // 500 lies 300 points above the base, which is 12 halves or six rows, and the sixth row from
    // the bottom is row 11.
    print_at(console, kTop + 6, left - 4, "500");
    print_at(console, kBottom + 1, left - 4, "200");
    print_at(console, kBottom + 1, left, Console::repeat_char(3 * static_cast<int>(kShown), kRuleCode));
    for (std::size_t j = 0; j < timed.size(); ++j) {
      const int column = left + 3 * static_cast<int>(j);
      const int score = timed[j]->figures.sections[subject].scaled;
      // The division is in whole numbers and drops the rest: 590 gives 390 / 25 = 15 halves, as
      // 575 does, and 200 gives no bar. The bar fills two of its three columns and the third keeps
      // it apart from the next.
      draw_bar(console, kBottom, kRows, column, 2, (score - 200) / 25, AccentText);
      print_at(console, kBottom + 2, column, right_aligned(static_cast<long>(j + 1), 2));
    }
  }
  for (std::size_t j = 0; j < timed.size(); ++j) {
    // Five entries go on a row, so ten fill rows 20 and 21. An entry is 13 characters wide and
    // fits its 16 columns, the last one ending inside 80.
    const int row = 20 + static_cast<int>(j / 5);
    const int column = 2 + 16 * static_cast<int>(j % 5);
    const Logged& l = *timed[j];
    print_at(console, row, column,
             right_aligned(static_cast<long>(j + 1), 2) + " " +
                 short_date(l.attempt.attempt.started_at).substr(0, 8) + " " +
                 std::string(1, l.where.part->test_id.back()));
  }
  draw_legend(console, "Each bar: one part's section, scaled to the whole report   [Esc] Back");
  // A key other than Esc gives a tone and leaves the screen as it is, so the chart is not drawn
  // again.
  for (;;) {
    if (wait_for_key(console, kChartHelp) == kEsc) return;
    refusal_tone(console, kQuietRefusalHz);
  }
}

std::string minutes_and_seconds(double seconds) {
  // Rounded before it is split: 59.6 becomes 60 and prints as 1:00, where rounding the seconds
  // alone would give 0:60.
  const long s = std::lround(seconds);
  return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

// The pace chart of one section: a column per question, its seconds against
// the allowance of its group (a rule where the bar stays below it).
void draw_pace(Console& console, const Logged& l, int section_index) {
  const content::TestProfile& p = *l.where.part;
  // Question numbers of the part, with both first and last included; the second section starts
  // right after the first.
  const int first = section_index == 0 ? 1 : p.section1_size + 1;
  const int last = section_index == 0 ? p.section1_size : p.total_questions;
  // Covers the whole part, so question q stands at q - 1 whichever section is drawn. It is worked
  // out from the attempt's events, which with_events must have filled in.
  const std::vector<QuestionPace> pace = pace_of(p, l.attempt);
  constexpr int kTop = 4;
  constexpr int kRows = 14;
  constexpr int kBottom = kTop + kRows - 1;
  constexpr int kLeft = 7;
  double top = 0;
  // The allowances are taken in as well as the times, so that the scale reaches far enough for the
  // marks.
  for (int q = first; q <= last; ++q)
    top = std::max({top, pace[static_cast<std::size_t>(q - 1)].seconds,
                    static_cast<double>(pace[static_cast<std::size_t>(q - 1)].allowance)});
  // Whole seconds per half row, so that the scale reads in round numbers.
  const int per_half = std::max(1, static_cast<int>(std::ceil(top / (2 * kRows))));
  const int over_glyph = console.shows_colours() ? kFullBlock : kDarkShade;
  console.set_colour(NormalText);
  console.clear_screen();
  draw_centred_title(console, " Pace: " + std::string(l.where.test->title) + ", " +
                                  std::string(p.section_word) + " " +
                                  std::to_string(l.figures.sections[section_index].number) + " ");
  print_at(console, 2, 2,
           short_date(l.attempt.attempt.started_at) + "  " + study::mode_text(l.attempt.attempt.mode) + ", " +
               study::ending_text(l.attempt.attempt.ending) + extended_note(l.attempt.attempt));
  // The two labels stand where bars of 28 and of 14 halves would end: in the top row and in the
  // seventh from the bottom.
  print_at(console, kTop, 1, right_aligned(per_half * 2 * kRows, 4) + "s");
  print_at(console, kBottom - kRows / 2 + 1, 1, right_aligned(per_half * kRows, 4) + "s");
  print_at(console, kBottom + 1, 1, "   0s");
  double total = 0;
  for (int q = first; q <= last; ++q) {
    const QuestionPace& qp = pace[static_cast<std::size_t>(q - 1)];
    total += qp.seconds;
    // A question takes one column from 7 on. The panel at the side starts at column 56, so 49
    // questions fit before the two would meet.
    const int column = kLeft + (q - first);
    // Rounded to the nearest half row, so a very short time may show no bar: at 4 seconds a half,
    // 1 second gives 0.
    const int halves = static_cast<int>(std::lround(qp.seconds / per_half));
    // The row in which a bar as long as the allowance would end. At 4 seconds a half, 60 seconds
    // are 15 halves, and (15 - 1) / 2 = 7 puts the mark seven rows above the bottom one.
    const int allowance_row =
        kBottom - (static_cast<int>(std::lround(static_cast<double>(qp.allowance) / per_half)) - 1) / 2;
    // The rule shows where the bar stays below it.
    if (allowance_row >= kTop && kBottom - allowance_row >= (halves + 1) / 2)
      print_at(console, allowance_row, column, Console::repeat_char(1, kRuleCode));
    // Compares the exact seconds, not the rounded halves, so a bar can be marked as over although
    // it stands no higher than its allowance would.
    const bool over = qp.seconds > qp.allowance;
    draw_bar(console, kBottom, kRows, column, 1, halves, over ? AccentText : NormalText,
             over ? over_glyph : kFullBlock);
    const int number = q - first + 1;
    // A number of two digits runs into the next column, which is free because the labelled
    // questions are at least four apart.
    if (number == 1 || number % 5 == 0) print_at(console, kBottom + 1, column, std::to_string(number));
  }
  const int side = 56;
  print_at(console, 4, side, "Seconds on each question");
  print_at(console, 5, side, Console::repeat_char(1, kFullBlock) + " within its allowance");
  print_at(console, 6, side, Console::repeat_char(1, over_glyph), AccentText);
  print_at(console, 6, side + 1, " over its allowance");
  print_at(console, 7, side, Console::repeat_char(1, kRuleCode) + " the allowance");
  print_at(console, 9, side, "Took longest:");
  // Cut down to the section before the slowest are picked, or the five could come from the other
  // section.
  std::vector<QuestionPace> in_section(pace.begin() + (first - 1), pace.begin() + last);
  int row = 10;
  for (const QuestionPace& qp : slowest(in_section, 5))
    print_at(console, row++, side,
             right_aligned(qp.question - first + 1, 2) + "  " + right_aligned(std::lround(qp.seconds), 4) +
                 "s of " + std::to_string(qp.allowance) + "s");
  // Takes the whole attempt and the whole key, so the counts are the same on the screens of both
  // sections.
  const attempts::AnswerChanges changes = attempts::answer_changes(l.attempt, p.answer_key);
  print_at(console, 16, side, "Answer changes:");
  print_at(console, 17, side, "wrong to right " + right_aligned(changes.wrong_to_right, 3));
  print_at(console, 18, side, "right to wrong " + right_aligned(changes.right_to_wrong, 3));
  print_at(console, 19, side, "wrong to wrong " + right_aligned(changes.wrong_to_wrong, 3));
  const SectionFigures& f = l.figures.sections[section_index];
  // The time allowed is the section's minutes multiplied by the attempt's factor: 30 minutes at
  // 1.5 print as 45:00. The time before it is the sum over the section's questions.
  print_at(console, 20, 2,
           "On its questions " + minutes_and_seconds(total) + " of " +
               std::to_string(static_cast<int>(p.section_minutes * l.attempt.attempt.time_factor)) +
               ":00   right " + std::to_string(f.right) + ", wrong " + std::to_string(f.wrong) +
               ", omitted " + std::to_string(f.omitted) + ", scaled " + std::to_string(f.scaled));
  draw_legend(console, std::string("[") + char(kLeftGlyph) + " " + char(kRightGlyph) +
                           "] Section   [M] Practice missed questions   [Esc] Back");
}

// What a practice came to, until a key: no score, only the first tries.
void show_practice_summary(Console& console, const practice::PracticeResult& result) {
  console.set_colour(NormalText);
  console.clear_screen();
  draw_centred_title(console, " Practice done ");
  // A question not right at the first try counts as one to review, even if a later try was right.
  const int to_review = result.asked - result.right_first;
  print_at(console, 5, 20,
           std::to_string(result.right_first) + " of " + std::to_string(result.asked) +
               " right at the first try; " + std::to_string(to_review) + " to review.");
  print_at(console, 7, 20, "The practice is in the list of attempts.");
  draw_legend(console, "Press any key to go on");
  // The key itself is not looked at; the call just holds the screen.
  wait_for_key(console, kPracticeHelp);
}

// "Practice missed questions": the missed or the passed ones of the attempt,
// with the tutor, logged as an attempt of their own.
// True when a practice was logged.
bool offer_practice(Console& console, ProgramControl& control, const Study& study, const Logged& l) {
  const content::TestProfile& p = *l.where.part;
  const std::vector<std::string>& answers = l.answers;
  const std::vector<int> missed = study::questions_of(p, answers, study::Filter::missed);
  std::vector<int> passed = study::questions_of(p, answers, study::Filter::passed);
  const std::vector<int> unanswered = study::questions_of(p, answers, study::Filter::unanswered);
  // Appending leaves two runs of numbers one after the other, and the sort below puts them back
  // into question order for the practice.
  passed.insert(passed.end(), unanswered.begin(), unanswered.end());
  std::sort(passed.begin(), passed.end());
  console.set_colour(NormalText);
  console.clear_screen();
  draw_centred_title(console, " Practice missed questions ");
  print_at(console, 3, 20, "Which questions of the attempt?");
  print_at(console, 5, 20, "[A]   Missed questions (" + std::to_string(missed.size()) + ")");
  print_at(console, 7, 20, "[B]   Passed or unanswered questions (" + std::to_string(passed.size()) + ")");
  print_at(console, 10, 20, "Learning Mode: five tries, hints and");
  print_at(console, 11, 20, "explanations. Your answer file is not");
  print_at(console, 12, 20, "changed; the practice is logged apart.");
  draw_legend(console, "Press the letter of your choice   [Esc] Back");
  for (;;) {
    KeyString key = wait_for_key(console, kPracticeHelp);
    if (key == kEsc) return false;
    // Null for a key that is neither letter. A list with nothing in it is refused just like a
    // wrong key, so a practice is not started without questions.
    const std::vector<int>* chosen = key.is_letter('A') ? &missed : key.is_letter('B') ? &passed : nullptr;
    if (chosen != nullptr && !chosen->empty()) {
      // Opened once a choice is made, so leaving with Esc does not touch the log here. It is the
      // same file the attempts were read from.
      attempts::SqliteAttemptLog log(study.log_file, study.wall_clock);
      practice::TestProgram t{console, control, p, {}, log};
      const practice::PracticeResult result =
          practice::practise_questions(t, *chosen, static_cast<long>(l.attempt.attempt.id));
      // Asked for after the practice has run, and handed to the control under the program's name;
      // the summary is shown in either case.
      const std::string trouble = log.trouble();
      if (!trouble.empty()) control.tell_at_end(control.name() + ": " + trouble);
      show_practice_summary(console, result);
      return true;
    }
    refusal_tone(console, kQuietRefusalHz);
  }
}

// True when a practice was logged from it.
bool show_pace(Console& console, ProgramControl& control, const Study& study, const Logged& l) {
  int section = 0;
  bool practised = false;
  for (;;) {
    // Drawn on each pass, which brings the pace back after the practice screens; a refused key
    // redraws it too.
    draw_pace(console, l, section);
    KeyString key = wait_for_key(console, kPaceHelp);
    if (key == kEsc) return practised;
    if (key == Key::Left || key == Key::Right) {
      // There are two sections, so either arrow leads to the other one.
      section = 1 - section;
    } else if (key.is_letter('M')) {
      // The call stands on the left so that it is made each time: with practised first, || would
      // skip it once a practice had been logged. A practice left with Esc does not undo an earlier
      // true.
      practised = offer_practice(console, control, study, l) || practised;
    } else {
      refusal_tone(console, kQuietRefusalHz);
    }
  }
}

std::optional<const content::CatalogueTest*> choose_test(Console& console) {
  // With a single test there is nothing to choose and no screen is drawn, so an empty result
  // always means Esc.
  if (std::size(content::kCatalogue) == 1) return content::kCatalogue[0];
  console.set_colour(NormalText);
  console.clear_screen();
  draw_centred_title(console, " Progress and pace ");
  int row = 5;
  // The letters are given out in catalogue order, and the loop that looks up the key relies on the
  // same order: B is index 1.
  char letter = 'A';
  for (const content::CatalogueTest* test : content::kCatalogue) {
    print_at(console, row, 20, "[" + std::string(1, letter++) + "]   " + std::string(test->title));
    row += 2;
  }
  draw_legend(console, "Press the letter of the test   [Esc] Back");
  for (;;) {
    KeyString key = wait_for_key(console, kLetterHelp);
    if (key == kEsc) return std::nullopt;
    for (std::size_t i = 0; i < std::size(content::kCatalogue); ++i)
      if (key.is_letter(static_cast<char>('A' + i))) return content::kCatalogue[i];
    refusal_tone(console, kQuietRefusalHz);
  }
}

// The test's score as every screen we add gives it: from the latest timed
// attempt of each section, with its range and what it stands on.
void draw_test_score(Console& console, const scoring::TestScore& score) {
  print_at(console, 14, 20, "Score of the latest timed attempts", AccentText);
  for (int s = 0; s < 2; ++s) {
    const scoring::SubjectScore& subject = score.subjects[s];
    std::string line = s == 0 ? "Verbal  " : "Math    ";
    line += scoring::score_text(subject);
    if (subject.basis != scoring::ScoreBasis::not_taken) {
      // Pads the line to 24 characters so that the basis starts in the same column for both
      // subjects; a longer score text would be cut there.
      line.resize(24, ' ');
      line += scoring::basis_text(subject.basis);
    }
    print_at(console, 15 + s, 20, line);
  }
  print_at(console, 18, 20, "In the list of attempts, ~ marks one timed section's");
  print_at(console, 19, 20, "score projected to the whole report.");
}

// The attempts, newest first, chosen from until Esc; the list is read again
// when a practice from it was logged.
void attempts_list(Console& console, ProgramControl& control, const Study& study,
                   const content::CatalogueTest& test, const std::string& title, std::vector<Logged> logged) {
  // chosen lives across the passes, so the list opens again on the attempt last picked.
  for (std::size_t chosen = 0;;) {
    std::vector<std::string> entries;
    // logged is oldest first; going through it backwards puts the newest on top.
    for (auto l = logged.rbegin(); l != logged.rend(); ++l) entries.push_back(attempt_line(*l));
    std::optional<std::size_t> pick =
        study::choose_from_list(console, title, list_heading(), entries, chosen);
    if (!pick) return;
    chosen = *pick;
    // Turns a place in the list back into an index: with 12 attempts, entry 0 is index 11 and
    // entry 3 is index 8. The reference ends when logged is replaced below, so it must not be used
    // after that.
    const Logged& l = logged[logged.size() - 1 - *pick];
    // Just a timed attempt has a pace screen; another one gets the tone, and the list comes back
    // on the same entry.
    if (l.attempt.attempt.mode != attempts::Mode::testing) {
      refusal_tone(console, kQuietRefusalHz);
      continue;
    }
    if (show_pace(console, control, study, with_events(attempts::AttemptStore(study.log_file), l))) {
      const std::size_t before = logged.size();
      // A new store is opened after the practice has ended, and the whole list is replaced,
      // figures included.
      logged = logged_attempts(attempts::AttemptStore(study.log_file), test);
      // The practice stands at the top now; the attempt chosen moved down.
      chosen += logged.size() - before;
    }
  }
}

// The test's menu: the attempts list or the chart, until Esc. The log is read
// again when the menu comes back, not on a key it refuses.
void test_progress(Console& console, ProgramControl& control, const Study& study,
                   const content::CatalogueTest& test, bool single_test) {
  const std::string title = " Progress: " + std::string(test.title) + " ";
  for (;;) {
    // The menu reads a count and the newest timed attempts; the list and the
    // chart read what they show when they are chosen.
    const attempts::AttemptStore store(study.log_file);
    std::int64_t count = 0;
    // No mode is given, so Learning Mode runs, practices and drills are in the number along with
    // the timed attempts, as they are in the list.
    for (const content::TestProfile* part : test.parts) count += store.count(part->test_id);
    console.set_colour(NormalText);
    console.clear_screen();
    draw_centred_title(console, title);
    print_at(console, 5, 20, "[A]   Attempts, scores and pace (" + std::to_string(count) + ")");
    print_at(console, 7, 20, "[B]   Chart of the Testing Mode scores");
    // Cut to 78 characters, which from column 2 end at column 79.
    if (!store.trouble().empty()) print_at(console, 12, 2, store.trouble().substr(0, 78), AccentText);
    draw_test_score(console, scoring::latest_test_score(test, store));
    draw_legend(console, single_test ? "Press the letter of your choice   [Esc] Main menu"
                                     : "Press the letter of your choice   [Esc] Back");
    // A break leads to the outer loop, which opens the store anew and redraws the menu; a refused
    // key stays in this one.
    for (;;) {
      KeyString key = wait_for_key(console, kLetterHelp);
      if (key == kEsc) return;
      if (key.is_letter('B')) {
        show_score_chart(console, title, newest_timed(store, test, kShown));
        break;
      }
      // With nothing logged the letter is refused, so attempts_list is not opened on an empty list
      // from here.
      if (key.is_letter('A') && count > 0) {
        attempts_list(console, control, study, test, title, logged_attempts(store, test));
        break;
      }
      refusal_tone(console, kQuietRefusalHz);
    }
  }
}

}  // namespace

void progress_main(Console& console, ProgramControl& control, const std::filesystem::path& log_file,
                   const attempts::WallClock& wall_clock) {
  const Study study{log_file, wall_clock};
  // The handler holds references to the console and the control, so both must live as long as it
  // can be called.
  control.install_error_screen(
      [&](const Failure& failure) { show_error_screen(console, control, failure.code); });
  console.start_up();
  const bool single = std::size(content::kCatalogue) == 1;
  for (;;) {
    std::optional<const content::CatalogueTest*> test = choose_test(console);
    // The first star opens the optional and the second the pointer inside it.
    if (test) test_progress(console, control, study, **test, single);
    // With several tests, Esc in a test's menu leads back to the choice. With one test, or after
    // Esc at the choice itself, the pass goes on to the main menu.
    if (test && !single) continue;
    show_waiting_screen(console, kTitleWaitingPlace);
    control.hand_over(study::main_menu_program());
  }
}

}  // namespace pacemark::progress
