/*
 * Plays a scripted session against a clock that counts ticks. Parsing a script appends steps to a
 * queue, and polling for a key takes them off the front: a key is returned, a pause moves the tick
 * count on, and a clock or size change ends the wait with an empty key. Both clocks are worked out
 * from that one tick count, and sounds pass through the bell queue on the elapsed one. A signal
 * step ends a poll but stays at the front until pending_signal() removes it, so a caller has to
 * check signals between polls.
 */
#include "backends/headless_backend.h"

#include <algorithm>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "console/console.h"

namespace pacemark {
namespace {

struct NamedKey {
  std::string_view name;
  KeyString key;
};

// A literal "<" needs the name "lt", because type() takes a bare one as the start of a name.
const std::vector<NamedKey>& named_keys() {
  static const std::vector<NamedKey> keys = {
      {"Enter", KeyString::character(13)}, {"Esc", KeyString::character(27)},
      {"Tab", KeyString::character(9)},    {"Bksp", KeyString::character(8)},
      {"lt", KeyString::character('<')},   {"Up", KeyString(Key::Up)},
      {"Down", KeyString(Key::Down)},      {"Left", KeyString(Key::Left)},
      {"Right", KeyString(Key::Right)},    {"Home", KeyString(Key::Home)},
      {"End", KeyString(Key::End)},        {"PgUp", KeyString(Key::PgUp)},
      {"PgDn", KeyString(Key::PgDn)},      {"Ins", KeyString(Key::Ins)},
      {"Del", KeyString(Key::Del)},        {"F1", KeyString(Key::F1)},
      {"F2", KeyString(Key::F2)},          {"F3", KeyString(Key::F3)},
      {"F4", KeyString(Key::F4)},          {"F5", KeyString(Key::F5)},
      {"F6", KeyString(Key::F6)},          {"F7", KeyString(Key::F7)},
      {"F8", KeyString(Key::F8)},          {"F9", KeyString(Key::F9)},
      {"F10", KeyString(Key::F10)},        {"F11", KeyString(Key::F11)},
      {"F12", KeyString(Key::F12)},
  };
  return keys;
}

// Takes decimal digits alone; a sign, a space or empty text throws.
long parse_count(std::string_view text) {
  if (text.empty()) throw std::invalid_argument("empty count in key script");
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') throw std::invalid_argument("bad count in key script");
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

KeyString key_from_notation(std::string_view name) {
  if (name.size() == 1) return KeyString::character(static_cast<unsigned char>(name[0]));
  // The brackets are optional: "<F7>" is looked up as "F7". "<>" is too short to strip and ends in
  // the throw below.
  if (name.size() > 2 && name.front() == '<' && name.back() == '>') name = name.substr(1, name.size() - 2);
  for (const NamedKey& k : named_keys())
    if (k.name == name) return k.key;
  throw std::invalid_argument("unknown key name in key script: " + std::string(name));
}

void HeadlessBackend::type(std::string_view script) {
  std::size_t i = 0;
  while (i < script.size()) {
    if (script[i] != '<') {
      type_key(KeyString::character(static_cast<unsigned char>(script[i])));
      ++i;
      continue;
    }
    // When this or a later check throws, the steps queued before it stay in the script.
    std::size_t end = script.find('>', i);
    if (end == std::string_view::npos) throw std::invalid_argument("unclosed < in key script");
    std::string_view name = script.substr(i + 1, end - i - 1);
    i = end + 1;
    // "wait:36" is 36 ticks; "wait:2s" is twice kTicksPerSecond, rounded because the clock counts
    // whole ticks.
    if (name.starts_with("wait:")) {
      std::string_view n = name.substr(5);
      long ticks =
          n.ends_with('s')
              ? std::lround(static_cast<double>(parse_count(n.substr(0, n.size() - 1))) * kTicksPerSecond)
              : parse_count(n);
      script_.push_back({Step::pause, {}, ticks});
    } else if (name.starts_with("clock:")) {
      std::string_view t = name.substr(6);
      if (t.size() != 8) throw std::invalid_argument("clock wants hh:mm:ss");
      long s =
          parse_count(t.substr(0, 2)) * 3600 + parse_count(t.substr(3, 2)) * 60 + parse_count(t.substr(6, 2));
      script_.push_back({Step::set_clock, {}, s});
    } else if (name.starts_with("signal:")) {
      std::string_view s = name.substr(7);
      int sig = s == "HUP" ? SIGHUP : s == "INT" ? SIGINT : s == "TERM" ? SIGTERM : 0;
      if (sig == 0) throw std::invalid_argument("unknown signal in key script");
      script_.push_back({Step::deliver_signal, {}, sig});
    } else if (name.starts_with("size:")) {
      std::string_view s = name.substr(5);
      std::size_t x = s.find('x');
      if (x == std::string_view::npos) throw std::invalid_argument("size wants CxR");
      // Both sizes share the step's one count: 80x25 is stored as 80025, and poll_key() splits it
      // by division and remainder. Rows must therefore stay below 1000.
      script_.push_back(
          {Step::resize, {}, parse_count(s.substr(0, x)) * 1000 + parse_count(s.substr(x + 1))});
    } else {
      type_key(key_from_notation(name));
    }
  }
}

void HeadlessBackend::type_key(const KeyString& key) {
  script_.push_back({Step::press, key, 0});
}

void HeadlessBackend::fail_start(std::string program, int code, int times) {
  faults_.push_back({std::move(program), code, times});
}

void HeadlessBackend::present(const Screen& screen) {
  notice_shown_ = !large_enough();
  if (notice_shown_) return;
  // The comparison needs the previous screen, so it comes before presented_ is overwritten.
  if (keep_frames_ && !(screen == presented_)) frames_.push_back(screen);
  presented_ = screen;
}

// Takes the signals at the front of the script, the last one winning; one behind a key waits until
// that key is polled. signal_ is not cleared, so later calls return it again.
int HeadlessBackend::pending_signal() {
  while (!script_.empty() && script_.front().kind == Step::deliver_signal) {
    signal_ = static_cast<int>(script_.front().count);
    script_.pop_front();
  }
  return signal_;
}

// Each bell is taken at its own due time, not at the present one, so a clock that jumped ahead
// does not shift it. Two different tones asked for at tick 0 are recorded at about 0 and 0.1, even
// if the next poll comes seconds later.
void HeadlessBackend::ring_bells(Bells bells) {
  while (std::optional<double> due = bell_queue_.next_due()) {
    if (bells == Bells::due && *due > monotonic_seconds()) break;
    bell_queue_.take_due(*due);
    bells_.push_back(*due - 1000);
  }
}

void HeadlessBackend::shut_down() {
  ring_bells(Bells::all);
  shut_down_ = true;
}

KeyString HeadlessBackend::poll_key(std::optional<double> until) {
  ++polls_;
  ring_bells(Bells::due);
  for (;;) {
    if (script_.empty()) throw ScriptEnded{};
    Step& step = script_.front();
    switch (step.kind) {
      case Step::press: {
        // step refers to the front of the queue, so the key is copied out before the pop.
        KeyString key = step.key;
        script_.pop_front();
        bell_queue_.key_taken();
        return key;
      }
      case Step::pause: {
        // A pause used up exactly by an earlier deadline is left with a count of 0 and goes here
        // without another empty poll.
        if (step.count == 0) {
          script_.pop_front();
          continue;
        }
        // The clock moves on in whole ticks, at least one, to the first tick
        // at or after the deadline; a pause that ends sooner lets what
        // follows it (a key, say) end the wait.
        long target = step.count + 1;
        // Without a deadline the target stays one past the pause, so the whole pause passes. The
        // 1e-6 keeps a rounding error from costing an extra tick.
        if (until)
          target = std::max(
              1L, static_cast<long>(std::ceil((*until - monotonic_seconds()) * kTicksPerSecond - 1e-6)));
        // With a pause of 10 and a deadline 4 ticks off, 4 ticks pass, 6 remain and the poll is
        // empty. If the next deadline is 20 ticks off, those 6 pass and the following step is
        // looked at.
        if (target > step.count) {
          ticks_ += step.count;
          script_.pop_front();
          continue;
        }
        step.count -= target;
        ticks_ += target;
        return {};
      }
      case Step::set_clock:
        // The shift makes wall_seconds() give the wanted time at this tick and run on from there.
        // Started at 43200 with 10 seconds gone, a change to 46800 gives 3590.
        wall_shift_ = static_cast<double>(step.count) - (wall_start_ + ticks_ / kTicksPerSecond);
        script_.pop_front();
        return {};
      case Step::deliver_signal:
        // Delivered at the next signal check, before any later key.
        return {};
      case Step::resize:
        // large_enough() follows at once, but showing_notice() changes at the next present().
        columns_ = static_cast<int>(step.count / 1000);
        rows_ = static_cast<int>(step.count % 1000);
        script_.pop_front();
        return {};
    }
  }
}

void HeadlessBackend::play_tone(int frequency, double ticks) {
  // Each request is recorded here, including those the bell queue merges or turns away.
  sounds_.push_back(Sound::of_tone(frequency, ticks));
  bell_queue_.ask(sounds_.back(), monotonic_seconds());
  ring_bells(Bells::due);
}
void HeadlessBackend::beep() {
  sounds_.push_back(Sound::of_beep());
  bell_queue_.ask(sounds_.back(), monotonic_seconds());
  ring_bells(Bells::due);
}

double HeadlessBackend::wall_seconds() {
  double s = wall_start_ + wall_shift_ + ticks_ / kTicksPerSecond;
  s = std::fmod(s, 86400.0);
  // fmod keeps the sign of its first argument: 86410 becomes 10, while -5 has to be lifted to
  // 86395.
  return s < 0 ? s + 86400.0 : s;
}

double HeadlessBackend::monotonic_seconds() {
  // ring_bells() subtracts the same 1000 to count from the start, so the two must change together.
  return 1000.0 + ticks_ / kTicksPerSecond;
}

int HeadlessBackend::injected_start_failure(std::string_view program) {
  // The attempt is noted before the faults are searched, so failed starts count too. Faults for
  // one program are used up in the order they were added.
  start_attempts_.emplace_back(program);
  for (Fault& f : faults_) {
    if (f.program == program && f.times > 0) {
      --f.times;
      return f.code;
    }
  }
  return 0;
}

int HeadlessBackend::start_attempts(std::string_view program) const {
  return static_cast<int>(std::count(start_attempts_.begin(), start_attempts_.end(), program));
}

int HeadlessBackend::start_program(const std::string& /*path*/, const std::string& name) {
  // Nothing is launched, but bells not yet due are recorded first, as the program is handing over.
  ring_bells(Bells::all);
  started_.push_back(name);
  return 0;
}

}  // namespace pacemark
