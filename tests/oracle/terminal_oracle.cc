/*
 * Runs a program on a pseudo-terminal and passes its output to a libvterm emulator, whose cells
 * are compared with the screen the program says it holds. The program puts that screen into its
 * output as marked echoes, so each echo is the moment of one comparison. An action such as a key
 * or a resize first records marks with step, then acts, then waits in settle, which reads output
 * through read_output, feed and check until an echo meets a condition. The marks must be taken
 * before the action, or its answer could be counted as older than it. Differences are collected as
 * failures with the latest steps, and the run goes on.
 */
#include "tests/oracle/terminal_oracle.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <random>
#include <stdexcept>

#include "console/cp437.h"
#include "console/key_string.h"

#include <vterm.h>

namespace pacemark::oracle {
namespace {

constexpr TerminalAbilities kManyColours{.colour = true, .many_colours = true, .hard_blink = true};
constexpr TerminalAbilities kEightColours{.colour = true, .many_colours = false, .hard_blink = true};
constexpr TerminalAbilities kNoColours{.colour = false, .many_colours = false, .hard_blink = true};

// How long a program may take to answer a step before the oracle gives up
// on it: polls of the output that bring nothing, and echoes that do not
// settle the step (a clock that goes on changing).
constexpr int kQuietPollMs = 100;
// With the poll time above, settle gives up after 101 silent polls in a row, about ten seconds.
constexpr int kQuietPolls = 100;
constexpr int kUnsettledEchoes = 20;

// A cell as it looks: a blank shows only its background (the foreground,
// bold and blink of a space cannot be seen), the reverse of a blank its
// foreground.
struct Look {
  // Colours from 0 up are palette indexes; the negative values are markers: -1 default, -2 a
  // colour given directly and not by index, -3 the default foreground seen through a reversed
  // blank, -9 no foreground to see.
  char32_t ch = ' ';
  int fg = -1;  // -1: the terminal's default
  int bg = -1;
  bool bold = false;
  bool reverse = false;
  bool blink = false;
  friend bool operator==(const Look&, const Look&) = default;
};
constexpr int kDefaultForeground = -3;  // a reversed blank of the default colours

// Brings cells that look alike to one form, so that == compares appearance. A space of fg 7 on bg
// 1 and a space of fg 2 on bg 1 both become fg -9, bg 1; a reversed space of fg 7 equals a plain
// space on bg 7. Both sides of a comparison must go through it.
Look visible(Look look) {
  if (look.ch != ' ') return look;
  const int shown = look.reverse ? (look.fg < 0 ? kDefaultForeground : look.fg) : look.bg;
  return Look{' ', -9, shown, false, false, false};
}

std::string describe(const Look& look) {
  std::string out = "'" + utf8_encode(look.ch) + "'";
  auto colour = [](int c) { return c == -1 ? std::string("default") : std::to_string(c); };
  if (look.fg != -9) out += " fg " + colour(look.fg);
  out += " bg " + (look.bg == kDefaultForeground ? std::string("default fg") : colour(look.bg));
  if (look.bold) out += " bold";
  if (look.reverse) out += " reverse";
  if (look.blink) out += " blink";
  return out;
}

std::string render(const std::vector<Look>& picture, int columns, int rows) {
  std::string out;
  for (int r = 0; r < rows; ++r) {
    out += "|";
    for (int c = 0; c < columns; ++c)
      out += utf8_encode(picture[static_cast<std::size_t>(r * columns + c)].ch);
    out += "|\n";
  }
  return out;
}

// Builds the looks row by row from the 1-based cells, the same order as Emulator::picture, so one
// index means the same cell in both. The terminal's abilities and the blink phase of the echo
// decide the style; a cell blanked by its style is expected as a space.
std::vector<Look> model_picture(const ModelEcho& echo, const TerminalAbilities& abilities) {
  std::vector<Look> picture;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) {
      const Cell& cell = echo.screen.cell(r, c);
      const CellStyle style = cell_style(cell.colours(), abilities, echo.blink_on);
      const char32_t ch = style.blanked ? U' ' : cp437_to_unicode(cell.code);
      picture.push_back(Look{ch, style.fg, style.bg, style.bold, style.reverse, style.blink});
    }
  return picture;
}

}  // namespace

// The NO_COLOR kind has the same TERM as the first one and differs by the environment variable
// that start adds.
const std::vector<TerminalKind>& terminal_kinds() {
  static const std::vector<TerminalKind> kinds = {
      {"xterm-256color", "xterm-256color", false, kManyColours},
      {"tmux-256color", "tmux-256color", false, kManyColours},
      {"linux", "linux", false, kEightColours},
      {"vt100", "vt100", false, kNoColours},
      {"NO_COLOR", "xterm-256color", true, kNoColours},
  };
  return kinds;
}

const TerminalKind& terminal_kind(const std::string& name) {
  for (const TerminalKind& kind : terminal_kinds())
    if (kind.name == name) return kind;
  throw std::invalid_argument("no such terminal kind: " + name);
}

// Gives the bytes a terminal sends for a key. A name of one character stands for itself; any other
// name must be in the table, or the call throws before anything is written to the program.
std::string key_bytes(const std::string& name) {
  static const std::map<std::string, std::string> kBytes = {
      {"<Enter>", "\r"},    {"<Esc>", "\x1b"},    {"<Tab>", "\t"},       {"<Bksp>", "\x7f"},
      {"<Up>", "\x1b[A"},   {"<Down>", "\x1b[B"}, {"<Right>", "\x1b[C"}, {"<Left>", "\x1b[D"},
      {"<Home>", "\x1b[H"}, {"<End>", "\x1b[F"},  {"<PgUp>", "\x1b[5~"}, {"<PgDn>", "\x1b[6~"},
      {"<Ins>", "\x1b[2~"}, {"<Del>", "\x1b[3~"}, {"<F1>", "\x1bOP"},    {"<F2>", "\x1bOQ"},
      {"<F3>", "\x1bOR"},   {"<F4>", "\x1bOS"},   {"<F5>", "\x1b[15~"},  {"<F10>", "\x1b[21~"},
      {"<lt>", "<"},
  };
  auto found = kBytes.find(name);
  if (found != kBytes.end()) return found->second;
  if (name.size() == 1) return name;
  throw std::invalid_argument("no bytes for the key " + name);
}

// Owns the VTerm; the screen belongs to it and goes with vterm_free. Copying is deleted because
// two owners would free the same terminal.
struct Oracle::Emulator {
  Emulator(int rows, int columns) : vt(vterm_new(rows, columns)) {
    vterm_set_utf8(vt, 1);
    screen = vterm_obtain_screen(vt);
    // Without this libvterm keeps no separate buffer for the alternate screen that full-screen
    // programs switch to.
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
  }
  ~Emulator() { vterm_free(vt); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // Row and column count from 0 here, unlike the model's cells. A cell never written holds
  // character 0 and is read as a space, so it can match a blank of the model.
  Look at(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
    Look look;
    look.ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
    look.fg = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) ? -1
              : VTERM_COLOR_IS_INDEXED(&cell.fg)  ? cell.fg.indexed.idx
                                                  : -2;
    look.bg = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) ? -1
              : VTERM_COLOR_IS_INDEXED(&cell.bg)  ? cell.bg.indexed.idx
                                                  : -2;
    look.bold = cell.attrs.bold;
    look.reverse = cell.attrs.reverse;
    look.blink = cell.attrs.blink;
    return look;
  }
  std::vector<Look> picture(int rows, int columns) const {
    std::vector<Look> out;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) out.push_back(at(r, c));
    return out;
  }

  VTerm* vt;
  VTermScreen* screen;
  // Empty in a new emulator, which makes the first echo after a start count all its cells as
  // changed.
  std::vector<Look> last_seen;  // the picture at the echo before
};

Oracle::Oracle(TerminalKind kind, std::filesystem::path work)
    : kind_(std::move(kind)),
      work_(std::move(work)),
      emulator_(std::make_unique<Emulator>(kRows, kColumns)) {}

Oracle::~Oracle() {
  kill();
}

// Records the step for the failure reports and remembers how far the echoes, the keys taken and
// the process had come; any_echo and took_the_key measure against these marks.
void Oracle::step(std::string what) {
  steps_.push_back(std::move(what));
  echoes_at_step_ = echoes_;
  keys_at_step_ = last_keys_taken_;
  process_at_step_ = last_process_;
}

// May be called again after a program has ended: the emulator and the key counts begin anew, while
// steps, bursts and failures go on collecting over all the runs.
void Oracle::start(const std::filesystem::path& program) {
  kill();
  columns_ = kColumns;
  rows_ = kRows;
  emulator_ = std::make_unique<Emulator>(rows_, columns_);
  winsize size{static_cast<unsigned short>(rows_), static_cast<unsigned short>(columns_), 0, 0};
  pid_t pid = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid < 0) throw std::runtime_error("cannot start a pseudo-terminal");
  // The child leaves only through execve or _exit; a plain exit would run the parent's exit
  // handlers and flush its copied stdio buffers a second time.
  if (pid == 0) {
    if (::chdir(work_.c_str()) != 0) ::_exit(127);
    // This list replaces the whole environment, so a TERM or NO_COLOR set for the oracle itself
    // does not reach the program.
    std::vector<std::string> env = {
        "PATH=/usr/bin:/bin", "HOME=" + work_.string(), "XDG_DATA_HOME=" + (work_ / "data").string(),
        "LANG=C.UTF-8",       "TERM=" + kind_.term,     std::string(kModelEchoVariable) + "=1"};
    if (kind_.no_color) env.push_back("NO_COLOR=1");
    // These pointers lead into the strings of env, so every variable must be added before this
    // loop: a later push_back could move the strings.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = program.filename().string();
    char* argv[] = {name.data(), nullptr};
    ::execve(program.c_str(), argv, envp.data());
    ::_exit(127);
  }
  child_ = pid;
  // Reset before step copies them, so that the marks belong to the new program and not to the
  // counts of the one before.
  last_process_ = 0;
  last_keys_taken_ = 0;
  since_key_.clear();
  step("start of " + program.filename().string());
  if (!settle(&Oracle::any_echo))
    failures_.push_back("no screen from " + program.string() + "\n" + picture());
}

// Can be called at any time and more than once: the -1 values show that nothing is left to end or
// close. Waiting for the child after the signal keeps it from staying behind as a zombie.
void Oracle::kill() {
  if (child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    child_ = -1;
  }
  if (master_ >= 0) {
    ::close(master_);
    master_ = -1;
  }
}

// For a program that has closed its terminal by itself: no signal is sent, and the wait lasts
// until it has exited. Afterwards there is no child, which running's callers take as the end.
void Oracle::reap() {
  if (child_ > 0) ::waitpid(child_, nullptr, 0);
  child_ = -1;
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

// Counts the bytes written to the terminal that the program has not read yet. When the question
// cannot be asked the answer is 0, the same as nothing waiting.
int Oracle::unread_input() const {
  // The program's side of the terminal, opened only to ask: kept open it
  // would hold the terminal up after the program has ended.
  const char* name = master_ >= 0 ? ::ptsname(master_) : nullptr;
  if (name == nullptr) return 0;
  const int tty = ::open(name, O_RDWR | O_NOCTTY);
  if (tty < 0) return 0;
  int waiting = 0;
  if (::ioctl(tty, FIONREAD, &waiting) != 0) waiting = 0;
  ::close(tty);
  return waiting;
}

// The count of keys is compared only within one process; an echo from another process than the one
// at the step settles the key whatever its count.
bool Oracle::took_the_key(const ModelEcho& echo) const {
  return echo.process != process_at_step_ || echo.keys_taken > keys_at_step_;
}
bool Oracle::any_echo(const ModelEcho&) const {
  return echoes_ > echoes_at_step_;
}

// Looks at the emulator, not at the echo: by the time settle asks, the text before the echo has
// been drawn.
bool Oracle::shows_awaited(const ModelEcho&) const {
  return picture().find(awaited_) != std::string::npos;
}

// The text may be there already, with no further echo to come, so the picture is searched before
// any waiting. An empty text is found at once. Since settle also returns true when the program
// ends, the picture is searched again afterwards.
bool Oracle::wait_for(const std::string& text) {
  if (picture().find(text) != std::string::npos) return true;
  awaited_ = text;
  echoes_at_step_ = echoes_;
  return settle(&Oracle::shows_awaited) && picture().find(text) != std::string::npos;
}

// Sends one key and waits until an echo shows it taken. The pictures kept for shown_since_last_key
// are dropped first, so they cover this key alone. Once the program has ended it does nothing.
void Oracle::type(const std::string& name) {
  if (!running()) return;
  step("key " + name);
  since_key_.clear();
  const bool seen = columns_ >= kColumns && rows_ >= kRows;
  const std::string bytes = key_bytes(name);
  if (::write(master_, bytes.data(), bytes.size()) < 0) return;
  // A key typed blind is read and dropped as soon as the program polls
  // (after the tones it may still be sounding): left waiting, the program
  // would take it once the window is large enough again.
  if (!seen) {
    // The bytes reach the program's side a moment after the write: first
    // until they are there (or read already), then until they are read.
    for (int look = 0; look < 20 && unread_input() == 0 && running(); ++look) read_output(5);
    // Reading output while waiting matters: a program blocked on a full terminal would never come
    // to read its keys.
    for (int poll = 0; poll < kQuietPolls && unread_input() > 0; ++poll) read_output(kQuietPollMs);
    if (running() && unread_input() > 0)
      failures_.push_back(kind_.name + ", after " + steps_.back() +
                          ": a key typed while the window is too small waits to be taken later");
    return;
  }
  settle(&Oracle::took_the_key);
}

// Splits a script into keys: "x<F1>A" gives x, <F1> and A. A literal < is written <lt>. Keys left
// over when the program ends are dropped.
void Oracle::type_script(const std::string& script) {
  for (std::size_t i = 0; i < script.size() && running(); ++i) {
    if (script[i] != '<') {
      type(std::string(1, script[i]));
      continue;
    }
    const std::size_t end = script.find('>', i);
    if (end == std::string::npos) throw std::invalid_argument("unclosed < in a key script");
    type(script.substr(i, end - i + 1));
    i = end;
  }
}

void Oracle::resize(int columns, int rows) {
  // An unchanged size raises no signal in the program, so there would be no echo to wait for.
  if (!running() || (columns == columns_ && rows == rows_)) return;
  // What came before the resize is shown at the size it was written for.
  read_output(0);
  step("resize to " + std::to_string(columns) + " x " + std::to_string(rows));
  columns_ = columns;
  rows_ = rows;
  // The emulator takes the new size before the program is told, so that whatever the program draws
  // for that size finds the emulator ready.
  vterm_set_size(emulator_->vt, rows, columns);
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ::ioctl(master_, TIOCSWINSZ, &size);
  settle(&Oracle::any_echo);
}

void Oracle::stop_and_continue() {
  if (!running()) return;
  step("stop and go on");
  // As kill -STOP and kill -CONT from another window: the program learns
  // of it only when it goes on, and draws its screen again.
  ::kill(child_, SIGSTOP);
  // Waiting with WUNTRACED returns once the child has really stopped; SIGCONT sent sooner could
  // overtake the stop.
  int status = 0;
  ::waitpid(child_, &status, WUNTRACED);
  ::kill(child_, SIGCONT);
  settle(&Oracle::any_echo);
}

// Reads until an echo meets the condition, and returns true then or when the program has ended;
// false means it gave up. The condition is asked only after a read that brought an echo, and only
// of the latest one. Output without an echo counts as quiet.
bool Oracle::settle(bool (Oracle::*condition)(const ModelEcho&) const) {
  int quiet = 0;
  const long echoes_before = echoes_;
  while (running()) {
    const long echoes_then = echoes_;
    read_output(kQuietPollMs);
    if (echoes_ > echoes_then && last_echo_ && (this->*condition)(*last_echo_)) return true;
    quiet = echoes_ > echoes_then ? 0 : quiet + 1;
    if (quiet > kQuietPolls || echoes_ - echoes_before > kUnsettledEchoes) break;
  }
  return !running();
}

// Waits up to the timeout for the first output, then reads on for as long as more is ready; a
// timeout of 0 takes only what is there.
void Oracle::read_output(int timeout_ms) {
  pollfd out{master_, POLLIN, 0};
  int ready = ::poll(&out, 1, timeout_ms);
  // A closed terminal also counts as ready, so the read below gets to see the end of the program.
  if (ready <= 0) return;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0) {
      feed(std::string_view(buffer, static_cast<std::size_t>(n)));
      pollfd more{master_, POLLIN, 0};
      if (::poll(&more, 1, 0) > 0) continue;
      return;
    }
    // An interrupted read is not the end of the program and is tried again; any other error, or no
    // bytes, is taken as the end.
    if (n < 0 && errno == EINTR) continue;
    // The last program has ended: the terminal's other side is closed.
    reap();
    return;
  }
}

// A read can break off anywhere, even inside a marker, so what is incomplete stays in pending_ for
// the next call. One call may also handle several echoes in turn.
void Oracle::feed(std::string_view bytes) {
  pending_.append(bytes);
  for (;;) {
    const std::size_t start = pending_.find(kModelEchoStart);
    // Text up to an echo, or all of it but what could be an echo's start.
    std::size_t text = start;
    if (start == std::string::npos) {
      text = pending_.size();
      // Tries the longest tail first, so that the whole of a possible marker start is held back
      // and none of it is drawn by the emulator as text.
      for (std::size_t keep = std::min(pending_.size(), kModelEchoStart.size() - 1); keep > 0; --keep)
        if (std::string_view(kModelEchoStart)
                .starts_with(std::string_view(pending_).substr(pending_.size() - keep))) {
          text = pending_.size() - keep;
          break;
        }
    }
    // The text goes to the emulator before the echo behind it is checked, because the echo
    // describes the screen after that text. Only text counts towards the burst; the echo's own
    // bytes do not.
    if (text > 0) {
      vterm_input_write(emulator_->vt, pending_.data(), text);
      burst_bytes_ += text;
      pending_.erase(0, text);
    }
    if (start == std::string::npos) return;
    // The text before the marker is erased by now, so the marker stands at position 0. If the end
    // has not arrived, it stays there and is found again next time.
    const std::size_t end = pending_.find(kModelEchoEnd, kModelEchoStart.size());
    if (end == std::string::npos) return;
    const std::string body = pending_.substr(kModelEchoStart.size(), end - kModelEchoStart.size());
    pending_.erase(0, end + kModelEchoEnd.size());
    std::optional<ModelEcho> echo = decode_model_echo(body);
    if (!echo) {
      failures_.push_back("an echo that cannot be read, after " + steps_.back());
      continue;
    }
    check(*echo);
    last_echo_ = std::move(echo);
    ++echoes_;
  }
}

// Compares the terminal with one echo and records the burst that led to it. The process and key
// count are stored first, since the next step takes its marks from them.
void Oracle::check(const ModelEcho& echo) {
  last_process_ = echo.process;
  last_keys_taken_ = echo.keys_taken;

  const std::string after = steps_.empty() ? std::string("the start") : steps_.back();
  std::string recent;
  // Lists the last twelve steps: of 15, the loop starts at index 3 and shows the fourth to the
  // last.
  for (std::size_t i = steps_.size() > 12 ? steps_.size() - 12 : 0; i < steps_.size(); ++i)
    recent += "  " + steps_[i] + "\n";
  auto fail = [&](const std::string& what) {
    // Each report can carry two whole pictures, so check adds none once ten failures are held.
    if (failures_.size() < 10)
      failures_.push_back(kind_.name + ", after " + after + ": " + what + "\nsteps:\n" + recent);
  };

  const std::vector<Look> now = emulator_->picture(rows_, columns_);
  int changed = 0;
  // After a start or a change of size there is no earlier picture to match cell by cell, and the
  // whole screen counts as changed.
  if (emulator_->last_seen.size() == now.size()) {
    for (std::size_t i = 0; i < now.size(); ++i)
      if (!(visible(now[i]) == visible(emulator_->last_seen[i]))) ++changed;
  } else {
    changed = static_cast<int>(now.size());
  }
  bursts_.push_back(Burst{after, burst_bytes_, changed});
  burst_bytes_ = 0;
  // Stored before the returns below, so that a notice or a burst at a small size is also the base
  // for the next count.
  emulator_->last_seen = now;

  if (echo.notice) {
    const char* lines[] = {"Please make this window at least 80 x 25.",
                           "Keys typed until then are not counted."};
    for (int r = 0; r < 2 && r < rows_; ++r) {
      std::string row;
      for (int c = 0; c < columns_; ++c)
        row += utf8_encode(now[static_cast<std::size_t>(r * columns_ + c)].ch);
      if (!row.starts_with(lines[r]))
        fail("the notice of a window too small is not shown:\n" + render(now, columns_, rows_));
    }
    return;
  }
  // A burst written before the program saw the window shrink, read after:
  // the notice that follows it clears it away.
  if (columns_ != kColumns || rows_ != kRows) return;
  const std::vector<Look> model = model_picture(echo, kind_.abilities);
  std::vector<std::string> picture_rows;
  for (int r = 0; r < kRows; ++r) {
    std::string row;
    for (int c = 0; c < kColumns; ++c) row += utf8_encode(now[static_cast<std::size_t>(r * kColumns + c)].ch);
    picture_rows.push_back(row);
  }
  // One picture is kept for every echo at full size, so text that was on the screen only briefly
  // can still be found after the next picture has replaced it.
  since_key_.push_back(picture_rows);
  // Only the first differing cell is reported, as the pictures show the rest. With 80 columns,
  // index 85 is row 2, column 6.
  for (std::size_t i = 0; i < model.size(); ++i) {
    if (visible(model[i]) == visible(now[i])) continue;
    const int r = static_cast<int>(i) / kColumns + 1;
    const int c = static_cast<int>(i) % kColumns + 1;
    fail("row " + std::to_string(r) + ", column " + std::to_string(c) + " shows " + describe(now[i]) +
         ", the model " + describe(model[i]) + "\nthe model:\n" + render(model, kColumns, kRows) +
         "the terminal:\n" + render(now, kColumns, kRows));
    return;
  }
}

// Row and column count from 1, and the row must lie on the screen, as it is not checked.
bool Oracle::shown_since_last_key(int row, int column, const std::string& text) const {
  for (const std::vector<std::string>& rows : since_key_) {
    const std::string& line = rows[static_cast<std::size_t>(row - 1)];
    // The row's characters up to the column, in UTF-8: count code points.
    std::size_t at = 0;
    // Each turn passes one lead byte and its continuation bytes. In a row that begins with a
    // three-byte character, column 2 is found at byte 3.
    for (int c = 1; c < column && at < line.size(); ++c) {
      ++at;
      while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
    }
    if (line.compare(at, text.size(), text) == 0) return true;
  }
  return false;
}

std::string Oracle::picture() const {
  return render(emulator_->picture(rows_, columns_), columns_, rows_);
}

// Asks go_on before each step with the number done so far, and starts the launcher again whenever
// the program has ended. The same seed gives the same sequence of rolls.
void random_walk(Oracle& oracle, const std::filesystem::path& launcher, unsigned seed,
                 const std::function<bool(long)>& go_on) {
  // Keys by weight: the menus' letters and the answers, Enter and Esc most.
  struct Weighted {
    const char* key;
    int weight;
  };
  static const Weighted kKeys[] = {
      {"A", 8},        {"B", 5},      {"C", 5},       {"D", 4},      {"E", 3},      {"F", 2},
      {"P", 4},        {"R", 2},      {"Y", 6},       {"N", 4},      {"M", 1},      {"x", 3},
      {"?", 1},        {"1", 2},      {"2", 1},       {"3", 1},      {"9", 1},      {" ", 2},
      {"<Enter>", 14}, {"<Esc>", 6},  {"<F1>", 3},    {"<F2>", 4},   {"<F3>", 3},   {"<Up>", 2},
      {"<Down>", 2},   {"<Left>", 3}, {"<Right>", 3}, {"<PgUp>", 1}, {"<PgDn>", 2}, {"<Tab>", 2},
      {"<Home>", 1},   {"<Bksp>", 1},
  };
  // Summed from the table, 102 at present, so a weight can be changed alone; <Enter> comes up 14
  // times in 102.
  int total = 0;
  for (const Weighted& k : kKeys) total += k.weight;
  std::mt19937 random(seed);
  long steps = 0;
  while (go_on(steps)) {
    if (!oracle.running()) oracle.start(launcher);
    ++steps;
    // Of 1000 values, 0 to 7 shrink the window, 8 to 10 stop the program, and the rest type a key.
    const int roll = static_cast<int>(random() % 1000);
    if (roll < 8) {
      // A window too small for a while, keys typed blind, and back.
      oracle.resize(roll % 2 ? 79 : 60, roll % 2 ? 25 : 20);
      // Picked evenly from the table, without the weights.
      oracle.type(kKeys[random() % std::size(kKeys)].key);
      oracle.resize(kColumns, kRows);
      continue;
    }
    if (roll < 11) {
      oracle.stop_and_continue();
      continue;
    }
    int pick = static_cast<int>(random() % static_cast<unsigned>(total));
    for (const Weighted& k : kKeys) {
      // Takes the weights off in table order until the number falls below zero: 0 to 7 give A, and
      // 9 goes to 1 after A and to -4 after B, so B is typed.
      pick -= k.weight;
      if (pick < 0) {
        oracle.type(k.key);
        break;
      }
    }
  }
}

}  // namespace pacemark::oracle
