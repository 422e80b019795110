/*
 * Reads the section files of each test folder into questions and looks for cues that give an
 * answer away. check_sources() goes folder by folder: read_questions() appends to one list per
 * test, then three checks go over that list and add to a shared list of findings, while the shares
 * of longest keys are kept for figures_text(). The list must be complete before the checks start,
 * because they pool questions across files and the pair check keeps pointers into it. Words are
 * compared by the keys that normalize_word() makes, and messages quote them as written.
 */
#include "cues.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "content/profile.h"
#include "tools/datagen/sources.h"

namespace pacemark::cuecheck {

namespace {

namespace fs = std::filesystem;
using content::PartBlueprint;

constexpr const char* kLetters[] = {"A", "B", "C", "D", "E"};

// The directions file a group uses decides the kind of its questions. Two math numbers lead to one
// kind, so both groups count in the same share; an unknown number gives nullopt, which
// read_questions() turns into a finding.
std::optional<Kind> kind_of_directions(int number) {
  switch (number) {
    case content::kAntonymDirections: return Kind::antonyms;
    case content::kCompletionDirections: return Kind::completions;
    case content::kAnalogyDirections: return Kind::analogies;
    case content::kReadingDirections: return Kind::reading;
    case content::kMathDirections:
    case content::kMathEndDirections: return Kind::math;
    case content::kComparisonDirections: return Kind::comparisons;
    default: return std::nullopt;
  }
}

// A field's text with its source line, so that a finding can point at the field itself rather than
// at the start of the question.
struct Text {
  std::string text;
  int line = 0;
};

// In a question that reaches the checks, key is a valid index into choices: read_questions() drops
// a question whose key letter is outside its choices. The checks index by it without testing
// again.
struct Question {
  std::string file;  // "test-one/5A-1.txt"
  std::string part;
  int number = 0;
  Kind kind = Kind::reading;
  Text stem;
  std::vector<Text> choices;  // A, B, ... as the question has them
  int key = 0;                // index into choices
};

std::string label(const Question& q) {
  return q.part + " question " + std::to_string(q.number);
}

std::string place(const Question& q, int line) {
  return q.file + ":" + std::to_string(line);
}

// ------------------------------------------------------------------ words

// Too common to be a cue when they recur (words under three letters never
// count either).
const std::set<std::string, std::less<>> kLittleWords = {
    "about", "after", "all",    "also",  "and",   "any",   "are",     "been",  "being", "both",
    "but",   "each",  "either", "every", "for",   "from",  "had",     "has",   "have",  "her",
    "hers",  "him",   "his",    "how",   "into",  "its",   "neither", "nor",   "not",   "once",
    "one",   "only",  "onto",   "our",   "over",  "she",   "some",    "than",  "that",  "the",
    "their", "them",  "then",   "there", "these", "they",  "this",    "those", "too",   "under",
    "until", "very",  "was",    "were",  "what",  "when",  "where",   "which", "while", "who",
    "whom",  "whose", "why",    "will",  "with",  "would", "you",     "your",
};

// Plain ASCII only, whatever the locale; any other byte ends a word in content_words().
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_vowel(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// The key is for comparing and the written form for messages, since a key such as "abat" need not
// be a real word.
struct Word {
  std::string written;  // as in the text
  std::string key;      // normalize_word(written)
};

// The words of a text that can carry a cue: runs of letters, little words
// and one- or two-letter words left out.
std::vector<Word> content_words(std::string_view text) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!is_letter(text[i])) {
      ++i;
      continue;
    }
    // A word is an unbroken run of letters, so "well-known" gives "well" and "known", and "don't"
    // gives "don" and a "t" that is then too short to count.
    std::size_t end = i;
    while (end < text.size() && is_letter(text[end])) ++end;
    const std::string written(text.substr(i, end - i));
    std::string lower = written;
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The little words are looked up before normalising, as the list holds them in full: "these"
    // would become "thes" and no longer be found.
    if (lower.size() >= 3 && !kLittleWords.contains(lower)) words.push_back({written, normalize_word(lower)});
    i = end;
  }
  return words;
}

// One side of a pair ("sea water"), its words normalised and joined.
std::string side_key(std::string_view text) {
  std::string key;
  // Single spaces join the keys whatever stood between the words, so "sea waters" and "Sea  water"
  // both give "sea water". Word order still counts.
  for (const Word& w : content_words(text)) key += (key.empty() ? "" : " ") + w.key;
  return key;
}

// "A : B" with an optional "::" after it, as two sides.
std::optional<std::array<std::string, 2>> split_pair(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // The "::" that may close an analogy's stem has to go first, or its colons would make the count
  // below fail.
  if (t.ends_with("::")) t.remove_suffix(2);
  const std::size_t colon = t.find(':');
  // Exactly one colon must be left; a text with none or several is not a pair.
  if (colon == std::string_view::npos || t.find(':', colon + 1) != std::string_view::npos)
    return std::nullopt;
  std::array<std::string, 2> sides = {side_key(t.substr(0, colon)), side_key(t.substr(colon + 1))};
  // A side made up only of little or very short words has an empty key, and two such sides would
  // compare equal without sharing anything.
  if (sides[0].empty() || sides[1].empty()) return std::nullopt;
  return sides;
}

// -------------------------------------------------------- reading the tests

const std::set<std::string> kAllFields = {"key",   "skill", "stem",     "A",       "B",     "C",
                                          "D",     "E",     "hint",     "why A",   "why B", "why C",
                                          "why D", "why E", "solution", "strategy"};

// Every test's parts share the blueprint of their letter: 5A and 6A are
// both built like part A.
const PartBlueprint* blueprint_of(std::string_view part) {
  // The empty test comes first because back() needs at least one character.
  for (const PartBlueprint* b : content::kParts)
    if (!part.empty() && part.back() == b->letter) return b;
  return nullptr;
}

// The questions of one section file; what keeps them from being read is a
// finding. Breaches of the source format are left to datagen's own report.
void read_questions(const fs::path& path, const std::string& name, const std::string& part, int section,
                    std::vector<Question>& questions, std::vector<Finding>& findings) {
  const PartBlueprint* p = blueprint_of(part);
  if (p == nullptr) {
    findings.push_back(
        {Rule::unreadable,
         name + ":1: part " + part + " is neither an A nor a B part, so its questions have no kind"});
    return;
  }
  // The two sections number their questions in one run. With a first section of 30 and a total of
  // 50, they would cover 1-30 and 31-50.
  int first = 0, last = 0;
  if (section == p->first_section_number) {
    first = 1;
    last = p->section1_size;
  } else if (section == p->first_section_number + 1) {
    first = p->section1_size + 1;
    last = p->total_questions;
  } else {
    findings.push_back(
        {Rule::unreadable, name + ":1: part " + part + " has no section " + std::to_string(section)});
    return;
  }
  datagen::Report ignored;
  // One set of field names serves both sections: it holds the "why" fields of the verbal one as
  // well as the solution and strategy of the math one.
  const datagen::SectionSource source = datagen::read_section(path, first, last, kAllFields, ignored);
  for (const auto& [number, qs] : source.questions) {
    // The result is used below as it stands, so the groups of a blueprint must cover each question
    // number read here.
    const auto group = std::find_if(p->groups.begin(), p->groups.end(),
                                    [n = number](const auto& g) { return n >= g.first && n <= g.last; });
    const std::optional<Kind> kind = kind_of_directions(group->directions_number);
    if (!kind) {
      findings.push_back({Rule::unreadable, name + ":" + std::to_string(qs.line) + ": part " + part +
                                                " question " + std::to_string(number) +
                                                " is in a group with directions file " +
                                                std::to_string(group->directions_number) +
                                                ", a kind of question the check does not know"});
      // Only this question is left out; the rest of the file is still read.
      continue;
    }
    Question q;
    q.file = name;
    q.part = part;
    q.number = number;
    q.kind = *kind;
    // A missing field becomes an empty text at the question's own line, so later code needs no
    // special case and still has a line to report.
    const auto field = [&fields = qs.fields, line = qs.line](const std::string& field_name) {
      const auto found = fields.find(field_name);
      return found == fields.end() ? Text{"", line} : Text{found->second.text, found->second.line};
    };
    q.stem = field("stem");
    // A zero in four_choice_first means that the part has no four-choice questions.
    const bool four_choice =
        p->four_choice_first != 0 && number >= p->four_choice_first && number <= p->four_choice_last;
    const int choices = four_choice ? 4 : 5;
    for (int c = 0; c < choices; ++c) q.choices.push_back(field(kLetters[c]));
    // The key as the sources give it; a missing or stray one is datagen's
    // breach, and the question is left out here.
    const std::string key = field("key").text;
    // The limit follows the number of choices: with four, 'E' equals 'A' + 4 and is refused, while
    // with five it becomes index 4.
    if (key.size() != 1 || key[0] < 'A' || key[0] >= 'A' + choices) continue;
    q.key = key[0] - 'A';
    questions.push_back(std::move(q));
  }
}

// The whole name must match: "5A-1.txt" gives part "5A" and section "1", and files with other
// names are passed over.
const std::regex kSectionFile(R"(([0-9A-Za-z]+)-([0-9]+)\.txt)");

// Directory order is unspecified, so sorting is what makes the findings come out in the same order
// on each run, and what settles which of two questions is the later one. A folder that cannot be
// opened gives an empty list.
std::vector<fs::path> sorted_entries(const fs::path& dir) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) entries.push_back(e.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

// ------------------------------------------------------------------ rules

// Characters the choice takes on screen; a "\n" row end is not text.
std::size_t shown_length(const std::string& text) {
  std::size_t n = text.size();
  // The row end is two characters in the source, a backslash and an "n", and both are taken off:
  // "sea\nwater" counts 8, not 10.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 2)) n -= 2;
  return n;
}

// A tie counts as not longest: with a key of 12 characters, another choice of 12 is enough to
// return false.
bool key_is_longest(const Question& q) {
  const std::size_t key = shown_length(q.choices[static_cast<std::size_t>(q.key)].text);
  for (std::size_t c = 0; c < q.choices.size(); ++c)
    if (static_cast<int>(c) != q.key && shown_length(q.choices[c].text) >= key) return false;
  return true;
}

std::string percent(int part, int whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f %%", whole == 0 ? 0.0 : 100.0 * part / whole);
  return text;
}

// Whole-number arithmetic keeps the limit exact: 5 of 20 gives 500 against 500 and passes, 6 of 20
// gives 600 against 500 and is too high.
bool share_too_high(const KeyLongestShare& s) {
  return 100 * s.key_longest > kMostKeyLongestPercent * s.questions;
}

// Counts each kind over all files of the test, so a single file may go over the limit if the
// others make up for it.
void check_key_longest(const std::string& folder, const std::vector<Question>& questions,
                       TestFigures& figures, std::vector<Finding>& findings) {
  for (Kind kind : kKinds) {
    KeyLongestShare share{kind};
    std::map<std::string, std::vector<int>> where;  // file name -> question numbers
    for (const Question& q : questions) {
      if (q.kind != kind) continue;
      ++share.questions;
      if (!key_is_longest(q)) continue;
      ++share.key_longest;
      where[fs::path(q.file).filename().string()].push_back(q.number);
    }
    // A kind the test does not have gets no figures, rather than a share of 0 out of 0.
    if (share.questions == 0) continue;
    // Recorded before the limit is tested, so that the figures show the kinds that pass as well.
    figures.shares.push_back(share);
    if (!share_too_high(share)) continue;
    std::string list;
    for (const auto& [file, numbers] : where) {
      list += list.empty() ? "" : "; ";
      list += file + " question" + (numbers.size() > 1 ? "s" : "");
      // Builds a list such as "5A-1.txt questions 3, 7; 5B-1.txt question 2".
      for (std::size_t i = 0; i < numbers.size(); ++i) list += (i ? ", " : " ") + std::to_string(numbers[i]);
    }
    findings.push_back({Rule::key_longest, folder + ": " + std::string(kind_name(kind)) +
                                               ": the key is strictly the longest choice in " +
                                               std::to_string(share.key_longest) + " of " +
                                               std::to_string(share.questions) + " questions (" +
                                               percent(share.key_longest, share.questions) + ", at most " +
                                               std::to_string(kMostKeyLongestPercent) + " %): " + list});
  }
}

// Equality looks at the two sides alone, in either order, so "A : B" equals "B : A". The words
// serve the weaker test, where two different pairs have just one word in common.
struct Pair {
  std::array<std::string, 2> sides;
  std::string written;  // the text it came from
  std::string what;     // "key pair", ...
  int line;
  std::map<std::string, std::string> words;  // normalised -> as written

  bool operator==(const Pair& o) const {
    return (sides[0] == o.sides[0] && sides[1] == o.sides[1]) ||
           (sides[0] == o.sides[1] && sides[1] == o.sides[0]);
  }
};

// Points into the caller's list of questions, which must outlive this and must not grow meanwhile.
struct Pairs {
  const Question* question;
  std::vector<Pair> pairs;
};

Pair make_pair(std::array<std::string, 2> sides, std::string written, std::string what, int line) {
  Pair pair{std::move(sides), std::move(written), std::move(what), line, {}};
  // Reads the text from the pair because the parameter has been moved from by now. Where two words
  // share a key, emplace keeps the first spelling.
  for (const Word& w : content_words(pair.written)) pair.words.emplace(w.key, w.written);
  return pair;
}

// Turns antonyms and analogies into pairs; other kinds yield none. An analogy can give two, and if
// one of its texts does not split, the other still counts.
std::vector<Pairs> pairs_of(const std::vector<Question>& questions) {
  std::vector<Pairs> all;
  for (const Question& q : questions) {
    const Text& key = q.choices[static_cast<std::size_t>(q.key)];
    Pairs p{&q, {}};
    if (q.kind == Kind::antonyms) {
      const std::string stem = side_key(q.stem.text), answer = side_key(key.text);
      if (!stem.empty() && !answer.empty())
        p.pairs.push_back(
            make_pair({stem, answer}, q.stem.text + " / " + key.text, "stem and key", q.stem.line));
    } else if (q.kind == Kind::analogies) {
      if (const auto sides = split_pair(q.stem.text))
        p.pairs.push_back(make_pair(*sides, q.stem.text, "stem pair", q.stem.line));
      if (const auto sides = split_pair(key.text))
        p.pairs.push_back(make_pair(*sides, key.text, "key pair", key.line));
    }
    // Questions without a pair are left out, so the comparison of every two entries runs over a
    // shorter list.
    if (!p.pairs.empty()) all.push_back(std::move(p));
  }
  return all;
}

std::string pair_place(const Pairs& p, const Pair& pair) {
  return pair.what + " \"" + pair.written + "\" of " + label(*p.question) + " (" +
         place(*p.question, pair.line) + ")";
}

// Reported at the later question of the two, once: as a repeated pair when
// they share one, else once for each word they share.
void check_repeated_pairs(const std::vector<Question>& questions, std::vector<Finding>& findings) {
  const std::vector<Pairs> all = pairs_of(questions);
  for (std::size_t j = 0; j < all.size(); ++j) {
    // Stopping before j compares each two questions once and never a question with itself, so an
    // analogy's key pair may share a word with its own stem pair.
    for (std::size_t i = 0; i < j; ++i) {
      const Pairs& earlier = all[i];
      const Pairs& later = all[j];
      const auto finding = [&](const Pair& b, const std::string& what) {
        findings.push_back({Rule::repeated_pair, place(*later.question, b.line) + ": " +
                                                     label(*later.question) + ": " + b.what + " \"" +
                                                     b.written + "\" " + what});
      };
      bool shared_pair = false;
      for (const Pair& a : earlier.pairs) {
        for (const Pair& b : later.pairs) {
          // Once one shared pair is found, the remaining combinations of these two questions are
          // skipped.
          if (shared_pair || !(a == b)) continue;
          shared_pair = true;
          finding(b, "repeats the " + pair_place(earlier, a));
        }
      }
      // A shared pair also shares its words, so going on would report the same repeat again.
      if (shared_pair) continue;
      std::set<std::string> reported;
      for (const Pair& b : later.pairs) {
        for (const auto& [word, written] : b.words) {
          for (const Pair& a : earlier.pairs) {
            // The order of the two tests matters: a word is marked as reported only after it was
            // found in the earlier pair.
            if (!a.words.contains(word) || !reported.insert(word).second) continue;
            finding(b, "shares the word \"" + written + "\" with the " + pair_place(earlier, a));
          }
        }
      }
    }
  }
}

// Looks at every choice, the key included. Reading, math and comparison questions are passed over,
// as their choices may well use the words of the stem.
void check_choices_repeat_stem(const std::vector<Question>& questions, std::vector<Finding>& findings) {
  for (const Question& q : questions) {
    if (q.kind != Kind::antonyms && q.kind != Kind::analogies && q.kind != Kind::completions) continue;
    std::map<std::string, std::string> stem_words;
    for (const Word& w : content_words(q.stem.text)) stem_words.emplace(w.key, w.written);
    const std::string whose = q.kind == Kind::completions ? "the sentence's word" : "the stem word";
    for (std::size_t c = 0; c < q.choices.size(); ++c) {
      for (const Word& w : content_words(q.choices[c].text)) {
        const auto found = stem_words.find(w.key);
        if (found == stem_words.end()) continue;
        findings.push_back({Rule::choice_repeats_stem, place(q, q.choices[c].line) + ": " + label(q) +
                                                           ": choice " + kLetters[c] + " \"" +
                                                           q.choices[c].text + "\" repeats " + whose + " \"" +
                                                           found->second + "\""});
        // One finding per choice is enough, even if it repeats several words of the stem.
        break;
      }
    }
  }
}

}  // namespace

std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::antonyms: return "antonyms";
    case Kind::completions: return "completions";
    case Kind::analogies: return "analogies";
    case Kind::reading: return "reading";
    case Kind::math: return "math";
    case Kind::comparisons: return "comparisons";
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return "?";
}

// At most one ending is taken off, the first that fits in the order below; the final "e" and the
// doubled consonant are then dealt with in what is left. The result is a key for comparing, not a
// proper stem.
std::string normalize_word(std::string_view word) {
  std::string w;
  for (char c : word) {
    if (c >= 'A' && c <= 'Z')
      w += static_cast<char>(c - 'A' + 'a');
    else if (c >= 'a' && c <= 'z')
      w += c;
  }
  const auto ends = [&w](std::string_view end) { return w.ends_with(end); };
  const auto cut = [&w](std::size_t n) { w.resize(w.size() - n); };
  // "studies" and "studied" both become "study". The length test leaves "ties" to the plain "s"
  // rule, which gives "tie" instead of "ty".
  if ((ends("ies") || ends("ied")) && w.size() > 4) {
    cut(3);
    w += 'y';
  } else if (ends("ing") && w.size() >= 6) {
    // At least three letters must remain, so "bring" stays whole.
    cut(3);
  } else if (ends("ed") && w.size() >= 5) {
    cut(2);
  } else if (ends("es") && w.size() >= 5 &&
             (ends("ses") || ends("xes") || ends("zes") || ends("ches") || ends("shes"))) {
    // Takes "boxes" to "box". Other words in "es", such as "abates", lose only the "s" below and
    // then the "e".
    cut(2);
  } else if (ends("s") && w.size() >= 4 && !ends("ss") && !ends("us") && !ends("is")) {
    // Words like "focus" and "basis" keep their "s", as it is no plural ending.
    cut(1);
  }
  // "abate" and "abat(ed)", "run" and "runn(ing)" end alike.
  if (w.size() >= 4 && w.back() == 'e') cut(1);
  // Doubled vowels stay, so "see" is left whole. "glass" becomes "glas", which matches "glasses"
  // after it has lost its "es".
  if (w.size() >= 3 && w[w.size() - 1] == w[w.size() - 2] && !is_vowel(w.back())) cut(1);
  return w;
}

CueCheck check_sources(const fs::path& source_root) {
  CueCheck check;
  for (const fs::path& dir : sorted_entries(source_root)) {
    if (!fs::is_directory(dir)) continue;
    const std::string folder = dir.filename().string();
    // A fresh list for each folder, so questions of different tests are never compared with each
    // other.
    std::vector<Question> questions;
    bool has_sections = false;
    for (const fs::path& file : sorted_entries(dir)) {
      std::smatch m;
      const std::string name = file.filename().string();
      if (!fs::is_regular_file(file) || !std::regex_match(name, m, kSectionFile)) continue;
      // Set before the file is read, so a folder whose section files all turn out unreadable still
      // counts as a test and its findings are kept.
      has_sections = true;
      read_questions(file, folder + "/" + name, m[1].str(), std::stoi(m[2].str()), questions, check.findings);
    }
    if (!has_sections) continue;
    TestFigures figures{folder, {}};
    check_key_longest(folder, questions, figures, check.findings);
    check_repeated_pairs(questions, check.findings);
    check_choices_repeat_stem(questions, check.findings);
    check.tests.push_back(std::move(figures));
  }
  return check;
}

std::string figures_text(const CueCheck& check) {
  std::string text = "Key strictly the longest choice, per test and kind (at most " +
                     std::to_string(kMostKeyLongestPercent) + " %):\n";
  for (const TestFigures& t : check.tests) {
    for (const KeyLongestShare& s : t.shares) {
      char line[160];
      // kind_name() returns a view, so it is copied into a string for the terminating null that %s
      // needs; the temporary lasts until the call returns. For 6 of 20 the row ends in "30.0 %
      // too many", by the same test that makes the finding.
      std::snprintf(line, sizeof line, "  %-12s %-12s %3d of %3d  %7s%s\n", t.folder.c_str(),
                    std::string(kind_name(s.kind)).c_str(), s.key_longest, s.questions,
                    percent(s.key_longest, s.questions).c_str(), share_too_high(s) ? "  too many" : "");
      text += line;
    }
  }
  return text;
}

}  // namespace pacemark::cuecheck
