// The benches' stopwatch: milliseconds on the steady clock, and a line of
// the median, a high percentile and the maximum of a series.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace pacemark::bench {

using Clock = std::chrono::steady_clock;

inline double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// "what   median ... ms   p99 ... ms   max ... ms   (n)"; high: the
// percentile given, as a share (0.99).
inline void report(const char* what, std::vector<double> ms, int width = 40, double high = 0.99) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double f) {
    return ms[static_cast<std::size_t>(f * static_cast<double>(ms.size() - 1))];
  };
  std::printf("%-*s median %.3f ms   p%02d %.3f ms   max %.3f ms   (%zu)\n", width, what, at(0.5),
              static_cast<int>(high * 100 + 0.5), at(high), ms.back(), ms.size());
}

}  // namespace pacemark::bench
