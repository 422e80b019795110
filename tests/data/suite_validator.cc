/*
 * Reads the block, directions and answer files of each catalogue part from one folder and turns
 * each departure from their layout into a text line, carrying on where it can. One Checker walks
 * the parts in catalogue order and its helpers append to a shared list, so results come in the
 * order found, unsorted. Reading a file also records its name as expected, which is why the search
 * for stray files has to run after all the parts.
 */
#include "suite_validator.h"

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "content/catalogue.h"

namespace pacemark::datatest {

namespace {

namespace fs = std::filesystem;
using content::TestProfile;

constexpr std::size_t kRow = 40;
// Lines per question, at fixed places: 1 the stem, 2 to 6 the choices A to E, 7 the hint, 8 to 12
// either explanations or a solution, a strategy and three empty lines.
constexpr int kItems = 12;
constexpr int kMaxPages = 10;
constexpr int kPageLines = 9;

// Code page 437 bytes of the math symbols the texts may use: ² √ π ≤ ≥ ° ½ ÷ ± ·
constexpr unsigned char kSymbolBytes[] = {253, 251, 227, 243, 242, 248, 171, 246, 241, 250};

// Good for one run only: run() moves the breach list out but leaves the stems behind, so a second
// run would report each non-empty stem as a repeat.
class Checker {
 public:
  explicit Checker(fs::path dir) : dir_(std::move(dir)) {}

  std::vector<std::string> run() {
    for (const TestProfile* p : all_parts()) {
      for (int b = 0; b < p->block_count(); ++b) check_block(*p, b);
      // Should groups share a directions number, the set has the file checked once, so its
      // breaches are not listed twice.
      std::set<int> numbers;
      for (const auto& g : p->groups) numbers.insert(g.directions_number);
      for (int n : numbers) check_directions("MESS" + std::string(p->test_id) + std::to_string(n));
      check_answer_file(*p);
    }
    check_no_stray_data_files();
    return std::move(breaches_);
  }

 private:
  void breach(const std::string& file, int line, const std::string& rule) {
    breaches_.push_back(file + ":" + std::to_string(line) + ": " + rule);
  }

  // The file's lines without their CR LF, after the checks every data file
  // shares: it is there, each line ends in CR LF, and only allowed bytes.
  std::optional<std::vector<std::string>> read(const std::string& name) {
    expected_.insert(name);
    std::ifstream in(dir_ / name, std::ios::binary);
    if (!in) {
      breach(name, 0, "file missing");
      return std::nullopt;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t start = 0;
    // An empty file gives an empty list, not nullopt, and a final LF opens no further line. Text
    // after the last LF still counts as a line.
    while (start < bytes.size()) {
      const std::size_t lf = bytes.find('\n', start);
      const int n = static_cast<int>(lines.size()) + 1;
      std::string line = bytes.substr(start, lf == std::string::npos ? std::string::npos : lf - start);
      if (lf == std::string::npos || line.empty() || line.back() != '\r') {
        breach(name, n, "line does not end in CR LF");
      } else {
        line.pop_back();
      }
      check_bytes(name, n, line);
      lines.push_back(line);
      start = lf == std::string::npos ? bytes.size() : lf + 1;
    }
    return lines;
  }

  void check_bytes(const std::string& name, int n, const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Plain char may be signed, which would make byte 253 negative, unequal to its table entry
      // and wrongly printed.
      const unsigned char c = static_cast<unsigned char>(line[i]);
      bool allowed = c >= 0x20 && c < 0x7F;
      for (unsigned char s : kSymbolBytes) allowed = allowed || c == s;
      if (!allowed) {
        breach(name, n,
               "byte " + std::to_string(c) + " at column " + std::to_string(i + 1) +
                   " is neither printable ASCII nor one of the math symbols");
      }
    }
  }

  // The screen cuts every text at columns 40, 80, ...: a non-blank on both
  // sides of a cut, unless the left one is a hyphen, is a word in two pieces.
  void check_cuts(const std::string& name, int n, const std::string& text) {
    // Index c is column c + 1. With 41 characters the one cut is at c = 40, between columns 40 and
    // 41; a text of exactly 40 has none.
    for (std::size_t c = kRow; c < text.size(); c += kRow) {
      if (text[c - 1] != ' ' && text[c] != ' ' && text[c - 1] != '-')
        breach(name, n, "word split across columns " + std::to_string(c) + "-" + std::to_string(c + 1));
    }
  }

  void check_length(const std::string& name, int n, const std::string& text, const char* what,
                    std::size_t most) {
    if (text.size() > most) {
      breach(name, n,
             std::string(what) + " is " + std::to_string(text.size()) + " characters (at most " +
                 std::to_string(most) + ")");
    }
  }

  void check_block(const TestProfile& p, int block) {
    const std::string name = std::string(p.block_file_stem) + std::to_string(block);
    const auto lines = read(name);
    if (!lines) return;
    const std::size_t want = static_cast<std::size_t>(kItems * p.block_size);
    if (lines->size() != want) {
      breach(name, static_cast<int>(lines->size()),
             std::to_string(lines->size()) + " lines (a block file has " + std::to_string(want) + ")");
      // Questions are found by line offset alone, so with a line missing or added the later checks
      // would blame the wrong items or read past the end.
      return;
    }
    for (int pos = 1; pos <= p.block_size; ++pos)
      check_question(p, name, block * p.block_size + pos, *lines, kItems * (pos - 1));
  }

  void check_question(const TestProfile& p, const std::string& name, int q,
                      const std::vector<std::string>& lines, int first) {
    const auto item = [&](int i) -> const std::string& {
      return lines[static_cast<std::size_t>(first + i - 1)];
    };
    const auto line_of = [&](int i) { return first + i; };
    const auto require = [&](int i, const char* what) {
      if (item(i).empty()) breach(name, line_of(i), std::string(what) + " is empty");
    };

    require(1, "stem");
    check_length(name, line_of(1), item(1), "stem", 200);
    // An empty stem is not stored, or two of them would also count as the same stem. emplace keeps
    // the first place, so a third copy points there too.
    if (!item(1).empty()) {
      const std::string where = name + ":" + std::to_string(line_of(1));
      const auto [seen, fresh] = stems_.emplace(item(1), where);
      if (!fresh) breach(name, line_of(1), "same stem as " + seen->second);
    }

    for (int c = 0; c < 5; ++c) {
      const int i = 2 + c;
      const char letter = static_cast<char>('A' + c);
      const std::string& text = item(i);
      const bool four_choice_e = letter == 'E' && p.is_four_choice(q);
      if (four_choice_e) {
        if (!text.empty())
          breach(name, line_of(i), "question " + std::to_string(q) + " takes four choices: E must be empty");
        continue;
      }
      if (text.empty()) {
        breach(name, line_of(i), std::string("choice ") + letter + " is empty");
        // Skips the prefix check, so an empty choice gives one breach here rather than two.
        continue;
      }
      const std::string prefix = std::string("(") + letter + ") ";
      if (!text.starts_with(prefix))
        breach(name, line_of(i), "choice does not begin with \"" + prefix + "\"");
      check_length(name, line_of(i), text, "choice", 79);
    }

    // Maps A to item 2 and E to item 6. In a four-choice question the loop above wants E empty, so
    // a key of E is caught only here.
    const int key = 2 + (p.correct_letter(q) - 'A');
    if (item(key).empty()) {
      breach(name, line_of(key),
             std::string("key letter ") + p.correct_letter(q) + " of question " + std::to_string(q) +
                 " is an empty choice");
    }

    require(7, "hint");
    check_length(name, line_of(7), item(7), "hint", 240);
    if (p.is_verbal(q)) {
      for (int i = 8; i <= 12; ++i) {
        require(i, "explanation");
        check_length(name, line_of(i), item(i), "explanation", 240);
      }
    } else {
      require(8, "solution");
      require(9, "strategy");
      check_length(name, line_of(8), item(8), "solution", 200);
      check_length(name, line_of(9), item(9), "strategy", 240);
      for (int i = 10; i <= 12; ++i) {
        if (!item(i).empty()) breach(name, line_of(i), "math item " + std::to_string(i) + " must be empty");
      }
    }
    for (int i = 1; i <= kItems; ++i) check_cuts(name, line_of(i), item(i));
  }

  void check_directions(const std::string& name) {
    const auto lines = read(name);
    if (!lines) return;
    if (lines->empty()) {
      breach(name, 1, "no page count");
      return;
    }
    static const std::regex count_pattern(R"(^ *([0-9]+))");
    std::smatch m;
    int pages = 0;
    // Leading blanks are skipped and text after the digits is ignored. With no number, pages stays
    // 0, which the range check below reports.
    if (std::regex_search(lines->front(), m, count_pattern)) pages = std::stoi(m[1].str());
    if (pages < 1 || pages > kMaxPages) {
      breach(name, 1,
             "page count " + std::to_string(pages) + " (from 1 to " + std::to_string(kMaxPages) + ")");
    }
    // The count line and nine lines a page: two pages take 19. A count out of range is still used
    // here, so a file of 11 pages and 100 lines breaks one rule, not two.
    const std::size_t want = 1 + static_cast<std::size_t>(kPageLines * pages);
    if (lines->size() != want) {
      breach(name, static_cast<int>(lines->size()),
             std::to_string(lines->size()) + " lines (" + std::to_string(pages) + " pages take " +
                 std::to_string(want) + ")");
    }
    for (std::size_t i = 1; i < lines->size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      check_length(name, n, (*lines)[i], "directions line", 2 * kRow);
      check_cuts(name, n, (*lines)[i]);
    }
  }

  void check_answer_file(const TestProfile& p) {
    const std::string name(p.answer_file);
    const auto lines = read(name);
    if (!lines) return;
    if (lines->size() != static_cast<std::size_t>(p.total_questions)) {
      breach(name, static_cast<int>(lines->size()),
             std::to_string(lines->size()) +
                 " lines (one per question: " + std::to_string(p.total_questions) + ")");
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
      if ((*lines)[i] != "-") breach(name, static_cast<int>(i) + 1, "an initial answer is \"-\"");
    }
  }

  // A block or directions file the programs never open is a sign of a
  // misnumbered source.
  void check_no_stray_data_files() {
    static const std::regex data_name(R"((QVT5[AB]|MESS5[AB])[0-9]+)");
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception; read() has by then reported its files as missing.
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
      const std::string file = entry.path().filename().string();
      if (std::regex_match(file, data_name) && !expected_.contains(file))
        breach(file, 0, "data file that no program reads");
    }
  }

  fs::path dir_;
  std::vector<std::string> breaches_;
  std::set<std::string> expected_;
  std::map<std::string, std::string> stems_;
};

}  // namespace

std::vector<std::string> validate_suite(const std::filesystem::path& dir) {
  return Checker(dir).run();
}

}  // namespace pacemark::datatest
