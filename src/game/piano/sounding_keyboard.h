#pragma once
// The keyboard panel `Main`: the 25 keys of the pitch table as touch buttons in three key groups,
// the white keys (`teclas_brancas`), the black keys read as sharps (`teclas_sustenido`) and read
// as flats (`teclas_bemol`). A black key reports under its sharp key name whichever group shows
// it. A key may be held by several sources at once (fingers, mouse, computer keyboard, MIDI); it
// is pressed when the first takes it and released when the last lets go.
//
// It also sounds the keys: each key starts its own piano recording (group `GrandPiano` of
// `Sounds`, on the keyboard bus) when pressed (unless the microphone alone holds it: the pupil's
// instrument sounds it) and fades it out on release, straight in dB from
// `initial_val` to `final_val` over `transition_duration` after `delay`; each white key shows a
// pressed picture while held. Its sounds and fades run through the whole-game pause.
//
// A keyboard whose black keys do not play (a level that shows the white keys only) still draws
// them, darker and without labels, so it keeps the groups of two and three black keys that a
// pupil finds the notes by; they take no input from any source.
//
// A MIDI keyboard's note-on starts the key's sound on the audio thread at once, where the
// game's press of that key would start it (AudioOut::set_key_voice); the press still comes
// at the next frame, for the rules, and takes the sound over.
//
// A key can flash for a missed note (shows where the note was): for kMissFlashSteps fixed steps,
// so half a second of game time at any frame rate, held by the whole-game pause. Main thread
// only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"
#include "engine/sound.h"
#include "engine/widgets.h"
#include "game/play/pitch_table.h"

namespace game {

inline constexpr int kMissFlashSteps = 30;  // fixed steps of 1/60 s: half a second
inline constexpr engine::Color kMissFlashColor{0.94f, 0.36f, 0.22f, 0.7f};

// The names of the seven notes from C, as a key's label names them ("dó" ... "si", "C" ... "B").
using NoteNames = std::array<std::string, 7>;
// Letter names: what a keyboard carries until it is told its language's names.
inline const NoteNames kLetterNames{"C", "D", "E", "F", "G", "A", "B"};

class SoundingKeyboard : public engine::Node {
 public:
  // `size` is the panel's extent in units; the keys fill it.
  SoundingKeyboard(engine::Node& parent, std::string name, engine::Vec2 size);

  // Fade settings.
  double initial_val = 0;             // dB at the start of a fade-out
  double final_val = -80;             // dB at its end
  double transition_duration = 1.0;   // seconds
  std::string trans_type = "linear";  // a straight line in dB over time
  std::string ease_type = "in_out";   // no effect on a straight line
  double delay = 0;                   // seconds before a fade-out starts

  // Objects, by name; declared in drawing order.
  engine::Node teclas_brancas;
  engine::Node sobreposta;  // the white keys' released and pressed pictures, and their labels
  engine::Node teclas_sustenido;
  engine::Node teclas_bemol;
  engine::Node teclas_inativas;  // the black keys' shapes while they do not play
  engine::Node Sounds;
  engine::Node GrandPiano;

  // Key input from a source other than the buttons.
  void key_input(int pitch, bool down, int source);
  bool held(int pitch) const { return !holders_[pitch].empty(); }
  // The button of a key in a group (white keys in teclas_brancas; black keys in either black
  // group).
  engine::TouchButton* button(int pitch, const engine::Node& group) const;
  engine::AudioPlayer& sound(int pitch) const { return *sounds_[pitch]; }
  // The fade-out registered under a key, if any.
  const engine::Node* fade_out(int pitch) const;
  // Shows the computer key that plays each key (the sandbox shows them).
  void show_computer_keys(const std::array<const char*, kPitchCount>& labels);
  // Adds the octave number to every key's label ("dó4").
  void set_octave_labels(bool on);
  // The names the labels give the notes (solfège or letters, by the language).
  void set_note_names(const NoteNames& names);
  // The black keys of teclas_sustenido carry both their names, the sharp over the flat ("dó♯" over
  // "ré♭"), for a melody that writes the same key both ways.
  void set_both_namings(bool on);
  // Whether the black keys play (they do unless told otherwise). While they do not, their
  // inactive shapes show and no source presses them: not a touch, the mouse, the computer
  // keyboard nor MIDI.
  void set_black_keys_playable(bool on);
  bool black_keys_playable() const { return black_playable_; }
  // Flashes the key of a missed note, from this step on, fading over kMissFlashSteps steps; a
  // second miss on the same key starts the flash again.
  void flash_miss(int pitch);
  // Fixed steps the key's miss flash still shows in, the current one included; 0 when none.
  std::int64_t miss_flash_steps(int pitch) const;

  void _on_key_pressed(int pitch);
  void _on_key_released(int pitch);

  engine::Signal<int> key_pressed;   // pitch index
  engine::Signal<int> key_released;  // pitch index

  void ready() override;
  void fixed_update(double dt) override;
  std::string_view kind() const override { return "SoundingKeyboard"; }
  void describe(engine::Fields& out) const override;

 private:
  void hold(int pitch, std::int64_t source);
  void let_go(int pitch, std::int64_t source);
  void add_button(engine::Node& group, int pitch, engine::Rect r);
  void relabel();
  void serve_fast_key(int pitch);
  void add_miss_flash(engine::Node& holder, int pitch, engine::Rect r);
  void show_miss_flash(int pitch);

  engine::Vec2 size_;
  bool octave_labels_ = false;
  bool both_namings_ = false;
  NoteNames note_names_ = kLetterNames;
  bool black_playable_ = true;
  std::vector<std::pair<int, engine::TouchButton*>> buttons_;
  std::array<engine::Sprite*, kPitchCount> up_{};             // white keys only
  std::array<engine::Sprite*, kPitchCount> down_{};           // white keys only
  std::array<engine::Label*, kPitchCount> labels_{};          // white keys only
  std::vector<std::pair<int, engine::Label*>> black_labels_;  // both black groups
  std::array<engine::AudioPlayer*, kPitchCount> sounds_{};
  std::array<std::vector<std::int64_t>, kPitchCount> holders_;
  std::map<int, engine::ObjectId> fades_;                                // at most one per key
  std::array<std::vector<engine::ColorRect*>, kPitchCount> miss_flash_;  // one per key's shape
  std::array<std::int64_t, kPitchCount> miss_end_{};  // the last step each flash shows in
  std::int64_t steps_ = 0;                            // fixed steps run so far
};

// The label of a key from its note's name: "dó", "ré♯", "mi♭"; with its octave number when asked
// ("dó4").
std::string key_label(int pitch, bool as_flat, bool with_octave, const NoteNames& names);
// The name of a key's piano recording.
std::string piano_sound(int pitch);

}  // namespace game
