#include "game/piano/sounding_keyboard.h"

#include <algorithm>

namespace game {

namespace {
// Where a black key's centre sits past the boundary of the white keys around it, in white-key
// widths: C# and F# lean left, D# and A# lean right, as on a real keyboard.
double black_lean(int midi) {
  switch (midi % 12) {
    case 1: return -0.10;  // C#
    case 3: return 0.10;   // D#
    case 6: return -0.12;  // F#
    case 8: return 0.0;    // G#
    default: return 0.12;  // A#
  }
}
constexpr double kBlackWidth = 0.58;   // of a white key's width
constexpr double kBlackLength = 0.63;  // of a white key's length
}  // namespace

std::string key_label(int pitch, bool as_flat, bool with_octave) {
  static constexpr const char* kSyllables[7] = {"dó", "ré", "mi", "fá", "sol", "lá", "si"};
  static constexpr int kStepOfPc[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  const int midi = kPitches.at(pitch).midi;
  int named = midi;
  if (kPitches[pitch].black && as_flat) ++named;  // D-flat is named from D
  std::string out = kSyllables[kStepOfPc[named % 12]];
  if (kPitches[pitch].black) out += as_flat ? "♭" : "♯";
  if (with_octave) out += std::to_string(named / 12 - 1);
  return out;
}

SoundingKeyboard::SoundingKeyboard(engine::Node& parent, std::string name, engine::Vec2 size)
    : engine::Node(parent, std::move(name)), teclas_brancas(*this, "teclas_brancas"),
      teclas_sustenido(*this, "teclas_sustenido"), teclas_bemol(*this, "teclas_bemol"),
      size_(size) {
  int whites = 0;
  for (const PitchInfo& p : kPitches) whites += p.black ? 0 : 1;
  const double w = size.x / whites;
  int white_index = 0;
  for (int i = 0; i < kPitchCount; ++i) {
    if (!kPitches[i].black) {
      add_button(teclas_brancas, i, {white_index * w, 0, w, size.y}, key_label(i, false, false));
      ++white_index;
      continue;
    }
    // A black key stands over the boundary between the white keys below and above it.
    const double centre = (white_index + black_lean(kPitches[i].midi)) * w;
    const engine::Rect r{centre - kBlackWidth * w / 2, 0, kBlackWidth * w, kBlackLength * size.y};
    add_button(teclas_sustenido, i, r, key_label(i, false, false));
    add_button(teclas_bemol, i, r, key_label(i, true, false));
  }
  teclas_bemol.hide();
}

void SoundingKeyboard::add_button(engine::Node& group, int pitch, engine::Rect r,
                                  std::string label) {
  auto& b = group.make_child<engine::TouchButton>(std::string(kPitches[pitch].key_name),
                                                  engine::Vec2{r.w, r.h});
  b.set_position({r.x, r.y});
  b.text = std::move(label);
  const bool black = kPitches[pitch].black;
  b.color = black ? engine::Color{0.08f, 0.08f, 0.1f, 1} : engine::Color{0.97f, 0.97f, 0.95f, 1};
  b.text_color = black ? engine::Color::white() : engine::Color{0.1f, 0.1f, 0.15f, 1};
  b.text_size = black ? 18 : 24;
  const std::int64_t source = -static_cast<std::int64_t>(b.id());
  b.pressed.connect(lifetime(), [this, pitch, source] { hold(pitch, source); });
  b.released.connect(lifetime(), [this, pitch, source] { let_go(pitch, source); });
  buttons_.emplace_back(pitch, &b);
}

engine::TouchButton* SoundingKeyboard::button(int pitch, const engine::Node& group) const {
  for (const auto& [p, b] : buttons_) {
    if (p == pitch && b->parent() == &group) return b;
  }
  return nullptr;
}

void SoundingKeyboard::key_input(int pitch, bool down, int source) {
  if (pitch < 0 || pitch >= kPitchCount) return;
  if (down) {
    hold(pitch, source);
  } else {
    let_go(pitch, source);
  }
}

void SoundingKeyboard::hold(int pitch, std::int64_t source) {
  auto& h = holders_[pitch];
  if (std::find(h.begin(), h.end(), source) != h.end()) return;
  h.push_back(source);
  if (h.size() == 1) key_pressed.raise(pitch);
}

void SoundingKeyboard::let_go(int pitch, std::int64_t source) {
  auto& h = holders_[pitch];
  const auto it = std::find(h.begin(), h.end(), source);
  if (it == h.end()) return;
  h.erase(it);
  if (h.empty()) key_released.raise(pitch);
}

}  // namespace game
