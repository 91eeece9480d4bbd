#pragma once
// A 64-bit FNV-1a hash: the same on every machine, build and run (unlike std::hash), for names
// that must match across machines, such as the files of the sound cache.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class StableHash {
 public:
  StableHash& add(std::string_view bytes) {
    for (const char c : bytes) {
      h_ ^= static_cast<unsigned char>(c);
      h_ *= 0x100000001b3ull;
    }
    return *this;
  }
  std::uint64_t value() const { return h_; }
  // 16 lower-case hex digits.
  std::string hex() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h_));
    return out;
  }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
