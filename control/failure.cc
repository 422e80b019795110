/*
 * Maps system error numbers to failure codes and builds the exception that carries them.
 * system_failure picks the code and passes it to the Failure constructor, which composes the
 * message once; describe hands that text back.
 */
#include "control/failure.h"

#include <cerrno>
#include <cstring>

namespace pacemark {

FailureCode failure_code_for_errno(int error_number) {
  using enum FailureCode;
  switch (error_number) {
    case ENOENT: return file_not_found;
    case EIO: return device_io_error;
    case ENOSPC:
    case EDQUOT:
    // A used-up quota or a file over the size limit also shows as 61, even if the disk has room.
    case EFBIG: return disk_full;
    case EACCES:
    case EPERM:
    case EROFS: return permission_denied;
    // The medium or the device behind the path is not there now: worth a
    // retry once the student has put it right.
    case ENOMEDIUM:
    // An error number added to this group makes show_error_screen return to its caller instead of
    // ending the program.
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENOTCONN:
    case ETIMEDOUT: return disk_not_ready;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return path_not_found;
    default: return path_file_access_error;
  }
}

std::string failure_text(FailureCode code) {
  using enum FailureCode;
  switch (code) {
    case subscript_out_of_range: return "subscript out of range";
    case file_not_found: return "file not found";
    case device_io_error: return "device I/O error";
    case disk_full: return "disk full";
    case input_past_end: return "input past end of file";
    case permission_denied: return "permission denied";
    case disk_not_ready: return "disk not ready";
    case path_file_access_error: return "path/file access error";
    case path_not_found: return "path not found";
  }
  return "error";
}

namespace {
std::string verb(Operation op) {
  switch (op) {
    case Operation::read_file: return "read";
    case Operation::write_file: return "write";
    case Operation::start_program: return "start";
    case Operation::lock_file: return "lock";
  }
  return "use";
}
}  // namespace

// The base class is initialised before the members, so the message reads target_ before it is
// moved into target.
Failure::Failure(FailureCode code_, Operation operation_, std::string target_, const std::string& detail)
    : std::runtime_error("cannot " + verb(operation_) + " " + target_ + ": " + failure_text(code_) +
                         " (error " + std::to_string(code_number(code_)) + ")" +
                         (detail.empty() ? "" : ": " + detail)),
      code(code_),
      operation(operation_),
      target(std::move(target_)) {}

Failure system_failure(int error_number, Operation operation, std::string target) {
  const FailureCode code = failure_code_for_errno(error_number);
  // EACCES gives 70 and no detail, while an unlisted number gives 75 plus the strerror text. That
  // text is copied into a string at once, as a later strerror call may overwrite it.
  return Failure(code, operation, std::move(target),
                 code == FailureCode::path_file_access_error ? std::strerror(error_number) : "");
}

std::string describe(const Failure& failure) {
  // The text dates from construction: changing code or target afterwards does not alter it.
  return failure.what();
}

}  // namespace pacemark
