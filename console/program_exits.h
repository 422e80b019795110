// The ways out of a program, as exceptions that unwind it to the runner:
// nothing of the program runs after one is thrown.
#pragma once

#include <string>

namespace pacemark {

// After a hand-over (program holds the name) or at the program's end
// (program empty). failure: the code of the fatal error screen the program
// ended on, or 0; the process then exits with status 1, so that a script or
// the pacemark command can tell.
struct ProgramEnded {
  std::string program;
  int failure = 0;
};

// The runner starts the program's entry afresh.
struct ProgramRestart {};

// Out of the console's key poll when the terminal asks the program to end
// (window closed, SIGTERM, Ctrl-C). Programs that hold answers catch it to
// save them.
struct ProgramInterrupted {
  int signal;
};

}  // namespace pacemark
