#pragma once
// The main screen `cenas/main_screen`: the hub. Two mode buttons bring in the level view (the
// level pages) and the lesson view (the lesson pages), each by its "surgindo" animation, which
// stops at a rest point and, when the view's home button is pressed, plays on to take the view
// away. It also carries the privacy notice, a music switch, the microphone's settings, the makers'
// social page and privacy page, the quit button, and a corner with the test area and the hymn. Main
// thread only.

#include <cstdint>
#include <memory>

#include "engine/animation.h"
#include "engine/screen.h"
#include "engine/sound.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/menus/lesson_pages.h"
#include "game/menus/level_pages.h"
#include "game/menus/microphone_panel.h"
#include "game/menus/nav_components.h"
#include "game/menus/pieces_page.h"
#include "game/menus/privacy_notice.h"

namespace game {

class MainScreen : public engine::Screen {
 public:
  MainScreen(engine::Runtime& rt, Game& game);
  void enter() override;

  double last_anim_pos_partitura = 0;  // seconds; 0: the level view is not resting
  double last_anim_pos_aprender = 0;
  engine::Signal<> pausa;    // the level view stands fully shown
  engine::Signal<> pausa_2;  // the lesson view stands fully shown

  engine::Sprite fundo;
  engine::Sprite logo;
  MenuNotes menu_notas;
  engine::AudioPlayer musica;
  engine::TouchButton levels;
  engine::TouchButton aprender_notas2;
  engine::TouchButton volume, mute;
  engine::TouchButton microfone;  // opens the microphone's settings
  engine::TouchButton facebook, Button_LGPD, quit;
  engine::TouchButton idioma;  // the language's name; a tap speaks the next language
  engine::Node extras;
  StageButton area_de_teste, hino;
  engine::Node vista_partitura;       // the level view
  engine::ColorRect fundo_partitura;  // paper that keeps touches off the menu below
  engine::TouchButton home_partitura, logo_button;
  engine::TouchButton minhas_pecas;  // the teacher's pieces in the pages' place
  LevelPagesPanel container_level;
  PiecesPanel container_pecas;
  // In the pages' place while Fechar keeps them closed: says so, and how to open them again.
  engine::Node paginas_fechadas;
  engine::TouchButton exit;
  engine::Node vista_aprender;  // the lesson view
  engine::ColorRect fundo_aprender;
  engine::TouchButton home_aprender;
  LessonPagesPanel container_aprender;
  engine::AnimationPlayer tocar_partitura;
  engine::AnimationPlayer aprender_notas;
  PrivacyNotice LGPD;
  MicrophonePanel ajustes_microfone;
  QuitDialog sair;  // asks before quitting when the window is closed

  void _on_levels_pressed();
  void _on_aprender_notas2_pressed();
  void _on_home_partitura_pressed();
  void _on_home_aprender_pressed();
  void _on_pausa();
  void _on_pausa_2();
  void show_mode_buttons();
  // Steps to the next language with a .po, keeps the choice and builds the screen again in it.
  void _on_idioma_pressed();
  void open_level(std::int64_t n);
  void open_lesson(std::int64_t n);
  void open_piece(std::int64_t n);
  // The pieces' pages in place of the level pages, read afresh, on page p.
  void show_pieces(std::int64_t p);
  void build_closed_pages();

  void key_input(int key, bool down, int source) override;
  void frame_update(double dt) override;
  void describe(engine::Fields& out) const override;

 private:
  Game& game_;
};

// The main screen's music: a gentle loop rendered from notes made here.
std::vector<engine::MusicNote> main_screen_music();

}  // namespace game
