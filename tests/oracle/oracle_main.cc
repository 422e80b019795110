// The terminal oracle from the command line, for CI: random keys over the
// whole suite on one kind of terminal for a number of seconds, then the
// bytes per changed cell of the bursts by the key that led to them.
//
//   terminal_oracle [--kind NAME] [--seconds S] [--seed N] [--suite DIR]
//
// Kinds: xterm-256color, tmux-256color, linux, vt100, NO_COLOR. Exit status
// 1 when the terminal showed anything unlike the model.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/oracle/terminal_oracle.h"

int main(int argc, char** argv) {
  using namespace pacemark;
  std::string kind = "xterm-256color";
  double seconds = 60;
  unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::filesystem::path suite = PACEMARK_SUITE_DIR;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--kind")
      kind = argv[i + 1];
    else if (option == "--seconds")
      seconds = std::atof(argv[i + 1]);
    else if (option == "--seed")
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (option == "--suite")
      suite = argv[i + 1];
    else {
      std::fprintf(stderr, "terminal_oracle: unknown option %s\n", option.c_str());
      return 2;
    }
  }
  std::string work = (std::filesystem::temp_directory_path() / "pacemark-oracle-XXXXXX").string();
  if (::mkdtemp(work.data()) == nullptr) return 1;
  oracle::Oracle oracle(oracle::terminal_kind(kind), work);
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  long steps = 0;
  oracle::random_walk(oracle, suite / "pacemark", seed, [&](long n) {
    steps = n;
    return std::chrono::steady_clock::now() < until && oracle.failures().empty();
  });
  oracle.kill();
  std::map<std::string, std::pair<double, double>> by_step;  // bytes, changed cells
  for (const oracle::Burst& b : oracle.bursts()) {
    auto& [bytes, cells] =
        by_step[b.after.substr(0, b.after.find(' ') == std::string::npos ? b.after.size() : b.after.size())];
    bytes += static_cast<double>(b.bytes);
    cells += b.changed_cells;
  }
  std::printf("%s: seed %u, %ld steps, %ld bursts checked, %zu differences\n", kind.c_str(), seed, steps,
              oracle.echoes(), oracle.failures().size());
  for (const auto& [step, figures] : by_step)
    if (figures.second > 0 && (step == "key <Enter>" || step == "key <F2>" || step == "key <F1>"))
      std::printf("  after %-12s %8.0f bytes, %7.0f changed cells: %.2f bytes a cell\n", step.c_str(),
                  figures.first, figures.second, figures.first / figures.second);
  for (const std::string& f : oracle.failures()) std::printf("%s\n", f.c_str());
  std::filesystem::remove_all(work);
  return oracle.failures().empty() ? 0 : 1;
}
