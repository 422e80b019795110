// The one reader of the suite's data and answer files: items and whole lines.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/text_items.h"

namespace pacemark::content {
namespace {

std::vector<std::string> items(std::string_view text, int count) {
  TextReader reader(text);
  std::vector<std::string> out;
  std::string item;
  for (int i = 0; i < count && reader.read_item(item); ++i) out.push_back(item);
  return out;
}

TEST(TextReader, ItemRules) {
  using V = std::vector<std::string>;
  EXPECT_EQ(items("A\r\nB\r\n", 5), (V{"A", "B"}));
  EXPECT_EQ(items("A\nB", 5), (V{"A", "B"}));
  EXPECT_EQ(items("  C\r\n", 5), (V{"C"}));
  EXPECT_EQ(items("A,B\r\nC\r\n", 5), (V{"A", "B", "C"}));
  EXPECT_EQ(items("\"A,B\"\r\nC\r\n", 5), (V{"A,B", "C"}));
  EXPECT_EQ(items("\"D\"xyz\r\nE\r\n", 5), (V{"D", "E"}));
  // An empty line is one empty item, so empty answers read back as saved.
  EXPECT_EQ(items("\r\n\r\nA\r\n", 5), (V{"", "", "A"}));
  EXPECT_EQ(items("", 5), V{});
  EXPECT_EQ(items(std::string_view("A\0B\r\n\xff\xfe\r\n", 9), 5), (V{std::string("A\0B", 3), "\xff\xfe"}));
}

TEST(TextReader, WholeLinesKeepCommasQuotesAndBlanks) {
  TextReader reader("  a, \"b\"\r\nlast");
  std::string line;
  ASSERT_TRUE(reader.read_line(line));
  EXPECT_EQ(line, "  a, \"b\"");
  ASSERT_TRUE(reader.read_line(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(reader.read_line(line));
}

}  // namespace
}  // namespace pacemark::content
