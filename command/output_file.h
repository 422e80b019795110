// Where a subcommand's output goes: "-" is stdout; a file is written whole
// under a temporary name and renamed, so a failed write never leaves half a
// file where an older whole one was.
#pragma once

#include <string>
#include <string_view>

namespace pacemark::command {

// Throws std::runtime_error with the reason when the output cannot be written.
void write_output(const std::string& destination, std::string_view text);

}  // namespace pacemark::command
