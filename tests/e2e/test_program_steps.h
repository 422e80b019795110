// Steps a student takes in the real test program, shared by the end-to-end
// tests that drive it (with the small fixture files of tests/test).
#pragma once

#include <gtest/gtest.h>

#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {

// From the test menu through the mode menu ("A" Testing Mode, "B" Learning
// Mode) and the first directions page to the screen of question 1.
inline ::testing::AssertionResult start_first_question(TerminalSession& s, const char* mode) {
  for (auto [wait, key] : {std::pair{"[A]   Take test", "A"}, std::pair{"[A] Testing Mode (timed)", mode},
                           std::pair{"Directions 9", "x"}}) {
    if (!s.wait_for_text(wait)) return ::testing::AssertionFailure() << "no \"" << wait << "\"\n" << s.dump();
    s.type(key);
  }
  if (!s.wait_for_text("Stem of question 1")) return ::testing::AssertionFailure() << s.dump();
  return ::testing::AssertionSuccess();
}

}  // namespace pacemark::e2e
