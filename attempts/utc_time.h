// A logged wall-clock time (seconds since 1970) as UTC text.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace pacemark::attempts {

// Empty for a time outside the years 0 to 9999, which no attempt was made
// in and no reader of a four-digit year would take (a damaged log's).
inline std::string utc_text(std::int64_t seconds, const char* format) {
  // 0000-01-01 and 9999-12-31 23:59:59.
  constexpr std::int64_t kFirst = -62167219200, kLast = 253402300799;
  if (seconds < kFirst || seconds > kLast) return {};
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (::gmtime_r(&t, &tm) == nullptr) return {};
  char text[64];
  if (std::strftime(text, sizeof text, format, &tm) == 0) return {};
  return text;
}

}  // namespace pacemark::attempts
