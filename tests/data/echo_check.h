// Items of different tests that are too close: a student who took one test
// meets the other's item as a repeat, or as a near one whose answer they
// remember rather than work out. Each folder under the source root that
// holds section files is one test (as for the cue check); items compare only
// with items of the same kind in another test.
//
// - Antonyms: the same stem word, or one's stem word the other's key (the
//   pair turned round).
// - Analogies: the same stem pair, or one's stem pair the other's key pair,
//   in either order.
// - Every kind: the words of stem and key overlap by kMostWordOverlap or more
//   (shared words over all words of the two, at least kLeastSharedWords of
//   them; little words and the questions' own wording left out, words
//   compared in their normalised form, numbers counted as words). Math and
//   comparisons, whose few words of geometry recur in every test, by
//   kMostMathWordOverlap with kLeastSharedMathWords, their numbers aside.
// - Math and comparisons: the same wording with other numbers, a run of
//   kLeastSameWordingRun or more words in a row, numbers aside, that is three
//   quarters of the shorter stem or more and holds kLeastSharedWords words
//   that can echo (not "Column A: 3/4 Column B: 5/7"). A name of capitals
//   ("ABC") tells nothing in math.
// - Math and comparisons: the same numbers in the stem (two or more, in any
//   order) with words that overlap by kLeastSameNumbersWording or more.
// - Reading passages: a run of kLongestSharedRun + 1 or more words in a row
//   that two passages share.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pacemark::datatest {

inline constexpr double kMostWordOverlap = 0.5;
inline constexpr std::size_t kLeastSharedWords = 3;
inline constexpr double kMostMathWordOverlap = 0.6;
inline constexpr std::size_t kLeastSharedMathWords = 4;
inline constexpr std::size_t kLeastSameWordingRun = 8;
inline constexpr double kLeastSameNumbersWording = 0.25;
inline constexpr int kLongestSharedRun = 7;

enum class EchoRule { same_word, same_pair, word_overlap, same_numbers, same_wording, shared_run };

struct Echo {
  EchoRule rule;
  // "test-one/5A-1.txt:12 (5A question 3)", or for a passage
  // "test-one/MESS5A7.txt:18 (Passage 1)"; the tests in the order of their
  // folders' names.
  std::string first;
  std::string second;
  std::string why;  // what they share, for the writer
};

struct EchoCheck {
  std::vector<std::string> tests;  // the folders compared
  int items = 0;                   // questions read, every test together
  int passages = 0;
  std::vector<Echo> echoes;
};

EchoCheck check_echoes(const std::filesystem::path& source_root);

// "same_word", "word_overlap", ...
std::string_view echo_rule_name(EchoRule rule);

// One line an echo: "same_word: test-one/... ~ test-two/...: why".
std::string echoes_text(const EchoCheck& check);

}  // namespace pacemark::datatest
