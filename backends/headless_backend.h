// A backend without a terminal, for tests: keys come from a script, the clock
// is virtual and advances one tick at every empty poll, sounds and hand-overs
// are recorded, and chosen program starts can be made to fail.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace pacemark {

struct Sound {
  enum Kind { tone, beep } kind;
  int frequency;  // 0 for a beep
  double ticks;
  friend bool operator==(const Sound&, const Sound&) = default;
};

// Thrown by poll_key when the script has no keys left, so a test can look at
// the screen where the program stopped.
struct ScriptEnded {};

class HeadlessBackend : public Backend {
 public:
  // Queue keys in the test notation: every character is its own key, and
  // <Enter> <Esc> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins>
  // <Del> <F1>..<F12> <Tab> <Bksp> <lt> name the others. Script steps:
  // <wait:N> lets N clock ticks pass (N empty polls), <wait:Ns> N seconds;
  // <clock:hh:mm:ss> sets the wall clock there without moving the elapsed
  // clock; <signal:HUP|INT|TERM> delivers that signal.
  void type(std::string_view script);
  void type_key(const KeyString& key);
  // The wall clock at the first poll.
  void set_time_of_day(double seconds_since_midnight) { wall_start_ = seconds_since_midnight; }
  // The next `times` starts of the program fail with the failure code.
  void fail_start(std::string program, int code, int times = 1);

  void present(const Screen& screen) override;
  KeyString poll_key() override;
  int pending_signal() override;
  void play_tone(int frequency, double ticks) override;
  void beep() override;
  double wall_seconds() override;
  double monotonic_seconds() override;
  int injected_start_failure(std::string_view program) override;
  int start_program(const std::string& path, const std::string& name) override;
  void shut_down() override { shut_down_ = true; }

  const std::vector<Sound>& sounds() const { return sounds_; }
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

 private:
  struct Step {
    enum Kind { press, pause, set_clock, deliver_signal } kind;
    KeyString key;
    long count = 0;
  };
  struct Fault {
    std::string program;
    int code;
    int times;
  };

  std::deque<Step> script_;
  std::vector<Sound> sounds_;
  std::vector<std::string> started_;
  std::vector<Fault> faults_;
  std::vector<std::string> start_attempts_;
  Screen presented_;
  double wall_start_ = 12 * 3600.0;
  double wall_shift_ = 0;  // from <clock:...> steps
  long ticks_ = 0;
  long polls_ = 0;
  int signal_ = 0;
  bool shut_down_ = false;
};

// One key in the test notation ("A", "<Enter>", "<F7>").
KeyString key_from_notation(std::string_view name);

}  // namespace pacemark
