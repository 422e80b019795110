// The cue rules on small source folders, each rule finding what it should and
// nothing more, and then over the real content under data/source.
#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "content/tests/test-one.h"
#include "fixture.h"
#include "tools/cuecheck/cues.h"

namespace pacemark::datatest {
namespace {

namespace fs = std::filesystem;
using cuecheck::Rule;

// Files by their path under the source root ("alpha/5A-1.txt").
using Sources = std::map<std::string, std::string>;

// with_keys() looks for this character written out as "key: ?", so the two must change together.
constexpr char kKeyOfThePart = '?';

// A question with its choices in letter order. Eight lines: "@question", the
// stem on the second, choice A on the third ... E on the seventh (six lines
// without E), then the key, which check() fills in from Test One's key for
// the file's part, so the fixtures' keys are the ones the comments name.
std::string question(int number, const std::string& stem, const std::vector<std::string>& choices) {
  std::string s = "@question " + std::to_string(number) + "\nstem: " + stem + "\n";
  // Five letters, so a caller may give at most five choices. Fewer leave the later lines out and
  // move the key line up: a comparison with four choices has its key on the seventh line.
  const char* letters[] = {"A", "B", "C", "D", "E"};
  for (std::size_t c = 0; c < choices.size(); ++c) s += std::string(letters[c]) + ": " + choices[c] + "\n";
  return s + "key: " + kKeyOfThePart + "\n";
}

// The text with every "key: ?" given the key of its question in Test One's
// part A (files 5A-*) or part B.
std::string with_keys(const std::string& name, std::string text) {
  // Only a name with "5B-" in it takes part B's key; any other name, the odd "9Z-1.txt" among
  // them, takes part A's. Files of directions or passages have no "key: ?" line and pass through
  // unchanged.
  const std::string_view key =
      name.find("5B-") != std::string::npos ? content::kProfile5B.answer_key : content::kProfile5A.answer_key;
  // 0 until the first "@question" line, so a key line before it would keep its question mark.
  int number = 0;
  // at stands on the first character of a line at each turn, so both comparisons match only at a
  // line's start and not inside a stem or a choice.
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    // The marker with its space is ten characters long, so the number begins at at + 10, and atoi
    // stops at the line's end.
    if (text.compare(at, 10, "@question ") == 0) number = std::atoi(text.c_str() + at + 10);
    // Question numbers count from 1 and the key string from 0: question 2 of part A takes key[1],
    // a D. A number beyond the key leaves the question mark standing instead of reading past the
    // end.
    if (text.compare(at, 6, "key: ?") == 0 && number >= 1 && number <= static_cast<int>(key.size()))
      text[at + 5] = key[static_cast<std::size_t>(number - 1)];
    // Without this stop, a last line with no line end would give npos, and npos + 1 is 0, so the
    // walk would start again at the top and never finish.
    if (text.find('\n', at) == std::string::npos) break;
  }
  return text;
}

// A question whose choices are words of the given lengths.
std::string sized(int number, const std::vector<std::size_t>& lengths) {
  // Lengths are in letter order, so {3, 6, 3, 3, 3} makes B the one long choice. Whether that is
  // the key depends on the question number: it is for question 1 of part A, keyed B, and not for
  // question 2, keyed D.
  std::vector<std::string> choices;
  for (std::size_t length : lengths) choices.push_back(std::string(length, 'x'));
  return question(number, "STEM", choices);
}

// The tones the fixtures' antonym words have.
// Tones as the word list gives them, each word in its normal form.
cuecheck::Tones tones(const std::vector<std::pair<std::string, int>>& words) {
  // Builds the same keys as the word list reader, which WordListOfTones checks by comparing the
  // two. A word of many parts is cut at spaces and hyphens, each part is normalized, and the parts
  // are joined by single spaces, so "well-mannered" becomes one entry of two parts.
  cuecheck::Tones t;
  for (const auto& [written, tone] : words) {
    std::string key, word;
    // The added space closes the last part; without it that part would never reach the key.
    for (char c : written + " ") {
      if (c != ' ' && c != '-') {
        word += c;
        continue;
      }
      key += (key.empty() ? "" : " ") + cuecheck::normalize_word(word);
      word.clear();
    }
    // Two words with the same normal form share one entry, and the later tone wins.
    t[key] = tone;
  }
  return t;
}

// -1 is negative, 1 positive and 0 neutral. The list holds the words that the tone cases and the
// opposite pairs of the odd-form cases rely on. "zany" has to stay out of it, because a case below
// needs a word without a tone. Many other fixture words are missing too; that does no harm, since
// run_cases() looks at the findings of one rule only.
const cuecheck::Tones kTones = tones({
    {"gloomy", -1},
    {"sullen", -1},
    {"sad", -1},
    {"idle", -1},
    {"timid", -1},
    {"shy", -1},
    {"cowardly", -1},
    {"cheerful", 1},
    {"calm", 1},
    {"bold", 1},
    {"daring", 1},
    {"brave", 1},
    {"serene", 1},
    {"old", 0},
    {"rare", 0},
    {"far", 0},
    {"well-mannered", 1},
});

// Writes the sources below root, with their keys filled in, and runs the whole check over the
// folder tree. Nothing is removed first, so root must be empty or files of an earlier call would
// count as well.
cuecheck::CueCheck check(const TempDir& root, const Sources& sources) {
  for (const auto& [name, text] : sources) {
    // The names carry a folder, such as "alpha", which has to exist before the file can be
    // written. A folder already made for an earlier file is no error.
    fs::create_directories((root / name).parent_path());
    write_file(root / name, with_keys(name, text));
  }
  return cuecheck::check_sources(root.path(), kTones);
}

// Every share of every test as "folder kind longest shortest of n".
std::vector<std::string> figures(const cuecheck::CueCheck& c) {
  // One line for each kind in each test, such as "alpha antonyms 1 1 of 5": one key strictly
  // longest, one strictly shortest, five questions. A share that the rules do not judge says so at
  // the end. The order is the checker's own, so the cases hold it to that order too.
  std::vector<std::string> lines;
  for (const auto& t : c.tests)
    for (const auto& s : t.shares)
      lines.push_back(t.folder + " " + std::string(cuecheck::kind_name(s.kind)) + " " +
                      std::to_string(s.key_longest) + " " + std::to_string(s.key_shortest) + " of " +
                      std::to_string(s.questions) + (s.judged ? "" : " not judged"));
  return lines;
}

// Compares the normal forms of two words with each other and not with a written-out stem, so the
// form itself may change as long as words that belong together still meet. The pairs cover a
// dropped e (abating), a doubled consonant (running, stopped), y turned to i (carries) and an es
// ending (boxes), while "passed" must still meet "pass" with its own double letter.
TEST(CueCheck, NormalizedWordsDropCaseAndSimpleEndings) {
  struct Case {
    const char* word;
    const char* same_as;
  };
  for (const Case& c : std::vector<Case>{{"ABATE", "abate"},
                                         {"abated", "abate"},
                                         {"abates", "abate"},
                                         {"abating", "abate"},
                                         {"running", "run"},
                                         {"stopped", "stop"},
                                         {"carries", "carry"},
                                         {"carried", "carry"},
                                         {"boxes", "box"},
                                         {"passed", "pass"},
                                         {"rains", "rain"}}) {
    EXPECT_EQ(cuecheck::normalize_word(c.word), cuecheck::normalize_word(c.same_as)) << c.word;
  }
  // Words that must stay apart, or the repeat rules would report false matches: a common beginning
  // is not enough, a prefix such as "in" counts, "bus" keeps its s, and a final y is not cut from
  // "thrifty".
  struct Apart {
    const char* one;
    const char* other;
  };
  for (const Apart& c : std::vector<Apart>{{"abate", "abandon"},
                                           {"abate", "abatement"},
                                           {"diffident", "different"},
                                           {"indifferent", "different"},
                                           {"bus", "bu"},
                                           {"thrifty", "thrift"}}) {
    EXPECT_NE(cuecheck::normalize_word(c.one), cuecheck::normalize_word(c.other)) << c.one << " " << c.other;
  }
}

// One row of the tables below, filled in field order: label, files, figures, findings.
struct Case {
  const char* what;
  Sources sources;
  std::vector<std::string> figures;   // empty: not looked at
  // Unlike figures, an empty list here is compared: it says that the rule must find nothing.
  std::vector<std::string> findings;  // of the rule under test
};

// Each case in a source root of its own; the findings of other rules than
// `rule` are left out, so a fixture need not dodge them all.
void run_cases(Rule rule, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Puts the row's label into a failure message; the line number alone would be the same for
    // each row.
    SCOPED_TRACE(c.what);
    // A new folder for each row, removed at the end of the turn, so no row's files enter the next
    // row's shares.
    const TempDir root;
    const cuecheck::CueCheck result = check(root, c.sources);
    if (!c.figures.empty()) {
      EXPECT_EQ(figures(result), c.figures);
    }
    // Only the text of the rule under test is kept. The same fixture can therefore serve two
    // rules: one long key and one short key in five questions appear in both tests of length.
    std::vector<std::string> findings;
    for (const cuecheck::Finding& f : result.findings)
      if (f.rule == rule) findings.push_back(f.text);
    EXPECT_EQ(findings, c.findings);
  }
}

// Part A: 1-10 antonyms (keys B D E D C ...), 11-15 completions, 16-25
// analogies, 26-40 reading, 48-67 comparisons (four choices, 48 keyed C, 49
// A, 50 B, 51 A). Part B: 1 antonym keyed E.
const std::string kEven = sized(3, {3, 3, 3, 3, 3}) + sized(4, {3, 3, 3, 3, 3}) + sized(5, {3, 3, 3, 3, 3});

// In the first row question 1, keyed B, has its key at 6 letters against 3, and question 2, keyed
// D, has its key at 1 against 3. With the three even questions that is 1 of 5 each way, 20 %,
// inside the band. Making D long as well gives 2 of 5, 40 %, and evening out question 1 gives 0 %;
// both are findings. Strictly means alone: a key of 6 beside another choice of 6 counts for
// neither figure.
TEST(CueCheck, KeyStrictlyLongestFromATenthToThreeTenthsPerKind) {
  // In the row with four choices, question 48, keyed C, has the longest key and 49, keyed A, the
  // shortest; the 6 letters of choice B in 49 belong to a wrong choice and do not count. That is 1
  // of 5 each. In the row after it all three questions have the same choices. The share is 1 of 3,
  // above 30 %, yet there is no finding, because lengths that never change tell nothing about the
  // key.
  run_cases(
      Rule::key_longest,
      {
          {"one key of five the longest and one the shortest lie in the band",
           {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 1, 3}) + kEven}},
           {"alpha antonyms 1 1 of 5"},
           {}},
          {"two of five are too many: the finding names the test, the files and the questions",
           {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 6, 3}) + kEven}},
           {"alpha antonyms 2 0 of 5"},
           {"alpha: antonyms: the key is strictly the longest choice in 2 of 5 questions (40.0 %, from "
            "10 to 30 %): 5A-1.txt questions 1, 2"}},
          {"none at all is too few: a student learns never to pick the longest",
           {{"alpha/5A-1.txt", sized(1, {3, 3, 3, 3, 3}) + sized(2, {3, 3, 3, 1, 3}) + kEven}},
           {"alpha antonyms 0 1 of 5"},
           {"alpha: antonyms: the key is strictly the longest choice in 0 of 5 questions (0.0 %, from "
            "10 to 30 %): none"}},
          {"a key as long as another choice is neither the longest nor the shortest",
           {{"alpha/5A-1.txt", sized(1, {3, 6, 6, 3, 3}) + sized(2, {3, 3, 6, 1, 1})}},
           {"alpha antonyms 0 0 of 2"},
           {"alpha: antonyms: the key is strictly the longest choice in 0 of 2 questions (0.0 %, from "
            "10 to 30 %): none"}},
          {"the two parts of a test pool per kind",
           {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 1, 3})},
            {"alpha/5B-4.txt", sized(1, {3, 3, 3, 3, 6}) + sized(2, {3, 3, 3, 3, 3})}},
           {"alpha antonyms 2 1 of 4"},
           {"alpha: antonyms: the key is strictly the longest choice in 2 of 4 questions (50.0 %, from "
            "10 to 30 %): 5A-1.txt question 1; 5B-4.txt question 1"}},
          {"the kind is the group the question is in",
           {{"alpha/5A-1.txt",
             sized(10, {3, 1, 3, 6, 3}) + sized(11, {3, 3, 6, 3, 3}) + sized(26, {3, 3, 1, 3, 3})}},
           {"alpha antonyms 1 0 of 1", "alpha completions 1 0 of 1", "alpha reading 0 1 of 1"},
           {"alpha: antonyms: the key is strictly the longest choice in 1 of 1 questions (100.0 %, "
            "from 10 to 30 %): 5A-1.txt question 10",
            "alpha: completions: the key is strictly the longest choice in 1 of 1 questions (100.0 %, "
            "from 10 to 30 %): 5A-1.txt question 11",
            "alpha: reading: the key is strictly the longest choice in 0 of 1 questions (0.0 %, "
            "from 10 to 30 %): none"}},
          {"a four-choice comparison weighs its four choices",
           {{"alpha/5A-2.txt", sized(48, {3, 3, 6, 3}) + sized(49, {1, 6, 3, 3}) + sized(50, {3, 3, 3, 3}) +
                                   sized(51, {3, 3, 3, 3}) + sized(52, {3, 3, 3, 3})}},
           {"alpha comparisons 1 1 of 5"},
           {}},
          {"comparisons that all offer the same four statements are shown but not judged",
           {{"alpha/5A-2.txt", sized(48, {3, 3, 6, 3}) + sized(49, {3, 3, 6, 3}) + sized(50, {3, 3, 6, 3})}},
           {"alpha comparisons 1 0 of 3 not judged"},
           {}},
          {"each test folder has figures of its own",
           {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 1, 3}) + kEven},
            {"beta/5A-1.txt", sized(1, {3, 3, 3, 3, 3}) + sized(2, {3, 3, 3, 1, 3}) + kEven}},
           {"alpha antonyms 1 1 of 5", "beta antonyms 0 1 of 5"},
           {"beta: antonyms: the key is strictly the longest choice in 0 of 5 questions (0.0 %, from "
            "10 to 30 %): none"}},
      });
}

// The mirror of the test before, with the same band. Keys B of question 1 and D of question 2 at 1
// letter against 3 give 2 of 5, 40 %. A long key does not help this figure: with one long key and
// no short one it stays at 0 %, which is too few.
TEST(CueCheck, KeyStrictlyShortestFromATenthToThreeTenthsPerKind) {
  // In the last row the file holds a backslash and an n between two letters. Counted as written,
  // that key would have 4 characters and be the longest; without the row end it has 2 against 3
  // and is the shortest. The expected figures, 1 and 1, hold only for the second way of counting.
  run_cases(
      Rule::key_shortest,
      {
          {"one of five the shortest lies in the band",
           {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 1, 3}) + kEven}},
           {"alpha antonyms 1 1 of 5"},
           {}},
          {"two of five the shortest are too many",
           {{"alpha/5A-1.txt", sized(1, {3, 1, 3, 3, 3}) + sized(2, {3, 3, 3, 1, 3}) + kEven}},
           {"alpha antonyms 0 2 of 5"},
           {"alpha: antonyms: the key is strictly the shortest choice in 2 of 5 questions (40.0 %, from "
            "10 to 30 %): 5A-1.txt questions 1, 2"}},
          {"none the shortest is too few: a student learns never to pick the shortest",
           {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 3, 3}) + kEven}},
           {"alpha antonyms 1 0 of 5"},
           {"alpha: antonyms: the key is strictly the shortest choice in 0 of 5 questions (0.0 %, from "
            "10 to 30 %): none"}},
          {"a row end written as \\n is no character of the choice",
           {{"alpha/5A-1.txt",
             sized(1, {3, 6, 3, 3, 3}) + question(2, "STEM", {"xxx", "xxx", "xxx", "x\\nx", "xxx"}) + kEven}},
           {"alpha antonyms 1 1 of 5"},
           {}},
      });
}

// The first question of a file on lines 1-7, the second on 8-14. Keys:
// part A 1 B, 2 D, 16 C, 17 C; part B 36 C.
TEST(CueCheck, PairRepeatedAcrossQuestionsOfATest) {
  const std::string frugal =
      question(2, "FRUGAL", {"thrifty", "hungry", "careful", "extravagant", "fruitful"});
  run_cases(
      Rule::repeated_pair,
      {
          {"an analogy's key pair is an antonym's stem and key, reversed and in other case",
           {{"alpha/5A-1.txt", frugal + question(16, "HAMMER : NAIL ::",
                                                 {"saw : board", "clock : alarm", "Extravagant : frugal",
                                                  "ruler : pencil", "pen : ink"})}},
           {},
           {"alpha/5A-1.txt:13: 5A question 16: key pair \"Extravagant : frugal\" repeats the stem and key "
            "\"FRUGAL / extravagant\" of 5A question 2 (alpha/5A-1.txt:2)"}},
          {"an analogy's stem pair comes back as a key pair in the other part, in plural",
           {{"alpha/5A-1.txt",
             question(16, "HAMMER : NAIL ::",
                      {"saw : board", "clock : alarm", "scale : weight", "ruler : pencil", "pen : ink"})},
            {"alpha/5B-4.txt",
             question(36, "VERTEBRA : SPINE ::",
                      {"leaf : tree", "key : lock", "nails : hammers", "wave : sea", "hour : day"})}},
           {},
           {"alpha/5B-4.txt:5: 5B question 36: key pair \"nails : hammers\" repeats the stem pair "
            "\"HAMMER : NAIL ::\" of 5A question 16 (alpha/5A-1.txt:2)"}},
          {"an analogy's key word is an antonym's stem word",
           {{"alpha/5A-1.txt",
             question(1, "ABATE", {"diminish", "intensify", "conceal", "negotiate", "abandon"}) +
                 question(
                     16, "STORM : CALM ::",
                     {"saw : board", "clock : alarm", "fever : abating", "ruler : pencil", "pen : ink"})}},
           {},
           {"alpha/5A-1.txt:13: 5A question 16: key pair \"fever : abating\" shares the word \"abating\" "
            "with the stem "
            "and key \"ABATE / intensify\" of 5A question 1 (alpha/5A-1.txt:2)"}},
          {"an antonym's stem is another antonym's key",
           {{"alpha/5A-1.txt",
             question(1, "SCANTY", {"meager", "plentiful", "narrow", "careless", "hidden"}) +
                 question(2, "PLENTIFUL", {"abundant", "ample", "lavish", "sparse", "rich"})}},
           {},
           {"alpha/5A-1.txt:10: 5A question 2: stem and key \"PLENTIFUL / sparse\" shares the word "
            "\"PLENTIFUL\" with "
            "the stem and key \"SCANTY / plentiful\" of 5A question 1 (alpha/5A-1.txt:2)"}},
          {"an analogy's key word is an antonym's key",
           {{"alpha/5A-1.txt",
             frugal + question(16, "CAUTIOUS : RECKLESS ::",
                               {"timid : shy", "careful : attentive", "thrifty : extravagant",
                                "brave : heroic", "quick : hasty"})}},
           {},
           {"alpha/5A-1.txt:13: 5A question 16: key pair \"thrifty : extravagant\" shares the word "
            "\"extravagant\" with "
            "the stem and key \"FRUGAL / extravagant\" of 5A question 2 (alpha/5A-1.txt:2)"}},
          {"two analogies share a word of their keys, and one of a stem: a finding for each word",
           {{"alpha/5A-1.txt",
             question(16, "HAMMER : NAIL ::",
                      {"saw : board", "clock : alarm", "scale : weight", "ruler : pencil", "pen : ink"}) +
                 question(17, "UMBRELLA : RAIN ::",
                          {"coat : pocket", "window : light", "hammer : weights", "helmet : bicycle",
                           "fence : garden"})}},
           {},
           {"alpha/5A-1.txt:13: 5A question 17: key pair \"hammer : weights\" shares the word \"hammer\" "
            "with the stem "
            "pair \"HAMMER : NAIL ::\" of 5A question 16 (alpha/5A-1.txt:2)",
            "alpha/5A-1.txt:13: 5A question 17: key pair \"hammer : weights\" shares the word \"weights\" "
            "with the key "
            "pair \"scale : weight\" of 5A question 16 (alpha/5A-1.txt:5)"}},
          {"a pair among the wrong choices is no repeat",
           {{"alpha/5A-1.txt", frugal + question(16, "HAMMER : NAIL ::",
                                                 {"frugal : extravagant", "clock : alarm", "scale : weight",
                                                  "ruler : pencil", "pen : ink"})}},
           {},
           {}},
          {"words alike only in their first letters are no repeat",
           {{"alpha/5A-1.txt",
             question(1, "ABATE", {"diminish", "intensify", "conceal", "negotiate", "abandon"}) +
                 question(16, "STORM : CALM ::",
                          {"saw : board", "clock : alarm", "abandonment : abatement", "ruler : pencil",
                           "pen : ink"})}},
           {},
           {}},
          {"a completion's sentence holds no pair",
           {{"alpha/5A-1.txt", frugal + question(11, "The frugal family spent _____ on the feast.",
                                                 {"nothing", "little", "extravagantly", "much", "freely"})}},
           {},
           {}},
          {"two tests do not meet",
           {{"alpha/5A-1.txt", frugal},
            {"beta/5A-1.txt", question(16, "HAMMER : NAIL ::",
                                       {"saw : board", "clock : alarm", "extravagant : frugal",
                                        "ruler : pencil", "pen : ink"})}},
           {},
           {}},
      });
}

// The rule looks at each choice, not at the key alone: question 1 is keyed B and the finding is
// about C. What counts as the stem depends on the kind: the one word of an antonym, either word of
// an analogy, or the words of a completion's sentence. Reading questions are left out, since their
// choices may well use the question's words.
TEST(CueCheck, ChoiceRepeatsTheStem) {
  run_cases(
      Rule::choice_repeats_stem,
      {
          {"an antonym's choice is its stem word with an ending",
           {{"alpha/5A-1.txt",
             question(1, "ABATE", {"diminish", "intensify", "abated", "negotiate", "abandon"})}},
           {},
           {"alpha/5A-1.txt:5: 5A question 1: choice C \"abated\" repeats the stem word \"ABATE\""}},
          {"choices alike in letters but other words are no repeat",
           {{"alpha/5A-1.txt",
             question(4, "DIFFIDENT", {"different", "indifferent", "timid", "self-assured", "distant"})}},
           {},
           {}},
          {"an analogy's choice holds a stem word",
           {{"alpha/5A-1.txt", question(17, "UMBRELLA : RAIN ::",
                                        {"coat : pocket", "clouds : rains", "shield : arrow",
                                         "helmet : bicycle", "fence : garden"})}},
           {},
           {"alpha/5A-1.txt:4: 5A question 17: choice B \"clouds : rains\" repeats the stem word \"RAIN\""}},
          {"a completion's choice is a word of the sentence, first blank or second",
           {{"alpha/5A-1.txt", question(11, "Her journal is _____ rather than boastful.",
                                        {"boastful", "humble", "modest", "candid", "dull"}) +
                                   question(14, "Far from being _____, the plan proved _____ and costly.",
                                            {"cheap ... wise", "cheap ... costly", "bold ... grand",
                                             "rash ... vain", "safe ... sound"})}},
           {},
           {"alpha/5A-1.txt:3: 5A question 11: choice A \"boastful\" repeats the sentence's word "
            "\"boastful\"",
            "alpha/5A-1.txt:12: 5A question 14: choice B \"cheap ... costly\" repeats the sentence's word "
            "\"costly\""}},
          {"little words of the sentence are no repeat",
           {{"alpha/5A-1.txt", question(11, "She worked for the _____ of all the town.",
                                        {"sake", "good", "rest of all", "people", "glory"})}},
           {},
           {}},
          {"reading choices may quote the question",
           {{"alpha/5A-1.txt", question(26, "What does Passage 1 say of the seeds?",
                                        {"They cost a fee", "They need a class", "The seeds come back",
                                         "They rot", "They sell"})}},
           {},
           {}},
      });
}

// A folder counts as a test once it has a section file, named by part, hyphen and section as in
// 5A-1.txt. The directions file alone gives alpha no figures at all, while beta appears with its
// one question.
TEST(CueCheck, FoldersWithSectionFilesAreTests) {
  run_cases(
      Rule::unreadable,
      {
          {"a folder of directions files alone is no test",
           {{"alpha/MESS5A9.txt", "Choose the opposite.\n"}, {"beta/5A-1.txt", sized(1, {3, 3, 3, 3, 3})}},
           {"beta antonyms 0 0 of 1"},
           {}},
          {"a part that is neither an A nor a B part is a finding, not skipped",
           {{"gamma/9Z-1.txt", sized(1, {3, 6, 3, 3, 3})}},
           {},
           {"gamma/9Z-1.txt:1: part 9Z is neither an A nor a B part, so its questions have no kind"}},
          {"a section number the part does not have",
           {{"alpha/5A-3.txt", sized(1, {3, 3, 3, 3, 3})}},
           {},
           {"alpha/5A-3.txt:1: part 5A has no section 3"}},
      });
}

// Part A keys: 1 B, 11 C, 16 C, 26 C.
TEST(CueCheck, KeyTheOddOneOutInForm) {
  // The key "come back each fall" is four words running from this text. The wrong choice "go to
  // the old drawers" in a later row also takes four, "to the old drawers", and so the key is no
  // longer alone.
  const std::string passage =
      "READING\n@page\nPassage 1\n\nThe seeds come back each fall to the old drawers.\n";
  // Three kinds of form are tried: the number of words, the tones of an analogy's pair and words
  // copied from the passage. In each the key must be the only odd one; a wrong choice of the same
  // form clears it. Words are counted on each side of an analogy, so "sheep : young lamb" is 1 /
  // 2. For tones, "brave : cowardly" is 1 against -1 while the other pairs have like signs; "timid
  // : bold" makes a second opposite pair. The passages are looked up by part, so those of 5B do
  // not touch a question of 5A.
  run_cases(
      Rule::odd_form_out,
      {
          {"an antonym key of three words among single words",
           {{"alpha/5A-1.txt",
             question(1, "ABATE", {"lessen", "grow much worse", "hide", "bargain", "desert"})}},
           {},
           {"alpha/5A-1.txt:4: 5A question 1: the key \"grow much worse\" is the only choice of 3 words "
            "where the others have 1"}},
          {"a wrong choice of three words too hides the key's form",
           {{"alpha/5A-1.txt",
             question(1, "ABATE", {"lessen", "grow much worse", "hide", "strike a bargain", "desert"})}},
           {},
           {}},
          {"an analogy key with a side of two words among pairs of single words",
           {{"alpha/5A-1.txt",
             question(16, "CAT : KITTEN ::",
                      {"dog : bark", "cow : milk", "sheep : young lamb", "horse : hay", "hen : coop"})}},
           {},
           {"alpha/5A-1.txt:5: 5A question 16: the key \"sheep : young lamb\" is the only choice of 1 / 2 "
            "words where the others have 1 / 1"}},
          {"a completion key with a longer blank",
           {{"alpha/5A-1.txt",
             question(11, "The _____ plan failed.", {"bold", "rash", "far too hasty", "vain", "odd"})}},
           {},
           {"alpha/5A-1.txt:5: 5A question 11: the key \"far too hasty\" is the only choice of 3 words "
            "where the others have 1"}},
          {"an analogy key of opposite tones among pairs of like tones",
           {{"alpha/5A-1.txt", question(16, "CAUTIOUS : RECKLESS ::",
                                        {"bold : daring", "timid : shy", "brave : cowardly", "calm : serene",
                                         "gloomy : sad"})}},
           {},
           {"alpha/5A-1.txt:5: 5A question 16: the key \"brave : cowardly\" is the only pair of opposite "
            "tones where the others pair like tones"}},
          {"two pairs of opposite tones hide the key",
           {{"alpha/5A-1.txt", question(16, "CAUTIOUS : RECKLESS ::",
                                        {"bold : daring", "timid : bold", "brave : cowardly", "calm : serene",
                                         "gloomy : sad"})}},
           {},
           {}},
          {"a reading key that alone copies the passage's words",
           {{"alpha/MESS5A7.txt", passage},
            {"alpha/5A-1.txt",
             question(26, "Passage 1 says the seeds",
                      {"are sold", "rot in the rain", "come back each fall", "are lost", "travel far"})}},
           {},
           {"alpha/5A-1.txt:5: 5A question 26: the key \"come back each fall\" alone copies 4 words running "
            "from the passages, where the others paraphrase"}},
          {"a wrong choice that copies the passage too hides the key",
           {{"alpha/MESS5A7.txt", passage},
            {"alpha/5A-1.txt", question(26, "Passage 1 says the seeds",
                                        {"are sold", "go to the old drawers", "come back each fall",
                                         "are lost", "travel far"})}},
           {},
           {}},
          {"the passages of one part are not the other part's",
           {{"alpha/MESS5B7.txt", passage},
            {"alpha/5A-1.txt",
             question(26, "Passage 1 says the seeds",
                      {"are sold", "rot in the rain", "come back each fall", "are lost", "travel far"})}},
           {},
           {}},
      });
}

// A student who does not know the stem could still pick the one choice whose tone differs from the
// others. The rule therefore needs a key alone in its tone and several choices of the opposite
// one.
TEST(CueCheck, AntonymKeyTheLoneTone) {
  // With "cheerful" at 1 and the other four at -1 the key stands out. "calm" at 1 gives it
  // company. With "gloomy" the only negative word and three neutral ones there is no group to
  // stand out from. "well-mannered" is found as a whole, by the joined form that tones() builds;
  // its parts are not rated one by one.
  run_cases(
      Rule::lone_tone,
      {
          {"the only positive word among negative ones",
           {{"alpha/5A-1.txt", question(1, "MOROSE", {"gloomy", "cheerful", "sullen", "sad", "idle"})}},
           {},
           {"alpha/5A-1.txt:4: 5A question 1: the key \"cheerful\" is the only positive choice, with 4 "
            "negative ones"}},
          {"a second positive word hides the key",
           {{"alpha/5A-1.txt", question(1, "MOROSE", {"gloomy", "cheerful", "calm", "sad", "idle"})}},
           {},
           {}},
          {"one word of the other tone and the rest neutral is no cue",
           {{"alpha/5A-1.txt", question(1, "MOROSE", {"gloomy", "cheerful", "old", "rare", "far"})}},
           {},
           {}},
          {"a word of many parts takes the tone of its whole",
           {{"alpha/5A-1.txt", question(1, "BOORISH", {"gloomy", "well-mannered", "sullen", "sad", "idle"})}},
           {},
           {"alpha/5A-1.txt:4: 5A question 1: the key \"well-mannered\" is the only positive choice, "
            "with 4 negative ones"}},
      });
  run_cases(Rule::toneless_word,
            {
                {"every antonym choice needs a tone",
                 {{"alpha/5A-1.txt", question(1, "MOROSE", {"gloomy", "cheerful", "zany", "sad", "idle"})}},
                 {},
                 {"alpha/5A-1.txt:5: 5A question 1: choice C \"zany\" has no tone in the word list"}},
                {"analogy words need none",
                 {{"alpha/5A-1.txt",
                   question(16, "CAT : KITTEN ::",
                            {"dog : bark", "cow : milk", "sheep : lamb", "horse : hay", "hen : coop"})}},
                 {},
                 {}},
            });
}

TEST(CueCheck, WordListOfTones) {
  const TempDir dir;
  write_file(dir / "tones.txt",
             "# comment\nCheerful +\ngloomy -   # a comment after\nold 0\r\nwell-mannered +\nzany\nodd ?\n"
             "CHEERFUL +\ncheerful -\n");
  std::vector<std::string> bad;
  // Bad lines are gathered in the list and the reading goes on, so one call reports three of them
  // and still returns the four good words.
  const cuecheck::Tones read = cuecheck::read_tones(dir / "tones.txt", &bad);
  // "cheerful" stays at 1: the line that contradicts it is reported and does not replace the first
  // rating.
  EXPECT_EQ(read, tones({{"cheerful", 1}, {"gloomy", -1}, {"old", 0}, {"well-mannered", 1}}));
  const std::string file = (dir / "tones.txt").string();
  EXPECT_EQ(bad, (std::vector<std::string>{file + ":6: zany: not \"word +\", \"word -\" or \"word 0\"",
                                           file + ":7: odd ?: not \"word +\", \"word -\" or \"word 0\"",
                                           file + ":9: cheerful -: rated otherwise on line 2"}));
}

// The hint on the ninth line of each fixture, the explanation on the tenth.
TEST(CueCheck, HintThatAnswers) {
  const std::string dwindle = question(1, "DWINDLE", {"hurry", "swell", "vanish", "recede", "persist"});
  // The stem's meaning is taken from this sentence: the finding below quotes "grow gradually
  // smaller or fewer", without the words before it or the comparison after the comma.
  const std::string why =
      "why B: Right. To dwindle is to grow gradually smaller or fewer, as a crowd does.\n";
  // Keyed C, "come back each fall".
  const std::string seeds =
      question(26, "Passage 1 says the seeds",
               {"are sold", "rot in the rain", "come back each fall", "are lost", "travel far"});
  // What counts as giving the key away depends on the kind of question. One word is enough for the
  // antonym. A completion's hint may use "bold" although it is the key, because the sentence
  // already shows it. In math the number is compared whole: the key is 17, so "17" is a finding
  // and "175" is not, and numbers that stand in the stem, such as 3 and 19, are free. In reading
  // it takes a run of the key's words, here "back each fall"; saying where to look is fine.
  run_cases(
      Rule::hint_gives_key,
      {
          {"an antonym hint that names the key",
           {{"alpha/5A-1.txt", dwindle + "hint: Ask which choice would make the pile swell.\n"}},
           {},
           {"alpha/5A-1.txt:9: 5A question 1: the hint holds \"swell\" of the key \"swell\""}},
          {"a completion hint may repeat the sentence, key word or not",
           {{"alpha/5A-1.txt",
             question(11, "The plan was bold, even _____.", {"rash", "dull", "bold", "vain", "odd"}) +
                 "hint: Bold is the word to watch: what goes further than it?\n"}},
           {},
           {}},
          {"a math hint that gives the number",
           {{"alpha/5A-2.txt", question(41, "If x + 3 = 19, what is x + 1?", {"13", "15", "17", "20", "22"}) +
                                   "hint: x is 16, so add one to get 17.\n"}},
           {},
           {"alpha/5A-2.txt:9: 5A question 41: the hint holds the key \"17\""}},
          {"a number that only begins with the key's digits, or one the stem has, gives nothing",
           {{"alpha/5A-2.txt", question(41, "If x + 3 = 19, what is x + 1?", {"13", "15", "17", "20", "22"}) +
                                   "hint: Subtract 3 from 19, not 175.\n" +
                                   question(42, "What is 6 · 3?", {"9", "12", "15", "18", "21"}) +
                                   "hint: Add 6 three times.\n"}},
           {},
           {}},
          {"a reading hint that says what is there",
           {{"alpha/5A-1.txt", seeds + "hint: Look for what comes back each fall.\n"}},
           {},
           {"alpha/5A-1.txt:9: 5A question 26: the hint holds \"back each fall\" of the key \"come back each "
            "fall\""}},
          {"a reading hint that says where to look",
           {{"alpha/5A-1.txt", seeds + "hint: Read the last sentence of the first paragraph again.\n"}},
           {},
           {}},
      });
  // The hint is held against the explanation, so both rows add one after the hint. "grow" is a
  // word of the meaning and is reported. The second hint says "dwindled", a form of the stem
  // itself, which the student already sees, and uses no word of the meaning.
  run_cases(
      Rule::hint_glosses_stem,
      {
          {"an antonym hint that gives the stem's meaning",
           {{"alpha/5A-1.txt", dwindle + "hint: Think of savings that grow smaller all winter.\n" + why}},
           {},
           {"alpha/5A-1.txt:9: 5A question 1: the hint holds \"grow\" of the stem's meaning \"grow "
            "gradually smaller or fewer\""}},
          {"a hint that gives a method and the stem word",
           {{"alpha/5A-1.txt", dwindle +
                                   "hint: Put each choice in \"our savings dwindled all winter\" and ask "
                                   "which says the reverse.\n" +
                                   why}},
           {},
           {}},
      });
}

// The content as the writers have it now. The figures print always, so that
// "ctest -V" or "--output-on-failure" shows them beside the findings.
TEST(CueCheck, RealContentHasNoCues) {
  // Faults in the word list are gathered here and checked on their own below, so a bad line in the
  // list is not taken for a fault in the content.
  std::vector<std::string> bad_tones;
  const cuecheck::CueCheck result =
      cuecheck::check_sources(PACEMARK_SOURCE_ROOT, cuecheck::read_tones(PACEMARK_CUE_TONES, &bad_tones));
  // Printed before the first check, so the figures are there whether the test passes or fails.
  std::cout << cuecheck::figures_text(result) << cuecheck::counts_text(result);
  // A wrong or empty source root would give no findings and pass; this check makes it fail.
  EXPECT_FALSE(result.tests.empty()) << "no folder with section files under " << PACEMARK_SOURCE_ROOT;
  EXPECT_TRUE(bad_tones.empty()) << ::testing::PrintToString(bad_tones);
  std::string findings;
  // All findings go into one message, so a single run shows the writers everything that is left to
  // mend.
  for (const cuecheck::Finding& f : result.findings) findings += f.text + "\n";
  EXPECT_TRUE(result.findings.empty()) << result.findings.size() << " cue findings:\n" << findings;
}

}  // namespace
}  // namespace pacemark::datatest
