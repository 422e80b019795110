// Where a subcommand's output goes, without ever destroying what is there:
// - "-" is stdout;
// - a name of an open descriptor (/dev/fd/N, /dev/stdout, /proc/self/fd/N)
//   is written to that descriptor;
// - anything that is not a regular file (a FIFO, a terminal, a device) is
//   opened and written to, never replaced;
// - a regular file, or a new one, is written whole under a temporary name
//   made by mkstemp in its directory and renamed over it, so a failed write
//   never leaves half a file where an older whole one was; a symbolic link is
//   followed, and its target is the file replaced.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace pacemark::command {

// Throws std::runtime_error with the reason when the output cannot be written.
void write_output(const std::string& destination, std::string_view text);

// The same, for output made as it is written: `produce` writes to the stream,
// which passes it on in pieces, so that however long the output, only a piece
// of it is in memory. A regular file is replaced only once all of it is
// written; what `produce` throws is passed on, and a regular file stays as
// it was.
void write_output(const std::string& destination, const std::function<void(std::ostream&)>& produce);

}  // namespace pacemark::command
