#pragma once
// RIFF WAVE files for the sound cache: written as 16-bit PCM, read as 16-bit PCM or 32-bit float,
// mono or stereo. Game thread (or a loading thread); never the audio thread.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "audio/pcm.h"

namespace audio {

// The bytes of a 16-bit PCM WAVE file holding `pcm` (samples clipped to full scale).
std::string encode_wav(const Pcm& pcm);

// The sound in a WAVE file's bytes; nothing when they are truncated, malformed, in an encoding
// other than 16-bit PCM or 32-bit float, or hold non-finite samples.
std::optional<Pcm> decode_wav(std::string_view bytes);

// What decode_wav gives for a file's bytes; nothing when it cannot be read. With keep_16bit a
// 16-bit file's samples stay 16-bit, in Pcm::samples16.
std::optional<Pcm> read_wav(const std::filesystem::path& path, bool keep_16bit = false);

// Writes encode_wav(pcm) to a temporary file in the folder of `path` and renames it over `path`,
// so a reader sees the old file or the whole new one, never a part. On failure returns false,
// leaves no temporary file and puts the reason in `error`.
bool write_wav_atomically(const std::filesystem::path& path, const Pcm& pcm, std::string& error);

}  // namespace audio
