// A class of students' working directories with timed attempts in their
// attempt logs and answer files, as the test program leaves them: each
// student answers Test One's two parts in Testing Mode, and every third one
// Test Two's part A as well. Abilities and questions' difficulties are drawn
// from a seeded generator, so the same arguments give the same class; the
// start times are fixed dates, not the clock.
//
//   sample-class DIR STUDENTS [SEED]
//
// writes DIR/student1/pacemark ... (run `XDG_DATA_HOME=DIR/student1 pacemark
// export --format json --name ...` on each). Not part of the test run: see
// bench/README.md.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "attempts/attempt_log.h"
#include "attempts/database.h"
#include "attempts/sqlite_log.h"
#include "content/answer_file.h"
#include "content/catalogue.h"

namespace {

namespace fs = std::filesystem;
using pacemark::attempts::Event;
using pacemark::attempts::EventKind;
using pacemark::content::TestProfile;

// 1 December 2026, 08:00 UTC: the class's first session.
constexpr std::int64_t kFirstSession = 1796112000;

char wrong_letter(const TestProfile& part, int q, std::mt19937& random) {
  const int choices = part.is_four_choice(q) ? 4 : 5;
  for (;;) {
    const char letter = static_cast<char>('A' + std::uniform_int_distribution<int>(0, choices - 1)(random));
    if (letter != part.correct_letter(q)) return letter;
  }
}

// One timed run of a part from its first question to its last: each
// question answered (right with the chance the student's ability and the
// question's difficulty give) or passed, then the section ended.
void take_part(const fs::path& work, const TestProfile& part, double ability,
               const std::vector<double>& difficulty, std::int64_t started, std::mt19937& random) {
  pacemark::attempts::SqliteAttemptLog log(work / pacemark::attempts::kLogFileName,
                                           [started] { return started; });
  std::vector<std::string> answers(static_cast<std::size_t>(part.total_questions), "-");
  log.start({std::string(part.test_title), std::string(part.test_id), std::string(part.block_file_stem),
             pacemark::attempts::Mode::testing, 0, answers, 0});
  double clock = 0;
  std::uniform_real_distribution<double> unit(0, 1);
  for (int q = 1; q <= part.total_questions; ++q) {
    const int section = part.is_verbal(q) ? part.first_section_number : part.second_section_number();
    log.record({EventKind::enter, clock, q, section, 0, 0, {}});
    clock += std::uniform_real_distribution<double>(15, 45)(random) * (1.5 - ability);
    const double chance = 1 / (1 + std::exp(-4 * (ability - difficulty[static_cast<std::size_t>(q - 1)])));
    char letter = part.correct_letter(q);
    if (unit(random) > chance) letter = unit(random) < 0.25 ? 'P' : wrong_letter(part, q, random);
    answers[static_cast<std::size_t>(q - 1)] = std::string(1, letter);
    log.record({EventKind::response, clock, q, section, letter, 1, std::string(1, letter)});
    log.record({EventKind::leave, clock, q, section, 0, 0, {}});
    if (q == part.section1_size || q == part.total_questions)
      log.record({EventKind::section_end, clock, q, section, 0, 0, {}});
  }
  log.finish(pacemark::attempts::Ending::finished, clock);
  if (!log.trouble().empty()) {
    std::fprintf(stderr, "sample-class: %s\n", log.trouble().c_str());
    std::exit(1);
  }
  std::ofstream(work / part.answer_file, std::ios::binary) << pacemark::content::format_answers(answers);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || std::atoi(argv[2]) < 1) {
    std::fprintf(stderr, "usage: sample-class DIR STUDENTS [SEED]\n");
    return 2;
  }
  const fs::path root = argv[1];
  const int students = std::atoi(argv[2]);
  std::mt19937 random(argc == 4 ? static_cast<unsigned>(std::atoi(argv[3])) : 1u);
  const pacemark::content::CatalogueTest& one = *pacemark::content::kCatalogue[0];
  const pacemark::content::CatalogueTest& two = *pacemark::content::kCatalogue[1];
  // Every question of the class's tests gets one difficulty for the class.
  std::normal_distribution<double> spread(0.5, 0.25);
  std::vector<std::vector<double>> difficulty;
  for (const TestProfile* part : {one.parts[0], one.parts[1], two.parts[0]}) {
    difficulty.emplace_back();
    for (int q = 0; q < part->total_questions; ++q) difficulty.back().push_back(spread(random));
  }
  for (int i = 1; i <= students; ++i) {
    const fs::path work = root / ("student" + std::to_string(i)) / "pacemark";
    fs::create_directories(work);
    const double ability = std::clamp(spread(random) + 0.1, 0.05, 0.98);
    const std::int64_t day = kFirstSession + 86400 * (i % 5);
    take_part(work, *one.parts[0], ability, difficulty[0], day, random);
    take_part(work, *one.parts[1], ability, difficulty[1], day + 3600, random);
    if (i % 3 == 0) take_part(work, *two.parts[0], ability, difficulty[2], day + 7 * 86400, random);
  }
  return 0;
}
