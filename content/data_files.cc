/*
 * Fills a block's table line by line, all items of one question before the next question's.
 */
#include "content/data_files.h"

#include "content/text_items.h"

namespace pacemark::content {

BlockTexts parse_block(std::string_view content) {
  BlockTexts block;
  TextReader reader(content);
  for (int p = 1; p <= kQuestionsPerBlock; ++p)
    for (int i = 1; i <= kQuestionItems; ++i)
      if (!reader.read_line(block.text[static_cast<std::size_t>(i)][static_cast<std::size_t>(p)]))
        return block;
  // Reached only once all 60 lines are read.
  block.whole = true;
  return block;
}

}  // namespace pacemark::content
