// cuecheck: the cue rules of the test content (see cues.h) over every test
// folder under a source root.
//
//   cuecheck [--report] <source-root>
//
// Prints the key-is-longest share of each kind of question of each test,
// then every finding as "folder/file:line: what"; the exit status is 1 when
// there is any, or no test folder at all. With --report it prints the shares alone and exits 0, for a
// writer who wants the figures while the content is still being written.

#include <iostream>
#include <string_view>

#include "cues.h"

int main(int argc, char** argv) {
  bool report_only = false;
  const char* root = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--report") {
      report_only = true;
    } else if (root == nullptr && !arg.starts_with("-")) {
      root = argv[i];
    } else {
      root = nullptr;
      break;
    }
  }
  if (root == nullptr) {
    std::cerr << "usage: cuecheck [--report] <source-root>\n";
    return 2;
  }
  const pacemark::cuecheck::CueCheck check = pacemark::cuecheck::check_sources(root);
  std::cout << pacemark::cuecheck::figures_text(check);
  if (check.tests.empty()) {
    std::cout << "  (no folder with section files under " << root << ")\n";
    return report_only ? 0 : 1;
  }
  if (report_only) return 0;
  for (const pacemark::cuecheck::Finding& finding : check.findings) std::cout << finding.text << "\n";
  return check.findings.empty() ? 0 : 1;
}
