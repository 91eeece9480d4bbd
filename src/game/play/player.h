#pragma once
// The player `player_375`: the reading head and the keyboard of a run. Every fixed step (60 a
// second, whatever the display) it scores each pitch whose key is held while a note of that pitch
// is under the head (one point per step and pitch). It carries the run's signs and controls: the
// reading-line highlight and its hint arrow, the hit flash, the score pop, the training switch and
// the two volume sliders, and beside training the practice switch (the staff waits at each note
// for its key). When the end-of-score marker reaches it, it raises level_fail,
// notas_douradas and level_complete, in this order. A note that leaves the head unplayed flashes
// its key on the keyboard and sounds a soft cue. Main thread only.

#include <array>
#include <string>

#include "engine/animation.h"
#include "engine/overlap.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/piano/sounding_keyboard.h"
#include "game/play/autoplay_target.h"
#include "game/play/miss_listener.h"
#include "game/play/pitch_table.h"

namespace game {

// The cue of a missed note: softer and shorter than the checker's error sound, on its bus.
inline constexpr const char* kMissSound = "sfx/nota_perdida";

class Player : public engine::Body, public AutoplayTarget, public MissListener {
 public:
  Player(engine::Node& parent, Game& game, std::string name = "player_375");

  bool treino = false;
  bool pratica = false;  // practice was switched on: the badge says so when the run starts
  std::int64_t notas_perdidas = 0;        // penalty notes that left the head unplayed
  std::array<bool, kPitchCount> touch{};  // touch_<pitch name>: the key of that pitch is held

  // Only a level's staff stops for its notes: its screen offers the practice switch. The hymn and
  // the test area never show it, nor the practice badge.
  void offer_practice();

  // The hit check, once every fixed step.
  void play();
  void actionPress();
  void actionRelease();

  // Handlers, named after what reports.
  void _on_key_pressed(int pitch);   // _on_C4_pressed and its 24 siblings
  void _on_key_released(int pitch);  // _on_C4_released ...
  void _on_anim_contagem_animation_finished();
  void _on_fim_jogo_body_entered(engine::Body& body);
  void _on_desativa_treino_pressed();
  void _on_ativa_treino_pressed();
  void _on_desativa_pratica_pressed();
  void _on_ativa_pratica_pressed();
  void _on_fundo_vol_value_changed(double value);
  void _on_piano_vol_value_changed(double value);

  // Perfect play holds the keys whose pitch has a note reaching the head in this step.
  void perfect_keys(std::array<bool, kPitchCount>& want) const override;
  bool key_held(int pitch) const override { return Main.held(pitch); }
  void note_missed(int pitch) override;

  void ready() override;
  void fixed_update(double dt) override;
  std::string_view kind() const override { return "Player"; }
  void describe(engine::Fields& out) const override;

  engine::Signal<> level_fail;
  engine::Signal<> notas_douradas;
  engine::Signal<> level_complete;

  // Objects, by name. Declared parents before children.
  engine::CollisionRect cabeca;  // the reading head's shape
  engine::Sprite retangulo;
  engine::Sprite seta;
  engine::AnimationPlayer anim;
  engine::Sprite retanguloAnim;
  engine::AnimationPlayer rectAnim;
  // The "+1" of the score pop, on a dark plate of its own: it rises over the staff's signs (a
  // triplet's 3, say), and reads on any of them. The plate fades with the text, so it hides
  // what lies under it for as long as the text is read.
  engine::ColorRect placa_pontos;
  engine::Label pontos;
  engine::AnimationPlayer anim_score;
  engine::Slider fundo_vol;
  engine::Sprite icone_fundo;
  engine::Slider piano_vol;
  engine::Sprite icone_piano;
  engine::Layer overlay;
  engine::TouchButton desativa_treino;
  engine::TouchButton ativa_treino;
  engine::TouchButton desativa_pratica;  // turns practice on
  engine::TouchButton ativa_pratica;     // turns it off
  bool practice_offered_ = false;
  engine::Sprite training_mode;
  engine::Label training_text;
  engine::AnimationPlayer training;
  SoundingKeyboard Main;
  engine::AudioPlayer nota_perdida;  // the cue of a missed note

 private:
  void build_animations();
  static void move_bus_halfway(engine::AudioOut& audio, int bus, double value);
  Game& game_;
};

}  // namespace game
