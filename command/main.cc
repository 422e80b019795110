// pacemark: the student's command. Without arguments it sets the working
// directory up and starts the title screen there; its subcommands tell where
// the files are and export the attempt log.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "command/export.h"
#include "command/output_file.h"
#include "command/report_html.h"
#include "command/setup.h"
#include "command/suite_layout.h"

namespace {

namespace fs = std::filesystem;
using namespace pacemark::command;

constexpr const char* kFooter =
    "With no command, pacemark sets up the working directory and starts the title screen in it.\n"
    "Files: $XDG_DATA_HOME/pacemark (default ~/.local/share/pacemark) holds the answer files\n"
    "(T5A, T5B, T6A, T6B), the attempt log attempts.db and a copy of the tests' data.\n"
    "Environment: XDG_DATA_HOME, HOME, NO_COLOR (set and not empty: no colours), TERM.\n"
    "See pacemark(1) and the User's Manual.";

fs::path work_or_fail() {
  std::optional<fs::path> work = working_directory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (!work) throw std::runtime_error("HOME is not set, so there is no place for the answers");
  return *work;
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

int start_suite() {
  const SuiteLayout suite = suite_or_fail();
  const fs::path work = work_or_fail();
  for (const std::string& notice : set_up(suite.data, work)) std::fprintf(stderr, "%s\n", notice.c_str());
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "pacemark: needs a terminal (run it in a terminal window of at least 80 x 25)\n");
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
  std::cout << "working directory: " << work.string() << "\n"
            << "attempt log: " << (work / kLogName).string() << "\n";
}

void write_export(ExportFormat format, const std::string& output) {
  std::ostringstream text;
  export_log(work_or_fail(), format, text);
  write_output(output, text.str());
}

std::string today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

void write_report(const std::string& output) {
  write_output(output, printable_report(work_or_fail(), suite_or_fail().data, today()));
  if (output != "-") std::cout << "pacemark: the report is in " << output << "\n";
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

}  // namespace

int main(int argc, char** argv) {
  // The student's usual start has nothing to parse: straight to the set-up,
  // so the title screen comes as soon as the title program alone would.
  if (argc <= 1) return reporting_errors(start_suite);

  CLI::App app("pacemark: a study suite for the SAT in an 80 x 25 terminal", "pacemark");
  app.set_version_flag("--version", "pacemark " PACEMARK_VERSION, "Print the version and exit");
  app.footer(kFooter);
  app.require_subcommand(0, 1);

  CLI::App* where =
      app.add_subcommand("where", "Print the working directory and the attempt log, to back them up");

  CLI::App* exporter = app.add_subcommand(
      "export",
      "Write every logged attempt with its responses, and the current answers (to stdout by default)");
  std::string format = "csv";
  exporter->add_option("--format", format, "csv (the default) or json")
      ->check(CLI::IsMember({"csv", "json"}));
  std::string export_output = "-";
  exporter->add_option("--output,-o", export_output, "Write to FILE instead of stdout")->type_name("FILE");
  exporter->footer("The layout of both formats is described in pacemark(1).");

  CLI::App* report = app.add_subcommand(
      "report",
      "Write a printable report (one HTML file): scores, skill areas, missed questions, pace, history");
  std::string report_output = "pacemark-report.html";
  report
      ->add_option("--output,-o", report_output, "Write to FILE (default pacemark-report.html; - for stdout)")
      ->type_name("FILE.html");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    if (error.get_exit_code() == 0) return app.exit(error);
    std::fprintf(stderr, "pacemark: %s\nRun 'pacemark --help' for the commands.\n", error.what());
    return 2;
  }

  return reporting_errors([&] {
    if (*where)
      write_where();
    else if (*report)
      write_report(report_output);
    else if (*exporter)
      write_export(format == "json" ? ExportFormat::json : ExportFormat::csv, export_output);
    else
      return start_suite();
    return 0;
  });
}
