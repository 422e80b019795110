// A second reading of the writers' section files and the subject's scoring
// rules, kept apart from the generator and the report: what a score report
// should show for given answers, worked out from the key and skill lines of
// the sources and the published points of each subject. A fault anywhere on
// the way from a source's key line to the report's screens shows as a
// difference from it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pacemark::testing {

// The writers' folders of the catalogue's tests, in its order, from a list
// such as "test-one,test-two".
inline std::vector<std::string> source_folders(const std::string& list) {
  std::vector<std::string> folders;
  std::istringstream in(list);
  for (std::string folder; std::getline(in, folder, ',');) folders.push_back(folder);
  return folders;
}

// One question of a section file: its number as the test program counts
// (part A question 41 is question 1 of section 2), its key and skill area.
struct SourceQuestion {
  int number = 0;
  char key = 0;
  int skill = 0;
};

// The questions of one section file in the order written; an empty list if
// the file cannot be read.
inline std::vector<SourceQuestion> read_source_keys(const std::filesystem::path& file) {
  std::vector<SourceQuestion> questions;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("@question ")) {
      questions.push_back({std::stoi(line.substr(10)), 0, 0});
    } else if (!questions.empty() && line.starts_with("key:")) {
      const std::size_t at = line.find_first_not_of(' ', 4);
      if (at != std::string::npos) questions.back().key = line[at];
    } else if (!questions.empty() && line.starts_with("skill:")) {
      std::istringstream(line.substr(6)) >> questions.back().skill;
    }
  }
  return questions;
}

// A question as the report counts it: which answer file (0 for part A, 1 for
// part B) and which line of it holds its answer, its section and number there.
struct ReportQuestion {
  int file = 0;
  int line = 0;
  int section = 0;
  int number_in_section = 0;
  char key = 0;
  int skill = 0;
};

// The report's questions in its order: the verbal report covers sections 1
// (part A) and 4 (part B), the math report sections 2 (part A) and 5 (part B).
// part_ids name the section files: "5A" and "5B" read 5A-1.txt and 5B-4.txt.
inline std::vector<ReportQuestion> report_questions(const std::filesystem::path& folder,
                                                    const std::string part_ids[2], bool verbal) {
  std::vector<ReportQuestion> questions;
  const int sections[2] = {verbal ? 1 : 2, verbal ? 4 : 5};
  for (int file = 0; file < 2; ++file) {
    const std::vector<SourceQuestion> source =
        read_source_keys(folder / (part_ids[file] + "-" + std::to_string(sections[file]) + ".txt"));
    if (source.empty()) continue;
    const int first = source.front().number;
    for (const SourceQuestion& q : source)
      questions.push_back({file, q.number, sections[file], q.number - first + 1, q.key, q.skill});
  }
  return questions;
}

// What the Score, Skills and IncorrectAnswers screens show.
struct ReferenceReport {
  int right = 0;
  int wrong = 0;
  int score = 0;
  std::vector<int> totals;  // per skill area, area 1 first
  std::vector<int> rights;
  std::vector<int> priorities;
  std::vector<int> wrong_numbers[2];  // numbers inside the section, per section
};

// answers[i] is the item read for questions[i], leading blanks already
// skipped. Right is the key letter exactly; "P" and "-" are omitted; anything
// else is wrong. Points in hundredths: verbal +7.15 / -1.76 a question and 195
// added, math +10 / -2.5 and 260; the score is the points floored to a
// multiple of 10, held within 200..800.
inline ReferenceReport reference_report(const std::vector<ReportQuestion>& questions,
                                        const std::vector<std::string>& answers, bool verbal,
                                        int skill_count) {
  ReferenceReport r;
  r.totals.assign(static_cast<std::size_t>(skill_count), 0);
  r.rights.assign(static_cast<std::size_t>(skill_count), 0);
  const int first_section = questions.empty() ? 0 : questions.front().section;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    const ReportQuestion& q = questions[i];
    const auto s = static_cast<std::size_t>(q.skill - 1);
    ++r.totals[s];
    if (answers[i] == std::string(1, q.key)) {
      ++r.right;
      ++r.rights[s];
    } else if (answers[i] != "P" && answers[i] != "-") {
      ++r.wrong;
      r.wrong_numbers[q.section == first_section ? 0 : 1].push_back(q.number_in_section);
    }
  }
  const long hundredths =
      verbal ? 715L * r.right - 176L * r.wrong + 19500 : 1000L * r.right - 250L * r.wrong + 26000;
  const long tens = hundredths >= 0 ? hundredths / 1000 : -((-hundredths + 999) / 1000);
  r.score = static_cast<int>(std::clamp(tens * 10, 200L, 800L));

  // Most missed (wrong or omitted) first; equal counts by skill number.
  std::vector<int> order;
  for (int s = 0; s < skill_count; ++s) order.push_back(s);
  std::stable_sort(order.begin(), order.end(), [&r](int a, int b) {
    const auto ua = static_cast<std::size_t>(a), ub = static_cast<std::size_t>(b);
    return r.totals[ua] - r.rights[ua] > r.totals[ub] - r.rights[ub];
  });
  r.priorities.assign(static_cast<std::size_t>(skill_count), 0);
  for (std::size_t k = 0; k < order.size(); ++k)
    r.priorities[static_cast<std::size_t>(order[k])] = static_cast<int>(k) + 1;
  return r;
}

}  // namespace pacemark::testing
