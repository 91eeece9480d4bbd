#pragma once
// The note-reading lessons 1 to 16. After an opening message, the arrow walks over the first
// staff with the key to press marked on the keyboard, then over the second without help; a
// press of the note under the arrow moves it one step on, any other press shakes the screen
// and counts an error. The result message says perfect or how many notes were missed; the
// lesson is then saved as passed and the main screen opens on its lesson page. Lesson 1 takes
// only C4, D4, E4 and F4, marks its keys with sparkles, has no home button and lets its first
// staff fly off; lessons 2-16 mark with a circle and take their first staff away at once.
// Main thread only.

#include <string>

#include "engine/animation.h"
#include "game/lessons/pass_driver.h"

namespace game {

// The message panel `info` and its labels, their texts from the translation table.
class MessagePanel : public engine::Node {
 public:
  MessagePanel(engine::Node& parent, Game& game, const content::LessonInfo& info);
  engine::Sprite fundo;
  engine::Label primeira_nota, vamos_dificultar, sem_ajuda, parabens, perfeito, poderia_melhorar,
      voce_errou;
  engine::Label erros, notas;  // inside voce_errou: "3 notas"
  // Writes the error count into `erros` and the word after it in its plural form ("1 nota",
  // "3 notas").
  void write_erros(std::int64_t erro);

 private:
  const Game& game_;
};

class ReadingDriver : public PassDriver {
 public:
  ReadingDriver(engine::Node& parent, Game& game, const content::LessonInfo& info,
                const content::Score& staff, ShakeCamera& camera);

  engine::AnimationPlayer sai_tela1;  // lesson 1: the first staff flies off
  MessagePanel info;

  void enter() override;
  // The hit test: a press of the note under the arrow adds a hit and moves the arrow one step.
  void acertou(int pitch);

  void _on_key_pressed(int pitch) override;
  void _on_start_pressed() override;

  // Key marking in the first pass, once the overlaps of the step are known.
  void fixed_update(double dt) override;
  // A press of each note in turn, with a release between two presses.
  void perfect_keys(std::array<bool, kPitchCount>& want) const override;

 protected:
  void on_error() override;
  // The interlude's two messages, then the second staff.
  void end_of_first_pass() override;
  // The result, the save and the way back.
  void end_of_second_pass() override;

 private:
  bool takes(int pitch) const;
  // The arrow moved in this step: the registry still holds the note it left until the next
  // overlap update, and a second press must not move it again.
  bool moved_this_step_ = false;
};

}  // namespace game
