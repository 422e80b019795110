#include "backends/terminal_modes.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace pacemark {
namespace {

// A terminal description of the usual kind, by its undo capabilities.
std::string_view xterm(const char* name) {
  std::string_view n(name);
  if (n == "rmcup") return "\x1b[?1049l";
  if (n == "cnorm") return "\x1b[?25h";
  if (n == "sgr0") return "\x1b[m";
  return {};
}
// The Linux console has no alternate screen.
std::string_view linux_console(const char* name) {
  return std::string_view(name) == "rmcup" ? std::string_view() : xterm(name);
}

// What the curses undos were asked to do, in order.
std::vector<std::string> g_curses_calls;
void record(const char* what, Leaving leaving) {
  g_curses_calls.push_back(std::string(what) +
                           (leaving == Leaving::for_good ? " for good" : " for a hand-over"));
}
void end_curses(Leaving leaving) {
  record("end curses", leaving);
}
void show_cursor(Leaving leaving) {
  record("show cursor", leaving);
}
void plain_text(Leaving leaving) {
  record("plain text", leaving);
}

// A pseudo-terminal to stand for the student's, with echo and line editing
// as a shell leaves them, and a pipe that receives what is written out.
class Terminal {
 public:
  Terminal() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) std::abort();
    tty = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    int out[2];
    if (tty < 0 || ::pipe(out) != 0) std::abort();
    from_out_ = out[0];
    this->out = out[1];
    ::fcntl(from_out_, F_SETFL, O_NONBLOCK);
    ::tcgetattr(tty, &found);
    found.c_lflag |= ECHO | ICANON;
    ::tcsetattr(tty, TCSANOW, &found);
  }
  ~Terminal() {
    for (int fd : {master_, tty, from_out_, out}) ::close(fd);
  }

  // What a program does to it: keys one at a time, no echo, reads that do
  // not wait.
  void take_over() {
    termios raw = found;
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON));
    ::tcsetattr(tty, TCSANOW, &raw);
    ::fcntl(tty, F_SETFL, ::fcntl(tty, F_GETFL) | O_NONBLOCK);
  }
  bool as_found() const {
    termios now{};
    ::tcgetattr(tty, &now);
    return (now.c_lflag & (ECHO | ICANON)) == (ECHO | ICANON) && (::fcntl(tty, F_GETFL) & O_NONBLOCK) == 0;
  }
  std::string written() {
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(from_out_, buffer, sizeof buffer)) > 0)
      text.append(buffer, static_cast<std::size_t>(n));
    return text;
  }

  int tty = -1;
  int out = -1;
  termios found{};

 private:
  int master_ = -1;
  int from_out_ = -1;
};

// The modes pushed in the order the terminal backend enters them.
void enter_modes(ModeUndo& modes, Terminal& terminal, CapabilityLookup terminfo) {
  modes.push_tty(terminal.found);
  terminal.take_over();
  modes.push(ScreenMode::alternate_screen, terminfo, end_curses);
  modes.push(ScreenMode::hidden_cursor, terminfo, show_cursor);
  modes.push(ScreenMode::text_attributes, terminfo, plain_text);
}

TEST(ModeUndo, ACrashLeavesTheAlternateScreenShowsTheCursorAndSetsTheTtyBack) {
  struct Case {
    const char* name;
    CapabilityLookup terminfo;
    std::string written;
  };
  for (const Case& c : {
           Case{"xterm", xterm, "\x1b[m\x1b[?25h\x1b[?1049l"},
           Case{"no alternate screen", linux_console, "\x1b[m\x1b[?25h"},
       }) {
    SCOPED_TRACE(c.name);
    Terminal terminal;
    ModeUndo modes(terminal.tty, terminal.out);
    g_curses_calls.clear();
    enter_modes(modes, terminal, c.terminfo);
    modes.replay_after_crash();
    EXPECT_EQ(terminal.written(), c.written);
    EXPECT_TRUE(terminal.as_found());
    EXPECT_TRUE(g_curses_calls.empty());
  }
}

// A VT100: no alternate screen, so the screen is cleared on the way out
// (the backend pushes that first, to be undone last), and capabilities with
// padding, which a crash writes without tputs and so without the padding.
std::string_view vt100(const char* name) {
  const std::string_view n(name);
  if (n == "clear") return "\x1b[H\x1b[J$<50>";
  if (n == "sgr0") return "\x1b[m\x0f$<2>";
  if (n == "cnorm") return "";
  return {};
}

TEST(ModeUndo, ACrashOnATerminalWithoutAnAlternateScreenClearsItWithoutPadding) {
  Terminal terminal;
  ModeUndo modes(terminal.tty, terminal.out);
  modes.push_tty(terminal.found);
  terminal.take_over();
  modes.push(ScreenMode::shared_screen, vt100, end_curses);
  modes.push(ScreenMode::alternate_screen, vt100, end_curses);
  modes.push(ScreenMode::hidden_cursor, vt100, show_cursor);
  modes.push(ScreenMode::text_attributes, vt100, plain_text);
  modes.replay_after_crash();
  EXPECT_EQ(terminal.written(), "\x1b[m\x0f\x1b[H\x1b[J");
  EXPECT_TRUE(terminal.as_found());
}

TEST(ModeUndo, AnUndoTooLongToKeepIsLeftOutWhole) {
  static const std::string long_undo(200, 'x');
  Terminal terminal;
  ModeUndo modes(terminal.tty, terminal.out);
  modes.push(
      ScreenMode::alternate_screen, [](const char*) { return std::string_view(long_undo); }, end_curses);
  modes.push(ScreenMode::hidden_cursor, xterm, show_cursor);
  modes.replay_after_crash();
  EXPECT_EQ(terminal.written(), "\x1b[?25h");
}

TEST(ModeUndo, TheEndUndoesEveryModeThroughCursesNewestFirstAndOnlyOnce) {
  Terminal terminal;
  ModeUndo modes(terminal.tty, terminal.out);
  g_curses_calls.clear();
  enter_modes(modes, terminal, xterm);
  modes.replay(Leaving::for_good);
  EXPECT_EQ(g_curses_calls,
            (std::vector<std::string>{"plain text for good", "show cursor for good", "end curses for good"}));
  EXPECT_TRUE(terminal.as_found());
  EXPECT_EQ(terminal.written(), "");  // curses itself wrote what undoes the screen

  // A second end, or a crash after the end, has nothing left to undo.
  g_curses_calls.clear();
  terminal.take_over();
  modes.replay(Leaving::for_good);
  modes.replay_after_crash();
  EXPECT_TRUE(g_curses_calls.empty());
  EXPECT_EQ(terminal.written(), "");
  EXPECT_FALSE(terminal.as_found());
}

TEST(ModeUndo, AHandOverGivesTheTtyBackAndKeepsTheScreenAndTheList) {
  Terminal terminal;
  ModeUndo modes(terminal.tty, terminal.out);
  g_curses_calls.clear();
  enter_modes(modes, terminal, xterm);
  modes.replay(Leaving::for_hand_over);
  EXPECT_EQ(g_curses_calls,
            (std::vector<std::string>{"plain text for a hand-over", "show cursor for a hand-over",
                                      "end curses for a hand-over"}));
  EXPECT_TRUE(terminal.as_found());
  EXPECT_EQ(terminal.written(), "");

  // The next program did not start: the terminal is taken back, and a crash
  // then still undoes everything.
  terminal.take_over();
  modes.replay_after_crash();
  EXPECT_EQ(terminal.written(), "\x1b[m\x1b[?25h\x1b[?1049l");
  EXPECT_TRUE(terminal.as_found());
}

TEST(WithoutPadding, TakesOutTheDelaysAndNothingElse) {
  struct Case {
    std::string_view capability;
    std::string_view sent;
  };
  const Case cases[] = {
      {"\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},               // vt100 clear
      {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},  // vt100 cup, before tiparm
      {"\x1b[1m$<2>", "\x1b[1m"},                          // vt100 bold
      {"\x1b[?5h$<100/>\x1b[?5l", "\x1b[?5h\x1b[?5l"},     // vt100 flash: mandatory
      {"\x1b[K$<3*>", "\x1b[K"},                           // per line affected
      {"\x1b[L$<2.5*/>", "\x1b[L"},                        // tenths, both flags
      {"\x1b[m", "\x1b[m"},                                // none
      {"$<x>", "$<x>"},                                    // not a delay
      {"$<>", "$<>"},
      {"$<5", "$<5"},  // never closed
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(without_padding(c.capability), c.sent) << c.capability;
}

}  // namespace
}  // namespace pacemark
