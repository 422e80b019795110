// The screen model written after the bytes of each burst, for a terminal
// that checks itself: the tests' terminal oracle runs the real programs
// with this echo on, gives their output less the echoes to a terminal
// emulator and compares what it shows with the model, cell by cell. The
// echo is an application program command (ESC _ ... ESC \), which a
// terminal ignores; it is only written when the environment asks for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

namespace pacemark {

inline constexpr const char* kModelEchoVariable = "PACEMARK_MODEL_ECHO";
inline constexpr std::string_view kModelEchoStart = "\x1b_pacemark-model;";
inline constexpr std::string_view kModelEchoEnd = "\x1b\\";

struct ModelEcho {
  long process = 0;      // the program's process, which a hand-over changes
  long keys_taken = 0;   // keys the program has taken from the terminal so far
  bool notice = false;   // the window is too small: the notice stands instead
  bool blink_on = true;  // the phase of a blink the terminal cannot make itself
  Screen screen;
};

// The whole echo, start and end included.
std::string encode_model_echo(const ModelEcho& echo);
// The echo from what lies between its start and its end; none when that is
// no echo.
std::optional<ModelEcho> decode_model_echo(std::string_view body);

}  // namespace pacemark
