#include "game/levels/hino_screen.h"

#include <cmath>

#include "content/staff_layout.h"
#include "game/levels/level_music.h"
#include "game/look.h"
#include "game/play/layout.h"
#include "game/play/note_target.h"
#include "game/play/pitch_table.h"

namespace game {

namespace {

constexpr double kLeadIn = 240;  // units from the reading line to the score's first beat
// The score moves at vel x bpm = 2.9 x 60 units per second: its tempo in quarter notes a minute.
constexpr double kBpm = 2.9 * 60 / 3;
constexpr const char* kMusic = "hino_001";

std::string prepare_hymn(engine::Runtime& rt, const content::Score& score) {
  const content::Marker* start = score.marker("start");
  rt.audio().prepare_music(
      kMusic, accompaniment_notes(score, content::TempoMap(start ? start->at : 0, kBpm)));
  return kMusic;
}

double length_units(const content::Score& score) {
  const content::Marker* stop = score.marker("stop");
  return (stop ? stop->at : score.length) * content::kUnitsPerQuarter;
}

}  // namespace

HinoScreen::HinoScreen(engine::Runtime& runtime, Game& game,
                       std::shared_ptr<const content::Score> score)
    : engine::Screen(runtime, kId),
      fundo(*this, "fundo", "ui/fundo.svg", {1280, 720}),
      titulo(*this, "titulo", game.text_with("hino_titulo", "titulo", score->title)),
      pauta(*this, game, "pauta"),
      partitura(*this, "partitura", prepare_hymn(runtime, *score),
                {length_units(*score), layout::kHeadBottom - layout::kHeadTop},
                {length_units(*score), 0}),
      quadro(partitura, "quadro"),
      desenho(quadro, "desenho", score->melody(), kLeadIn),
      player_375(*this, game),
      home(*this, game),
      sair(*this, game),
      game_(game),
      score_(std::move(score)) {
  fundo.centered = false;
  titulo.set_position({40, 60});
  titulo.size = 30;
  titulo.font = engine::Font::bold;
  titulo.color = look::kInk;
  titulo.fit_width = 480;  // left of the buttons
  titulo.min_fit_size = 18;
  home.set_position({560, 24});  // its two buttons end left of the volume controls
  // The score area's left edge is its first beat; its notes ride on it. The engraving's frame
  // puts the first beat there and the staff's lines where a level has them.
  partitura.set_position({layout::kReadingX + kLeadIn, layout::kHeadTop});
  quadro.set_position({-(layout::kReadingX + kLeadIn), -layout::kHeadTop});
  pauta.engraving = &desenho.engraving();
  desenho.fade_before_margin(widest_key_signature(score_->melody()));
  partitura.stop_shape.set_position({0, (layout::kHeadBottom - layout::kHeadTop) / 2});
  partitura.hino_001.set_volume_db(-3);
  for (const content::MelodyNote& m : content::melody_notes(*score_)) {
    const auto pitch = pitch_by_midi(m.midi);
    if (!pitch) continue;
    auto& note = partitura.make_child<NoteTarget>(
        game, "nota", *pitch, NoteKind::plain,
        engine::Vec2{m.beat * content::kUnitsPerQuarter, layout::note_y(m.midi) - layout::kHeadTop},
        engine::Vec2{m.beats * content::kUnitsPerQuarter - layout::kNoteGap, layout::kNoteHeight});
    note.drawn = false;  // the engraving draws the notes, on the staff
  }
}

void HinoScreen::enter() {
  game_.Global.curLevel = 1;
  game_.SAVE_SCORE.curLevel = 1;
  player_375.retangulo.show();
  player_375.Main.teclas_brancas.show();
  player_375.Main.teclas_sustenido.show();
  player_375.Main.set_octave_labels(game_.settings.key_octave_labels);
}

void HinoScreen::key_input(int key, bool down, int source) {
  player_375.Main.key_input(key, down, source);
}

}  // namespace game
