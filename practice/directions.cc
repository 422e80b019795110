#include "practice/directions.h"

#include <array>
#include <string>
#include <vector>

#include "content/data_files.h"
#include "control/text_items.h"
#include "practice/display.h"
#include "practice/frame.h"
#include "practice/question_cycle.h"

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
    std::string content = t.control.read_file(name);
    TextReader reader(content);
    std::string first;
    if (!reader.read_line(first)) throw Failure(FailureCode::input_past_end, Operation::read_file, name);
    long count = page_count(first);
    if (count > kMaxPages) throw Failure(FailureCode::subscript_out_of_range, Operation::read_file, name);
    std::vector<Page> pages(static_cast<std::size_t>(count > 0 ? count : 0));
    for (Page& page : pages)
      for (std::string& line : page)
        if (!reader.read_line(line)) throw Failure(FailureCode::input_past_end, Operation::read_file, name);
    return pages;
  });
}

}  // namespace

void show_directions(TestProgram& t, int q) {
  const QuestionGroup& group = group_of(t.profile, q);
  bool& shown = t.state.directions_shown[static_cast<std::size_t>(q)];
  if (group.first != q || shown) return;
  show_group_directions(t, q);
  shown = true;
}

void show_group_directions(TestProgram& t, int q) {
  const QuestionGroup& group = group_of(t.profile, q);
  std::string name = content::directions_file_name(t.profile.test_id, group.directions_number);
  std::vector<Page> pages = read_directions(t, name);
  Console& console = t.console;
  for (const Page& page : pages) {
    console.clear_screen();
    title_bar(t, 25);
    for (int j = 1; j <= kPageLines; ++j)
      for (int k = 1; k <= 2; ++k) {
        console.locate(2 * j + 1 + k, 1);
        print_text_row(t, page[static_cast<std::size_t>(j - 1)], k, Lighting::answer);
      }
    continue_and_wait(t);
  }
}

}  // namespace pacemark::practice
