// cuecheck: the cue rules of the test content (see cues.h) over every test
// folder under a source root.
//
//   cuecheck [--report] [--tones <word-list>] <source-root>
//
// Prints the key-length shares of each kind of question of each test, then
// every finding as "folder/file:line: what" and their count by rule; the
// exit status is 1 when there is any, or no test folder at all. With
// --report it prints the shares alone and exits 0, for a writer who wants
// the figures while the content is still being written. The word list of
// tones is the one beside the tool's sources unless --tones names another.

#include <iostream>
#include <string_view>

#include "cues.h"

int main(int argc, char** argv) {
  bool report_only = false;
  const char* root = nullptr;
  const char* tones_path = PACEMARK_CUE_TONES;
  bool usage = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--report") {
      report_only = true;
    } else if (arg == "--tones" && i + 1 < argc) {
      tones_path = argv[++i];
    } else if (root == nullptr && !arg.starts_with("-")) {
      root = argv[i];
    } else {
      usage = true;
    }
  }
  if (root == nullptr || usage) {
    std::cerr << "usage: cuecheck [--report] [--tones <word-list>] <source-root>\n";
    return 2;
  }
  std::vector<std::string> bad_lines;
  const pacemark::cuecheck::Tones tones = pacemark::cuecheck::read_tones(tones_path, &bad_lines);
  const pacemark::cuecheck::CueCheck check = pacemark::cuecheck::check_sources(root, tones);
  std::cout << pacemark::cuecheck::figures_text(check);
  if (check.tests.empty()) {
    std::cout << "  (no folder with section files under " << root << ")\n";
    return report_only ? 0 : 1;
  }
  if (report_only) return 0;
  for (const std::string& line : bad_lines) std::cout << line << "\n";
  for (const pacemark::cuecheck::Finding& finding : check.findings) std::cout << finding.text << "\n";
  std::cout << pacemark::cuecheck::counts_text(check);
  return check.findings.empty() && bad_lines.empty() ? 0 : 1;
}
