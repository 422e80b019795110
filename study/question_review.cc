/*
 * Walks through a list of a part's questions page by page, showing the student's answer next to
 * the right one. The loop in review_questions owns the place in the list and the page, and has
 * Reviewer redraw the screen before each wait for a key. Reviewer sets up a test program record as
 * if the test stood at that question, and the practice drawing code works from it. A question
 * therefore has to be made current before anything about it is drawn.
 */
#include "study/question_review.h"

#include <algorithm>
#include <optional>

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/answer_file.h"
#include "practice/directions.h"
#include "practice/display.h"
#include "practice/part_files.h"
#include "practice/question_screen.h"
#include "study/study_screens.h"

namespace pacemark::study {
namespace {

const HelpKey kReviewKeys[] = {
    {"[\x11\xC4\xD9] [\x1A] [\x19]", "The next page: question, explanations, hint"},
    {"[\x1B] [\x18]", "The page before"},
    {"[PgUp] [PgDn]", "The previous or the next question of the list"},
    {"[0]-[9]", "A number, then [\x11\xC4\xD9]: that question of the section"},
    {"[R]", "The passage of a reading question"},
    {"[Esc]", "Done: back to the choice of questions"},
};
const std::string_view kReviewNotes[] = {
    "Your answer and the right one are marked on the question page.",
};
constexpr HelpPage kReviewHelp{"reviewing questions", kReviewKeys, kReviewNotes};

// Pages count from 1. The name table and the words "of 3" in Reviewer::show go with this number
// and have to change along with it.
constexpr int kPages = 3;
constexpr int kCorrectMarkCode = 16;  // a small triangle pointing at the choice

// True only for a single capital letter A to E; any other answer gets neither a verdict nor the
// explanation of a wrong choice.
bool is_answer_letter(std::string_view answer) {
  return answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'E';
}

void print_boxed(Console& console, std::string_view text) {
  console.set_colour(InverseText);
  console.print(" " + std::string(text) + " ");
  console.set_colour(NormalText);
}

// The test program's own record, filled with the answers under review; the
// screens are drawn by its display code.
class Reviewer {
 public:
  Reviewer(Console& console, ProgramControl& control, const content::TestProfile& part,
           const std::vector<std::string>& answers)
      : t_{console, control, part} {
    // The record numbers questions from 1 and the vector from 0, so answers[0] goes to slot 1.
    // Answers beyond kMaxQuestions are dropped.
    for (std::size_t i = 0; i < answers.size() && i < practice::kMaxQuestions; ++i)
      t_.state.answers[i + 1] = answers[i];
    t_.state.answers_read = false;  // the review never writes the answer file
  }

  void show(int q, int page, std::string_view status) {
    go_to(q);
    if (page == 1) {
      practice::draw_question_screen(t_);
      mark_correct_choice();
      show_answers_line();
    } else {
      practice::draw_question_frame(t_);
      practice::show_stem(t_, 2);
      if (page == 2) {
        // Only a verbal question answered with a wrong letter gets this first text. With C right,
        // an answer of B shows both texts, while C or a passed question shows just the second.
        if (t_.profile.is_verbal(q) && is_answer_letter(answer()) && !is_right())
          practice::show_incorrect_explanation(t_);
        practice::show_correct_answer(t_);
      } else {
        practice::show_hint(t_);
      }
    }
    Console& console = t_.console;
    console.locate(2, 16);
    console.set_colour(NormalText);
    static constexpr const char* kPageNames[] = {"", "the question", "explanations", "the hint"};
    console.print(std::string(status) + "   page " + std::to_string(page) + " of 3: " + kPageNames[page]);
  }

  // Reading questions have their passages in their group's directions.
  bool has_passage(int q) const {
    return practice::group_of(t_.profile, q).directions_number == content::kReadingDirections;
  }
  // Paged back and forth like the test's own F3, over the review's two top
  // rows; Esc returns to the question (not the test's quit prompt).
  void show_passage(int q) {
    go_to(q);
    practice::directions_again(t_, practice::ClockRow::absent);
  }

  // The in-section number of q, as its screen shows it.
  int number_in_section(int q) const {
    // The second section starts again at 1: with 30 questions in the first, question 30 stays 30
    // and question 31 becomes 1.
    return q <= t_.profile.section1_size ? q : q - t_.profile.section1_size;
  }
  // Tells the sections apart by verbal or not, so it relies on a part having one section of each
  // sort.
  bool same_section(int a, int b) const { return t_.profile.is_verbal(a) == t_.profile.is_verbal(b); }

 private:
  const std::string& answer() const {
    return t_.state.answers[static_cast<std::size_t>(t_.state.current_question)];
  }
  bool is_right() const {
    return answer() == std::string(1, t_.profile.correct_letter(t_.state.current_question));
  }

  void go_to(int q) {
    const content::TestProfile& p = t_.profile;
    practice::TestState& s = t_.state;
    // The cursor takes the bounds of the section q lies in: with 30 questions in the first section
    // and 60 in all, question 42 gets 31 to 60.
    s.cursor = q <= p.section1_size ? practice::first_section_cursor(p)
                                    : practice::SectionCursor{p.second_section_number(), p.section1_size + 1,
                                                              p.total_questions};
    s.current_question = q;
    // Questions share blocks, so a block is read only when q lies outside the one read last.
    // block_ is set after the read: if that throws, the next call tries again.
    if (block_ != practice::block_number(q)) {
      practice::read_block(t_, q);
      block_ = practice::block_number(q);
    }
  }

  // The right choice gets a mark left of its first row.
  void mark_correct_choice() {
    // A to E become 1 to 5, and the choices stand two rows apart from row 8: for C, i is 3 and the
    // mark goes on row 12.
    const int i = t_.profile.correct_letter(t_.state.current_question) - 'A' + 1;
    t_.console.locate(2 * i + 6, 14);
    t_.console.set_colour(AccentText);
    t_.console.print(Console::repeat_char(1, kCorrectMarkCode));
    t_.console.set_colour(NormalText);
  }

  void show_answers_line() {
    Console& console = t_.console;
    console.locate(20, 16);
    console.set_colour(NormalText);
    console.print("YOUR ANSWER ");
    // Tested before is_omitted, so that a passed question says so even where is_omitted would
    // accept it too.
    if (answer() == content::kPassed) {
      console.print("passed");
    } else if (content::is_omitted(answer())) {
      console.print("none");
    } else {
      print_boxed(console, answer());
    }
    console.print("   CORRECT ANSWER ");
    print_boxed(console, std::string(1, t_.profile.correct_letter(t_.state.current_question)));
    console.set_colour(AccentText);
    console.locate(21, 16);
    if (is_answer_letter(answer())) console.print(is_right() ? "Right." : "Wrong.");
    console.set_colour(NormalText);
  }

  practice::TestProgram t_;
  int block_ = -1;
};

// The keys of a question's pages, two blanks apart when they fit in the row,
// one otherwise.
std::string review_legend(bool passage) {
  std::vector<std::string> keys = {"[" + EnterGlyph + char(kRightGlyph) + "] Next",
                                   std::string("[") + char(kLeftGlyph) + "] Back", "[PgUp PgDn] Question",
                                   "[0-9] Go to"};
  if (passage) keys.push_back("[R] Passage");
  keys.push_back("[Esc] Done");
  std::string legend;
  // The wider gap is tried first. From column 2, where draw_legend starts, 79 characters end at
  // column 80. The one-blank legend is returned even if it is still longer.
  for (const char* gap : {"  ", " "}) {
    legend.clear();
    for (const std::string& key : keys) legend += (legend.empty() ? "" : gap) + key;
    if (legend.size() <= 79) break;
  }
  return legend;
}

// A second digit or Enter ends the number; Esc gives it up.
std::optional<int> number_entry(Console& console, int first) {
  // Two digits at most: 1 then 2 returns 12 at once, 7 then Enter returns 7, and 0 then 7 returns
  // 7 as well.
  int number = first;
  console.locate(24, 77);
  console.set_colour(InverseText);
  console.print(std::to_string(first) + "  ");
  console.set_colour(NormalText);
  for (;;) {
    KeyString key = wait_for_key(console);
    if (std::optional<int> digit = key.digit()) return number * 10 + *digit;
    if (key == kEnter) return number;
    if (key == kEsc) return std::nullopt;
    refusal_tone(console, kQuietRefusalHz);
  }
}

}  // namespace

std::vector<std::string> part_answers(ProgramControl& control, const content::TestProfile& part) {
  const std::string name(part.answer_file);
  std::optional<std::vector<std::string>> answers =
      content::parse_answers(control.read_file(name), 0, part.total_questions);
  if (!answers) throw Failure(FailureCode::input_past_end, Operation::read_file, name);
  return *answers;
}

std::string filter_heading(Filter filter) {
  switch (filter) {
    case Filter::all: return "All questions";
    case Filter::missed: return "Missed";
    case Filter::passed: return "Passed";
    case Filter::unanswered: return "Unanswered";
  }
  return "All questions";
}

std::vector<int> questions_of(const content::TestProfile& part, const std::vector<std::string>& answers,
                              Filter filter) {
  std::vector<int> out;
  for (int q = 1; q <= part.total_questions; ++q) {
    // Where the list of answers is shorter than the part, the remaining questions count as not
    // answered.
    const std::string answer = static_cast<std::size_t>(q) <= answers.size()
                                   ? answers[static_cast<std::size_t>(q - 1)]
                                   : std::string(content::kNotAnswered);
    const bool right = answer == std::string(1, part.correct_letter(q));
    bool fits = false;
    switch (filter) {
      case Filter::all: fits = true; break;
      case Filter::missed: fits = !right && !content::is_omitted(answer); break;
      case Filter::passed: fits = answer == content::kPassed; break;
      case Filter::unanswered: fits = answer == content::kNotAnswered; break;
    }
    if (fits) out.push_back(q);
  }
  return out;
}

void review_questions(Console& console, ProgramControl& control, const content::TestProfile& part,
                      const std::vector<std::string>& answers, const std::vector<int>& questions,
                      std::string_view heading, std::size_t first) {
  if (questions.empty()) return;
  Reviewer reviewer(console, control, part, answers);
  // A start outside the list falls back to the first question; review_part_question counts on
  // this.
  std::size_t i = first < questions.size() ? first : 0;
  int page = 1;
  const std::size_t count = questions.size();
  for (;;) {
    // Everything is drawn anew on each round, so the passage screen and the number entry needn't
    // restore what they covered.
    reviewer.show(questions[i], page,
                  std::string(heading) + ": " + std::to_string(i + 1) + " of " + std::to_string(count));
    draw_legend(console, review_legend(reviewer.has_passage(questions[i])));
    KeyString key = wait_for_key(console, kReviewHelp);
    // These keys run through pages and questions as one sequence: from page 3 on to page 1 of the
    // following question, and from page 1 back to page 3 of the one before. At either end of the
    // list no branch takes them and the tone sounds.
    const bool next = key == kEnter || key == Key::Right || key == Key::Down;
    const bool previous = key == Key::Left || key == Key::Up;
    if (key == kEsc) return;
    if (next && page < kPages) {
      ++page;
    } else if ((next || key == Key::PgDn) && i + 1 < count) {
      ++i;
      page = 1;
    } else if (previous && page > 1) {
      --page;
    } else if (previous && i > 0) {
      --i;
      page = kPages;
    } else if (key == Key::PgUp && (i > 0 || page > 1)) {
      // From a later page this returns to page 1 of the same question, and from page 1 it goes to
      // the question before. From page 3 of the fourth question, two presses reach the third.
      i = page > 1 ? i : i - 1;
      page = 1;
    } else if (key.is_letter('R') && reviewer.has_passage(questions[i])) {
      reviewer.show_passage(questions[i]);
    } else if (std::optional<int> digit = key.digit()) {
      std::optional<int> n = number_entry(console, *digit);
      bool found = false;
      // Both sections number from 1, so only entries in the current question's section can match.
      // After Esc n is empty: the search is skipped and no tone sounds.
      for (std::size_t j = 0; n && j < count && !found; ++j) {
        if (reviewer.same_section(questions[j], questions[i]) &&
            reviewer.number_in_section(questions[j]) == *n) {
          i = j;
          page = 1;
          found = true;
        }
      }
      if (n && !found) refusal_tone(console, kQuietRefusalHz);
    } else {
      refusal_tone(console, kQuietRefusalHz);
    }
  }
}

// Does nothing when no catalogue part has this answer file. With questions 12, 15 and 20 missed,
// 15 opens the review at index 1. A question no longer among the missed gives the list's size as
// the start, and the review opens at the first one.
void review_part_question(Console& console, ProgramControl& control, std::string_view answer_file,
                          int part_question) {
  for (const PartChoice& choice : catalogue_parts()) {
    const content::TestProfile& part = *choice.part;
    if (part.answer_file != answer_file) continue;
    const std::vector<std::string> answers = part_answers(control, part);
    const std::vector<int> missed = questions_of(part, answers, Filter::missed);
    const auto at = std::find(missed.begin(), missed.end(), part_question);
    review_questions(console, control, part, answers, missed, filter_heading(Filter::missed),
                     static_cast<std::size_t>(at - missed.begin()));
    return;
  }
}

}  // namespace pacemark::study
