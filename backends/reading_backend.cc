/*
 * Sets the terminal to hand over keys one at a time, prints the lines that each screen reads as,
 * and sleeps in the kernel until input, a signal or a deadline. The handlers for ending signals
 * only store the number; poll_key may then return an empty key, and the caller learns the reason
 * from pending_signal. The modes found at the start are held in the object for shut_down and
 * start_program, and in a global for a crash.
 */
#include "backends/reading_backend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <csignal>
#include <ctime>

namespace pacemark {
namespace {

volatile std::sig_atomic_t g_end_signal = 0;
// The modes to give back from a fatal signal's handler.
termios g_found_modes{};
// Set after g_found_modes is filled, so the handler never applies zeroed modes.
volatile std::sig_atomic_t g_modes_kept = 0;

extern "C" void on_end(int sig) {
  g_end_signal = sig;
}

extern "C" void on_fatal(int sig) {
  if (g_modes_kept) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_found_modes);
  // The signal is blocked while its handler runs, so the one raised here strikes on return, and
  // the process ends with the status of the original signal.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void install(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a signal wakes the idle sleep
  sigaction(sig, &action, nullptr);
}

void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0)
      bytes.remove_prefix(static_cast<std::size_t>(n));
    else if (n < 0 && errno != EINTR)
      return;  // the terminal is gone: its hang-up ends the program
  }
}

}  // namespace

ReadingBackend::ReadingBackend() {
  std::setlocale(LC_ALL, "");
  if (::tcgetattr(STDIN_FILENO, &found_) == 0) {
    have_modes_ = true;
    g_found_modes = found_;
    g_modes_kept = 1;
    // Keys one at a time, without echo; Ctrl-S and Ctrl-Q are keys. The
    // output keeps its processing, so a line ends as the terminal expects.
    termios raw = found_;
    // ISIG is left alone, so Ctrl-C still arrives as SIGINT; with ICRNL off, Enter arrives as byte
    // 13 instead of 10.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    ::tcflow(STDOUT_FILENO, TCOON);
  }
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM}) install(sig, on_end);
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) install(sig, on_fatal);
  // Writing to a closed pipe then fails with EPIPE, which makes write_all return instead of
  // killing the program.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  active_ = true;
}

ReadingBackend::~ReadingBackend() {
  shut_down();
}

void ReadingBackend::shut_down() {
  // The destructor calls this again after an explicit shut_down; the flag keeps the modes from
  // being set twice.
  if (!active_) return;
  active_ = false;
  if (have_modes_) ::tcsetattr(STDIN_FILENO, TCSANOW, &found_);
}

void ReadingBackend::present(const Screen& screen) {
  if (!active_) return;
  std::string text;
  for (const std::string& line : reading_.read(screen)) text += line + "\n";
  write_all(text);
}

void ReadingBackend::sleep_until(std::optional<double> wake) {
  sigset_t ending, before;
  sigemptyset(&ending);
  // Blocked from the look at g_end_signal until ppoll restores the old mask for its sleep, so one
  // of these arriving in between still ends the wait.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, sig);
  ::sigprocmask(SIG_BLOCK, &ending, &before);
  if (g_end_signal == 0) {
    timespec timeout{};
    timespec* limit = nullptr;
    if (wake) {
      // The extra microsecond lets the clock pass the deadline before waking. A wait of 2.25 s
      // splits into 2 s and 250000000 ns, a deadline already past gives 0, and no deadline leaves
      // the limit null, which waits without end.
      const double wait = std::max(0.0, *wake - monotonic_now() + 1e-6);
      timeout = {static_cast<time_t>(wait), static_cast<long>((wait - std::floor(wait)) * 1e9)};
      limit = &timeout;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    ::ppoll(&input, 1, limit, &before);
    if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) input_.set_gone();
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

KeyString ReadingBackend::poll_key(std::optional<double> until) {
  input_.read_waiting();
  if (!input_.has_key() && input_.gone() == 0) {
    std::optional<double> wake = until;
    // Half a key counts as a lone Esc at its deadline, so the sleep must end by then even when the
    // caller gave a later time or none.
    if (input_.half_key_waiting())
      wake = wake ? std::min(*wake, input_.half_key_deadline()) : input_.half_key_deadline();
    sleep_until(wake);
    input_.read_waiting();
  }
  if (!input_.has_key()) return {};
  return input_.take();
}

int ReadingBackend::pending_signal() {
  // The flag is not cleared, so later calls keep reporting an ending signal.
  if (g_end_signal) return g_end_signal;
  return input_.gone() != 0 ? SIGHUP : 0;
}

// A tone is the terminal's bell: a screen reader passes it on as a sound.
void ReadingBackend::play_tone(int /*frequency*/, double /*ticks*/) {
  write_all("\a");
}

void ReadingBackend::beep() {
  write_all("\a");
}

double ReadingBackend::wall_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  const time_t secs = ts.tv_sec;
  localtime_r(&secs, &local);
  // Seconds since local midnight: half a second after 01:02:03 gives 3723.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(ts.tv_nsec) / 1e9;
}

double ReadingBackend::monotonic_seconds() {
  return monotonic_now();
}

int ReadingBackend::start_program(const std::string& path, const std::string& name) {
  // The next program takes the modes it finds as those to give back, so it must find the original
  // ones.
  if (have_modes_) ::tcsetattr(STDIN_FILENO, TCSANOW, &found_);
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Reached only when execv failed; errno is saved before tcsetattr can overwrite it.
  const int err = errno;
  if (have_modes_) {
    termios raw = found_;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  return err;
}

}  // namespace pacemark
