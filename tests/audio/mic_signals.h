#pragma once
// Sounds a microphone might hear, made without one: the game's piano recordings of the keys, a
// sine, a sung-like vowel and white noise, all mono at 48 kHz; and a run of the pitch tracker over
// them. For the tracker's tests and its latency benchmark.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "audio/key_recordings.h"
#include "audio/pcm.h"
#include "audio/pitch_tracker.h"
#include "engine/log.h"
#include "platform/posix/posix_cache.h"
#include "support/system_soundfont.h"

namespace mictest {

inline constexpr int kRate = 48000;
inline constexpr int kLowestKey = 55;  // G3
inline constexpr int kKeys = 25;
inline constexpr double kPi = 3.14159265358979323846;

inline double hz_of(int midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

inline double rms(std::span<const float> x) {
  double e = 0;
  for (const float s : x) e += double(s) * s;
  return x.empty() ? 0 : std::sqrt(e / double(x.size()));
}

// The mono mix of a sound at 48 kHz.
inline std::vector<float> mono(const audio::Pcm& pcm) {
  return audio::mono_samples(pcm, kRate);
}

// A steady sine, faded in and out over 5 ms so it starts without a click.
inline std::vector<float> sine(int midi, double seconds, float amplitude = 0.3f) {
  const auto n = static_cast<std::size_t>(seconds * kRate);
  const double w = 2 * kPi * hz_of(midi) / kRate;
  const double ramp = 0.005 * kRate;
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double edge = std::min({1.0, double(i) / ramp, double(n - i) / ramp});
    out[i] = float(amplitude * edge * std::sin(w * double(i)));
  }
  return out;
}

// A sung "a": harmonics under the vowel's three formants (700, 1220, 2600 Hz), the voice's own
// vibrato (5.5 Hz, a fifth of a semitone either way), and a 40 ms swell at the start.
// Without its fundamental (`from_harmonic` 2) it is the thin voice a small loudspeaker gives,
// whose strongest period is half the note's: the detector's favourite octave mistake.
inline std::vector<float> vowel(int midi, double seconds, float amplitude = 0.3f,
                                int from_harmonic = 1) {
  const auto n = static_cast<std::size_t>(seconds * kRate);
  const double f0 = hz_of(midi);
  const double formants[3][2] = {{700, 130}, {1220, 70}, {2600, 160}};  // centre, width (Hz)
  std::vector<double> gains;
  for (int h = 1; h * f0 < 5000; ++h) {
    double g = 0.3 / h;  // the glottal source's fall
    for (const auto& f : formants) g += 1.0 / (1 + std::pow((h * f0 - f[0]) / f[1], 2)) / h;
    gains.push_back(h < from_harmonic ? 0.0 : g);
  }
  double norm = 0;
  for (const double g : gains) norm += g;
  std::vector<float> out(n);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    const double f = f0 * std::pow(2.0, 0.2 / 12 * std::sin(2 * kPi * 5.5 * t));
    phase += 2 * kPi * f / kRate;
    double s = 0;
    for (std::size_t h = 0; h < gains.size(); ++h) s += gains[h] * std::sin(double(h + 1) * phase);
    const double edge = std::min({1.0, t / 0.04, double(n - i) / (0.01 * kRate)});
    out[i] = float(amplitude * edge * s / norm * 2);
  }
  return out;
}

inline std::vector<float> white_noise(double seconds, double rms_level, unsigned seed = 7) {
  std::mt19937 rng(seed);
  std::normal_distribution<double> d(0.0, rms_level);
  std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
  for (float& s : out) s = float(d(rng));
  return out;
}

inline std::vector<float> silence(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// a followed by b.
inline std::vector<float> then(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// `noise` added into `x` from its start (as long as both last).
inline std::vector<float> mixed(std::vector<float> x, const std::vector<float>& noise) {
  for (std::size_t i = 0; i < x.size() && i < noise.size(); ++i) x[i] += noise[i];
  return x;
}

// The game's own piano recordings of the 25 keys, by key index 0 (G3) .. 24 (G5), mono; read from
// (or rendered into) `cache`. Empty without the soundfont.
inline std::vector<std::vector<float>> piano_keys(const std::filesystem::path& cache,
                                                  engine::Log& log) {
  std::vector<audio::KeySound> keys;
  for (int k = 0; k < kKeys; ++k) keys.push_back({"piano/" + std::to_string(k), kLowestKey + k});
  std::map<std::string, std::vector<float>> by_name;
  posix::PosixCache folder(cache.string());
  const audio::SoundStore store{folder, nullptr, testsupport::system_soundfont()};
  for (const auto& s : audio::load_or_render_sounds(keys, store, log)) {
    by_name[s.name] = mono(*s.pcm);
  }
  std::vector<std::vector<float>> out;
  for (const auto& k : keys) {
    if (!by_name.count(k.name)) return {};
    out.push_back(by_name[k.name]);
  }
  return out;
}

// Every key change the tracker makes over `x`, the stream's end releasing what is held.
inline std::vector<audio::KeyChange> track(std::span<const float> x,
                                           const audio::PitchTrackerConfig& config = {}) {
  audio::PitchTracker tracker(config);
  std::vector<audio::KeyChange> changes;
  tracker.feed(x, [&](const audio::KeyChange& c) { changes.push_back(c); });
  tracker.release([&](const audio::KeyChange& c) { changes.push_back(c); });
  return changes;
}

inline double ms_of(std::int64_t frames) {
  return 1000.0 * double(frames) / kRate;
}

}  // namespace mictest
