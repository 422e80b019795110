// The attempt log as the test program sees it: it reports what the student
// does, event by event, and never waits on the answer. The real log is an
// SQLite database in the working directory (sqlite_log.h); tests use a fake
// or a database in their own directory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pacemark::attempts {

// practice: chosen questions of one logged attempt with the tutor; review:
// the questions of the review queue, answered before any hint; drill: the
// questions of one skill area. None of the three saves an answer.
enum class Mode { testing, learning, practice, review, drill };
// Whether a run of the mode saves its answers to the part's answer file.
constexpr bool saves_answers(Mode mode) {
  return mode == Mode::testing || mode == Mode::learning;
}
// How an attempt ended; an attempt with no ending was cut off (the program
// was killed, or the log failed on the way).
enum class Ending { finished, quit, time_up, window_closed };

enum class EventKind {
  enter,        // a question is on the screen, ready for an answer
  leave,        // the student goes on from it
  response,     // a letter or P keyed: letter, try, saved
  hint,         // Learning Mode: the hint after a wrong try
  section_end,  // the student leaves a section
  time_up,      // a timed section's clock ran out
};

// Times are seconds of the console's elapsed clock, which never jumps.
struct Event {
  EventKind kind;
  double clock = 0;
  int question = 0;  // the part's own number (question 41 of part A)
  int section = 0;
  char letter = 0;     // response: A-E or P
  int try_number = 0;  // response, hint: the try on this showing, from 1
  std::string saved;   // response: what the answer file now holds for the question
  friend bool operator==(const Event&, const Event&) = default;
};

struct AttemptStart {
  std::string test;     // the test's title: "Test One"
  std::string part;     // the part id: "5A"
  std::string program;  // the program that ran it: "QVT5A"
  Mode mode = Mode::testing;
  double clock = 0;
  // The saved answer of every question at the start, question 1 first: a run
  // goes on from the answers already in the file.
  std::vector<std::string> answers;
  // Practice of missed questions: the logged attempt they come from, else 0.
  long source_attempt = 0;
  // The student's factor on the section's minutes and the pace allowances:
  // 1 at standard time, 1.5 or 2 with extended time.
  double time_factor = 1;
};

class AttemptLog {
 public:
  virtual ~AttemptLog() = default;
  virtual void start(const AttemptStart& start) = 0;
  virtual void record(const Event& event) = 0;
  virtual void finish(Ending ending, double clock) = 0;
  // What went wrong with the log, in a sentence or two for the student; empty
  // when nothing did. Said once, at the end of the program.
  virtual std::string trouble() const = 0;
  // Whether the part's answer file holds what a timed run left: its latest
  // attempt that saves answers (not a practice) is a Testing Mode one with a
  // response. False when the log cannot tell.
  virtual bool answers_from_timed_attempt(std::string_view /*part*/) const { return false; }
};

// A log that keeps nothing, for runs without one.
AttemptLog& no_log();

std::string mode_name(Mode mode);
std::string ending_name(Ending ending);

}  // namespace pacemark::attempts
