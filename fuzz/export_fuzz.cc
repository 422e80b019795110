// Whatever an attempt log and the answer files hold, damaged or written by
// something else, the JSON export is valid JSON or a plain refusal, and the
// CSV export is made without a crash. The input makes a log (any texts,
// clocks, wall-clock times), damages its bytes, and becomes answer files.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "attempts/sqlite_log.h"
#include "log_export/log_export.h"
#include "tests/support/json_check.h"

namespace {

namespace fs = std::filesystem;
using namespace pacemark;

// The fuzzer's own directory, removed when it ends.
struct WorkDir {
  // mkdtemp replaces the X's inside pattern itself, so path is set only after the call. Without a
  // directory no input can be tried, so the run stops.
  WorkDir() {
    std::string pattern = (fs::temp_directory_path() / "pacemark-export-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  // The error_code form keeps a failed removal from throwing out of the destructor, which would
  // end the process.
  ~WorkDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  fs::path path;
};

// Made on the first call and shared by every input of the process; the static's destructor removes
// it at a normal exit.
const fs::path& work() {
  static const WorkDir dir;
  return dir.path;
}

// Three of the five cases force a value that is not finite, one takes a double from the whole
// finite range, and one a plausible clock.
double clock_of(FuzzedDataProvider& in) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  switch (in.ConsumeIntegralInRange(0, 4)) {
    case 0: return kInfinity;
    case 1: return -kInfinity;
    case 2: return std::numeric_limits<double>::quiet_NaN();
    case 3: return in.ConsumeFloatingPoint<double>();
    default: return in.ConsumeFloatingPointInRange(0.0, 10000.0);
  }
}

// Half the draws give one of four fixed names, so that lookups by part can succeed; the others
// give up to four arbitrary bytes.
std::string part_of(FuzzedDataProvider& in) {
  static const char* const kParts[] = {"5A", "5B", "6A", "6B"};
  return in.ConsumeBool() ? kParts[in.ConsumeIntegralInRange(0, 3)] : in.ConsumeRandomLengthString(4);
}

void make_log(FuzzedDataProvider& in, const fs::path& file) {
  // The log takes its wall-clock times from the same input, so a start can carry any 64-bit number
  // of seconds, also one no calendar can show.
  attempts::SqliteAttemptLog log(file, [&in] { return in.ConsumeIntegral<std::int64_t>(); });
  const int attempts = in.ConsumeIntegralInRange(0, 3);
  for (int a = 0; a < attempts; ++a) {
    // The number of answers is drawn apart from the part, so the two need not agree.
    std::vector<std::string> answers(static_cast<std::size_t>(in.ConsumeIntegralInRange(0, 80)), "-");
    for (std::string& answer : answers)
      if (in.ConsumeBool()) answer = in.ConsumeRandomLengthString(3);
    // A braced list is evaluated from left to right, so the same input makes the same log each
    // time.
    log.start({in.ConsumeRandomLengthString(12), part_of(in), in.ConsumeRandomLengthString(6),
               static_cast<attempts::Mode>(in.ConsumeIntegralInRange(0, 2)), clock_of(in), answers,
               in.ConsumeIntegralInRange(0, 3)});
    // Questions from -1 to 80 and sections from -1 to 6 take in numbers that no part has.
    const int events = in.ConsumeIntegralInRange(0, 6);
    for (int e = 0; e < events; ++e)
      log.record({static_cast<attempts::EventKind>(in.ConsumeIntegralInRange(0, 5)), clock_of(in),
                  in.ConsumeIntegralInRange(-1, 80), in.ConsumeIntegralInRange(-1, 6),
                  in.ConsumeIntegral<char>(), in.ConsumeIntegralInRange(0, 5),
                  in.ConsumeRandomLengthString(3)});
    // The finish is left to chance, so attempts never closed are exported too.
    if (in.ConsumeBool())
      log.finish(static_cast<attempts::Ending>(in.ConsumeIntegralInRange(0, 3)), clock_of(in));
  }
}

// Bytes of the file overwritten at chosen places.
void damage(FuzzedDataProvider& in, const fs::path& file) {
  std::error_code error;
  const auto size = static_cast<std::int64_t>(fs::file_size(file, error));
  // An empty file would make the range of places below 0 to -1, which is no range.
  if (error || size == 0) return;
  // Opening for both in and out does not truncate, so put overwrites bytes in place and the file
  // keeps its length.
  std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
  const int changes = in.ConsumeIntegralInRange(0, 8);
  for (int c = 0; c < changes; ++c) {
    bytes.seekp(in.ConsumeIntegralInRange<std::int64_t>(0, size - 1));
    bytes.put(static_cast<char>(in.ConsumeIntegral<std::uint8_t>()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::error_code ignored;
  // Leftovers of the input before would make a result depend on more than its own bytes.
  for (const auto& entry : fs::directory_iterator(work(), ignored)) fs::remove_all(entry.path(), ignored);
  const fs::path log = work() / "attempts.db";
  // The log object is local to make_log, so it is destroyed before damage opens the file.
  make_log(in, log);
  damage(in, log);
  for (const char* name : {"T5A", "T5B", "T6A"})
    std::ofstream(work() / name, std::ios::binary) << in.ConsumeRandomLengthString(400);
  // This takes all the input that is left, so it has to be the last draw.
  std::ofstream(work() / "T6B", std::ios::binary) << in.ConsumeRemainingBytesAsString();
  for (log_export::ExportFormat format : {log_export::ExportFormat::json, log_export::ExportFormat::csv}) {
    std::ostringstream out;
    // Only a runtime_error counts as a refusal; an exception of another kind leaves the function
    // and ends the run as a failure.
    try {
      log_export::export_log(work(), format, out);
    } catch (const std::runtime_error&) {
      continue;  // a log it cannot read is said, not exported
    }
    if (format == log_export::ExportFormat::json && !testing::JsonCheck(out.str()).valid()) std::abort();
  }
  return 0;
}
