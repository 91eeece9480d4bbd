#pragma once
// A level screen: one playable score. Its staff carries the melody's notes, the checkers, the
// information panel, the accompaniment and the markers (music start and stop, end of score, and
// in level 16 the fermata) across the reading head of player_375; the HUD shows the run's
// counters; the end-of-run objects act when the run ends. Main thread only.

#include <memory>
#include <optional>

#include "content/level_table.h"
#include "content/score.h"
#include "engine/overlap.h"
#include "engine/screen.h"
#include "engine/sound.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/levels/count_in.h"
#include "game/levels/end_panels.h"
#include "game/levels/engraving.h"
#include "game/levels/level_music.h"
#include "game/levels/pause_panel.h"
#include "game/levels/run_place.h"
#include "game/levels/practice.h"
#include "game/levels/staff.h"
#include "game/levels/tutorial.h"
#include "game/menus/nav_components.h"
#include "game/play/hud.h"
#include "game/play/player.h"

namespace game {

// Where beat 0 of a level's score stands when the screen opens: this far right of the line.
inline constexpr double kLevelLeadIn =
    content::kLevelLeadIn;  // units: one beat after the countdown

// A marker on the staff: an area that the reading head enters at `beat` (its left edge lies
// half a head right of the beat, so the head's centre line is on the beat when it enters).
class StaffMarker : public engine::Area {
 public:
  StaffMarker(engine::Node& parent, std::string name, double beat, double end_beat = -1);
  engine::CollisionRect shape;
  double beat;
};

class LevelScreen : public engine::Screen {
 public:
  // With a place, the run is not one of the 48 levels (a teacher's piece): its screen, music,
  // best and pages are the place's, and the level stores are left alone.
  LevelScreen(engine::Runtime& runtime, Game& game, const content::LevelInfo& info,
              std::shared_ptr<const content::Score> score,
              std::unique_ptr<RunPlace> place = nullptr);

  void enter() override;
  void key_input(int key, bool down, int source) override;

  std::int64_t level;  // 1 to 48
  const content::LevelInfo info_row;

  engine::Sprite fundo;
  Staff pauta;
  EngravedStaff desenho;  // the melody as written
  engine::Node verificadores;
  // Dims the staff behind the information panel and the start button until the run starts.
  engine::ColorRect veu;
  engine::Node info;
  engine::AudioPlayer musica_nivel;  // the accompaniment, on the music bus
  StaffMarker start, stop, fim_jogo;
  std::unique_ptr<StaffMarker> fermata;  // level 16
  Player player_375;
  engine::Layer hud;
  CounterDisplay score2, acerto, erros;
  ExtraLivesDisplay score_vida_extra;
  StoredScoreLabel label_score, Label_level;
  LivesDrawing vida;
  StartPanel start_nivel;
  CountIn metronomo;  // the count-in's clicks, from the start button to the first note
  engine::Layer topo;
  PausePanel painel_pausa;
  PauseControl pause;
  CompletionPanel levelComplate;  // with the golden-notes row on it
  FailurePanel painel_falha;
  TryAgainNotice tente_novamente;
  QuitDialog sair;                     // asks before quitting when the window is closed
  std::unique_ptr<Tutorial> tutorial;  // level 1
  std::unique_ptr<Practice> pratica;   // the staff's stops, used while practice is on

  void _on_start_pressed();
  void _on_anim_contagem_animation_finished();
  void _on_start_body_entered();
  void _on_fim_jogo_body_entered(engine::Body& body);
  void show_start_controls();
  // Practice: the accompaniment holds while the staff waits, and goes on from where the staff
  // stands on the recording's time.
  void _on_pauta_wait_started();
  void _on_pauta_wait_ended();
  // Keeps the staff on the accompaniment's sample clock when the two drift apart.
  void frame_update(double dt) override;

  std::string_view kind() const override { return "LevelScreen"; }
  void describe(engine::Fields& out) const override;

 private:
  void build_staff();
  void build_info();
  void layout_hud();
  // The beat of the score at the reading line with the staff at `staff_x`.
  static double line_beat(double staff_x);
  Game& game_;
  std::shared_ptr<const content::Score> score_;
  content::TempoMap tempo_;
  // How far the music runs ahead of the staff: its offset over the first half second of playing
  // (a constant: buffers, frame order; summed over time), and the smoothed change since then (the
  // drift), in seconds.
  double offset_sum_ = 0;   // offset x seconds
  double offset_time_ = 0;  // seconds measured
  double drift_ = 0;
  std::unique_ptr<RunPlace> place_;
  bool music_held_ = false;  // the staff's wait stopped the accompaniment
};

// A level or lesson that is not there yet: "em breve", and a way home.
class ComingSoonScreen : public engine::Screen {
 public:
  ComingSoonScreen(engine::Runtime& runtime, Game& game, std::string identifier, std::string title,
                   std::string why);
  engine::Sprite fundo;
  engine::Label titulo;
  engine::Label aviso;
  engine::TouchButton home;
  QuitDialog sair;
};

}  // namespace game
