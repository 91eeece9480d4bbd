#pragma once
// The game state controller: the counters of the run, the training flag and the hand-over fields
// that one screen leaves for the next. One per process. Every operation adds its argument to one
// counter and then raises its event, so subscribers read the new value. Main thread only.

#include <cstdint>

#include "engine/lifetime.h"
#include "engine/runtime.h"
#include "engine/signal.h"

namespace game {

class Controlador {
 public:
  // Registers the lives check as a fixed-rate update of the runtime, for the process's life.
  explicit Controlador(engine::Runtime& runtime);

  // Run counters.
  std::int64_t score = 0;
  std::int64_t acerto = 0;
  std::int64_t erros = 8;
  std::int64_t vida = 0;
  std::int64_t vida_extra = 0;
  std::int64_t vida_total = 0;
  bool treino_on = false;
  // Practice: the staff waits at each note for its key; nothing is lost and nothing stored.
  bool pratica_on = false;
  // Hand-over fields.
  bool level = false;
  bool level_iniciante = false;
  std::int64_t next_level = 0;
  std::int64_t next_level_iniciante = 0;
  std::int64_t max_charaters = 0;

  void add_score(std::int64_t val);
  void add_acerto(std::int64_t val);
  void add_erros(std::int64_t val);
  void vidas(std::int64_t val);
  void ganha_vida(std::int64_t val);

  // The lives check, 60 times a second on every screen: the total first, then negative lives
  // raised to 0, then the failure event when the total is exactly -1. The -1 test is a rule of
  // the game: a total of -2 (two misses between checks at 0 lives) raises nothing.
  void fixed_update();

  engine::Signal<> score_changed;
  engine::Signal<> acerto_changed;  // the event named "acerto"
  engine::Signal<> score_erros;
  engine::Signal<> menos_vida;
  engine::Signal<> tente_novamente;

  const engine::Lifetime& lifetime() const { return life_; }

 private:
  engine::Lifetime life_;
};

}  // namespace game
