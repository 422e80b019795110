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

// with_keys() looks for this mark as the literal text "key: ?", so changing the character here
// means changing it there too.
constexpr char kKeyOfThePart = '?';

// A question with its choices in letter order. Eight lines: "@question", the
// stem on the second, choice A on the third ... E on the seventh (six lines
// without E), then the key, which check() fills in from Test One's key for
// the file's part, so the fixtures' keys are the ones the comments name.
std::string question(int number, const std::string& stem, const std::vector<std::string>& choices) {
  std::string s = "@question " + std::to_string(number) + "\nstem: " + stem + "\n";
  // Five letters, so a question can have at most five choices.
  const char* letters[] = {"A", "B", "C", "D", "E"};
  for (std::size_t c = 0; c < choices.size(); ++c) s += std::string(letters[c]) + ": " + choices[c] + "\n";
  // A question with five choices takes eight lines, this key line being the eighth. The findings
  // expected below quote line numbers, so a line added or moved here shifts them.
  return s + "key: " + kKeyOfThePart + "\n";
}

// The text with every "key: ?" given the key of its question in Test One's
// part A (files 5A-*) or part B.
std::string with_keys(const std::string& name, std::string text) {
  // The part is read from the file name alone. A name without "5B-" takes part A's key, and that
  // includes the 9Z file further down, whose part is neither.
  const std::string_view key =
      name.find("5B-") != std::string::npos ? content::kProfile5B.answer_key : content::kProfile5A.answer_key;
  // Stays 0 until a question line has been seen, so a key line before the first question would
  // keep its mark.
  int number = 0;
  // Steps from line start to line start. The text can be changed during the walk because one
  // character replaces another, which leaves the offsets as they were.
  for (std::size_t at = 0; at < text.size(); at = text.find('\n', at) + 1) {
    // The number starts after the ten characters of "@question ", and atoi stops at the line end.
    if (text.compare(at, 10, "@question ") == 0) number = std::atoi(text.c_str() + at + 10);
    // Question numbers count from 1 and the key string from 0, so question 16 takes key[15]. The
    // mark is the sixth character of the line, at offset 5. A number beyond the key leaves the
    // mark in place.
    if (text.compare(at, 6, "key: ?") == 0 && number >= 1 && number <= static_cast<int>(key.size()))
      text[at + 5] = key[static_cast<std::size_t>(number - 1)];
    // Ends the walk on a last line without a line end. Otherwise npos + 1 would wrap to 0 and the
    // loop would start again from the top.
    if (text.find('\n', at) == std::string::npos) break;
  }
  return text;
}

// A question whose choices are words of the given lengths.
std::string sized(int number, const std::vector<std::size_t>& lengths) {
  // The choices differ in length alone: {3, 6, 3, 3, 3} gives "xxx" four times and "xxxxxx" as
  // choice B. Being equal words does no harm to these cases, since run_cases() looks at the
  // findings of a single rule.
  std::vector<std::string> choices;
  for (std::size_t length : lengths) choices.push_back(std::string(length, 'x'));
  return question(number, "STEM", choices);
}

// Writes the sources to disk first and then checks the whole root at once, because rules that pool
// files or compare questions across parts need all of a test's files present. The names carry
// their folder, which is created on demand. The result is returned after the files were read,
// while the caller still owns the root.
cuecheck::CueCheck check(const TempDir& root, const Sources& sources) {
  for (const auto& [name, text] : sources) {
    fs::create_directories((root / name).parent_path());
    write_file(root / name, with_keys(name, text));
  }
  return cuecheck::check_sources(root.path());
}

// Every share of every test as "folder kind n/m".
std::vector<std::string> figures(const cuecheck::CueCheck& c) {
  // The lines keep the order of the result's tests and shares, and the cases compare them as a
  // list, so that order is part of what is expected: alpha before beta, antonyms before
  // completions.
  std::vector<std::string> lines;
  for (const auto& t : c.tests)
    for (const auto& s : t.shares)
      lines.push_back(t.folder + " " + std::string(cuecheck::kind_name(s.kind)) + " " +
                      std::to_string(s.key_longest) + "/" + std::to_string(s.questions));
  return lines;
}

TEST(CueCheck, NormalizedWordsDropCaseAndSimpleEndings) {
  struct Case {
    const char* word;
    const char* same_as;
  };
  // Both sides go through normalize_word(), so the table demands that two words meet and leaves
  // open what the shared form looks like. "running" has to meet "run" in spite of its doubled
  // letter, while "passed" has to meet "pass", which is spelled with one.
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
  struct Apart {
    const char* one;
    const char* other;
  };
  // The other side of the rule: words that must stay apart. "abatement" has an ending that is not
  // among the simple ones, "indifferent" differs by a prefix, and "bus" must not lose its s as if
  // it were a plural.
  for (const Apart& c : std::vector<Apart>{{"abate", "abandon"},
                                           {"abate", "abatement"},
                                           {"diffident", "different"},
                                           {"indifferent", "different"},
                                           {"bus", "bu"},
                                           {"thrifty", "thrift"}}) {
    EXPECT_NE(cuecheck::normalize_word(c.one), cuecheck::normalize_word(c.other)) << c.one << " " << c.other;
  }
}

// A row for run_cases(). The sources are laid out in a fresh root, and what is the label shown
// when the row fails.
struct Case {
  const char* what;
  Sources sources;
  std::vector<std::string> figures;   // empty: not looked at
  std::vector<std::string> findings;  // of the rule under test
};

// Each case in a source root of its own; the findings of other rules than
// `rule` are left out, so a fixture need not dodge them all.
void run_cases(Rule rule, const std::vector<Case>& cases) {
  // The rows do not depend on each other. A row that fails does not stop the ones after it,
  // because the checks are EXPECTs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new root for each row, so that files of an earlier row cannot add questions to the figures
    // or pairs to compare.
    const TempDir root;
    const cuecheck::CueCheck result = check(root, c.sources);
    // An empty list skips the comparison, so a row cannot use it to demand that there are no
    // figures. The findings below have no such exception: an empty list there means that the rule
    // must find nothing.
    if (!c.figures.empty()) {
      EXPECT_EQ(figures(result), c.figures);
    }
    std::vector<std::string> findings;
    for (const cuecheck::Finding& f : result.findings)
      if (f.rule == rule) findings.push_back(f.text);
    // Compared as a list, so the order of the findings counts as well as their text.
    EXPECT_EQ(findings, c.findings);
  }
}

// Part A: 1-10 antonyms (keys B D E D ...), 11-15 completions, 16-25
// analogies, 26-40 reading, 48-67 comparisons (four choices, 48 keyed C).
// Part B: 1 antonym keyed E, 36 analogy keyed C.
TEST(CueCheck, KeyStrictlyLongestAtMostAQuarterPerKind) {
  // With question 1 keyed B, {3, 6, 3, 3, 3} makes the key the longest. With question 2 keyed D,
  // {6, 3, 3, 3, 3} makes a wrong choice the longest, which does not count, so the first row comes
  // to 1/4. In part B question 1 is keyed E, hence {3, 3, 3, 3, 6}. The last row shows why folders
  // are kept apart: alpha and beta together would be 1 of 4 and allowed, but alpha alone is 1 of
  // 2.
  run_cases(Rule::key_longest,
            {
                {"one key of four the longest is a quarter, allowed",
                 {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {6, 3, 3, 3, 3}) +
                                         sized(3, {3, 3, 3, 3, 3}) + sized(4, {3, 3, 3, 3, 3})}},
                 {"alpha antonyms 1/4"},
                 {}},
                {"two of four are too many: the finding names the test, the files and the questions",
                 {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 6, 3}) +
                                         sized(3, {3, 3, 3, 3, 3}) + sized(4, {3, 3, 3, 3, 3})}},
                 {"alpha antonyms 2/4"},
                 {"alpha: antonyms: the key is strictly the longest choice in 2 of 4 questions (50.0 %, at "
                  "most 25 %): "
                  "5A-1.txt questions 1, 2"}},
                {"a key as long as another choice is not strictly the longest",
                 {{"alpha/5A-1.txt", sized(1, {3, 6, 6, 3, 3})}},
                 {"alpha antonyms 0/1"},
                 {}},
                {"the two parts of a test pool per kind",
                 {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 3, 3})},
                  {"alpha/5B-4.txt", sized(1, {3, 3, 3, 3, 6}) + sized(2, {3, 3, 3, 3, 3})}},
                 {"alpha antonyms 2/4"},
                 {"alpha: antonyms: the key is strictly the longest choice in 2 of 4 questions (50.0 %, at "
                  "most 25 %): "
                  "5A-1.txt question 1; 5B-4.txt question 1"}},
                {"the kind is the group the question is in",
                 {{"alpha/5A-1.txt",
                   sized(10, {3, 3, 3, 3, 3}) + sized(11, {3, 3, 6, 3, 3}) + sized(26, {3, 3, 3, 3, 3})}},
                 {"alpha antonyms 0/1", "alpha completions 1/1", "alpha reading 0/1"},
                 {"alpha: completions: the key is strictly the longest choice in 1 of 1 questions (100.0 %, "
                  "at most 25 %): "
                  "5A-1.txt question 11"}},
                {"a four-choice comparison weighs its four choices",
                 {{"alpha/5A-2.txt", sized(48, {3, 3, 6, 3}) + sized(49, {3, 6, 3, 3}) +
                                         sized(50, {3, 3, 3, 3}) + sized(51, {3, 3, 3, 3})}},
                 {"alpha comparisons 1/4"},
                 {}},
                {"each test folder has figures of its own",
                 {{"alpha/5A-1.txt", sized(1, {3, 6, 3, 3, 3}) + sized(2, {3, 3, 3, 3, 3})},
                  {"beta/5A-1.txt", sized(1, {3, 3, 3, 3, 3}) + sized(2, {3, 3, 3, 3, 3})}},
                 {"alpha antonyms 1/2", "beta antonyms 0/2"},
                 {"alpha: antonyms: the key is strictly the longest choice in 1 of 2 questions (50.0 %, at "
                  "most 25 %): "
                  "5A-1.txt question 1"}},
            });
}

// The first question of a file on lines 1-7, the second on 8-14. Keys:
// part A 1 B, 2 D, 16 C, 17 C; part B 36 C.
TEST(CueCheck, PairRepeatedAcrossQuestionsOfATest) {
  // Question 2 is keyed D, which makes "extravagant" the key and FRUGAL / extravagant the pair
  // that the rows below repeat or avoid.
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

TEST(CueCheck, FoldersWithSectionFilesAreTests) {
  run_cases(
      Rule::unreadable,
      {
          {"a folder of directions files alone is no test",
           {{"alpha/MESS5A9.txt", "Choose the opposite.\n"}, {"beta/5A-1.txt", sized(1, {3, 3, 3, 3, 3})}},
           {"beta antonyms 0/1"},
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

// The content as the writers have it now. The figures print always, so that
// "ctest -V" or "--output-on-failure" shows them beside the findings.
TEST(CueCheck, RealContentHasNoCues) {
  // Reads the real source tree in place, from the path that the build passes in as a macro, and
  // writes nothing there.
  const cuecheck::CueCheck result = cuecheck::check_sources(PACEMARK_SOURCE_ROOT);
  std::cout << cuecheck::figures_text(result);
  // A wrong path or an empty tree would produce no findings and let the last check pass, so at
  // least one test must have been found first.
  EXPECT_FALSE(result.tests.empty()) << "no folder with section files under " << PACEMARK_SOURCE_ROOT;
  // Gathers the findings into one text, a line for each, so that a single failure shows the whole
  // list.
  std::string findings;
  for (const cuecheck::Finding& f : result.findings) findings += f.text + "\n";
  EXPECT_TRUE(result.findings.empty()) << result.findings.size() << " cue findings:\n" << findings;
}

}  // namespace
}  // namespace pacemark::datatest
