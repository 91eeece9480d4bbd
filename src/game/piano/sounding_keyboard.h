#pragma once
// The keyboard panel `Main`: the 25 keys of the pitch table as touch buttons in three key groups,
// the white keys (`teclas_brancas`), the black keys read as sharps (`teclas_sustenido`) and read
// as flats (`teclas_bemol`). A black key reports under its sharp key name whichever group shows
// it. A key may be held by several sources at once (fingers, mouse, computer keyboard, MIDI);
// it is pressed when the first takes it and released when the last lets go. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"
#include "engine/widgets.h"
#include "game/play/pitch_table.h"

namespace game {

class SoundingKeyboard : public engine::Node {
 public:
  // `size` is the panel's extent in units; the keys fill it.
  SoundingKeyboard(engine::Node& parent, std::string name, engine::Vec2 size);

  engine::Node teclas_brancas;
  engine::Node teclas_sustenido;
  engine::Node teclas_bemol;

  // Key input from a source other than the buttons.
  void key_input(int pitch, bool down, int source);
  bool held(int pitch) const { return !holders_[pitch].empty(); }
  // The button of a key in a group (white keys in teclas_brancas; black keys in either black group).
  engine::TouchButton* button(int pitch, const engine::Node& group) const;

  engine::Signal<int> key_pressed;   // pitch index
  engine::Signal<int> key_released;  // pitch index

  std::string_view kind() const override { return "SoundingKeyboard"; }

 private:
  void hold(int pitch, std::int64_t source);
  void let_go(int pitch, std::int64_t source);
  void add_button(engine::Node& group, int pitch, engine::Rect r, std::string label);

  engine::Vec2 size_;
  std::vector<std::pair<int, engine::TouchButton*>> buttons_;
  std::array<std::vector<std::int64_t>, kPitchCount> holders_;
};

// The solfège label of a key: "dó", "ré♯", "mi♭"; with its octave number when asked ("dó4").
std::string key_label(int pitch, bool as_flat, bool with_octave);

}  // namespace game
