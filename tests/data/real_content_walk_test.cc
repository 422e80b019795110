// QVT5A and QVT5B walked in Learning Mode over the data files the build made,
// as a student who reads everything would: every directions page, every
// question, every wrong choice with its tutor screen and then the correct
// answer. Every screen the program puts up is kept and checked: each text
// shows whole in the rows it is given, no row break cuts a word in two, and
// row 25 stays empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backends/headless_backend.h"
#include "content/catalogue.h"
#include "practice/frame.h"
#include "test_program/test_program.h"
#include "tests/support/harness.h"
#include "tests/support/section_files.h"

namespace pacemark::practice {
namespace {

namespace fs = std::filesystem;
using pacemark::testing::crlf_lines;
using pacemark::testing::TempDir;

constexpr int kRow = 40;   // characters of text in one screen row
constexpr int kLeft = 16;  // the text columns are 16-55
constexpr int kRight = kLeft + kRow - 1;
constexpr int kPageLines = 9;

using Item = std::array<std::string, 12>;
using Page = std::array<std::string, kPageLines>;

// Every distinct screen the program showed, in order: a screen is shown at
// each poll for a key.
class ScreenRecorder : public HeadlessBackend {
 public:
  void present(const Screen& screen) override {
    HeadlessBackend::present(screen);
    if (screens.empty() || !(screens.back() == screen)) screens.push_back(screen);
  }
  std::vector<Screen> screens;
};

std::vector<std::string> file_lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  return lines;
}

std::string directions_name(const TestProfile& p, int number) {
  return "MESS" + std::string(p.test_id) + std::to_string(number);
}
std::string block_name(const TestProfile& p, int block) {
  return std::string(p.block_file_stem) + std::to_string(block);
}

// The answer file, the block files and the directions files of a part.
void copy_part_files(const TestProfile& p, const fs::path& from, const fs::path& to) {
  std::vector<std::string> names = {std::string(p.answer_file)};
  for (int b = 0; b < p.block_count(); ++b) names.push_back(block_name(p, b));
  for (const QuestionGroup& g : p.groups) names.push_back(directions_name(p, g.directions_number));
  for (const std::string& name : names)
    fs::copy_file(from / name, to / name, fs::copy_options::skip_existing);
}

// The texts of one test part as its files hold them.
struct PartTexts {
  explicit PartTexts(const TestProfile& profile, const fs::path& dir) : p(profile) {
    for (int b = 0; b < p.block_count(); ++b) {
      const std::vector<std::string> lines = file_lines(dir / block_name(p, b));
      for (int pos = 0; pos < p.block_size; ++pos) {
        Item item;
        for (std::size_t i = 0; i < item.size(); ++i) {
          const std::size_t line = static_cast<std::size_t>(pos) * item.size() + i;
          if (line < lines.size()) item[i] = lines[line];
        }
        items.push_back(item);
      }
    }
    for (const QuestionGroup& g : p.groups) {
      const std::vector<std::string> lines = file_lines(dir / directions_name(p, g.directions_number));
      const int count = lines.empty() ? 0 : std::atoi(lines[0].c_str());
      std::vector<Page>& pages = directions[g.directions_number];
      for (int page = 0; page < count; ++page) {
        Page text;
        for (int j = 0; j < kPageLines; ++j) {
          const std::size_t line = 1 + static_cast<std::size_t>(page * kPageLines + j);
          if (line < lines.size()) text[static_cast<std::size_t>(j)] = lines[line];
        }
        pages.push_back(text);
      }
    }
  }
  const Item& item(int q) const { return items.at(static_cast<std::size_t>(q - 1)); }
  // Letters the question accepts besides P.
  std::string letters(int q) const { return p.is_four_choice(q) ? "ABCD" : "ABCDE"; }

  const TestProfile& p;
  std::vector<Item> items;                      // question q at q - 1
  std::map<int, std::vector<Page>> directions;  // by directions number
};

// The keys of a student who reads every page and, on every question, keys
// each wrong choice in turn (with a retry after each) and then the correct
// one: at most five responses, so the tutor shows the hint and the retry
// prompt after every wrong one and the correct answer at the end.
std::string walk_keys(const PartTexts& texts) {
  const TestProfile& p = texts.p;
  std::string keys = "AB";  // test menu: take the test; mode menu: Learning Mode
  for (int q = 1; q <= p.total_questions; ++q) {
    for (const QuestionGroup& g : p.groups)
      if (g.first == q) keys += std::string(texts.directions.at(g.directions_number).size(), 'x');
    for (char letter : texts.letters(q))
      if (letter != p.correct_letter(q)) keys += std::string(1, letter) + "xY";
    keys += std::string(1, p.correct_letter(q)) + "x<Enter>";
    // The end-of-section screen: leave the section; after the first one,
    // go on to the next.
    if (q == p.section1_size) keys += "YY";
    if (q == p.total_questions) keys += "Y";
  }
  return keys;
}

bool word_character(std::uint8_t c) {
  // Besides letters and digits, the math symbols that stand inside a term: ² π ½
  return std::isalnum(c) || c == 253 || c == 227 || c == 171;
}

std::string columns(const Screen& s, int row, int first, int count) {
  return s.row_codes(row).substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}
bool starts_at(const Screen& s, int row, int column, std::string_view text) {
  return columns(s, row, column, static_cast<int>(text.size())) == text;
}
// The text columns of a row, without trailing blanks, as UTF-8 for a message.
std::string shown(const Screen& s, int row) {
  Screen one;
  for (int c = kLeft; c <= kRight; ++c) one.cell(1, c) = s.cell(row, c);
  std::string text = one.row_text(1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return "\"" + text.substr(std::min(text.size(), static_cast<std::size_t>(kLeft - 1))) + "\"";
}
std::string padded_chunk(const std::string& text, int k) {
  const std::size_t from = static_cast<std::size_t>(kRow * (k - 1));
  std::string chunk = from < text.size() ? text.substr(from, kRow) : std::string();
  chunk.resize(kRow, ' ');
  return chunk;
}
int chunk_count(const std::string& text) {
  return static_cast<int>((text.size() + kRow - 1) / kRow);
}

// The walk of one part and what it found.
class Walk {
 public:
  explicit Walk(const PartTexts& texts) : texts_(texts), p_(texts.p) {}

  void run(const fs::path& data) {
    TempDir dir;
    copy_part_files(p_, data, dir.path());

    ScreenRecorder backend;
    backend.type(walk_keys(texts_));
    Console console{backend};
    PosixFiles files(dir.path());
    ProgramControl control(console, std::string(p_.block_file_stem), files);
    try {
      outcome = run_entry([this](Console& c, ProgramControl& pc) { test_program::test_main(c, pc, p_); },
                          console, control);
    } catch (const ScriptEnded&) {
      script_ended = true;
    }
    screen_count = backend.screens.size();
    for (const Screen& s : backend.screens) check(s);
  }

  std::vector<std::string> breaches;
  // What the walk saw: directions pages, question screens, tutor screens.
  std::set<std::pair<int, int>> pages_seen;  // directions number, page
  std::set<int> questions_seen;
  std::set<std::pair<int, char>> wrong_seen;  // question, wrong letter
  std::set<int> correct_seen;
  Outcome outcome;
  bool script_ended = false;
  std::size_t screen_count = 0;

 private:
  void breach(int row, const std::string& what) {
    breaches.push_back(std::string(p_.block_file_stem) + " " + where_ + ", row " + std::to_string(row) +
                       ": " + what);
  }

  void check(const Screen& s) {
    where_ = "screen";
    const bool question_header = starts_at(s, 1, 21, "QUESTION ");
    if (question_header) {
      check_question_header(s);
    } else if (starts_at(s, 1, 25, " " + std::string(p_.test_title) + ": ") &&
               starts_at(s, 24, kLeft, "Hit any key to continue")) {
      check_directions(s);
    }
    for (int c = 1; c <= kColumns; ++c) {
      if (s.cell(25, c).code != ' ' || s.cell(25, c).bg != 0) {
        breach(25, "drawn at column " + std::to_string(c) + " (row 25 stays empty)");
        break;
      }
    }
  }

  void check_question_header(const Screen& s) {
    // The title bar runs from column 55 to the screen's edge, as long as the
    // test's title makes it.
    const std::string title = columns(s, 1, 55, kColumns - 54);
    const std::size_t at = title.find("Section ");
    const int section = at == std::string::npos ? 0 : std::atoi(title.c_str() + at + 8);
    const int in_section = std::atoi(columns(s, 1, 30, 3).c_str());
    q_ = in_section + (section == p_.first_section_number ? 0 : p_.section1_size);
    if (q_ < 1 || q_ > p_.total_questions) {
      breach(1, "no question of this part: " + title + " QUESTION " + std::to_string(in_section));
      return;
    }
    where_ = "question " + std::to_string(q_) + " (Section " + std::to_string(section) + ", QUESTION " +
             std::to_string(in_section) + ")";
    const Item& item = texts_.item(q_);
    if (starts_at(s, 18, kLeft, "(P) Pass")) {
      where_ += ", question screen";
      questions_seen.insert(q_);
      check_stem(s, item[0]);
      for (int i = 1; i <= 5; ++i) {
        const int row = 2 * i + 6;
        text_block(s, row, 2, item[static_cast<std::size_t>(i)], std::string("choice ") + char('A' + i - 1));
      }
      if (columns(s, 18, kLeft, kRow) != padded_chunk("(P) Pass", 1))
        breach(18, "the pass line reads " + shown(s, 18));
      if (starts_at(s, 22, kLeft, "(") && starts_at(s, 22, kLeft + 2, ") Wrong."))
        pending_wrong_ = static_cast<char>(s.cell(22, kLeft + 1).code);
      return;
    }
    check_tutor(s, item);
  }

  void check_tutor(const Screen& s, const Item& item) {
    const bool verbal = p_.is_verbal(q_);
    const char wrong = verbal && starts_at(s, 9, kLeft, "EXPLANATION OF INCORRECT ANSWER ")
                           ? static_cast<char>(s.cell(9, 49).code)
                           : 0;
    if (starts_at(s, 16, kLeft, "HINT:")) {
      const char letter = verbal ? wrong : pending_wrong_;
      where_ += std::string(", tutor screen after wrong answer ") + (letter ? letter : '?');
      if (verbal && wrong != pending_wrong_)
        breach(9, std::string("explains answer ") + wrong + " after the verdict on " + pending_wrong_);
      wrong_seen.insert({q_, letter});
      check_stem(s, item[0]);
      if (verbal) explanation(s, item, wrong);
      text_block(s, 17, 6, item[6], "hint");
      if (!starts_at(s, 24, kLeft, "Try this question again [Y/N]? "))
        breach(24, "no retry prompt: " + shown(s, 24));
      return;
    }
    const char correct = p_.correct_letter(q_);
    if (!verbal && starts_at(s, 9, kLeft, "CORRECT ANSWER ")) {
      where_ += ", correct-answer screen";
      if (s.cell(9, 32).code != correct) breach(9, "names the correct answer " + shown(s, 9));
      correct_seen.insert(q_);
      check_stem(s, item[0]);
      // The strategy's first row covers the solution's sixth (row 15).
      text_block(s, 10, 5, item[7], "solution");
      text_block(s, 15, 6, item[8], "strategy");
      return;
    }
    if (verbal && starts_at(s, 16, kLeft, "CORRECT ANSWER ")) {
      where_ += ", correct-answer screen";
      if (s.cell(16, 32).code != correct) breach(16, "names the correct answer " + shown(s, 16));
      correct_seen.insert(q_);
      check_stem(s, item[0]);
      if (wrong) explanation(s, item, wrong);
      text_block(s, 17, 6, item[static_cast<std::size_t>(7 + correct - 'A')],
                 std::string("explanation of the correct ") + correct);
      return;
    }
    where_ += ", tutor screen";
    breach(16, "neither a hint nor the correct answer: " + shown(s, 16));
  }

  void explanation(const Screen& s, const Item& item, char letter) {
    if (letter < 'A' || letter > 'E') {
      breach(9, "explanation label without a letter: " + shown(s, 9));
      return;
    }
    text_block(s, 10, 6, item[static_cast<std::size_t>(7 + letter - 'A')],
               std::string("explanation of ") + letter);
  }

  // The stem ends on row 7, as many rows above as it takes (at most five).
  void check_stem(const Screen& s, const std::string& stem) {
    const int rows = std::min(5, chunk_count(stem));
    if (chunk_count(stem) > 5)
      breach(3, "stem is cut off: " + std::to_string(stem.size()) + " characters, 5 rows show 200");
    text_block(s, 8 - rows, rows, stem.substr(0, static_cast<std::size_t>(kRow * rows)), "stem");
    no_cut_words(s, 3, 7, "stem");
  }

  // A text in `rows` rows from `first`: each row shows its chunk, nothing is
  // left over, and no row break cuts a word.
  void text_block(const Screen& s, int first, int rows, const std::string& text, const std::string& what) {
    const int last = first + rows - 1;
    if (chunk_count(text) > rows) {
      breach(last, what + " is cut off: " + std::to_string(text.size()) + " characters, its " +
                       std::to_string(rows) + " rows show " + std::to_string(kRow * rows));
    }
    for (int k = 1; k <= rows; ++k) {
      if (columns(s, first + k - 1, kLeft, kRow) != padded_chunk(text, k))
        breach(first + k - 1,
               what + " row " + std::to_string(k) + " reads " + shown(s, first + k - 1) + ", not its text");
    }
    no_cut_words(s, first, last, what);
  }

  void no_cut_words(const Screen& s, int first, int last, const std::string& what) {
    for (int r = first; r < last; ++r) {
      if (word_character(s.cell(r, kRight).code) && word_character(s.cell(r + 1, kLeft).code))
        breach(r, what + " cuts a word between rows " + std::to_string(r) + " and " + std::to_string(r + 1) +
                      ": " + shown(s, r) + " / " + shown(s, r + 1));
    }
  }

  // A directions page: file line j in rows 2j + 2 and 2j + 3. The writer's
  // paragraphs flow across file lines, so the whole page is one text.
  void check_directions(const Screen& s) {
    for (const auto& [number, pages] : texts_.directions) {
      for (std::size_t page = 0; page < pages.size(); ++page) {
        bool same = true;
        for (int j = 1; j <= kPageLines && same; ++j) {
          const std::string& line = pages[page][static_cast<std::size_t>(j - 1)];
          for (int k = 1; k <= 2 && same; ++k)
            same = columns(s, 2 * j + 1 + k, kLeft, kRow) == padded_chunk(line, k);
        }
        if (!same) continue;
        const int shown_page = static_cast<int>(page) + 1;
        where_ = directions_name(p_, number) + " page " + std::to_string(shown_page);
        pages_seen.insert({number, shown_page});
        for (int j = 1; j <= kPageLines; ++j) {
          const std::string& line = pages[page][static_cast<std::size_t>(j - 1)];
          if (chunk_count(line) > 2)
            breach(2 * j + 3, "line " + std::to_string(j) + " is cut off: " + std::to_string(line.size()) +
                                  " characters, its 2 rows show 80");
        }
        no_cut_words(s, 4, 21, "the page");
        // A paragraph that runs on to the next page must not cut a word there.
        if (last_page_ && last_page_->first == number && last_page_->second + 1 == shown_page &&
            word_character(last_page_row_.cell(1, kRight).code) && word_character(s.cell(4, kLeft).code)) {
          breach(4, "a word is cut between the last row of page " + std::to_string(shown_page - 1) +
                        " and this page: " + shown(last_page_row_, 1) + " / " + shown(s, 4));
        }
        last_page_ = std::pair{number, shown_page};
        for (int c = 1; c <= kColumns; ++c) last_page_row_.cell(1, c) = s.cell(21, c);
        return;
      }
    }
    where_ = "directions screen";
    breach(4, "shows no page of the directions files: " + shown(s, 4));
  }

  const PartTexts& texts_;
  const TestProfile& p_;
  std::string where_;
  int q_ = 0;
  char pending_wrong_ = 0;  // the letter of the latest "Wrong." verdict
  std::optional<std::pair<int, int>> last_page_;
  Screen last_page_row_;  // row 21 of the latest page, in row 1
};

struct Part {
  const TestProfile* profile;
  const char* program;
};
void PrintTo(const Part& part, std::ostream* out) {
  *out << part.program;
}

class RealContentWalk : public ::testing::TestWithParam<Part> {};

TEST_P(RealContentWalk, EveryScreenShowsItsTextsWholeWithoutCutWords) {
  const TestProfile& p = *GetParam().profile;
  const fs::path data = PACEMARK_SUITE_DATA_DIR;
  ASSERT_TRUE(fs::exists(data / block_name(p, 0))) << "no data files: build the target pacemark_data";
  const PartTexts texts(p, data);
  Walk walk(texts);
  walk.run(data);

  // The walk reached its end: the student left the second section.
  EXPECT_FALSE(walk.script_ended) << "the walk stopped before its end";
  EXPECT_EQ(walk.outcome.kind, Outcome::handed_over);
  EXPECT_EQ(walk.outcome.program, p.menu_program);

  for (const auto& [number, pages] : texts.directions)
    for (int page = 1; page <= static_cast<int>(pages.size()); ++page)
      EXPECT_TRUE(walk.pages_seen.contains({number, page}))
          << directions_name(p, number) << " page " << page << " was not shown";
  for (int q = 1; q <= p.total_questions; ++q) {
    EXPECT_TRUE(walk.questions_seen.contains(q)) << "question " << q << " was not shown";
    for (char letter : texts.letters(q)) {
      if (letter == p.correct_letter(q)) continue;
      EXPECT_TRUE(walk.wrong_seen.contains({q, letter}))
          << "no tutor screen after wrong answer " << letter << " on question " << q;
    }
    EXPECT_TRUE(walk.correct_seen.contains(q)) << "no correct-answer screen on question " << q;
  }
  for (const std::string& breach : walk.breaches) ADD_FAILURE() << breach;
  RecordProperty("screens", static_cast<int>(walk.screen_count));
}

// A line of a data file replaced in a copy of the files, and how the breach
// the walk must report begins (empty for a line that only helps another).
struct Spoil {
  const char* file;
  int line;
  std::string text;
  const char* breach;
};

std::string letters_then(int count, std::string_view rest) {
  return std::string(static_cast<std::size_t>(count), 'a') + std::string(rest);
}
// Words of "ab " up to `size` characters.
std::string long_text(std::size_t size) {
  std::string text;
  while (text.size() < size) text += "ab ";
  text.resize(size, 'b');
  return text;
}

// The checks themselves: each spoiled text in a copy of the real files is
// reported with its part, question, screen and row.
TEST(RealContentWalkChecks, ReportEachSpoiledText) {
  // "word" takes columns 38-41 of its text: the row break falls inside it.
  const std::string cut = letters_then(36, " word that runs on");
  const Spoil spoils[] = {
      {"QVT5A0", 1, cut,
       "QVT5A question 1 (Section 1, QUESTION 1), question screen, row 6: stem cuts a word between rows 6 "
       "and 7"},
      {"QVT5A0", 19, long_text(250),
       "QVT5A question 2 (Section 1, QUESTION 2), tutor screen after wrong answer A, row 22: hint is cut "
       "off: "
       "250 characters, its 6 rows show 240"},
      {"QVT5A0", 28, "(C) " + long_text(81),
       "QVT5A question 3 (Section 1, QUESTION 3), question screen, row 13: choice C is cut off"},
      {"QVT5A0", 44, long_text(241),
       "QVT5A question 4 (Section 1, QUESTION 4), tutor screen after wrong answer A, row 15: explanation of "
       "A "
       "is cut off"},
      {"QVT5A0", 58, cut,
       "QVT5A question 5 (Section 1, QUESTION 5), correct-answer screen, row 17: explanation of the correct "
       "C "
       "cuts a word"},
      {"QVT5A8", 8, long_text(201),
       "QVT5A question 41 (Section 2, QUESTION 1), correct-answer screen, row 14: solution is cut off: 201 "
       "characters, its 5 rows show 200"},
      {"QVT5A8", 21, cut,
       "QVT5A question 42 (Section 2, QUESTION 2), correct-answer screen, row 15: strategy cuts a word"},
      // A paragraph that runs from one file line into the next, and from one
      // page into the next.
      {"MESS5A9", 2, letters_then(79, "x"),
       "QVT5A MESS5A9 page 1, row 5: the page cuts a word between rows 5 and 6"},
      {"MESS5A9", 3, "yes", ""},
      {"MESS5A7", 10, letters_then(79, "x"),
       "QVT5A MESS5A7 page 2, row 4: a word is cut between the last row of page 1 and this page"},
      {"MESS5A7", 11, "yes", ""},
      {"MESS5A10", 2, long_text(90), "QVT5A MESS5A10 page 1, row 5: line 1 is cut off: 90 characters"},
  };
  const TestProfile& p = content::kProfile5A;
  TempDir spoiled;
  for (const Spoil& spoil : spoils) {
    const fs::path path = spoiled.path() / spoil.file;
    std::vector<std::string> lines =
        file_lines(fs::exists(path) ? path : PACEMARK_SUITE_DATA_DIR / path.filename());
    lines.at(static_cast<std::size_t>(spoil.line - 1)) = spoil.text;
    std::ofstream(path, std::ios::binary) << crlf_lines(lines);
  }
  copy_part_files(p, PACEMARK_SUITE_DATA_DIR, spoiled.path());
  const PartTexts texts(p, spoiled.path());
  Walk walk(texts);
  walk.run(spoiled.path());

  EXPECT_FALSE(walk.script_ended);
  for (const Spoil& spoil : spoils) {
    if (*spoil.breach == 0) continue;
    const bool reported = std::any_of(walk.breaches.begin(), walk.breaches.end(),
                                      [&](const std::string& b) { return b.starts_with(spoil.breach); });
    EXPECT_TRUE(reported) << "not reported: " << spoil.breach;
  }
  if (HasFailure())
    for (const std::string& b : walk.breaches) ADD_FAILURE() << "reported: " << b;
}

std::vector<Part> every_part() {
  std::vector<Part> parts;
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const TestProfile* p : test->parts) parts.push_back({p, p->block_file_stem.data()});
  return parts;
}

INSTANTIATE_TEST_SUITE_P(BothParts, RealContentWalk, ::testing::ValuesIn(every_part()),
                         [](const auto& info) { return std::string(info.param.program); });

}  // namespace
}  // namespace pacemark::practice
