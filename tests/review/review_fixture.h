// The review program on the fixture files of the test program's tests: block
// texts that name their question, and answer files written per case.
#pragma once

#include <string>
#include <vector>

#include "attempts/database.h"
#include "content/catalogue.h"
#include "review/review.h"
#include "tests/support/harness.h"
#include "tests/support/section_files.h"

namespace pacemark::review::testing {

using content::kProfile5A;
using content::kProfile5B;
using pacemark::testing::HeadlessRun;

// A letter that is not question q's key.
inline char wrong_letter(const content::TestProfile& p, int q) {
  return p.correct_letter(q) == 'A' ? 'C' : 'A';
}

class ReviewRun : public HeadlessRun {
 public:
  ReviewRun() : HeadlessRun("REVIEW") {
    answers_a.assign(static_cast<std::size_t>(kProfile5A.total_questions), "-");
    answers_b.assign(static_cast<std::size_t>(kProfile5B.total_questions), "-");
  }
  std::vector<std::string> answers_a;
  std::vector<std::string> answers_b;

  void write_fixture() const {
    pacemark::testing::write_section_files(dir(), kProfile5A, answers_a);
    pacemark::testing::write_section_files(dir(), kProfile5B, answers_b);
  }
  std::filesystem::path log_file() const { return dir() / attempts::kLogFileName; }

  void start(std::string_view keys) {
    write_fixture();
    backend.type(keys);
    run([this](Console& c, ProgramControl& control) { review_main(c, control, log_file()); });
  }
};

}  // namespace pacemark::review::testing
