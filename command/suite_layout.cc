/*
 * Works out from the running command's path where the programs and data lie, picks the student's
 * directory from two environment values, and checks that a directory can be used. The functions
 * share no state and only look at the file system; they create nothing.
 */
#include "command/suite_layout.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace pacemark::command {

namespace fs = std::filesystem;

std::optional<SuiteLayout> find_suite(const fs::path& command) {
  const fs::path here = command.parent_path();
  std::error_code error;
  // With the error_code overload a file that cannot be examined counts as absent instead of
  // throwing, so the search goes on.
  if (fs::is_regular_file(here / kTitleProgram, error)) return SuiteLayout{here, here};
  // Installed: bin/pacemark, the programs in libexec/pacemark, the data in
  // share/pacemark, as the build's install rules lay them out.
  const fs::path prefix = here.parent_path();
  // For /usr/bin/pacemark the prefix is /usr. Only the programs folder is tested below, not the
  // data folder.
  SuiteLayout installed{prefix / PACEMARK_INSTALL_LIBEXEC / "pacemark",
                        prefix / PACEMARK_INSTALL_DATA / "pacemark"};
  if (fs::is_regular_file(installed.programs / kTitleProgram, error)) return installed;
  return std::nullopt;
}

std::optional<fs::path> working_directory(const char* xdg_data_home, const char* home) {
  // Testing the first character rules out an empty value and a relative one together.
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return fs::path(xdg_data_home) / "pacemark";
  if (home == nullptr || home[0] == '\0') return std::nullopt;
  if (home[0] != '/')
    throw std::runtime_error(std::string("HOME is not an absolute path (") + home +
                             "), so there is no place for the answers");
  return fs::path(home) / ".local" / "share" / "pacemark";
}

void check_working_directory(const fs::path& work) {
  struct stat info {};
  if (::stat(work.c_str(), &info) == 0) {
    if (!S_ISDIR(info.st_mode))
      throw std::runtime_error("the working directory " + work.string() + " is not a directory");
    return;
  }
  // Other errors pass, ENOENT among them: the directory may simply not exist yet.
  if (errno != ENOTDIR) return;
  // The first folder on the way that is none.
  fs::path at;
  // For /home/a/b this tries /, /home, /home/a, then the whole path.
  for (const fs::path& part : work) {
    at /= part;
    if (::stat(at.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
      throw std::runtime_error("the working directory " + work.string() + " cannot be made: " + at.string() +
                               " is not a directory");
  }
  throw std::runtime_error("the working directory " + work.string() +
                           " cannot be used: " + std::strerror(ENOTDIR));
}

}  // namespace pacemark::command
