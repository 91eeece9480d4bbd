#include "game/piano/sounding_keyboard.h"

#include <algorithm>

#include "engine/runtime.h"
#include "engine/tween.h"
#include "game/look.h"

namespace game {

namespace {
// Where a black key's centre sits past the boundary of the white keys around it, in white-key
// widths: C# and F# lean left, D# and A# lean right, as on a real keyboard.
double black_lean(int midi) {
  switch (midi % 12) {
    case 1:
      return -0.10;  // C#
    case 3:
      return 0.10;  // D#
    case 6:
      return -0.12;  // F#
    case 8:
      return 0.0;  // G#
    default:
      return 0.12;  // A#
  }
}
constexpr double kBlackWidth = 0.58;   // of a white key's width
constexpr double kBlackLength = 0.63;  // of a white key's length
constexpr double kPanelStrip = 16;     // units of the back panel above the keys
using look::kInk;

// A black key that does not play: its shape, and a cover that keeps a touch on it from the white
// keys beneath.
class InactiveKey : public engine::Sprite {
 public:
  InactiveKey(engine::Node& parent, std::string name, engine::Rect r)
      : engine::Sprite(parent, std::move(name), "teclado/preta_inativa.svg", {r.w, r.h}) {
    centered = false;
    set_position({r.x, r.y});
  }
  bool absorbs_touch(engine::Vec2 pos) const override {
    const engine::Vec2 g = global_position();
    return engine::Rect{g.x, g.y, size.x, size.y}.contains(pos);
  }
  std::string_view kind() const override { return "InactiveKey"; }
};
}  // namespace

std::string key_label(int pitch, bool as_flat, bool with_octave, const NoteNames& names) {
  static constexpr int kStepOfPc[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  const int midi = kPitches.at(pitch).midi;
  int named = midi;
  if (kPitches[pitch].black && as_flat) ++named;  // D-flat is named from D
  std::string out = names[static_cast<std::size_t>(kStepOfPc[named % 12])];
  if (kPitches[pitch].black) out += as_flat ? "♭" : "♯";
  if (with_octave) out += std::to_string(named / 12 - 1);
  return out;
}

std::string piano_sound(int pitch) {
  return "piano/" + std::string(kPitches.at(pitch).key_name);
}

SoundingKeyboard::SoundingKeyboard(engine::Node& parent, std::string name, engine::Vec2 size)
    : engine::Node(parent, std::move(name)),
      teclas_brancas(*this, "teclas_brancas"),
      sobreposta(*this, "sobreposta"),
      teclas_sustenido(*this, "teclas_sustenido"),
      teclas_bemol(*this, "teclas_bemol"),
      teclas_inativas(*this, "teclas_inativas"),
      Sounds(*this, "Sounds"),
      GrandPiano(Sounds, "GrandPiano"),
      size_(size) {
  // The keyboard is an instrument, not part of the game clock: a pause neither holds its notes
  // nor freezes their fades, so a key released during a pause dies away as at any time.
  Sounds.set_pause_mode(engine::PauseMode::always);
  auto& panel = sobreposta.make_child<engine::Sprite>("painel", "teclado/painel.svg",
                                                      engine::Vec2{size.x, kPanelStrip});
  panel.centered = false;
  const double key_h = size.y - kPanelStrip;
  int whites = 0;
  for (const PitchInfo& p : kPitches) whites += p.black ? 0 : 1;
  const double w = size.x / whites;
  int white_index = 0;
  for (int i = 0; i < kPitchCount; ++i) {
    const std::string key(kPitches[i].key_name);
    sounds_[i] =
        &GrandPiano.make_child<engine::AudioPlayer>(key, piano_sound(i), engine::kKeyboardBus);
    if (!kPitches[i].black) {
      const engine::Rect r{white_index * w, kPanelStrip, w, key_h};
      add_button(teclas_brancas, i, r);
      up_[i] = &sobreposta.make_child<engine::Sprite>(key + "_UP", "teclado/branca_up.svg",
                                                      engine::Vec2{r.w, r.h});
      down_[i] = &sobreposta.make_child<engine::Sprite>(key + "_DOWN", "teclado/branca_down.svg",
                                                        engine::Vec2{r.w, r.h});
      for (engine::Sprite* s : {up_[i], down_[i]}) {
        s->centered = false;
        s->set_position({r.x, r.y});
      }
      add_miss_flash(sobreposta, i, r);  // over the key's pictures, under the labels
      ++white_index;
      continue;
    }
    // A black key stands over the boundary between the white keys below and above it.
    const double centre = (white_index + black_lean(kPitches[i].midi)) * w;
    const engine::Rect r{centre - kBlackWidth * w / 2, kPanelStrip, kBlackWidth * w,
                         kBlackLength * key_h};
    add_button(teclas_sustenido, i, r);
    add_button(teclas_bemol, i, r);
    teclas_inativas.make_child<InactiveKey>(key, r);
  }
  // Labels of the white keys go above all pictures of the white keys.
  white_index = 0;
  for (int i = 0; i < kPitchCount; ++i) {
    if (kPitches[i].black) continue;
    auto& l = sobreposta.make_child<engine::Label>("rotulo_" + std::string(kPitches[i].key_name));
    l.set_position({(white_index + 0.5) * w, size.y - 22});
    l.align = engine::Align::center;
    l.size = 22;
    l.color = kInk;
    labels_[i] = &l;
    ++white_index;
  }
  teclas_bemol.hide();
  teclas_inativas.hide();
  for (int i = 0; i < kPitchCount; ++i) serve_fast_key(i);
  relabel();
  miss_end_.fill(-1);
  set_fixed_update(true);  // the miss flashes count game time
  key_pressed.connect(lifetime(), [this](int p) { _on_key_pressed(p); });
  key_released.connect(lifetime(), [this](int p) { _on_key_released(p); });
}

void SoundingKeyboard::add_button(engine::Node& group, int pitch, engine::Rect r) {
  auto& b = group.make_child<engine::TouchButton>(std::string(kPitches[pitch].key_name),
                                                  engine::Vec2{r.w, r.h});
  b.set_position({r.x, r.y});
  b.passby_press = true;
  const bool black = kPitches[pitch].black;
  if (black) {
    b.texture = "teclado/preta.svg";  // black keys keep their look when pressed
    add_miss_flash(b, pitch, {0, 0, r.w, r.h});
    auto& l = b.make_child<engine::Label>("rotulo");
    l.set_position({r.w / 2, r.h - 12});
    l.align = engine::Align::center;
    l.size = 16;
    l.color = engine::Color{0.95f, 0.93f, 0.88f, 1};
    black_labels_.emplace_back(pitch, &l);
  } else {
    b.color = engine::Color{0, 0, 0, 0};  // the white keys' look is in sobreposta
  }
  const std::int64_t source = -static_cast<std::int64_t>(b.id());
  b.pressed.connect(lifetime(), [this, pitch, source] { hold(pitch, source); });
  b.released.connect(lifetime(), [this, pitch, source] { let_go(pitch, source); });
  buttons_.emplace_back(pitch, &b);
}

void SoundingKeyboard::add_miss_flash(engine::Node& holder, int pitch, engine::Rect r) {
  auto& f = holder.make_child<engine::ColorRect>("perdida_" + std::string(kPitches[pitch].key_name),
                                                 engine::Vec2{r.w, r.h}, kMissFlashColor);
  f.set_position({r.x, r.y});
  f.hide();
  miss_flash_[pitch].push_back(&f);
}

void SoundingKeyboard::flash_miss(int pitch) {
  if (pitch < 0 || pitch >= kPitchCount) return;
  // A miss comes in a step's overlaps, before this step's update counts it: the flash shows
  // from that update on, kMissFlashSteps updates in all.
  miss_end_[pitch] = steps_ + kMissFlashSteps;
  show_miss_flash(pitch);
}

std::int64_t SoundingKeyboard::miss_flash_steps(int pitch) const {
  return std::max<std::int64_t>(0, miss_end_.at(pitch) - steps_ + 1);
}

void SoundingKeyboard::show_miss_flash(int pitch) {
  // Full strength for the first half, then fading out.
  const std::int64_t left = miss_flash_steps(pitch);
  const float strength = std::min(1.0f, 2.0f * static_cast<float>(left) / kMissFlashSteps);
  for (engine::ColorRect* f : miss_flash_[pitch]) {
    f->set_visible(left > 0);
    f->set_modulate(engine::Color{1, 1, 1, strength});
  }
}

void SoundingKeyboard::fixed_update(double) {
  ++steps_;
  for (int i = 0; i < kPitchCount; ++i) {
    if (miss_end_[i] >= steps_ - 1) show_miss_flash(i);
  }
}

void SoundingKeyboard::relabel() {
  for (const auto& [pitch, l] : black_labels_) {
    const bool flat_group = l->parent()->parent() == &teclas_bemol;
    l->text = key_label(pitch, flat_group, octave_labels_, note_names_);
    if (both_namings_ && !flat_group) {
      // Two lines, the sharp's baseline one line higher so that the flat's stays where it was.
      l->text += "\n" + key_label(pitch, true, octave_labels_, note_names_);
      l->wrap_width = 1000;
      l->set_position({l->position().x, dynamic_cast<engine::TouchButton*>(l->parent())->size.y -
                                            12 - l->size * l->line_spacing});
    }
  }
  for (int i = 0; i < kPitchCount; ++i) {
    if (labels_[i]) labels_[i]->text = key_label(i, false, octave_labels_, note_names_);
  }
}

void SoundingKeyboard::set_octave_labels(bool on) {
  octave_labels_ = on;
  relabel();
}

void SoundingKeyboard::set_note_names(const NoteNames& names) {
  note_names_ = names;
  relabel();
}

void SoundingKeyboard::set_both_namings(bool on) {
  both_namings_ = on;
  relabel();
}

void SoundingKeyboard::set_black_keys_playable(bool on) {
  black_playable_ = on;
  teclas_inativas.set_visible(!on);
  for (int i = 0; i < kPitchCount; ++i) serve_fast_key(i);
}

void SoundingKeyboard::serve_fast_key(int pitch) {
  // A MIDI note-on starts the key's sound at once only where the game's press will start it
  // too: the key plays, and no other source holds it already.
  const bool plays = !kPitches[pitch].black || black_playable_;
  sounds_[pitch]->serve_key(pitch, plays && holders_[pitch].empty());
}

void SoundingKeyboard::show_computer_keys(const std::array<const char*, kPitchCount>& labels) {
  for (const auto& [pitch, b] : buttons_) {
    if (b->parent() == &teclas_bemol) continue;
    const bool black = kPitches[pitch].black;
    // On a black key the letter goes on the key; on a white key above its picture.
    engine::Node& holder = black ? static_cast<engine::Node&>(*b) : sobreposta;
    auto& l = holder.make_child<engine::Label>("tecla_pc_" + std::string(kPitches[pitch].key_name),
                                               labels[pitch]);
    const engine::Vec2 at = black ? engine::Vec2{b->size.x / 2, 26}
                                  : b->position() + engine::Vec2{b->size.x / 2, b->size.y - 50};
    l.set_position(at);
    l.align = engine::Align::center;
    l.size = 15;
    l.font = engine::Font::bold;
    l.color = black ? engine::Color{0.95f, 0.75f, 0.3f, 1} : engine::Color{0.62f, 0.48f, 0.28f, 1};
  }
}

void SoundingKeyboard::ready() {
  for (engine::Sprite* s : down_) {
    if (s) s->hide();
  }
}

engine::TouchButton* SoundingKeyboard::button(int pitch, const engine::Node& group) const {
  for (const auto& [p, b] : buttons_) {
    if (p == pitch && b->parent() == &group) return b;
  }
  return nullptr;
}

const engine::Node* SoundingKeyboard::fade_out(int pitch) const {
  const auto it = fades_.find(pitch);
  return it == fades_.end() ? nullptr : runtime().find(it->second);
}

void SoundingKeyboard::key_input(int pitch, bool down, int source) {
  if (pitch < 0 || pitch >= kPitchCount) return;
  if (down) {
    hold(pitch, source);
  } else {
    let_go(pitch, source);
  }
}

void SoundingKeyboard::hold(int pitch, std::int64_t source) {
  if (kPitches[pitch].black && !black_playable_) return;
  auto& h = holders_[pitch];
  if (std::find(h.begin(), h.end(), source) != h.end()) return;
  h.push_back(source);
  if (h.size() == 1) {
    serve_fast_key(pitch);
    key_pressed.raise(pitch);
  }
}

void SoundingKeyboard::let_go(int pitch, std::int64_t source) {
  auto& h = holders_[pitch];
  const auto it = std::find(h.begin(), h.end(), source);
  if (it == h.end()) return;
  h.erase(it);
  if (h.empty()) {
    key_released.raise(pitch);
    serve_fast_key(pitch);
  }
}

void SoundingKeyboard::_on_key_pressed(int pitch) {
  if (up_[pitch]) {
    down_[pitch]->show();
    up_[pitch]->hide();
  }
  const auto it = fades_.find(pitch);
  const bool faded = it != fades_.end();
  if (faded) {
    if (auto* fade = dynamic_cast<engine::Tween*>(runtime().find(it->second))) {
      fade->stop();  // the volume stays where the fade had brought it
      fade->queue_free();
    }
    fades_.erase(it);
  }
  // A key the microphone holds sounds from the pupil's own instrument already; ours would also
  // reach the microphone and keep the key held after the pupil stops.
  const auto& h = holders_[pitch];
  if (h.size() == 1 && h.front() == engine::kMicrophoneKeys) return;
  engine::AudioPlayer& s = *sounds_[pitch];
  s.set_volume_db(0);
  s.play(0);
  if (faded) {
    // The console lines of a re-press come after the sound has started: writing them takes
    // time the note must not wait for.
    runtime().log().line(std::string(kPitches[pitch].key_name));
    for (const engine::Node* c : children()) runtime().log().line(c->name());
  }
}

void SoundingKeyboard::_on_key_released(int pitch) {
  if (const auto it = fades_.find(pitch); it != fades_.end()) {
    if (engine::Node* old = runtime().find(it->second)) old->queue_free();
  }
  engine::AudioPlayer* s = sounds_[pitch];
  auto& fade = make_child<engine::Tween>("fade_" + std::string(kPitches[pitch].key_name));
  fade.set_pause_mode(engine::PauseMode::always);  // as the sounds it fades
  fade.interpolate([s](double db) { s->set_volume_db(db); }, initial_val, final_val,
                   transition_duration, delay);
  fade.start();
  fades_[pitch] = fade.id();
  if (up_[pitch]) {
    up_[pitch]->show();
    down_[pitch]->hide();
  }
}

void SoundingKeyboard::describe(engine::Fields& out) const {
  out.push_back({"initial_val", initial_val});
  out.push_back({"final_val", final_val});
  out.push_back({"transition_duration", transition_duration});
  out.push_back({"delay", delay});
  out.push_back({"black_keys_playable", black_playable_});
}

}  // namespace game
