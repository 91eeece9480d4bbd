#include "game/levels/end_panels.h"

#include "content/level_table.h"
#include "content/rules.h"
#include "engine/runtime.h"
#include "game/look.h"

namespace game {

namespace {

using look::kInk;
constexpr double kPanelW = 460;
// The completion panel: title, the star slots, the score, then four buttons.
constexpr double kCompletionTop = 60, kCompletionH = 600;
constexpr double kStarsY = 220;  // centre of the golden notes
constexpr double kFirstButtonY = 378, kButtonStep = 68;
// The failure panel: title and three buttons.
constexpr double kFailureTop = 110, kFailureH = 420;

// Hands the level view over to the main screen, on the page of the current level, and fades
// there; a current level outside the table changes no screen.
void return_to_level_page(Game& game, RunPlace* place) {
  if (place) return place->to_pages();
  Controlador& c = game.CONTROLADOR;
  const std::int64_t n = game.Global.curLevel;
  if (n < 1 || n > content::kLevelCount) return;
  c.next_level = content::level_page(n);
  c.level = true;
  game.transition.fade_to(kMainScreen);
}

// The level pages' hand-over, shared by both panels' "levels" button.
void go_to_level_pages(Game& game, engine::Signal<>& interstitial, RunPlace* place) {
  game.CONTROLADOR.level_iniciante = false;
  interstitial.raise();
  return_to_level_page(game, place);
}

void go_home(Game& game, engine::Signal<>& interstitial) {
  game.CONTROLADOR.level_iniciante = false;
  interstitial.raise();
  game.transition.fade_to(kMainScreen);
}

// Plays the run's screen again, or the next one; "" changes nothing.
void go_to_screen(Game& game, engine::Signal<>& interstitial, const std::string& screen) {
  game.CONTROLADOR.score = 0;
  interstitial.raise();
  if (!screen.empty()) game.transition.fade_to(screen);
}

// Plays level n again, or the next one; a level outside the table changes nothing.
void go_to_level(Game& game, engine::Signal<>& interstitial, std::int64_t n) {
  go_to_screen(game, interstitial, content::level_screen(n));
}

}  // namespace

std::int64_t stars_for(std::int64_t total_lives) {
  return content::stars_for_lives(total_lives);
}

PanelBase::PanelBase(engine::Node& parent, std::string name, std::string title, double top,
                     double height)
    : engine::Node(parent, std::move(name)),
      veu(*this, "veu", {1280, 720}, engine::Color{0.05f, 0.04f, 0.08f, 0.45f}),
      fundo(*this, "fundo", "ui/painel.svg", {kPanelW, height}),
      titulo(*this, "titulo", std::move(title)) {
  veu.blocks_touches = true;
  fundo.centered = false;
  fundo.set_position({(1280 - kPanelW) / 2, top});
  titulo.set_position({640, top + 72});
  titulo.align = engine::Align::center;
  titulo.size = 38;
  titulo.font = engine::Font::bold;
  titulo.color = kInk;
}

engine::TouchButton& PanelBase::button(engine::TouchButton& b, const std::string& text, double y) {
  style_button(b, text, 26).set_position({640 - b.size.x / 2, y});
  return b;
}

CompletionPanel::CompletionPanel(engine::Node& parent, Game& game)
    : PanelBase(parent, "levelComplate ", game.text("fim_titulo"), kCompletionTop, kCompletionH),
      notas_douradas(*this, game),
      pontos(*this, "pontos"),
      recorde(*this, "recorde"),
      restart(*this, "restart", {300, 58}),
      next(*this, "next", {300, 58}),
      levels(*this, "levels", {300, 58}),
      home(*this, "home", {300, 58}),
      game_(game) {
  pontos.set_position({640, kStarsY + 100});
  pontos.align = engine::Align::center;
  pontos.size = 30;
  pontos.font = engine::Font::bold;
  pontos.color = kInk;
  recorde.set_position({640, kStarsY + 136});
  recorde.align = engine::Align::center;
  recorde.size = 24;
  recorde.font = engine::Font::bold;
  recorde.color = engine::Color{0.85f, 0.5f, 0.08f, 1};
  button(next, game.text("botao_proximo_nivel"), kFirstButtonY);
  button(restart, game.text("botao_jogar_de_novo"), kFirstButtonY + kButtonStep);
  button(levels, game.text("botao_niveis"), kFirstButtonY + 2 * kButtonStep);
  button(home, game.text("botao_inicio"), kFirstButtonY + 3 * kButtonStep);
  hide();
  game.CONTROLADOR.tente_novamente.connect(lifetime(), [this] { failed_ = true; });
  restart.pressed.connect(lifetime(), [this] { _on_restart_pressed(); });
  next.pressed.connect(lifetime(), [this] { _on_next_pressed(); });
  levels.pressed.connect(lifetime(), [this] { _on_levels_pressed(); });
  home.pressed.connect(lifetime(), [this] { _on_home_pressed(); });
}

void CompletionPanel::_on_player_375_level_complete() {
  const Controlador& c = game_.CONTROLADOR;
  if (!c.pratica_on) game_.VIDAEXTRA.save_vidaextra(c.vida_extra);  // practice stores nothing
  // The failure panel tells a failed run's end alone: the two never show together.
  if (failed_ || c.vida_total <= 0) return;
  const GoldenNotesRow::Result& r = notas_douradas.result;
  pontos.text = game_.text_with("fim_pontos", "pontos", std::to_string(r.score));
  recorde.text = r.record                ? game_.text("fim_novo_recorde")
                 : c.pratica_on          ? game_.text("fim_pratica_sem_estrelas")
                 : notas_douradas.treino ? game_.text("fim_treino_sem_estrelas")
                                         : "";
  show();
}

void CompletionPanel::_on_restart_pressed() {
  if (place) return go_to_screen(game_, interstitial, place->screen());
  go_to_level(game_, interstitial, game_.Global.curLevel);
}

void CompletionPanel::_on_next_pressed() {
  if (place) return go_to_screen(game_, interstitial, place->next_screen());
  const std::int64_t n = game_.Global.curLevel;
  // Level 48 has no next level: the panel stays.
  go_to_level(game_, interstitial, n >= 1 && n < content::kLevelCount ? n + 1 : 0);
}

void CompletionPanel::_on_levels_pressed() {
  go_to_level_pages(game_, interstitial, place);
}

void CompletionPanel::_on_home_pressed() {
  go_home(game_, interstitial);
}

FailurePanel::FailurePanel(engine::Node& parent, Game& game)
    : PanelBase(parent, "painel_falha", game.text("falha_titulo"), kFailureTop, kFailureH),
      motivo(*this, "motivo", game.text("falha_motivo")),
      restart(*this, "restart", {300, 58}),
      levels(*this, "levels", {300, 58}),
      home(*this, "home", {300, 58}),
      anim(*this, "anim"),
      game_(game) {
  motivo.set_position({640, kFailureTop + 140});
  motivo.align = engine::Align::center;
  motivo.size = 26;
  motivo.color = kInk;
  button(restart, game.text("botao_tentar_de_novo"), kFailureTop + 190);
  button(levels, game.text("botao_niveis"), kFailureTop + 260);
  button(home, game.text("botao_inicio"), kFailureTop + 330);
  hide();
  // "anim" brings the panel in: it fades up over half a second.
  using engine::Color;
  anim.add(engine::Animation("anim", 0.5)
               .track<bool>([this](const bool& v) { set_visible(v); }, {{0.0, true}}, true)
               .track<Color>([this](const Color& c) { set_modulate(c); },
                             {{0.0, Color{1, 1, 1, 0}}, {0.5, Color{1, 1, 1, 1}}}));
  game.CONTROLADOR.tente_novamente.connect(lifetime(), [this] { _on_tente_novamente(); });
  restart.pressed.connect(lifetime(), [this] { _on_restart_pressed(); });
  levels.pressed.connect(lifetime(), [this] { _on_levels_pressed(); });
  home.pressed.connect(lifetime(), [this] { _on_home_pressed(); });
}

void FailurePanel::_on_tente_novamente() {
  game_.VIDAEXTRA.save_vidaextra(game_.CONTROLADOR.vida_extra);
  anim.play("anim");
}

void FailurePanel::_on_player_375_level_fail() {
  if (game_.CONTROLADOR.vida_total > 0) return;
  game_.CONTROLADOR.score = 0;
  anim.play("anim");
}

void FailurePanel::_on_restart_pressed() {
  if (place) return go_to_screen(game_, interstitial2, place->screen());
  go_to_level(game_, interstitial2, game_.Global.curLevel);
}

void FailurePanel::_on_levels_pressed() {
  go_to_level_pages(game_, interstitial2, place);
}

void FailurePanel::_on_home_pressed() {
  go_home(game_, interstitial2);
}

TryAgainNotice::TryAgainNotice(engine::Node& parent, Game& game)
    : engine::Node(parent, "tente_novamente"),
      texto(*this, "texto", game.text("tente_novamente")),
      anin(*this, "anin"),
      game_(game) {
  texto.set_position({640, 90});
  texto.align = engine::Align::center;
  texto.size = 44;
  texto.font = engine::Font::bold;
  texto.color = engine::Color{0.88f, 0.32f, 0.29f, 1};
  hide();
  using engine::Color;
  // It fades up with the failure panel, over the same half second, so that it is never clearer
  // than the veil that puts the HUD under it behind.
  anin.add(engine::Animation("fade", 1.0)
               .track<bool>([this](const bool& v) { set_visible(v); }, {{0.0, true}}, true)
               .track<Color>([this](const Color& c) { set_modulate(c); },
                             {{0.0, Color{1, 1, 1, 0}}, {0.5, Color{1, 1, 1, 1}}}));
  game.CONTROLADOR.tente_novamente.connect(lifetime(), [this] { _on_tente_novamente(); });
}

void TryAgainNotice::_on_tente_novamente() {
  anin.play("fade");
  // The game runs on meanwhile; the failure panel's buttons stay usable. A return that is
  // still waiting when the screen is left lapses with it. The return brings in the level view
  // on this level's page, as the panels' "levels" does: the player lands where they chose it.
  runtime().after(*this, 3.0, [this] {
    game_.CONTROLADOR.erros = 10;
    game_.CONTROLADOR.level_iniciante = false;
    return_to_level_page(game_, place);
  });
}

void TryAgainNotice::_on_fim_jogo_body_entered() {
  if (game_.CONTROLADOR.erros > 0) return;
  game_.CONTROLADOR.score = 0;
  _on_tente_novamente();
}

GoldenNote::GoldenNote(engine::Node& parent, std::string name)
    : engine::Node(parent, std::move(name)),
      imagem(*this, "imagem", "HUD/nota_dourada.svg", {71, 113}),
      anin(*this, "anin") {
  hide();
  using engine::Color;
  anin.add(engine::Animation("fadein", 0.6)
               .track<bool>([this](const bool& v) { set_visible(v); }, {{0.0, true}}, true)
               .track<Color>([this](const Color& c) { set_modulate(c); },
                             {{0.0, Color{1, 1, 1, 0}}, {0.6, Color{1, 1, 1, 1}}})
               .track<engine::Vec2>([this](const engine::Vec2& s) { imagem.size = s; },
                                    {{0.0, {30, 48}}, {0.45, {80, 128}}, {0.6, {71, 113}}}));
  anin.finished.connect(lifetime(), [this](const std::string& n) {
    if (n == "fadein") finished.raise();
  });
}

void GoldenNote::play() {
  anin.play("fadein");
}

GoldenNotesRow::GoldenNotesRow(engine::Node& parent, Game& game)
    : engine::Node(parent, "notas_douradas"), game_(game) {
  for (std::size_t i = 0; i < notas.size(); ++i) {
    const engine::Vec2 at{540 + 100.0 * static_cast<double>(i), kStarsY};
    vazias[i] = &make_child<engine::Sprite>("vazia" + std::to_string(i + 1), "HUD/nota_vazia.svg",
                                            engine::Vec2{71, 113});
    vazias[i]->set_position(at);
  }
  for (std::size_t i = 0; i < notas.size(); ++i) {
    notas[i] = &make_child<GoldenNote>("nota" + std::to_string(i + 1));
    notas[i]->set_position(vazias[i]->position());
  }
}

void GoldenNotesRow::play(std::int64_t douradas) {
  play_from(0, douradas);
}

void GoldenNotesRow::play_from(std::size_t i, std::int64_t douradas) {
  if (static_cast<std::int64_t>(i) >= douradas || i >= notas.size()) return;
  GoldenNote& note = *notas[i];
  // Each note, once, then the next: a one-time subscription that ends itself.
  auto id = std::make_shared<engine::ConnectionId>();
  *id = note.finished.connect(lifetime(), [this, &note, i, douradas, id] {
    note.finished.disconnect(*id);
    play_from(i + 1, douradas);
  });
  note.play();
}

void GoldenNotesRow::_on_player_375_notas_douradas() {
  Controlador& c = game_.CONTROLADOR;
  result = Result{0, c.score, false};
  if (treino || c.pratica_on) return;
  const std::int64_t run_stars = stars_for(c.vida_total);
  if (run_stars == 0) return;
  if (place) {
    const RunPlace::Kept kept = place->keep_best(run_stars, c.score);
    stars = kept.stars;
    scores = kept.score;
    result = Result{run_stars, c.score, kept.record};
  } else {
    const std::int64_t n = game_.Global.curLevel;
    const std::string key = game_.Global.key_for(n);
    stars = std::max(run_stars, game_.Global.savedata.get(key));
    game_.Global.save_level(n, stars);
    const std::int64_t best = game_.SAVE_SCORE.savedata.get(key);
    scores = std::max(c.score, best);
    game_.SAVE_SCORE.save_level(n, scores);
    result = Result{run_stars, c.score, c.score > best};
  }
  play(run_stars);
  c.add_score(-c.score);
}

void GoldenNotesRow::describe(engine::Fields& out) const {
  out.push_back({"stars", stars});
  out.push_back({"scores", scores});
  out.push_back({"treino", treino});
}

}  // namespace game
