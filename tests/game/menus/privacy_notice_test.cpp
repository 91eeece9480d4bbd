// The privacy notice on a screen of its own, drawn on the recording canvas: closing, the notice
// text's minimum size and wrapping, the scroll bar without a track, and scrolling that follows the
// text's drawn height.

#include "game/menus/privacy_notice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/recording_canvas.h"
#include "support/game_fixture.h"

namespace {

constexpr const char* kHost = "cenas/teste_lgpd";

// A bare screen that holds nothing but the notice. The notice is a member built on the screen
// itself, so it lives and goes with the screen.
struct NoticeHost : engine::Screen {
  NoticeHost(engine::Runtime& rt, const game::Game& game)
      : engine::Screen(rt, kHost), LGPD(*this, game) {}
  game::PrivacyNotice LGPD;
};

class PrivacyNoticeTest : public testsupport::GameTest {
 protected:
  // The address is set before enter() because the factory builds the host, and with it the notice,
  // from game; one of the tests looks for this address in the notice text.
  PrivacyNoticeTest() {
    game.links.privacy_url = "https://exemplo.org/privacidade-do-jogo";
    runtime.screens().registry().add(
        kHost, [this](engine::Runtime& rt) { return std::make_unique<NoticeHost>(rt, game); });
    enter(kHost);
  }
  // The cast is to a reference, so it throws std::bad_cast if a screen other than the host is
  // current.
  game::PrivacyNotice& notice() {
    return dynamic_cast<NoticeHost&>(*runtime.screens().current()).LGPD;
  }
  // The canvas is cleared before each frame, so after the call it holds the drawing of the last
  // frame alone, however many frames ran.
  void drawn_frames(int n) {
    for (int i = 0; i < n; ++i) {
      canvas.clear();
      runtime.run_frame(1.0 / 60, &canvas);
    }
  }
  // Baselines (screen y) of the lines the notice text drew last frame.
  std::vector<double> text_baselines() {
    const game::NoticeText& t = notice().texto;
    std::vector<double> out;
    for (const auto& c : canvas.calls) {
      // A text call carries no mark of the notice here, so its lines are told apart by their left
      // edge and letter size. Both are compared exactly, and a text that differs in either is left
      // out.
      if (c.kind == headless::RecordingCanvas::Call::Kind::text &&
          c.rect.x == t.global_position().x && c.rect.h == t.size) {
        out.push_back(c.rect.y);
      }
    }
    return out;
  }
  // The pointers lead into canvas.calls, so they must be used before the canvas is cleared or
  // drawn on again.
  std::vector<const headless::RecordingCanvas::Call*> rects_of(engine::Color color) {
    std::vector<const headless::RecordingCanvas::Call*> out;
    for (const auto& c : canvas.calls) {
      if (c.kind == headless::RecordingCanvas::Call::Kind::rect && c.color == color) {
        out.push_back(&c);
      }
    }
    return out;
  }

  headless::RecordingCanvas canvas;
};

TEST_F(PrivacyNoticeTest, TheCloseButtonHidesTheNoticeAndRaisesClosedOnce) {
  int closed = 0;
  notice().closed.connect(notice().lifetime(), [&] { ++closed; });
  const engine::Rect r = notice().fechar_lgpd.global_rect();
  const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  // Both halves of the tap are queued before the one frame that follows, and that frame must
  // handle them in order.
  runtime.push_input(engine::PointerInput{engine::PointerInput::Phase::down, 1, at});
  runtime.push_input(engine::PointerInput{engine::PointerInput::Phase::up, 1, at});
  frames(1);
  EXPECT_FALSE(notice().visible());
  EXPECT_EQ(closed, 1);
}

// While the notice is up, a button anywhere behind it, on the panel or beside it, takes no tap.
TEST_F(PrivacyNoticeTest, WhileItIsUpNothingBehindItTakesATap) {
  engine::Node& root = *runtime.screens().current();
  // The buttons are made after the host's own notice and before the second one, so only the second
  // lies over them. That is why hiding it alone is enough to bring them back within reach.
  engine::TouchButton on_panel(root, "atras", {60, 60});
  on_panel.set_position({game::PrivacyNotice::kPanel.x + 10, game::PrivacyNotice::kPanel.y + 10});
  engine::TouchButton beside(root, "sair", {160, 56});
  beside.set_position({1096, 640});
  game::PrivacyNotice front(root, game, "frente");  // drawn after the buttons, over them
  for (const engine::TouchButton* b : {&on_panel, &beside}) {
    const engine::Rect r = b->global_rect();
    EXPECT_EQ(runtime.hit({r.x + r.w / 2, r.y + r.h / 2}), nullptr) << b->name();
  }
  const engine::Rect close = front.fechar_lgpd.global_rect();
  EXPECT_EQ(runtime.hit({close.x + close.w / 2, close.y + close.h / 2}), &front.fechar_lgpd);
  front.hide();
  EXPECT_EQ(runtime.hit({on_panel.position().x + 30, on_panel.position().y + 30}), &on_panel);
  // The point lies inside the button, which spans x 1096 to 1256 and y 640 to 696.
  EXPECT_EQ(runtime.hit({1100, 650}), &beside);
}

// No frame runs here, so the minimum must already hold after construction. With no text at all the
// drawn size is the minimum itself, 300 wide and 0 high.
TEST_F(PrivacyNoticeTest, TheTextTakesAtLeastThreeHundredByZeroFromItsCreation) {
  engine::Node holder(runtime, "holder");
  game::NoticeText empty(holder, "LGPD", "");
  EXPECT_EQ(empty.min_size, (engine::Vec2{300, 0}));
  EXPECT_EQ(empty.drawn_size(), (engine::Vec2{300, 0}));
}

TEST_F(PrivacyNoticeTest, TheTextWrapsToTheScrollAreaButNotBelowItsMinimum) {
  struct Case {
    double area_width, wrap_at_most, wrap_at_least;
  };
  // Up to 60 units may go to margins and the bar: an area of 540 must wrap between 480 and 540. An
  // area of 200 is narrower than the minimum, so the width must be exactly 300.
  for (const Case& c : {Case{540, 540, 480}, Case{400, 400, 340}, Case{200, 300, 300}}) {
    notice().rolagem.size.x = c.area_width;
    drawn_frames(1);
    EXPECT_LE(notice().texto.wrap_width, c.wrap_at_most) << c.area_width;
    EXPECT_GE(notice().texto.wrap_width, c.wrap_at_least) << c.area_width;
  }
}

TEST_F(PrivacyNoticeTest, TheScrollBarShowsItsThumbButNoTrack) {
  const engine::ScrollArea& area = notice().rolagem;
  EXPECT_FALSE(area.draw_track);
  drawn_frames(2);
  // With a text that fits, a missing track would prove nothing, so the test stops here unless the
  // content is taller than the area.
  ASSERT_GT(area.content_height, area.size.y);  // the long text needs the bar
  EXPECT_TRUE(rects_of(area.track_color).empty());
  const auto thumbs = rects_of(area.thumb_color);
  ASSERT_EQ(thumbs.size(), 1u);
  const engine::Rect viewport = area.global_rect();
  // The thumb must start in the right half of the area and end no further than its right edge.
  EXPECT_GT(thumbs[0]->rect.x, viewport.x + viewport.w / 2);
  EXPECT_LE(thumbs[0]->rect.right(), viewport.right());
}

TEST_F(PrivacyNoticeTest, ScrollingReachesTheLastLineAndFollowsAShorterText) {
  game::PrivacyNotice& n = notice();
  drawn_frames(2);
  // The offset is far past any real content, so the checks below also require the scrolling to
  // stop at the end of the text.
  n.rolagem.scroll_to(1e9);
  drawn_frames(1);
  const std::vector<double> lines = text_baselines();
  // Stopping here on too few lines also keeps lines.back() from being called on an empty list.
  ASSERT_GT(lines.size(), 10u);
  const engine::Rect viewport = n.rolagem.global_rect();
  const double last = lines.back();
  EXPECT_LT(last + 0.3 * n.texto.size, viewport.bottom());  // descenders in view
  EXPECT_GT(last, viewport.bottom() - 2 * n.texto.size);    // no empty screenful after it

  n.texto.text = "Nada é guardado.";
  // The offset still stands at the end of the long text when the short one comes in. It must go
  // back to 0, or the short text would be scrolled out of view.
  drawn_frames(2);
  EXPECT_LT(n.rolagem.content_height, n.rolagem.size.y);
  EXPECT_EQ(n.rolagem.scroll(), 0);
  EXPECT_TRUE(rects_of(n.rolagem.thumb_color).empty());
}

// It speaks to a player: the law, what is kept and the policy page, but no folder of the machine.
TEST_F(PrivacyNoticeTest, TheTextNamesTheLawAndThePolicyPageButNoFolder) {
  const std::string& text = notice().texto.text;
  for (const char* part : {"LGPD", "13.709/2018", "progresso",
                           "https://exemplo.org/privacidade-do-jogo", "Política de privacidade"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  for (const char* path : {"~/", ".local", ".cache", "/pauta", "share/"}) {
    EXPECT_EQ(text.find(path), std::string::npos) << path;
  }
}

}  // namespace
