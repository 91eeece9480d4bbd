/*
 * Builds the main menu and two views, score pages and lesson pages, that slide over it, and leads
 * from them to the chosen level, piece or lesson. Each view has one animation used in two halves:
 * the rise stops at the rest event, which stores the position, and the home button resumes from
 * there to sink the view. A stored position above zero therefore also means that its view is up,
 * and the mode buttons test it before starting anything. The constructor wires the signals, enter
 * picks what shows first, and frame_update keeps the closed board and the music in step.
 */
#include "game/menus/main_screen.h"

#include <algorithm>

#include "content/lesson_table.h"
#include "content/level_table.h"
#include "engine/runtime.h"
#include "game/lessons/lesson_screen.h"
#include "game/menus/pages_style.h"

namespace game {

namespace {

constexpr double kViewIn = 0.6;    // seconds: the view stands fully shown (the rest point)
constexpr double kSurgindo = 1.4;  // seconds in all: after the rest point the view goes away
// The screen is 720 units high, so 740 puts the view's top 20 units below its lower edge.
constexpr double kHidden = 740;    // units: the view's y below the screen
constexpr const char* kMusic = "musica/menu";
constexpr engine::Color kPaper{0.984f, 0.965f, 0.925f, 1};
// A left margin of 24 and a width of 1232 end the row at 1256, which leaves 24 on the right of the
// 1280 units.
constexpr engine::Rect kBottomRow{24, 640, 1232, 56};  // units: the row of small buttons
constexpr double kBottomGap = 20;                      // units between its buttons
constexpr double kBottomText = 22;                     // em size of their texts

// "surgindo": the view rises into place, raises its rest event, and then sinks away again.
engine::Animation surgindo(engine::Node& view, engine::Signal<>& rest) {
  using engine::Vec2;
  // The position holds at zero from 0.6 to 0.85 s, so a stop that comes slightly after the rest
  // event still finds the view in place. Resumed from 0.6, it stands for 0.25 s more and then
  // sinks for 0.55 s. The lambdas keep references, so the view and the signal must live as long as
  // the animation.
  return engine::Animation("surgindo", kSurgindo)
      .track<bool>([&view](const bool& v) { view.set_visible(v); },
                   {{0.0, true}, {kSurgindo, false}}, true)
      .track<Vec2>([&view](const Vec2& p) { view.set_position(p); }, {{0.0, {0, kHidden}},
                                                                      {kViewIn, {0, 0}},
                                                                      {kViewIn + 0.25, {0, 0}},
                                                                      {kSurgindo, {0, kHidden}}})
      .call(kViewIn, [&rest] { rest.raise(); });
}

// Runs inside the constructor's initializer list: the music is prepared before the player is built
// with the name returned here.
std::string prepare_menu_music(engine::Runtime& rt) {
  rt.audio().prepare_music(kMusic, main_screen_music());
  return kMusic;
}

}  // namespace

std::vector<engine::MusicNote> main_screen_music() {
  // Four bars at 76 quarter notes a minute, C - Am - F - G, arpeggiated on a soft piano over a
  // string pad; about 12.6 s, played round and round.
  const double beat = 60.0 / 76;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  const int basses[4] = {48, 45, 41, 43};
  const int pattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
  std::vector<engine::MusicNote> notes;
  for (int bar = 0; bar < 4; ++bar) {
    const double t0 = bar * 4 * beat;
    notes.push_back({t0, 4 * beat, basses[bar], 50, 1, 48});  // strings
    for (int k : chords[bar]) notes.push_back({t0, 4 * beat, k, 38, 1, 48});
    for (int i = 0; i < 8; ++i) {
      // The third and seventh notes go up an octave: the C bar runs 60, 64, 79, 64 and then the
      // same again. The last eighth ends exactly with its bar, so the repeat falls on the beat.
      const int key = chords[bar][pattern[i]] + (i == 2 || i == 6 ? 12 : 0);
      // The fourth value is 54 on the first and fifth eighths, which are beats one and three, and
      // 46 on the others.
      notes.push_back({t0 + i * beat / 2, beat / 2, key, 46 + (i % 4 == 0 ? 8 : 0), 0, 0});
    }
  }
  return notes;
}

// The parent passed to each member decides what moves with it: nodes built on vista_partitura or
// vista_aprender slide with that view, while those built on the screen itself stay put.
MainScreen::MainScreen(engine::Runtime& rt, Game& game)
    : engine::Screen(rt, kMainScreen),
      fundo(*this, "fundo", "ui/fundo.svg", {1280, 720}),
      logo(*this, "logo", "inicio/logo.svg", {420, 170}),
      menu_notas(*this),
      musica(*this, "musica", prepare_menu_music(rt), engine::kMusicBus),
      levels(*this, "levels", {360, 96}),
      aprender_notas2(*this, "aprender_notas2", {360, 96}),
      volume(*this, "volume", {64, 64}),
      mute(*this, "mute", {64, 64}),
      microfone(*this, "microfone", {64, 64}),
      facebook(*this, "facebook", {64, 64}),
      Button_LGPD(*this, "Button_LGPD", {260, kBottomRow.h}),
      quit(*this, "quit", {160, kBottomRow.h}),
      idioma(*this, "idioma", {160, kBottomRow.h}),
      extras(*this, "extras"),
      area_de_teste(extras, game, "level1", "cenas/area_de_teste", game.text("area_de_teste")),
      hino(extras, game, "level2", "cenas/hino_375", game.text("botao_hino")),
      vista_partitura(*this, "vista_partitura"),
      fundo_partitura(vista_partitura, "fundo", {1280, 720}, kPaper),
      home_partitura(vista_partitura, "home_partitura", {160, 56}),
      logo_button(vista_partitura, "logo_button", {160, 56}),
      minhas_pecas(vista_partitura, "minhas_pecas", {200, 56}),
      container_level(vista_partitura, game),
      container_pecas(vista_partitura, game),
      paginas_fechadas(vista_partitura, "paginas_fechadas"),
      exit(vista_partitura, "exit", {160, 56}),
      vista_aprender(*this, "vista_aprender"),
      fundo_aprender(vista_aprender, "fundo", {1280, 720}, kPaper),
      home_aprender(vista_aprender, "home_aprender", {160, 56}),
      container_aprender(vista_aprender, game),
      tocar_partitura(*this, "tocar_partitura"),
      aprender_notas(*this, "aprender_notas"),
      LGPD(*this, game),
      ajustes_microfone(*this, game),
      sair(*this, game),
      game_(game) {
  fundo.centered = false;
  logo.set_position({640, 150});
  menu_notas.set_position({850, 110});
  style_button(levels, game.text("botao_tocar_partituras"), 34).set_position({260, 330});
  style_button(aprender_notas2, game.text("botao_aprender_notas"), 34).set_position({660, 330});
  volume.texture = "ui/som.svg";
  mute.texture = "ui/mudo.svg";
  // Both sound buttons take the same spot and only one is shown at a time, so they act as a single
  // switch.
  volume.set_position({1190, 24});
  mute.set_position({1190, 24});
  mute.hide();
  facebook.texture = "ui/social.svg";
  facebook.set_position({1110, 24});
  microfone.texture = "ui/microfone.svg";
  microfone.set_position({1030, 24});
  ajustes_microfone.hide();
  // The bottom row: one height, one top, even gaps, the quit button at the right edge.
  style_button(Button_LGPD, game.text("botao_politica_privacidade"), kBottomText)
      .set_position({24, kBottomRow.y});
  style_button(quit, game.text("botao_sair"), kBottomText).set_position({1096, kBottomRow.y});
  // Placed from the right: the quit button starts at 1096, and taking off the gap of 20 and this
  // button's width of 160 gives 916.
  style_button(idioma, game.text("idioma_nome"), kBottomText)
      .set_position({1096 - kBottomGap - idioma.size.x, kBottomRow.y});
  extras.set_position({24 + 260 + kBottomGap, kBottomRow.y});
  // Relative to extras, not to the screen: one button width and one gap to the right of
  // area_de_teste.
  hino.set_position({area_de_teste.size.x + kBottomGap, 0});

  // The views, hidden below the screen until their animation brings them in, each on its own
  // paper over the menu.
  fundo_partitura.blocks_touches = true;
  fundo_aprender.blocks_touches = true;
  for (engine::Node* view : {&vista_partitura, &vista_aprender}) {
    view->set_position({0, kHidden});
    view->hide();
  }
  style_button(home_partitura, game.text("botao_voltar")).set_position({24, 24});
  style_button(home_aprender, game.text("botao_voltar")).set_position({24, 24});
  style_button(logo_button, game.text("botao_paginas")).set_position({200, 24});
  style_button(exit, game.text("botao_fechar")).set_position({1096, 24});
  style_button(minhas_pecas, game.text("botao_minhas_pecas")).set_position({376, 24});
  container_level.set_position({40, 110});
  // The level pages and the piece pages share one place, so showing one has to go with hiding the
  // other.
  container_pecas.set_position(container_level.position());
  container_pecas.hide();
  container_aprender.set_position({40, 110});
  // Must follow the placing of container_level, whose position the closed board copies.
  build_closed_pages();
  tocar_partitura.add(surgindo(vista_partitura, pausa));
  aprender_notas.add(surgindo(vista_aprender, pausa_2));

  levels.pressed.connect(lifetime(), [this] { _on_levels_pressed(); });
  aprender_notas2.pressed.connect(lifetime(), [this] { _on_aprender_notas2_pressed(); });
  home_partitura.pressed.connect(lifetime(), [this] { _on_home_partitura_pressed(); });
  home_aprender.pressed.connect(lifetime(), [this] { _on_home_aprender_pressed(); });
  pausa.connect(lifetime(), [this] { _on_pausa(); });
  pausa_2.connect(lifetime(), [this] { _on_pausa_2(); });
  for (engine::AnimationPlayer* a : {&tocar_partitura, &aprender_notas}) {
    // The animation runs out only after the view has sunk, so the mode buttons return once the
    // menu is clear again.
    a->finished.connect(lifetime(), [this](const std::string&) { show_mode_buttons(); });
  }
  logo_button.pressed.connect(lifetime(), [this] {
    container_pecas.hide();
    container_level.show();
  });
  minhas_pecas.pressed.connect(lifetime(), [this] { show_pieces(1); });
  // With both kinds of pages hidden, frame_update puts the closed board in their place;
  // logo_button or minhas_pecas brings pages back.
  exit.pressed.connect(lifetime(), [this] {
    container_level.hide();
    container_pecas.hide();
  });
  volume.pressed.connect(lifetime(), [this] {
    volume.hide();
    mute.show();
    // Turned down rather than stopped, so the player keeps running and unmuting needs no restart.
    musica.set_volume_db(-100);
  });
  mute.pressed.connect(lifetime(), [this] {
    volume.show();
    mute.hide();
    musica.set_volume_db(0);
  });
  microfone.pressed.connect(lifetime(), [this] {
    ajustes_microfone.refresh();
    ajustes_microfone.show();
  });
  facebook.pressed.connect(lifetime(),
                           [this] { runtime().system().open_url(game_.links.social_url); });
  Button_LGPD.pressed.connect(lifetime(),
                              [this] { runtime().system().open_url(game_.links.privacy_url); });
  quit.pressed.connect(lifetime(), [this] { runtime().system().quit(); });
  idioma.pressed.connect(lifetime(), [this] { _on_idioma_pressed(); });
  LGPD.closed.connect(lifetime(), [this] {
    // Kept in the game object, not in the screen, so that it still holds when this screen is built
    // again.
    game_.privacy_notice_closed = true;
    show_mode_buttons();
  });
  container_level.level_chosen.connect(lifetime(), [this](std::int64_t n) { open_level(n); });
  container_aprender.lesson_chosen.connect(lifetime(), [this](std::int64_t n) { open_lesson(n); });
  container_pecas.piece_chosen.connect(lifetime(), [this](std::int64_t n) { open_piece(n); });
  set_frame_update(true);
}

// The board stands where the pages do and starts hidden. Its texts are centred on half the board's
// width and belong to paginas_fechadas, so they show and hide with it.
void MainScreen::build_closed_pages() {
  paginas_fechadas.set_position(container_level.position());
  auto& board = paginas_fechadas.make_child<engine::Sprite>("quadro");
  pages::style_board(board);
  auto& titulo = paginas_fechadas.make_child<engine::Label>("titulo");
  pages::style_title(titulo, game_.text("paginas_fechadas"));
  titulo.set_position({pages::kBoardSize.x / 2, 250});
  auto& dica = paginas_fechadas.make_child<engine::Label>("dica");
  pages::style_subtitle(dica, game_.text("paginas_fechadas_dica"));
  dica.set_position({pages::kBoardSize.x / 2, 310});
  dica.size = 26;
  paginas_fechadas.hide();
}

void MainScreen::enter() {
  Controlador& c = game_.CONTROLADOR;
  // The privacy notice is up on entry until it has been closed once in this run of the program,
  // and the mode buttons are hidden while it is up or a view comes in.
  levels.hide();
  aprender_notas2.hide();
  bool view_in = false;
  // The score pages win when both flags are set: this branch clears level_iniciante, so the lesson
  // branch below is skipped and only one view rises.
  if (c.level) {
    c.level_iniciante = false;
    // Back from a piece: its pages come in instead of the level pages.
    if (game_.pieces.open_page > 0) show_pieces(game_.pieces.open_page);
    // Good for one return only: with page 3 stored, this entry shows piece page 3, and a later one
    // finds 0 and leaves the level pages up.
    game_.pieces.open_page = 0;
    tocar_partitura.stop();
    tocar_partitura.play("surgindo");
    view_in = true;
  }
  if (c.level_iniciante) {
    c.level = false;
    aprender_notas.stop();
    aprender_notas.play("surgindo");
    view_in = true;
  }
  if (view_in || game_.privacy_notice_closed) LGPD.hide();  // a view comes in over it
  // Three cases: with a view coming in, the buttons wait for its animation to finish; with none
  // and the notice already closed, they show now; with none and the notice still up, its closed
  // signal shows them.
  if (!view_in && game_.privacy_notice_closed) show_mode_buttons();
  runtime().system().set_auto_accept_quit(false);
  game_.SAVE_SCORE.read();
  game_.Global.read();
  musica.play(0);
}

void MainScreen::_on_idioma_pressed() {
  const std::vector<std::string>& all = game_.settings.languages;
  const auto at = std::find(all.begin(), all.end(), game_.settings.language);
  // A current language that is not in the list leads to the first one. Otherwise the next index is
  // taken and wrapped below: with three languages, index 2 becomes 3, and 3 % 3 is 0. The list
  // must hold at least one language, as its size is the divisor.
  const std::size_t next = at == all.end() ? 0 : (static_cast<std::size_t>(at - all.begin()) + 1);
  game_.choose_language(all.at(next % all.size()));
  // The screen is built again in the new language; the pages stay as they were.
  game_.transition.fade_to(kMainScreen);
}

void MainScreen::show_mode_buttons() {
  levels.show();
  aprender_notas2.show();
}

void MainScreen::_on_levels_pressed() {
  // The other mode's flag is cleared so that a later enter does not bring in the lesson view on
  // its account.
  game_.CONTROLADOR.level_iniciante = false;
  levels.hide();
  aprender_notas2.hide();
  // Already up and resting: playing again from the start would drop the view below the screen and
  // raise it anew.
  if (last_anim_pos_partitura > 0) return;
  if (last_anim_pos_aprender > 0) {
    runtime().log().line("animacao aprender notas em execucao");
    return;
  }
  tocar_partitura.stop();
  tocar_partitura.play("surgindo");
}

// Mirror of _on_levels_pressed with the two views and the two flags exchanged; a change to one
// usually belongs in the other.
void MainScreen::_on_aprender_notas2_pressed() {
  game_.CONTROLADOR.level = false;
  levels.hide();
  aprender_notas2.hide();
  if (last_anim_pos_aprender > 0) return;
  if (last_anim_pos_partitura > 0) {
    runtime().log().line("animacao tocar partitura em execucao");
    return;
  }
  aprender_notas.stop();
  aprender_notas.play("surgindo");
}

void MainScreen::_on_pausa() {
  // Read before the stop, so the stored value does not depend on what stopping does to the
  // position. It comes out at about 0.6, and being above zero it marks the view as up.
  last_anim_pos_partitura = tocar_partitura.position();
  tocar_partitura.stop();  // the view keeps the look it has now
}

void MainScreen::_on_pausa_2() {
  last_anim_pos_aprender = aprender_notas.position();
  aprender_notas.stop();
}

void MainScreen::_on_home_partitura_pressed() {
  tocar_partitura.stop();
  tocar_partitura.play("surgindo");
  // Play begins at the start, so the seek has to come after it to skip the rise. With nothing
  // stored the animation runs from 0.
  tocar_partitura.seek(last_anim_pos_partitura > 0 ? last_anim_pos_partitura : 0);
  // Cleared once used; left above zero, it would make the next press of a mode button return
  // without raising a view.
  last_anim_pos_partitura = 0;
}

void MainScreen::_on_home_aprender_pressed() {
  aprender_notas.stop();
  aprender_notas.play("surgindo");
  aprender_notas.seek(last_anim_pos_aprender > 0 ? last_anim_pos_aprender : 0);
  last_anim_pos_aprender = 0;
}

void MainScreen::open_level(std::int64_t n) {
  const std::string screen = content::level_screen(n);
  // An empty name means the level has no screen to go to; the test comes before the score is
  // reset, so such a call changes nothing.
  if (screen.empty()) return;
  game_.CONTROLADOR.score = 0;
  game_.transition.fade_to(screen);
}

void MainScreen::open_lesson(std::int64_t n) {
  const content::LessonInfo* info = content::lesson_info(n);
  if (!info) return;
  // A staff that cannot be used keeps the lesson shut: one line says which file and why.
  std::string problem;
  // The staff is loaded before the fade begins, so a failure leaves the player on the menu with
  // the view still up.
  if (!load_lesson_staff(game_, *info, problem)) {
    runtime().log().line("cannot open lesson " + std::to_string(n) + ": " + problem);
    return;
  }
  game_.transition.fade_to(info->screen);  // the score stays as it is
}

void MainScreen::key_input(int key, bool down, int source) {
  // Heard here only to show it: the main screen plays no keys.
  if (source == engine::kMicrophoneKeys) ajustes_microfone.heard(key, down);
}

void MainScreen::open_piece(std::int64_t n) {
  const PieceShelf::Entry* e = game_.pieces.at(n);
  // The entry is tested for null before its piece is looked at; an unknown number or an unplayable
  // piece leaves score and screen alone.
  if (!e || !e->piece.playable()) return;
  game_.CONTROLADOR.score = 0;
  game_.transition.fade_to(piece_screen(n));
}

void MainScreen::show_pieces(std::int64_t p) {
  container_level.hide();
  // Page p is loaded while the panel may still be hidden, so it does not appear with older
  // contents. Both minhas_pecas, with page 1, and enter, with the remembered page, come through
  // here.
  container_pecas.reload(p);
  container_pecas.show();
}

void MainScreen::frame_update(double) {
  // Worked out anew each frame from the two panels, so the handlers that show or hide pages need
  // not touch the board.
  paginas_fechadas.set_visible(!container_level.visible() && !container_pecas.visible());
  // The music goes round: when it reaches its end it starts again.
  if (!musica.playing() && musica.position() > 0) musica.play(0);
}

void MainScreen::describe(engine::Fields& out) const {
  // Zero in either field means that its view is not at rest on the screen.
  out.push_back({"last_anim_pos_partitura", last_anim_pos_partitura});
  out.push_back({"last_anim_pos_aprender", last_anim_pos_aprender});
}

}  // namespace game
