// Failure codes: why a file or program operation failed, in the numbering the
// suite's screens show. 71 (drive not ready) is the one code that is retried.
#pragma once

#include <stdexcept>
#include <string>

namespace pacemark {

// The operations of program control that can fail with a failure code.
enum class Operation { read_file, write_file, start_program, lock_file };

enum class FailureCode : int {
  // A count in a data file larger than the table it fills (a directions file
  // announcing more than ten pages).
  subscript_out_of_range = 9,
  file_not_found = 53,
  device_io_error = 57,
  disk_full = 61,
  input_past_end = 62,
  permission_denied = 70,
  disk_not_ready = 71,
  path_file_access_error = 75,
  path_not_found = 76,
};

// The number the error screen and the failure report show.
constexpr int code_number(FailureCode code) {
  return static_cast<int>(code);
}

// The code of a system error number. Every error not named in the table is a
// path/file access error (75).
FailureCode failure_code_for_errno(int error_number);
// "file not found", ... for the failure report.
std::string failure_text(FailureCode code);

struct Failure : std::runtime_error {
  // detail: what the code alone does not say (the system's words for a
  // path/file access error), for the failure report; may be empty.
  Failure(FailureCode code, Operation operation, std::string target, const std::string& detail = {});
  FailureCode code;
  Operation operation;
  std::string target;
};

// The failure of a system call with error_number: its code, and the
// system's own words where the code is the catch-all path/file access error.
Failure system_failure(int error_number, Operation operation, std::string target);

// "cannot start SKORE51: file not found (error 53)", "cannot read T5A:
// path/file access error (error 75): Is a directory"
std::string describe(const Failure& failure);

}  // namespace pacemark
