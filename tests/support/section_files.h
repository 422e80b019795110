// Files as the student's disk holds them: CR LF lines, and the small fixture
// files of a test part (block files whose texts name their question, one-page
// directions files, an answer file) that the test program runs on.
#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/data_files.h"
#include "content/profile.h"

namespace pacemark::testing {

// The texts as lines with CR LF line ends.
inline std::string crlf_lines(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out.append(t).append("\r\n");
  return out;
}

// `count` CR LF lines of one text.
inline std::string crlf_lines_of(int count, std::string_view text) {
  return crlf_lines(std::vector<std::string>(static_cast<std::size_t>(count), std::string(text)));
}

using Item = std::array<std::string, content::kQuestionItems>;

// The twelve texts of question q: each names its question, so the screen shows
// which question and which item it is.
inline Item fixture_item(const content::TestProfile& p, int q) {
  std::string n = std::to_string(q);
  Item item{"Stem of question " + n};
  for (int i = 0; i < 5; ++i)
    item[1 + i] = std::string("(") + char('A' + i) + ") Choice " + char('A' + i) + " of " + n;
  item[6] = "Hint for " + n;
  if (p.is_verbal(q)) {
    for (int i = 0; i < 5; ++i) item[7 + i] = std::string("Why ") + char('A' + i) + " for " + n;
  } else {
    item[7] = "Solution for " + n;
    item[8] = "Strategy for " + n;
  }
  return item;
}

inline void write_text(const std::filesystem::path& path, std::string_view content) {
  std::ofstream(path, std::ios::binary) << content;
}

// The answer file, every block file and every directions file of the
// profile into dir. items and directions hold the texts that differ from
// fixture_item and from one page reading "Directions N".
inline void write_section_files(const std::filesystem::path& dir, const content::TestProfile& p,
                                const std::vector<std::string>& answers,
                                const std::map<int, Item>& items = {},
                                const std::map<int, std::string>& directions = {}) {
  write_text(dir / p.answer_file, crlf_lines(answers));
  for (int b = 0; b < p.block_count(); ++b) {
    std::vector<std::string> lines;
    for (int q = content::kQuestionsPerBlock * b + 1; q <= content::kQuestionsPerBlock * (b + 1); ++q) {
      auto found = items.find(q);
      Item item = found != items.end() ? found->second : fixture_item(p, q);
      lines.insert(lines.end(), item.begin(), item.end());
    }
    write_text(dir / content::block_file_name(p.block_file_stem, b), crlf_lines(lines));
  }
  for (const content::QuestionGroup& g : p.groups) {
    auto found = directions.find(g.directions_number);
    std::string page =
        "1\r\nDirections " + std::to_string(g.directions_number) + "\r\n" + std::string(8, '\n');
    write_text(dir / content::directions_file_name(p.test_id, g.directions_number),
               found != directions.end() ? found->second : page);
  }
}

}  // namespace pacemark::testing
