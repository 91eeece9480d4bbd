// MIDI note-on to the first sample of its key, over 1,000 notes at real time, with three
// threads as in the game: a fake MIDI port sends note-ons at random moments 30 to 40 ms apart
// through the real MidiLane; a fake sound card asks the real mixer for 256 frames every 5.33 ms;
// the game's thread runs frames at 60 Hz, takes the keys from the lane and presses them as the
// keyboard does. A sample counts as heard when its period begins (its place in the period
// added), as in bench_audio_latency. Two ways:
//   FastPath:     the note-on goes to the mixer from the MIDI thread (what the game does);
//   ThroughFrame: only the game's press at its next frame starts the sound (as before).
// Each note is matched to the first sound that begins at or after it (notes that a stalled game
// thread presses in one frame share one); with the fast path no sound may begin unasked, as a
// press that started the sound again would. The sound card's thread asks for real-time
// priority, as SDL's audio thread does; `realtime` says whether it got it (it needs root or
// rtkit), and without it a loaded machine's scheduler adds its own delays.
//
// Run: bench_midi_latency. Counters: worst_ms, p99_ms, median_ms (the goal: worst at most 6).

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "audio/mixer.h"
#include "platform/sdl/midi_lane.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPeriod = 256;  // frames per callback
constexpr int kNotes = 1000;
constexpr int kKeys = 25;
constexpr auto kPeriodTime = std::chrono::nanoseconds(1'000'000'000LL * kPeriod / audio::kMixRate);
constexpr auto kFrameTime = std::chrono::nanoseconds(1'000'000'000LL / 60);

// 4 ms at a steady level: its first frame is sound, and it is over before the next note sounds,
// however late either is.
std::shared_ptr<const audio::Pcm> short_tone() {
  auto pcm = std::make_shared<audio::Pcm>();
  pcm->channels = 1;
  pcm->samples.assign(audio::kMixRate / 250, 0.25f);
  return pcm;
}

// Real-time priority for the calling thread, as SDL asks for its audio thread; false if refused.
bool ask_realtime(int priority) {
  sched_param p{};
  p.sched_priority = priority;
  return pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) == 0;
}

void measure(benchmark::State& state, bool fast) {
  for (auto _ : state) {
    auto mixer = std::make_unique<audio::Mixer>();
    std::array<engine::VoiceId, kKeys> voices{};
    for (int k = 0; k < kKeys; ++k) {
      const std::string name = "piano/" + std::to_string(k);
      mixer->add_sound(name, short_tone());
      voices[static_cast<std::size_t>(k)] = mixer->create_voice(name, engine::kKeyboardBus);
      if (fast) mixer->set_key_voice(k, voices[static_cast<std::size_t>(k)]);
    }
    sdl::MidiLane lane(fast ? sdl::MidiLane::NoteOn([&](int pitch) { mixer->start_key(pitch); })
                            : sdl::MidiLane::NoteOn{});
    mixer->update(0);

    std::vector<Clock::time_point> sent(kNotes);
    std::vector<Clock::time_point> heard;  // the sound card's thread only, until it is joined
    heard.reserve(2 * kNotes);
    std::atomic<bool> card_on{true};
    std::atomic<bool> port_done{false};
    std::atomic<bool> realtime{false};
    std::thread card([&] {
      realtime = ask_realtime(20);
      std::vector<float> out(2 * kPeriod);
      bool silent = true;
      auto next = Clock::now();
      while (card_on.load()) {
        next += kPeriodTime;
        std::this_thread::sleep_until(next);
        const Clock::time_point begins = Clock::now();
        mixer->render(out.data(), kPeriod);
        for (int f = 0; f < kPeriod; ++f) {
          const bool sound = out[static_cast<std::size_t>(2 * f)] != 0.0f;
          if (sound && silent) heard.push_back(begins + f * kPeriodTime / kPeriod);
          silent = !sound;
        }
      }
    });
    std::thread port([&] {
      std::mt19937 random(12);
      std::uniform_int_distribution<int> gap_us(30'000, 40'000);
      for (int i = 0; i < kNotes; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(gap_us(random)));
        const std::array<unsigned char, 3> note_on = {
            0x90, static_cast<unsigned char>(55 + i % kKeys), 100};
        sent[static_cast<std::size_t>(i)] = Clock::now();
        lane.receive(note_on);
      }
      port_done.store(true);
    });
    // The game's thread: frames at 60 Hz until the port is done, and a few more.
    std::vector<sdl::MidiKey> keys;
    auto next = Clock::now();
    for (int after = 0; after < 10;) {
      next += kFrameTime;
      std::this_thread::sleep_until(next);
      keys.clear();
      lane.take(keys);
      for (const sdl::MidiKey& k : keys) {
        if (!k.down) continue;
        const engine::VoiceId v = voices[static_cast<std::size_t>(k.pitch)];
        mixer->set_volume_db(v, 0);
        mixer->play(v, 0);
      }
      mixer->update(1.0 / 60);
      if (port_done.load()) ++after;
    }
    port.join();
    card_on.store(false);
    card.join();

    std::vector<double> ms;
    std::size_t at = 0, used = 0, last = heard.size();
    for (const Clock::time_point s : sent) {
      while (at < heard.size() && heard[at] < s) ++at;
      if (at == heard.size()) {
        state.SkipWithError("a note was never heard");
        return;
      }
      if (at != last) ++used;  // an onset that notes share counts once
      last = at;
      ms.push_back(std::chrono::duration<double, std::milli>(heard[at] - s).count());
    }
    if (fast && used != heard.size()) {
      state.SkipWithError((std::to_string(heard.size() - used) + " sounds began unasked").c_str());
      return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["worst_ms"] = ms.back();
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["best_ms"] = ms.front();
    state.counters["realtime"] = realtime.load() ? 1 : 0;
  }
}

void BM_MidiNoteOnToSoundFastPath(benchmark::State& state) {
  measure(state, true);
}
BENCHMARK(BM_MidiNoteOnToSoundFastPath)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_MidiNoteOnToSoundThroughFrame(benchmark::State& state) {
  measure(state, false);
}
BENCHMARK(BM_MidiNoteOnToSoundThroughFrame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
