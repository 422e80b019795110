// The suite in lines of text, for a screen reader or a braille display: no
// cursor movement and no colours, only what ScreenReading says of each
// screen, one line after another, so that any terminal shows it (TERM=dumb
// too). Keys are read as on the drawn terminal; the tty is in raw mode
// without echo and is given back as it was found.
#pragma once

#include <termios.h>
#include <optional>
#include <string>

#include "backends/key_input.h"
#include "backends/screen_reading.h"
#include "console/backend.h"

namespace pacemark {

class ReadingBackend : public Backend {
 public:
  ReadingBackend();
  ~ReadingBackend() override;
  ReadingBackend(const ReadingBackend&) = delete;
  ReadingBackend& operator=(const ReadingBackend&) = delete;

  void present(const Screen& screen) override;
  KeyString poll_key(std::optional<double> until) override;
  int pending_signal() override;
  void announce(std::string_view sentence) override { reading_.announce(sentence); }
  bool shows_colours() const override { return false; }
  void play_tone(int frequency, double ticks) override;
  void beep() override;
  double wall_seconds() override;
  double monotonic_seconds() override;
  int start_program(const std::string& path, const std::string& name) override;
  void shut_down() override;

 private:
  void sleep_until(std::optional<double> wake);

  ScreenReading reading_;
  KeyInput input_;
  termios found_{};
  bool have_modes_ = false;
  bool active_ = false;
};

}  // namespace pacemark
