// Failure codes: why a file or program operation failed, in the numbering the
// suite's screens show. 71 (drive not ready) is the one code that is retried.
#pragma once

#include <stdexcept>
#include <string>

#include "console/backend.h"

namespace pacemark {

namespace failure_code {
// A count in a data file larger than the table it fills (a directions file
// announcing more than ten pages).
inline constexpr int subscript_out_of_range = 9;
inline constexpr int file_not_found = 53;
inline constexpr int device_io_error = 57;
inline constexpr int disk_full = 61;
inline constexpr int input_past_end = 62;
inline constexpr int permission_denied = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int path_file_access_error = 75;
inline constexpr int path_not_found = 76;
}  // namespace failure_code

// The code of a system error number. Every error not named in the table is a
// path/file access error (75).
int failure_code_for_errno(int error_number);
// "file not found", ... for the failure report.
std::string failure_text(int code);

struct Failure : std::runtime_error {
  Failure(int code, Operation operation, std::string target);
  int code;
  Operation operation;
  std::string target;
};

// "cannot start SKORE51: file not found (error 53)"
std::string describe(const Failure& failure);

}  // namespace pacemark
