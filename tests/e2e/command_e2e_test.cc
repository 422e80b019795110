// The pacemark command as a student or a script meets it without a
// terminal: its options and subcommands, their errors and exit statuses, and
// what `export` makes of an attempt log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "attempts/sqlite_log.h"
#include "content/answer_file.h"
#include "content/catalogue.h"
#include "tests/e2e/terminal_session.h"

namespace pacemark::e2e {
namespace {

namespace fs = std::filesystem;

// What one run leaves behind. The two streams are kept apart, so that a test can require one to be
// empty while the other holds the message.
struct Result {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the built command with `args` in a clean environment whose data home
// is dir/data, or with the variables `env` instead.
Result run_pacemark(const fs::path& dir, const std::string& args, const std::string& env = "") {
  // Both files lie in `dir` itself, outside the data home. A second run in the same `dir`
  // overwrites them, which is harmless because the texts are copied into the result.
  const std::string out = (dir / "stdout").string();
  const std::string err = (dir / "stderr").string();
  Result result;
  // `env` replaces both variables and adds to neither: a caller that passes only XDG_DATA_HOME
  // runs the command with HOME unset. It goes into the shell line as it is, so the caller quotes
  // its paths.
  std::string env_part =
      env.empty() ? "HOME='" + dir.string() + "' XDG_DATA_HOME='" + (dir / "data").string() + "'" : env;
  // `env -i` keeps the variables of whoever runs the tests from changing the outcome. With stdin
  // from /dev/null and both outputs in files, no stream is a terminal, which the case with empty
  // arguments depends on.
  run_command("(cd '" + dir.string() + "' && env -i PATH=/usr/bin:/bin " + env_part + " '" +
                  (suite_dir() / "pacemark").string() + "' " + args + " >'" + out + "' 2>'" + err +
                  "' </dev/null)",
              &result.status);
  result.out = read_whole(out);
  result.err = read_whole(err);
  return result;
}

struct CommandCase {
  const char* args;
  int status;
  const char* out;  // what stdout holds (a part of it); empty: nothing
  const char* err;  // what stderr holds (a part of it); empty: nothing
};

const CommandCase kCommandCases[] = {
    {"--help", 0, "Usage: pacemark [OPTIONS] [SUBCOMMAND]", ""},
    {"-h", 0, "Subcommands:", ""},
    {"--version", 0, "pacemark " PACEMARK_VERSION "\n", ""},
    {"where --help", 0, "Usage: pacemark where", ""},
    {"export --help", 0, "--format", ""},
    {"-V", 0, "pacemark " PACEMARK_VERSION "\n", ""},
    {"export --format xml", 2, "",
     "pacemark export: --format: xml is not one of csv/json\npacemark: run 'pacemark export --help' for its "
     "options\n"},
    {"export --output", 2, "", "pacemark export: --output needs a value\n"},
    {"export --bogus", 2, "", "pacemark export: unknown option --bogus\n"},
    {"report -x", 2, "", "pacemark report: unknown option -x\npacemark: run 'pacemark report --help'"},
    {"export --output /nonexistent/folder/log.csv", 1, "",
     "pacemark: cannot write /nonexistent/folder/log.csv: "},
    {"frobnicate", 2, "",
     "pacemark: unexpected argument frobnicate\npacemark: run 'pacemark --help' for the commands\n"},
    {"--frobnicate", 2, "", "pacemark: unknown option --frobnicate\n"},
    {"where extra", 2, "",
     "pacemark where: unexpected argument extra\npacemark: run 'pacemark where --help'"},
    {"where export", 2, "", "pacemark where: unexpected argument export\n"},
    {"", 2, "", "pacemark: needs a terminal"},
    {"--time 3", 2, "", "pacemark: --time: 3 is not one of 1.5/2/standard\n"},
    {"--time", 2, "", "pacemark: --time needs a value\n"},
    {"--time 2 where", 2, "", "pacemark: --time and --screen-reader start the suite; they take no command\n"},
    {"--screen-reader report", 2, "", "they take no command\n"},
};

// --time keeps the setting in the working directory before it starts the
// suite, so even a start that cannot go on has kept it.
TEST(Command, TimeKeepsTheSettingForLaterStarts) {
  testing::TempDir dir;
  for (const auto& [name, file] :
       {std::pair{"1.5", "1.5\r\n"}, std::pair{"2", "2\r\n"}, std::pair{"standard", "standard\r\n"}}) {
    SCOPED_TRACE(name);
    const Result r = run_pacemark(dir.path(), std::string("--time ") + name);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("pacemark: needs a terminal"), std::string::npos) << r.err;
    EXPECT_EQ(read_whole(dir.path() / "data" / "pacemark" / "TIMING"), file);
  }
}

TEST(Command, OptionsAndErrors) {
  for (const CommandCase& c : kCommandCases) {
    SCOPED_TRACE(c.args);
    // A new directory for each case, so that nothing one run writes can change the next.
    testing::TempDir dir;
    const Result r = run_pacemark(dir.path(), c.args);
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    // Empty needs its own check: searching for an empty string succeeds in any text, so `find`
    // would let unwanted output pass.
    if (c.out[0] == '\0')
      EXPECT_EQ(r.out, "");
    else
      EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
    if (c.err[0] == '\0') {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
      // Every line of an error names the command.
      std::size_t at = 0;
      // For "a\nb\n" `at` goes 0, 2, 4 and stops at the size. A last line without a line end gives
      // npos: `substr` then takes the rest, and `at` is set to the size to end the loop.
      while (at < r.err.size()) {
        const std::size_t end = r.err.find('\n', at);
        const std::string line = r.err.substr(at, end - at);
        EXPECT_NE(line.find("pacemark"), std::string::npos) << line;
        at = end == std::string::npos ? r.err.size() : end + 1;
      }
    }
  }
}

// Each help fits an 80-column terminal and is its own: a subcommand's page
// does not repeat the command's footer.
TEST(Command, EveryHelpFitsEightyColumnsAndIsItsOwn) {
  testing::TempDir dir;
  const std::string top = run_pacemark(dir.path(), "--help").out;
  for (const char* args : {"--help", "where --help", "export --help", "report --help"}) {
    SCOPED_TRACE(args);
    const Result r = run_pacemark(dir.path(), args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::size_t at = 0;
    while (at < r.out.size()) {
      const std::size_t end = r.out.find('\n', at);
      EXPECT_LE((end == std::string::npos ? r.out.size() : end) - at, 80u) << r.out.substr(at, end - at);
      at = end == std::string::npos ? r.out.size() : end + 1;
    }
    if (std::string(args) != "--help") {
      EXPECT_EQ(r.out.find("With no command"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("Usage: pacemark " + std::string(args).substr(0, std::string(args).find(' '))),
                std::string::npos)
          << r.out;
    }
  }
  EXPECT_NE(top.find("With no command"), std::string::npos) << top;
}

// What was asked for goes to stdout, and a stdout that cannot take it is a
// failure, not a silent success.
TEST(Command, AFullStdoutIsAnError) {
  testing::TempDir dir;
  for (const char* args : {"where", "--help", "--version", "export"}) {
    SCOPED_TRACE(args);
    int status = 0;
    const std::string err =
        run_command("(env -i PATH=/usr/bin:/bin HOME='" + dir.path().string() + "' '" +
                        (suite_dir() / "pacemark").string() + "' " + args + " 2>&1 >/dev/full)",
                    &status);
    EXPECT_EQ(status, 1) << err;
    EXPECT_EQ(err, "pacemark: cannot write to stdout: No space left on device\n");
  }
}

TEST(Command, WhereNamesTheWorkingDirectoryAndTheLog) {
  testing::TempDir dir;
  const fs::path work = dir.path() / "data" / "pacemark";
  Result r = run_pacemark(dir.path(), "where");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "working directory: " + work.string() +
                       "\nattempt log: " + (work / "attempts.db").string() + "\n");
  // A relative XDG_DATA_HOME is not to be used: then HOME's default.
  r = run_pacemark(dir.path(), "where", "HOME='" + dir.path().string() + "' XDG_DATA_HOME=rel");
  // The line end in the pattern matters: without it the attempt log's path, which begins with the
  // same folder, would match too.
  EXPECT_NE(r.out.find(dir.path().string() + "/.local/share/pacemark\n"), std::string::npos) << r.out;
  // An empty XDG_DATA_HOME counts as not set, and as HOME is missing as well there is no default
  // to fall back on.
  r = run_pacemark(dir.path(), "where", "XDG_DATA_HOME=");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "pacemark: HOME is not set, so there is no place for the answers\n");
  EXPECT_FALSE(fs::exists(work)) << "where only tells";
}

// The fixture log: a quit Testing Mode attempt of Test One's part A with two
// responses, and a Learning Mode attempt of Test Two's part B cut off after
// two tries at one question; T5A holds two answers, the other answer files
// are missing.
class ExportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(work());
    // The clock is fixed, so both attempts export the same start, 2026-12-22T09:00:00Z. The log is
    // local to SetUp and is gone before a test starts the command on the same file.
    attempts::SqliteAttemptLog log(work() / "attempts.db", [] { return std::int64_t{1797930000}; });
    // The 10.0 is the attempt's start on the scale its events use. Exported seconds are
    // differences from it: 15.5 gives 5.500, and the finish at 30.0 gives 20.000.
    log.start(
        {"Test One", "5A", "QVT5A", attempts::Mode::testing, 10.0, std::vector<std::string>(75, "-"), 0});
    // An enter event gets no row of its own in the export.
    log.record({attempts::EventKind::enter, 11.0, 1, 1, 0, 0, ""});
    log.record({attempts::EventKind::response, 15.5, 1, 1, 'B', 1, "B"});
    log.record({attempts::EventKind::response, 20.25, 2, 1, 'P', 1, "P"});
    log.finish(attempts::Ending::quit, 30.0);
    // This attempt gets no `finish`, which is what makes it export as cut_off with no seconds.
    log.start(
        {"Test Two", "6B", "QVT6B", attempts::Mode::learning, 100.0, std::vector<std::string>(70, "-"), 0});
    log.record({attempts::EventKind::response, 103.0, 3, 4, 'C', 1, "C"});
    // Letter and saved answer differ here, so an export that mixed up the two fields would fail.
    log.record({attempts::EventKind::response, 104.5, 3, 4, 'D', 2, "C"});
    std::vector<std::string> answers(75, "-");
    answers[0] = "B";
    answers[1] = "P";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // command reads it.
    std::ofstream(work() / "T5A", std::ios::binary) << content::format_answers(answers);
  }
  // The folder `run_pacemark` points the command to by default, so the exports need no path to the
  // log.
  fs::path work() const { return dir_.path() / "data" / "pacemark"; }
  testing::TempDir dir_;
};

TEST_F(ExportFixture, CsvHasEveryAttemptEveryResponseAndTheCurrentAnswers) {
  const Result r = run_pacemark(dir_.path(), "export");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string head =
      "record,attempt,test,part,program,mode,started,ending,seconds,question,section,letter,try,saved\r\n"
      "attempt,1,Test One,5A,QVT5A,testing,2026-12-22T09:00:00Z,quit,20.000,,,,,\r\n"
      "response,1,Test One,5A,QVT5A,testing,,,5.500,1,1,B,1,B\r\n"
      "response,1,Test One,5A,QVT5A,testing,,,10.250,2,1,P,1,P\r\n"
      "attempt,2,Test Two,6B,QVT6B,learning,2026-12-22T09:00:00Z,cut_off,,,,,,\r\n"
      "response,2,Test Two,6B,QVT6B,learning,,,3.000,3,4,C,1,C\r\n"
      "response,2,Test Two,6B,QVT6B,learning,,,4.500,3,4,D,2,C\r\n"
      "answer,,Test One,5A,,,,,,1,,,,B\r\n"
      "answer,,Test One,5A,,,,,,2,,,,P\r\n"
      "answer,,Test One,5A,,,,,,3,,,,-\r\n";
  // Only the start is compared, as 72 more answer rows follow; the next check looks for the last
  // of them.
  EXPECT_EQ(r.out.substr(0, head.size()), head);
  EXPECT_NE(r.out.find("answer,,Test One,5A,,,,,,75,,,,-\r\n"), std::string::npos);
  // Only an answer row has an empty program after its part, so this pattern can't match an attempt
  // or a response.
  EXPECT_EQ(r.out.find(",5B,,"), std::string::npos) << "no answer file, no answers";
  EXPECT_EQ(r.err, "");
}

TEST_F(ExportFixture, JsonToAFile) {
  const fs::path file = dir_.path() / "log.json";
  const Result r = run_pacemark(dir_.path(), "export --format json --output '" + file.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string json = read_whole(file);
  const std::string head =
      "{\n"
      "  \"format\": \"pacemark-export\",\n"
      "  \"version\": 2,\n"
      "  \"attempts\": [\n"
      "    {\"id\": 1, \"test\": \"Test One\", \"part\": \"5A\", \"program\": \"QVT5A\", \"mode\": "
      "\"testing\", "
      "\"started\": \"2026-12-22T09:00:00Z\", \"ending\": \"quit\", \"seconds\": 20.000, \"source_attempt\": "
      "null,\n"
      "     \"responses\": [\n"
      "       {\"seconds\": 5.500, \"question\": 1, \"section\": 1, \"letter\": \"B\", \"try\": 1, "
      "\"saved\": \"B\", \"right\": true},\n"
      "       {\"seconds\": 10.250, \"question\": 2, \"section\": 1, \"letter\": \"P\", \"try\": 1, "
      "\"saved\": \"P\", \"right\": null}\n"
      "     ]},\n"
      "    {\"id\": 2, \"test\": \"Test Two\", \"part\": \"6B\", \"program\": \"QVT6B\", \"mode\": "
      "\"learning\", "
      "\"started\": \"2026-12-22T09:00:00Z\", \"ending\": \"cut_off\", \"seconds\": null, "
      "\"source_attempt\": null,\n"
      "     \"responses\": [\n"
      "       {\"seconds\": 3.000, \"question\": 3, \"section\": 4, \"letter\": \"C\", \"try\": 1, "
      "\"saved\": \"C\", \"right\": false},\n"
      "       {\"seconds\": 4.500, \"question\": 3, \"section\": 4, \"letter\": \"D\", \"try\": 2, "
      "\"saved\": \"C\", \"right\": false}\n"
      "     ]}\n"
      "  ],\n"
      "  \"answers\": [\n"
      "    {\"test\": \"Test One\", \"part\": \"5A\", \"file\": \"T5A\", \"answers\": [\"B\", \"P\", \"-\",";
  EXPECT_EQ(json.substr(0, head.size()), head);
  EXPECT_NE(json.find("{\"test\": \"Test One\", \"part\": \"5B\", \"file\": \"T5B\", \"answers\": null}"),
            std::string::npos);
  // Then the student, the target, the review queue (part A's question 2,
  // passed on the first day, due the next), the drills and the scores of
  // the tests taken timed: Test One's part A reached section 1 only.
  EXPECT_NE(
      json.find(
          "null}\n  ],\n  \"student\": null,\n  \"target\": null,\n  \"review_queue\": [\n    {\"test\": "
          "\"Test One\", \"part\": \"5A\", \"question\": 2, \"due\": \"2026-12-23\", \"interval_days\": 1, "
          "\"streak\": 0, \"known\": false, \"entered\": \"2026-12-22\", \"last_review\": null}"),
      std::string::npos)
      << json.substr(json.size() - 600);
  EXPECT_NE(
      json.find(
          "\n  \"drills\": [],\n  \"scores\": [\n    {\"test\": \"Test One\", \"verbal\": {\"score\": "),
      std::string::npos);
  EXPECT_NE(json.find("\"basis\": \"projected from part A\", \"questions\": 40, \"right\": "),
            std::string::npos);
  EXPECT_TRUE(json.ends_with("\"math\": null}\n  ]\n}\n")) << json.substr(json.size() - 80);
}

// A field with a comma or a quote stays one field: quoted, its quotes
// doubled, so that a spreadsheet reads the columns as written.
TEST(Command, ExportQuotesAFieldWithACommaOrAQuote) {
  testing::TempDir dir;
  const fs::path work = dir.path() / "data" / "pacemark";
  fs::create_directories(work);
  {
    attempts::SqliteAttemptLog log(work / "attempts.db", [] { return std::int64_t{1797930000}; });
    log.start({"The \"long\" test, revised", "5A", "QV\"5A", attempts::Mode::testing, 0.0,
               std::vector<std::string>(75, "-"), 0});
    log.finish(attempts::Ending::quit, 1.0);
  }
  const Result r = run_pacemark(dir.path(), "export");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\r\nattempt,1,\"The \"\"long\"\" test, revised\",5A,\"QV\"\"5A\",testing,"),
            std::string::npos)
      << r.out.substr(0, 300);
}

TEST(Command, ExportOfNoLogHasOnlyTheHeader) {
  testing::TempDir dir;
  const Result r = run_pacemark(dir.path(), "export");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      r.out,
      "record,attempt,test,part,program,mode,started,ending,seconds,question,section,letter,try,saved\r\n");
  // A missing log exports as an empty one with status 0, and reading must not create it.
  EXPECT_FALSE(fs::exists(dir.path() / "data" / "pacemark" / "attempts.db")) << "export makes no log";
}

// The man page lists every command --help lists, and the keys, the files
// and the environment.
TEST(Command, TheManPageNamesEveryCommand) {
  testing::TempDir dir;
  const std::string page = read_whole(fs::path(PACEMARK_DOC_DIR) / "pacemark.1");
  const std::string help = run_pacemark(dir.path(), "--help").out;
  const std::size_t commands = help.find("Subcommands:\n");
  ASSERT_NE(commands, std::string::npos) << help;
  std::size_t at = commands + 13;
  int listed = 0;
  while (at < help.size() && help.compare(at, 2, "  ") == 0) {
    const std::size_t start = help.find_first_not_of(' ', at);
    const std::string name = help.substr(start, help.find(' ', start) - start);
    EXPECT_NE(page.find("\\fB" + name + "\\fP"), std::string::npos) << name;
    ++listed;
    at = help.find('\n', at) + 1;
  }
  EXPECT_GE(listed, 3);
  // A dated heading, and SEE ALSO by name rather than by a path of the source tree.
  EXPECT_EQ(page.find(".TH PACEMARK 1 \"\""), std::string::npos);
  for (const char* part :
       {".SH COMMANDS", ".SH KEYS", ".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS", ".SH EXAMPLES",
        ".SH SEE ALSO", "NO_COLOR", "XDG_DATA_HOME", "attempts.db", "pacemark " PACEMARK_VERSION,
        "\\fB-o\\fP", "\\fB-V\\fP", "\\fBF1\\fP", "\\fBF2\\fP", "\\fBF3\\fP"})
    EXPECT_NE(page.find(part), std::string::npos) << part;
}

// What only tells never changes the log: a damaged one stays where it is,
// every time, and each command says where it is.
TEST(Command, ADamagedLogIsNamedAndLeftAsItIs) {
  testing::TempDir dir;
  const fs::path work = dir.path() / "data" / "pacemark";
  fs::create_directories(work);
  const std::string damaged(5000, 'x');
  std::ofstream(work / "attempts.db", std::ios::binary) << damaged;
  const std::string said = "pacemark: the attempt log " + (work / "attempts.db").string() + " is damaged;";
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    Result r = run_pacemark(dir.path(), "export");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with(said)) << r.err;
    r = run_pacemark(dir.path(), "export --format json -o out.json");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(dir.path() / "out.json"));
    r = run_pacemark(dir.path(), "where");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.starts_with(said)) << r.err;
    r = run_pacemark(dir.path(), "report -o report.html");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.starts_with(said)) << r.err;
    EXPECT_NE(read_whole(dir.path() / "report.html").find(" is damaged;"), std::string::npos);
    EXPECT_EQ(read_whole(work / "attempts.db"), damaged);
    EXPECT_FALSE(fs::exists(work / "attempts.db.damaged"));
  }
}

// A data home that is a file, a working directory that is one, or a relative
// HOME: every command says so and ends with status 1, writing nothing.
TEST(Command, AWorkingDirectoryThatCannotBeOneIsAnErrorForEveryCommand) {
  struct Case {
    const char* name;
    void (*arrange)(const fs::path& dir);
    const char* env;  // after the directory; empty: the usual one
    const char* err;  // after "pacemark: "
  };
  const Case cases[] = {
      {"data home a file", [](const fs::path& dir) { std::ofstream(dir / "data") << "x"; }, "",
       "the working directory DIR/data/pacemark cannot be made: DIR/data is not a directory\n"},
      {"working directory a file",
       [](const fs::path& dir) {
         fs::create_directories(dir / "data");
         std::ofstream(dir / "data" / "pacemark") << "x";
       },
       "", "the working directory DIR/data/pacemark is not a directory\n"},
      {"relative HOME", [](const fs::path&) {}, "HOME=home",
       "HOME is not an absolute path (home), so there is no place for the answers\n"},
  };
  for (const Case& c : cases) {
    for (const char* args : {"where", "export", "report", ""}) {
      SCOPED_TRACE(std::string(c.name) + ": " + args);
      testing::TempDir dir;
      c.arrange(dir.path());
      const Result r = run_pacemark(dir.path(), args, c.env);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      std::string err = "pacemark: " + std::string(c.err);
      for (std::size_t at; (at = err.find("DIR")) != std::string::npos;)
        err.replace(at, 3, dir.path().string());
      EXPECT_EQ(r.err, err);
      EXPECT_FALSE(fs::exists(dir.path() / "pacemark-report.html"));
    }
  }
}

}  // namespace
}  // namespace pacemark::e2e
