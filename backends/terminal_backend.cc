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
#include <functional>
#include <memory>

#include "backends/model_echo.h"
#include "backends/terminal_modes.h"
#include "console/console.h"
#include "console/cp437.h"
#include "console/key_decoder.h"

#include <curses.h>
#include <term.h>

namespace pacemark {
namespace {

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
volatile std::sig_atomic_t g_resumed = 0;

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
// Back from a stop (Ctrl-Z, then fg): curses has repainted the screen from
// its own picture, which the screen writer bypasses, so all is drawn again.
extern "C" void on_resume(int) {
  g_resumed = 1;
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

// A capability as it is written: without tputs, so without its padding.
std::string sent(const char* name) {
  return without_padding(terminfo(name));
}

// Writes all of the bytes, across interrupted and partial writes.
void write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n > 0)
      bytes.remove_prefix(static_cast<std::size_t>(n));
    else if (n < 0 && errno != EINTR)
      return;  // the terminal is gone: its hang-up ends the program
  }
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
  // The screen writer sets attributes behind curses' back: curses would not
  // know to reset them.
  if (leaving == Leaving::for_good) write_all(sent("sgr0"));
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

// The Select Graphic Rendition part of sgr0, without the character-set
// switches some entries add (the output never switches character sets).
std::string attribute_reset() {
  const std::string sgr0 = sent("sgr0");
  for (std::string_view plain : {"\x1b[0m", "\x1b[m"})
    if (sgr0.find(plain) != std::string::npos) return std::string(plain);
  return sgr0;
}

// A parameterised capability as a function, or none when the terminal lacks it.
std::function<std::string(int)> with_one(const char* name) {
  std::string_view cap = terminfo(name);
  if (cap.empty()) return {};
  return [cap](int n) { return without_padding(tiparm(cap.data(), n)); };
}

// The bytes of a CP437 code where the locale is not UTF-8: the locale's own
// character, a key of the alternate character set between its switches, or
// the ASCII sign that narrow_glyph chose.
std::string narrow_bytes(std::uint8_t code, const NarrowTerminal& narrow) {
  const Glyph glyph = narrow_glyph(code, narrow);
  if (glyph.alternate_set) return sent("smacs") + static_cast<char>(glyph.ch) + sent("rmacs");
  if (glyph.ch < 0x80) return std::string(1, static_cast<char>(glyph.ch));
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const std::size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(glyph.ch), &state);
  return n == static_cast<std::size_t>(-1) ? std::string(1, '?') : std::string(bytes, n);
}

TerminalCodes terminal_codes(bool utf8, bool colour, const NarrowTerminal& narrow) {
  TerminalCodes codes;
  std::string_view cup = terminfo("cup");
  codes.move_to = [cup](int row, int column) { return without_padding(tiparm(cup.data(), row, column)); };
  codes.move_right = with_one("cuf");
  codes.reset = attribute_reset();
  if (colour) {
    codes.foreground = with_one("setaf");
    codes.background = with_one("setab");
  }
  codes.bold = sent("bold");
  codes.reverse = sent("rev");
  codes.blink = sent("blink");
  codes.clear = sent("clear");
  codes.erase_to_end = sent("el");
  codes.erase_count = with_one("ech");
  // The bell, or where there is none the screen's flash.
  codes.alert = terminfo("bel").empty() ? sent("flash") : sent("bel");
  codes.back_colour_erase = tigetflag(const_cast<char*>("bce")) > 0;
  codes.utf8 = utf8;
  if (!utf8) codes.narrow_glyph = [narrow](std::uint8_t code) { return narrow_bytes(code, narrow); };
  codes.last_cell_safe = tigetflag(const_cast<char*>("xenl")) > 0 || tigetflag(const_cast<char*>("am")) <= 0;
  return codes;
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

// Whether the terminal speaks UTF-8, after taking the locale the user set.
bool choose_locale() {
  if (std::setlocale(LC_ALL, "") == nullptr && names_utf8_locale()) {
    // The locale asked for is not installed, but its name says the terminal
    // speaks UTF-8: the system's own UTF-8 locale draws the same glyphs.
    std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Ctrl-S and Ctrl-Q are keys, not flow control. False where the input is
// no terminal.
bool flow_control_off() {
  struct termios modes;
  if (::tcgetattr(STDIN_FILENO, &modes) != 0) return false;
  modes.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  return true;
}

// Keeps the tty's modes to give back, and makes sure a write cannot block.
void let_output_flow() {
  struct termios found;
  if (::tcgetattr(STDIN_FILENO, &found) != 0) return;
  g_modes.push_tty(found);
  // The program before this one gave the tty the shell's modes back for the
  // hand-over: a Ctrl-S typed then has stopped the output, and the first
  // write would block until Ctrl-Q. So flow control goes off, and the
  // output on again, before anything is written.
  (void)flow_control_off();
  ::tcflow(STDOUT_FILENO, TCOON);
}

// Curses only sets the terminal up and gives it back; every mode it changes
// is on the undo list before the next can fail.
void start_curses() {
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
  // cbreak has been set over the modes found: flow control off again, and
  // these are the modes curses returns to after a stop.
  if (flow_control_off()) def_prog_mode();
}

void install_signal_handlers() {
  // Every signal that would end the program unhandled ends it through the
  // key poll, answers saved and the terminal given back; Ctrl-\ as Ctrl-C.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                  SIGIO, SIGPWR, SIGSTKFLT})
    install(sig, on_end_signal);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install(sig, on_end_signal);
  install(SIGWINCH, on_resize);
  install(SIGCONT, on_resume);
  // Those that come from the instruction just run cannot wait for the poll.
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS}) install(sig, on_fatal_signal);
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit then fails the write (EFBIG), which the error screen
  // reports with the old file whole, instead of killing the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace

TerminalBackend::TerminalBackend() {
  utf8_ = choose_locale();
  narrow_.encodes = locale_encodes;
  let_output_flow();
  start_curses();
  active_ = true;
  // Colours come from the terminfo entry alone. curses' start_color would
  // leave the terminal's default colours queued in curses' own output, to
  // go out with curses' next write, between two of the screen writer's.
  if (has_colors() && !colour_refused(std::getenv("NO_COLOR"))) {
    abilities_.colour = true;
    abilities_.many_colours = tigetnum(const_cast<char*>("colors")) >= 16;
  }
  abilities_.hard_blink = !terminfo("blink").empty();
  narrow_.alternate_keys = terminfo("acsc");
  writer_ = std::make_unique<ScreenWriter>(terminal_codes(utf8_, abilities_.colour, narrow_), abilities_);
  // From here on the text written has colours and attributes.
  g_modes.push(ScreenMode::text_attributes, terminfo, plain_text);
  install_signal_handlers();
  const char* echo = std::getenv(kModelEchoVariable);
  echo_model_ = echo != nullptr && *echo != '\0';
  // A hand-over keeps the process: the start tells the programs apart.
  started_ = static_cast<long>(now_monotonic() * 1e6);
  // The terminal stays in blocking mode (the key input asks before it reads):
  // the shell shares its flags and reads it while this program is stopped.
  // Nothing is cleared here: the screen writer's first burst clears and
  // draws, so the waiting screen of the program before stays up until then.
}

TerminalBackend::~TerminalBackend() {
  shut_down();
}

void TerminalBackend::shut_down() {
  if (!active_) return;
  ring_every_bell();
  active_ = false;
  g_modes.replay(Leaving::for_good);
}

bool TerminalBackend::large_enough() const {
  return LINES >= kRows && COLS >= kColumns;
}

void TerminalBackend::present(const Screen& screen) {
  if (!active_) return;
  if (g_resized || g_resumed) {
    g_resized = 0;
    g_resumed = 0;
    struct winsize size {};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    // Resized, or repainted by curses on the way back from a stop: what the
    // terminal shows is not known any more.
    writer_->forget();
    notice_shown_ = false;
  }
  if (!large_enough()) {
    if (!notice_shown_) {
      write_all(writer_->notice(
          "Please make this window at least 80 x 25.\r\nKeys typed until then are not counted."));
      notice_shown_ = true;
      echo(screen, true);
    }
    return;
  }
  const bool after_notice = notice_shown_;
  notice_shown_ = false;
  if (!abilities_.hard_blink) blink_on_ = std::fmod(now_monotonic(), 1.0) < 0.5;
  const std::string burst = writer_->draw(screen, blink_on_);
  write_all(burst);
  echo(screen, !burst.empty() || after_notice);
}

void TerminalBackend::echo(const Screen& screen, bool written) {
  if (!echo_model_) return;
  if (!written && echoed_ && *echoed_ == screen && echoed_keys_ == keys_taken_) return;
  ModelEcho model{started_, keys_taken_, notice_shown_, blink_on_, screen};
  write_all(encode_model_echo(model));
  echoed_ = screen;
  echoed_keys_ = keys_taken_;
}

void TerminalBackend::sleep_until(std::optional<double> wake, Input watched) {
  const bool watch_input = watched == Input::watched;
  // The signals that end a wait stay blocked from the last look at their
  // flags until ppoll sleeps, so one that comes in between still wakes it.
  sigset_t ending, before;
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGCONT}) sigaddset(&ending, sig);
  ::sigprocmask(SIG_BLOCK, &ending, &before);
  if (g_end_signal == 0 && g_resized == 0 && g_resumed == 0) {
    timespec timeout{};
    timespec* limit = nullptr;
    if (wake) {
      // A microsecond more, so that the clock read on waking has reached it.
      double wait = std::max(0.0, *wake - now_monotonic() + 1e-6);
      timeout = {static_cast<time_t>(wait), static_cast<long>((wait - std::floor(wait)) * 1e9)};
      limit = &timeout;
    }
    pollfd input{STDIN_FILENO, POLLIN, 0};
    ::ppoll(&input, watch_input ? 1 : 0, limit, &before);
    if (watch_input && (input.revents & (POLLHUP | POLLERR | POLLNVAL))) input_.set_gone();
  }
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
}

KeyString TerminalBackend::poll_key(std::optional<double> until) {
  ring_due_bell();
  // Nothing to do until a key comes, a signal, or the program's next
  // deadline: sleep in the kernel rather than spin or tick, so a waiting
  // program costs nothing. The backend's own deadlines come in too.
  std::optional<double> wake = until;
  auto wake_by = [&wake](double t) { wake = wake ? std::min(*wake, t) : t; };
  if (std::optional<double> ring = bells_.next_due()) wake_by(*ring);
  if (!large_enough()) {
    // The student cannot see the screen, and the notice says that keys typed
    // until then are not counted: every byte that comes meanwhile is read
    // and dropped here, so none of them is taken once the window is large
    // enough again. The clock goes on; a resize or a signal ends the sleep.
    input_.drop_waiting();
    if (!kBusyPoll) sleep_until(wake, Input::watched);
    input_.drop_waiting();
    return {};
  }
  // One byte at a time, and only until a whole key has come in: keys typed
  // ahead stay in the terminal's own queue, so a key typed while this program
  // hands over reaches the next program instead of being lost with this one.
  if (!input_.has_key()) input_.read_waiting();
  if (!input_.has_key() && input_.gone() == 0 && !kBusyPoll) {
    // Half a key waits for the escape delay.
    if (input_.half_key_waiting()) wake_by(input_.half_key_deadline());
    // Text that blinks without the terminal's help changes every half second.
    if (writer_->soft_blink_shown()) wake_by((std::floor(now_monotonic() * 2) + 1) / 2);
    sleep_until(wake, Input::watched);
    ring_due_bell();
    input_.read_waiting();
  }
  if (!input_.has_key()) return {};
  KeyString key = input_.take();
  ++keys_taken_;
  bells_.key_taken();
  return key;
}

int TerminalBackend::pending_signal() {
  if (g_end_signal) return g_end_signal;
  return input_.gone();
}

void TerminalBackend::ring_due_bell() {
  // Through the screen writer, never curses' beep: that would also write
  // whatever curses holds back, behind the screen writer's back.
  if (bells_.take_due(now_monotonic()) && active_) write_all(writer_->alert());
}

void TerminalBackend::ring_every_bell() {
  // Every tone asked for is heard before the terminal goes to the shell or
  // to the next program, unless the program is ending on a signal.
  while (std::optional<double> due = bells_.next_due()) {
    if (g_end_signal != 0 || input_.gone() != 0) return;
    sleep_until(*due, Input::ignored);
    ring_due_bell();
  }
}

void TerminalBackend::play_tone(int frequency, double ticks) {
  bells_.ask(Sound::of_tone(frequency, ticks), now_monotonic());
  ring_due_bell();
  // The tone lasts as long as the speaker's would, so what is on the screen
  // while it sounds stays there that long (the erase's message, say).
  // Typed keys wait in the terminal meanwhile.
  double seconds = std::clamp(ticks / kTicksPerSecond, 0.0, 1.0);
  timespec pause{0, static_cast<long>(seconds * 1e9)};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR && g_end_signal == 0) {
  }
}
void TerminalBackend::beep() {
  bells_.ask(Sound::of_beep(), now_monotonic());
  ring_due_bell();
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
  ring_every_bell();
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
  return err;
}

}  // namespace pacemark
