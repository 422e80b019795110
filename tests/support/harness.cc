/*
 * Runs a program's entry on the scripted backend and keeps how it finished: an outcome, or the
 * mark that the keys ran out. The readers then take their answers from the console's screen and
 * the backend's list of sounds, so they are of use after run(). The file helpers resolve names
 * against the working directory.
 */
#include "tests/support/harness.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pacemark::testing {

HeadlessRun::HeadlessRun(std::string program_name) : HeadlessRun(std::move(program_name), {}) {}

// An empty shared_dir selects the run's own temporary directory.
HeadlessRun::HeadlessRun(std::string program_name, const std::filesystem::path& shared_dir)
    : work_(shared_dir.empty() ? dir_.path() : shared_dir),
      control(console, std::move(program_name), files) {}

void HeadlessRun::run(const Entry& entry) {
  try {
    outcome_ = run_entry(entry, console, control);
    // As a real run ends: the terminal is given back.
    backend.shut_down();
  } catch (const ScriptEnded&) {
    // The exception skips the shut_down above, and outcome_ keeps its earlier value.
    script_ended_ = true;
  }
}

std::string HeadlessRun::handed_over_to() const {
  return outcome_.kind == Outcome::handed_over ? outcome_.program : std::string();
}

std::string HeadlessRun::trimmed_row(int r) const {
  std::string text = row(r);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string HeadlessRun::text_at(int r, int c, int len) const {
  Screen one_row;
  std::string out;
  for (int i = 0; i < len && c + i <= kColumns; ++i) {
    one_row.cell(1, 1) = console.screen().cell(r, c + i);
    // The 79 other cells are one-byte blanks, so what exceeds them is the glyph: a three-byte "─"
    // makes a row of 82 bytes, and 82 - 79 = 3.
    out += one_row.row_text(1).substr(0, one_row.row_text(1).size() - 79);
  }
  return out;
}

// Colours are not looked at.
bool HeadlessRun::rows_blank(int first, int last) const {
  for (int r = first; r <= last; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (console.screen().cell(r, c).code != ' ') return false;
  return true;
}

int HeadlessRun::tone_count(int frequency) const {
  int n = 0;
  for (const Sound& s : backend.sounds())
    if (s.kind == Sound::tone && s.frequency == frequency) ++n;
  return n;
}

int HeadlessRun::beep_count() const {
  int n = 0;
  for (const Sound& s : backend.sounds())
    if (s.kind == Sound::beep) ++n;
  return n;
}

void HeadlessRun::write_file(std::string_view name, std::string_view content) const {
  std::ofstream out(dir() / name, std::ios::binary);
  out << content;
}

// A file that cannot be opened reads as empty; file_exists tells the two apart.
std::string HeadlessRun::read_file(std::string_view name) const {
  std::ifstream in(dir() / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool HeadlessRun::file_exists(std::string_view name) const {
  return std::filesystem::exists(dir() / name);
}

}  // namespace pacemark::testing
