// The attempt log in its SQLite file: one transaction per event, so an
// attempt is on disk up to its last response whatever happens to the
// program. It opens the file at the start of the first attempt; after the
// first failure it stops trying, and trouble() says what happened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "attempts/attempt_log.h"
#include "attempts/database.h"

namespace pacemark::attempts {

// Seconds since 1970 (UTC): when an attempt started, as the progress screen
// dates it.
using WallClock = std::function<std::int64_t()>;
WallClock system_wall_clock();

class SqliteAttemptLog : public AttemptLog {
 public:
  SqliteAttemptLog(std::filesystem::path file, WallClock wall_clock);

  void start(const AttemptStart& start) override;
  void record(const Event& event) override;
  void finish(Ending ending, double clock) override;
  std::string trouble() const override { return trouble_; }
  bool answers_from_timed_attempt(std::string_view part) const override;

  // The attempt being written, or 0.
  std::int64_t attempt_id() const { return attempt_; }

 private:
  void begin(const AttemptStart& start);
  void append(const Event& event);
  void end(Ending ending, double clock);
  template <class F>
  void guarded(std::string_view doing, F&& f);
  bool usable();
  // The first failure ends the log's work for this run.
  void fail(std::string_view doing);
  void fail(std::string_view doing, const std::string& why);

  std::filesystem::path file_;
  WallClock wall_clock_;
  Database db_;
  Statement insert_event_;
  std::string trouble_;
  bool opened_ = false;
  bool broken_ = false;
  std::int64_t attempt_ = 0;
  // What the answer file holds as the attempt goes on and the questions
  // shown, kept with it at its end.
  std::vector<std::string> answers_;
  std::vector<bool> shown_;
};

std::string event_kind_name(EventKind kind);

}  // namespace pacemark::attempts
