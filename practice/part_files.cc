// The answer file (one answer per line, CR LF) and the block data files (five
// questions of twelve lines each).
#include <string>

#include "practice/part_files.h"

#include "content/answer_file.h"

namespace pacemark::practice {

void read_answers(TestProgram& t) {
  const TestProfile& p = t.profile;
  TestState& s = t.state;
  const std::string name(p.answer_file);
  // Until this read succeeds the tables hold nothing the file lacks.
  s.answers_read = false;
  t.control.perform([&] {
    std::string content = t.control.read_file(name);
    if (content.empty()) return;  // the answers stay as they are
    std::optional<std::vector<std::string>> read = content::parse_answers(content, 0, p.total_questions);
    if (!read) throw Failure(FailureCode::input_past_end, Operation::read_file, name);
    std::array<std::string, kMaxQuestions + 1> answers{};
    std::move(read->begin(), read->end(), answers.begin() + 1);
    s.answers = std::move(answers);
  });
  s.answers_read = true;
}

void save_answers(TestProgram& t) {
  const TestProfile& p = t.profile;
  TestState& s = t.state;
  if (!s.answers_read) return;
  std::vector<std::string> saved;
  for (int q = 1; q <= p.total_questions; ++q)
    saved.emplace_back(content::saved_answer(s.answers[q], s.first_try[q]));
  t.control.write_file(p.answer_file, content::format_answers(saved));
}

void read_block(TestProgram& t, int q) {
  TestState& s = t.state;
  const std::string name = content::block_file_name(t.profile.block_file_stem, block_number(q));
  t.control.perform([&] {
    std::string content = t.control.read_file(name);
    // An empty or short block would put another question's texts, or none,
    // under this question's number.
    content::BlockTexts block = content::parse_block(content);
    if (!block.whole) throw Failure(FailureCode::input_past_end, Operation::read_file, name);
    s.block_text = std::move(block.text);
    s.block_loaded = true;
  });
}

}  // namespace pacemark::practice
