// The review queue: every question the student missed, passed, or answered
// right only after a wrong try, in any logged attempt but a review, with the
// day it comes back (review_schedule.h). The queue is kept in the attempt
// log; opening it folds in the attempts logged since it was last opened, so
// the test program needs to know nothing of it. A review's answers schedule
// their question at once and change no answer file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "attempts/attempt_store.h"
#include "attempts/review_schedule.h"
#include "content/catalogue_entry.h"

namespace pacemark::attempts {

// The local calendar day of a wall-clock time, as days since 1970-01-01.
int local_day(std::int64_t seconds_since_1970);
// "24 Dec" (or with another strftime format) of a day number.
std::string day_text(int day, const char* format = "%d %b");

struct QueueEntry {
  std::string test;  // "Test One"
  std::string part;  // "5A"
  int question = 0;
  ReviewSchedule schedule;
  int entered_day = 0;
  std::optional<int> last_review_day;
};

struct QueueSummary {
  int due = 0;                  // due today or before
  int done_today = 0;           // reviewed today (known ones included)
  int waiting = 0;              // in the queue, due later
  int known = 0;                // left the queue, known
  std::optional<int> next_day;  // the first day after today with questions due
  int next_count = 0;           // how many are due that day
};

// The last letter (A-E or P) answered to each question in any logged run,
// by part id and question; a missing log has none.
using LastAnswers = std::map<std::pair<std::string, int>, char>;
LastAnswers last_answers(const std::filesystem::path& file);

class ReviewQueue {
 public:
  // The queue of the log at file, brought up to date with the attempts
  // logged since; a missing log is an empty queue. The tests' profiles
  // give the keys the attempts are judged by. Read only (the export, the
  // printable report), the log is left as it is and the queue brought up to
  // date in memory; nothing can be recorded then.
  ReviewQueue(const std::filesystem::path& file, std::span<const content::CatalogueTest* const> tests,
              LogAccess access = LogAccess::as_the_programs);

  // Due on `today` or before, the longest due first.
  std::vector<QueueEntry> due(int today) const;
  // Every question ever queued, known ones included.
  std::vector<QueueEntry> entries() const;
  QueueSummary summary(int today) const;
  // Schedules the question after a review on `today`; false when the queue
  // could not be written (trouble says why) or does not hold the question.
  bool record_review(std::string_view part, int question, Recall recall, int today);

  // Why the queue could not be read or written, for the screen; empty when
  // all went well.
  const std::string& trouble() const { return trouble_; }

 private:
  void fold(std::span<const content::CatalogueTest* const> tests);
  struct Impl;
  std::shared_ptr<Impl> impl_;
  std::string trouble_;
};

}  // namespace pacemark::attempts
