// Runs a program of the suite on the headless backend in a fresh temporary
// directory, and reads back what the student would see.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "backends/headless_backend.h"
#include "console/console.h"
#include "control/program_control.h"
#include "tests/support/fake_files.h"
#include "tests/support/temp_dir.h"

namespace pacemark::testing {

using Entry = std::function<void(Console&, ProgramControl&)>;

class HeadlessRun {
 public:
  explicit HeadlessRun(std::string program_name);
  // A second program at work in another run's directory, as in a second
  // window on the same working directory.
  HeadlessRun(std::string program_name, const std::filesystem::path& shared_dir);

  // Runs the entry until the program ends or the key script runs out (then
  // script_ended() is true and the screen shows where it waits).
  void run(const Entry& entry);

  HeadlessBackend backend;
  Console console{backend};

  bool script_ended() const { return script_ended_; }
  const Outcome& outcome() const { return outcome_; }
  // The program handed over to this one (empty if none).
  std::string handed_over_to() const;

  // Row r as UTF-8 through the glyph table, 80 characters.
  std::string row(int r) const { return console.screen().row_text(r); }
  // The row with trailing blanks removed.
  std::string trimmed_row(int r) const;
  // len characters of row r from column c, as UTF-8.
  std::string text_at(int r, int c, int len) const;
  ColourPair colour(int r, int c) const { return console.screen().cell(r, c).colours(); }
  // True when every cell of rows first..last is a blank.
  bool rows_blank(int first, int last) const;
  int tone_count(int frequency) const;
  int beep_count() const;

  const std::filesystem::path& dir() const { return work_; }
  void write_file(std::string_view name, std::string_view content) const;
  std::string read_file(std::string_view name) const;
  bool file_exists(std::string_view name) const;

 private:
  TempDir dir_;
  std::filesystem::path work_;

 public:
  FakeFiles files{work_};
  ProgramControl control;

 private:
  Outcome outcome_;
  bool script_ended_ = false;
};

}  // namespace pacemark::testing
