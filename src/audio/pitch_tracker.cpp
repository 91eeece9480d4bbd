#include "audio/pitch_tracker.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace audio {

namespace {

// Notes the detector takes for one another: one, two or three times the frequency (an octave, a
// twelfth, two octaves apart).
bool overtone_apart(int a, int b) {
  const int d = std::abs(a - b);
  return d == 12 || d == 19 || d == 24;
}

int later(int hops) {
  return std::min(hops + 1, 1 << 20);
}

}  // namespace

std::vector<float> mono_samples(const Pcm& pcm, int sample_rate) {
  const Pcm p = pcm.sample_rate == sample_rate ? pcm : resampled(pcm, sample_rate);
  std::vector<float> out(static_cast<std::size_t>(p.frames()));
  const auto channels = static_cast<std::size_t>(std::max(p.channels, 1));
  for (std::size_t f = 0; f < out.size(); ++f) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += p.sample(f * channels + c);
    out[f] = sum / static_cast<float>(channels);
  }
  return out;
}

struct PitchTracker::Aubio {
  aubio_pitch_t* pitch = nullptr;
  aubio_onset_t* onset = nullptr;
  fvec_t* hop = nullptr;
  fvec_t* pitch_out = nullptr;
  fvec_t* onset_out = nullptr;

  ~Aubio() {
    if (pitch) del_aubio_pitch(pitch);
    if (onset) del_aubio_onset(onset);
    if (hop) del_fvec(hop);
    if (pitch_out) del_fvec(pitch_out);
    if (onset_out) del_fvec(onset_out);
  }
};

PitchTracker::PitchTracker(const PitchTrackerConfig& config)
    : config_(config), aubio_(std::make_unique<Aubio>()) {
  levels_.fill(-120);
  const auto window = static_cast<uint_t>(config_.window);
  const auto hop = static_cast<uint_t>(config_.hop);
  const auto rate = static_cast<uint_t>(config_.sample_rate);
  aubio_->pitch = new_aubio_pitch("yinfast", window, hop, rate);
  aubio_->onset = new_aubio_onset("specflux", window, hop, rate);
  aubio_->hop = new_fvec(hop);
  aubio_->pitch_out = new_fvec(1);
  aubio_->onset_out = new_fvec(1);
  if (!aubio_->pitch || !aubio_->onset || !aubio_->hop || !aubio_->pitch_out ||
      !aubio_->onset_out) {
    throw std::runtime_error("aubio cannot make its pitch or onset detector");
  }
  aubio_pitch_set_unit(aubio_->pitch, "midi");
  // The gate is ours (the hop's level), so aubio reports a pitch for every hop.
  aubio_pitch_set_silence(aubio_->pitch, -120);
  aubio_onset_set_silence(aubio_->onset, static_cast<smpl_t>(config_.silence_db));
  aubio_onset_set_minioi_ms(aubio_->onset, 10);
}

PitchTracker::~PitchTracker() = default;

bool PitchTracker::push(float s) {
  aubio_->hop->data[filled_++] = s;
  ++frames_;
  if (filled_ < config_.hop) return false;
  filled_ = 0;
  return true;
}

void PitchTracker::reset_runs() {
  candidate_ = -1;
  candidate_run_ = 0;
  misses_ = 0;
}

int PitchTracker::analyse_hop(std::array<KeyChange, 2>& out) {
  Aubio& a = *aubio_;
  aubio_pitch_do(a.pitch, a.hop, a.pitch_out);
  aubio_onset_do(a.onset, a.hop, a.onset_out);
  double energy = 0;
  for (int i = 0; i < config_.hop; ++i) energy += double(a.hop->data[i]) * a.hop->data[i];
  reading_.level_db = 10 * std::log10(energy / config_.hop + 1e-12);
  reading_.midi = a.pitch_out->data[0];
  reading_.confidence = aubio_pitch_get_confidence(a.pitch);
  reading_.onset = a.onset_out->data[0] > 0;

  // The note this hop reads, if it reads one with confidence, and its key if it has one.
  int note = -1;
  const int held_note = held_ >= 0 ? config_.lowest_key + held_ : -1;
  if (reading_.confidence >= config_.confidence && reading_.midi > 0) {
    const long nearest = std::lround(reading_.midi);
    if (held_ >= 0 && reading_.level_db >= config_.hold_silence_db &&
        std::abs(reading_.midi - held_note) <= config_.hold_tolerance) {
      note = held_note;
    } else if (reading_.level_db >= config_.silence_db &&
               std::abs(reading_.midi - double(nearest)) <= config_.tolerance) {
      note = int(nearest);
    }
  }
  const int key = note >= config_.lowest_key && note < config_.lowest_key + config_.key_count
                      ? note - config_.lowest_key
                      : -1;

  int n = 0;
  auto change = [&](int k, bool down) {
    out[static_cast<std::size_t>(n++)] = {k, down, frames_};
    if (!down) {
      released_ = k;
      hops_since_release_ = 0;
    }
  };
  hops_since_release_ = later(hops_since_release_);
  // aubio's onsets come within a few hops of the attack, either side, and also in a steady tone
  // (a sine's, a voice's vibrato): only one near a rise in level is a note struck again.
  const double quietest = *std::min_element(levels_.begin(), levels_.end());
  levels_[static_cast<std::size_t>(level_at_)] = reading_.level_db;
  level_at_ = (level_at_ + 1) % kLevelHistory;
  hops_since_onset_ = reading_.onset ? 0 : later(hops_since_onset_);
  hops_since_rise_ =
      reading_.level_db - quietest >= config_.onset_rise_db ? 0 : later(hops_since_rise_);
  const bool struck = hops_since_onset_ <= kOnsetSpan && hops_since_rise_ <= kOnsetSpan;
  if (struck) hops_since_onset_ = hops_since_rise_ = kLong;  // one stroke, one onset
  hops_since_struck_ = struck ? 0 : later(hops_since_struck_);
  hops_since_press_ = later(hops_since_press_);
  if (struck && held_ >= 0 && hops_since_press_ > config_.onset_guard_hops) {
    // Struck again: let go, so that the steady readings that follow press it anew.
    change(held_, false);
    held_ = -1;
    reset_runs();
  }
  if (key >= 0 && key == candidate_) {
    ++candidate_run_;
  } else {
    candidate_ = key;
    candidate_run_ = key >= 0 ? 1 : 0;
  }

  if (held_ >= 0 && key != held_) {
    const bool octave = note >= 0 && overtone_apart(note, held_note);
    if (octave) {
      // Neither the held key nor a miss, unless it stands long enough to be a note of its own.
      if (key >= 0 && candidate_run_ >= config_.octave_hops) {
        change(held_, false);
        held_ = -1;
      }
    } else if (key >= 0 && candidate_run_ >= config_.press_hops) {
      change(held_, false);  // another note, played legato
      held_ = -1;
    } else if (++misses_ >= config_.release_hops) {
      change(held_, false);
      held_ = -1;
    }
  } else if (held_ >= 0) {
    misses_ = 0;
  }
  // Right after a note, its octaves are what the detector hears in its decay; a new note struck
  // there has an attack of its own.
  const bool echo =
      released_ >= 0 && candidate_ != released_ && hops_since_struck_ > 2 * config_.press_hops &&
      overtone_apart(candidate_, released_) && hops_since_release_ <= config_.octave_memory_hops;
  const int needed = echo ? config_.octave_hops : config_.press_hops;
  if (held_ < 0 && candidate_ >= 0 && candidate_run_ >= needed) {
    change(candidate_, true);
    held_ = candidate_;
    hops_since_press_ = 0;
    misses_ = 0;
  }
  return n;
}

}  // namespace audio
