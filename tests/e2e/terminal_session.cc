#include "tests/e2e/terminal_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "backends/headless_backend.h"

namespace pacemark::e2e {
namespace {

// Inside single quotes sh takes every character as it is except the quote itself, which has to
// close the string, stand escaped and open it again: it's becomes 'it'\''s'.
std::string quote(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// A pause between two looks at the screen while waiting for output.
void pause_briefly() {
  ::poll(nullptr, 0, 20);
}

// Every process below `root`, from the parent links in /proc.
std::vector<int> descendants_of(int root) {
  std::multimap<int, int> children;
  if (DIR* proc = ::opendir("/proc")) {
    while (const dirent* entry = ::readdir(proc)) {
      const int pid = std::atoi(entry->d_name);
      if (pid <= 0) continue;
      // Read with plain calls: a process that ends meanwhile makes the read
      // fail, which a stream buffer would throw out of this destructor's helper.
      const int fd = ::open(("/proc/" + std::string(entry->d_name) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      char buffer[512];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      ::close(fd);
      if (got <= 0) continue;
      const std::string text(buffer, static_cast<std::size_t>(got));
      // The name in parentheses may hold blanks: the parent comes after
      // the state that follows its closing parenthesis.
      const std::size_t close = text.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(text.substr(close + 1));
      std::string state;
      int parent = 0;
      if (rest >> state >> parent) children.emplace(parent, pid);
    }
    ::closedir(proc);
  }
  std::vector<int> found;
  std::vector<int> todo = {root};
  while (!todo.empty()) {
    const int pid = todo.back();
    todo.pop_back();
    auto [first, last] = children.equal_range(pid);
    for (auto it = first; it != last; ++it) {
      found.push_back(it->second);
      todo.push_back(it->second);
    }
  }
  return found;
}

bool any_alive(const std::vector<int>& pids) {
  for (int pid : pids)
    if (::kill(pid, 0) == 0) return true;
  return false;
}

}  // namespace

std::filesystem::path suite_dir() {
  return PACEMARK_SUITE_DIR;
}

std::vector<int> sgr_numbers(const std::string& styled) {
  static const std::regex sgr("\x1b\\[([0-9;]*)m");
  std::vector<int> numbers;
  for (auto it = std::sregex_iterator(styled.begin(), styled.end(), sgr); it != std::sregex_iterator();
       ++it) {
    const std::string params = (*it)[1];
    std::size_t at = 0;
    while (at <= params.size()) {
      std::size_t end = params.find(';', at);
      if (end == std::string::npos) end = params.size();
      const std::string p = params.substr(at, end - at);
      numbers.push_back(p.empty() ? 0 : std::stoi(p));
      at = end + 1;
    }
  }
  return numbers;
}

// Binary mode keeps CR LF apart from LF, which the answer file checks depend on. A file that
// cannot be opened reads as an empty string.
std::string read_whole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// If the pipe cannot be opened, the result is empty and *status keeps the caller's value.
std::string run_command(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  int rc = ::pclose(pipe);
  // A shell ended by a signal has no exit status and is reported as -1.
  if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return output;
}

TerminalSession::TerminalSession(const std::string& command) {
  socket_ = (dir_.path() / ".tmux-socket").string();
  // A private server with no user configuration, a fixed size and a clean
  // environment, so the test sees what a student's fresh terminal shows.
  std::string shell_command =
      "cd " + quote(dir_.path().string()) + " && " + command + "; echo '[exit '$?']'; exec sleep 600";
  // The command passes through two more shells before the pane's sh sees it, so it is quoted
  // twice: the inner quotes hold the sh -c argument together, the outer ones the whole env line.
  tmux("-f /dev/null new-session -d -x 80 -y 25 -s e2e " +
       quote("env -i PATH=/usr/bin:/bin HOME=" + dir_.path().string() +
             " TERM=screen-256color LANG=C.UTF-8 sh -c " + quote(shell_command)));
}

TerminalSession::~TerminalSession() {
  // What the session started is found before the server goes, and ended
  // with a hang-up of its own: a program under `script` sits on a terminal
  // of its own that the server's end never hangs up, and no program may
  // outlive the folder it saves into.
  const int pane = std::atoi(tmux("display-message -p -t e2e '#{pane_pid}'").c_str());
  const std::vector<int> started = pane > 0 ? descendants_of(pane) : std::vector<int>{};
  tmux("kill-server");
  for (int pid : started) ::kill(pid, SIGHUP);
  for (int i = 0; i < 250 && any_alive(started); ++i) pause_briefly();
  for (int pid : started)
    if (::kill(pid, 0) == 0) ::kill(pid, SIGKILL);
}

std::string TerminalSession::tmux(const std::string& args) const {
  return run_command("tmux -S " + quote(socket_) + " " + args);
}

// Plain characters collect in one run that is sent before each named key, which keeps the order:
// BY<Esc> sends BY, then Escape. Keys before a faulty name have already gone out when the
// exception is thrown.
void TerminalSession::type(const std::string& keys) {
  // tmux's name of each key the notation names; the rest are checked
  // against the headless backend's own list of names.
  static const std::map<std::string, std::string> kTmuxNames = {
      {"Esc", "Escape"}, {"Bksp", "BSpace"}, {"PgUp", "PPage"},    {"PgDn", "NPage"},
      {"Ins", "IC"},     {"Del", "DC"},      {"Ctrl-C", "C-c"},    {"Ctrl-Q", "C-q"},
      {"Ctrl-S", "C-s"}, {"Ctrl-Z", "C-z"},  {"Ctrl-\\", "C-\\\\"}};
  std::string literal;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '<') {
      literal += keys[i];
      continue;
    }
    const std::size_t end = keys.find('>', i + 1);
    if (end == std::string::npos) throw std::invalid_argument("unclosed < in key script");
    const std::string name = keys.substr(i + 1, end - i - 1);
    // Leaves i on the closing bracket; the loop's own step moves past it.
    i = end;
    if (name == "lt") {
      literal += '<';
      continue;
    }
    send_literal(literal);
    literal.clear();
    auto tmux_name = kTmuxNames.find(name);
    if (tmux_name == kTmuxNames.end()) key_from_notation(name);  // throws on a name the scripts lack
    tmux("send-keys -t e2e " + (tmux_name != kTmuxNames.end() ? tmux_name->second : name));
  }
  send_literal(literal);
}

void TerminalSession::type_command(const std::string& line) {
  send_literal(line);
  tmux("send-keys -t e2e Enter");
}

void TerminalSession::send_literal(const std::string& text) {
  // With -l tmux types the text as characters; without it a text such as Enter would be taken for
  // the key.
  if (!text.empty()) tmux("send-keys -t e2e -l " + quote(text));
}

int TerminalSession::child_pid() const {
  std::string shell = tmux("display-message -p -t e2e '#{pane_pid}'");
  // The pane runs env, which becomes sh; the program is sh's child.
  std::string child = run_command("pgrep -P " + std::to_string(std::atoi(shell.c_str())) + " | head -n 1");
  // Empty output from pgrep, when the shell has no child, converts to 0.
  return std::atoi(child.c_str());
}

void TerminalSession::resize(int columns, int rows) {
  tmux("resize-window -t e2e -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::vector<std::string> TerminalSession::screen() const {
  std::vector<std::string> rows;
  std::istringstream in(tmux("capture-pane -p -t e2e"));
  std::string line;
  while (std::getline(in, line)) rows.push_back(line);
  // The blank rows below the last text may be left out, and a screen half
  // drawn has many, or none when a look fails: the rows of the session's
  // window are always all there, so that a test can index any of them.
  if (rows.size() < 25) rows.resize(25);
  return rows;
}

std::string TerminalSession::styled_screen() const {
  return tmux("capture-pane -e -p -t e2e");
}

bool TerminalSession::alternate_screen() const {
  return tmux("display-message -p -t e2e '#{alternate_on}'").starts_with("1");
}

bool TerminalSession::cursor_shown() const {
  return tmux("display-message -p -t e2e '#{cursor_flag}'").starts_with("1");
}

// The condition gets a new capture on each round, about 20 ms apart, for up to 20 seconds. A later
// call of screen() captures again and may show more than the condition saw.
bool TerminalSession::wait_for(const std::function<bool(const std::vector<std::string>&)>& condition) const {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition(screen())) return true;
    pause_briefly();
  }
  return false;
}

// Rows are searched one at a time, so a text that wraps onto the next row is not found.
bool TerminalSession::wait_for_text(const std::string& text) const {
  return wait_for([&](const std::vector<std::string>& rows) {
    for (const std::string& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  });
}

bool TerminalSession::wait_for_text_at(std::size_t row, std::size_t offset, const std::string& text) const {
  return wait_for([&](const std::vector<std::string>& rows) {
    return row < rows.size() && rows[row].compare(std::min(offset, rows[row].size()), text.size(), text) == 0;
  });
}

// Matches whatever the exit status is; a test that cares about it waits for the full text, such as
// [exit 0].
bool TerminalSession::wait_for_exit() const {
  return wait_for_text("[exit ");
}

std::string TerminalSession::dump() const {
  std::string out;
  for (const std::string& row : screen()) out += "|" + row + "\n";
  return out;
}

// The semicolons make the second reading run even when the command fails. The last echo comes
// after the file is written, so once its text is on the screen both files can be compared.
std::string between_mode_checks(const std::string& command) {
  return "stty -g > before; " + command + "; stty -g > after; echo modes-checked";
}

void expect_modes_unchanged(const TerminalSession& session) {
  auto read = [&](const char* name) {
    std::ifstream in(session.work_dir() / name);
    std::string text;
    std::getline(in, text);
    return text;
  };
  // Two missing files would also compare equal, so the first must hold something.
  EXPECT_FALSE(read("before").empty());
  EXPECT_EQ(read("before"), read("after"));
}

}  // namespace pacemark::e2e
