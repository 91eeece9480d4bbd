#pragma once
// The privacy notice: a panel with the notice text in a scroll area and a close button, over a
// veil that keeps touches off the screen behind it. The main screen carries one as its object
// `LGPD`; closing it hides it and raises `closed`, on which the
// main screen shows its mode buttons. Closing is not remembered: every entry of the screen that
// carries it starts from its layout state. Main thread only.

#include <string>
#include <string_view>

#include "engine/signal.h"
#include "engine/widgets.h"
#include "game/game.h"

namespace game {

// The notice text: a wrapping label that takes at least 300 x 0 units from its creation.
class NoticeText : public engine::Label {
 public:
  NoticeText(engine::Node& parent, std::string name, std::string text);
  static constexpr engine::Vec2 kMinSize{300, 0};
};

// A scroll area whose scroll bars draw no track, only their thumb. Our scroll areas scroll
// vertically only and have a single, vertical bar: there is no horizontal bar to restyle.
class TracklessScrollArea : public engine::ScrollArea {
 public:
  TracklessScrollArea(engine::Node& parent, std::string name, engine::Vec2 size);
};

class PrivacyNotice : public engine::Node {
 public:
  // The text names the game's privacy page, game.links.privacy_url.
  PrivacyNotice(engine::Node& parent, const Game& game, std::string name = "LGPD");

  engine::ColorRect veu;  // dims the whole screen behind the panel and keeps touches off it
  engine::Sprite fundo;
  engine::Label titulo;
  TracklessScrollArea rolagem;
  NoticeText texto;  // inside rolagem.content
  engine::TouchButton fechar_lgpd;
  engine::Signal<> closed;

  void _on_fechar_lgpd_pressed();
  // Wraps the text to the scroll area's width and lets the area scroll to the end of the text as
  // it was last drawn. Runs every frame; call it after changing the text or the area.
  void fit_text();
  void frame_update(double dt) override;
  std::string_view kind() const override { return "PrivacyNotice"; }

  // Where the panel lies on the 1280 x 720 screen.
  static constexpr engine::Rect kPanel{330, 80, 620, 570};
};

// Lays out a panel over a veil, as the notice stands: the veil over the whole screen takes the
// touches, the board `fundo` fills `panel`, and the title stands centred near its top.
void lay_out_panel(engine::ColorRect& veu, engine::Sprite& fundo, engine::Label& titulo,
                   engine::Rect panel);

// The notice's wording, ending with the address of the full policy.
std::string privacy_notice_text(const Game& game);

}  // namespace game
