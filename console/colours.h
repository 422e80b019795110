// Colour pairs of the PC text palette. A foreground of 16 or more blinks in
// the colour f - 16.
#pragma once

namespace pacemark {

struct ColourPair {
  int fg;
  int bg;
  friend constexpr bool operator==(ColourPair, ColourPair) = default;
};

inline constexpr ColourPair NormalText{6, 0};
inline constexpr ColourPair AccentText{11, 0};
inline constexpr ColourPair InverseText{0, 11};
inline constexpr ColourPair BlinkText{27, 0};

}  // namespace pacemark
