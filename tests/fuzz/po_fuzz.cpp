// Any bytes as the translation table's .po file: parsing and looking texts up never crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/translations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view po(reinterpret_cast<const char*>(data), size);
  const content::Translations texts = content::Translations::parse(po);
  for (std::string_view key : {"vida", "score", "", "Label"}) {
    texts.get(key);
    for (std::uint64_t n : {0u, 1u, 2u, 11u, 101u}) texts.get(key, n);
  }
  for (const std::string& key : texts.keys()) texts.get(key, 3);
  return 0;
}
