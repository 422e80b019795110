#include "cues.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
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

struct Question {
  std::string file;  // "test-one/5A-1.txt"
  std::string part;
  int number = 0;
  Kind kind = Kind::reading;
  Text stem;
  std::vector<Text> choices;  // A, B, ... as the question has them
  int key = 0;                // index into choices
  Text hint;
  Text why_key;  // the explanation of the right choice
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
  const datagen::SectionSource source = datagen::read_section(path, first, last, kAllFields, ignored);
  for (const auto& [number, qs] : source.questions) {
    const auto group = std::find_if(p->groups.begin(), p->groups.end(),
                                    [n = number](const auto& g) { return n >= g.first && n <= g.last; });
    const std::optional<Kind> kind = kind_of_directions(group->directions_number);
    if (!kind) {
      findings.push_back({Rule::unreadable, name + ":" + std::to_string(qs.line) + ": part " + part +
                                                " question " + std::to_string(number) +
                                                " is in a group with directions file " +
                                                std::to_string(group->directions_number) +
                                                ", a kind of question the check does not know"});
      continue;
    }
    Question q;
    q.file = name;
    q.part = part;
    q.number = number;
    q.kind = *kind;
    const auto field = [&fields = qs.fields, line = qs.line](const std::string& field_name) {
      const auto found = fields.find(field_name);
      return found == fields.end() ? Text{"", line} : Text{found->second.text, found->second.line};
    };
    q.stem = field("stem");
    q.hint = field("hint");
    const bool four_choice =
        p->four_choice_first != 0 && number >= p->four_choice_first && number <= p->four_choice_last;
    const int choices = four_choice ? 4 : 5;
    for (int c = 0; c < choices; ++c) q.choices.push_back(field(kLetters[c]));
    // The key as the sources give it; a missing or stray one is datagen's
    // breach, and the question is left out here.
    const std::string key = field("key").text;
    if (key.size() != 1 || key[0] < 'A' || key[0] >= 'A' + choices) continue;
    q.key = key[0] - 'A';
    q.why_key = field("why " + key);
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

// The key strictly longer (`sign` 1) or strictly shorter (-1) than every
// other choice.
bool key_stands_out(const Question& q, int sign) {
  const auto key = static_cast<long>(shown_length(q.choices[static_cast<std::size_t>(q.key)].text));
  for (std::size_t c = 0; c < q.choices.size(); ++c) {
    if (static_cast<int>(c) == q.key) continue;
    const auto other = static_cast<long>(shown_length(q.choices[c].text));
    if (sign * (key - other) <= 0) return false;
  }
  return true;
}

std::string percent(int part, int whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f %%", whole == 0 ? 0.0 : 100.0 * part / whole);
  return text;
}

bool outside_band(int count, int questions) {
  return 100 * count < kLeastKeyLengthPercent * questions || 100 * count > kMostKeyLengthPercent * questions;
}

std::string numbers_by_file(const std::map<std::string, std::vector<int>>& where) {
  std::string list;
  for (const auto& [file, numbers] : where) {
    list += list.empty() ? "" : "; ";
    list += file + " question" + (numbers.size() > 1 ? "s" : "");
    for (std::size_t i = 0; i < numbers.size(); ++i) list += (i ? ", " : " ") + std::to_string(numbers[i]);
  }
  return list.empty() ? "none" : list;
}

bool same_choices(const Question& a, const Question& b) {
  if (a.choices.size() != b.choices.size()) return false;
  for (std::size_t c = 0; c < a.choices.size(); ++c)
    if (a.choices[c].text != b.choices[c].text) return false;
  return true;
}

void check_key_length(const std::string& folder, const std::vector<Question>& questions, TestFigures& figures,
                      std::vector<Finding>& findings) {
  for (Kind kind : kKinds) {
    KeyLengthShare share{kind};
    std::map<std::string, std::vector<int>> longest, shortest;  // file name -> question numbers
    const Question* first = nullptr;
    for (const Question& q : questions) {
      if (q.kind != kind) continue;
      ++share.questions;
      if (first == nullptr) first = &q;
      share.judged = share.judged && same_choices(*first, q);
      const std::string file = fs::path(q.file).filename().string();
      if (key_stands_out(q, 1)) {
        ++share.key_longest;
        longest[file].push_back(q.number);
      }
      if (key_stands_out(q, -1)) {
        ++share.key_shortest;
        shortest[file].push_back(q.number);
      }
    }
    if (share.questions == 0) continue;
    // `judged` held "all alike" until here.
    share.judged = share.questions == 1 || !share.judged;
    figures.shares.push_back(share);
    if (!share.judged) continue;
    const auto judge = [&](Rule rule, int count, const char* what,
                           const std::map<std::string, std::vector<int>>& where) {
      if (!outside_band(count, share.questions)) return;
      findings.push_back(
          {rule, folder + ": " + std::string(kind_name(kind)) + ": the key is strictly the " + what +
                     " choice in " + std::to_string(count) + " of " + std::to_string(share.questions) +
                     " questions (" + percent(count, share.questions) + ", from " +
                     std::to_string(kLeastKeyLengthPercent) + " to " + std::to_string(kMostKeyLengthPercent) +
                     " %): " + numbers_by_file(where)});
    };
    judge(Rule::key_longest, share.key_longest, "longest", longest);
    judge(Rule::key_shortest, share.key_shortest, "shortest", shortest);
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

// ------------------------------------------------------------ form and tone

// Words of a text as a reader counts them: runs of letters and digits,
// lower case, little words included.
std::vector<std::string> running_words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (is_letter(c) || (c >= '0' && c <= '9')) {
      word += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (c != '\'' && !word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

int word_count(std::string_view text) {
  int n = 0;
  bool in_word = false;
  for (char c : text) {
    const bool part = c != ' ';
    if (part && !in_word) ++n;
    in_word = part;
  }
  return n;
}

std::vector<std::string_view> split_on(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at; (at = text.find(separator)) != std::string_view::npos;) {
    parts.push_back(text.substr(0, at));
    text.remove_prefix(at + separator.size());
  }
  parts.push_back(text);
  return parts;
}

// The shape of a choice: words per side of an analogy, per blank of a
// completion, in all of an antonym.
std::string shape(Kind kind, std::string_view text) {
  const std::string_view separator = kind == Kind::analogies ? ":" : "...";
  std::string s;
  for (std::string_view part : split_on(text, separator))
    s += (s.empty() ? "" : " / ") + std::to_string(word_count(part));
  return s;
}

// The tone of a word or words: the whole, else the first word with a tone
// when every word has one; nothing when a word has none.
std::optional<int> tone_of(std::string_view text, const Tones& tones) {
  if (const auto whole = tones.find(side_key(text)); whole != tones.end()) return whole->second;
  const std::vector<Word> words = content_words(text);
  if (words.empty()) return std::nullopt;
  int tone = 0;
  for (const Word& w : words) {
    const auto found = tones.find(w.key);
    if (found == tones.end()) return std::nullopt;
    if (tone == 0) tone = found->second;
  }
  return tone;
}

// An analogy pair's two sides: 1 of like tone, -1 of opposite tones, 0 when
// a side has none.
int pair_tone(std::string_view text, const Tones& tones) {
  const std::vector<std::string_view> sides = split_on(text, ":");
  if (sides.size() != 2) return 0;
  const int a = tone_of(sides[0], tones).value_or(0), b = tone_of(sides[1], tones).value_or(0);
  return a * b;
}

std::string tone_word(int tone) {
  return tone > 0 ? "positive" : tone < 0 ? "negative" : "neutral";
}

using Passages = std::map<std::string, std::set<std::string>>;  // part -> its passages' four-word runs

std::set<std::string> runs_of(const std::vector<std::string>& words, std::size_t n) {
  std::set<std::string> runs;
  for (std::size_t i = 0; i + n <= words.size(); ++i) {
    std::string run;
    for (std::size_t k = 0; k < n; ++k) run += (k ? " " : "") + words[i + k];
    runs.insert(run);
  }
  return runs;
}

constexpr std::size_t kCopiedRun = 4;

bool copies(std::string_view choice, const std::set<std::string>& passage_runs) {
  for (const std::string& run : runs_of(running_words(choice), kCopiedRun))
    if (passage_runs.contains(run)) return true;
  return false;
}

void check_odd_form_out(const std::vector<Question>& questions, const Tones& tones, const Passages& passages,
                        std::vector<Finding>& findings) {
  for (const Question& q : questions) {
    const Text& key = q.choices[static_cast<std::size_t>(q.key)];
    const auto finding = [&](const std::string& what) {
      findings.push_back({Rule::odd_form_out,
                          place(q, key.line) + ": " + label(q) + ": the key \"" + key.text + "\" " + what});
    };
    if (q.kind == Kind::antonyms || q.kind == Kind::analogies || q.kind == Kind::completions) {
      const std::string key_shape = shape(q.kind, key.text);
      std::set<std::string> others;
      for (std::size_t c = 0; c < q.choices.size(); ++c)
        if (static_cast<int>(c) != q.key) others.insert(shape(q.kind, q.choices[c].text));
      if (others.size() == 1 && !others.contains(key_shape))
        finding("is the only choice of " + key_shape + " words where the others have " + *others.begin());
    }
    if (q.kind == Kind::analogies) {
      const int key_tone = pair_tone(key.text, tones);
      int alike = 0, against = 0;
      for (std::size_t c = 0; c < q.choices.size(); ++c) {
        if (static_cast<int>(c) == q.key) continue;
        const int tone = pair_tone(q.choices[c].text, tones);
        alike += tone == key_tone;
        against += tone == -key_tone;
      }
      if (key_tone != 0 && alike == 0 && against >= 3)
        finding(std::string("is the only pair of ") + (key_tone < 0 ? "opposite" : "like") +
                " tones where the others pair " + (key_tone < 0 ? "like" : "opposite") + " tones");
    }
    if (q.kind == Kind::reading) {
      const auto found = passages.find(q.part);
      if (found == passages.end() || !copies(key.text, found->second)) continue;
      bool alone = true;
      for (std::size_t c = 0; c < q.choices.size(); ++c)
        if (static_cast<int>(c) != q.key && copies(q.choices[c].text, found->second)) alone = false;
      if (alone)
        finding("alone copies " + std::to_string(kCopiedRun) +
                " words running from the passages, where the others paraphrase");
    }
  }
}

void check_tones(const std::vector<Question>& questions, const Tones& tones, std::vector<Finding>& findings) {
  for (const Question& q : questions) {
    if (q.kind != Kind::antonyms) continue;
    std::vector<int> tone(q.choices.size(), 0);
    for (std::size_t c = 0; c < q.choices.size(); ++c) {
      const std::optional<int> t = tone_of(q.choices[c].text, tones);
      if (!t) {
        findings.push_back({Rule::toneless_word, place(q, q.choices[c].line) + ": " + label(q) + ": choice " +
                                                     kLetters[c] + " \"" + q.choices[c].text +
                                                     "\" has no tone in the word list"});
      }
      tone[c] = t.value_or(0);
    }
    const int key_tone = tone[static_cast<std::size_t>(q.key)];
    if (key_tone == 0) continue;
    int alike = 0, against = 0;
    for (std::size_t c = 0; c < q.choices.size(); ++c) {
      if (static_cast<int>(c) == q.key) continue;
      alike += tone[c] == key_tone;
      against += tone[c] == -key_tone;
    }
    if (alike == 0 && against >= 2) {
      const Text& key = q.choices[static_cast<std::size_t>(q.key)];
      findings.push_back({Rule::lone_tone, place(q, key.line) + ": " + label(q) + ": the key \"" + key.text +
                                               "\" is the only " + tone_word(key_tone) + " choice, with " +
                                               std::to_string(against) + " " + tone_word(-key_tone) +
                                               " ones"});
    }
  }
}

// Words a gloss shares with any plain sentence.
const std::set<std::string, std::less<>> kGlossCommon = {
    "someone", "something", "person", "people", "thing", "things", "make", "makes", "made",
    "way",     "others",    "other",  "more",   "less",  "much",   "many", "kind",  "act",
    "having",  "full",      "often",  "own",    "out",   "off",    "away", "state", "quality",
    "can",     "does",      "way",    "give",   "gives", "take",
};

// The stem's meaning as the key's explanation gives it: "Right. To dwindle
// is to grow gradually smaller or fewer, as ..." gives "grow gradually
// smaller or fewer".
std::string gloss_of(std::string_view why) {
  std::string_view t = why;
  if (t.starts_with("Right.")) t.remove_prefix(6);
  t = t.substr(0, std::min(t.find(". "), t.size()));
  std::size_t start = std::string_view::npos;
  for (std::string_view verb : {" means ", " is to ", " is "}) {
    if (const std::size_t at = t.find(verb); at != std::string_view::npos) {
      start = at + verb.size();
      break;
    }
  }
  if (start == std::string_view::npos) return {};
  t.remove_prefix(start);
  std::size_t end = t.size();
  for (std::string_view stop : {",", ";", ".", " as ", "("}) end = std::min(end, t.find(stop));
  return std::string(t.substr(0, end));
}

bool holds_number(std::string_view text, std::string_view number) {
  const auto is_part = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '/'; };
  for (std::size_t at = text.find(number); at != std::string_view::npos; at = text.find(number, at + 1)) {
    const bool open = at == 0 || !is_part(text[at - 1]);
    const std::size_t after = at + number.size();
    const bool close = after >= text.size() || !is_part(text[after]) ||
                       (text[after] == '.' && (after + 1 >= text.size() || text[after + 1] == ' '));
    if (open && close) return true;
  }
  return false;
}

void check_hints(const std::vector<Question>& questions, std::vector<Finding>& findings) {
  for (const Question& q : questions) {
    if (q.hint.text.empty()) continue;
    const Text& key = q.choices[static_cast<std::size_t>(q.key)];
    const auto finding = [&](Rule rule, const std::string& what) {
      findings.push_back({rule, place(q, q.hint.line) + ": " + label(q) + ": the hint " + what});
    };
    std::map<std::string, std::string> hint_words;
    for (const Word& w : content_words(q.hint.text)) hint_words.emplace(w.key, w.written);
    std::set<std::string> stem_words;
    for (const Word& w : content_words(q.stem.text)) stem_words.insert(w.key);
    if (q.kind == Kind::antonyms || q.kind == Kind::analogies || q.kind == Kind::completions) {
      for (const Word& w : content_words(key.text)) {
        const auto found = hint_words.find(w.key);
        if (found == hint_words.end() || stem_words.contains(w.key)) continue;
        finding(Rule::hint_gives_key, "holds \"" + found->second + "\" of the key \"" + key.text + "\"");
        break;
      }
    } else if (q.kind == Kind::math) {
      std::string number = key.text;
      while (!number.empty() && number.back() == ' ') number.pop_back();
      const bool numeric = number.find_first_of("0123456789") != std::string::npos;
      if (numeric && holds_number(q.hint.text, number) && !holds_number(q.stem.text, number))
        finding(Rule::hint_gives_key, "holds the key \"" + number + "\"");
    } else if (q.kind == Kind::reading) {
      const std::vector<std::string> key_words = running_words(key.text);
      const std::set<std::string> hint_runs = runs_of(running_words(q.hint.text), 3);
      for (const std::string& run : runs_of(key_words, 3)) {
        if (!hint_runs.contains(run)) continue;
        if (content_words(run).size() < 2) continue;
        finding(Rule::hint_gives_key, "holds \"" + run + "\" of the key \"" + key.text + "\"");
        break;
      }
    }
    if (q.kind == Kind::antonyms) {
      std::set<std::string> own = stem_words;
      for (const Word& w : content_words(key.text)) own.insert(w.key);
      for (const Word& w : content_words(gloss_of(q.why_key.text))) {
        std::string lower = w.written;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (own.contains(w.key) || kGlossCommon.contains(lower)) continue;
        const auto found = hint_words.find(w.key);
        if (found == hint_words.end()) continue;
        finding(Rule::hint_glosses_stem,
                "holds \"" + found->second + "\" of the stem's meaning \"" + gloss_of(q.why_key.text) + "\"");
        break;
      }
    }
  }
}

// The reading passages of each part: the directions file of the reading
// group beside the section files, its comment lines left out.
Passages read_passages(const fs::path& dir, const std::set<std::string>& parts) {
  Passages passages;
  for (const std::string& part : parts) {
    std::ifstream in(dir / ("MESS" + part + std::to_string(content::kReadingDirections) + ".txt"));
    if (!in) continue;
    std::string text, line;
    while (std::getline(in, line))
      if (!line.starts_with("#")) text += line + " ";
    passages[part] = runs_of(running_words(text), kCopiedRun);
  }
  return passages;
}

}  // namespace

Tones read_tones(const fs::path& path, std::vector<std::string>* bad_lines) {
  Tones tones;
  std::map<std::string, int> rated_at;
  std::ifstream in(path);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.empty()) continue;
    const std::size_t blank = line.rfind(' ');
    const std::string word = blank == std::string::npos ? "" : side_key(line.substr(0, blank));
    const std::string sign = blank == std::string::npos ? "" : line.substr(blank + 1);
    const std::string where = path.string() + ":" + std::to_string(number) + ": " + line;
    if (word.empty() || (sign != "+" && sign != "-" && sign != "0")) {
      if (bad_lines != nullptr) bad_lines->push_back(where + ": not \"word +\", \"word -\" or \"word 0\"");
      continue;
    }
    // Forms of one word share a rating ("fortify", "fortified"); a second
    // rating that differs would silently win over the first.
    const int tone = sign == "+" ? 1 : sign == "-" ? -1 : 0;
    if (const auto [first, fresh] = rated_at.emplace(word, number); !fresh && tones[word] != tone) {
      if (bad_lines != nullptr)
        bad_lines->push_back(where + ": rated otherwise on line " + std::to_string(first->second));
      continue;
    }
    tones[word] = tone;
  }
  return tones;
}

std::string_view rule_name(Rule rule) {
  switch (rule) {
    case Rule::unreadable: return "unreadable";
    case Rule::key_longest: return "key_longest";
    case Rule::key_shortest: return "key_shortest";
    case Rule::repeated_pair: return "repeated_pair";
    case Rule::choice_repeats_stem: return "choice_repeats_stem";
    case Rule::odd_form_out: return "odd_form_out";
    case Rule::lone_tone: return "lone_tone";
    case Rule::toneless_word: return "toneless_word";
    case Rule::hint_gives_key: return "hint_gives_key";
    case Rule::hint_glosses_stem: return "hint_glosses_stem";
  }
  return "?";
}

std::string counts_text(const CueCheck& check) {
  std::map<Rule, int> counts;
  for (const Finding& f : check.findings) ++counts[f.rule];
  std::string list;
  for (const auto& [rule, n] : counts)
    list += (list.empty() ? "" : ", ") + std::string(rule_name(rule)) + " " + std::to_string(n);
  return "findings: " + std::to_string(check.findings.size()) + (list.empty() ? "" : " (" + list + ")") +
         "\n";
}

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

CueCheck check_sources(const fs::path& source_root, const Tones& tones) {
  CueCheck check;
  for (const fs::path& dir : sorted_entries(source_root)) {
    if (!fs::is_directory(dir)) continue;
    const std::string folder = dir.filename().string();
    std::vector<Question> questions;
    bool has_sections = false;
    for (const fs::path& file : sorted_entries(dir)) {
      std::smatch m;
      const std::string name = file.filename().string();
      if (!fs::is_regular_file(file) || !std::regex_match(name, m, kSectionFile)) continue;
      has_sections = true;
      read_questions(file, folder + "/" + name, m[1].str(), std::stoi(m[2].str()), questions, check.findings);
    }
    if (!has_sections) continue;
    TestFigures figures{folder, {}};
    std::set<std::string> parts;
    for (const Question& q : questions) parts.insert(q.part);
    check_key_length(folder, questions, figures, check.findings);
    check_repeated_pairs(questions, check.findings);
    check_choices_repeat_stem(questions, check.findings);
    check_odd_form_out(questions, tones, read_passages(dir, parts), check.findings);
    check_tones(questions, tones, check.findings);
    check_hints(questions, check.findings);
    check.tests.push_back(std::move(figures));
  }
  return check;
}

std::string figures_text(const CueCheck& check) {
  std::string text = "Key strictly the longest and strictly the shortest choice, per test and kind (from " +
                     std::to_string(kLeastKeyLengthPercent) + " to " + std::to_string(kMostKeyLengthPercent) +
                     " %):\n";
  for (const TestFigures& t : check.tests) {
    for (const KeyLengthShare& s : t.shares) {
      char line[200];
      const auto mark = [&s](int n) {
        return !s.judged                                        ? ""
               : 100 * n < kLeastKeyLengthPercent * s.questions ? " too few"
               : 100 * n > kMostKeyLengthPercent * s.questions  ? " too many"
                                                                : "";
      };
      std::snprintf(line, sizeof line,
                    "  %-10s %-12s longest %3d of %3d %7s%-9s shortest %3d of %3d %7s%s%s\n",
                    t.folder.c_str(), std::string(kind_name(s.kind)).c_str(), s.key_longest, s.questions,
                    percent(s.key_longest, s.questions).c_str(), mark(s.key_longest), s.key_shortest,
                    s.questions, percent(s.key_shortest, s.questions).c_str(), mark(s.key_shortest),
                    s.judged ? "" : "  (same choices throughout: not judged)");
      text += line;
    }
  }
  return text;
}

}  // namespace pacemark::cuecheck
