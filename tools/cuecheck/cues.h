// The measurable cue rules of the test content: answers a test-wise student
// could pick without knowing the words. Each folder under the source root
// that holds section files is one test; its parts are pooled per kind of
// question.
//
// 1. Key length, both ways: per test and kind, the key strictly longer (in
//    characters) than every other choice in at least 10 % and at most 30 %
//    of the questions, and the same for strictly shorter. Above the band
//    "pick the longest" beats chance; below it "never the longest" drops a
//    choice for free, which under the quarter-point penalty makes every
//    guess pay. A kind whose questions all offer the same choices (the
//    comparisons' four statements) is shown but not judged.
// 2. Repeated pairs: the pairs of a question are, for an antonym, {stem word,
//    key}; for an analogy, its stem pair and its key pair (unordered). A
//    finding is two questions of a test that share a pair, or share a word
//    of their pairs: one question then hints at the answer of the other, as
//    an analogy keyed "thrifty : extravagant" does for the antonym FRUGAL
//    keyed "extravagant". The wrong choices have no pairs.
// 3. A choice that repeats the stem: for antonyms and analogies, a choice
//    with a word of the stem; for completions, a choice with a word of the
//    sentence. Such a choice is either a giveaway or an easy discard.
// 4. The key the odd one out in form, where the other choices all share
//    one: an antonym key of two words among single words, an analogy key of
//    another shape ("a : b c" among "a : b"), a completion key with more
//    words in a blank; an analogy key whose two words have opposite tones
//    among pairs of like tone, or the reverse; a reading key that alone
//    copies four words running from the passages.
// 5. The lone tone (antonyms): the key the only positive word while at
//    least two other choices are negative, or the reverse. Every antonym
//    choice must have a tone in the word list, so that a new word cannot
//    slip past the rule.
// 6. A hint that answers: a hint holding a word of the key that its stem
//    does not hold (antonyms, analogies, completions), the key's number
//    (math), or three words running of the key (reading); and an antonym
//    hint holding a word of the stem's meaning as the key's explanation
//    gives it ("To dwindle is to grow smaller ...").
//
// Words compare after normalize_word(); little words ("the", "of", ...) are
// never counted as repeats.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pacemark::cuecheck {

enum class Kind { antonyms, completions, analogies, reading, math, comparisons };
inline constexpr Kind kKinds[] = {Kind::antonyms, Kind::completions, Kind::analogies,
                                  Kind::reading,  Kind::math,        Kind::comparisons};
std::string_view kind_name(Kind kind);

inline constexpr int kLeastKeyLengthPercent = 10;
inline constexpr int kMostKeyLengthPercent = 30;

// Lower case, letters only, with a plural, -ing or -ed ending and a final
// "e" or doubled consonant taken off, so that "abate", "abated", "abates"
// and "abating" compare equal.
std::string normalize_word(std::string_view word);

// The tone of words: +1 praise or gain, -1 blame or loss, 0 neither. Keys
// are normalize_word() forms.
using Tones = std::map<std::string, int, std::less<>>;

// A word list of lines "word +", "word -" or "word 0"; '#' starts a comment.
// A line of another form is skipped and named in `bad_lines`.
Tones read_tones(const std::filesystem::path& path, std::vector<std::string>* bad_lines = nullptr);

// How many questions of one kind a test has, and how many of them have a key
// strictly longer, or strictly shorter, than every other choice.
struct KeyLengthShare {
  Kind kind;
  int key_longest = 0;
  int key_shortest = 0;
  int questions = 0;
  bool judged = true;  // false when every question offers the same choices
};

struct TestFigures {
  std::string folder;                  // the test's folder name under the source root
  std::vector<KeyLengthShare> shares;  // in the order of kKinds, kinds the test has
};

// Which rule a finding breaks; `unreadable` is a section file the check
// cannot place in a test.
enum class Rule {
  unreadable,
  key_longest,
  key_shortest,
  repeated_pair,
  choice_repeats_stem,
  odd_form_out,
  lone_tone,
  toneless_word,
  hint_gives_key,
  hint_glosses_stem,
};

std::string_view rule_name(Rule rule);

struct Finding {
  Rule rule;
  // "folder/file:line: what", or "folder: kind: ... file questions ..." for a
  // share that pools files; every one names the test folder and file.
  std::string text;
};

struct CueCheck {
  std::vector<TestFigures> tests;
  std::vector<Finding> findings;  // test by test, rule by rule
};

// Checks every folder directly under `source_root` that holds section files
// ("5A-1.txt", "6B-5.txt", ...), with the tones of `tones`.
CueCheck check_sources(const std::filesystem::path& source_root, const Tones& tones);

// The key-length shares of each kind of each test, one line each.
std::string figures_text(const CueCheck& check);

// How many findings each rule has, on one line: "findings: 3 (key_longest 1,
// hint_gives_key 2)".
std::string counts_text(const CueCheck& check);

}  // namespace pacemark::cuecheck
