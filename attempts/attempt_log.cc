/*
 * Supplies a log that discards everything and the names that modes and endings are stored under.
 */
#include "attempts/attempt_log.h"

namespace pacemark::attempts {
namespace {

class NoLog : public AttemptLog {
 public:
  void start(const AttemptStart&) override {}
  void record(const Event&) override {}
  void finish(Ending, double) override {}
  std::string trouble() const override { return {}; }
};

}  // namespace

AttemptLog& no_log() {
  static NoLog log;
  return log;
}

// The store finds a row's mode by comparing these strings; a stored name that matches none reads
// back as testing.
std::string mode_name(Mode mode) {
  switch (mode) {
    case Mode::testing: return "testing";
    case Mode::learning: return "learning";
    case Mode::practice: return "practice";
    case Mode::review: return "review";
    case Mode::drill: return "drill";
  }
  return "testing";
}

// A stored ending that matches none of these reads back as no ending.
std::string ending_name(Ending ending) {
  switch (ending) {
    case Ending::finished: return "finished";
    case Ending::quit: return "quit";
    case Ending::time_up: return "time up";
    case Ending::window_closed: return "window closed";
  }
  return "finished";
}

}  // namespace pacemark::attempts
