// The measurable cue rules of the test content: answers a test-wise student
// could pick without knowing the words. Each folder under the source root
// that holds section files is one test; its parts are pooled per kind of
// question.
//
// 1. Key is the longest: per test and kind, at most 25 % of the questions may
//    have a key that is strictly longer (in characters) than every other
//    choice, or "pick the longest" beats chance.
// 2. Repeated pairs: the pairs of a question are, for an antonym, {stem word,
//    key}; for an analogy, its stem pair and its key pair (unordered). A
//    finding is two questions of a test that share a pair, or share a word
//    of their pairs: one question then hints at the answer of the other, as
//    an analogy keyed "thrifty : extravagant" does for the antonym FRUGAL
//    keyed "extravagant". The wrong choices have no pairs.
// 3. A choice that repeats the stem: for antonyms and analogies, a choice
//    with a word of the stem; for completions, a choice with a word of the
//    sentence. Such a choice is either a giveaway or an easy discard.
//
// Words compare after normalize_word(); little words ("the", "of", ...) are
// never counted as repeats.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pacemark::cuecheck {

enum class Kind { antonyms, completions, analogies, reading, math, comparisons };
inline constexpr Kind kKinds[] = {Kind::antonyms, Kind::completions, Kind::analogies,
                                  Kind::reading,  Kind::math,        Kind::comparisons};
std::string_view kind_name(Kind kind);

inline constexpr int kMostKeyLongestPercent = 25;

// Lower case, letters only, with a plural, -ing or -ed ending and a final
// "e" or doubled consonant taken off, so that "abate", "abated", "abates"
// and "abating" compare equal.
std::string normalize_word(std::string_view word);

// How many questions of one kind a test has, and how many of them have a key
// strictly longer than every other choice.
struct KeyLongestShare {
  Kind kind;
  int key_longest = 0;
  int questions = 0;
};

struct TestFigures {
  std::string folder;                   // the test's folder name under the source root
  std::vector<KeyLongestShare> shares;  // in the order of kKinds, kinds the test has
};

// Which rule a finding breaks; `unreadable` is a section file the check
// cannot place in a test.
enum class Rule { unreadable, key_longest, repeated_pair, choice_repeats_stem };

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
// ("5A-1.txt", "6B-5.txt", ...).
CueCheck check_sources(const std::filesystem::path& source_root);

// The key-is-longest share of each kind of each test, one line each.
std::string figures_text(const CueCheck& check);

}  // namespace pacemark::cuecheck
