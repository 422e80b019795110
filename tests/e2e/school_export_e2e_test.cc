// The User's Manual's worked example for schools, run as it stands: its SQL
// over a folder of JSON exports that the built command makes of a class's
// timed attempts gives the very table the manual shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

namespace fs = std::filesystem;

// The text of the fenced block of `kind` that comes `skip` such blocks after
// `from` in the manual, or empty.
std::string fenced_block(const std::string& manual, std::size_t from, const std::string& kind, int skip) {
  const std::string open = "```" + kind + "\n";
  std::size_t at = manual.find(open, from);
  for (; skip > 0 && at != std::string::npos; --skip) at = manual.find(open, at + open.size());
  if (at == std::string::npos) return {};
  const std::size_t begin = at + open.size();
  const std::size_t end = manual.find("```\n", begin);
  return end == std::string::npos ? std::string() : manual.substr(begin, end - begin);
}

TEST(SchoolExport, TheManualsSqlGivesTheTableItShows) {
  const std::string manual = read_whole(PACEMARK_MANUAL);
  const std::size_t chapter = manual.find("### Past one server: the export");
  ASSERT_NE(chapter, std::string::npos);
  const std::string load = fenced_block(manual, chapter, "sql", 0);
  const std::string query = fenced_block(manual, chapter, "sql", 1);
  const std::string shown = fenced_block(manual, chapter, "text", 0);
  ASSERT_FALSE(load.empty() || query.empty() || shown.empty());
  for (const char* command : {"sqlite3 class.db < load.sql", "sqlite3 -box class.db < class.sql"})
    EXPECT_NE(manual.find(command, chapter), std::string::npos) << command;

  // Six students' timed attempts, each exported under the student's name;
  // an export of the first version, and one cut off on the way.
  testing::TempDir dir;
  int status = -1;
  run_command("'" PACEMARK_BUILD_DIR "/bench/sample-class' '" + (dir / "class").string() + "' 6", &status);
  ASSERT_EQ(status, 0);
  fs::create_directories(dir / "exports");
  const char* names[] = {"Ana Ruiz", "Ben Okafor", "Chloe Martin", "Dev Patel", "Emma Li", "Finn Berg"};
  for (int i = 1; i <= 6; ++i) {
    const std::string student = "student" + std::to_string(i);
    run_command("env -i PATH=/usr/bin:/bin XDG_DATA_HOME='" + (dir / "class" / student).string() + "' '" +
                    (suite_dir() / "pacemark").string() + "' export --format json --name '" + names[i - 1] +
                    "' -o '" + (dir / "exports" / (student + ".json")).string() + "'",
                &status);
    ASSERT_EQ(status, 0) << student;
  }
  std::ofstream(dir / "exports" / "older.json")
      << "{\"format\": \"pacemark-export\", \"version\": 1, \"attempts\": [], \"answers\": []}\n";
  std::ofstream(dir / "exports" / "broken.json")
      << "{\"format\": \"pacemark-export\", \"version\": 2, \"attem";
  std::ofstream(dir / "load.sql") << load;
  std::ofstream(dir / "class.sql") << query;

  const std::string out = run_command(
      "cd '" + dir.path().string() + "' && sqlite3 class.db < load.sql && sqlite3 -box class.db < class.sql",
      &status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(out, shown);
}

}  // namespace
}  // namespace pacemark::e2e
