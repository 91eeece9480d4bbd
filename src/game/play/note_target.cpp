#include "game/play/note_target.h"

#include "content/staff_layout.h"
#include "game/look.h"
#include "game/play/layout.h"
#include "game/play/miss_listener.h"
#include "game/play/pitch_table.h"

namespace game {

NoteTarget::NoteTarget(engine::Node& parent, Game& game, std::string name, int pitch, NoteKind kind,
                       engine::Vec2 at, engine::Vec2 size)
    : engine::Area(parent, std::move(name)),
      game_(game),
      pitch_(pitch),
      kind_(kind),
      shape_(*this, "shape", size) {
  set_position(at);
  // The shape is centred on its position; the note's span starts at the onset.
  shape_.set_position({size.x / 2, 0});
  const int midi = kPitches.at(pitch).midi;
  look.step = content::staff_step(midi);
  look.beats = (size.x + layout::kNoteGap) / content::kUnitsPerQuarter;
  look.accidental = kPitches[pitch].black ? Accidental::sharp : Accidental::none;
  look.cue = kind == NoteKind::plain;
  body_entered.connect(lifetime(), [this](engine::Body& b) { _on_body_entered(b); });
  body_exited.connect(lifetime(), [this](engine::Body& b) { _on_body_exited(b); });
  if (kind_ == NoteKind::plain) {
    set_screen_notice(true);
    screen_exited.connect(lifetime(), [this] { _on_screen_exited(); });
  }
}

NoteTarget::~NoteTarget() {
  if (heads_ > 0) game_.registry.leave_all(id());
}

void NoteTarget::_on_body_entered(engine::Body& body) {
  game_.registry.registry_enter(body, pitch_, *this);
  ++heads_;
}

void NoteTarget::_on_body_exited(engine::Body& body) {
  Controlador& c = game_.CONTROLADOR;
  const bool unplayed = kind_ == NoteKind::penalty && c.acerto == 0;
  if (unplayed && !c.treino_on && !c.pratica_on) {
    c.vidas(-1);
    c.add_erros(-1);
  }
  c.acerto = 0;  // no event: the hits display keeps its number
  game_.registry.registry_leave(body, pitch_, *this);
  if (heads_ > 0) --heads_;
  // Shown and heard in training too: there the miss costs nothing, but the pupil still learns
  // where the note was.
  if (auto* head = dynamic_cast<MissListener*>(&body); head && unplayed) head->note_missed(pitch_);
}

void NoteTarget::_on_screen_exited() {
  queue_free();
}

bool NoteTarget::lit() const {
  // A little longer than a fixed step, so a held note glows steadily on any display.
  constexpr double kGlowSeconds = 0.1;
  return lit_at_ >= 0 && runtime().time() - lit_at_ < kGlowSeconds;
}

void NoteTarget::draw(engine::Canvas& canvas, const engine::DrawState& at) const {
  if (at.origin.x < -200 || at.origin.x > 1480) return;  // off screen
  if (lit()) {
    // A golden glow over the head (which stands at the onset, on the note's staff step).
    constexpr double kHeadWidth = 30, kHeadHeight = 22, kMargin = 6;
    canvas.rect({at.origin.x - kMargin, at.origin.y - kHeadHeight / 2 - kMargin / 2,
                 kHeadWidth + 2 * kMargin, kHeadHeight + kMargin},
                look::kHitGlow * at.tint);
  }
  if (!drawn) return;
  // The note stands on its staff step; the staff's bottom line is at the layout's height.
  const double bottom = at.origin.y - position().y + layout::kStaffBottomLine;
  draw_note(canvas, at.origin.x, bottom, look, engine::Color{0.12f, 0.12f, 0.16f, 1} * at.tint);
}

void NoteTarget::describe(engine::Fields& out) const {
  out.push_back({"pitch", std::string(kPitches.at(pitch_).pitch_name)});
  out.push_back({"penalty", kind_ == NoteKind::penalty});
  out.push_back({"length", length()});
  out.push_back({"hits", hits_});
}

}  // namespace game
