// The JSON export stays valid JSON whatever the log and the answer files
// hold: what a damaged or foreign file puts there is null or U+FFFD.
#include "log_export/log_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "attempts/sqlite_log.h"
#include "tests/support/json_check.h"
#include "tests/support/temp_dir.h"

namespace pacemark::log_export {
namespace {

namespace fs = std::filesystem;

// The export test below rests on this checker, so it is tried first on both sides.
TEST(JsonCheck, TakesJsonAndRefusesWhatIsNot) {
  const std::string valid[] = {"{}", " [1, -0.5e+3, \"a\\u00e9\\n\", true, false, null] ",
                               "{\"k\": {\"\xC3\xA9\": []}}"};
  // Among these, C0 AF is an overlong form of the slash and ED A0 80 the surrogate U+D800, both
  // forbidden in UTF-8; -inf and nan are how a stream may print such doubles.
  const std::string invalid[] = {
      "-inf",     "nan", "[1,]",  "{\"a\" 1}", "\"\xFF\"", "\"\xC0\xAF\"", "\"\xED\xA0\x80\"",
      "\"a\nb\"", "01",  "[1] 2", "\"\\x\""};
  for (const std::string& text : valid) EXPECT_TRUE(testing::JsonCheck(text).valid()) << text;
  for (const std::string& text : invalid) EXPECT_FALSE(testing::JsonCheck(text).valid()) << text;
}

TEST(Export, JsonIsValidWithNonFiniteTimesOutOfRangeAndBytesThatAreNoUtf8) {
  testing::TempDir dir;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  {
    // The clock gives 2^50, which as seconds since 1970 lies some 35 million years ahead, so the
    // start has to come out as null. The inner block closes the log before the export reads it.
    attempts::SqliteAttemptLog log(dir / "attempts.db", [] { return std::int64_t{1} << 50; });
    log.start(
        {"Test \xFF One", "5A", "QVT5A", attempts::Mode::testing, 0.0, std::vector<std::string>(75, "-"), 0});
    // C3 opens a two-byte character that never comes, so the saved answer must become B and one
    // U+FFFD.
    log.record({attempts::EventKind::response, kInfinity, 1, 1, 'B', 1, "B\xC3"});
    log.finish(attempts::Ending::quit, -kInfinity);
  }
  std::vector<std::string> answers(75, "-");
  // A broken byte next to a valid two-byte character shows that only the broken one is replaced.
  answers[0] = "\xFF";
  answers[1] = "\xC3\xA9";
  {
    std::ofstream file(dir / "T5A", std::ios::binary);
    for (const std::string& answer : answers) file << answer << "\r\n";
  }
  std::ostringstream out;
  export_log(dir.path(), ExportFormat::json, out);
  const std::string json = out.str();
  testing::JsonCheck check(json);
  // On failure this prints up to 80 bytes around the fault: position 100 starts at 60, position 10
  // at 0, as the subtraction must not go below zero.
  EXPECT_TRUE(check.valid()) << json.substr(check.position() > 40 ? check.position() - 40 : 0, 80);
  // EF BF BD is U+FFFD in UTF-8.
  EXPECT_NE(json.find("\"test\": \"Test \xEF\xBF\xBD One\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"started\": null"), std::string::npos);
  EXPECT_NE(json.find("\"ending\": \"quit\", \"seconds\": null"), std::string::npos);
  EXPECT_NE(json.find("{\"seconds\": null, \"question\": 1"), std::string::npos);
  EXPECT_NE(json.find("\"saved\": \"B\xEF\xBF\xBD\", \"right\": true}"), std::string::npos);
  EXPECT_NE(json.find("\"answers\": [\"\xEF\xBF\xBD\", \"\xC3\xA9\", \"-\""), std::string::npos);

  // The CSV leaves what it cannot give empty.
  std::ostringstream csv;
  export_log(dir.path(), ExportFormat::csv, csv);
  EXPECT_NE(csv.str().find(",testing,,quit,,,,,,\r\n"), std::string::npos) << csv.str();
}

}  // namespace
}  // namespace pacemark::log_export
