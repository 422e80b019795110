// Readers of the writers' source files: the section files of questions and
// the directions files.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/data_files.h"

namespace pacemark::datagen {

// Every breach found, as "file:line: rule", in the order found.
struct Report {
  std::vector<std::string> lines;
  void add(const std::filesystem::path& file, int line, const std::string& rule);
};

struct Field {
  std::string text;  // screen bytes; continuation lines joined with one blank
  int line = 0;      // where the field starts
};

struct QuestionSource {
  int number = 0;
  int line = 0;
  std::map<std::string, Field> fields;
};

struct SectionSource {
  int line_count = 0;
  std::map<int, QuestionSource> questions;
};

// Reads a section file holding questions `first`..`last`; reports every line
// that breaks the format and every field not in `known_fields`.
SectionSource read_section(const std::filesystem::path& path, int first, int last,
                           const std::set<std::string>& known_fields, Report& report);

using content::kMaxPages;
using content::kPageLines;
using content::kPageRows;

using DirectionsPage = std::array<std::string, kPageLines>;

// Reads a directions source and lays its paragraphs out on pages of 18 rows,
// two rows to a file line.
std::vector<DirectionsPage> read_directions(const std::filesystem::path& path, Report& report);

}  // namespace pacemark::datagen
