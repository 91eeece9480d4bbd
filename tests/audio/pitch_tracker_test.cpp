// The microphone's pitch tracker over sounds made without a device: the game's own piano
// recordings of every key, sines and a sung vowel, white noise, and a few phrases.
#include "audio/pitch_tracker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mic_signals.h"
#include "platform/headless/recording_log.h"

namespace {

using audio::KeyChange;
using mictest::kRate;
using mictest::ms_of;

constexpr double kLead = 0.3;         // seconds of silence before each sound
constexpr double kMaxPressMs = 50;    // from the sound's start to its key's press
constexpr double kMaxReleaseMs = 40;  // from a steady tone's end to its key's release
const std::vector<int> kSomeKeys = {0, 5, 12, 19, 24};  // G3, C4, G4, D5, G5

std::string describe(const std::vector<KeyChange>& changes) {
  std::string out;
  for (const KeyChange& c : changes) {
    out += (c.down ? " +" : " -") + std::to_string(c.key) + "@" +
           std::to_string(int(ms_of(c.frame) - kLead * 1000)) + "ms";
  }
  return out.empty() ? " nothing" : out;
}

// Checks that `changes` press `key` once, within kMaxPressMs of `onset_ms`, release it later, and
// touch no other key.
void expect_one_press(const std::vector<KeyChange>& changes, int key, double onset_ms) {
  SCOPED_TRACE("heard:" + describe(changes));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].key, key);
  EXPECT_TRUE(changes[0].down);
  EXPECT_EQ(changes[1].key, key);
  EXPECT_FALSE(changes[1].down);
  const double latency = ms_of(changes[0].frame) - onset_ms;
  EXPECT_GE(latency, 0);
  EXPECT_LE(latency, kMaxPressMs);
}

// The game's recordings, rendered once per test program into the build's sound cache.
class PianoKeys : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    headless::RecordingLog log;
    keys_ = mictest::piano_keys(PAUTA_TEST_CACHE_PATH, log);
  }
  void SetUp() override {
    if (keys_.empty()) GTEST_SKIP() << "no soundfont: the piano recordings cannot be rendered";
  }
  static const std::vector<float>& key(int k) { return keys_[static_cast<std::size_t>(k)]; }
  static inline std::vector<std::vector<float>> keys_;
};

TEST_F(PianoKeys, EveryKeyPressesItselfAloneSoonAfterItsAttack) {
  for (int k = 0; k < mictest::kKeys; ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    const auto changes = mictest::track(mictest::then(mictest::silence(kLead), key(k)));
    expect_one_press(changes, k, kLead * 1000);
    // The recording holds its key 2.5 s, then its damper falls: the release follows that.
    if (changes.size() == 2) {
      EXPECT_GE(ms_of(changes[1].frame), (kLead + 2.5) * 1000);
      EXPECT_LE(ms_of(changes[1].frame), (kLead + 2.5) * 1000 + 400);
    }
  }
}

TEST_F(PianoKeys, WhiteNoiseTwentyDecibelsUnderTheNotePressesNoOtherKey) {
  for (int k = 0; k < mictest::kKeys; ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    const auto& note = key(k);
    // 20 dB under the note's first half second; as the note decays into the noise its key may
    // come and go, but no other key is ever pressed.
    const double level = mictest::rms(std::span<const float>(note).first(kRate / 2)) / 10;
    auto x = mictest::then(mictest::silence(kLead), note);
    x = mictest::mixed(x, mictest::white_noise(double(x.size()) / kRate, level, 100 + k));
    const auto changes = mictest::track(x);
    SCOPED_TRACE("heard:" + describe(changes));
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes[0].down);
    EXPECT_LE(ms_of(changes[0].frame) - kLead * 1000, kMaxPressMs);
    EXPECT_TRUE(std::all_of(changes.begin(), changes.end(),
                            [k](const KeyChange& c) { return c.key == k; }));
  }
}

TEST_F(PianoKeys, AKeyStruckAgainWhileItRingsIsPressedAgain) {
  for (const int k : kSomeKeys) {
    SCOPED_TRACE("key " + std::to_string(k));
    // The second stroke 0.7 s after the first, over the first one's ring.
    const std::size_t second = static_cast<std::size_t>((kLead + 0.7) * kRate);
    auto x = mictest::then(mictest::silence(kLead), key(k));
    x.resize(second + key(k).size(), 0.0f);
    for (std::size_t i = 0; i < key(k).size(); ++i) x[second + i] += key(k)[i];
    const auto changes = mictest::track(x);
    SCOPED_TRACE("heard:" + describe(changes));
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_TRUE(changes[0].down && !changes[1].down && changes[2].down && !changes[3].down);
    for (const KeyChange& c : changes) EXPECT_EQ(c.key, k);
    // Let go at the new attack and pressed again as soon as its pitch stands.
    EXPECT_GE(changes[1].frame, std::int64_t(second));
    EXPECT_LE(ms_of(changes[2].frame - std::int64_t(second)), kMaxPressMs);
  }
}

struct Tone {
  const char* name;
  std::vector<float> (*make)(int midi, double seconds);
};
const Tone kTones[] = {
    {"sine", [](int m, double s) { return mictest::sine(m, s); }},
    {"vowel", [](int m, double s) { return mictest::vowel(m, s); }},
    // A voice through a small loudspeaker, without its fundamental: read an octave up at times.
    {"thin vowel", [](int m, double s) { return mictest::vowel(m, s, 0.3f, 2); }},
};

TEST(PitchTracker, SteadyTonesPressTheirKeyOnceAndLetGoWhenTheyEnd) {
  // Two seconds each: a voice's vibrato and its shifting overtones are no new stroke.
  for (const Tone& tone : kTones) {
    for (const int k : kSomeKeys) {
      SCOPED_TRACE(std::string(tone.name) + " on key " + std::to_string(k));
      const auto x = mictest::then(
          mictest::then(mictest::silence(kLead), tone.make(mictest::kLowestKey + k, 2.0)),
          mictest::silence(0.5));
      const auto changes = mictest::track(x);
      expect_one_press(changes, k, kLead * 1000);
      if (changes.size() == 2) {
        const double end_ms = (kLead + 2.0) * 1000;
        EXPECT_GE(ms_of(changes[1].frame), end_ms);
        EXPECT_LE(ms_of(changes[1].frame), end_ms + kMaxReleaseMs);
      }
    }
  }
}

TEST(PitchTracker, ASungPhraseMovesFromKeyToKeyWithoutStrayKeys) {
  // C4 E4 G4 C5 G4 C4, each 0.4 s, legato: one press per note, each released as the next comes.
  const int notes[] = {5, 9, 12, 17, 12, 5};
  std::vector<float> x = mictest::silence(kLead);
  for (const int k : notes) x = mictest::then(x, mictest::vowel(mictest::kLowestKey + k, 0.4));
  const auto changes = mictest::track(x);
  SCOPED_TRACE("heard:" + describe(changes));
  std::vector<int> pressed;
  for (const KeyChange& c : changes) {
    if (c.down) pressed.push_back(c.key);
  }
  EXPECT_EQ(pressed, std::vector<int>(std::begin(notes), std::end(notes)));
  for (std::size_t i = 0; i < pressed.size() && i < std::size(notes); ++i) {
    const double onset_ms = (kLead + 0.4 * double(i)) * 1000;
    const auto press = std::find_if(changes.begin(), changes.end(), [&](const KeyChange& c) {
      return c.down && ms_of(c.frame) >= onset_ms;
    });
    ASSERT_NE(press, changes.end());
    EXPECT_LE(ms_of(press->frame) - onset_ms, kMaxPressMs) << "note " << i;
  }
  // Never two keys at once: every press comes after the release of the key before.
  int held = -1;
  for (const KeyChange& c : changes) {
    if (c.down) {
      EXPECT_EQ(held, -1);
      held = c.key;
    } else {
      EXPECT_EQ(held, c.key);
      held = -1;
    }
  }
}

TEST(PitchTracker, NoiseSilenceAndNotesOutsideTheKeyboardPressNothing) {
  const struct {
    const char* name;
    std::vector<float> sound;
  } cases[] = {
      {"silence", mictest::silence(2)},
      {"a noisy room", mictest::white_noise(3, 0.03)},
      {"loud noise", mictest::white_noise(3, 0.2, 11)},
      {"a tone below G3", mictest::sine(mictest::kLowestKey - 3, 1)},
      {"a tone above G5", mictest::vowel(mictest::kLowestKey + 27, 1)},
      {"a note too quiet to hear", mictest::sine(60, 1, 0.0005f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto changes = mictest::track(c.sound);
    EXPECT_TRUE(changes.empty()) << "heard:" << describe(changes);
  }
}

TEST(PitchTracker, FedInAnyPiecesItHearsTheSame) {
  // The capture thread hands over whatever the device gives: the hops must not depend on it.
  const auto x = mictest::then(mictest::then(mictest::silence(kLead), mictest::vowel(64, 0.6)),
                               mictest::then(mictest::silence(0.2), mictest::sine(71, 0.5)));
  const auto whole = mictest::track(x);
  audio::PitchTracker tracker;
  std::vector<KeyChange> pieces;
  for (std::size_t at = 0, n = 1; at < x.size(); at += n, n = n * 7 % 1000 + 1) {
    const std::size_t len = std::min(n, x.size() - at);
    tracker.feed(std::span<const float>(x).subspan(at, len),
                 [&](const KeyChange& c) { pieces.push_back(c); });
  }
  tracker.release([&](const KeyChange& c) { pieces.push_back(c); });
  ASSERT_EQ(whole.size(), 4u) << describe(whole);
  ASSERT_EQ(pieces.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(pieces[i].key, whole[i].key);
    EXPECT_EQ(pieces[i].down, whole[i].down);
    EXPECT_EQ(pieces[i].frame, whole[i].frame);
  }
}

}  // namespace
