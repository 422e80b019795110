// datagen: makes the data files of one practice test (block data files,
// directions files, initial answer files) from the writers' sources in its
// folder under data/source, and the constant profiles of its programs (keys and
// skill areas, read from the same sources) as a C++ header.
//
//   datagen [--report-to FILE] [--header FILE] [--files FILE] [catalogue entry] <source-dir> <out-dir>
//
// The catalogue entry names the test and its programs (see usage()); without
// one, the entry of Test One is assumed.
//
// Every breach of the source format is printed as "file:line: rule" and the
// exit status is 1. With --report-to the breaches go to FILE as well and the
// exit status is 0: the build uses it so that bad content fails the data
// tests rather than the whole build. Files that can be made are written in
// either case; expected files that cannot be made are removed from <out-dir>.

#include <array>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "content/answer_file.h"
#include "content/data_files.h"
#include "content/profile.h"
#include "sources.h"
#include "text.h"

namespace pacemark::datagen {
namespace {

namespace fs = std::filesystem;
using content::PartBlueprint;
using content::QuestionGroup;

constexpr int kItemsPerQuestion = content::kQuestionItems;
using Items = std::array<std::string, kItemsPerQuestion>;

constexpr int kVerbalSkills = 16;
constexpr int kMathSkills = 12;

// One part of the test, as the catalogue names it.
struct PartEntry {
  std::string id;       // "5A": its sources and directions files carry it
  std::string program;  // "QVT5A": the test program, and the stem of its block files
  std::string answer_file;
  const PartBlueprint* blueprint = nullptr;
};

struct CatalogueEntry {
  std::string title;  // "Test One"
  std::vector<PartEntry> parts;
  std::string score_menu;
  std::string verbal_report;
  std::string math_report;
  std::string main_menu = "MENU5";
};

// What the sources say of each question of a part: its key and skill area.
struct PartKeys {
  std::string answer_key;
  std::string skill_codes;
};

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

std::vector<SectionPlan> sections_of(const PartEntry& part) {
  const PartBlueprint& b = *part.blueprint;
  return {
      {content::section_source_name(part.id, b.first_section_number), 1, b.section1_size, true},
      {content::section_source_name(part.id, b.first_section_number + 1), b.section1_size + 1,
       b.total_questions, false},
  };
}

bool is_four_choice(const PartBlueprint& b, int q) {
  return b.four_choice_first != 0 && q >= b.four_choice_first && q <= b.four_choice_last;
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

std::set<int> directions_numbers_of(const PartBlueprint& b) {
  std::set<int> numbers;
  for (const QuestionGroup& g : b.groups) numbers.insert(g.directions_number);
  return numbers;
}

void write_lines(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  if (!out) std::cerr << path.string() << ": cannot write\n";
}

class Generator {
 public:
  Generator(CatalogueEntry entry, fs::path source_dir, fs::path out_dir)
      : entry_(std::move(entry)), source_dir_(std::move(source_dir)), out_dir_(std::move(out_dir)) {}

  void run() {
    std::error_code ec;
    fs::create_directories(out_dir_, ec);
    for (const PartEntry& part : entry_.parts) keys_.push_back(make_part(part));
    report_unknown_sources();
  }

  const CatalogueEntry& entry() const { return entry_; }
  const std::vector<PartKeys>& keys() const { return keys_; }
  // Every file written into <out-dir>, in the order made, each with its kind:
  // "data" (read-only, replaced by a newer suite) or "answers" (the student's,
  // never replaced once there).
  const std::vector<std::string>& files_made() const { return files_made_; }
  // What the outputs depend on: every source the parts name and the folder
  // itself, whose listing tells of a file added or removed.
  std::vector<fs::path> inputs() const {
    std::vector<fs::path> paths = {source_dir_};
    for (const std::string& name : expected_sources_) paths.push_back(source_dir_ / name);
    return paths;
  }

  Report report;

 private:
  void write_data_file(const std::string& name, const std::vector<std::string>& lines,
                       std::string_view kind = "data") {
    write_lines(out_dir_ / name, lines);
    files_made_.push_back(std::string(kind) + " " + name);
  }

  PartKeys make_part(const PartEntry& part) {
    const PartBlueprint& b = *part.blueprint;
    // A question whose key or skill cannot be read gets a stand-in, so the
    // programs still build and the breach fails the data tests instead.
    PartKeys keys{std::string(static_cast<std::size_t>(b.total_questions), 'A'),
                  std::string(2 * static_cast<std::size_t>(b.total_questions), '0')};
    std::map<int, Items> questions;
    for (const SectionPlan& s : sections_of(part)) {
      const fs::path path = source_dir_ / s.file;
      expected_sources_.insert(s.file);
      if (!fs::exists(path)) {
        report.add(path, 1, "missing source file");
        continue;
      }
      const SectionSource source = read_section(path, s.first, s.last, fields_of(s.verbal), report);
      report_missing(path, source, s);
      for (const auto& [number, q] : source.questions) {
        read_key_and_skill(b, path, q, s.verbal, keys);
        if (std::optional<Items> items = build_question(part, path, q, s.verbal)) questions[number] = *items;
      }
    }
    for (int block = 0; block < content::block_count(b.total_questions); ++block) {
      const std::string name = content::block_file_name(part.program, block);
      std::vector<std::string> lines;
      for (int q = block * content::kQuestionsPerBlock + 1; q <= (block + 1) * content::kQuestionsPerBlock;
           ++q) {
        const auto found = questions.find(q);
        if (found == questions.end()) break;
        lines.insert(lines.end(), found->second.begin(), found->second.end());
      }
      if (lines.size() == static_cast<std::size_t>(content::kBlockLines)) {
        write_data_file(name, lines);
      } else {
        std::error_code ec;
        fs::remove(out_dir_ / name, ec);
      }
    }
    for (int number : directions_numbers_of(b)) make_directions(part, number);
    write_data_file(part.answer_file,
                    std::vector<std::string>(static_cast<std::size_t>(b.total_questions),
                                             std::string(content::kNotAnswered)),
                    "answers");
    return keys;
  }

  // The key letter and the skill area of a question, as the programs' profiles
  // will hold them.
  void read_key_and_skill(const PartBlueprint& b, const fs::path& path, const QuestionSource& q, bool verbal,
                          PartKeys& keys) {
    const std::string number = std::to_string(q.number);
    const auto at = static_cast<std::size_t>(q.number - 1);
    if (const auto key = q.fields.find("key"); key != q.fields.end()) {
      const std::string& k = key->second.text;
      const char last = is_four_choice(b, q.number) ? 'D' : 'E';
      if (k.size() != 1 || k[0] < 'A' || k[0] > last) {
        report.add(path, key->second.line,
                   "key \"" + k + "\" of question " + number + " is not a letter A-" + std::string(1, last));
      } else {
        keys.answer_key[at] = k[0];
      }
    }
    const auto skill = q.fields.find("skill");
    if (skill == q.fields.end()) {
      report.add(path, q.line, "question " + number + " has no \"skill:\"");
      return;
    }
    const std::string& text = skill->second.text;
    int code = 0;
    std::size_t digits = 0;
    while (digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9')
      code = code * 10 + (text[digits++] - '0');
    const int most = verbal ? kVerbalSkills : kMathSkills;
    if (digits == 0 || code < 1 || code > most) {
      report.add(
          path, skill->second.line,
          "skill of question " + number + " does not start with a skill number 1-" + std::to_string(most));
      return;
    }
    keys.skill_codes[2 * at] = static_cast<char>('0' + code / 10);
    keys.skill_codes[2 * at + 1] = static_cast<char>('0' + code % 10);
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

  std::optional<Items> build_question(const PartEntry& part, const fs::path& path, const QuestionSource& q,
                                      bool verbal) {
    Items items;
    const std::string number = std::to_string(q.number);
    if (!q.fields.contains("key")) report.add(path, q.line, "question " + number + " has no \"key:\"");

    items[0] = item(path, q, "stem", kStemLimit);
    const bool four_choice = is_four_choice(*part.blueprint, q.number);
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

    const std::string where = part.id + " question " + number;
    if (!items[0].empty()) {
      const auto [seen, fresh] = stems_.emplace(items[0], where);
      if (!fresh) report.add(path, q.fields.at("stem").line, "same stem as " + seen->second);
    }
    return items;
  }

  void make_directions(const PartEntry& part, int number) {
    const std::string name = content::directions_file_name(part.id, number);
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
    write_data_file(name, lines);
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

  CatalogueEntry entry_;
  fs::path source_dir_;
  fs::path out_dir_;
  std::vector<PartKeys> keys_;
  std::vector<std::string> files_made_;
  std::set<std::string> expected_sources_;
  std::map<std::string, std::string> stems_;
};

std::string quoted(const std::string& s) {
  return "\"" + s + "\"";
}

// The constant profile of one part's test program.
void write_part_profile(std::ostream& h, const CatalogueEntry& e, const PartEntry& p, const PartKeys& keys) {
  const PartBlueprint& b = *p.blueprint;
  h << "inline constexpr TestProfile kProfile" << p.id << "{\n"
    << "    .test_id = " << quoted(p.id) << ",\n"
    << "    .test_title = " << quoted(e.title) << ",\n"
    << "    .section_word = \"Section\",\n"
    << "    .first_section_number = " << b.first_section_number << ",\n"
    << "    .section1_size = " << b.section1_size << ",\n"
    << "    .total_questions = " << b.total_questions << ",\n"
    << "    .section_minutes = kSectionMinutes,\n"
    << "    .minutes_left_base = kMinutesLeftBase,\n"
    << "    .block_size = kQuestionsPerBlock,\n"
    << "    .four_choice_first = " << b.four_choice_first << ",\n"
    << "    .four_choice_last = " << b.four_choice_last << ",\n"
    << "    .answer_key = " << quoted(keys.answer_key) << ",\n"
    << "    .skill_codes = " << quoted(keys.skill_codes) << ",\n"
    << "    .answer_file = " << quoted(p.answer_file) << ",\n"
    << "    .block_file_stem = " << quoted(p.program) << ",\n"
    << "    .groups = kGroups" << b.letter << ",\n"
    << "    .menu_program = " << quoted(e.main_menu) << ",\n"
    << "};\nstatic_assert(profile_is_sound(kProfile" << p.id << "));\n\n";
}

// One subject's report, whose questions are the first (verbal) or the second
// (math) section of each part: its key and skill areas are the parts' own,
// cut and joined.
struct Subject {
  const char* word;  // "Verbal" or "Math", as the title and the constants name it
  const std::string& program;
  bool second_section;
  int skills;
};

void write_report_profile(std::ostream& h, const CatalogueEntry& e, const std::vector<PartKeys>& keys,
                          const Subject& s) {
  std::string key, skills;
  int first = 1;
  std::ostringstream sections;
  for (std::size_t i = 0; i < e.parts.size(); ++i) {
    const PartBlueprint& b = *e.parts[i].blueprint;
    const std::size_t from = s.second_section ? static_cast<std::size_t>(b.section1_size) : 0;
    const std::size_t size =
        static_cast<std::size_t>(s.second_section ? b.total_questions - b.section1_size : b.section1_size);
    key += keys[i].answer_key.substr(from, size);
    skills += keys[i].skill_codes.substr(2 * from, 2 * size);
    sections << (i == 0 ? "" : ", ") << "{" << b.first_section_number + (s.second_section ? 1 : 0) << ", "
             << size << ", " << first << ", " << quoted(e.parts[i].answer_file) << ", " << from << "}";
    first += static_cast<int>(size);
  }
  h << "inline constexpr ReportProfile kReport" << s.program << "{\n"
    << "    .title_text = " << quoted(std::string(" Your Score Analysis: ") + s.word + " " + e.title + " ")
    << ",\n"
    << "    .question_count = " << key.size() << ",\n"
    << "    .sections = {" << sections.str() << "},\n"
    << "    .answer_key = " << quoted(key) << ",\n"
    << "    .skill_codes = " << quoted(skills) << ",\n"
    << "    .skill_count = " << s.skills << ",\n"
    << "    .skill_names = k" << s.word << "SkillNames,\n"
    << "    .group_headings = k" << s.word << "Headings,\n"
    << "    .points_per_right = k" << s.word << "PointsPerRight,\n"
    << "    .points_per_wrong = k" << s.word << "PointsPerWrong,\n"
    << "    .scale_offset = k" << s.word << "ScaleOffset,\n"
    << "    .score_menu_program = " << quoted(e.score_menu) << ",\n"
    << "    .main_menu_program = " << quoted(e.main_menu) << ",\n"
    << "};\nstatic_assert(profile_is_sound(kReport" << s.program << "));\n"
    << "static_assert(keys_match_test_program(kReport" << s.program << ", kProfile" << e.parts[0].id
    << ", kProfile" << e.parts[1].id << "));\n\n";
}

// The profiles of the test's programs and its catalogue entry, as constant
// data.
std::string profile_header(const CatalogueEntry& e, const std::vector<PartKeys>& keys) {
  std::ostringstream h;
  h << "// Made by datagen from the sources of " << e.title << " and its catalogue entry. Do not edit.\n"
    << "#pragma once\n\n#include \"content/catalogue_entry.h\"\n\nnamespace pacemark::content {\n\n";
  for (std::size_t i = 0; i < e.parts.size(); ++i) write_part_profile(h, e, e.parts[i], keys[i]);
  write_report_profile(h, e, keys, {"Verbal", e.verbal_report, false, kVerbalSkills});
  write_report_profile(h, e, keys, {"Math", e.math_report, true, kMathSkills});
  h << "inline constexpr CatalogueTest kTest" << e.score_menu << "{\n"
    << "    .title = " << quoted(e.title) << ",\n"
    << "    .parts = {&kProfile" << e.parts[0].id << ", &kProfile" << e.parts[1].id << "},\n"
    << "    .score_menu = " << quoted(e.score_menu) << ",\n"
    << "    .reports = {&kReport" << e.verbal_report << ", &kReport" << e.math_report << "},\n"
    << "    .report_programs = {" << quoted(e.verbal_report) << ", " << quoted(e.math_report) << "},\n"
    << "};\n\n}  // namespace pacemark::content\n";
  return h.str();
}

// Written only when it changes, so that new wording in the sources does not
// rebuild every program.
bool write_if_changed(const fs::path& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream old;
  old << in.rdbuf();
  if (in && old.str() == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

// A make-style dependency file: the target, then every input, blanks and
// backslashes in names escaped.
std::string depfile_text(const std::string& target, const std::vector<fs::path>& inputs) {
  auto escaped = [](const std::string& path) {
    std::string out;
    for (char c : path) {
      if (c == ' ' || c == '\\' || c == '#') out += '\\';
      if (c == '$') out += '$';
      out += c;
    }
    return out;
  };
  std::string text = escaped(target) + ":";
  for (const fs::path& p : inputs) text += " \\\n  " + escaped(fs::absolute(p).string());
  return text + "\n";
}

int usage() {
  std::cerr << "usage: datagen [--report-to FILE] [--header FILE] [--files FILE] [--depfile FILE]\n"
               "               [--title TITLE --part ID PROGRAM ANSWERS --part ID PROGRAM ANSWERS\n"
               "                --score-menu PROGRAM --reports VERBAL MATH] <source-dir> <out-dir>\n";
  return 2;
}

const PartBlueprint* blueprint_for(const std::string& id) {
  for (const PartBlueprint* b : content::kParts)
    if (!id.empty() && id.back() == b->letter) return b;
  return nullptr;
}

// Test One's entry: what the build passes for it, for a run by hand.
CatalogueEntry test_one() {
  return {"Test One",
          {{"5A", "QVT5A", "T5A", &content::kPartA}, {"5B", "QVT5B", "T5B", &content::kPartB}},
          "SKORE5",
          "SKORE51",
          "SKORE52"};
}

// What the command line asks for; nullopt when it is not a valid one.
struct Options {
  std::optional<std::string> report_to, header, files, depfile;
  CatalogueEntry entry;
  std::string source_dir, out_dir;
};

std::optional<Options> parse_options(const std::vector<std::string>& args) {
  Options o;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto take = [&](std::size_t n) -> bool { return i + n < args.size(); };
    if (a == "--report-to" && take(1)) {
      o.report_to = args[++i];
    } else if (a == "--header" && take(1)) {
      o.header = args[++i];
    } else if (a == "--files" && take(1)) {
      o.files = args[++i];
    } else if (a == "--depfile" && take(1)) {
      o.depfile = args[++i];
    } else if (a == "--title" && take(1)) {
      o.entry.title = args[++i];
    } else if (a == "--part" && take(3)) {
      PartEntry part{args[i + 1], args[i + 2], args[i + 3], blueprint_for(args[i + 1])};
      if (part.blueprint == nullptr) return std::nullopt;
      o.entry.parts.push_back(part);
      i += 3;
    } else if (a == "--score-menu" && take(1)) {
      o.entry.score_menu = args[++i];
    } else if (a == "--reports" && take(2)) {
      o.entry.verbal_report = args[i + 1];
      o.entry.math_report = args[i + 2];
      i += 2;
    } else if (a.starts_with("--")) {
      return std::nullopt;
    } else {
      paths.push_back(a);
    }
  }
  if (paths.size() != 2) return std::nullopt;
  o.source_dir = paths[0];
  o.out_dir = paths[1];
  if (o.entry.title.empty() && o.entry.parts.empty()) o.entry = test_one();
  const CatalogueEntry& e = o.entry;
  if (e.parts.size() != 2 || e.parts[0].blueprint != &content::kPartA ||
      e.parts[1].blueprint != &content::kPartB || e.verbal_report.empty() || e.score_menu.empty())
    return std::nullopt;
  return o;
}

}  // namespace
}  // namespace pacemark::datagen

int main(int argc, char** argv) {
  using namespace pacemark::datagen;
  const std::optional<Options> o = parse_options(std::vector<std::string>(argv + 1, argv + argc));
  if (!o) return usage();

  Generator generator(o->entry, o->source_dir, o->out_dir);
  generator.run();
  bool written = true;
  if (o->header)
    written = write_if_changed(*o->header, profile_header(generator.entry(), generator.keys())) && written;
  if (o->files) {
    std::string list;
    for (const std::string& name : generator.files_made()) list += name + "\n";
    written = write_if_changed(*o->files, list) && written;
  }
  if (o->depfile) {
    const std::string target = o->report_to ? *o->report_to
                               : o->header  ? *o->header
                               : o->files   ? *o->files
                                            : o->out_dir;
    written = write_if_changed(*o->depfile, depfile_text(target, generator.inputs())) && written;
  }
  if (!written) std::cerr << "datagen: cannot write the header, the file list or the dependency file\n";
  for (const std::string& line : generator.report.lines) std::cerr << line << '\n';
  if (o->report_to) {
    std::ofstream out(*o->report_to, std::ios::trunc);
    for (const std::string& line : generator.report.lines) out << line << '\n';
    return out && written ? 0 : 1;
  }
  return generator.report.lines.empty() && written ? 0 : 1;
}
