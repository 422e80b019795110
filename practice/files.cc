// The answer file (one answer per line, CR LF) and the block data files (five
// questions of twelve lines each).
#include <string>

#include "control/text_items.h"
#include "practice/frame.h"

namespace pacemark::practice {
namespace {

std::string block_file_name(const TestProfile& p, int q) {
  return std::string(p.block_file_stem) + std::to_string(block_number(q));
}

// One line per question whatever the text holds: a line break inside an
// answer (a quoted item may span lines) would shift every later answer.
void append_answer_line(std::string& content, const std::string& answer) {
  for (char c : answer) content += (c == '\r' || c == '\n') ? ' ' : c;
  content += "\r\n";
}

}  // namespace

void read_answers(TestProgram& t) {
  const TestProfile& p = t.profile;
  TestState& s = t.state;
  const std::string name(p.answer_file);
  // Until this read succeeds the tables hold nothing the file lacks.
  s.answers_read = false;
  t.control.perform([&] {
    std::string content = t.control.read_file(name);
    if (content.empty()) return;  // the answers stay as they are
    std::array<std::string, kMaxQuestions + 1> read{};
    TextReader reader(content);
    for (int q = 1; q <= p.total_questions; ++q)
      if (!reader.read_item(read[q])) throw Failure(failure_code::input_past_end, Operation::read_file, name);
    s.answers = std::move(read);
  });
  s.answers_read = true;
}

void save_answers(TestProgram& t) {
  const TestProfile& p = t.profile;
  TestState& s = t.state;
  if (!s.answers_read) return;
  std::string content;
  for (int q = 1; q <= p.total_questions; ++q)
    append_answer_line(content, s.first_try[q].empty() ? s.answers[q] : s.first_try[q]);
  struct Saving {
    bool& flag;
    bool before = flag;
    ~Saving() { flag = before; }
  } saving{s.saving_answers};
  s.saving_answers = true;
  t.control.write_file(p.answer_file, content);
}

void read_block(TestProgram& t, int q) {
  TestState& s = t.state;
  const std::string name = block_file_name(t.profile, q);
  t.control.perform([&] {
    std::string content = t.control.read_file(name);
    // An empty or short block would put another question's texts, or none,
    // under this question's number.
    decltype(s.block_text) block{};
    TextReader reader(content);
    for (int p = 1; p <= kBlockPositions; ++p)
      for (int i = 1; i <= kBlockItems; ++i)
        if (!reader.read_line(block[i][p]))
          throw Failure(failure_code::input_past_end, Operation::read_file, name);
    s.block_text = std::move(block);
    s.block_loaded = 1;
  });
}

}  // namespace pacemark::practice
