/*
 * Converts between a list of answers and the answer file's text: reading goes item by item through
 * a TextReader, writing gives each answer its own CR LF line.
 */
#include "content/answer_file.h"

#include "content/text_items.h"

namespace pacemark::content {

std::optional<std::vector<std::string>> parse_answers(std::string_view content, int skip, int count) {
  TextReader reader(content);
  std::string item;
  for (int k = 0; k < skip; ++k)
    if (!reader.read_item(item)) return std::nullopt;
  std::vector<std::string> answers;
  // A negative count would turn into a huge size here and make reserve throw.
  answers.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // A short file yields nullopt, never a partial list.
    if (!reader.read_item(item)) return std::nullopt;
    answers.push_back(item);
  }
  return answers;
}

std::string format_answers(std::span<const std::string> answers) {
  std::string content;
  for (const std::string& answer : answers) {
    for (char c : answer) content += (c == '\r' || c == '\n' || c == ',' || c == '"') ? ' ' : c;
    content += "\r\n";
  }
  return content;
}

std::string initial_answers(int count) {
  std::string content;
  for (int k = 0; k < count; ++k) content.append(kNotAnswered).append("\r\n");
  return content;
}

}  // namespace pacemark::content
