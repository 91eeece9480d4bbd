/*
 * Checks reading and writing of WAVE files through byte strings in memory. Generated sound goes
 * through the encoder and back through the decoder, while hand-built or altered bytes cover what
 * the encoder does not produce: float samples, an extra chunk and damaged headers. The decoder has
 * two result forms, floats or the stored 16-bit samples, and both are held to the same refusals
 * and the same sample values.
 */
#include "audio/wav_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using audio::decode_wav;
using audio::encode_wav;
using audio::Pcm;

// The samples are interleaved, so the loop covers frames times channels. The 0.9 keeps every value
// inside full scale, which lets the round trip be judged without clipping, and the squared index
// makes neighbouring samples differ so that swapped channels would show.
Pcm sound(int channels, int sample_rate, int frames) {
  Pcm pcm;
  pcm.channels = channels;
  pcm.sample_rate = sample_rate;
  for (int i = 0; i < frames * channels; ++i) {
    pcm.samples.push_back(0.9f * static_cast<float>(std::sin(0.01 * i * i)));
  }
  return pcm;
}

// A 32-bit float WAVE file written by hand, as other tools write them.
std::string float_wav(const std::vector<float>& samples, int channels) {
  auto le = [](std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const auto data = static_cast<std::uint32_t>(samples.size() * 4);
  std::string out = "RIFF";
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36, plus the samples.
  le(out, 36 + data, 4);
  out += "WAVEfmt ";
  le(out, 16, 4);
  // Format code 3 marks IEEE float samples; plain integer PCM is 1.
  le(out, 3, 2);
  le(out, static_cast<std::uint32_t>(channels), 2);
  le(out, 48000, 4);
  le(out, 48000u * 4u * static_cast<std::uint32_t>(channels), 4);
  le(out, 4u * static_cast<std::uint32_t>(channels), 2);
  le(out, 32, 2);
  out += "data";
  le(out, data, 4);
  for (const float s : samples) {
    std::uint32_t bits;
    std::memcpy(&bits, &s, 4);
    le(out, bits, 4);
  }
  return out;
}

TEST(Wav, SixteenBitRoundTripKeepsLayoutRateAndSamples) {
  for (const auto& [channels, rate] :
       {std::pair{1, 48000}, std::pair{2, 48000}, std::pair{2, 22050}}) {
    const Pcm in = sound(channels, rate, 777);
    const auto out = decode_wav(encode_wav(in));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->channels, channels);
    EXPECT_EQ(out->sample_rate, rate);
    ASSERT_EQ(out->samples.size(), in.samples.size());
    for (std::size_t i = 0; i < in.samples.size(); ++i) {
      // The tolerance is one 16-bit step, the most that quantising may cost.
      ASSERT_NEAR(out->samples[i], in.samples[i], 1.0 / 32767) << i;
    }
  }
}

TEST(Wav, SamplesBeyondFullScaleAreClippedNotWrapped) {
  Pcm loud;
  loud.channels = 1;
  loud.samples = {1.5f, -1.5f, 1.0f, -1.0f};
  const auto out = decode_wav(encode_wav(loud));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->samples, (std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f}));
}

TEST(Wav, ReadsFloatFiles) {
  const std::vector<float> samples = {0.25f, -0.5f, 1e-6f, 0.75f};
  const auto out = decode_wav(float_wav(samples, 2));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->channels, 2);
  // Floats are stored unquantised, so exact equality holds, even for 1e-6, which is smaller than a
  // 16-bit step.
  EXPECT_EQ(out->samples, samples);
}

TEST(Wav, RejectsDamagedOrForeignFiles) {
  const std::string good = encode_wav(sound(2, 48000, 100));
  ASSERT_TRUE(decode_wav(good));
  std::string eight_bit = good;
  // These offsets rely on the encoder writing the format chunk straight after the 12-byte RIFF
  // header. The fields are little-endian, so changing the low byte is enough for small values.
  eight_bit[34] = 8;  // bits per sample
  std::string three_channels = good;
  three_channels[22] = 3;
  std::string no_fmt = good;
  no_fmt.replace(12, 4, "junk");  // the fmt chunk renamed: data comes without a format
  const float nan = std::nanf("");
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"riff_header_only", good.substr(0, 12)},
      {"cut_in_the_data", good.substr(0, good.size() - 10)},
      {"cut_in_the_format", good.substr(0, 30)},
      {"not_riff", "RIFX" + good.substr(4)},
      {"eight_bit", eight_bit},
      {"three_channels", three_channels},
      {"data_before_format", no_fmt},
      {"float_nan", float_wav({0.1f, nan}, 1)},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(decode_wav(c.bytes)) << c.name;
    // Kept 16-bit, the samples are copied by another path: it must refuse the same files.
    EXPECT_FALSE(decode_wav(c.bytes, true)) << c.name << ", kept 16-bit";
  }
}

TEST(Wav, AFileReadKeepingSixteenBitsHoldsTheStoredSamples) {
  const Pcm in = sound(2, 22050, 501);
  const std::string bytes = encode_wav(in);
  // A chunk the reader does not know, before the data, is stepped over.
  std::string with_list =
      bytes.substr(0, 36) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + bytes.substr(36);
  // The inserted chunk states 3 bytes but takes 12: an 8-byte header, "abc" and a pad byte, as
  // RIFF chunks start on even offsets. A reader that steps by the stated size alone would land on
  // the pad byte.
  std::uint32_t riff_size;
  std::memcpy(&riff_size, with_list.data() + 4, 4);  // little-endian, as this machine
  riff_size += 12;                                   // the RIFF size grows by the chunk
  std::memcpy(with_list.data() + 4, &riff_size, 4);
  const auto as_float = decode_wav(with_list);
  const auto as_16 = decode_wav(with_list, true);
  ASSERT_TRUE(as_float);
  ASSERT_TRUE(as_16);
  EXPECT_TRUE(as_16->samples.empty());
  EXPECT_EQ(as_16->channels, 2);
  EXPECT_EQ(as_16->sample_rate, 22050);
  EXPECT_EQ(as_16->frames(), 501);
  ASSERT_EQ(as_16->samples16.size(), as_float->samples.size());
  for (std::size_t i = 0; i < as_16->samples16.size(); ++i) {
    // The comparison is exact, so both reading paths must scale a stored sample to float in the
    // same way.
    ASSERT_EQ(as_16->sample(i), as_float->samples[i]) << i;
  }
  // Written again, the 16-bit samples give back the same file.
  EXPECT_EQ(encode_wav(*as_16), bytes);
}

}  // namespace
