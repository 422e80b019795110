// Where the suite lies and where it keeps the student's files: the programs
// and the data beside the pacemark command in the build tree, or under the
// installed prefix's libexec and share folders; the working directory under
// $XDG_DATA_HOME.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace pacemark::command {

struct SuiteLayout {
  std::filesystem::path programs;  // TITLR5 and the others
  std::filesystem::path data;      // the data files and the lists of them
};

// From the real place of the running command (links resolved): its own
// folder when the title program lies beside it, else the installed folders
// relative to it. nullopt when neither holds the title program.
std::optional<SuiteLayout> find_suite(const std::filesystem::path& command);

// The student's working directory: $XDG_DATA_HOME/pacemark, or
// $HOME/.local/share/pacemark when XDG_DATA_HOME is unset, empty or relative
// (the base directory rules ignore a relative one). nullopt without either.
// Throws std::runtime_error when HOME is relative, which would make the
// answers depend on the directory the command was started in.
std::optional<std::filesystem::path> working_directory(const char* xdg_data_home, const char* home);

// Throws std::runtime_error when the working directory cannot be one: it, or
// a folder on its way, is something else than a directory. A directory not
// made yet is fine.
void check_working_directory(const std::filesystem::path& work);

inline constexpr const char* kTitleProgram = "TITLR5";

}  // namespace pacemark::command
