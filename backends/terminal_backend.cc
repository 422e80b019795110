#include "backends/terminal_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <map>
#include <memory>

#include "backends/terminal_modes.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_decoder.h"

#include <curses.h>
#include <term.h>

namespace pacemark {
namespace {

constexpr double kBellGap = 0.1;

// A build that polls without ever sleeping, only to measure what the sleep saves.
#ifdef PACEMARK_BUSY_POLL
constexpr bool kBusyPoll = true;
#else
constexpr bool kBusyPoll = false;
#endif

// Signal handlers only set these flags; the program acts on them at its next
// key poll.
volatile std::sig_atomic_t g_end_signal = 0;
volatile std::sig_atomic_t g_resized = 0;

// Every change of the terminal's modes, with its undo. Every way out replays
// it: shut_down (the normal end, and a failure's), start_program (the tty
// part) and a fatal signal.
constinit ModeUndo g_modes{STDIN_FILENO, STDOUT_FILENO};

extern "C" void on_end_signal(int sig) {
  g_end_signal = sig;
}
extern "C" void on_resize(int) {
  g_resized = 1;
}

extern "C" void on_fatal_signal(int sig) {
  g_modes.replay_after_crash();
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

std::string_view terminfo(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// The undo of each screen mode while curses runs.
void end_curses(Leaving leaving) {
  if (leaving == Leaving::for_good)
    endwin();
  else
    reset_shell_mode();  // the tty's modes go back; the alternate screen stays up
}
void show_cursor(Leaving leaving) {
  if (leaving == Leaving::for_good) curs_set(1);
}
void plain_text(Leaving leaving) {
  if (leaving == Leaving::for_good) attrset(A_NORMAL);
}
// After curses has ended: the shell's prompt then starts on a clear screen.
void clear_shared_screen(Leaving leaving) {
  if (leaving != Leaving::for_good) return;
  if (terminfo("clear").empty()) return;
  putp(tigetstr(const_cast<char*>("clear")));
  std::fflush(stdout);
}

bool locale_encodes(char32_t ch) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(ch), &state) != static_cast<std::size_t>(-1);
}

double now_monotonic() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

std::map<int, short>& colour_pairs() {
  static std::map<int, short> pairs;
  return pairs;
}

// The character set the environment asks for (LC_ALL, else LC_CTYPE, else
// LANG) is UTF-8.
bool names_utf8_locale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string name(value);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
  }
  return false;
}

}  // namespace

TerminalBackend::TerminalBackend() {
  if (std::setlocale(LC_ALL, "") == nullptr && names_utf8_locale()) {
    // The locale asked for is not installed, but its name says the terminal
    // speaks UTF-8: the system's own UTF-8 locale draws the same glyphs.
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  narrow_.encodes = locale_encodes;
  struct termios found;
  if (::tcgetattr(STDIN_FILENO, &found) == 0) {
    g_modes.push_tty(found);
    // The program before this one gave the tty the shell's modes back for the
    // hand-over: a Ctrl-S typed then has stopped the output, and the first
    // write would block until Ctrl-Q. So flow control goes off, and the
    // output on again, before anything is written.
    struct termios keys = found;
    keys.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &keys);
    ::tcflow(STDOUT_FILENO, TCOON);
  }

  if (newterm(nullptr, stdout, stdin) == nullptr) {
    g_modes.replay(Leaving::for_good);
    throw std::runtime_error("cannot use this terminal");
  }
  // Undone after curses ends, so pushed first.
  if (terminfo("smcup").empty()) g_modes.push(ScreenMode::shared_screen, terminfo, clear_shared_screen);
  g_modes.push(ScreenMode::alternate_screen, terminfo, end_curses);
  // A terminal that cannot move its cursor (TERM=dumb) would show every
  // screen as one run of text.
  if (terminfo("cup").empty()) {
    g_modes.replay(Leaving::for_good);
    throw std::runtime_error("cannot use this terminal");
  }
  active_ = true;
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // Keys are decoded here, from the raw bytes: the keypad stays in its local
  // mode, and curses' own end puts it there again.
  keypad(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  curs_set(0);
  g_modes.push(ScreenMode::hidden_cursor, terminfo, show_cursor);
  // Ctrl-S and Ctrl-Q are keys, not flow control.
  struct termios modes;
  if (::tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
    ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();
  }
  if (has_colors() && !colour_refused(std::getenv("NO_COLOR"))) {
    start_color();
    abilities_.colour = true;
    abilities_.many_colours = COLORS >= 16;
  }
  abilities_.hard_blink = !terminfo("blink").empty();
  narrow_.alternate_keys = terminfo("acsc");
  // From here on the text written has colours and attributes.
  g_modes.push(ScreenMode::text_attributes, terminfo, plain_text);

  // Every signal that would end the program unhandled ends it through the
  // key poll, answers saved and the terminal given back; Ctrl-\ as Ctrl-C.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                  SIGIO, SIGPWR, SIGSTKFLT})
    install(sig, on_end_signal);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install(sig, on_end_signal);
  install(SIGWINCH, on_resize);
  // Those that come from the instruction just run cannot wait for the poll.
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) install(sig, on_fatal_signal);
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit then fails the write (EFBIG), which the error screen
  // reports with the old file whole, instead of killing the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);

  // The terminal stays in blocking mode (read_input asks before it reads):
  // the shell shares its flags and reads it while this program is stopped.
  erase();
  refresh();
}

TerminalBackend::~TerminalBackend() {
  shut_down();
}

void TerminalBackend::shut_down() {
  if (!active_) return;
  active_ = false;
  g_modes.replay(Leaving::for_good);
}

bool TerminalBackend::large_enough() const {
  return LINES >= kRows && COLS >= kColumns;
}

void TerminalBackend::draw_cell(int row, int column, const Cell& cell) {
  CellStyle style = cell_style(cell.colours(), abilities_, blink_on_);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.reverse) attrs |= A_REVERSE;
  if (style.blink) attrs |= A_BLINK;
  short pair = 0;
  if (style.fg >= 0) {
    int key = style.fg * 16 + style.bg;
    auto& pairs = colour_pairs();
    auto found = pairs.find(key);
    if (found != pairs.end()) {
      pair = found->second;
    } else if (static_cast<int>(pairs.size()) + 1 < COLOR_PAIRS) {
      pair = static_cast<short>(pairs.size() + 1);
      init_pair(pair, static_cast<short>(style.fg), static_cast<short>(style.bg));
      pairs[key] = pair;
    }
  }
  std::uint8_t code = style.blanked ? ' ' : cell.code;
  const Glyph glyph = utf8_ ? Glyph{cp437_to_unicode(code), false} : narrow_glyph(code, narrow_);
  if (glyph.alternate_set) attrs |= A_ALTCHARSET;
  wchar_t text[2] = {static_cast<wchar_t>(glyph.ch), 0};
  cchar_t out;
  setcchar(&out, text, attrs, pair, nullptr);
  mvadd_wch(row - 1, column - 1, &out);
}

void TerminalBackend::present(const Screen& screen) {
  if (!active_) return;
  if (g_resized) {
    g_resized = 0;
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    shown_.reset();
    notice_shown_ = false;
    clear();
  }
  if (!large_enough()) {
    if (!notice_shown_) {
      shown_.reset();
      erase();
      attrset(A_NORMAL);
      mvaddnstr(0, 0, "Please make this window at least 80 x 25.", COLS);
      refresh();
      notice_shown_ = true;
    }
    return;
  }
  if (notice_shown_) {
    notice_shown_ = false;
    clear();
  }
  if (!abilities_.hard_blink) blink_on_ = std::fmod(now_monotonic(), 1.0) < 0.5;
  bool changed = false;
  bool fresh = shown_ == nullptr;
  if (fresh) shown_ = std::make_unique<Screen>();
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = screen.cell(r, c);
      bool soft_blinking = cell.fg >= 16 && !abilities_.hard_blink;
      if (fresh || !(cell == shown_->cell(r, c)) || soft_blinking) {
        draw_cell(r, c, cell);
        shown_->cell(r, c) = cell;
        changed = true;
      }
    }
  }
  if (changed) refresh();
}

void TerminalBackend::read_input() {
  // One byte at a time, and only until a whole key has come in: keys typed
  // ahead stay in the terminal's own queue, so a key typed while this program
  // hands over reaches the next program instead of being lost with this one.
  while (keys_.empty()) {
    // Ask before reading: the terminal is in blocking mode, and a read that
    // waited would stop the clock until a key came.
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready = ::poll(&input, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (input.revents & (POLLERR | POLLNVAL)) ||
        (input.revents & (POLLIN | POLLHUP)) == POLLHUP) {
      input_gone_ = SIGHUP;
      return;
    }
    if (ready == 0) return;
    char byte;
    ssize_t n = ::read(STDIN_FILENO, &byte, 1);
    if (n == 1) {
      pending_bytes_ += byte;
      pending_since_ = now_monotonic();
      decode(std::chrono::nanoseconds::zero());  // a byte just came: more of its key may follow
      continue;
    }
    if (n == 0)
      input_gone_ = SIGHUP;  // the terminal has gone away
    else if (errno == EINTR)
      continue;
    else if (errno != EAGAIN && errno != EWOULDBLOCK)
      input_gone_ = SIGHUP;
    return;
  }
}

std::chrono::nanoseconds TerminalBackend::quiet_since_last_byte() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
      std::chrono::duration<double>(now_monotonic() - pending_since_));
}

void TerminalBackend::decode(std::chrono::nanoseconds quiet) {
  DecodedKeys decoded = decode_keys(pending_bytes_, quiet);
  pending_bytes_.erase(0, decoded.consumed);
  for (KeyString& k : decoded.keys) keys_.push_back(std::move(k));
}

void TerminalBackend::sleep_until_tick() {
  double now = now_monotonic();
  double tick = 1.0 / kTicksPerSecond;
  double wait = std::max(0.0, (std::floor(now / tick) + 1.0) * tick - now);
  timespec timeout{static_cast<time_t>(wait), static_cast<long>((wait - std::floor(wait)) * 1e9)};
  ::ppoll(nullptr, 0, &timeout, nullptr);
}

void TerminalBackend::sleep_until_input_or_tick() {
  double now = now_monotonic();
  double tick = 1.0 / kTicksPerSecond;
  double wake = (std::floor(now / tick) + 1.0) * tick;
  if (!pending_bytes_.empty())
    wake = std::min(wake, pending_since_ + std::chrono::duration<double>(kEscapeDelay).count());
  double wait = std::max(0.0, wake - now);
  timespec timeout{static_cast<time_t>(wait), static_cast<long>((wait - std::floor(wait)) * 1e9)};
  pollfd input{STDIN_FILENO, POLLIN, 0};
  ::ppoll(&input, 1, &timeout, nullptr);
  if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) input_gone_ = SIGHUP;
}

KeyString TerminalBackend::poll_key() {
  if (!large_enough()) {
    // The student cannot see the screen: keys wait in the terminal until the
    // window is large enough again, so nothing is answered or left unseen.
    // The clock goes on; a resize or a signal ends the sleep early.
    sleep_until_tick();
    return {};
  }
  if (keys_.empty()) {
    read_input();
    decode(quiet_since_last_byte());
  }
  if (keys_.empty() && input_gone_ == 0 && !kBusyPoll) {
    // Nothing to do until a key comes or the clock moves on: sleep in the
    // kernel rather than spin, so a waiting program costs next to nothing.
    sleep_until_input_or_tick();
    read_input();
    decode(quiet_since_last_byte());
  }
  if (keys_.empty()) return {};
  KeyString key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

int TerminalBackend::pending_signal() {
  if (g_end_signal) return g_end_signal;
  return input_gone_;
}

void TerminalBackend::ring_bell() {
  // A run of tones (the clicks of an erase) rings once, not once per tone.
  double now = now_monotonic();
  if (last_bell_ >= 0 && now - last_bell_ < kBellGap) return;
  last_bell_ = now;
  if (active_) ::beep();
}

void TerminalBackend::play_tone(int /*frequency*/, double ticks) {
  ring_bell();
  // The tone lasts as long as the speaker's would, so what is on the screen
  // while it sounds stays there that long (the erase's message, say).
  // Typed keys wait in the terminal meanwhile.
  double seconds = std::clamp(ticks / kTicksPerSecond, 0.0, 1.0);
  timespec pause{0, static_cast<long>(seconds * 1e9)};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR && g_end_signal == 0) {
  }
}
void TerminalBackend::beep() {
  ring_bell();
}

double TerminalBackend::wall_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  time_t secs = ts.tv_sec;
  localtime_r(&secs, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + static_cast<double>(ts.tv_nsec) / 1e9;
}

double TerminalBackend::monotonic_seconds() {
  return now_monotonic();
}

int TerminalBackend::start_program(const std::string& path, const std::string& name) {
  refresh();
  // Give the tty its modes back but stay on the alternate screen with the
  // waiting text, so the shell's screen never shows between two programs.
  g_modes.replay(Leaving::for_hand_over);
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  int err = errno;
  // Still here: take the terminal back as it was, its output going again
  // should a Ctrl-S have stopped it meanwhile.
  reset_prog_mode();
  ::tcflow(STDOUT_FILENO, TCOON);
  refresh();
  return err;
}

}  // namespace pacemark
