// Any answer file reads without a crash, and the answers it yields write out
// and read back as as many answers, which from then on stay as they are: a
// save never shifts or loses one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/answer_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (int count : {1, 70, 75}) {
    const auto answers = pacemark::content::parse_answers(text, 0, count);
    if (!answers) continue;
    if (static_cast<int>(answers->size()) != count) std::abort();
    const std::string saved = pacemark::content::format_answers(*answers);
    const auto again = pacemark::content::parse_answers(saved, 0, count);
    if (!again || pacemark::content::parse_answers(saved, 0, count + 1)) std::abort();
    const auto third = pacemark::content::parse_answers(pacemark::content::format_answers(*again), 0, count);
    if (!third || *third != *again) std::abort();
  }
  return 0;
}
