// A school's shared server under load: N students at once, each with the
// suite started by the launcher in a pseudo-terminal of its own (80 x 25) and
// a working directory of its own, typing at a human pace through a scripted
// mix: Testing Mode answers and jumps in part A, the verbal report, tutored
// tries in Learning Mode in part B. Measures the CPU the students' programs
// use in all, the memory of each, the time from a key to the first screen
// output after it (p50 and p99), and whether any answer failed to reach the
// answer files.
//
//   school-load [-n STUDENTS] [-r ROUNDS] [-p PACE] [-q] [-b BUILD_DIR] [-k] [-s] [-v]
//
// A student thinks as a student does: a question is read and answered in
// 15 to 60 s, a report screen or an explanation read in 5 to 20 s, a menu
// key or an Enter comes after 0.5 to 2 s. -q gives every key the menu's
// think time instead (a heavier load than any class). PACE scales every
// think time; -k keeps the students' directories; -s gives the figures of
// each text waited for apart. Not part of the test run:
// see bench/README.md.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "content/catalogue.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Options {
  int students = 50;
  int rounds = 1;
  double pace = 1.0;
  fs::path build = "build";
  bool keep = false;
  bool quick = false;
};

// One key and what must show after it before the student goes on (empty:
// any output); a step that ends the student's session expects its exit.
// Only texts a program writes whole are expected: one drawn over a screen
// that showed some of its letters in the same places goes out in part.
// How long the student thinks before the key: reading a question and
// choosing, reading a screen of text, or finding a key in a menu.
enum class Think { question, reading, menu };

// What the screen does with the key before it shows: at once, after the
// 25 ms that tell a lone Esc from the start of a key's sequence, or after
// the tone it sounds (a wrong try rings the bell at once and shows its
// verdict once the third of a second of the tone has sounded). The Esc that
// ends the session hands the terminal back to the shell instead.
enum class Wait { none, escape, tone, leaving };

struct Step {
  std::string key;
  std::string expect;
  Think think = Think::menu;
  Wait wait = Wait::none;
  bool ends = false;
};

constexpr int kPartAQuestions = 75;
constexpr int kPartBQuestions = 70;
// Questions of the first group of each part: no directions page comes
// between them, so the script stays on question screens.
constexpr int kFirstGroup = 10;

struct Student {
  int index = 0;
  pid_t pid = -1;
  int master = -1;
  fs::path root;
  std::mt19937 random;
  std::deque<Step> plan;
  std::array<std::string, kPartAQuestions + 1> expect_a;
  std::array<std::string, kPartBQuestions + 1> expect_b;

  enum State { starting, thinking, awaiting, done, failed } state = starting;
  Clock::time_point sent_at;
  Clock::time_point next_at;
  bool responded = false;
  std::string since_key;  // output since the last key, for the expected text
  std::string failure;
  // Key to the first output after it, and key to the expected text, per
  // what the screen waits for before it answers.
  std::map<Wait, std::vector<double>> first_output;
  std::map<Wait, std::vector<double>> expected_text;
  double cpu_seconds = 0;
  // Samples of the program running: proportional and resident set sizes.
  std::vector<long> pss_samples_kb;
  std::vector<long> rss_samples_kb;
};

std::string letter(std::mt19937& random) {
  return std::string(1, static_cast<char>('A' + std::uniform_int_distribution<int>(0, 4)(random)));
}

// One round from the main menu back to it.
void plan_round(Student& s) {
  std::mt19937& r = s.random;
  auto add = [&](std::string key, std::string expect = {}, Think think = Think::menu) {
    const Wait wait = key == "\x1b" ? Wait::escape : Wait::none;
    s.plan.push_back({std::move(key), std::move(expect), think, wait});
  };
  // Part A in Testing Mode: answers, the odd change of mind by a jump back.
  add("1", "[C]   Score analysis");
  add("A", "Take test");
  add("A", "Testing Mode");
  add("A", "Hit any key");
  add("x", "Type the letter");
  add("x");
  int q = 1;
  for (int action = 0; action < 14; ++action) {
    std::string answer = letter(r);
    add(answer, {}, Think::question);
    s.expect_a[static_cast<std::size_t>(q)] = answer;
    bool jump = q == kFirstGroup || std::uniform_int_distribution<int>(0, 4)(r) == 0;
    if (jump) {
      int to = std::uniform_int_distribution<int>(1, 9)(r);
      add("0");
      add(std::to_string(to));
      q = to;
    } else {
      ++q;
      add("\r");
    }
  }
  add("\x1b", "Quit to main menu");
  add("Y", "Main Menu");
  // The verbal report, all four screens.
  add("1", "[C]   Score analysis");
  add("C", "Score Analysis");
  add("A", "REMEMBER");
  add("\r", "TOTAL", Think::reading);
  add("\r", "SKILL AREAS", Think::reading);
  add("\r", "QUESTIONS ANSWERED INCORRECTLY", Think::reading);
  add("\r", "Score Analysis", Think::reading);
  add("\x1b", "Main Menu");
  // Part B in Learning Mode: a wrong try, the hint, then the right answer.
  add("1", "[C]   Score analysis");
  add("B", "Take test");
  add("A", "Learning Mode");
  add("B", "Hit any key");
  add("x");
  for (int question = 1; question <= 3; ++question) {
    const char right = pacemark::content::kProfile5B.correct_letter(question);
    std::string wrong = letter(r);
    if (wrong[0] == right) wrong = right == 'A' ? "B" : "A";
    add(wrong, "Hit any key to continue", Think::question);
    s.plan.back().wait = Wait::tone;
    add("x", "Try this question again", Think::reading);
    add("Y");
    add(std::string(1, right), "Correct!", Think::reading);
    add("x", {}, Think::reading);
    // Learning Mode keeps the first try of a run.
    s.expect_b[static_cast<std::size_t>(question)] = wrong;
    add("\r");
  }
  add("\x1b", "Quit to main menu");
  add("Y", "Main Menu");
}

std::vector<std::string> answers_in(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The process's memory summary, in kB.
struct Memory {
  long pss_kb = 0;
  long rss_kb = 0;
};
Memory memory_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  Memory m;
  while (std::getline(in, line)) {
    if (line.starts_with("Pss:")) m.pss_kb = std::atol(line.c_str() + 4);
    if (line.starts_with("Rss:")) m.rss_kb = std::atol(line.c_str() + 4);
  }
  return m;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

void start(Student& s, const fs::path& launcher) {
  fs::create_directories(s.root);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  s.pid = ::forkpty(&s.master, nullptr, nullptr, &size);
  if (s.pid < 0) {
    std::perror("forkpty");
    std::exit(1);
  }
  if (s.pid == 0) {
    // The other students' terminals stay out of this one's programs.
    std::string home = "HOME=" + s.root.string();
    std::string data = "XDG_DATA_HOME=" + (s.root / "data").string();
    char* env[] = {const_cast<char*>("PATH=/usr/bin:/bin"),
                   home.data(),
                   data.data(),
                   const_cast<char*>("TERM=screen-256color"),
                   const_cast<char*>("LANG=C.UTF-8"),
                   nullptr};
    char* argv[] = {const_cast<char*>("pacemark"), nullptr};
    if (::chdir(s.root.c_str()) != 0) _exit(126);
    ::execve(launcher.c_str(), argv, env);
    _exit(127);
  }
  ::fcntl(s.master, F_SETFL, ::fcntl(s.master, F_GETFL) | O_NONBLOCK);
  ::fcntl(s.master, F_SETFD, FD_CLOEXEC);
  s.state = Student::starting;
  s.sent_at = Clock::now();
  s.plan.push_front({"\r", "Main Menu"});
}

// -v: every key on stderr as it is sent.
bool g_trace = false;
// -s: the key-to-text figures of each expected text apart.
bool g_per_step = false;

void send_next(Student& s) {
  if (s.plan.empty()) return;
  const Step& step = s.plan.front();
  s.since_key.clear();
  s.responded = false;
  s.sent_at = Clock::now();
  if (::write(s.master, step.key.data(), step.key.size()) != static_cast<ssize_t>(step.key.size())) {
    s.state = Student::failed;
    s.failure = "cannot send a key";
    return;
  }
  s.state = Student::awaiting;
  if (g_trace)
    std::fprintf(stderr, "student %d: key %d (%s), %zu steps to go\n", s.index, step.key[0],
                 step.expect.c_str(), s.plan.size());
}

void think(Student& s, const Options& options) {
  const Think kind = options.quick || s.plan.empty() ? Think::menu : s.plan.front().think;
  const auto [least, most] = kind == Think::question  ? std::pair(15.0, 60.0)
                             : kind == Think::reading ? std::pair(5.0, 20.0)
                                                      : std::pair(0.5, 2.0);
  double seconds = std::uniform_real_distribution<double>(least, most)(s.random) * options.pace;
  s.next_at =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  s.state = Student::thinking;
}

Options parse(int argc, char** argv) {
  Options o;
  int opt;
  while ((opt = ::getopt(argc, argv, "n:r:p:qb:ksv")) != -1) {
    switch (opt) {
      case 'n': o.students = std::atoi(optarg); break;
      case 'r': o.rounds = std::atoi(optarg); break;
      case 'p': o.pace = std::atof(optarg); break;
      case 'q': o.quick = true; break;
      case 'b': o.build = optarg; break;
      case 'k': o.keep = true; break;
      case 'v': g_trace = true; break;
      case 's': g_per_step = true; break;
      default:
        std::fprintf(
            stderr,
            "usage: school-load [-n STUDENTS] [-r ROUNDS] [-p PACE] [-q] [-b BUILD_DIR] [-k] [-s] [-v]\n");
        std::exit(2);
    }
  }
  return o;
}

// The system's load average over the last minute, as /proc/loadavg has it.
std::string load_average() {
  std::ifstream in("/proc/loadavg");
  std::string one;
  in >> one;
  return one.empty() ? "?" : one;
}

// A terminal and a few descriptors per student: the soft limit goes up to the
// hard one, and a class larger than either limit is refused before it starts.
bool room_for(int students) {
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  const auto wanted = static_cast<rlim_t>(students) + 64;
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < wanted) {
    std::fprintf(stderr, "school-load: %d students need %lu open files, the limit is %lu (ulimit -Hn)\n",
                 students, static_cast<unsigned long>(wanted), static_cast<unsigned long>(files.rlim_cur));
    return false;
  }
  std::ifstream max_in("/proc/sys/kernel/pty/max"), used_in("/proc/sys/kernel/pty/nr");
  long max = 0, used = 0;
  if (max_in >> max && used_in >> used && max - used < students) {
    std::fprintf(stderr,
                 "school-load: %d students need terminals, %ld of %ld are free (/proc/sys/kernel/pty/max)\n",
                 students, max - used, max);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  const fs::path launcher = fs::absolute(options.build / "suite" / "pacemark");
  if (!fs::exists(launcher)) {
    std::fprintf(stderr, "school-load: no %s (build the suite first)\n", launcher.c_str());
    return 2;
  }
  if (!room_for(options.students)) return 2;
  const std::string load_before = load_average();
  std::string pattern = (fs::temp_directory_path() / "school-load-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path root = pattern;
  ::signal(SIGPIPE, SIG_IGN);

  std::vector<Student> students(static_cast<std::size_t>(options.students));
  const Clock::time_point began = Clock::now();
  for (int i = 0; i < options.students; ++i) {
    Student& s = students[static_cast<std::size_t>(i)];
    s.index = i;
    s.random.seed(static_cast<unsigned>(1000 + i));
    s.root = root / ("student" + std::to_string(i));
    s.expect_a.fill("-");
    s.expect_b.fill("-");
    for (int round = 0; round < options.rounds; ++round) plan_round(s);
    s.plan.push_back({"\x1b", "", Think::menu, Wait::leaving, true});
    start(s, launcher);
  }

  // One student's memory at a time, round the class every 3 s, so that no
  // pass over all of them holds up the keys.
  std::map<std::string, std::vector<double>> by_text;
  Clock::time_point next_sample = Clock::now();
  const auto sample_gap = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(3.0 / std::max(1, options.students)));
  std::size_t sample_next = 0;
  std::vector<pollfd> fds;
  std::vector<Student*> owners;
  char buffer[65536];
  for (;;) {
    const Clock::time_point now = Clock::now();
    bool running = false;
    Clock::time_point wake = now + std::chrono::milliseconds(200);
    fds.clear();
    owners.clear();
    for (Student& s : students) {
      if (s.state == Student::done || s.state == Student::failed) continue;
      running = true;
      if (s.state == Student::thinking && now >= s.next_at) send_next(s);
      if (s.state == Student::thinking) wake = std::min(wake, s.next_at);
      if (s.state == Student::awaiting && now - s.sent_at > std::chrono::seconds(20)) {
        s.state = Student::failed;
        s.failure = "no \"" + s.plan.front().expect + "\" after key " + std::to_string(s.plan.front().key[0]);
        ::kill(s.pid, SIGTERM);
        continue;
      }
      fds.push_back({s.master, POLLIN, 0});
      owners.push_back(&s);
    }
    if (!running) break;
    if (now >= next_sample) {
      Student& s = students[sample_next++ % students.size()];
      if (s.state != Student::done && s.state != Student::failed && s.state != Student::starting)
        if (Memory m = memory_of(s.pid); m.pss_kb > 0) {
          s.pss_samples_kb.push_back(m.pss_kb);
          s.rss_samples_kb.push_back(m.rss_kb);
        }
      next_sample = now + sample_gap;
    }
    wake = std::min(wake, next_sample);
    int timeout = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(wake - now).count());
    ::poll(fds.data(), fds.size(), std::max(0, timeout));
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      Student& s = *owners[i];
      ssize_t n = ::read(s.master, buffer, sizeof buffer);
      if (n > 0) {
        const Clock::time_point got = Clock::now();
        if (s.state == Student::awaiting && !s.responded) {
          s.responded = true;
          const double latency = std::chrono::duration<double>(got - s.sent_at).count();
          s.first_output[s.plan.front().wait].push_back(latency);
          if (g_trace) std::fprintf(stderr, "student %d: %.2f ms\n", s.index, 1000 * latency);
        }
        s.since_key.append(buffer, static_cast<std::size_t>(n));
        if (s.since_key.size() > (1u << 16)) s.since_key.erase(0, s.since_key.size() - (1u << 15));
        const std::string& expect =
            s.state == Student::starting ? std::string("Continue") : s.plan.front().expect;
        if ((s.state == Student::starting || s.state == Student::awaiting) &&
            s.since_key.find(expect) != std::string::npos) {
          if (s.state == Student::awaiting) {
            if (!expect.empty()) {
              const double latency = std::chrono::duration<double>(got - s.sent_at).count();
              s.expected_text[s.plan.front().wait].push_back(latency);
              by_text[expect].push_back(latency);
            }
            s.plan.pop_front();
          }
          think(s, options);
        }
        continue;
      }
      if (n < 0 && errno == EAGAIN) continue;
      // The session has ended: the last program has exited.
      rusage usage{};
      int status = 0;
      ::wait4(s.pid, &status, 0, &usage);
      s.cpu_seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
      ::close(s.master);
      const bool expected_end = s.plan.empty() || (s.plan.size() == 1 && s.plan.front().ends);
      if (expected_end && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        s.state = Student::done;
      } else if (s.state != Student::failed) {
        s.state = Student::failed;
        s.failure = "ended early, status " + std::to_string(status);
      }
    }
  }
  const double wall = seconds_since(began);

  // What reached the answer files, against what the students typed.
  int answers_lost = 0;
  int checked = 0;
  int failed = 0;
  std::map<Wait, std::vector<double>> first_output, expected_text;
  double cpu = 0;
  std::vector<double> rss, pss;
  for (Student& s : students) {
    for (auto& [wait, v] : s.first_output)
      first_output[wait].insert(first_output[wait].end(), v.begin(), v.end());
    for (auto& [wait, v] : s.expected_text)
      expected_text[wait].insert(expected_text[wait].end(), v.begin(), v.end());
    cpu += s.cpu_seconds;
    auto mean_mib = [](const std::vector<long>& kb) {
      long sum = 0;
      for (long v : kb) sum += v;
      return static_cast<double>(sum) / static_cast<double>(kb.size()) / 1024.0;
    };
    if (!s.pss_samples_kb.empty()) {
      pss.push_back(mean_mib(s.pss_samples_kb));
      rss.push_back(mean_mib(s.rss_samples_kb));
    }
    if (s.state == Student::failed) {
      ++failed;
      std::fprintf(stderr, "student %d: %s\n", s.index, s.failure.c_str());
      continue;
    }
    const fs::path work = s.root / "data" / "pacemark";
    const std::vector<std::string> a = answers_in(work / "T5A");
    const std::vector<std::string> b = answers_in(work / "T5B");
    for (int q = 1; q <= kPartAQuestions; ++q, ++checked)
      if (a.size() < static_cast<std::size_t>(q) ||
          a[static_cast<std::size_t>(q - 1)] != s.expect_a[static_cast<std::size_t>(q)])
        ++answers_lost;
    for (int q = 1; q <= kPartBQuestions; ++q, ++checked)
      if (b.size() < static_cast<std::size_t>(q) ||
          b[static_cast<std::size_t>(q - 1)] != s.expect_b[static_cast<std::size_t>(q)])
        ++answers_lost;
  }
  auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
  };
  rusage own{};
  ::getrusage(RUSAGE_SELF, &own);
  const double own_cpu = static_cast<double>(own.ru_utime.tv_sec + own.ru_stime.tv_sec) +
                         static_cast<double>(own.ru_utime.tv_usec + own.ru_stime.tv_usec) / 1e6;
  std::printf("students %d, rounds %d, pace %.2f, %s think times: %.1f s wall, %d finished, %d failed\n",
              options.students, options.rounds, options.pace, options.quick ? "quick" : "student's", wall,
              options.students - failed, failed);
  std::printf("load average (1 min): %s before, %s after, on %ld cores\n", load_before.c_str(),
              load_average().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("CPU: %.2f s in all, %.3f cores on average, %.3f s per student; the bench itself %.2f s\n", cpu,
              cpu / wall, cpu / std::max(1, options.students), own_cpu);
  std::printf("memory per student: %.2f MiB PSS, %.2f MiB RSS on average (largest average RSS %.2f)\n",
              mean(pss), mean(rss), rss.empty() ? 0.0 : *std::max_element(rss.begin(), rss.end()));
  auto report = [](const char* what, const std::vector<double>& v) {
    std::printf("  %-34s %6zu keys, p50 %7.2f ms, p99 %7.2f ms, max %7.2f ms\n", what, v.size(),
                1000 * percentile(v, 0.5), 1000 * percentile(v, 0.99),
                v.empty() ? 0.0 : 1000 * *std::max_element(v.begin(), v.end()));
  };
  std::printf("key to first output:\n");
  report("keys answered at once", first_output[Wait::none]);
  report("Esc (waits 25 ms)", first_output[Wait::escape]);
  report("wrong tries (the bell)", first_output[Wait::tone]);
  report("Esc that ends the session", first_output[Wait::leaving]);
  std::printf("key to the text the student waits for:\n");
  report("keys answered at once", expected_text[Wait::none]);
  report("Esc (waits 25 ms)", expected_text[Wait::escape]);
  report("wrong tries (wait for the tone)", expected_text[Wait::tone]);
  if (g_per_step)
    for (const auto& [text, v] : by_text) report(("\"" + text.substr(0, 31) + "\"").c_str(), v);
  std::printf("answers lost: %d of %d checked\n", answers_lost, checked);
  if (!options.keep) {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  } else {
    std::printf("directories kept in %s\n", root.c_str());
  }
  return failed == 0 && answers_lost == 0 ? 0 : 1;
}
