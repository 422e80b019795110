// The check for items too close across tests: each rule on small source
// folders, finding what it should and nothing more, and then over the real
// content under data/source.
#include "echo_check.h"

#include <gtest/gtest.h>

#include <iostream>
#include <map>

#include "fixture.h"

namespace pacemark::datatest {
namespace {

namespace fs = std::filesystem;

// Files by their path under the source root ("alpha/5A-1.txt").
using Sources = std::map<std::string, std::string>;

// A question keyed A with `key` as choice A and a filler as B.
std::string question(int number, const std::string& stem, const std::string& key) {
  return "@question " + std::to_string(number) + "\nkey: A\nstem: " + stem + "\nA: " + key + "\nB: none\n";
}

std::string passage(const std::string& text) {
  return "READING\n@page\nPassage 1\n\n" + text + "\n";
}

// The pairs the check finds, as "rule first ~ second" without the reasons.
std::vector<std::string> pairs_of(const Sources& sources) {
  // A folder per call keeps one case's files out of the next case's result. It has to outlive the
  // check below, which reads from it.
  const TempDir root;
  for (const auto& [name, text] : sources) {
    // The output stream in write_file makes no folders and its failure goes unreported, so without
    // this step the sources would silently be missing. A folder that already exists, as for the
    // second file under "alpha", is no error.
    fs::create_directories((root / name).parent_path());
    write_file(root / name, text);
  }
  const EchoCheck check = check_echoes(root.path());
  std::vector<std::string> pairs;
  // The pairs stay in the order the check returns them, and the cases compare in that order.
  for (const Echo& e : check.echoes)
    pairs.push_back(std::string(echo_rule_name(e.rule)) + ": " + e.first + " ~ " + e.second);
  return pairs;
}

// A case lists its complete result: items that stand in the sources but not in the pairs test that
// the check stays quiet about them.
struct Case {
  const char* what;
  // Being a map, this writes the files in path order, and a path listed twice would keep just one
  // of its texts.
  Sources sources;
  std::vector<std::string> pairs;
};

TEST(EchoCheck, EachRuleOnSmallTests) {
  // Most cases set a near miss beside the echo. In the math case, 120 and 3 with like wording make
  // a pair, while "What is 3 times 120?" and "Divide 120 by 3." do not. In the last case MESS5A7
  // and MESS6A7 share ten words, "the river rose" to "the farmers", but MESS5A7 and MESS6B7 only
  // seven, "their cattle" to "to the". A "\\n" in a stem reaches the file as a backslash and an n,
  // so it adds no line.
  const std::vector<Case> cases = {
      {"an antonym's stem word again, in either case",
       {{"alpha/5A-1.txt", question(1, "FRUGAL", "wasteful")},
        {"beta/6A-1.txt", question(2, "frugal", "lavish")}},
       {"same_word: alpha/5A-1.txt:1 (5A question 1) ~ beta/6A-1.txt:1 (6A question 2)"}},
      {"an antonym turned round; one word shared one way only is no echo",
       {{"alpha/5A-1.txt", question(1, "TIMID", "bold") + question(2, "CALM", "agitated")},
        {"beta/6A-1.txt", question(1, "BOLD", "timid") + question(2, "SERENE", "calm")}},
       {"same_word: alpha/5A-1.txt:1 (5A question 1) ~ beta/6A-1.txt:1 (6A question 1)"}},
      {"an analogy's stem pair again in the other order, or as the other's key pair",
       {{"alpha/5A-1.txt",
         question(16, "HAMMER : NAIL ::", "saw : wood") + question(17, "BRUSH : PAINT ::", "pen : ink")},
        {"beta/6A-1.txt", question(16, "NAIL : HAMMER ::", "needle : thread") +
                              question(17, "PEN : INK ::", "chalk : slate") +
                              question(18, "HAMMER : ANVIL ::", "brush : canvas")}},
       {"same_pair: alpha/5A-1.txt:1 (5A question 16) ~ beta/6A-1.txt:1 (6A question 16)",
        "same_pair: alpha/5A-1.txt:6 (5A question 17) ~ beta/6A-1.txt:6 (6A question 17)"}},
      {"a sentence told again with its words in another order; words of a kind elsewhere do not count",
       {{"alpha/5A-1.txt",
         question(11, "The old bridge was ----- after the flood weakened its stone pillars.", "closed") +
             question(12, "Her garden ----- though the summer was dry.", "flourished")},
        {"beta/6A-1.txt",
         question(11, "After the flood weakened the stone pillars, the old bridge was -----.", "closed") +
             question(12, "The dry summer left the garden of the old house -----.", "parched") +
             question(1, "BRIDGE", "flood stone pillars")}},
       {"word_overlap: alpha/5A-1.txt:1 (5A question 11) ~ beta/6A-1.txt:1 (6A question 11)"}},
      {"a math problem with the same numbers and like words, or with most words the same; the same numbers "
       "alone are no echo",
       {{"alpha/5A-2.txt",
         question(41, "A train travels 120 miles in 3 hours. What is its average speed in miles per hour?",
                  "40") +
             question(42, "What is 3 times 120?", "360") +
             question(43,
                      "A pipe fills a tank in 6 hours and a drain empties the full tank in 9 hours. With "
                      "both open, how many hours does it take to fill the empty tank?",
                      "18")},
        {"beta/6A-2.txt",
         question(41, "In 3 hours a car goes 120 miles. What is its average speed?", "40") +
             question(42, "Divide 120 by 3.", "40") +
             question(43,
                      "Pipe P fills a tank in 4 hours; a drain empties the full tank in 12 hours. How many "
                      "hours does the empty tank take to fill with both open?",
                      "6")}},
       {"same_numbers: alpha/5A-2.txt:1 (5A question 41) ~ beta/6A-2.txt:1 (6A question 41)",
        "word_overlap: alpha/5A-2.txt:11 (5A question 43) ~ beta/6A-2.txt:11 (6A question 43)"}},
      {"a comparison told again with other numbers; the same short form, or words of geometry and names of "
       "capitals alone, are no echo",
       {{"alpha/5A-2.txt",
         question(48,
                  "A circle has a circumference of 12π.\\nColumn A: The area of the circle\\nColumn B: 100",
                  "more") +
             question(49, "Column A: 3/4\\nColumn B: 5/7", "more") +
             question(
                 50,
                 "In triangle ABC, angle A measures 40°.\\nColumn A: The measure of angle B\\nColumn B: 70°",
                 "more")},
        {"beta/6A-2.txt",
         question(48,
                  "A circle has a\n circumference of 10π.\\nColumn A: The area of the circle\\nColumn B: 80",
                  "less") +
             question(49, "Column A: 2/3\\nColumn B: 4/9", "less") +
             question(50,
                      "In triangle PQR, PQ = 8 and angle Q measures 70°.\\nColumn A: The measure of angle "
                      "P\\nColumn B: 55°",
                      "less")}},
       {"same_wording: alpha/5A-2.txt:1 (5A question 48) ~ beta/6A-2.txt:1 (6A question 48)"}},
      {"two passages that share eight words in a row; seven are allowed",
       {{"alpha/MESS5A7.txt",
         passage("Every spring the river rose over the low fields and the farmers moved their "
                 "cattle up the hill to the old church.")},
        {"alpha/5A-1.txt", question(26, "What rose?", "the river")},
        {"beta/MESS6A7.txt",
         passage("In the valley, the river rose over the low fields and the farmers waited.")},
        {"beta/MESS6B7.txt", passage("Neighbours drove their cattle up the hill to the barn.")},
        {"beta/6A-1.txt", question(26, "Who waited?", "farmers")}},
       {"shared_run: alpha/MESS5A7.txt:3 (Passage 1) ~ beta/MESS6A7.txt:3 (Passage 1)"}},
  };
  for (const Case& c : cases) {
    // Every case fails at the same line below, so this names the case in the message. The trace
    // ends with each pass of the loop.
    SCOPED_TRACE(c.what);
    // The whole lists are compared, so a missing pair, an extra one or a changed order fails. The
    // remaining cases still run after a failure.
    EXPECT_EQ(pairs_of(c.sources), c.pairs);
  }
}

// The content as the writers have it now. The pairs print always, so that
// "ctest -V" or "--output-on-failure" shows them.
TEST(EchoCheck, RealTestsDoNotEchoEachOther) {
  const EchoCheck check = check_echoes(PACEMARK_SOURCE_ROOT);
  // Printed before the expectations, so the list is out whatever they find. The constant for
  // shared runs is the longest one allowed, hence the + 1 for the shortest that counts as too
  // close.
  std::cout << check.tests.size() << " tests, " << check.items << " items, " << check.passages
            << " passages; too close: word overlap " << kMostWordOverlap << " (math " << kMostMathWordOverlap
            << "), the same wording in " << kLeastSameWordingRun << " words, the same numbers with wording "
            << kLeastSameNumbersWording << ", passages sharing " << kLongestSharedRun + 1
            << " words in a row\n"
            << echoes_text(check);
  // With fewer than two tests there is nothing to compare across, and the next expectation would
  // pass on an empty or wrong folder.
  EXPECT_GE(check.tests.size(), 2u);
  // The count is enough here, since the pairs themselves are printed above.
  EXPECT_TRUE(check.echoes.empty()) << check.echoes.size() << " pairs too close";
}

}  // namespace
}  // namespace pacemark::datatest
