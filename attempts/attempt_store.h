// The attempt log read back: the attempts of a part, the events of one, and
// the figures the review and progress screens are made of.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "attempts/attempt_log.h"

namespace pacemark::attempts {

struct AttemptRow {
  std::int64_t id = 0;
  std::string test;
  std::string part;
  std::string program;
  Mode mode = Mode::testing;
  std::int64_t started_at = 0;  // seconds since 1970 (UTC)
  double start_clock = 0;
  std::optional<double> end_clock;
  std::optional<Ending> ending;  // none: cut off
  std::int64_t source_attempt = 0;
  double time_factor = 1;  // 1.5 or 2 with extended time
};

struct LoggedAttempt {
  AttemptRow attempt;
  // The saved answer of every question at the start, question 1 first ("-"
  // where none was).
  std::vector<std::string> start_answers;
  std::vector<Event> events;  // in the order they happened
};

// An attempt with what it left in the answer file and the questions it
// showed, read without its events.
struct AttemptSummary {
  AttemptRow attempt;
  std::vector<std::string> answers;  // question 1's first, the part's size
  std::vector<bool> shown;           // the questions it showed, likewise
};

// How a store opens its log: as the suite's programs do (a damaged log is
// moved aside, an older one brought up to date), or only to read it, as
// what only tells does, which never changes or moves the file.
enum class LogAccess { as_the_programs, read_only };

class AttemptStore {
 public:
  // Opens the log when it exists; a missing log is an empty one.
  explicit AttemptStore(const std::filesystem::path& file, LogAccess access = LogAccess::as_the_programs);

  // The part's attempts, oldest first; every attempt when part is empty.
  std::vector<AttemptRow> attempts(std::string_view part = {}) const;
  // The part's attempts, newest first, at most `limit` of them; only those of
  // `mode` when one is given; every part's when part is empty. Read by index:
  // the cost is that of the rows returned, not of the log.
  std::vector<AttemptRow> newest(std::string_view part, std::optional<Mode> mode, std::size_t limit) const;
  // The part's attempts in the mode, newest first, at most `limit`, that may
  // have shown a question from first to last: those that kept which they
  // showed and showed one, and those cut off, which kept nothing (their
  // events tell). Read by index, without events.
  std::vector<AttemptRow> newest_showing(std::string_view part, Mode mode, int first, int last,
                                         std::size_t limit) const;
  // How many attempts the part has.
  std::int64_t count(std::string_view part) const;
  // The part's attempts, oldest first, with their final answers (questions:
  // the part's size), read from what each kept when it ended; only one cut
  // off, which kept none, has its events read.
  std::vector<AttemptSummary> summaries(std::string_view part, int questions) const;
  // The attempt with its answers and events; questions: the part's size.
  std::optional<LoggedAttempt> load(std::int64_t id, int questions) const;
  // Every attempt, oldest first, loaded one at a time and handed to `use`:
  // however long the log, one attempt is in memory. questions: a part's size.
  void each(const std::function<int(std::string_view part)>& questions,
            const std::function<void(const LoggedAttempt&)>& use) const;
  // Why the log could not be read, for the screen; empty when it could.
  const std::string& trouble() const { return trouble_; }

 private:
  struct Impl;
  std::shared_ptr<Impl> impl_;
  std::string trouble_;
};

// What the answer file held for every question when the attempt ended:
// its starting answers with each question's last saved response.
std::vector<std::string> final_answers(const LoggedAttempt& attempt);

// Seconds each question was on the screen (indexed from 1), summed over its
// showings. A showing without its leave ends at the next event.
std::vector<double> seconds_on_questions(const LoggedAttempt& attempt, int questions);

struct AnswerChanges {
  int wrong_to_right = 0;
  int right_to_wrong = 0;
  int wrong_to_wrong = 0;
};
// Every change from one letter to another on the same question; passes are
// not answers and do not count.
AnswerChanges answer_changes(const LoggedAttempt& attempt, std::string_view answer_key);

}  // namespace pacemark::attempts
