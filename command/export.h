// `pacemark export`: the attempt log and the current answers in a plain
// layout another program can read (see docs/export.md for the columns and
// fields).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace pacemark::command {

enum class ExportFormat { csv, json };

// Writes every attempt of the log in the working directory with its
// responses, then the answers the answer files hold now. Throws
// std::runtime_error when the log cannot be read.
void export_log(const std::filesystem::path& work, ExportFormat format, std::ostream& out);

}  // namespace pacemark::command
