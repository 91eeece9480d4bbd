#include "game/levels/practice.h"

#include <algorithm>
#include <utility>

#include "game/play/layout.h"
#include "game/play/note_target.h"

namespace game {

namespace {
constexpr double kSameOnset = 1e-6;  // units: notes this close start together
}  // namespace

Practice::Practice(engine::Runtime& runtime, Staff& staff) : runtime_(runtime), staff_(staff) {
  // Plain notes (cue notes) cost nothing when missed, so the staff does not wait for them.
  std::vector<std::pair<double, engine::ObjectId>> onsets;
  for (engine::Node* child : staff.children()) {
    const auto* note = dynamic_cast<const NoteTarget*>(child);
    if (note && note->note_kind() == NoteKind::penalty) {
      onsets.emplace_back(note->position().x, note->id());
    }
  }
  std::sort(onsets.begin(), onsets.end());
  std::vector<double> stops;
  for (const auto& [x, id] : onsets) {
    if (stops.empty() || x - stops.back() > kSameOnset) {
      stops.push_back(x);
      notes_.emplace_back();
    }
    notes_.back().push_back(id);
  }
  staff.set_stops(std::move(stops), layout::kReadingX);
  runtime.add_fixed_update(life_, [this](double) { step(); });
}

void Practice::step() {
  if (!staff_.waiting() || staff_.next_stop() >= notes_.size()) return;
  for (const engine::ObjectId id : notes_[staff_.next_stop()]) {
    const auto* note = dynamic_cast<const NoteTarget*>(runtime_.find(id));
    if (note && note->hits() == 0) return;
  }
  staff_.go_on();
}

}  // namespace game
