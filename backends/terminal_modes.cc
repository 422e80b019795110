/*
 * Each mode pushed becomes a fixed-size step that already holds what its undo needs: the termios
 * found, or a curses callback beside the terminfo bytes for the same job. Lookup and string work
 * happen at push time, so the crash path only reads the array and makes system calls. Both replays
 * walk down from the count, so modes must be pushed in the order they are entered.
 */
#include "backends/terminal_modes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pacemark {
namespace {

const char* undo_capability(ScreenMode mode) {
  switch (mode) {
    case ScreenMode::alternate_screen: return "rmcup";
    case ScreenMode::hidden_cursor: return "cnorm";
    case ScreenMode::text_attributes: return "sgr0";
    case ScreenMode::shared_screen: return "clear";
  }
  return "";
}

}  // namespace

// "ab$<5/>c" becomes "abc"; "$<x>" has no leading digit and an unclosed "$<5" has no end, so both
// stay as text.
std::string without_padding(std::string_view capability) {
  std::string out;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.substr(i, 2) == "$<") {
      const std::size_t end = capability.find('>', i + 2);
      const std::string_view delay =
          capability.substr(i + 2, end == std::string_view::npos ? 0 : end - i - 2);
      // A number of milliseconds, perhaps with tenths, then "*" (per line
      // affected) and "/" (mandatory) in either order.
      const bool padding = end != std::string_view::npos && !delay.empty() &&
                           (delay[0] >= '0' && delay[0] <= '9') &&
                           delay.find_first_not_of("0123456789.*/") == std::string_view::npos;
      if (padding) {
        // Stops on the '>', which the loop's own increment then passes.
        i = end;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

void ModeUndo::add(const Step& step) {
  std::size_t n = count_.load();
  // The backend's few modes fit many times over; more is a mistake in it.
  if (n == kCapacity) throw std::length_error("too many terminal modes to undo");
  steps_[n] = step;
  count_.store(n + 1);
}

void ModeUndo::push_tty(const termios& found) {
  Step step;
  step.tty = true;
  step.found = found;
  add(step);
}

void ModeUndo::push(ScreenMode mode, CapabilityLookup terminfo, CursesUndo with_curses) {
  Step step;
  step.with_curses = with_curses;
  // Written raw after a crash, without tputs.
  const std::string undo = without_padding(terminfo(undo_capability(mode)));
  // Cut short it would be a broken escape sequence: better none at all.
  if (!undo.empty() && undo.size() <= sizeof step.bytes) {
    std::memcpy(step.bytes, undo.data(), undo.size());
    step.length = undo.size();
  }
  // Added even with length 0: the crash replay then writes nothing for it, but the curses undo
  // still runs.
  add(step);
}

void ModeUndo::restore_tty(const Step& step) const noexcept {
  // O_NONBLOCK belongs to the open file description, which other processes may share, and
  // tcsetattr does not touch it.
  int flags = ::fcntl(tty_fd_, F_GETFL);
  if (flags >= 0 && (flags & O_NONBLOCK)) ::fcntl(tty_fd_, F_SETFL, flags & ~O_NONBLOCK);
  ::tcsetattr(tty_fd_, TCSANOW, &step.found);
}

void ModeUndo::write_out(const Step& step) const noexcept {
  std::size_t done = 0;
  // A write may take only part of the bytes. An interrupted one is retried; any other failure
  // gives up, so the handler cannot spin here.
  while (done < step.length) {
    ssize_t n = ::write(out_fd_, step.bytes + done, step.length - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return;
  }
}

void ModeUndo::replay(Leaving leaving) {
  // The exchange empties the list before the first undo runs, so a later replay finds nothing.
  std::size_t n = leaving == Leaving::for_good ? count_.exchange(0) : count_.load();
  while (n > 0) {
    const Step& step = steps_[--n];
    if (step.tty)
      restore_tty(step);
    else if (step.with_curses != nullptr)
      step.with_curses(leaving);
  }
}

void ModeUndo::replay_after_crash() const noexcept {
  // The system calls below may change errno, which the interrupted code may be about to read.
  int saved_errno = errno;
  for (std::size_t n = count_.load(); n > 0;) {
    const Step& step = steps_[--n];
    if (step.tty)
      restore_tty(step);
    else
      write_out(step);
  }
  errno = saved_errno;
}

}  // namespace pacemark
