#include "game/play/player.h"

#include "engine/timer.h"
#include "game/look.h"
#include "game/play/layout.h"
#include "game/play/note_target.h"

namespace game {

namespace {
using engine::Color;
using engine::Vec2;

constexpr double kHeadHeight = layout::kHeadBottom - layout::kHeadTop;
constexpr double kHeadMidY = (layout::kHeadTop + layout::kHeadBottom) / 2;
constexpr double kHintSeconds = 10.0;  // the hint arrow shows this long after the countdown
// The score pop's plate, from the "+1"'s position: room round its 32 x 21 text.
constexpr Vec2 kScorePlateOffset{-6, -30};  // the label stands about on its baseline
constexpr Vec2 kScorePlate{44, 36};

// Slider range in dB; the assignments at entry (-30, -6, 0) lie inside it.
constexpr double kVolumeMin = -40;
constexpr double kVolumeMax = 6;
constexpr double kVolumeStep = 0.5;

// A switch above the keyboard: its two buttons stand in one place, the one that turns it on
// shown first.
void place_switch(engine::TouchButton& turn_on, engine::TouchButton& turn_off, double x,
                  std::string on_text, std::string off_text) {
  for (engine::TouchButton* b : {&turn_on, &turn_off}) {
    b->set_position({x, layout::kKeyboard.y - 68});
    style_button(*b, "", 24);
  }
  turn_on.text = std::move(on_text);
  turn_off.text = std::move(off_text);
  turn_off.hide();
}
}  // namespace

Player::Player(engine::Node& parent, Game& game, std::string name)
    : engine::Body(parent, std::move(name)),
      cabeca(*this, "cabeca", {layout::kHeadWidth, kHeadHeight}),
      retangulo(*this, "retangulo", "player/destaque.svg", {56, kHeadHeight + 24}),
      seta(retangulo, "seta", "player/seta.svg", {40, 40}),
      anim(*this, "anim"),
      retanguloAnim(*this, "retanguloAnim", "player/flash.svg", {72, kHeadHeight + 32}),
      rectAnim(*this, "rectAnim"),
      placa_pontos(*this, "placa_pontos", kScorePlate, Color{0.24f, 0.16f, 0.08f, 1}),
      pontos(*this, "pontos", "+1"),
      anim_score(*this, "anim_score"),
      fundo_vol(*this, "fundo_vol", kVolumeMin, kVolumeMax, kVolumeStep, 0),
      icone_fundo(*this, "icone_fundo", "ui/musica.svg", {32, 32}),
      piano_vol(*this, "piano_vol", kVolumeMin, kVolumeMax, kVolumeStep, 0),
      icone_piano(*this, "icone_piano", "ui/piano.svg", {32, 32}),
      overlay(*this, "overlay", 1),
      desativa_treino(overlay, "desativa_treino", {200, 48}),
      ativa_treino(overlay, "ativa_treino", {200, 48}),
      desativa_pratica(overlay, "desativa_pratica", {200, 48}),
      ativa_pratica(overlay, "ativa_pratica", {200, 48}),
      training_mode(overlay, "training_mode", "player/treino.svg", {180, 48}),
      training_text(training_mode, "texto", game.text("treino_marca")),
      training(overlay, "training"),
      Main(overlay, "Main", {layout::kKeyboard.w, layout::kKeyboard.h}),
      nota_perdida(*this, "nota_perdida", kMissSound, engine::kMasterBus),
      game_(game) {
  const Vec2 head{layout::kReadingX, kHeadMidY};
  cabeca.set_position(head);
  retangulo.set_position(head);
  retangulo.hide();
  seta.set_position({0, -kHeadHeight / 2 - 34});
  retanguloAnim.set_position(head);
  retanguloAnim.hide();
  pontos.set_position(head + Vec2{24, -kHeadHeight / 2});
  pontos.color = Color{1, 0.85f, 0.2f, 1};
  pontos.hide();
  placa_pontos.set_position(pontos.position() + kScorePlateOffset);
  placa_pontos.hide();
  fundo_vol.set_position({1010, 24});
  icone_fundo.set_position({986, 40});
  piano_vol.set_position({1010, 72});
  icone_piano.set_position({986, 88});

  place_switch(desativa_treino, ativa_treino, 24, game.text("botao_treinar"),
               game.text("botao_sair_do_treino"));
  place_switch(desativa_pratica, ativa_pratica, 24 + 200 + 16, game.text("botao_praticar"),
               game.text("botao_sair_da_pratica"));
  desativa_pratica.hide();  // until the screen offers practice
  Main.set_note_names(game.note_names());
  training_mode.set_position({24 + 200 + 20 + 90, layout::kKeyboard.y - 44});
  training_mode.hide();
  training_text.set_position({28, 9});
  training_text.size = 24;
  training_text.font = engine::Font::bold;
  training_text.fit_width = 58;  // right of the badge's pictogram: "Prática" is drawn smaller
  training_text.min_fit_size = 16;
  Main.set_position({layout::kKeyboard.x, layout::kKeyboard.y});

  build_animations();

  Main.key_pressed.connect(lifetime(), [this](int p) { _on_key_pressed(p); });
  Main.key_released.connect(lifetime(), [this](int p) { _on_key_released(p); });
  desativa_treino.pressed.connect(lifetime(), [this] { _on_desativa_treino_pressed(); });
  ativa_treino.pressed.connect(lifetime(), [this] { _on_ativa_treino_pressed(); });
  desativa_pratica.pressed.connect(lifetime(), [this] { _on_desativa_pratica_pressed(); });
  ativa_pratica.pressed.connect(lifetime(), [this] { _on_ativa_pratica_pressed(); });
  fundo_vol.value_changed.connect(lifetime(), [this](double v) { _on_fundo_vol_value_changed(v); });
  piano_vol.value_changed.connect(lifetime(), [this](double v) { _on_piano_vol_value_changed(v); });
  // Points count in game time: a 144 Hz display or a stalled frame scores as 60 Hz does.
  set_fixed_update(true);
}

void Player::build_animations() {
  // The hint: the arrow bobs over the reading line.
  const Vec2 s = seta.position();
  anim.add(engine::Animation("anim", 1.0)
               .set_loop(true)
               .track<Vec2>([this](const Vec2& p) { seta.set_position(p); },
                            {{0.0, s}, {0.5, s + Vec2{0, 12}}, {1.0, s}}));
  // The hit flash fades from bright to faint.
  rectAnim.add(engine::Animation("rectAnim", 0.3)
                   .track<Color>([this](const Color& c) { retanguloAnim.set_modulate(c); },
                                 {{0.0, Color{1, 1, 1, 0.95f}}, {0.3, Color{1, 1, 1, 0.25f}}}));
  // The score pop: "+1" rises and fades.
  const Vec2 p = pontos.position();
  anim_score.add(engine::Animation("anim", 0.5)
                     .track<bool>(
                         [this](const bool& v) {
                           pontos.set_visible(v);
                           placa_pontos.set_visible(v);
                         },
                         {{0.0, true}, {0.5, false}})
                     .track<Vec2>(
                         [this](const Vec2& v) {
                           pontos.set_position(v);
                           placa_pontos.set_position(v + kScorePlateOffset);
                         },
                         {{0.0, p}, {0.5, p + Vec2{0, -40}}})
                     .track<Color>(
                         [this](const Color& c) {
                           pontos.set_modulate(c);
                           placa_pontos.set_modulate(c);
                         },
                         {{0.0, Color{1, 1, 1, 1}}, {0.5, Color{1, 1, 1, 0}}}));
  // The training badge pulses twice.
  training.add(engine::Animation("anim", 1.2)
                   .track<Color>([this](const Color& c) { training_mode.set_modulate(c); },
                                 {{0.0, Color{1, 1, 1, 0}},
                                  {0.3, Color{1, 1, 1, 1}},
                                  {0.6, Color{1, 1, 1, 0.4f}},
                                  {0.9, Color{1, 1, 1, 1}},
                                  {1.2, Color{1, 1, 1, 1}}}));
}

void Player::ready() {
  // Assignments at entry, each a change that runs its handler: the buses move halfway each time.
  piano_vol.set_value(-30);
  piano_vol.set_value(-6);
  fundo_vol.set_value(-30);
  fundo_vol.set_value(0);
}

void Player::fixed_update(double) {
  play();
}

void Player::play() {
  for (int i = 0; i < kPitchCount; ++i) {
    if (!touch[i] || !game_.registry.registry_any(*this, i)) continue;
    actionPress();
    for (const engine::ObjectId id : game_.registry.registry_notes(*this, i)) {
      if (auto* note = dynamic_cast<NoteTarget*>(runtime().find(id))) note->light();
    }
  }
}

void Player::perfect_keys(std::array<bool, kPitchCount>& want) const {
  // Where everything stands now is what this step's overlaps will find: the keys go down in the
  // very step their notes reach the head, as a player who reads ahead holds them.
  for (engine::Area* a : runtime().overlap().overlapping_now(*this)) {
    if (const auto* note = dynamic_cast<const NoteTarget*>(a)) want[note->pitch()] = true;
  }
}

void Player::note_missed(int pitch) {
  ++notas_perdidas;
  Main.flash_miss(pitch);
  nota_perdida.play();  // from its start again when two misses come close together
}

void Player::actionPress() {
  retanguloAnim.show();
  rectAnim.play("rectAnim");
  game_.CONTROLADOR.add_acerto(1);
  anim_score.play("anim");
  game_.CONTROLADOR.add_score(1);
}

void Player::actionRelease() {
  rectAnim.stop();
  retanguloAnim.hide();
}

void Player::_on_key_pressed(int pitch) {
  touch[pitch] = true;
}

void Player::_on_key_released(int pitch) {
  actionRelease();
  touch[pitch] = false;
}

void Player::_on_anim_contagem_animation_finished() {
  desativa_treino.hide();
  ativa_treino.hide();
  desativa_pratica.hide();
  ativa_pratica.hide();
  retangulo.show();
  anim.play("anim");
  // Practice, where the music waits, is what the badge tells first.
  const bool practising = practice_offered_ && game_.CONTROLADOR.pratica_on;
  if (practising) {
    training_mode.texture = "player/pratica.svg";
    training_text.text = game_.text("pratica_marca");
  }
  if (treino || practising) {
    training_mode.show();
    training.play("anim");
  }
  engine::Sequence(*this)
      .wait(kHintSeconds)
      .then([this] {
        seta.hide();
        anim.stop();
      })
      .start();
}

void Player::_on_fim_jogo_body_entered(engine::Body&) {
  retangulo.hide();
  anim.stop();
  level_fail.raise();
  notas_douradas.raise();
  level_complete.raise();
}

void Player::_on_desativa_treino_pressed() {
  game_.CONTROLADOR.treino_on = true;
  treino = true;
  desativa_treino.hide();
  ativa_treino.show();
}

void Player::_on_ativa_treino_pressed() {
  game_.CONTROLADOR.treino_on = false;
  treino = false;
  game_.CONTROLADOR.vida = 5;
  desativa_treino.show();
  ativa_treino.hide();
}

void Player::offer_practice() {
  practice_offered_ = true;
  desativa_pratica.show();
  ativa_pratica.hide();
}

void Player::_on_desativa_pratica_pressed() {
  game_.CONTROLADOR.pratica_on = true;
  pratica = true;
  desativa_pratica.hide();
  ativa_pratica.show();
}

void Player::_on_ativa_pratica_pressed() {
  game_.CONTROLADOR.pratica_on = false;
  pratica = false;
  desativa_pratica.show();
  ativa_pratica.hide();
}

void Player::move_bus_halfway(engine::AudioOut& audio, int bus, double value) {
  const double current = audio.bus_volume_db(bus);
  audio.set_bus_volume_db(bus, current + (value - current) / 2);
}

void Player::_on_fundo_vol_value_changed(double value) {
  move_bus_halfway(runtime().audio(), engine::kMusicBus, value);
}

void Player::_on_piano_vol_value_changed(double value) {
  move_bus_halfway(runtime().audio(), engine::kKeyboardBus, value);
}

void Player::describe(engine::Fields& out) const {
  out.push_back({"treino", treino});
  out.push_back({"pratica", pratica});
  out.push_back({"notas_perdidas", notas_perdidas});
  for (int i = 0; i < kPitchCount; ++i) {
    out.push_back({"touch_" + std::string(kPitches[i].pitch_name), touch[i]});
  }
}

}  // namespace game
