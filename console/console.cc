#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pacemark {

void Console::start_up() {
  colour_ = {7, 0};
  wrap_pending_ = false;
}

void Console::clear_screen() {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) screen_.cell(r, c) = Cell::of(' ', colour_);
  locate(1, 1);
}

void Console::locate(int row, int column) {
  screen_.cursor_row = row;
  screen_.cursor_column = column;
  wrap_pending_ = false;
}

void Console::locate(int row, int column, Cursor cursor) {
  locate(row, column);
  if (cursor == Cursor::hidden) screen_.cursor_visible = false;
}

void Console::locate_column(int column) {
  locate(screen_.cursor_row, column);
}
void Console::locate_row(int row) {
  locate(row, screen_.cursor_column);
}

void Console::set_colour(int fg, int bg) {
  colour_ = {fg, bg};
}

void Console::put(unsigned char code) {
  if (code == 13) {
    line_end();
    return;
  }
  if (wrap_pending_) {
    wrap_pending_ = false;
    ++screen_.cursor_row;
    screen_.cursor_column = 1;
  }
  // The screen never scrolls: a character that would fall below the last row
  // is simply not shown.
  if (Screen::inside(screen_.cursor_row, screen_.cursor_column))
    screen_.cell(screen_.cursor_row, screen_.cursor_column) = Cell::of(code, colour_);
  if (screen_.cursor_column >= kColumns)
    wrap_pending_ = true;
  else
    ++screen_.cursor_column;
}

void Console::line_end() {
  // Right after column 80 the row is already finished: move down one row only.
  wrap_pending_ = false;
  if (screen_.cursor_row <= kRows) ++screen_.cursor_row;
  screen_.cursor_column = 1;
}

void Console::print(std::string_view text) {
  for (char ch : text) put(static_cast<unsigned char>(ch));
}

void Console::print_line(std::string_view text) {
  print(text);
  line_end();
}

std::string Console::number_text(long number) {
  if (number < 0) return "-" + std::to_string(-number);
  return " " + std::to_string(number);
}

void Console::print_number(long number) {
  print(number_text(number) + " ");
}

void Console::print_number_line(long number) {
  print_number(number);
  line_end();
}

std::string Console::repeat_char(int count, int code) {
  return std::string(static_cast<std::size_t>(count > 0 ? count : 0), static_cast<char>(code));
}

KeyString Console::poll_key(std::optional<double> until) {
  backend_.present(screen_);
  if (int sig = backend_.pending_signal()) throw ProgramInterrupted{sig};
  std::optional<double> wake;
  if (until) {
    // The program reads its clocks in whole ticks: waking between two ticks
    // would show nothing new. A deadline already reached means the next tick.
    const double now_tick = std::floor(backend_.monotonic_seconds() * kTicksPerSecond);
    const double tick = std::max(std::ceil(*until * kTicksPerSecond - 1e-6), now_tick + 1);
    wake = tick / kTicksPerSecond;
  }
  KeyString key = backend_.poll_key(wake);
  // While the notice of a window too small stands, the student sees no
  // screen: a key typed blind would answer a question never seen, so it is
  // dropped, and the notice says so.
  if (!key.empty() && !backend_.large_enough()) return {};
  return caps_lock_ ? key.under_caps_lock() : key;
}

float Console::seconds_since_midnight() {
  double ticks = std::floor(backend_.wall_seconds() * kTicksPerSecond);
  return static_cast<float>(ticks / kTicksPerSecond);
}

std::string Console::time_of_day() {
  long s = static_cast<long>(std::floor(backend_.wall_seconds())) % 86400;
  if (s < 0) s += 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

double Console::next_time_of_day_change() {
  const double wall = backend_.wall_seconds();
  return backend_.monotonic_seconds() + (std::floor(wall) + 1 - wall);
}

double Console::elapsed_clock() {
  return std::floor(backend_.monotonic_seconds() * kTicksPerSecond) / kTicksPerSecond;
}

}  // namespace pacemark
