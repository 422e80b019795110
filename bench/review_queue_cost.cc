// What the review queue costs on a big log: opening it as its screen and the
// main menu do (folding in the attempts logged since, then what is due and
// the summary), the first open of a log that never had a queue (every
// attempt folded in), and scheduling one review answer. Works on a copy of
// the log given (bench/make-big-log makes one from real attempts), in a
// fresh temporary directory.
//
//   build/bench/review-queue-cost LOG.db
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "attempts/attempt_store.h"
#include "attempts/database.h"
#include "attempts/review_queue.h"
#include "attempts/sqlite_log.h"
#include "bench/timings.h"
#include "content/catalogue.h"

namespace {

using namespace pacemark;
using bench::Clock;
using bench::ms_since;
using bench::report;

// A timed run of part A with every answer wrong, as the test program logs it.
void log_timed_run(const std::filesystem::path& file, std::int64_t at) {
  const content::TestProfile& p = content::kProfile5A;
  attempts::SqliteAttemptLog log(file, [at] { return at; });
  attempts::AttemptStart start{std::string(p.test_title),
                               std::string(p.test_id),
                               std::string(p.block_file_stem),
                               attempts::Mode::testing,
                               0,
                               std::vector<std::string>(75, "-"),
                               0};
  log.start(start);
  for (int q = 1; q <= p.total_questions; ++q) {
    attempts::Event e{};
    e.kind = attempts::EventKind::response;
    e.question = q;
    e.letter = p.correct_letter(q) == 'A' ? 'B' : 'A';
    e.saved = std::string(1, e.letter);
    log.record(e);
  }
  log.finish(attempts::Ending::finished, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: review-queue-cost LOG.db\n");
    return 2;
  }
  std::string pattern = (std::filesystem::temp_directory_path() / "review-queue-cost-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path dir = pattern;
  const std::filesystem::path file = dir / attempts::kLogFileName;
  std::filesystem::copy_file(argv[1], file);
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  const int today = attempts::local_day(now) + 1;
  {
    attempts::AttemptStore rows(file);
    std::printf("log: %zu attempts, %ju bytes\n", rows.attempts().size(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
  }
  // The first open after the upgrade folds every attempt in.
  const Clock::time_point first = Clock::now();
  { attempts::ReviewQueue queue(file, content::kCatalogue); }
  report("first open (every attempt folded in)", {ms_since(first)}, 44, 0.9);

  std::vector<double> open, menu, after_run, schedule, log_open;
  // What every reader of the log pays before the queue does anything.
  for (int i = 0; i < 30; ++i) {
    const Clock::time_point t = Clock::now();
    attempts::OpenedLog opened = attempts::open_log(file, attempts::WhenMissing::leave_missing);
    log_open.push_back(ms_since(t));
    if (!opened.db) return 1;
  }
  for (int i = 0; i < 30; ++i) {
    const Clock::time_point t = Clock::now();
    attempts::ReviewQueue queue(file, content::kCatalogue);
    const std::vector<attempts::QueueEntry> due = queue.due(today);
    const attempts::QueueSummary sum = queue.summary(today);
    open.push_back(ms_since(t));
    if (due.empty() || sum.due == 0) return std::fprintf(stderr, "nothing due\n"), 1;
  }
  for (int i = 0; i < 30; ++i) {
    const Clock::time_point t = Clock::now();
    const attempts::ReviewQueue queue(file, content::kCatalogue);
    const int due = queue.summary(today).due;
    menu.push_back(ms_since(t));
    if (due == 0) return 1;
  }
  for (int i = 0; i < 10; ++i) {
    log_timed_run(file, now);
    const Clock::time_point t = Clock::now();
    attempts::ReviewQueue queue(file, content::kCatalogue);
    queue.due(today);
    queue.summary(today);
    after_run.push_back(ms_since(t));
  }
  attempts::ReviewQueue queue(file, content::kCatalogue);
  const std::vector<attempts::QueueEntry> due = queue.due(today);
  for (std::size_t i = 0; i < due.size() && i < 30; ++i) {
    const Clock::time_point t = Clock::now();
    if (!queue.record_review(due[i].part, due[i].question, attempts::Recall::right_first, today)) return 1;
    schedule.push_back(ms_since(t));
  }
  report("the log's own opening and checks", log_open, 44, 0.9);
  report("open the queue's screen (fold, due, summary)", open, 44, 0.9);
  report("the main menu's count (fold, summary)", menu, 44, 0.9);
  report("open after a new timed run (one folded in)", after_run, 44, 0.9);
  report("schedule one review answer", schedule, 44, 0.9);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return 0;
}
