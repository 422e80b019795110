// Any file content reads item by item and line by line to its end without a
// crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/text_items.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string item;
  pacemark::content::TextReader items(text);
  std::size_t count = 0;
  while (items.read_item(item))
    if (++count > size + 1) std::abort();
  pacemark::content::TextReader lines(text);
  count = 0;
  while (lines.read_line(item))
    if (++count > size + 1) std::abort();
  return 0;
}
