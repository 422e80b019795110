// What the attempt log costs: the time one logged response adds (the log's
// record call alone, and with the answer file's save before it, as the test
// program does it), over 1,000 responses; and the size of the log after 20
// full attempts of part A, and what opening the log at an attempt's start
// costs as it grows. Runs in a fresh temporary directory.
//
//   build/bench/attempt-log-cost [DIRECTORY]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "attempts/sqlite_log.h"
#include "bench/timings.h"
#include "content/answer_file.h"
#include "content/catalogue.h"
#include "control/files.h"

namespace {

using namespace pacemark;
using bench::Clock;
using bench::ms_since;
using bench::report;

attempts::Event response(int q, char letter, double clock) {
  attempts::Event e{};
  e.kind = attempts::EventKind::response;
  e.question = q;
  e.section = q <= 40 ? 1 : 2;
  e.letter = letter;
  e.try_number = 1;
  e.saved = std::string(1, letter);
  e.clock = clock;
  return e;
}

attempts::AttemptStart start_of(const content::TestProfile& p) {
  attempts::AttemptStart start;
  start.test = std::string(p.test_title);
  start.part = std::string(p.test_id);
  start.program = std::string(p.block_file_stem);
  start.answers.assign(static_cast<std::size_t>(p.total_questions), "-");
  return start;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pacemark-bench-XXXXXX").string();
  const std::filesystem::path dir =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(mkdtemp(pattern.data()));
  const content::TestProfile& p = content::kProfile5A;
  const auto wall = [] { return std::int64_t{1797930000}; };

  // 1,000 responses, one attempt, the way the test program sends them.
  {
    attempts::SqliteAttemptLog log(dir / "cost.db", wall);
    log.start(start_of(p));
    PosixFiles files(dir);
    std::vector<std::string> answers(static_cast<std::size_t>(p.total_questions), "-");
    std::vector<double> record_ms, with_save_ms;
    for (int i = 0; i < 1000; ++i) {
      const int q = i % p.total_questions + 1;
      const char letter = static_cast<char>('A' + i % 5);
      answers[static_cast<std::size_t>(q - 1)] = std::string(1, letter);
      const Clock::time_point before_save = Clock::now();
      files.write(std::string(p.answer_file), content::format_answers(answers));
      const Clock::time_point before_log = Clock::now();
      log.record(response(q, letter, i));
      record_ms.push_back(ms_since(before_log));
      with_save_ms.push_back(ms_since(before_save));
    }
    if (!log.trouble().empty()) std::printf("trouble: %s\n", log.trouble().c_str());
    report("log record of one response", record_ms);
    report("answer file save + log record", with_save_ms);
  }

  // 20 full attempts: every question shown, answered once and changed once
  // in five, left; two section ends.
  {
    const std::filesystem::path file = dir / attempts::kLogFileName;
    std::vector<double> start_ms;
    for (int n = 0; n < 20; ++n) {
      attempts::SqliteAttemptLog log(file, wall);
      const Clock::time_point before_start = Clock::now();
      log.start(start_of(p));
      start_ms.push_back(ms_since(before_start));
      double clock = 0;
      for (int q = 1; q <= p.total_questions; ++q) {
        attempts::Event e{};
        e.question = q;
        e.section = q <= p.section1_size ? 1 : 2;
        e.kind = attempts::EventKind::enter;
        e.clock = clock;
        log.record(e);
        clock += 20;
        log.record(response(q, 'B', clock));
        if (q % 5 == 0) log.record(response(q, 'C', clock += 5));
        e.kind = attempts::EventKind::leave;
        e.clock = clock;
        log.record(e);
        if (q == p.section1_size || q == p.total_questions) {
          e.kind = attempts::EventKind::section_end;
          log.record(e);
        }
      }
      log.finish(attempts::Ending::finished, clock);
      if (!log.trouble().empty()) std::printf("trouble: %s\n", log.trouble().c_str());
    }
    report("attempt start (open, check, begin)", start_ms);
    std::uintmax_t bytes = 0;
    for (const char* suffix : {"", "-wal", "-shm"}) {
      std::error_code error;
      std::filesystem::path f = file;
      f += suffix;
      const std::uintmax_t size = std::filesystem::file_size(f, error);
      if (!error) {
        std::printf("%-40s %ju bytes\n", f.filename().c_str(), size);
        bytes += size;
      }
    }
    std::printf("%-40s %ju bytes (%.1f KiB)\n", "log after 20 full attempts of part A", bytes,
                static_cast<double>(bytes) / 1024);
  }
  // What one full attempt writes: WAL frames (a page each, with its header)
  // per event, and the WAL's size at the attempt's end and once the next
  // attempt has started.
  {
    const std::filesystem::path file = dir / "one.db";
    std::filesystem::path wal = file;
    wal += "-wal";
    const auto wal_size = [&] {
      std::error_code error;
      const std::uintmax_t size = std::filesystem::file_size(wal, error);
      return error ? std::uintmax_t{0} : size;
    };
    // One connection for both attempts, as a program that stays open (or
    // a reader beside it) keeps the WAL from being removed on closing.
    attempts::SqliteAttemptLog log(file, wall);
    const auto one_attempt = [&](bool finish) {
      log.start(start_of(p));
      const std::uintmax_t after_start = wal_size();
      int events = 0;
      for (int q = 1; q <= p.total_questions; ++q) {
        attempts::Event e{};
        e.question = q;
        e.section = q <= p.section1_size ? 1 : 2;
        e.kind = attempts::EventKind::enter;
        log.record(e);
        log.record(response(q, 'B', q));
        e.kind = attempts::EventKind::leave;
        log.record(e);
        events += 3;
      }
      const std::uintmax_t before_end = wal_size();
      if (finish) log.finish(attempts::Ending::finished, 1000);
      return std::make_tuple(events, after_start, before_end, wal_size());
    };
    const auto [events, after_start, before_end, after_end] = one_attempt(true);
    constexpr double kFrame = 4096 + 24;
    std::printf("%-40s %.2f (%d events, %ju bytes)\n", "WAL frames written per event",
                static_cast<double>(before_end - after_start) / kFrame / events, events,
                before_end - after_start);
    std::printf("%-40s %ju bytes\n", "WAL at the end of one full attempt", after_end);
    log.start(start_of(p));
    std::printf("%-40s %ju bytes\n", "WAL once the next attempt started", wal_size());
    log.finish(attempts::Ending::quit, 1);
    std::error_code error;
    std::printf("%-40s %ju bytes\n", "database after two attempts", std::filesystem::file_size(file, error));
  }
  if (argc <= 1) std::filesystem::remove_all(dir);
  return 0;
}
