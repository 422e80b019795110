// The data files the build made in the suite folder, the ones the programs
// run: every breach of the sources that datagen found, and every breach in
// the files themselves, fails here with its file, line and rule.
#include <gtest/gtest.h>

#include <sstream>

#include "fixture.h"
#include "suite_validator.h"

namespace pacemark::datatest {
namespace {

// One report per test of the catalogue.
TEST(SuiteData, SourcesHaveNoBreach) {
  const std::filesystem::path dir = PACEMARK_DATA_REPORT_DIR;
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << "no report of datagen: build the target pacemark_data";
  int reports = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++reports;
    std::istringstream report(read_file(entry.path()));
    for (std::string line; std::getline(report, line);) ADD_FAILURE() << line;
  }
  EXPECT_GT(reports, 0) << "no report of datagen in " << dir;
}

TEST(SuiteData, DataFilesHaveNoBreach) {
  for (const std::string& breach : validate_suite(PACEMARK_SUITE_DATA_DIR)) ADD_FAILURE() << breach;
}

}  // namespace
}  // namespace pacemark::datatest
