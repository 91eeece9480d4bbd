/*
 * Runs the game thread's half of the mixer: it holds the sounds, voices and bus volumes, and
 * steers the audio core through a queue of commands. A voice becomes audible once bind() gives it
 * a slot, which may be long after create_voice() if its sound is still being made. Reports come
 * back through a second queue, and update(), called once a frame, reads them, retries commands
 * that did not fit and binds sounds that have arrived. start_key() goes round all this with a
 * queue of its own, so another thread can call it. A slot keeps its samples alive until the core
 * reports the slot released.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace audio {

// The test is written negated so that NaN gives silence too. Above 24 dB the gain stays at about
// 15.8; -6 dB gives about 0.5.
float db_to_gain(double db) {
  if (!(db > -150.0)) return 0.0f;
  return static_cast<float>(std::pow(10.0, std::min(db, 24.0) / 20.0));
}

// Slots are pushed from the highest down because bind() takes from the back, so slot 0 goes out
// first.
Mixer::Mixer() : slot_use_(kVoiceSlots), core_(commands_, reports_, key_starts_) {
  free_slots_.reserve(kVoiceSlots);
  for (int s = kVoiceSlots - 1; s >= 0; --s) free_slots_.push_back(s);
}

// Resampling happens here, so what is stored already has the mixer's rate. Replacing a name
// affects later binds only: a bound voice keeps its old samples through its slot.
bool Mixer::add_sound(std::string name, std::shared_ptr<const Pcm> pcm) {
  if (!pcm || (pcm->channels != 1 && pcm->channels != 2) || pcm->sample_rate <= 0) return false;
  if (pcm->sample_rate != kSampleRate) {
    pcm = std::make_shared<const Pcm>(resampled(*pcm, kSampleRate));
  }
  sounds_[std::move(name)] = std::move(pcm);
  return true;
}

// The fetch is preferred to the source when both are set. False means that neither is set, so
// nothing becomes pending and a voice made for this name does not wait for it.
bool Mixer::prepare_music(std::string_view name, const std::vector<engine::MusicNote>& notes) {
  if (music_fetch_) {
    pending_.push_back(PendingMusic{std::string(name), music_fetch_(std::string(name), notes)});
    return true;
  }
  if (!music_source_) return false;
  // The task gets its own copies of the source, name and notes, as it may still run after the
  // caller's are gone.
  pending_.push_back(
      PendingMusic{std::string(name),
                   std::async(std::launch::async, [source = music_source_, n = std::string(name),
                                                   notes] { return source(n, notes); })});
  return true;
}

// `log` is kept as a pointer and written to when the result is collected, so it must live until
// then. An exception in the source travels through the promise to collect_sounds(); leaving the
// thread function, it would end the program.
void Mixer::prepare_sounds(std::vector<std::string> names, SoundsSource source, engine::Log& log) {
  auto promise = std::make_shared<std::promise<SoundsResult>>();
  PendingSounds p{std::move(names), promise->get_future(), &log, {}};
  p.worker = StoppingThread([promise, source = std::move(source)](StopFlag stop) {
    try {
      promise->set_value(source(stop));
    } catch (...) {
      promise->set_exception(std::current_exception());
    }
  });
  pending_sounds_.push_back(std::move(p));
}

// Whether a voice goes to the outlet is decided in bind(), so voices that already have a slot keep
// their routing.
void Mixer::set_keyboard_outlet(Outlet* outlet) {
  outlet_ = outlet;
  tell_outlet_gain();
}

// Adding decibels multiplies the gains: a keyboard bus at -6 and a master at -4 give the outlet
// -10.
void Mixer::tell_outlet_gain() {
  if (outlet_) outlet_->set_gain_db(bus_db_[engine::kKeyboardBus] + bus_db_[engine::kMasterBus]);
}

// Without samples or a free slot this returns with the voice still slotless, so callers check
// v.slot before sending more. The voice need not be in voices_ yet: create_voice() binds first and
// stores it afterwards.
void Mixer::bind(engine::VoiceId id, Voice& v, const std::shared_ptr<const Pcm>& pcm) {
  if (!pcm || pcm->frames() == 0 || free_slots_.empty()) return;
  v.outlet = outlet_ != nullptr && v.bus == engine::kKeyboardBus && outlet_->holds(v.sound);
  v.slot = free_slots_.back();
  free_slots_.pop_back();
  // The command carries a bare pointer, so this shared reference must last until the core reports
  // the release.
  SlotUse& use = slot_use_[static_cast<std::size_t>(v.slot)];
  use.owner = id;
  use.pcm = pcm;
  Command c;
  c.kind = Command::Kind::kAssign;
  c.slot = static_cast<std::uint16_t>(v.slot);
  c.bus = static_cast<std::uint8_t>(v.bus);
  c.gain = v.outlet ? 0.0f : 1.0f;  // the outlet's voices run here unheard
  c.pcm = use.pcm.get();
  send(c);
  // A key tied to this voice while it had no slot was sent as kNoSlot; send the real slot now.
  for (std::size_t key = 0; key < key_voice_.size(); ++key) {
    if (key_voice_[key] == id) set_key_voice(static_cast<int>(key), id);
  }
}

void Mixer::set_key_voice(int key, engine::VoiceId voice) {
  if (key < 0 || key >= kFastKeys) return;
  const Voice* v = voice != 0 ? find(voice) : nullptr;
  key_voice_[static_cast<std::size_t>(key)] = v != nullptr ? voice : 0;
  // A voice still without its sound starts nothing yet: bind() sends it once it has one.
  Command c;
  c.kind = Command::Kind::kKeyVoice;
  c.key = static_cast<std::uint8_t>(key);
  c.slot = v != nullptr && v->slot >= 0 ? static_cast<std::uint16_t>(v->slot) : Command::kNoSlot;
  send(c);
}

// Touches no voice state, only the queue, with the lock letting several threads push. A full queue
// drops the start and returns false; it does not go to the backlog.
bool Mixer::start_key(int key) {
  if (key < 0 || key >= kFastKeys) return false;
  const std::lock_guard lock(key_start_producers_);
  return key_starts_.try_push(KeyStart{static_cast<std::uint8_t>(key)});
}

// Returns an id even when the sound is unknown; such a voice is silent until bind_late() finds its
// sound. A sound already present is used at once, even if a new one of that name is pending.
engine::VoiceId Mixer::create_voice(std::string_view sound, int bus) {
  const engine::VoiceId id = ++last_voice_;
  Voice v;
  v.bus = (bus >= 0 && bus < engine::kBusCount) ? bus : engine::kMasterBus;
  const auto found = sounds_.find(std::string(sound));
  const bool pending = std::any_of(pending_.begin(), pending_.end(),
                                   [&](const PendingMusic& p) { return p.name == sound; });
  v.sound = std::string(sound);
  if (found != sounds_.end()) {
    bind(id, v, found->second);
  } else if (pending) {
    v.waiting_for = std::string(sound);
  }
  // Remembered so that destroy_voice() can drop the music with its last voice.
  if (pending || music_.contains(std::string(sound))) v.music = std::string(sound);
  voices_.emplace(id, v);
  return id;
}

// Polls with a zero wait, so music still being made does not hold up the frame.
void Mixer::collect_music() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    MusicResult r = it->result.get();
    const std::string name = it->name;
    it = pending_.erase(it);
    if (music_log_) {
      for (const std::string& line : r.lines) music_log_->line(line);
    }
    if (!r.pcm || !add_sound(name, r.pcm)) continue;
    music_.insert(name);
    const std::shared_ptr<const Pcm>& pcm = sounds_[name];
    for (auto& [id, v] : voices_) {
      if (v.waiting_for != name) continue;
      v.waiting_for.clear();
      bind(id, v, pcm);
      if (v.slot < 0) continue;
      // A fresh slot starts at 0 dB, so only another volume needs sending. The play then starts
      // where the music would be by now: asked for at 0 and kept waiting 1.5 s, it begins at 1.5
      // s.
      if (v.volume_db != 0) set_volume_db(id, v.volume_db);
      if (v.playing) play(id, v.waiting_position);
    }
  }
}

void Mixer::collect_sounds() {
  for (auto it = pending_sounds_.begin(); it != pending_sounds_.end();) {
    if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    SoundsResult r;
    try {
      r = it->result.get();
    } catch (const std::exception& e) {
      r.lines.push_back(std::string("sounds could not be made: ") + e.what());
    }
    // Taken out first, because the erase below destroys the entry.
    const std::vector<std::string> names = std::move(it->names);
    engine::Log* log = it->log;
    it = pending_sounds_.erase(it);  // joins a worker that has returned
    for (const std::string& line : r.lines) log->line(line);
    for (auto& [name, pcm] : r.sounds) add_sound(name, std::move(pcm));
    for (const std::string& name : names) bind_late(name);
  }
}

// Blocks until each worker has delivered, so collect_sounds() finds them all ready. Pending music
// is not waited for.
void Mixer::wait_for_sounds() {
  for (PendingSounds& p : pending_sounds_) p.result.wait();
  collect_sounds();
}

void Mixer::bind_late(const std::string& name) {
  const auto found = sounds_.find(name);
  if (found == sounds_.end()) return;  // a sound that did not come leaves its voices silent
  for (auto& [id, v] : voices_) {
    // Made before the sound was there, also before it was asked for: silent so far.
    if (v.sound != name || v.slot >= 0 || !v.waiting_for.empty()) continue;
    v.playing = false;  // a press before now is never heard late
    bind(id, v, found->second);
    if (v.slot >= 0 && v.volume_db != 0) set_volume_db(id, v.volume_db);
  }
}

void Mixer::destroy_voice(engine::VoiceId voice) {
  const auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  for (engine::VoiceId& k : key_voice_) {
    if (k == voice) k = 0;  // the audio thread forgets the slot's keys with its release
  }
  if (it->second.outlet && outlet_ && it->second.playing) outlet_->stop(voice);
  if (const int slot = it->second.slot; slot >= 0) {
    // The slot and its sound stay taken until the audio thread reports that it let go of them.
    slot_use_[static_cast<std::size_t>(slot)].owner = 0;
    Command c;
    c.kind = Command::Kind::kRelease;
    c.slot = static_cast<std::uint16_t>(slot);
    send(c);
  }
  const std::string music = std::move(it->second.music);
  voices_.erase(it);
  // This drops the mixer's own reference; samples still in a slot stay until its release is
  // reported.
  if (!music.empty() && std::none_of(voices_.begin(), voices_.end(), [&](const auto& other) {
        return other.second.music == music;
      })) {
    sounds_.erase(music);
    music_.erase(music);
  }
}

// The generation tells plays of one voice apart: if play 3 ends just as play 4 starts, the report
// for 3 is ignored. A position that is negative, NaN or infinite becomes 0. Without a slot the
// request is only remembered, for collect_music() to carry out or update() to end.
void Mixer::play(engine::VoiceId voice, double from) {
  Voice* v = find(voice);
  if (v == nullptr) return;
  v->playing = true;
  ++v->generation;
  v->waiting_position = std::isfinite(from) && from > 0 ? from : 0;
  if (v->slot < 0) return;
  Command c;
  c.kind = Command::Kind::kPlay;
  c.slot = static_cast<std::uint16_t>(v->slot);
  c.generation = v->generation;
  c.from_frame = std::isfinite(from) && from > 0 ? std::llround(from * kSampleRate) : 0;
  send(c);
  // The slot plays along silently, so position() and the end report work for outlet voices too.
  // The outlet gets the start rounded to the same frame.
  if (v->outlet && outlet_) {
    outlet_->play(voice, v->sound, static_cast<double>(c.from_frame) / kSampleRate, v->volume_db);
  }
}

void Mixer::stop(engine::VoiceId voice) {
  Voice* v = find(voice);
  if (v == nullptr) return;
  const bool was_playing = v->playing;
  v->playing = false;
  if (v->slot < 0) return;
  if (v->outlet && outlet_ && was_playing) outlet_->stop(voice);
  // Sent even if `playing` was false, since start_key() does not set that flag.
  Command c;
  c.kind = Command::Kind::kStop;
  c.slot = static_cast<std::uint16_t>(v->slot);
  send(c);
}

bool Mixer::playing(engine::VoiceId voice) const {
  const Voice* v = find(voice);
  return v != nullptr && v->playing;
}

// Gives -1 for a voice still waiting for its music, although playing() is true for it.
double Mixer::position(engine::VoiceId voice) const {
  const auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.slot < 0 || !it->second.playing) return -1;
  const std::int64_t pos = core_.published_position(it->second.slot);
  return pos < 0 ? -1 : static_cast<double>(pos) / kSampleRate;
}

// The volume is stored even without a slot, and sent once the voice is bound.
void Mixer::set_volume_db(engine::VoiceId voice, double db) {
  Voice* v = find(voice);
  if (v == nullptr) return;
  v->volume_db = db;
  if (v->slot < 0) return;
  if (v->outlet) {
    if (outlet_) outlet_->set_volume_db(voice, db);
    return;  // silent here whatever its volume
  }
  Command c;
  c.kind = Command::Kind::kVolume;
  c.slot = static_cast<std::uint16_t>(v->slot);
  c.gain = db_to_gain(db);
  send(c);
}

double Mixer::volume_db(engine::VoiceId voice) const {
  const Voice* v = find(voice);
  return v == nullptr ? 0.0 : v->volume_db;
}

void Mixer::set_bus_volume_db(int bus, double db) {
  if (bus < 0 || bus >= engine::kBusCount) return;
  bus_db_[bus] = db;
  if (bus == engine::kKeyboardBus || bus == engine::kMasterBus) tell_outlet_gain();
  Command c;
  c.kind = Command::Kind::kBusVolume;
  c.bus = static_cast<std::uint8_t>(bus);
  c.gain = db_to_gain(db);
  send(c);
}

double Mixer::bus_volume_db(int bus) const {
  return (bus < 0 || bus >= engine::kBusCount) ? 0.0 : bus_db_[bus];
}

// Reports come first because they free slots, which the binds further down may need.
void Mixer::update(double dt) {
  read_reports();
  flush_backlog();
  // Music that became ready binds its voices first, at the time they have waited so far; the
  // ones still waiting then count this frame.
  if (!pending_.empty()) collect_music();
  if (!pending_sounds_.empty()) collect_sounds();
  for (auto& [id, v] : voices_) {
    if (v.slot >= 0) continue;
    if (!v.waiting_for.empty()) {
      if (v.playing) v.waiting_position += dt;
      continue;
    }
    // Silent voices behave as empty sounds: a play() ends at the next frame.
    v.playing = false;
  }
}

// A command that finds the queue full is kept, not dropped, and retried at the next send() or
// update().
void Mixer::send(const Command& c) {
  // Order matters (an assign before its play), so nothing overtakes the backlog.
  flush_backlog();
  if (!backlog_.empty() || !commands_.try_push(c)) backlog_.push_back(c);
}

void Mixer::flush_backlog() {
  while (!backlog_.empty() && commands_.try_push(backlog_.front())) backlog_.pop_front();
}

void Mixer::read_reports() {
  Report r;
  while (reports_.try_pop(r)) {
    if (r.slot >= kVoiceSlots) continue;
    SlotUse& use = slot_use_[r.slot];
    if (r.kind == Report::Kind::kReleased) {
      // Only now has the core let go of the samples, so they can be freed, here rather than on the
      // audio thread, and the slot reused.
      use.pcm.reset();
      free_slots_.push_back(r.slot);
      continue;
    }
    // An end report of an earlier play() must not end the one that restarted the voice.
    Voice* v = find(use.owner);
    if (v != nullptr && v->generation == r.generation) v->playing = false;
  }
}

Mixer::Voice* Mixer::find(engine::VoiceId voice) {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const Mixer::Voice* Mixer::find(engine::VoiceId voice) const {
  const auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace audio
