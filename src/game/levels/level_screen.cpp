#include "game/levels/level_screen.h"

#include <cmath>

#include "engine/runtime.h"
#include "game/levels/level_entry.h"
#include "game/look.h"
#include "game/play/layout.h"
#include "game/play/note_target.h"
#include "game/play/verificador.h"

namespace game {

namespace {

using look::kInk;
constexpr double kHeadMidY = (layout::kHeadTop + layout::kHeadBottom) / 2;
constexpr double kHeadHeight = layout::kHeadBottom - layout::kHeadTop;
constexpr double kHalfHead = layout::kHeadWidth / 2;
constexpr double kMarkerWidth = 8;
constexpr double kCheckerBeats = 4;  // notes this long carry a checker one beat in

std::string music_name(std::int64_t level) {
  return "musica/nivel_" + std::to_string(level);
}

// Renders (or takes from the cache) the accompaniment before the player's voice is made, so the
// voice finds its sound.
std::string prepare_accompaniment(engine::Runtime& rt, const content::LevelInfo& info,
                                  const content::Score& score, const RunPlace* place) {
  const std::string name = place ? place->music_name() : music_name(info.level);
  rt.audio().prepare_music(name, accompaniment_notes(score, content::TempoMap::of(score, info)));
  return name;
}

// Where the melody's first note begins, in beats; none for a melody without notes.
std::optional<double> first_note_beat(const content::Score& score) {
  std::optional<double> first;
  for (const content::MelodyNote& m : content::melody_notes(score)) {
    if (!first || m.beat < *first) first = m.beat;
  }
  return first;
}

double beat_of(const content::Score& score, const char* marker) {
  const content::Marker* m = score.marker(marker);
  return m ? m->at : score.length;
}

}  // namespace

StaffMarker::StaffMarker(engine::Node& parent, std::string name, double beat_, double end_beat)
    : engine::Area(parent, std::move(name)),
      shape(*this, "shape", {kMarkerWidth, kHeadHeight}),
      beat(beat_) {
  const double left = staff_x(beat, kLevelLeadIn) + kHalfHead;
  // A marker with an end spans to half a head before it: the head leaves it on that beat.
  const double right =
      end_beat >= 0 ? staff_x(end_beat, kLevelLeadIn) - kHalfHead : left + kMarkerWidth;
  shape.set_size({std::max(1.0, right - left), kHeadHeight});
  shape.set_position({(right - left) / 2, 0});
  set_position({left, kHeadMidY});
}

LevelScreen::LevelScreen(engine::Runtime& runtime, Game& game, const content::LevelInfo& info,
                         std::shared_ptr<const content::Score> score,
                         std::unique_ptr<RunPlace> place)
    : engine::Screen(runtime, place ? place->screen() : content::level_screen(info.level)),
      level(info.level),
      info_row(info),
      fundo(*this, "fundo", "ui/fundo.svg", {1280, 720}),
      pauta(*this, game, "pauta"),
      desenho(pauta, "desenho", score->melody(), kLevelLeadIn),
      verificadores(pauta, "verificadores"),
      veu(pauta, "veu", {1280, 720}, engine::Color{0.98f, 0.96f, 0.9f, 0.45f}),
      info(pauta, "info"),
      musica_nivel(pauta, "musica_nivel", prepare_accompaniment(runtime, info, *score, place.get()),
                   engine::kMusicBus),
      start(pauta, "start", beat_of(*score, "start")),
      stop(pauta, "stop", beat_of(*score, "stop")),
      fim_jogo(pauta, "fim_jogo", beat_of(*score, "fim_jogo")),
      player_375(*this, game),
      hud(*this, "hud", 2),
      score2(
          hud, "score2", "score", [&game] { return game.CONTROLADOR.score; },
          &game.CONTROLADOR.score_changed, game.text("hud_pontos")),
      // Hits counted since the last note left the line: how long this note has been held.
      acerto(
          hud, "acerto", "acerto", [&game] { return game.CONTROLADOR.acerto; },
          &game.CONTROLADOR.acerto_changed, game.text("hud_acertos")),
      // Its counter starts at the level's lives and loses one at every error: the lives left.
      erros(
          hud, "erros", "erros", [&game] { return game.CONTROLADOR.erros; },
          &game.CONTROLADOR.score_erros, game.text("hud_vidas")),
      score_vida_extra(hud, game),
      label_score(hud, game, "label_score", "score", game.text("hud_recorde")),
      Label_level(this->info, game, "Label_level", "Label"),
      vida(hud, game, info.lives),
      start_nivel(hud, game, info.bpm),
      metronomo(*this, "metronomo", pauta, start_nivel.anim_contagem.length_of("contagem"),
                60.0 / info.bpm, kLevelLeadIn, first_note_beat(*score)),
      topo(*this, "topo", 3),
      painel_pausa(topo, game, place ? place->screen() : content::level_screen(info.level)),
      pause(topo, painel_pausa.anin_pause),
      levelComplate(topo, game),
      painel_falha(topo, game),
      tente_novamente(topo, game),
      sair(*this, game),
      game_(game),
      score_(std::move(score)),
      tempo_(content::TempoMap::of(*score_, info)),
      place_(std::move(place)) {
  fundo.centered = false;
  pauta.accompaniment = &musica_nivel;
  pauta.engraving = &desenho.engraving();
  // The notes fade out before the fixed margin of clef and key signature.
  desenho.fade_before_margin(widest_key_signature(score_->melody()));
  build_staff();
  build_info();
  layout_hud();
  if (place_) {
    levelComplate.place = place_.get();
    levelComplate.notas_douradas.place = place_.get();
    painel_falha.place = place_.get();
    tente_novamente.place = place_.get();
    levelComplate.next.text = game.text("botao_proxima_peca");
    levelComplate.levels.text = painel_falha.levels.text = game.text("botao_minhas_pecas");
    if (place_->next_screen().empty()) levelComplate.next.hide();
  }
  pratica = std::make_unique<Practice>(runtime, pauta);
  player_375.offer_practice();
  pauta.wait_started.connect(lifetime(), [this] { _on_pauta_wait_started(); });
  pauta.wait_ended.connect(lifetime(), [this] { _on_pauta_wait_ended(); });

  start_nivel.start.pressed.connect(lifetime(), [this] { _on_start_pressed(); });
  start_nivel.anim_contagem.finished.connect(lifetime(), [this](const std::string& name) {
    if (name == "contagem") _on_anim_contagem_animation_finished();
  });
  start.body_entered.connect(lifetime(), [this](engine::Body&) { _on_start_body_entered(); });
  stop.body_entered.connect(lifetime(), [this](engine::Body&) { musica_nivel.stop(); });
  // The end of the score: the player first, so the award stores the run's score before the
  // try-again notice may bring it to 0.
  fim_jogo.body_entered.connect(lifetime(),
                                [this](engine::Body& b) { _on_fim_jogo_body_entered(b); });
  player_375.level_fail.connect(lifetime(), [this] { painel_falha._on_player_375_level_fail(); });
  GoldenNotesRow& row = levelComplate.notas_douradas;
  player_375.notas_douradas.connect(lifetime(), [&row] { row._on_player_375_notas_douradas(); });
  player_375.level_complete.connect(lifetime(),
                                    [this] { levelComplate._on_player_375_level_complete(); });
  player_375.desativa_treino.pressed.connect(lifetime(), [&row] { row.treino = true; });
  player_375.ativa_treino.pressed.connect(lifetime(), [&row] { row.treino = false; });
  painel_pausa.continuar.pressed.connect(lifetime(), [this] { pause.cancel_pending(); });

  if (info.fermata) {
    if (const auto span = content::fermata_span(*score_)) {
      fermata = std::make_unique<StaffMarker>(pauta, "fermata", span->begin, span->end);
      fermata->body_entered.connect(lifetime(),
                                    [this](engine::Body&) { pauta.bpm = info_row.fermata_bpm; });
      fermata->body_exited.connect(
          lifetime(), [this](engine::Body&) { pauta.bpm = info_row.after_fermata_bpm; });
    }
  }
  if (info.tutorial) {
    tutorial = std::make_unique<Tutorial>(topo, game, [this] { show_start_controls(); });
  }
  set_frame_update(true);  // after the staff's own update
}

void LevelScreen::build_staff() {
  for (const content::MelodyNote& m : content::melody_notes(*score_)) {
    const auto pitch = pitch_by_midi(m.midi);
    if (!pitch) continue;  // the score checks keep melodies on the keyboard
    auto& note = pauta.make_child<NoteTarget>(
        game_, "nota", *pitch, m.cue ? NoteKind::plain : NoteKind::penalty,
        engine::Vec2{staff_x(m.beat, kLevelLeadIn), layout::note_y(m.midi)},
        engine::Vec2{m.beats * content::kUnitsPerQuarter - layout::kNoteGap, layout::kNoteHeight});
    note.drawn = false;  // the engraving draws the notes
    note.look.beats = m.first ? m.first->duration : m.beats;
    if (m.first) {
      // As written: the step of its letter, a flat or sharp as its alteration says.
      static constexpr const char* kLetters = "CDEFGAB";
      const int letter = static_cast<int>(std::string_view(kLetters).find(m.first->step));
      note.look.step = m.first->octave * 7 + letter - (4 * 7 + 2);
      note.look.accidental = m.first->alter > 0   ? Accidental::sharp
                             : m.first->alter < 0 ? Accidental::flat
                                                  : Accidental::none;
    }
    if (m.beats >= kCheckerBeats) {
      verificadores.make_child<Verificador>(
          game_, "verificador", engine::Vec2{staff_x(m.beat + 1, kLevelLeadIn), kHeadMidY},
          engine::Vec2{kMarkerWidth, kHeadHeight});
    }
  }
}

void LevelScreen::build_info() {
  // The card: the song and its composer on the left, the level and the stored best on the right,
  // each line fitted to its room so that no line runs into the next one.
  constexpr engine::Vec2 kCard{520, 96};
  constexpr double kPad = 20;
  constexpr double kRightColumn = 150;  // units kept for "Nível N" and "recorde N"
  info.set_position({360, 104});
  auto& fundo_info =
      info.make_child<engine::ColorRect>("fundo", kCard, engine::Color{1, 0.98f, 0.93f, 0.92f});
  fundo_info.set_draw_behind_parent(true);  // under the stored best, made before it
  auto& titulo = info.make_child<engine::Label>("titulo", score_->title);
  titulo.set_position({kPad, 42});
  titulo.size = 30;
  titulo.font = engine::Font::bold;
  titulo.color = kInk;
  titulo.fit_width = kCard.x - 2 * kPad - kRightColumn;
  titulo.min_fit_size = 16;
  auto& autor = info.make_child<engine::Label>("autor", score_->composer);
  autor.set_position({kPad, 76});
  autor.size = 18;
  autor.color = engine::Color{0.4f, 0.36f, 0.32f, 1};
  autor.fit_width = titulo.fit_width;
  autor.min_fit_size = 11;
  auto& nivel = info.make_child<engine::Label>(
      "nivel",
      place_ ? place_->card_title() : game_.text_with("nivel_titulo", "n", std::to_string(level)));
  nivel.set_position({kCard.x - kPad, 42});
  nivel.align = engine::Align::right;
  nivel.size = 22;
  nivel.color = engine::Color{0.88f, 0.54f, 0.12f, 1};
  auto& recorde = info.make_child<engine::Label>("recorde", game_.text("cartao_recorde"));
  recorde.set_position({kCard.x - kPad - 64, 76});
  recorde.align = engine::Align::right;
  recorde.size = 16;
  recorde.color = engine::Color{0.4f, 0.36f, 0.32f, 1};
  Label_level.set_position({kCard.x - kPad - 58, 76});
  Label_level.label.size = 18;
  Label_level.label.font = engine::Font::bold;
  Label_level.label.color = kInk;
  Label_level.label.align = engine::Align::left;
  Label_level.label.set_position({});
  Label_level.label.fit_width = 58;
  Label_level.label.min_fit_size = 11;
}

void LevelScreen::layout_hud() {
  // The figures in a row, each with its heading; the life notes under the lives.
  constexpr double kStep = HudFigure::kPlate.x + 8;
  score2.set_position({24, 12});
  label_score.set_position({24 + kStep, 12});
  acerto.set_position({24 + 2 * kStep, 12});
  erros.set_position({24 + 3 * kStep, 12});
  score_vida_extra.set_position({24 + 4 * kStep, 12});
  vida.set_position({24 + 3 * kStep + 6, 76});
  vida.scale = 0.12;
  pause.set_position({904, 24});
  // Every key group starts hidden: the entry steps show the level's groups.
  auto& keys = player_375.Main;
  keys.teclas_brancas.hide();
  keys.teclas_sustenido.hide();
  keys.teclas_bemol.hide();
  if (info_row.groups == 0) {
    // The layout's choice: the white keys, and the black keys named as the score writes them;
    // a melody that writes them both ways gets both names on each black key.
    bool flats = false, sharps = false;
    for (const content::Note& n : score_->melody().notes) {
      flats = flats || n.accidental == content::Accidental::flat || n.alter < 0;
      sharps = sharps || n.accidental == content::Accidental::sharp || n.alter > 0;
    }
    keys.teclas_brancas.show();
    (flats && !sharps ? keys.teclas_bemol : keys.teclas_sustenido).show();
    if (flats && sharps) keys.set_both_namings(true);
  }
}

void LevelScreen::enter() {
  // A piece's run leaves the level stores' current level as it was.
  const std::int64_t stars_level = game_.Global.curLevel, scores_level = game_.SAVE_SCORE.curLevel;
  run_level_entry(game_, level, info_row.lives);
  if (place_) {
    game_.Global.curLevel = stars_level;
    game_.SAVE_SCORE.curLevel = scores_level;
  }
  auto& keys = player_375.Main;
  if (info_row.groups & content::kWhiteKeys) keys.teclas_brancas.show();
  if (info_row.groups & content::kSharpKeys) keys.teclas_sustenido.show();
  if (info_row.groups & content::kFlatKeys) keys.teclas_bemol.show();
  // A level of white keys only still draws its black keys, as shapes that do not play.
  if (info_row.groups == content::kWhiteKeys) keys.set_black_keys_playable(false);
  keys.set_octave_labels(game_.settings.key_octave_labels);
  // The HUD takes its first values after the entry steps.
  score2.refresh();
  acerto.refresh();
  erros.refresh();
  score_vida_extra.refresh();
  label_score.refresh();
  Label_level.refresh();
  if (place_) {
    label_score.label.text = Label_level.label.text = std::to_string(place_->best_score());
  }
  if (tutorial) {
    start_nivel.hide();
    info.hide();
    veu.hide();
    tutorial->begin();
  }
}

void LevelScreen::show_start_controls() {
  start_nivel.show();
  info.show();
  veu.set_visible(pauta.bpm == 0);  // not over a run that has begun
}

void LevelScreen::key_input(int key, bool down, int source) {
  player_375.Main.key_input(key, down, source);
}

void LevelScreen::_on_start_pressed() {
  // The start panel does the same; a second start of a running countdown changes nothing.
  start_nivel.start.hide();
  start_nivel.anim_contagem.play("contagem");
  metronomo.begin();
}

void LevelScreen::_on_anim_contagem_animation_finished() {
  player_375._on_anim_contagem_animation_finished();
  if (!info_row.info_stays) info.hide();
  veu.hide();
  pauta.bpm = info_row.bpm;
  runtime().after(start_nivel, 0.5, [this] { start_nivel.numero.hide(); });
}

void LevelScreen::_on_start_body_entered() {
  // The head entered up to a frame after the line met the start beat: begin the recording that
  // far in, so it stays on the staff's time. A staff that waits (practice) starts it as it goes.
  if (pauta.waiting() && pauta.steps_waited() > 0) {
    music_held_ = true;
    return;
  }
  musica_nivel.play(std::max(0.0, tempo_.seconds_at(line_beat(pauta.position().x))));
}

void LevelScreen::_on_pauta_wait_started() {
  music_held_ = musica_nivel.playing();
  if (music_held_) musica_nivel.stop();
}

void LevelScreen::_on_pauta_wait_ended() {
  if (!music_held_) return;
  music_held_ = false;
  musica_nivel.play(std::max(0.0, tempo_.seconds_at(line_beat(pauta.position().x))));
}

double LevelScreen::line_beat(double staff_x) {
  return (-staff_x - kLevelLeadIn) / content::kUnitsPerQuarter;
}

void LevelScreen::frame_update(double dt) {
  // The staff moves by the game clock, the music plays by the sound card's clock. Where they
  // drift apart the staff, being the smaller correction, is moved towards the music: a few
  // percent of the smoothed drift every 1/60 s, past a dead band that covers the jitter of the
  // device's 5.3 ms periods. The constant offset between the two (device buffers, the order of
  // a frame's work) is measured over the first half second and left alone. Rates are per 1/60 s
  // of game time, so any display corrects alike. Headless both clocks are one and nothing moves.
  constexpr double kBaselineSeconds = 0.5;
  constexpr double kDeadBand = 0.008;  // seconds
  constexpr double kGain = 0.05;       // of the drift, per 1/60 s
  constexpr double kSmoothing = 0.9;   // of the old drift kept, per 1/60 s
  const double heard = musica_nivel.output_position();
  if (heard < 0 || !musica_nivel.playing() || pauta.vel == 0 || pauta.bpm == 0) {
    offset_sum_ = 0;
    offset_time_ = 0;
    drift_ = 0;
    return;
  }
  // Where the staff is drawn in this frame: it moves in fixed steps, the sound by the frame.
  const double drawn_x = pauta.position().x + pauta.draw_offset().x;
  const double offset = heard - tempo_.seconds_at(line_beat(drawn_x));
  if (offset_time_ + dt / 2 < kBaselineSeconds) {
    offset_sum_ += offset * dt;
    offset_time_ += dt;
    return;
  }
  const double steps = dt / engine::kFixedStep;
  const double kept = std::pow(kSmoothing, steps);
  drift_ = kept * drift_ + (1 - kept) * (offset - offset_sum_ / offset_time_);
  if (std::abs(drift_) <= kDeadBand) return;
  const double speed = pauta.vel * pauta.bpm;  // units per second
  pauta.nudge(kGain * steps * drift_ * speed);
}

void LevelScreen::_on_fim_jogo_body_entered(engine::Body& body) {
  player_375._on_fim_jogo_body_entered(body);
  tente_novamente._on_fim_jogo_body_entered();
}

void LevelScreen::describe(engine::Fields& out) const {
  out.push_back({"level", level});
  out.push_back({"title", score_->title});
  out.push_back({"bpm", pauta.bpm});
}

ComingSoonScreen::ComingSoonScreen(engine::Runtime& runtime, Game& game, std::string identifier,
                                   std::string title, std::string why)
    : engine::Screen(runtime, std::move(identifier)),
      fundo(*this, "fundo", "ui/fundo.svg", {1280, 720}),
      titulo(*this, "titulo", std::move(title)),
      aviso(*this, "aviso", std::move(why)),
      home(*this, "home", {240, 64}),
      sair(*this, game) {
  fundo.centered = false;
  titulo.set_position({640, 260});
  titulo.align = engine::Align::center;
  titulo.size = 56;
  titulo.font = engine::Font::bold;
  titulo.color = kInk;
  aviso.set_position({640, 330});
  aviso.align = engine::Align::center;
  aviso.size = 30;
  aviso.color = engine::Color{0.4f, 0.36f, 0.32f, 1};
  home.set_position({520, 400});
  style_button(home, game.text("botao_inicio"), 28);
  home.pressed.connect(lifetime(), [&game] {
    game.CONTROLADOR.level_iniciante = false;
    game.CONTROLADOR.level = true;
    game.transition.fade_to(kMainScreen);
  });
}

}  // namespace game
