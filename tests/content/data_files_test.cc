// The block file's one reader: sixty lines, item by item, question by question.
#include <gtest/gtest.h>

#include <string>

#include "content/data_files.h"

namespace pacemark::content {
namespace {

std::string block_lines(int count) {
  std::string text;
  for (int line = 0; line < count; ++line)
    text += "q" + std::to_string(line / kQuestionItems + 1) + " i" +
            std::to_string(line % kQuestionItems + 1) + ", \"as written\"\r\n";
  return text;
}

TEST(BlockFile, ItemsByPositionAndAShortFileSaysSo) {
  const BlockTexts whole = parse_block(block_lines(kBlockLines));
  EXPECT_TRUE(whole.whole);
  EXPECT_EQ(whole.text[1][1], "q1 i1, \"as written\"");
  EXPECT_EQ(whole.text[kQuestionItems][kQuestionsPerBlock], "q5 i12, \"as written\"");

  // Cut inside the third question: what came before stands, the rest is empty.
  const BlockTexts cut = parse_block(block_lines(2 * kQuestionItems + 3));
  EXPECT_FALSE(cut.whole);
  EXPECT_EQ(cut.text[kQuestionItems][2], "q2 i12, \"as written\"");
  EXPECT_EQ(cut.text[3][3], "q3 i3, \"as written\"");
  EXPECT_EQ(cut.text[4][3], "");
  EXPECT_FALSE(parse_block("").whole);
}

}  // namespace
}  // namespace pacemark::content
