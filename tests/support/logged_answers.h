// Attempts written straight into an attempt log, as the test program would
// have logged them, for the screens that read the log back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "attempts/sqlite_log.h"
#include "content/catalogue.h"

namespace pacemark::testing {

inline attempts::Event logged_event(attempts::EventKind kind, double clock, int q, char letter = 0) {
  attempts::Event e{};
  e.kind = kind;
  e.clock = clock;
  e.question = q;
  e.letter = letter;
  e.saved = letter != 0 ? std::string(1, letter) : std::string();
  return e;
}

// An attempt of the part with these answers ("-": none), each answered 20
// seconds after its question came up (question 2: 90 seconds), ended so;
// started at `at` on the wall clock, with the factor of extended time.
inline void log_answers(const std::filesystem::path& log_file, const content::TestProfile& p,
                        attempts::Mode mode, const std::vector<std::string>& answers, std::int64_t at,
                        attempts::Ending ending = attempts::Ending::finished, double time_factor = 1) {
  attempts::SqliteAttemptLog log(log_file, [at] { return at; });
  attempts::AttemptStart start;
  for (const content::CatalogueTest* test : content::kCatalogue)
    for (const content::TestProfile* part : test->parts)
      if (part == &p) start.test = std::string(test->title);
  start.part = p.test_id;
  start.program = p.block_file_stem;
  start.mode = mode;
  start.time_factor = time_factor;
  log.start(start);
  double clock = 0;
  for (int q = 1; q <= p.total_questions; ++q) {
    const std::string& answer = answers[static_cast<std::size_t>(q - 1)];
    if (answer == "-") continue;
    log.record(logged_event(attempts::EventKind::enter, clock, q));
    clock += q == 2 ? 90 : 20;
    log.record(logged_event(attempts::EventKind::response, clock, q, answer[0]));
    log.record(logged_event(attempts::EventKind::leave, clock, q));
  }
  log.finish(ending, clock);
}

}  // namespace pacemark::testing
