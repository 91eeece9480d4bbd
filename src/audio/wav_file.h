#pragma once
// RIFF WAVE files for the sound cache and bank: written as 16-bit PCM, read as 16-bit PCM or 32-bit
// float, mono or stereo. Game thread (or a loading thread); never the audio thread.

#include <optional>
#include <string>
#include <string_view>

#include "audio/pcm.h"

namespace audio {

// The bytes of a 16-bit PCM WAVE file holding `pcm` (samples clipped to full scale).
std::string encode_wav(const Pcm& pcm);

// The sound in a WAVE file's bytes; nothing when they are truncated, malformed, in an encoding
// other than 16-bit PCM or 32-bit float, or hold non-finite samples. With keep_16bit a 16-bit
// file's samples stay 16-bit, in Pcm::samples16.
std::optional<Pcm> decode_wav(std::string_view bytes, bool keep_16bit = false);

}  // namespace audio
