// The data files the build made in the suite folder, the ones the programs
// run: every breach of the sources that datagen found, and every breach in
// the files themselves, fails here with its file, line and rule.
#include <gtest/gtest.h>

#include <sstream>

#include "fixture.h"
#include "suite_validator.h"

namespace pacemark::datatest {
namespace {

TEST(SuiteData, SourcesHaveNoBreach) {
  ASSERT_TRUE(std::filesystem::exists(PACEMARK_DATA_REPORT))
      << "no report of datagen: build the target pacemark_data";
  std::istringstream report(read_file(PACEMARK_DATA_REPORT));
  for (std::string line; std::getline(report, line);) ADD_FAILURE() << line;
}

TEST(SuiteData, DataFilesHaveNoBreach) {
  for (const std::string& breach : validate_suite(PACEMARK_SUITE_DATA_DIR)) ADD_FAILURE() << breach;
}

}  // namespace
}  // namespace pacemark::datatest
