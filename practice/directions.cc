/*
 * Reads a group's directions file and shows its pages in two ways. Before a group's first
 * question, show_directions runs through them once, forwards only, and records that in
 * directions_shown. From the question screen, directions_again saves the screen, pages both ways
 * and puts the screen back, leaving that record alone. Both ways share read_directions, which
 * loads the whole file before anything is drawn, and print_page.
 */
#include "practice/directions.h"

#include <array>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/help.h"
#include "console/pieces.h"
#include "content/data_files.h"
#include "content/text_items.h"
#include "practice/display.h"
#include "practice/frame.h"

namespace pacemark::practice {
namespace {

using content::kMaxPages;
using content::kPageLines;

using Page = std::array<std::string, kPageLines>;

// The page count at the start of the first line: leading blanks, then a
// decimal number of which only the whole part counts; no number gives 0.
long page_count(const std::string& line) {
  std::size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  bool negative = false;
  // The sign is consumed here so that the digits can follow it: \" -2\" gives -2, and \"3.5\"
  // stops at the point and gives 3.
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  long count = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    count = count * 10 + (line[i] - '0');
    // Anything this large is refused below; stop before it can overflow.
    if (count > kMaxPages) count = kMaxPages + 1;
  }
  return negative ? -count : count;
}

std::vector<Page> read_directions(TestProgram& t, const std::string& name) {
  return t.control.perform([&] {
    // Everything is built inside the lambda from fresh locals, so a repeated run would start from
    // the beginning of the file.
    std::string content = t.control.read_file(name);
    content::TextReader reader(content);
    std::string first;
    if (!reader.read_line(first)) throw Failure(FailureCode::input_past_end, Operation::read_file, name);
    long count = page_count(first);
    if (count > kMaxPages) throw Failure(FailureCode::subscript_out_of_range, Operation::read_file, name);
    // A zero or negative count makes an empty list, not a failure; callers must expect no pages.
    std::vector<Page> pages(static_cast<std::size_t>(count > 0 ? count : 0));
    // Each page needs its full nine lines: a count of 2 requires 18 lines after the first, and a
    // shorter file fails as a whole. Lines beyond that are not read.
    for (Page& page : pages)
      for (std::string& line : page)
        if (!reader.read_line(line)) throw Failure(FailureCode::input_past_end, Operation::read_file, name);
    return pages;
  });
}

// A page's nine lines, each in two rows of 40 characters, from row 4.
void print_page(TestProgram& t, const Page& page) {
  for (int j = 1; j <= kPageLines; ++j)
    for (int k = 1; k <= 2; ++k) {
      t.console.locate(2 * j + 1 + k, 1);
      print_text_row(t, page[static_cast<std::size_t>(j - 1)], k, Lighting::answer);
    }
}

// The top rows left to the clock. The page frame, the help and the final put_back must all be
// given the same number.
constexpr int kKeptRows = 2;

const HelpKey kAgainKeys[] = {
    {"[\x1A] [\x11\xC4\xD9]", "The next page; after the last, back to the question"},
    {"[\x1B]", "The page before"},
    {"[Esc] [F3]", "Back to the question"},
};

bool is_reading(const TestProgram& t) {
  return group_of(t.profile, t.state.current_question).directions_number == content::kReadingDirections;
}

void draw_page_again(TestProgram& t, const Page& page, std::size_t i, std::size_t count) {
  Console& console = t.console;
  const std::string title = is_reading(t) ? " The passage again " : " The directions again ";
  draw_page_frame(console, title, kKeptRows,
                  std::string("[") + kLeftGlyph + "] Page back   [" + kRightGlyph + " " + EnterGlyph +
                      "] Page on   [Esc] Back to the question",
                  2);
  print_page(t, page);
  console.set_colour(AccentText);
  console.locate(22, 64);
  console.print("Page " + std::to_string(i + 1) + " of " + std::to_string(count));
  console.set_colour(NormalText);
}

}  // namespace

void directions_again(TestProgram& t, ClockRow clock) {
  // Taken before the read: a drive that is not ready shows its error screen,
  // and the question must come back from under that too.
  const SavedScreen saved = save_screen(t.console);
  const QuestionGroup& group = group_of(t.profile, t.state.current_question);
  const std::vector<Page> pages =
      read_directions(t, content::directions_file_name(t.profile.test_id, group.directions_number));
  // Only a read that changed the screen needs this, and then no rows are kept back.
  if (!(t.console.screen() == saved.screen)) put_back(t.console, saved, 0);
  if (pages.empty()) {
    test_refusal_tone(t);
    return;
  }
  // Going forward from the last page takes i to pages.size() and ends the loop; going back is
  // refused at 0, so the unsigned index cannot wrap.
  for (std::size_t i = 0; i < pages.size();) {
    draw_page_again(t, pages[i], i, pages.size());
    KeyString key = next_key(t, clock);
    if (key == kEsc || key == Key::F3) break;
    if (is_help_key(key)) {
      const HelpPage help{"the directions again", kAgainKeys, {}, clock == ClockRow::running};
      // The help waits through next_key with the same clock row, as the pages do.
      show_help(t.console, help, kKeptRows, [&] { return next_key(t, clock); });
    } else if (key == kEnter || key == Key::Right) {
      ++i;
    } else if (key == Key::Left && i > 0) {
      --i;
    } else {
      test_refusal_tone(t);
    }
  }
  put_back(t.console, saved, kKeptRows);
}

void show_directions_note(TestProgram& t) {
  const int q = t.state.current_question;
  const QuestionGroup& group = group_of(t.profile, q);
  // directions_shown is indexed by the group's first question, not by q. On that first question
  // itself no note is needed.
  if (q == group.first || t.state.directions_shown[static_cast<std::size_t>(group.first)]) return;
  Console& console = t.console;
  console.locate(24, 16);
  console.set_colour(AccentText);
  console.print(is_reading(t) ? "[F3] Shows the passage of these questions"
                              : "[F3] Shows the directions of these questions");
  console.set_colour(NormalText);
}

void show_directions(TestProgram& t, int q) {
  const QuestionGroup& group = group_of(t.profile, q);
  bool& shown = t.state.directions_shown[static_cast<std::size_t>(q)];
  if (group.first != q || shown) return;
  show_group_directions(t, q);
  // Set only after the pages were shown, so a read that throws leaves them still to be shown. A
  // file with no pages counts as shown.
  shown = true;
}

void show_group_directions(TestProgram& t, int q) {
  const QuestionGroup& group = group_of(t.profile, q);
  std::string name = content::directions_file_name(t.profile.test_id, group.directions_number);
  // A short file fails here, before the first page is drawn.
  std::vector<Page> pages = read_directions(t, name);
  Console& console = t.console;
  for (const Page& page : pages) {
    console.clear_screen();
    title_bar(t, 25);
    print_page(t, page);
    continue_and_wait(t);
  }
}

}  // namespace pacemark::practice
