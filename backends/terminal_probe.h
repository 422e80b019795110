// Whether the terminal a program is started on can show the suite at all,
// asked before anything is drawn, so that a command can say what to do
// instead of a program failing half way into its first screen.
#pragma once

namespace pacemark {

enum class TerminalFit {
  usable,
  unknown_kind,        // no terminfo entry for TERM (or TERM unset)
  cannot_move_cursor,  // a kind such as TERM=dumb, which prints lines only
};

// Reads the terminfo entry of the terminal named by TERM, for the terminal
// on file descriptor `fd`, and changes nothing on it.
TerminalFit probe_terminal(int fd);

// Set by the pacemark command for a run in lines of text for a screen reader
// (any value but empty): every program of the run inherits it and reads
// keys and writes lines instead of drawing, so any terminal will do.
inline constexpr const char* kScreenReaderVariable = "PACEMARK_SCREEN_READER";

}  // namespace pacemark
