/*
 * Finds questions and reading passages that repeat between test folders and reports each find with
 * both places and a reason. check_echoes walks the folders in sorted order through read_test,
 * which hands section files to read_section_items and directions files to read_passages. Those two
 * boil the text down to word lists and number sets once, so the comparisons never return to the
 * files. echo_of then weighs two items of one kind, while longest_shared_run compares two passages
 * and also serves the wording rule for math.
 */
#include "echo_check.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "content/profile.h"
#include "tools/cuecheck/cues.h"
#include "tools/datagen/sources.h"

namespace pacemark::datatest {
namespace {

namespace fs = std::filesystem;

// Two items are compared only when their kinds are equal. Math and comparison stay apart for that
// reason, though echo_of puts both through the same rules.
enum class ItemKind { antonym, completion, analogy, reading, math, comparison };

// The kind of each group's questions, by its directions file.
constexpr std::pair<int, ItemKind> kKindOfDirections[] = {
    {content::kAntonymDirections, ItemKind::antonym},
    {content::kCompletionDirections, ItemKind::completion},
    {content::kAnalogyDirections, ItemKind::analogy},
    {content::kReadingDirections, ItemKind::reading},
    {content::kMathDirections, ItemKind::math},
    {content::kMathEndDirections, ItemKind::math},
    {content::kComparisonDirections, ItemKind::comparison},
};

// Words that every item of a kind may share without echoing another: the
// grammar words, and the wording of the questions themselves.
const std::set<std::string, std::less<>> kCommonWords = {
    "about",   "after",     "all",     "also", "and",   "any",    "are",       "author",   "because",
    "been",    "best",      "both",    "but",  "can",   "could",  "does",      "each",     "for",
    "from",    "has",       "have",    "her",  "his",   "how",    "its",       "into",     "most",
    "not",     "one",       "passage", "she",  "than",  "that",   "the",       "their",    "them",
    "then",    "there",     "these",   "they", "this",  "what",   "when",      "which",    "who",
    "will",    "with",      "would",   "you",  "value", "number", "following", "suggests", "likely",
    "implies", "paragraph", "column"};

// One question reduced to the forms the rules need. Everything is filled in by read_section_items,
// and echo_of only reads it.
struct Item {
  std::string place;  // "test-one/5A-1.txt:12 (5A question 3)"
  ItemKind kind;
  std::vector<std::string> stem_words;  // normalised, in order, numbers as "#12"
  // Empty for comparisons, and when the key names no field of the question, so rules that use it
  // must allow for that.
  std::vector<std::string> key_words;
  // Stem and key; for math and comparisons without their numbers, which
  // only the same-numbers rule weighs.
  std::set<std::string> words;
  // A multiset, so repeats count: a stem with 3, 4, 4 doesn't match one with 3, 4.
  std::multiset<std::string> stem_numbers;
  // Unlike stem_words it keeps short and common words, since a run in a row would break wherever
  // one was left out.
  std::vector<std::string> stem_in_a_row;  // every word of the stem, each number as "#"
};

struct Passage {
  std::string place;
  std::vector<std::string> words;  // every word, lower case, in order
};

struct Test {
  std::string folder;
  std::vector<Item> items;
  std::vector<Passage> passages;
};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

// ASCII only and independent of the locale. A byte of an accented letter or a curly quote is no
// letter here, so it parts words.
bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// A "\n" row end in a source text parts words as a blank does.
std::string without_row_ends(std::string_view text) {
  std::string out(text);
  // The search is for two characters, a backslash and an "n", not a real line break. Each
  // replacement shortens the text and leaves a blank that can't match again, so the loop ends.
  for (std::size_t at = out.find("\\n"); at != std::string::npos; at = out.find("\\n", at))
    out.replace(at, 2, " ");
  return out;
}

// Whether short words in capitals are dropped: skip for math and comparisons, keep for the verbal
// kinds, where such a word may be the very word asked about.
enum class Labels { keep, skip };

// The words that can echo, normalised, and numbers as "#12"; `numbers` gets
// every number.
std::vector<std::string> telling_words(std::string_view source, Labels labels,
                                       std::multiset<std::string>* numbers = nullptr) {
  const std::string text = without_row_ends(source);
  std::vector<std::string> words;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    if (is_alpha(text[i])) {
      while (end < text.size() && is_alpha(text[end])) ++end;
      const std::string_view written = std::string_view(text).substr(i, end - i);
      const std::string word = lower(written);
      // "ABC" names a triangle or a point in math, and tells nothing.
      const bool label =
          labels == Labels::skip && word.size() <= 3 &&
          std::all_of(written.begin(), written.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
      // The common words are looked up before normalising, so only the exact forms listed are left
      // out: "value" goes, "values" stays. Words of one or two letters never count.
      if (word.size() >= 3 && !label && !kCommonWords.contains(word))
        words.push_back(cuecheck::normalize_word(word));
    } else if (is_digit(text[i])) {
      // A full stop belongs to the number only when a digit follows: "3.5." gives "#3.5". A comma
      // does end it, so "1,200" gives "#1" and "#200".
      while (end < text.size() &&
             (is_digit(text[end]) || (text[end] == '.' && end + 1 < text.size() && is_digit(text[end + 1]))))
        ++end;
      const std::string number = "#" + text.substr(i, end - i);
      words.push_back(number);
      if (numbers != nullptr) numbers->insert(number);
    } else {
      // Signs are passed over like blanks, so "-5" and "5" both give "#5". Each branch moves end
      // beyond i, which keeps the loop going forward.
      end = i + 1;
    }
    i = end;
  }
  return words;
}

// Every word of a passage in order, for runs of words in a row.
std::vector<std::string> all_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    // An apostrophe is dropped without ending the word, so "don't" becomes "dont". Any other mark
    // ends it: "well-known" gives two words.
    if (is_alpha(c) || is_digit(c)) {
      word += lower(std::string_view(&c, 1));
    } else if (!word.empty() && c != '\'') {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Matches on the last character of the part alone, so "5A" is looked up by "A". Null means no
// blueprint has that letter, and the section file then adds no items.
const content::PartBlueprint* blueprint_of(std::string_view part) {
  for (const content::PartBlueprint* b : content::kParts)
    if (!part.empty() && part.back() == b->letter) return b;
  return nullptr;
}

const std::set<std::string> kFields = {"key",   "skill", "stem",     "A",       "B",     "C",
                                       "D",     "E",     "hint",     "why A",   "why B", "why C",
                                       "why D", "why E", "solution", "strategy"};

void read_section_items(const fs::path& path, const std::string& name, const std::string& part, int section,
                        std::vector<Item>& items) {
  const content::PartBlueprint* p = blueprint_of(part);
  if (p == nullptr) return;
  const bool first_section = section == p->first_section_number;
  // A part has two sections, numbered in a row from first_section_number. The first holds
  // questions 1 to section1_size, the second those from there to total_questions; files with
  // another section number are passed over.
  if (!first_section && section != p->first_section_number + 1) return;
  datagen::Report ignored;
  const datagen::SectionSource source =
      datagen::read_section(path, first_section ? 1 : p->section1_size + 1,
                            first_section ? p->section1_size : p->total_questions, kFields, ignored);
  for (const auto& [number, q] : source.questions) {
    std::optional<ItemKind> kind;
    for (const content::QuestionGroup& g : p->groups)
      if (number >= g.first && number <= g.last)
        for (const auto& [directions, k] : kKindOfDirections)
          if (directions == g.directions_number) kind = k;
    const auto key = q.fields.find("key");
    const auto stem = q.fields.find("stem");
    // A question outside the known groups, or without a key or stem, is left out silently and
    // isn't counted in EchoCheck::items either.
    if (!kind || key == q.fields.end() || stem == q.fields.end()) continue;
    // The key's text is itself the name of a field: a key of "C" leads to the text of choice "C".
    // If there is no such field the item is still kept, with no key words.
    const auto key_text = q.fields.find(key->second.text);
    Item item;
    item.place =
        name + ":" + std::to_string(q.line) + " (" + part + " question " + std::to_string(number) + ")";
    item.kind = *kind;
    const bool math = *kind == ItemKind::math || *kind == ItemKind::comparison;
    const Labels labels = math ? Labels::skip : Labels::keep;
    item.stem_words = telling_words(stem->second.text, labels, &item.stem_numbers);
    // "Find 3/4 of 20" becomes "find # # of #", so two stems that differ only in their numbers
    // give the same list. all_words never returns an empty word, which makes w[0] valid.
    for (std::string& w : all_words(without_row_ends(stem->second.text)))
      item.stem_in_a_row.push_back(is_digit(w[0]) ? "#" : std::move(w));
    // The comparisons' choices are the same four statements everywhere.
    if (key_text != q.fields.end() && *kind != ItemKind::comparison)
      item.key_words = telling_words(key_text->second.text, labels);
    for (const auto* words : {&item.stem_words, &item.key_words})
      for (const std::string& w : *words)
        if (!math || !w.starts_with("#")) item.words.insert(w);
    items.push_back(std::move(item));
  }
}

// The passages of a directions file: each from its "Passage n" heading to
// the next page.
void read_passages(const fs::path& path, const std::string& name, std::vector<Passage>& passages) {
  std::ifstream in(path);
  std::string line;
  std::string text;
  std::optional<Passage> open;
  int number = 0;
  const std::regex heading(R"(Passage [0-9]+\s*)");
  // Finishes the open passage, if there is one. It runs at each heading, at each "@page" line and
  // once after the last line.
  auto close = [&] {
    if (open) {
      open->words = all_words(text);
      passages.push_back(std::move(*open));
    }
    // Moving the passage out leaves the optional still engaged, so without this reset the next
    // close would add an emptied passage again.
    open.reset();
    text.clear();
  };
  while (std::getline(in, line)) {
    ++number;
    // Skipped lines are still counted above, so the line numbers in a place match the file.
    if (line.starts_with("#")) continue;
    if (std::regex_match(line, heading)) {
      close();
      while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
      open = Passage{name + ":" + std::to_string(number) + " (" + line + ")", {}};
    } else if (line.starts_with("@page")) {
      close();
    } else if (open) {
      // The line break keeps the last word of this line from joining the first of the next. Lines
      // before the first heading never get here.
      text += line + "\n";
    }
  }
  // A passage that runs to the end of the file has no later heading or page to close it.
  close();
}

Test read_test(const fs::path& dir) {
  Test test{dir.filename().string(), {}, {}};
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir)) files.push_back(e.path());
  // Directory iteration has no set order; sorting keeps the items, and so the report, the same
  // from run to run.
  std::sort(files.begin(), files.end());
  const std::regex section_file(R"(([0-9A-Za-z]+)-([0-9]+)\.txt)");
  const std::regex reading_file(R"(MESS[0-9A-Za-z]+7\.txt)");
  for (const fs::path& f : files) {
    const std::string file = f.filename().string();
    const std::string name = test.folder + "/" + file;
    std::smatch m;
    // "5A-1.txt" gives part "5A" and section 1. A name like "MESS5A7.txt" has no hyphen, so it can
    // only match the second pattern; files that match neither are ignored.
    if (std::regex_match(file, m, section_file))
      read_section_items(f, name, m[1].str(), std::stoi(m[2].str()), test.items);
    else if (std::regex_match(file, reading_file))
      read_passages(f, name, test.passages);
  }
  return test;
}

std::string joined(const std::vector<std::string>& words, std::size_t most = 12) {
  std::string out;
  for (std::size_t i = 0; i < words.size() && i < most; ++i) out += (i ? " " : "") + words[i];
  if (words.size() > most) out += " ...";
  return out;
}

std::string shown(const std::string& word) {
  return word.starts_with("#") ? word.substr(1) : word;
}

// The words come out in the set's sorted order, not in the order of the stem, and numbers lose
// their "#" for the report.
std::vector<std::string> shared_words(const Item& a, const Item& b) {
  std::vector<std::string> shared;
  for (const std::string& w : a.words)
    if (b.words.contains(w)) shared.push_back(shown(w));
  return shared;
}

// Shared words over all distinct words of the two. Sets of 4 and 5 words with 3 in common give 3 /
// (4 + 5 - 3) = 0.5. Two empty sets give 0 rather than a division by zero.
double overlap(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::size_t both = 0;
  for (const std::string& w : a) both += b.contains(w) ? 1 : 0;
  const std::size_t either = a.size() + b.size() - both;
  return either == 0 ? 0.0 : static_cast<double>(both) / static_cast<double>(either);
}

std::string figure(double value) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Two words as a pair that ignores their order.
std::set<std::string> pair_of(const std::vector<std::string>& words) {
  return {words.begin(), words.end()};
}

// The longest run of words in a row that both texts hold.
std::vector<std::string> longest_shared_run(const std::vector<std::string>& a,
                                            const std::vector<std::string>& b) {
  // Only two rows of the table are kept. current[j] is the length of the run that ends at a[i - 1]
  // and b[j - 1], which extends the one ending a word earlier in both. Index 0 stays 0 in both
  // rows, so a run can start at either text's first word.
  std::vector<int> previous(b.size() + 1, 0), current(b.size() + 1, 0);
  int best = 0;
  std::size_t best_end = 0;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      current[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : 0;
      // Strictly greater, so the earliest of several equally long runs in a is kept. For "the cat
      // sat" and "a cat sat" best reaches 2 with best_end 3, and the result is "cat sat".
      if (current[j] > best) {
        best = current[j];
        best_end = i;
      }
    }
    std::swap(previous, current);
  }
  return {a.begin() + static_cast<long>(best_end) - best, a.begin() + static_cast<long>(best_end)};
}

// The one rule an item pair breaks first, if any.
std::optional<Echo> echo_of(const Item& a, const Item& b) {
  // The caller must pass items of the same kind, as only a.kind is looked at. Only the first
  // telling word of a stem or key is compared, and the checks for empty lists guard front().
  if (a.kind == ItemKind::antonym && !a.stem_words.empty() && !b.stem_words.empty()) {
    const std::string& sa = a.stem_words.front();
    const std::string& sb = b.stem_words.front();
    if (sa == sb) return Echo{EchoRule::same_word, a.place, b.place, "the stem word \"" + sa + "\""};
    // Both directions must hold: a's stem is b's key and b's stem is a's key.
    if (!b.key_words.empty() && sa == b.key_words.front() && !a.key_words.empty() &&
        sb == a.key_words.front())
      return Echo{EchoRule::same_word, a.place, b.place,
                  "the pair \"" + sa + "\" / \"" + sb + "\" turned round"};
  }
  if (a.kind == ItemKind::analogy && a.stem_words.size() >= 2 && b.stem_words.size() >= 2) {
    // An analogy stem with fewer than two telling words isn't judged as a pair. The sets make
    // "poet : verse" equal to "verse : poet".
    const std::set<std::string> stem_a = pair_of(a.stem_words), stem_b = pair_of(b.stem_words);
    if (stem_a == stem_b)
      return Echo{EchoRule::same_pair, a.place, b.place, "the stem pair " + joined(a.stem_words)};
    if (stem_a == pair_of(b.key_words) || stem_b == pair_of(a.key_words))
      return Echo{EchoRule::same_pair, a.place, b.place, "one's stem pair is the other's key pair"};
  }
  const bool math = a.kind == ItemKind::math || a.kind == ItemKind::comparison;
  if (math) {
    const std::size_t shorter = std::min(a.stem_in_a_row.size(), b.stem_in_a_row.size());
    const std::vector<std::string> run = longest_shared_run(a.stem_in_a_row, b.stem_in_a_row);
    // Distinct words that can echo within the run. "Column A: 3/4 Column B: 5/7" is a run of 8,
    // long enough by itself, but "column" is a common word and the rest are single letters or
    // numbers, so it yields none.
    std::set<std::string> telling;
    for (const std::string& w : run)
      for (std::string& t : telling_words(w, Labels::skip))
        if (!t.starts_with("#")) telling.insert(std::move(t));
    // Three quarters in whole numbers: with a shorter stem of 12 words a run of 9 passes (36 >=
    // 36) and one of 8 doesn't (32 < 36).
    if (run.size() >= kLeastSameWordingRun && run.size() * 4 >= shorter * 3 &&
        telling.size() >= kLeastSharedWords)
      return Echo{EchoRule::same_wording, a.place, b.place,
                  std::to_string(run.size()) + " of " + std::to_string(shorter) +
                      " words in a row, numbers aside: " + joined(run, 20)};
  }
  const double words = overlap(a.words, b.words);
  // The count keeps tiny sets from matching on the ratio alone: two math items with the same three
  // words overlap by 1.0 but share fewer than four. Five words each with four in common pass, at 4
  // / 6.
  const bool too_close =
      math ? words >= kMostMathWordOverlap && shared_words(a, b).size() >= kLeastSharedMathWords
           : words >= kMostWordOverlap && shared_words(a, b).size() >= kLeastSharedWords;
  if (too_close)
    return Echo{EchoRule::word_overlap, a.place, b.place,
                "stem and key overlap " + figure(words) + ": " + joined(shared_words(a, b))};
  // Reached only when the wording was not close enough for the rules above, so a lower overlap
  // suffices here. Numbers compare as written: "3" and "3.0" differ.
  if ((a.kind == ItemKind::math || a.kind == ItemKind::comparison) && a.stem_numbers.size() >= 2 &&
      a.stem_numbers == b.stem_numbers) {
    const double wording = overlap(a.words, b.words);
    if (wording >= kLeastSameNumbersWording)
      return Echo{
          EchoRule::same_numbers, a.place, b.place,
          "the same numbers, wording overlaps " + figure(wording) + ": " + joined(shared_words(a, b))};
  }
  return std::nullopt;
}

}  // namespace

EchoCheck check_echoes(const std::filesystem::path& source_root) {
  std::vector<Test> tests;
  std::vector<fs::path> dirs;
  for (const auto& e : fs::directory_iterator(source_root))
    if (e.is_directory()) dirs.push_back(e.path());
  // Sorted so that first and second in every echo follow the order of the folders' names.
  std::sort(dirs.begin(), dirs.end());
  EchoCheck check;
  for (const fs::path& dir : dirs) {
    Test test = read_test(dir);
    // A folder without usable questions isn't taken as a test, and any passages it has are left
    // out too.
    if (test.items.empty()) continue;
    check.tests.push_back(test.folder);
    check.items += static_cast<int>(test.items.size());
    check.passages += static_cast<int>(test.passages.size());
    // Comes last because it moves the test away; the name and counts above must be read first.
    tests.push_back(std::move(test));
  }
  // u starts after t, so each pair of tests is compared once and a test never meets itself.
  for (std::size_t t = 0; t < tests.size(); ++t)
    for (std::size_t u = t + 1; u < tests.size(); ++u) {
      for (const Item& a : tests[t].items)
        for (const Item& b : tests[u].items)
          if (a.kind == b.kind)
            if (std::optional<Echo> echo = echo_of(a, b)) check.echoes.push_back(std::move(*echo));
      for (const Passage& a : tests[t].passages)
        for (const Passage& b : tests[u].passages) {
          const std::vector<std::string> run = longest_shared_run(a.words, b.words);
          // The limit itself is still allowed: a run of 7 words passes, one of 8 is reported. Each
          // pair of passages gives at most one echo, for its longest run.
          if (static_cast<int>(run.size()) > kLongestSharedRun)
            check.echoes.push_back({EchoRule::shared_run, a.place, b.place,
                                    std::to_string(run.size()) + " words in a row: " + joined(run, 20)});
        }
    }
  return check;
}

std::string_view echo_rule_name(EchoRule rule) {
  // With no default case, a compiler can warn when a new rule has no name here. The empty string
  // is left for a value outside the enumeration.
  switch (rule) {
    case EchoRule::same_word: return "same_word";
    case EchoRule::same_pair: return "same_pair";
    case EchoRule::word_overlap: return "word_overlap";
    case EchoRule::same_numbers: return "same_numbers";
    case EchoRule::same_wording: return "same_wording";
    case EchoRule::shared_run: return "shared_run";
  }
  return "";
}

// Keeps the order in which the echoes were found, and gives an empty string when there are none.
std::string echoes_text(const EchoCheck& check) {
  std::string text;
  for (const Echo& e : check.echoes)
    text += std::string(echo_rule_name(e.rule)) + ": " + e.first + " ~ " + e.second + ": " + e.why + "\n";
  return text;
}

}  // namespace pacemark::datatest
