#include "game/menus/privacy_notice.h"

#include <algorithm>

#include "game/look.h"

namespace game {

namespace {

using look::kInk;

constexpr double kTextSize = 20;     // em, units
constexpr double kScrollInset = 40;  // units between the panel's sides and the scroll area
constexpr double kScrollTop = 96;    // units from the panel's top
constexpr double kBarRoom = 22;      // units kept clear on the right for the scroll bar
constexpr engine::Vec2 kButton{260, 64};

}  // namespace

void lay_out_panel(engine::ColorRect& veu, engine::Sprite& fundo, engine::Label& titulo,
                   engine::Rect panel) {
  veu.blocks_touches = true;
  fundo.centered = false;
  fundo.set_position({panel.x, panel.y});
  titulo.set_position({panel.x + panel.w / 2, panel.y + 66});
  titulo.align = engine::Align::center;
  titulo.size = 34;
  titulo.font = engine::Font::bold;
  titulo.color = kInk;
}

// Said to a player: what is kept and where in words, never a folder's path (the README names
// the folders for those who look after the machine).
std::string privacy_notice_text(const Game& game) {
  return game.text("privacidade_texto") + "\n" + game.links.privacy_url;
}

NoticeText::NoticeText(engine::Node& parent, std::string name, std::string text_)
    : engine::Label(parent, std::move(name), std::move(text_)) {
  min_size = kMinSize;
}

TracklessScrollArea::TracklessScrollArea(engine::Node& parent, std::string name, engine::Vec2 size_)
    : engine::ScrollArea(parent, std::move(name), size_) {
  draw_track = false;
}

PrivacyNotice::PrivacyNotice(engine::Node& parent, const Game& game, std::string name)
    : engine::Node(parent, std::move(name)),
      veu(*this, "veu", {1280, 720}, engine::Color{0.05f, 0.04f, 0.08f, 0.35f}),
      fundo(*this, "fundo", "inicio/painel_lgpd.svg", {kPanel.w, kPanel.h}),
      titulo(*this, "titulo", game.text("privacidade_titulo")),
      rolagem(*this, "rolagem",
              {kPanel.w - 2 * kScrollInset, kPanel.h - kScrollTop - kButton.y - 40}),
      texto(rolagem.content, "LGPD", privacy_notice_text(game)),
      fechar_lgpd(*this, "fechar_lgpd", kButton) {
  lay_out_panel(veu, fundo, titulo,
                kPanel);  // while the notice is up nothing behind it takes a tap

  rolagem.set_position({kPanel.x + kScrollInset, kPanel.y + kScrollTop});
  texto.size = kTextSize;
  texto.color = kInk;
  texto.set_position({0, kTextSize});  // the first baseline, one em down
  fit_text();

  style_button(fechar_lgpd, game.text("botao_entendi"), 28);
  fechar_lgpd.set_position(
      {kPanel.x + (kPanel.w - kButton.x) / 2, kPanel.y + kPanel.h - kButton.y - 24});
  fechar_lgpd.pressed.connect(lifetime(), [this] { _on_fechar_lgpd_pressed(); });
  set_frame_update(true);
}

void PrivacyNotice::_on_fechar_lgpd_pressed() {
  hide();
  closed.raise();
}

void PrivacyNotice::fit_text() {
  texto.wrap_width = std::max(texto.min_size.x, rolagem.size.x - kBarRoom);
  // From the content's top to one line below the last baseline: room for the descenders and air.
  rolagem.content_height = texto.position().y + texto.drawn_size().y;
  rolagem.scroll_to(rolagem.scroll());  // a shorter text pulls the view back
}

void PrivacyNotice::frame_update(double) {
  fit_text();
}

}  // namespace game
