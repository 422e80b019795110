// pacemark: the student's command. Without arguments it sets the working
// directory up and starts the title screen there; its subcommands tell where
// the files are and export the attempt log.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "attempts/database.h"
#include "backends/terminal_probe.h"
#include "command/output_file.h"
#include "command/setup.h"
#include "command/suite_layout.h"
#include "content/timing_file.h"
#include "log_export/log_export.h"
#include "printable/class_report.h"
#include "printable/printable_report.h"

namespace {

namespace fs = std::filesystem;
using namespace pacemark::command;
using pacemark::content::TimeFactor;
using pacemark::log_export::export_log;
using pacemark::log_export::ExportFormat;
using pacemark::log_export::log_trouble;
using pacemark::printable::printable_report;

// Every help fits an 80-column terminal: CLI11 puts the descriptions at
// column 30 and does not wrap them, so they stay under 50 characters and the
// footers are wrapped by hand.
constexpr const char* kFooter =
    "With no command, pacemark sets up the working directory and starts the\n"
    "title screen in it. The working directory, $XDG_DATA_HOME/pacemark\n"
    "(~/.local/share/pacemark by default), holds the answer files, the attempt\n"
    "log attempts.db and a copy of the tests' data. --time keeps its setting\n"
    "there (TIMING) for every later start, as the main menu's [T] does.\n"
    "Environment: XDG_DATA_HOME, HOME, NO_COLOR, TERM.\n"
    "Run 'pacemark COMMAND --help' for a command's options; see pacemark(1).";

fs::path work_or_fail() {
  std::optional<fs::path> work = working_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!work) throw std::runtime_error("HOME is not set, so there is no place for the answers");
  check_working_directory(*work);
  return *work;
}

// What only tells still says when the log cannot be read.
void tell_log_trouble(const fs::path& work) {
  const std::string trouble = log_trouble(work);
  if (!trouble.empty()) std::fprintf(stderr, "pacemark: %s\n", trouble.c_str());
}
fs::path own_path() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error) throw std::runtime_error("cannot find where the pacemark command lies: " + error.message());
  return self;
}

SuiteLayout suite_or_fail() {
  const std::optional<SuiteLayout> suite = find_suite(own_path());
  if (!suite)
    throw std::runtime_error("cannot find the suite's programs beside the command or in its prefix");
  return *suite;
}

// Says what to do on a terminal the programs could not draw on, before any
// of them starts and fails on it.
bool terminal_can_show_the_suite() {
  const char* term = std::getenv("TERM");
  const std::string kind = term != nullptr && term[0] != '\0' ? std::string("TERM=") + term : "TERM unset";
  switch (pacemark::probe_terminal(STDOUT_FILENO)) {
    case pacemark::TerminalFit::usable: return true;
    case pacemark::TerminalFit::unknown_kind:
      std::fprintf(stderr,
                   "pacemark: the terminal kind %s is not known here, so the\n"
                   "pacemark: suite cannot draw on it. Set TERM to your terminal's kind (for\n"
                   "pacemark: example xterm-256color), or start pacemark in a terminal window.\n"
                   "pacemark: With a screen reader or on any terminal: pacemark --screen-reader\n",
                   kind.c_str());
      return false;
    case pacemark::TerminalFit::cannot_move_cursor:
      std::fprintf(stderr,
                   "pacemark: this terminal (%s) cannot move its cursor, so the suite\n"
                   "pacemark: cannot draw its 80 x 25 screens on it. Start pacemark in a\n"
                   "pacemark: terminal window such as xterm, the Linux console or tmux.\n"
                   "pacemark: With a screen reader or on any terminal: pacemark --screen-reader\n",
                   kind.c_str());
      return false;
  }
  return false;
}

// How the suite is started: the plain start has neither.
struct StartChoices {
  // The time setting to keep in the working directory first, if one is given.
  std::optional<TimeFactor> time;
  // Lines of text in reading order instead of the drawn screens.
  bool screen_reader = false;
};

void keep_time_setting(const fs::path& work, TimeFactor factor) {
  write_output((work / pacemark::content::kTimingFile).string(), pacemark::content::format_timing(factor));
}

int start_suite(const StartChoices& choices) {
  const SuiteLayout suite = suite_or_fail();
  const fs::path work = work_or_fail();
  for (const std::string& notice : set_up(suite.data, work)) std::fprintf(stderr, "%s\n", notice.c_str());
  if (choices.time) keep_time_setting(work, *choices.time);
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "pacemark: needs a terminal (run it in a terminal window of at least 80 x 25)\n");
    return 2;
  }
  // The reading mode writes plain lines, which any terminal shows; every
  // program of the run finds the choice in its environment, as execv
  // passes it on.
  if (choices.screen_reader) {
    ::setenv(pacemark::kScreenReaderVariable, "1", 1);
  } else if (!terminal_can_show_the_suite()) {
    return 2;
  }
  if (::chdir(work.c_str()) != 0) throw std::runtime_error("cannot enter " + work.string());
  const std::string title = (suite.programs / kTitleProgram).string();
  char* const argv[] = {const_cast<char*>(kTitleProgram), nullptr};
  ::execv(title.c_str(), argv);
  throw std::runtime_error("cannot start " + title);
}

void write_where() {
  const fs::path work = work_or_fail();
  write_output("-", "working directory: " + work.string() + "\n" +
                        "attempt log: " + (work / pacemark::attempts::kLogFileName).string() + "\n");
  tell_log_trouble(work);
}

void write_export(ExportFormat format, const std::string& output, const std::string& name) {
  const fs::path work = work_or_fail();
  // Written as it is made: the export's memory stays the same however long
  // the log. A log that cannot be read fails before anything is written.
  write_output(output, [&](std::ostream& out) { export_log(work, format, out, name); });
}

std::string today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

void write_report(const std::string& output, const std::string& name) {
  const fs::path work = work_or_fail();
  write_output(output, printable_report(work, suite_or_fail().data, today(), name));
  tell_log_trouble(work);
  if (output != "-") std::fprintf(stderr, "pacemark: the report is in %s\n", output.c_str());
}

// The class report of the exports named; an export that cannot be read is
// named on stderr and in the report, and the rest still make it.
void write_class(const std::vector<std::string>& exports, const std::string& output) {
  std::vector<fs::path> files(exports.begin(), exports.end());
  const pacemark::printable::ClassFigures figures = pacemark::printable::class_figures(files);
  if (figures.students.empty())
    throw std::runtime_error("no export could be read, so there is no class report");
  write_output(output, pacemark::printable::class_report_html(figures, suite_or_fail().data, today()));
  for (const std::string& why : figures.left_out)
    std::fprintf(stderr, "pacemark: left out %s\n", why.c_str());
  if (output != "-") std::fprintf(stderr, "pacemark: the class report is in %s\n", output.c_str());
}

// Runs f and turns what it throws into a message and exit status 1.
template <class F>
int reporting_errors(F&& f) {
  try {
    return f();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pacemark: %s\n", error.what());
    return 1;
  }
}

// A wrong use in the command's own words, with a hint naming the help of
// the subcommand it was meant for.
std::string usage_error(const CLI::App& app, const CLI::ParseError& error) {
  std::string command;
  for (const CLI::App* sub : app.get_subcommands()) command = sub->get_name();
  const std::string help = command.empty() ? "pacemark --help" : "pacemark " + command + " --help";
  std::string what = error.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
    const std::size_t colon = what.find(": ");
    const std::string words = colon == std::string::npos ? what : what.substr(colon + 2);
    what = (words.rfind('-', 0) == 0 ? "unknown option " : "unexpected argument ") + words;
  } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
    const std::size_t colon = what.find(':');
    what = what.substr(0, colon) + " needs a value";
  } else if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
    // "--format: xml not in {csv,json}"
    const std::size_t set = what.find(" not in {");
    if (set != std::string::npos) {
      std::string choices = what.substr(set + 9);
      choices = choices.substr(0, choices.find('}'));
      for (char& c : choices)
        if (c == ',') c = '/';
      what = what.substr(0, set) + " is not one of " + choices;
    }
  }
  // "The following ..." becomes "the following ...", but a name ("EXPORT
  // is required") keeps its capitals.
  if (what.size() > 1 && std::islower(static_cast<unsigned char>(what[1])) != 0)
    what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
  return (command.empty() ? "pacemark: " : "pacemark " + command + ": ") + what + "\npacemark: run '" + help +
         "' for " + (command.empty() ? "the commands" : "its options") + "\n";
}

// What the command line chose, with the defaults of a bare subcommand.
struct Choices {
  std::string time_name;
  bool screen_reader = false;
  std::string format = "csv";
  std::string export_output = "-";
  std::string export_name;
  std::string report_output = "pacemark-report.html";
  std::string report_name;
  std::vector<std::string> class_exports;
  std::string class_output = "pacemark-class.html";
};

struct Commands {
  CLI::App* where = nullptr;
  CLI::App* exporter = nullptr;
  CLI::App* report = nullptr;
  CLI::App* class_report = nullptr;
};

// The options and subcommands, each writing into `chosen` as it is parsed.
Commands add_commands(CLI::App& app, Choices& chosen) {
  Commands commands;
  app.set_version_flag("-V,--version", "pacemark " PACEMARK_VERSION, "Print the version and exit");
  app.require_subcommand(0, 1);
  app.add_option("--time", chosen.time_name, "Kept for later starts: 1.5 or 2 times the minutes")
      ->check(CLI::IsMember({"1.5", "2", "standard"}))
      ->type_name("FACTOR");
  app.add_flag("--screen-reader", chosen.screen_reader, "Lines of text for a screen reader, any terminal");

  commands.where = app.add_subcommand("where", "Print the working directory and the attempt log");
  commands.where->footer("Back both up to keep the answers and the history of every attempt.");

  commands.exporter = app.add_subcommand("export", "Write the attempt log and the answers (CSV, JSON)");
  commands.exporter->add_option("--format", chosen.format, "csv (the default) or json")
      ->check(CLI::IsMember({"csv", "json"}));
  commands.exporter->add_option("--output,-o", chosen.export_output, "Write to FILE instead of stdout")
      ->type_name("FILE");
  commands.exporter->add_option("--name", chosen.export_name, "The student's name, in the JSON export")
      ->type_name("NAME");
  commands.exporter->footer(
      "Every logged attempt with its responses, then the answers the answer files\n"
      "hold now. The layout of both formats is described in pacemark(1).");

  commands.report = app.add_subcommand("report", "Write a printable report, one HTML file");
  commands.report->add_option("--output,-o", chosen.report_output, "Write to FILE (- for stdout)")
      ->type_name("FILE.html");
  commands.report->add_option("--name", chosen.report_name, "The student's name, printed on the report")
      ->type_name("NAME");
  commands.report->footer(
      "Scores, skill areas, the questions missed, pace and history. Without\n"
      "--output it is written to pacemark-report.html in the current directory;\n"
      "open it in a browser to read or print it (A4 or Letter).");

  commands.class_report = app.add_subcommand("class", "Write a class report from students' exports");
  commands.class_report
      ->add_option("EXPORT", chosen.class_exports, "A student's export (pacemark export --format json)")
      ->required()
      ->type_name("");
  commands.class_report->add_option("--output,-o", chosen.class_output, "Write to FILE (- for stdout)")
      ->type_name("FILE.html");
  commands.class_report->footer(
      "Each student runs: pacemark export --format json --name \"NAME\" -o NAME.json\n"
      "The report gives each student's latest scores, the class's skill areas,\n"
      "every question's share right, discrimination and choices, and the\n"
      "questions missed most. Without --output it is pacemark-class.html here.");

  // Set last: a subcommand made after it would show it as its own.
  app.footer(kFooter);

  return commands;
}

}  // namespace

int main(int argc, char** argv) {
  // The student's usual start has nothing to parse: straight to the set-up,
  // so the title screen comes as soon as the title program alone would.
  if (argc <= 1) return reporting_errors([] { return start_suite({}); });

  CLI::App app("pacemark: a study suite for the SAT in an 80 x 25 terminal", "pacemark");
  Choices chosen;
  const Commands commands = add_commands(app, chosen);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) {
      // --help or --version: what was asked for goes to stdout, and a failed
      // write of it is an error like any other.
      std::ostringstream out;
      std::ostringstream err;
      app.exit(error, out, err);
      return reporting_errors([&] {
        write_output("-", out.str());
        return 0;
      });
    }
    std::fprintf(stderr, "%s", usage_error(app, error).c_str());
    return 2;
  }
  if ((!chosen.time_name.empty() || chosen.screen_reader) && app.get_subcommands().size() > 0) {
    std::fprintf(stderr,
                 "pacemark: --time and --screen-reader start the suite; they take no command\n"
                 "pacemark: run 'pacemark --help' for the commands\n");
    return 2;
  }
  return reporting_errors([&] {
    if (*commands.where)
      write_where();
    else if (*commands.report)
      write_report(chosen.report_output, chosen.report_name);
    else if (*commands.class_report)
      write_class(chosen.class_exports, chosen.class_output);
    else if (*commands.exporter)
      write_export(chosen.format == "json" ? ExportFormat::json : ExportFormat::csv, chosen.export_output,
                   chosen.export_name);
    else
      return start_suite(
          {chosen.time_name.empty() ? std::nullopt : pacemark::content::factor_named(chosen.time_name),
           chosen.screen_reader});
    return 0;
  });
}
