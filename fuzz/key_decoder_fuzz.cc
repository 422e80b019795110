// Any bytes a terminal might send decode without a crash, lose nothing once
// settled, and never yield an empty key. Time matters only at the escape
// delay: any quiet short of it decodes as none, any beyond it as the delay.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/key_decoder.h"

namespace {

bool same(const pacemark::DecodedKeys& a, const pacemark::DecodedKeys& b) {
  return a.consumed == b.consumed && a.keys == b.keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace std::chrono_literals;
  using pacemark::kEscapeDelay;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  pacemark::DecodedKeys open = pacemark::decode_keys(bytes, 0ns);
  if (open.consumed > size) std::abort();
  if (!same(pacemark::decode_keys(bytes, kEscapeDelay - 1ns), open)) std::abort();
  pacemark::DecodedKeys settled = pacemark::decode_keys(bytes, kEscapeDelay);
  if (settled.consumed != size) std::abort();
  for (const pacemark::KeyString& key : settled.keys)
    if (key.empty() || key.text().size() > 2) std::abort();
  if (!same(pacemark::decode_keys(bytes, 1h), settled)) std::abort();
  return 0;
}
