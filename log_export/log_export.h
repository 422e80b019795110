// `pacemark export`: the attempt log and the current answers in a plain
// layout another program can read (see docs/export.md for the columns and
// fields).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace pacemark::log_export {

enum class ExportFormat { csv, json };

// Writes every attempt of the log in the working directory with its
// responses, then the answers the answer files hold now. Throws
// std::runtime_error when the log cannot be read.
// The log is only read: a damaged one stays where it is, and the error names it.
// JSON also gives `name` (the student's, when given), the target and each
// test's scores as the suite's screens give them.
void export_log(const std::filesystem::path& work, ExportFormat format, std::ostream& out,
                const std::string& name = {});

// Why the log in the working directory cannot be read, read as the export
// reads it; empty when it can, or when there is none.
std::string log_trouble(const std::filesystem::path& work);

}  // namespace pacemark::log_export
