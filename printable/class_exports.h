// The students' exports a class report is made from, read with SQLite's own
// JSON functions: each one's name, target, attempts with their responses
// and, from version 2, its scores as the student's screens gave them. An
// export that cannot be read, or comes from a newer suite, is named with the
// reason and left out.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "attempts/attempt_store.h"
#include "scoring/test_score.h"

namespace pacemark::printable {

// The export layouts this suite reads.
inline constexpr int kOldestExportVersion = 1;
inline constexpr int kNewestExportVersion = 2;

struct ExportedScore {
  std::string test;
  std::optional<scoring::SubjectScore> subjects[2];  // verbal, math; none: not taken
};

struct StudentExport {
  std::filesystem::path file;
  std::string name;  // the name given, else the file's name
  int version = 0;
  std::optional<int> target;
  // Oldest first, as the log holds them: each response an event, with the
  // showing of its question just before it, on the attempt's own clock.
  std::vector<attempts::LoggedAttempt> attempts;
  // Version 2 and later: the scores the student's screens showed.
  std::optional<std::vector<ExportedScore>> scores;
};

struct ReadExport {
  std::optional<StudentExport> student;
  std::string problem;  // why it was left out, when it was
};

ReadExport read_export(const std::filesystem::path& file);

}  // namespace pacemark::printable
