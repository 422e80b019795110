/*
 * Draws the current question, its choices, the hint and the explanations at fixed rows of the text
 * screen. Texts come from the state's block_text at the current question's place in its block, so
 * that block must be loaded before anything here is called. Long texts are cut into 40-character
 * chunks by text_chunk, and print_text_row prints one chunk with its indent and colour.
 * Highlighting is worked out afresh on each call from the saved answer, the tried marks and the
 * Lighting asked for.
 */
#include "practice/display.h"

#include "console/console.h"
#include "content/answer_file.h"

namespace pacemark::practice {
namespace {

constexpr int kChunkWidth = 40;
constexpr int kIndent = 15;
// Rows 23 and 24 belong to the footers and row 25 is never written: a data
// line longer than the layout allows is cut off above them.
constexpr int kLastTextRow = 22;

const std::string& current_text(const TestProgram& t, int item) {
  return t.state.block_text[static_cast<std::size_t>(item)]
                           [static_cast<std::size_t>(block_position(t.state.current_question))];
}

const std::string& current_answer(const TestProgram& t) {
  return t.state.answers[static_cast<std::size_t>(t.state.current_question)];
}

bool is_choice_text(std::string_view text) {
  return text.size() >= 3 && text[0] == '(' && text[2] == ')';
}

// Clears the row's first 56 columns, then prints chunk k there highlighted.
void print_cleared_row(TestProgram& t, std::string_view text, int row, int k) {
  t.console.locate(row, 1);
  // 56 columns cover the indent of 15 and a full chunk of 40, so a shorter text leaves nothing of
  // a longer one behind.
  t.console.print_line(std::string(56, ' '));
  t.console.locate(row, 1);
  print_text_row(t, text, k, Lighting::all);
}

}  // namespace

std::string_view text_chunk(std::string_view text, int k) {
  // Chunks count from 1: a text of 85 characters gives 40, 40 and 5, then empty views. For k below
  // 1 this product wraps, but the next line returns before it is used.
  std::size_t start = static_cast<std::size_t>(kChunkWidth) * static_cast<std::size_t>(k - 1);
  if (k < 1 || start >= text.size()) return {};
  return text.substr(start, kChunkWidth);
}

bool is_tried(const TestProgram& t, char letter) {
  int slot = static_cast<unsigned char>(letter) - 64;
  // A to E give slots 1 to 5 and P gives 16. Any other character stops here, before it can index
  // the table.
  if (!((slot >= 1 && slot <= 5) || slot == 16)) return false;
  return t.state.tried[static_cast<std::size_t>(slot)][static_cast<std::size_t>(t.state.current_question)];
}

// Without colours the choice's first row says in its indent what its colour
// would: "selected" or "tried", clear of column 14, where the review marks
// the right answer.
std::string indent_of(const TestProgram& t, int k, bool selected, bool tried) {
  if (t.console.shows_colours() || k != 1 || (!selected && !tried)) return std::string(kIndent, ' ');
  std::string word = selected ? "selected" : "tried";
  // \"selected\" fills columns 5 to 12 and \"tried\" columns 8 to 12; both keep the indent at 15.
  return std::string(static_cast<std::size_t>(kIndent) - word.size() - 3, ' ') + word + "   ";
}

void print_text_row(TestProgram& t, std::string_view text, int k, Lighting lighting) {
  Console& console = t.console;
  // is_choice_text must come before text[1], since it proves the text is long enough. Timed runs
  // show no tried marks.
  bool tried_mark = !t.state.timed() && is_choice_text(text) && is_tried(t, text[1]);
  // The whole text decides, not chunk k, so every row of a choice is alike.
  bool selected = false;
  if (lighting == Lighting::answer) {
    // A saved B makes \"(B)\", compared with the text's first three characters. A blank answer
    // makes \"()\", which matches no choice.
    std::string marker = "(" + current_answer(t) + ")";
    selected = text.substr(0, 3) == marker;
  }
  console.print(indent_of(t, k, selected, tried_mark));
  console.set_colour(tried_mark || lighting == Lighting::all || selected ? AccentText : NormalText);
  console.print(text_chunk(text, k));
  console.set_colour(NormalText);
}

void show_text_block(TestProgram& t, int item, int base_row) {
  const std::string& text = current_text(t, item);
  // All six rows are written, the empty ones too, to clear what an earlier text left there.
  for (int k = 1; k <= 6; ++k) print_cleared_row(t, text, base_row + k, k);
}

void show_stem(TestProgram& t, int base_row) {
  const std::string& text = current_text(t, 1);
  int r = 5;
  // Fills from the bottom up so that the stem ends just above the choices: with base row 2, three
  // chunks take rows 7, 6 and 5. The rows above are not cleared.
  for (int k = 5; k >= 1; --k) {
    if (text_chunk(text, k).empty()) continue;
    print_cleared_row(t, text, base_row + r, k);
    --r;
  }
}

void show_choice(TestProgram& t, int i, Lighting lighting) {
  const std::string& text = current_text(t, i + 1);
  // One row per started 40 characters, and one more when the length is an
  // exact multiple of 40 (that row holds only the indent).
  std::size_t rows = text.size() / kChunkWidth + 1;
  for (std::size_t k = 1; k <= rows; ++k) {
    // Choice A starts on row 8 and E on row 16, two rows apart.
    int row = 2 * i + static_cast<int>(k) + 5;
    if (row > kLastTextRow) break;
    t.console.locate(row, 1);
    print_text_row(t, text, static_cast<int>(k), lighting);
  }
}

void show_pass_line(TestProgram& t, Lighting lighting) {
  Console& console = t.console;
  // Lighting::all does not light this line by itself, unlike the choices; only a saved pass or a
  // tried mark does.
  const bool selected = current_answer(t) == content::kPassed && lighting == Lighting::answer;
  const bool tried = !t.state.timed() && is_tried(t, content::kPassLetter);
  const bool lit = selected || tried;
  console.locate(18, 1);
  console.print(indent_of(t, 1, selected, tried));
  console.set_colour(lit ? AccentText : NormalText);
  console.print_line("(P) Pass");
  console.set_colour(NormalText);
}

void show_question(TestProgram& t) {
  show_stem(t, 2);
  show_choices(t, Lighting::answer);
}

void show_choices(TestProgram& t, Lighting lighting) {
  for (int i = 1; i <= 5; ++i) show_choice(t, i, lighting);
  // Drawn last, because a third row of choice E would fall on row 18, the pass line's own.
  show_pass_line(t, lighting);
}

// Repaints only the line of the answer now saved, so the answer must be stored first. C, for
// example, is choice 3, from row 12. Any other value draws nothing.
void mark_response(TestProgram& t) {
  const std::string& answer = current_answer(t);
  if (answer == content::kPassed) {
    show_pass_line(t, Lighting::answer);
  } else if (answer.size() == 1 && answer[0] >= 'A' && answer[0] <= 'E') {
    show_choice(t, answer[0] - 'A' + 1, Lighting::answer);
  }
}

void show_incorrect_explanation(TestProgram& t) {
  Console& console = t.console;
  console.locate(9, 16);
  console.set_colour(NormalText);
  console.print("EXPLANATION OF INCORRECT ANSWER ");
  console.set_colour(InverseText);
  const std::string& answer = current_answer(t);
  console.print(" " + answer + " ");
  console.set_colour(NormalText);
  console.print(":");
  if (answer.size() != 1) return;
  const int item = content::kHintItem + (static_cast<unsigned char>(answer[0]) - 64);
  // The range test keeps a letter without an explanation from indexing outside the block's items.
  // The text takes rows 10 to 15, just above the hint's heading on row 16.
  if (item >= content::kFirstWhyItem && item <= kBlockItems) show_text_block(t, item, 9);
}

void show_hint(TestProgram& t) {
  Console& console = t.console;
  console.locate(16, 16);
  console.set_colour(NormalText);
  console.print_line("HINT:");
  show_text_block(t, content::kHintItem, 16);
}

void show_correct_answer(TestProgram& t) {
  Console& console = t.console;
  int q = t.state.current_question;
  char correct = t.profile.correct_letter(q);
  // The verbal answer goes on row 16, leaving the rows from 9 to the explanation of a wrong
  // answer; the math solution needs the space from row 9 on.
  int row = t.profile.is_verbal(q) ? 16 : 9;
  console.locate(row, 16);
  console.set_colour(NormalText);
  console.print("CORRECT ANSWER ");
  console.set_colour(InverseText);
  console.print(std::string{' ', correct, ' '});
  console.set_colour(NormalText);
  if (t.profile.is_verbal(q)) {
    // The 40 blanks wipe what is left of a longer heading on this row.
    console.print_line(":" + std::string(40, ' '));
    show_text_block(t, content::kHintItem + (correct - 64), 16);
  } else {
    console.print_line(" SOLUTION & STRATEGY:" + std::string(40, ' '));
    show_text_block(t, 8, 9);
    // This block starts on row 15, the sixth row of the one before, so item 8 keeps five rows, or
    // 200 characters.
    show_text_block(t, 9, 14);
  }
}

}  // namespace pacemark::practice
