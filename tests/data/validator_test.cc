// The validator over small suites: a sound one passes, and each breach put
// into it is reported with its file, line and rule, and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "content/catalogue.h"
#include "fixture.h"
#include "suite_validator.h"
#include "tests/support/section_files.h"

namespace pacemark::datatest {
namespace {

namespace fs = std::filesystem;
using content::TestProfile;

void write_crlf(const fs::path& path, const std::vector<std::string>& lines) {
  write_file(path, pacemark::testing::crlf_lines(lines));
}

// n counts from 1, like the lines in the reports. at() throws for a line the file does not have,
// so a mistaken case fails instead of changing nothing.
void set_line(const fs::path& path, int n, const std::string& text) {
  std::vector<std::string> lines = read_crlf_lines(path);
  lines.at(static_cast<std::size_t>(n - 1)) = text;
  write_crlf(path, lines);
}

// `n` characters with a blank at every 40th column, so no word is cut.
std::string text_of_length(std::size_t n, std::string_view prefix = {}) {
  // Index 39 is column 40. The prefix overwrites the first characters, so the length stays n, and
  // the blanks stay put while it is shorter than 40: 80 with "(B) " is still 80 characters.
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += i % 40 == 39 ? ' ' : 'x';
  s.replace(0, prefix.size(), prefix);
  return s;
}

std::vector<std::string> question_items(const TestProfile& p, int q) {
  const std::string id = std::string(p.test_id) + " " + std::to_string(q);
  // The id keeps stems unique across the tests, and bytes 253, 243 and 227 are allowed symbols.
  // The case "same stem twice" repeats this wording for question 1 of 5A byte for byte, and must
  // change with it.
  std::vector<std::string> items = {"Stem of question " + id + " with x\xFD \xF3 \xE3."};
  // A std::string, since a range-for over the literal would also visit its closing null.
  for (char letter : std::string("ABCDE"))
    items.push_back(letter == 'E' && p.is_four_choice(q) ? "" : std::string("(") + letter + ") choice");
  items.push_back("A hint.");
  if (p.is_verbal(q)) {
    for (int i = 0; i < 5; ++i) items.push_back("Why this choice is right or wrong.");
  } else {
    items.insert(items.end(), {"The solution.", "The strategy.", "", "", ""});
  }
  return items;
}

// Must stay free of breaches, since each test starts from it and compares the complete report.
void write_sound_suite(const fs::path& dir) {
  for (const TestProfile* p : all_parts()) {
    for (int b = 0; b < p->block_count(); ++b) {
      std::vector<std::string> lines;
      // Five questions to a block, fixed here: block 3 holds 16 to 20. The validator takes the
      // size from the profile, so the two agree only while block_size is 5.
      for (int q = b * 5 + 1; q <= b * 5 + 5; ++q) {
        const auto items = question_items(*p, q);
        lines.insert(lines.end(), items.begin(), items.end());
      }
      write_crlf(dir / (std::string(p->block_file_stem) + std::to_string(b)), lines);
    }
    for (const auto& g : p->groups) {
      // The filler ends in a blank at column 40 and the sentence starts at column 41, so a sound
      // line crosses the cut. Resizing to 10 adds empty lines up to one page: the count and nine
      // lines.
      std::vector<std::string> lines = {"1", text_of_length(40) + "Read each question."};
      lines.resize(10);
      write_crlf(dir / ("MESS" + std::string(p->test_id) + std::to_string(g.directions_number)), lines);
    }
    write_crlf(dir / std::string(p->answer_file),
               std::vector<std::string>(static_cast<std::size_t>(p->total_questions), "-"));
  }
}

// Length and count agree even for a count out of range: 11 pages give 100 lines, so only the count
// itself is reported.
std::vector<std::string> directions_of_pages(int pages) {
  std::vector<std::string> lines = {std::to_string(pages)};
  lines.resize(1 + 9 * static_cast<std::size_t>(pages), "Text.");
  return lines;
}

TEST(Validator, SoundSuitePasses) {
  const TempDir temp;
  const fs::path& dir = temp.path();
  write_sound_suite(dir);
  EXPECT_EQ(validate_suite(dir), std::vector<std::string>{});
}

TEST(Validator, ReportsEachBreachWithFileLineAndRule) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"missing block file", [](const fs::path& d) { fs::remove(d / "QVT5A3"); }, {"QVT5A3:0: file missing"}},
      {"missing directions file",
       [](const fs::path& d) { fs::remove(d / "MESS5B21"); },
       {"MESS5B21:0: file missing"}},
      {"data file no program reads",
       [](const fs::path& d) { write_crlf(d / "QVT5A15", {}); },
       {"QVT5A15:0: data file that no program reads"}},
      {"short block file",
       [](const fs::path& d) {
         auto lines = read_crlf_lines(d / "QVT5B2");
         lines.pop_back();
         write_crlf(d / "QVT5B2", lines);
       },
       {"QVT5B2:59: 59 lines (a block file has 60)"}},
      {"line ended by LF alone",
       [](const fs::path& d) {
         std::string bytes = read_file(d / "QVT5A0");
         const std::size_t third = bytes.find("(B)");
         bytes.erase(bytes.rfind('\r', third), 1);
         write_file(d / "QVT5A0", bytes);
       },
       {"QVT5A0:2: line does not end in CR LF"}},
      {"last line without line end",
       [](const fs::path& d) {
         std::string bytes = read_file(d / "T5B");
         bytes.resize(bytes.size() - 2);
         write_file(d / "T5B", bytes);
       },
       {"T5B:70: line does not end in CR LF"}},
      {"tab and a byte outside the symbols",
       [](const fs::path& d) { set_line(d / "QVT5A1", 1, "Tab\there \xE9"); },
       {"QVT5A1:1: byte 9 at column 4 is neither printable ASCII nor one of the math symbols",
        "QVT5A1:1: byte 233 at column 10 is neither printable ASCII nor one of the math symbols"}},
      {"choice without its letter",
       [](const fs::path& d) { set_line(d / "QVT5A0", 4, "(c) choice"); },
       {"QVT5A0:4: choice does not begin with \"(C) \""}},
      {"E given in a four-choice question",
       [](const fs::path& d) { set_line(d / "QVT5A9", 30, "(E) choice"); },
       {"QVT5A9:30: question 48 takes four choices: E must be empty"}},
      {"E empty in a five-choice question",
       [](const fs::path& d) { set_line(d / "QVT5A14", 6, ""); },
       {"QVT5A14:6: choice E is empty"}},
      {"key letter on an empty choice",
       [](const fs::path& d) { set_line(d / "QVT5B0", 6, ""); },  // question 1 of 5B: key E
       {"QVT5B0:6: choice E is empty", "QVT5B0:6: key letter E of question 1 is an empty choice"}},
      {"stem over 200",
       [](const fs::path& d) { set_line(d / "QVT5A0", 13, text_of_length(201)); },
       {"QVT5A0:13: stem is 201 characters (at most 200)"}},
      {"empty stem", [](const fs::path& d) { set_line(d / "QVT5A0", 13, ""); }, {"QVT5A0:13: stem is empty"}},
      {"choice over 79",
       [](const fs::path& d) { set_line(d / "QVT5B4", 3, text_of_length(80, "(B) ")); },
       {"QVT5B4:3: choice is 80 characters (at most 79)"}},
      {"hint over 240",
       [](const fs::path& d) { set_line(d / "QVT5A2", 19, text_of_length(241)); },
       {"QVT5A2:19: hint is 241 characters (at most 240)"}},
      {"explanation over 240",
       [](const fs::path& d) { set_line(d / "QVT5A2", 60, text_of_length(241)); },
       {"QVT5A2:60: explanation is 241 characters (at most 240)"}},
      {"solution over 200",
       [](const fs::path& d) { set_line(d / "QVT5A8", 8, text_of_length(201)); },
       {"QVT5A8:8: solution is 201 characters (at most 200)"}},
      {"strategy over 240",
       [](const fs::path& d) { set_line(d / "QVT5B13", 57, text_of_length(241)); },
       {"QVT5B13:57: strategy is 241 characters (at most 240)"}},
      {"text in math item 10",
       [](const fs::path& d) { set_line(d / "QVT5B9", 10, "More."); },
       {"QVT5B9:10: math item 10 must be empty"}},
      {"word split at column 40",
       [](const fs::path& d) { set_line(d / "QVT5A5", 7, std::string(41, 'x')); },
       {"QVT5A5:7: word split across columns 40-41"}},
      {"same stem twice",
       [](const fs::path& d) { set_line(d / "QVT5B5", 25, "Stem of question 5A 1 with x\xFD \xF3 \xE3."); },
       {"QVT5B5:25: same stem as QVT5A0:1"}},
      {"eleven directions pages",
       [](const fs::path& d) { write_crlf(d / "MESS5A7", directions_of_pages(11)); },
       {"MESS5A7:1: page count 11 (from 1 to 10)"}},
      {"directions without a page",
       [](const fs::path& d) { write_crlf(d / "MESS5B9", {"none"}); },
       {"MESS5B9:1: page count 0 (from 1 to 10)"}},
      {"directions shorter than their page count",
       [](const fs::path& d) {
         auto lines = directions_of_pages(2);
         lines.pop_back();
         write_crlf(d / "MESS5A22", lines);
       },
       {"MESS5A22:18: 18 lines (2 pages take 19)"}},
      {"directions line over 80 and a split at 40",
       [](const fs::path& d) { set_line(d / "MESS5A10", 3, std::string(81, 'x')); },
       {"MESS5A10:3: directions line is 81 characters (at most 80)",
        "MESS5A10:3: word split across columns 40-41", "MESS5A10:3: word split across columns 80-81"}},
      {"answer file not initial",
       [](const fs::path& d) {
         // The two edits go in turn, as set_line() writes the file before it is read again. Both
         // breaches show up because a wrong line count does not end the check of the answers.
         set_line(d / "T5A", 3, "C");
         auto lines = read_crlf_lines(d / "T5A");
         lines.pop_back();
         write_crlf(d / "T5A", lines);
       },
       {"T5A:3: an initial answer is \"-\"", "T5A:74: 74 lines (one per question: 75)"}},
  };
  const TempDir temp;
  const fs::path& root = temp.path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case's name is also its folder, so names must differ and be valid in a path; otherwise a
    // stray file left by one case could show up in another.
    const fs::path dir = root / c.what;
    fs::create_directories(dir);
    write_sound_suite(dir);
    c.spoil(dir);
    std::vector<std::string> found = validate_suite(dir);
    // The validator reports in the order it meets breaches, so both lists are sorted to let cases
    // state theirs in any order. Equality of the whole lists also fails on an extra breach.
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
  }
}

TEST(Validator, HyphenBeforeTheCutIsNoSplit) {
  const TempDir temp;
  const fs::path& dir = temp.path();
  write_sound_suite(dir);
  // The hyphen falls on column 40 and the first y on 41: two non-blanks at the cut, allowed by the
  // hyphen.
  set_line(dir / "QVT5A0", 7, std::string(39, 'x') + "-yy");
  // Here column 40 is filled and the blank is column 41, the other side of the cut.
  set_line(dir / "MESS5A9", 2, std::string(40, 'x') + " after a blank");
  EXPECT_EQ(validate_suite(dir), std::vector<std::string>{});
}

}  // namespace
}  // namespace pacemark::datatest
