#include "audio/wav_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace audio {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr float kInt16Scale = kInt16FullScale;

void put16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void put32(std::string& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

std::uint32_t get(std::string_view bytes, std::size_t at, int size) {
  std::uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) {
    v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return v;
}

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
};

std::optional<Format> parse_format(std::string_view chunk) {
  if (chunk.size() < 16) return std::nullopt;
  Format f;
  f.tag = static_cast<std::uint16_t>(get(chunk, 0, 2));
  f.channels = static_cast<int>(get(chunk, 2, 2));
  f.sample_rate = static_cast<int>(get(chunk, 4, 4));
  const auto block_align = static_cast<int>(get(chunk, 12, 2));
  f.bits = static_cast<int>(get(chunk, 14, 2));
  const bool known =
      (f.tag == kFormatPcm && f.bits == 16) || (f.tag == kFormatFloat && f.bits == 32);
  if (!known || (f.channels != 1 && f.channels != 2) || f.sample_rate <= 0 ||
      block_align != f.channels * f.bits / 8) {
    return std::nullopt;
  }
  return f;
}

std::size_t block_of(const Format& f) {
  return static_cast<std::size_t>(f.channels * f.bits / 8);
}

Pcm empty_pcm(const Format& f) {
  Pcm pcm;
  pcm.sample_rate = f.sample_rate;
  pcm.channels = f.channels;
  return pcm;
}

std::optional<Pcm> decode_samples(const Format& f, std::string_view data) {
  if (data.size() % block_of(f) != 0) return std::nullopt;
  Pcm pcm = empty_pcm(f);
  const std::size_t count = data.size() / static_cast<std::size_t>(f.bits / 8);
  pcm.samples.resize(count);
  if (f.tag == kFormatPcm) {
    for (std::size_t i = 0; i < count; ++i) {
      std::int16_t raw;
      if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&raw, data.data() + 2 * i, 2);  // one load: no byte-by-byte assembly
      } else {
        raw = static_cast<std::int16_t>(get(data, 2 * i, 2));
      }
      pcm.samples[i] = static_cast<float>(raw) / kInt16Scale;
    }
    return pcm;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t bits = get(data, 4 * i, 4);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) return std::nullopt;
    pcm.samples[i] = v;
  }
  return pcm;
}

}  // namespace

std::string encode_wav(const Pcm& pcm) {
  const auto data_bytes = static_cast<std::uint32_t>(pcm.sample_count() * 2);
  const auto channels = static_cast<std::uint16_t>(pcm.channels);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  put32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, kFormatPcm);
  put16(out, channels);
  put32(out, static_cast<std::uint32_t>(pcm.sample_rate));
  put32(out, static_cast<std::uint32_t>(pcm.sample_rate) * channels * 2);  // bytes per second
  put16(out, static_cast<std::uint16_t>(channels * 2));                    // bytes per frame
  put16(out, 16);
  out += "data";
  put32(out, data_bytes);
  for (const float s : pcm.samples) put16(out, static_cast<std::uint16_t>(to_int16(s)));
  for (const std::int16_t s : pcm.samples16) put16(out, static_cast<std::uint16_t>(s));
  return out;
}

namespace {

// A WAVE file's bytes as they lie in memory.
class MemoryBytes {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  std::size_t size() const { return bytes_.size(); }
  // Bytes [at, at + n), inside the file.
  std::optional<std::string_view> view(std::size_t at, std::size_t n) {
    if (at > bytes_.size() || n > bytes_.size() - at) return std::nullopt;
    return bytes_.substr(at, n);
  }
  bool copy(std::size_t at, std::size_t n, char* into) {
    const auto v = view(at, n);
    if (v) std::memcpy(into, v->data(), n);
    return v.has_value();
  }

 private:
  std::string_view bytes_;
};

template <typename Bytes>
std::optional<Pcm> samples16(Bytes& bytes, const Format& f, std::size_t at, std::size_t n) {
  if (n % block_of(f) != 0) return std::nullopt;
  Pcm pcm = empty_pcm(f);
  pcm.samples16.resize(n / 2);
  if (!bytes.copy(at, n, reinterpret_cast<char*>(pcm.samples16.data()))) return std::nullopt;
  if constexpr (std::endian::native != std::endian::little) {
    for (std::int16_t& v : pcm.samples16) {
      const auto u = static_cast<std::uint16_t>(v);
      v = static_cast<std::int16_t>(static_cast<std::uint16_t>((u >> 8) | (u << 8)));
    }
  }
  return pcm;
}

// Walks the RIFF chunks to the format and the data.
template <typename Bytes>
std::optional<Pcm> decode(Bytes& bytes, bool keep_16bit) {
  const auto header = bytes.view(0, 12);
  if (!header || header->substr(0, 4) != "RIFF" || header->substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  // A RIFF size beyond the bytes we have means the file was cut short.
  const std::size_t riff_end = std::size_t{8} + get(*header, 4, 4);
  if (riff_end > bytes.size()) return std::nullopt;
  std::optional<Format> format;
  for (std::size_t at = 12; at + 8 <= riff_end;) {
    const auto chunk = bytes.view(at, 8);
    if (!chunk) return std::nullopt;
    const bool is_fmt = chunk->substr(0, 4) == "fmt ";
    const bool is_data = chunk->substr(0, 4) == "data";
    const std::size_t size = get(*chunk, 4, 4);
    const std::size_t body = at + 8;
    if (size > riff_end - body) return std::nullopt;
    if (is_fmt) {
      const auto fmt = bytes.view(body, size);
      format = fmt ? parse_format(*fmt) : std::nullopt;
      if (!format) return std::nullopt;
    } else if (is_data) {
      if (!format) return std::nullopt;
      if (keep_16bit && format->tag == kFormatPcm) return samples16(bytes, *format, body, size);
      const auto data = bytes.view(body, size);
      return data ? decode_samples(*format, *data) : std::nullopt;
    }
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return std::nullopt;
}

}  // namespace

std::optional<Pcm> decode_wav(std::string_view bytes, bool keep_16bit) {
  MemoryBytes memory(bytes);
  return decode(memory, keep_16bit);
}

}  // namespace audio
