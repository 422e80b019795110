#include "backends/terminal_probe.h"

#include <curses.h>
#include <term.h>

namespace pacemark {

TerminalFit probe_terminal(int fd) {
  int found = 0;
  if (setupterm(nullptr, fd, &found) != OK || found != 1) return TerminalFit::unknown_kind;
  // tigetstr gives (char*)-1 for a name that is not a string capability and
  // null for one the terminal lacks.
  char* move = tigetstr(const_cast<char*>("cup"));
  const bool moves = move != nullptr && move != reinterpret_cast<char*>(-1) && move[0] != '\0';
  del_curterm(cur_term);
  return moves ? TerminalFit::usable : TerminalFit::cannot_move_cursor;
}

}  // namespace pacemark
