/*
 * Shows whether the microphone is off, listening or missing, offers a button to turn it on or off,
 * and names the key it hears. The button handlers act on game_.microfone; its changed signal and
 * each call to heard lead to refresh, which rewrites the words, the colour and the visible parts
 * from the microphone's present state. What the panel itself remembers between calls is heard_,
 * the pitch on show.
 */
#include "game/menus/microphone_panel.h"

#include "game/look.h"
#include "game/menus/privacy_notice.h"
#include "game/piano/sounding_keyboard.h"

namespace game {

namespace {

using look::kInk;
using State = engine::Microphone::State;

constexpr double kInset = 44;  // units between the panel's sides and its texts
constexpr engine::Vec2 kButton{200, 64};
constexpr engine::Color kListening{0.13f, 0.45f, 0.2f, 1};
constexpr engine::Color kMissing{0.7f, 0.2f, 0.12f, 1};

void style_text(engine::Label& l, double size, double width) {
  l.size = size;
  l.color = kInk;
  l.wrap_width = width;
  l.max_lines = 3;
  // A long text may shrink to three quarters of its size: the explanation, set at 21, goes down to
  // 15.75.
  l.min_fit_size = size * 0.75;
}

// What the microphone does, its range in the keys' own note names ("sol3", "G3").
std::string explanation(const Game& game) {
  // Pitches count from 0, so the highest key is kPitchCount - 1. Both labels carry the octave
  // whatever the player's key label setting says, since a range without octaves would be
  // ambiguous.
  const NoteNames names = game.note_names();
  const std::string low = key_label(0, false, /*with_octave=*/true, names);
  const std::string high = key_label(kPitchCount - 1, false, /*with_octave=*/true, names);
  return content::Translations::fill(game.text_with("microfone_explica", "de", low), "ate", high);
}

}  // namespace

MicrophonePanel::MicrophonePanel(engine::Node& parent, Game& game, std::string name)
    : engine::Node(parent, std::move(name)),
      veu(*this, "veu", {1280, 720}, engine::Color{0.05f, 0.04f, 0.08f, 0.35f}),
      fundo(*this, "fundo", "inicio/painel_lgpd.svg", {kPanel.w, kPanel.h}),
      titulo(*this, "titulo", game.text("microfone_titulo")),
      explica(*this, "explica", explanation(game)),
      estado(*this, "estado"),
      nota(*this, "nota"),
      dica(*this, "dica", game.text("microfone_dica")),
      ligar_microfone(*this, "ligar_microfone", kButton),
      desligar_microfone(*this, "desligar_microfone", kButton),
      fechar_microfone(*this, "fechar_microfone", kButton),
      game_(game) {
  lay_out_panel(veu, fundo, titulo, kPanel);
  const double width = kPanel.w - 2 * kInset;
  style_text(explica, 21, width);
  explica.set_position({kPanel.x + kInset, kPanel.y + 120});
  style_text(estado, 24, width);
  estado.font = engine::Font::bold;
  estado.max_lines = 2;
  estado.set_position({kPanel.x + kInset, kPanel.y + 230});
  style_text(nota, 24, width);
  nota.max_lines = 1;
  nota.set_position({kPanel.x + kInset, kPanel.y + 300});
  style_text(dica, 18, width);
  dica.max_lines = 2;
  dica.set_position({kPanel.x + kInset, kPanel.y + 350});

  const double buttons_y = kPanel.y + kPanel.h - kButton.y - 24;
  style_button(ligar_microfone, game.text("microfone_ligar"), 26)
      .set_position({kPanel.x + kInset, buttons_y});
  // Shares the spot of ligar_microfone; refresh shows one of the two, so they never appear
  // together.
  style_button(desligar_microfone, game.text("microfone_desligar"), 26)
      .set_position({kPanel.x + kInset, buttons_y});
  style_button(fechar_microfone, game.text("botao_fechar"), 26)
      .set_position({kPanel.x + kPanel.w - kInset - kButton.x, buttons_y});
  ligar_microfone.pressed.connect(lifetime(), [this] { game_.microfone.set(true); });
  desligar_microfone.pressed.connect(lifetime(), [this] { game_.microfone.set(false); });
  fechar_microfone.pressed.connect(lifetime(), [this] { hide(); });
  game_.microfone.changed.connect(lifetime(), [this] { refresh(); });
  refresh();
}

void MicrophonePanel::refresh() {
  const bool on = game_.microfone.on();
  // The button follows on() while the words below follow state(), which has a case of its own for
  // no microphone found.
  ligar_microfone.set_visible(!on);
  desligar_microfone.set_visible(on);
  const State s = game_.microfone.state();
  switch (s) {
    case State::listening: {
      const std::string device = game_.microfone.device_name();
      estado.text = game_.text("microfone_ouvindo") + (device.empty() ? "" : ": " + device);
      estado.color = kListening;
      break;
    }
    case State::missing:
      estado.text = game_.text("microfone_nenhum");
      estado.color = kMissing;
      break;
    case State::off:
      estado.text = game_.text("microfone_desligado");
      estado.color = kInk;
      break;
  }
  // Forgets the key once listening stops; otherwise the old note would come back when listening
  // resumes.
  if (s != State::listening) heard_ = -1;
  nota.text = heard_ >= 0 ? game_.text("microfone_nota") + " " +
                                key_label(heard_, false, game_.settings.key_octave_labels,
                                          game_.note_names())
                          : "";
  nota.set_visible(s == State::listening);
}

// One key is shown at a time, the latest pressed. With 40 down, 42 down, 40 up, heard_ stays 42,
// because the release is not of the key on show; 42 up then clears it. An earlier key still held
// is not brought back.
void MicrophonePanel::heard(int pitch, bool down) {
  if (down) {
    heard_ = pitch;
  } else if (pitch == heard_) {
    heard_ = -1;
  }
  refresh();
}

}  // namespace game
