// skillcharts MANUAL: writes the manual back with its skill charts made
// afresh from the catalogue; skillcharts alone prints the charts.
#include <fstream>
#include <iostream>
#include <iterator>

#include "tools/manual/skill_charts.h"

int main(int argc, char** argv) {
  if (argc == 1) {
    std::cout << pacemark::manual::skill_charts_markdown();
    return 0;
  }
  if (argc != 2) {
    std::cerr << "usage: skillcharts [MANUAL.md]\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    std::cerr << "skillcharts: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << pacemark::manual::with_fresh_charts(text);
  return out ? 0 : 1;
}
