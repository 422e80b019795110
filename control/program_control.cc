/*
 * Passes a program's file operations through perform, which shows a Failure on the error screen
 * and tries again when that screen returns, and turns the ways out of a program into exceptions.
 * run_entry catches those around the entry and makes an Outcome of them. A restart instead calls
 * the entry again with the same console and control, so notices and an installed error screen
 * outlive it.
 */
#include "control/program_control.h"

#include "console/console.h"

namespace pacemark {

ProgramControl::ProgramControl(Console& console, std::string name, Files& files,
                               std::filesystem::path program_dir)
    : console_(console), name_(std::move(name)), files_(files), program_dir_(std::move(program_dir)) {}

std::string ProgramControl::read_file(std::string_view file_name) {
  std::string name(file_name);
  return perform([&] { return files_.read(name); });
}

std::optional<std::string> ProgramControl::read_file_if_there(std::string_view file_name) {
  std::string name(file_name);
  return perform([&]() -> std::optional<std::string> {
    try {
      return files_.read(name);
    } catch (const Failure& failure) {
      // Caught inside perform, so a missing file never reaches the error screen; other failures go
      // on to it.
      if (failure.code == FailureCode::file_not_found) return std::nullopt;
      throw;
    }
  });
}

void ProgramControl::write_file(std::string_view file_name, std::string_view content) {
  std::string name(file_name);
  perform([&] { files_.write(name, content); });
}

void ProgramControl::tell_at_end(std::string notice) {
  for (const std::string& told : notices_)
    if (told == notice) return;
  notices_.push_back(std::move(notice));
}

bool ProgramControl::hold_lock(std::string_view file_name) {
  std::string name(file_name);
  if (!perform([&] { return files_.hold_lock(name); })) return false;
  // Only after the lock is held: until then another program's write could still be using its
  // temporary file.
  files_.remove_leftovers(name);
  return true;
}

void ProgramControl::hand_over(std::string_view program) {
  std::string name(program);
  // Carried before the start, since the new program gets what it inherits at that moment, and
  // outside perform, so a retried start does not carry them twice.
  if (carrier_ && !notices_.empty()) carrier_(notices_);
  perform([&] {
    if (int code = console_.backend().injected_start_failure(name))
      throw Failure(static_cast<FailureCode>(code), Operation::start_program, name);
    console_.present();
    // Only from the suite's own directory: never the current directory or
    // PATH, where a stray file of the same name could lie.
    int err = console_.backend().start_program((program_dir_ / name).string(), name);
    if (err != 0) throw system_failure(err, Operation::start_program, name);
  });
  throw ProgramEnded{name};
}

void ProgramControl::end_program() {
  throw ProgramEnded{};
}

void ProgramControl::end_program_after_failure(FailureCode code) {
  throw ProgramEnded{{}, code_number(code)};
}

void ProgramControl::restart_program() {
  throw ProgramRestart{};
}

Outcome run_entry(const std::function<void(Console&, ProgramControl&)>& entry, Console& console,
                  ProgramControl& control) {
  for (;;) {
    try {
      entry(console, control);
      return {Outcome::ended, {}, 0, {}};
    } catch (const ProgramRestart&) {
      continue;
    } catch (const ProgramEnded& end) {
      // Looked at before the program name: end_program_after_failure leaves the name empty, which
      // would otherwise pass for a plain end with code 0.
      if (end.failure != 0) {
        const std::string& why = control.shown_failure();
        return {
            Outcome::ended_after_failure, {}, end.failure, why.empty() ? "" : control.name() + ": " + why};
      }
      if (end.program.empty()) return {Outcome::ended, {}, 0, {}};
      return {Outcome::handed_over, end.program, 0, {}};
    } catch (const Failure& failure) {
      return {Outcome::failed, {}, code_number(failure.code), control.name() + ": " + describe(failure)};
    } catch (const ProgramInterrupted& interrupted) {
      return {Outcome::interrupted, {}, interrupted.signal, {}};
    }
  }
}

}  // namespace pacemark
