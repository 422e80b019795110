#include "command/suite_layout.h"

namespace pacemark::command {

namespace fs = std::filesystem;

std::optional<SuiteLayout> find_suite(const fs::path& command) {
  const fs::path here = command.parent_path();
  std::error_code error;
  if (fs::is_regular_file(here / kTitleProgram, error)) return SuiteLayout{here, here};
  // Installed: bin/pacemark, the programs in libexec/pacemark, the data in
  // share/pacemark, as the build's install rules lay them out.
  const fs::path prefix = here.parent_path();
  SuiteLayout installed{prefix / PACEMARK_INSTALL_LIBEXEC / "pacemark",
                        prefix / PACEMARK_INSTALL_DATA / "pacemark"};
  if (fs::is_regular_file(installed.programs / kTitleProgram, error)) return installed;
  return std::nullopt;
}

std::optional<fs::path> working_directory(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/') return fs::path(xdg_data_home) / "pacemark";
  if (home == nullptr || home[0] == '\0') return std::nullopt;
  return fs::path(home) / ".local" / "share" / "pacemark";
}

}  // namespace pacemark::command
