// datagen: makes the data files of Test One (block data files, directions
// files, initial answer files) from the writers' sources in data/source.
//
//   datagen [--report-to FILE] <source-dir> <out-dir>
//
// Every breach of the source format is printed as "file:line: rule" and the
// exit status is 1. With --report-to the breaches go to FILE as well and the
// exit status is 0: the build uses it so that bad content fails the data
// tests rather than the whole build. Files that can be made are written in
// either case; expected files that cannot be made are removed from <out-dir>.

#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "sources.h"
#include "practice/profile.h"
#include "text.h"

namespace pacemark::datagen {
namespace {

namespace fs = std::filesystem;
using practice::TestProfile;

constexpr int kItemsPerQuestion = 12;
using Items = std::array<std::string, kItemsPerQuestion>;

constexpr const char* kLetters[] = {"A", "B", "C", "D", "E"};

constexpr std::size_t kStemLimit = 200;
constexpr std::size_t kChoiceLimit = 79;
constexpr std::size_t kTextLimit = 240;
constexpr std::size_t kSolutionLimit = 200;

struct SectionPlan {
  std::string file;
  int first;
  int last;
  bool verbal;
};

std::vector<SectionPlan> sections_of(const TestProfile& p) {
  const std::string id(p.test_id);
  return {
      {id + "-" + std::to_string(p.first_section_number) + ".txt", 1, p.section1_size, true},
      {id + "-" + std::to_string(p.second_section_number()) + ".txt", p.section1_size + 1, p.total_questions,
       false},
  };
}

std::set<std::string> fields_of(bool verbal) {
  std::set<std::string> names = {"key", "skill", "stem", "A", "B", "C", "D", "E", "hint"};
  if (verbal) {
    for (const char* l : kLetters) names.insert(std::string("why ") + l);
  } else {
    names.insert("solution");
    names.insert("strategy");
  }
  return names;
}

std::set<int> directions_numbers_of(const TestProfile& p) {
  std::set<int> numbers;
  for (const auto& g : p.groups) numbers.insert(g.directions_number);
  return numbers;
}

std::string directions_name(const TestProfile& p, int number) {
  return "MESS" + std::string(p.test_id) + std::to_string(number);
}

void write_lines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  if (!out) std::cerr << path.string() << ": cannot write\n";
}

class Generator {
 public:
  Generator(fs::path source_dir, fs::path out_dir)
      : source_dir_(std::move(source_dir)), out_dir_(std::move(out_dir)) {}

  void run() {
    std::error_code ec;
    fs::create_directories(out_dir_, ec);
    const TestProfile* profiles[] = {&practice::kProfile5A, &practice::kProfile5B};
    for (const TestProfile* p : profiles) make_part(*p);
    report_unknown_sources();
  }

  Report report;

 private:
  void make_part(const TestProfile& p) {
    std::map<int, Items> questions;
    for (const SectionPlan& s : sections_of(p)) {
      const fs::path path = source_dir_ / s.file;
      expected_sources_.insert(s.file);
      if (!fs::exists(path)) {
        report.add(path, 1, "missing source file");
        continue;
      }
      const SectionSource source = read_section(path, s.first, s.last, fields_of(s.verbal), report);
      report_missing(path, source, s);
      for (const auto& [number, q] : source.questions) {
        if (std::optional<Items> items = build_question(p, path, q, s.verbal)) questions[number] = *items;
      }
    }
    for (int b = 0; b < p.block_count(); ++b) {
      const fs::path out = out_dir_ / (std::string(p.block_file_stem) + std::to_string(b));
      std::vector<std::string> lines;
      for (int q = b * p.block_size + 1; q <= (b + 1) * p.block_size; ++q) {
        const auto found = questions.find(q);
        if (found == questions.end()) break;
        lines.insert(lines.end(), found->second.begin(), found->second.end());
      }
      if (lines.size() == static_cast<std::size_t>(kItemsPerQuestion * p.block_size)) {
        write_lines(out, lines);
      } else {
        std::error_code ec;
        fs::remove(out, ec);
      }
    }
    for (int number : directions_numbers_of(p)) make_directions(p, number);
    write_lines(out_dir_ / std::string(p.answer_file),
                std::vector<std::string>(static_cast<std::size_t>(p.total_questions), "-"));
  }

  void report_missing(const fs::path& path, const SectionSource& source, const SectionPlan& s) {
    for (int q = s.first; q <= s.last; ++q) {
      if (source.questions.contains(q)) continue;
      int last = q;
      while (last + 1 <= s.last && !source.questions.contains(last + 1)) ++last;
      report.add(path, source.line_count,
                 q == last ? "missing question " + std::to_string(q)
                           : "missing questions " + std::to_string(q) + "-" + std::to_string(last));
      q = last;
    }
  }

  // Wraps one field into its item and reports what breaks the limits.
  std::string item(const fs::path& path, const QuestionSource& q, const std::string& name, std::size_t most,
                   std::string_view prefix = {}, int indent = 0) {
    const auto found = q.fields.find(name);
    const std::string what = "\"" + name + "\" of question " + std::to_string(q.number);
    if (found == q.fields.end()) {
      report.add(path, q.line, "question " + std::to_string(q.number) + " has no \"" + name + ":\"");
      return {};
    }
    const Field& f = found->second;
    if (f.text.empty()) {
      report.add(path, f.line, what + " is empty");
      return {};
    }
    const Wrapped w = wrap_text(f.text, prefix, indent);
    for (const std::string& word : w.long_words)
      report.add(path, f.line, "word \"" + word + "\" is longer than a row");
    for (int column : split_columns(w.line))
      report.add(path, f.line, what + ": a word is cut at column " + std::to_string(column));
    if (w.line.size() > most) {
      report.add(path, f.line,
                 what + " is " + std::to_string(w.line.size()) + " characters after wrapping (at most " +
                     std::to_string(most) + ")");
    }
    return w.line;
  }

  std::optional<Items> build_question(const TestProfile& p, const fs::path& path, const QuestionSource& q,
                                      bool verbal) {
    Items items;
    const std::string number = std::to_string(q.number);
    const auto key = q.fields.find("key");
    const std::string expected(1, p.correct_letter(q.number));
    if (key == q.fields.end()) {
      report.add(path, q.line, "question " + number + " has no \"key:\"");
    } else if (key->second.text != expected) {
      report.add(path, key->second.line,
                 "key \"" + key->second.text + "\" of question " + number +
                     " does not match the answer key (" + expected + ")");
    }

    items[0] = item(path, q, "stem", kStemLimit);
    const bool four_choice = p.is_four_choice(q.number);
    for (int c = 0; c < 5; ++c) {
      const std::string letter = kLetters[c];
      if (c == 4 && four_choice) {
        if (const auto e = q.fields.find("E"); e != q.fields.end())
          report.add(path, e->second.line, "question " + number + " takes four choices: no \"E:\"");
        continue;
      }
      items[static_cast<std::size_t>(c) + 1] = item(path, q, letter, kChoiceLimit, "(" + letter + ") ", 4);
    }
    items[6] = item(path, q, "hint", kTextLimit);
    if (verbal) {
      for (int c = 0; c < 5; ++c)
        items[static_cast<std::size_t>(c) + 7] = item(path, q, std::string("why ") + kLetters[c], kTextLimit);
    } else {
      items[7] = item(path, q, "solution", kSolutionLimit);
      items[8] = item(path, q, "strategy", kTextLimit);
    }

    const std::string where = std::string(p.test_id) + " question " + number;
    if (!items[0].empty()) {
      const auto [seen, fresh] = stems_.emplace(items[0], where);
      if (!fresh) report.add(path, q.fields.at("stem").line, "same stem as " + seen->second);
    }
    return items;
  }

  void make_directions(const TestProfile& p, int number) {
    const std::string name = directions_name(p, number);
    const fs::path path = source_dir_ / (name + ".txt");
    const fs::path out = out_dir_ / name;
    expected_sources_.insert(name + ".txt");
    if (!fs::exists(path)) {
      report.add(path, 1, "missing source file");
      std::error_code ec;
      fs::remove(out, ec);
      return;
    }
    const std::vector<DirectionsPage> pages = read_directions(path, report);
    std::vector<std::string> lines = {std::to_string(pages.size())};
    for (const DirectionsPage& page : pages) lines.insert(lines.end(), page.begin(), page.end());
    write_lines(out, lines);
  }

  void report_unknown_sources() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(source_dir_, ec)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".txt" && !expected_sources_.contains(name))
        report.add(entry.path(), 1, "unknown source file: no data file is made from it");
    }
    if (ec) report.add(source_dir_, 1, "cannot read the source folder");
  }

  fs::path source_dir_;
  fs::path out_dir_;
  std::set<std::string> expected_sources_;
  std::map<std::string, std::string> stems_;
};

int usage() {
  std::cerr << "usage: datagen [--report-to FILE] <source-dir> <out-dir>\n";
  return 2;
}

}  // namespace
}  // namespace pacemark::datagen

int main(int argc, char** argv) {
  using namespace pacemark::datagen;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> report_to;
  if (args.size() >= 2 && args[0] == "--report-to") {
    report_to = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.size() != 2) return usage();

  Generator generator(args[0], args[1]);
  generator.run();
  for (const std::string& line : generator.report.lines) std::cerr << line << '\n';
  if (report_to) {
    std::ofstream out(*report_to, std::ios::trunc);
    for (const std::string& line : generator.report.lines) out << line << '\n';
    return out ? 0 : 1;
  }
  return generator.report.lines.empty() ? 0 : 1;
}
