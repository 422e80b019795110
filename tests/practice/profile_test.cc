// The two build profiles against the facts the rest of the program relies on.
#include <gtest/gtest.h>

#include "content/catalogue.h"
#include "practice/test_state.h"

namespace pacemark::practice {
namespace {

TEST(Profile, BothBuildsAreSound) {
  EXPECT_TRUE(content::profile_is_sound(content::kProfile5A));
  EXPECT_TRUE(content::profile_is_sound(content::kProfile5B));
  EXPECT_EQ(content::kProfile5A.answer_key.size(), 75u);
  EXPECT_EQ(content::kProfile5B.answer_key.size(), 70u);
  // The range 48 to 67 is inclusive at both ends, so 47 and 68 are checked as the nearest
  // questions outside it. Part B has no four-choice questions at all.
  for (int q = 48; q <= 67; ++q) EXPECT_TRUE(content::kProfile5A.is_four_choice(q)) << q;
  EXPECT_FALSE(content::kProfile5A.is_four_choice(47));
  EXPECT_FALSE(content::kProfile5A.is_four_choice(68));
  for (int q = 1; q <= 70; ++q) EXPECT_FALSE(content::kProfile5B.is_four_choice(q)) << q;
}

// The checks catch the faults a mistyped profile would carry.
TEST(Profile, FaultsAreCaught) {
  // Each copy departs from a sound profile in one respect, so a rejection can be put down to that
  // change. This one has 74 key letters for 75 questions.
  TestProfile short_key = content::kProfile5A;
  short_key.answer_key = content::kProfile5A.answer_key.substr(1);
  TestProfile e_in_four_choice = content::kProfile5B;
  e_in_four_choice.four_choice_first = 1;  // question 1 of part B is E
  e_in_four_choice.four_choice_last = 2;
  // The first group ends at question 10 and the second starts at 12, which leaves question 11 in
  // no group.
  const QuestionGroup gap[] = {{1, 10, 25, 9}, {12, 75, 30, 5}};
  TestProfile gapped = content::kProfile5A;
  gapped.groups = gap;
  for (const TestProfile& p : {short_key, e_in_four_choice, gapped})
    EXPECT_FALSE(content::profile_is_sound(p));
}

TEST(Profile, BlocksAndInSectionNumbers) {
  struct Case {
    const TestProfile* profile;
    int q;
    int block;
    int position;
    int section;
    int in_section;
  };
  // The cases sit on the edges of blocks and sections. Blocks hold five questions and are numbered
  // from 0 straight through both sections, while positions count from 1: question 46 of part B is
  // in block 45 / 5 = 9 at position 1, yet it is number 1 of its section.
  const Case cases[] = {
      {&content::kProfile5A, 1, 0, 1, 1, 1},    {&content::kProfile5A, 5, 0, 5, 1, 5},
      {&content::kProfile5A, 6, 1, 1, 1, 6},    {&content::kProfile5A, 40, 7, 5, 1, 40},
      {&content::kProfile5A, 41, 8, 1, 2, 1},   {&content::kProfile5A, 75, 14, 5, 2, 35},
      {&content::kProfile5B, 45, 8, 5, 4, 45},  {&content::kProfile5B, 46, 9, 1, 5, 1},
      {&content::kProfile5B, 70, 13, 5, 5, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    EXPECT_EQ(block_number(c.q), c.block);
    EXPECT_EQ(block_position(c.q), c.position);
    SectionCursor cursor = first_section_cursor(*c.profile);
    // A cursor holds the section number and its first and last question. For question 75 of part A
    // the first is 41, so the number in the section is 75 - 41 + 1 = 35.
    if (c.q > c.profile->section1_size)
      cursor = {c.profile->second_section_number(), c.profile->section1_size + 1, c.profile->total_questions};
    EXPECT_EQ(cursor.section_number, c.section);
    EXPECT_EQ(in_section_number(cursor, c.q), c.in_section);
  }
  EXPECT_EQ(content::kProfile5A.block_count(), 15);
  EXPECT_EQ(content::kProfile5B.block_count(), 14);
}

}  // namespace
}  // namespace pacemark::practice
