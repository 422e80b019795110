// A backend without a terminal, for tests: keys come from a script, the clock
// is virtual and, at an empty wait, moves on to the wait's deadline in whole
// ticks; sounds and hand-overs are recorded, and chosen program starts can be
// made to fail.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "backends/bell_queue.h"
#include "console/backend.h"

namespace pacemark {

// Thrown by poll_key when the script has no keys left, so a test can look at
// the screen where the program stopped.
struct ScriptEnded {};

class HeadlessBackend : public Backend {
 public:
  // Queue keys in the test notation: every character is its own key, and
  // <Enter> <Esc> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins>
  // <Del> <F1>..<F12> <Tab> <Bksp> <lt> name the others. Script steps:
  // <wait:N> lets N clock ticks pass with no key, <wait:Ns> N seconds: a wait
  // with a deadline inside the pause ends there (an empty poll) and the rest
  // of the pause follows; otherwise the wait goes on through the pause to
  // what follows it.
  // <clock:hh:mm:ss> sets the wall clock there without moving the elapsed
  // clock, and ends the wait it falls in, as the program would see the
  // change at its next look; <signal:HUP|INT|TERM> delivers that signal;
  // <size:CxR> makes the window C columns by R rows, and ends the wait it
  // falls in, as a resize does.
  void type(std::string_view script);
  void type_key(const KeyString& key);
  // The wall clock at the first poll.
  void set_time_of_day(double seconds_since_midnight) { wall_start_ = seconds_since_midnight; }
  // The next `times` starts of the program fail with the failure code.
  void fail_start(std::string program, int code, int times = 1);

  void present(const Screen& screen) override;
  KeyString poll_key(std::optional<double> until) override;
  int pending_signal() override;
  void play_tone(int frequency, double ticks) override;
  void beep() override;
  double wall_seconds() override;
  double monotonic_seconds() override;
  int injected_start_failure(std::string_view program) override;
  int start_program(const std::string& path, const std::string& name) override;
  void shut_down() override;
  bool large_enough() const override { return columns_ >= kColumns && rows_ >= kRows; }
  // True while the window is too small: the terminal would show the notice
  // asking for room, not the screen (presented() keeps the last one shown).
  bool showing_notice() const { return notice_shown_; }

  const std::vector<Sound>& sounds() const { return sounds_; }
  // The sentences the program announced, in order.
  const std::vector<std::string>& announcements() const { return announcements_; }
  void announce(std::string_view sentence) override { announcements_.emplace_back(sentence); }
  // As a backend without colours (NO_COLOR, the reading mode) would answer.
  void set_shows_colours(bool shown) { shows_colours_ = shown; }
  bool shows_colours() const override { return shows_colours_; }
  // When each bell the student hears rings, in seconds of the elapsed clock:
  // the sounds through the terminal's queue, up to the present moment (all
  // of them once the program has ended or handed over).
  const std::vector<double>& bells() const { return bells_; }
  void clear_sounds() { sounds_.clear(); }
  // Programs started, by name, in order.
  const std::vector<std::string>& started() const { return started_; }
  long polls() const { return polls_; }
  long ticks() const { return ticks_; }
  // Attempted starts of the program, failed ones included.
  int start_attempts(std::string_view program) const;
  bool was_shut_down() const { return shut_down_; }
  // The screen as the backend was last asked to show it.
  const Screen& presented() const { return presented_; }
  // From now on every screen presented that differs from the one before is
  // kept: what the terminal would show, burst by burst.
  void keep_frames() { keep_frames_ = true; }
  const std::vector<Screen>& frames() const { return frames_; }

 private:
  struct Step {
    enum Kind { press, pause, set_clock, deliver_signal, resize } kind;
    KeyString key;
    long count = 0;
  };
  // Which bells ring: those due by now, or all that wait (at the end).
  enum class Bells { due, all };
  void ring_bells(Bells bells);
  struct Fault {
    std::string program;
    int code;
    int times;
  };

  std::deque<Step> script_;
  std::vector<Sound> sounds_;
  std::vector<std::string> announcements_;
  bool shows_colours_ = true;
  BellQueue bell_queue_;
  std::vector<double> bells_;
  std::vector<std::string> started_;
  std::vector<Fault> faults_;
  std::vector<std::string> start_attempts_;
  Screen presented_;
  bool keep_frames_ = false;
  std::vector<Screen> frames_;
  double wall_start_ = 12 * 3600.0;
  double wall_shift_ = 0;  // from <clock:...> steps
  long ticks_ = 0;
  long polls_ = 0;
  int signal_ = 0;
  bool shut_down_ = false;
  int columns_ = kColumns;
  int rows_ = kRows;
  bool notice_shown_ = false;
};

// One key in the test notation ("A", "<Enter>", "<F7>").
KeyString key_from_notation(std::string_view name);

}  // namespace pacemark
