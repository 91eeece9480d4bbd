#include "audio/soundfont_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "audio/key_recordings.h"
#include "platform/posix/data_location.h"
#include "sound_analysis.h"

namespace {

using audio::NoteEvent;
using audio::NoteRender;
using audio::Pcm;
using audio::SoundFontSynth;
using audiotest::window_levels_db;

constexpr std::int64_t k10ms = 480;  // frames

class SynthTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(posix::kSoundfontPath)) {
      GTEST_SKIP() << "no " << posix::kSoundfontPath << " (package " << posix::kSoundfontPackage
                   << ")";
    }
    std::string error;
    synth = SoundFontSynth::open(posix::kSoundfontPath, error);
    ASSERT_TRUE(synth) << error;
  }
  std::unique_ptr<SoundFontSynth> synth;
};

NoteRender piano(int key) {
  NoteRender n;
  n.key = key;
  n.hold_seconds = 1.5;
  return n;
}

class SynthPitch : public SynthTest, public testing::WithParamInterface<int> {};

TEST_P(SynthPitch, APianoNoteSoundsAtItsKeysFrequency) {
  const int key = GetParam();
  const Pcm pcm = synth->render_note(piano(key));
  ASSERT_EQ(pcm.sample_rate, 48000);
  ASSERT_EQ(pcm.channels, 2);
  const double expected = 440.0 * std::pow(2.0, (key - 69) / 12.0);
  // A slice after the attack and before the release.
  const auto slice = audiotest::mono_slice(pcm, 24000, 48000);
  EXPECT_NEAR(audiotest::fundamental_hz(slice, 48000), expected, expected * 0.01);
}

// The lowest, the middle and the highest key of the game's keyboard.
INSTANTIATE_TEST_SUITE_P(Keys, SynthPitch, testing::Values(55, 60, 79));

TEST_F(SynthTest, APianoNoteStartsAtOnceAndDiesAwayByItsEnd) {
  const Pcm pcm = synth->render_note(piano(60));
  const auto levels = window_levels_db(pcm, k10ms);
  ASSERT_GT(levels.size(), 10u);
  const double loudest = *std::max_element(levels.begin(), levels.end());
  EXPECT_GT(levels.front(), loudest - 20) << "the attack is not at the start";
  EXPECT_LT(levels.back(), loudest - 40) << "the tail is cut before it has died away";
  // Held 1.5 s, then released: the release is over within a few seconds.
  EXPECT_GT(pcm.seconds(), 1.5);
  EXPECT_LT(pcm.seconds(), 1.5 + 4.1);
  // The default gain puts a single note in the upper half of the range, with room to spare.
  EXPECT_GT(audiotest::peak_dbfs(pcm), -12);
  EXPECT_LT(audiotest::peak_dbfs(pcm), -3);
}

TEST_F(SynthTest, NormalisationPutsThePeakWhereAsked) {
  NoteRender n = piano(72);
  n.peak_dbfs = -6;
  EXPECT_NEAR(audiotest::peak_dbfs(synth->render_note(n)), -6, 0.01);
}

TEST_F(SynthTest, RendersDoNotLeakIntoEachOther) {
  // (The very first render of a synth differs from later ones in the last bits, so the
  // comparison starts with the second.)
  synth->render_note(piano(60));
  const Pcm before = synth->render_note(piano(67));
  NoteRender long_note = piano(48);
  long_note.hold_seconds = 3.3;  // ends the synth off its internal block grid
  synth->render_note(long_note);
  const Pcm after = synth->render_note(piano(67));
  ASSERT_EQ(after.samples.size(), before.samples.size());
  for (std::size_t i = 0; i < before.samples.size(); ++i) {
    ASSERT_NEAR(after.samples[i], before.samples[i], 1e-6) << i;
  }
}

TEST_F(SynthTest, EventsSoundAtTheirOnsets) {
  const NoteEvent events[] = {
      {0.5, 0.4, 60, 100, 0, 0},   // piano
      {1.5, 0.4, 67, 100, 1, 40},  // violin, on another channel
      {1.0, 0.4, 200, 100, 0, 0},  // no such key: skipped
  };
  audio::EventsRender options;
  options.effects = false;
  const Pcm pcm = synth->render_events(events, options);
  const auto levels = window_levels_db(pcm, k10ms);
  ASSERT_GT(levels.size(), 200u);
  const double loudest = *std::max_element(levels.begin(), levels.end());
  auto loudest_in = [&](double from, double to) {
    return *std::max_element(levels.begin() + static_cast<long>(from * 100),
                             levels.begin() + static_cast<long>(to * 100));
  };
  EXPECT_LT(loudest_in(0.0, 0.49), loudest - 60) << "sound before the first onset";
  EXPECT_GT(loudest_in(0.5, 0.6), loudest - 10);
  EXPECT_LT(loudest_in(1.45, 1.49), loudest_in(1.5, 1.6) - 20) << "second note not at 1.5 s";
  EXPECT_GT(pcm.seconds(), 1.9);
}

TEST_F(SynthTest, ALengthCapCutsTheRenderingWithAFade) {
  const NoteEvent events[] = {{0.0, 2.0, 57, 100, 0, 19}};  // church organ, held
  audio::EventsRender options;
  options.max_seconds = 0.5;
  const Pcm pcm = synth->render_events(events, options);
  EXPECT_EQ(pcm.frames(), 24000);
  EXPECT_EQ(pcm.samples.back(), 0.0f);
  const auto levels = window_levels_db(pcm, k10ms);
  EXPECT_LT(levels.back(), levels[levels.size() - 5] - 6) << "no fade before the cut";
}

// A piece long enough to be handed on in several pieces: a chord every half second for 5 s.
std::vector<NoteEvent> chords() {
  std::vector<NoteEvent> events;
  for (int beat = 0; beat < 10; ++beat) {
    for (const int key : {60, 64, 67})
      events.push_back({0.5 * beat, 0.4, key + beat % 3, 90, 0, 0});
  }
  return events;
}

TEST_F(SynthTest, AStreamedRenderingIsTheRenderingInPiecesOfAboutASecond) {
  // Dry, as the chorus does not start again with each rendering.
  const std::vector<NoteEvent> events = chords();
  audio::EventsRender options;
  options.effects = false;
  synth->render_events(events, options);  // the very first render differs a little more
  const Pcm whole = synth->render_events(events, options);
  Pcm joined;
  std::vector<std::size_t> pieces;
  synth->stream_events(events, options, [&](std::span<const float> piece) {
    joined.samples.insert(joined.samples.end(), piece.begin(), piece.end());
    pieces.push_back(piece.size() / 2);
    return true;
  });
  ASSERT_EQ(joined.samples.size(), whole.samples.size());
  for (std::size_t i = 0; i < whole.samples.size(); ++i) {
    ASSERT_NEAR(joined.samples[i], whole.samples[i], 1e-6) << i;
  }
  ASSERT_GE(pieces.size(), 4u);
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    EXPECT_LE(pieces[i], 2u * 48000) << "piece " << i << " is held too long";
  }
  EXPECT_GE(audio::SoundFontSynth::length_of(events, options), whole.frames()) << "no bound";
}

TEST_F(SynthTest, AnExactTailHasTheLengthKnownBeforeAndFadesOut) {
  const std::vector<NoteEvent> events = chords();
  audio::EventsRender options;
  options.exact_tail = true;
  options.max_tail_seconds = 1.5;
  const Pcm pcm = synth->render_events(events, options);
  // The last note ends at 4.9 s.
  EXPECT_EQ(pcm.frames(), std::llround(4.9 * 48000) + 72000);
  EXPECT_EQ(audio::SoundFontSynth::length_of(events, options), pcm.frames());
  EXPECT_EQ(pcm.samples.back(), 0.0f);
  const auto levels = window_levels_db(pcm, k10ms);
  EXPECT_LT(levels[levels.size() - 2], levels[levels.size() - 60] - 10) << "no fade at the end";
  // A sink that says stop gets nothing more.
  int calls = 0;
  synth->stream_events(events, options, [&](std::span<const float>) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
}

TEST_F(SynthTest, PercussionOnChannelTenPlaysTheDrumKit) {
  // A closed hi-hat dies away within a held second; the piano's F#2 on another channel sounds on.
  const NoteEvent events[] = {{0.0, 1.0, 42, 100, 9, 0}, {1.5, 1.0, 42, 100, 0, 0}};
  audio::EventsRender options;
  options.effects = false;
  const auto levels = window_levels_db(synth->render_events(events, options), k10ms);
  ASSERT_GT(levels.size(), 250u);
  const auto peak_in = [&](int from, int to) {
    return *std::max_element(levels.begin() + from, levels.begin() + to);
  };
  EXPECT_LT(peak_in(80, 100), peak_in(0, 10) - 30) << "channel 10 does not sound like a drum";
  EXPECT_GT(peak_in(230, 250), peak_in(150, 160) - 20) << "channel 1 does not hold its note";
}

}  // namespace
