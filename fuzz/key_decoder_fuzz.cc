// Any bytes a terminal might send decode without a crash, lose nothing once
// settled, and never yield an empty key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  pacemark::DecodedKeys open = pacemark::decode_keys(bytes, false);
  if (open.consumed > size) std::abort();
  pacemark::DecodedKeys settled = pacemark::decode_keys(bytes, true);
  if (settled.consumed != size) std::abort();
  for (const pacemark::KeyString& key : settled.keys)
    if (key.empty() || key.size() > 2) std::abort();
  return 0;
}
