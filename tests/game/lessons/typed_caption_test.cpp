// A typed caption on a screen of its own: how far it types under the shared limit, how long its
// text stays on screen (as drawn), the tap that ends it, and the stop that silences it.

#include "game/lessons/typed_caption.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/headless/recording_canvas.h"
#include "support/case_printer.h"
#include "support/game_fixture.h"

namespace {

using testsupport::PrintTo;

constexpr const char* kHost = "cenas/teste_legenda";
constexpr const char* kLong = "Segure a tecla certa e ganhe muitos pontos, sempre!";

struct CaptionHost : engine::Screen {
  CaptionHost(engine::Runtime& rt, game::Game& game)
      : engine::Screen(rt, kHost), texto(*this, game, "texto") {
    texto.set_position({100, 200});
  }
  game::TypedCaption texto;
};

class CaptionTest : public testsupport::GameTest {
 protected:
  CaptionTest() {
    runtime.screens().registry().add(
        kHost, [this](engine::Runtime& rt) { return std::make_unique<CaptionHost>(rt, game); });
    enter(kHost);
    caption().text = kLong;
    caption().text_finish.connect(caption().lifetime(), [this] { ++reports; });
  }
  game::TypedCaption& caption() {
    return dynamic_cast<CaptionHost&>(*runtime.screens().current()).texto;
  }
  // Runs ticks by hand until the caption stops typing, at most `limit`; returns how many ran.
  int ticks_until_it_stops_typing(int limit) {
    int ticks = 0;
    caption().teste2.start();
    while (!caption().teste2.stopped() && ticks < limit) {
      caption().teste2.timeout.raise();
      longest = std::max(longest, caption().visible_characters);
      ++ticks;
    }
    return ticks;
  }
  // One frame, drawn: the text the caption drew, or "" when it drew none.
  std::string frame() {
    headless::RecordingCanvas canvas;
    runtime.run_frame(1.0 / 60, &canvas);
    for (const auto& c : canvas.calls) {
      if (c.kind == headless::RecordingCanvas::Call::Kind::text) return c.what;
    }
    return "";
  }
  int reports = 0;
  int longest = 0;
};

TEST_F(CaptionTest, WithTheLimit40ItStopsTypingAtTheThirtyNinthTickShowingAtMost38) {
  ctl.max_charaters = 40;
  EXPECT_EQ(caption().visible_characters, 0);  // nothing before it starts
  EXPECT_EQ(ticks_until_it_stops_typing(100), 39);
  EXPECT_EQ(longest, 38);
  EXPECT_EQ(caption().visible_characters, 38);  // and it stays, to be read
  EXPECT_EQ(reports, 0);
}

struct StayCase {
  const char* name;
  const char* text;
  std::int64_t limit;
  const char* seen;  // the most of the text that ever shows
};

class CaptionStays : public CaptionTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(CaptionStays, ItsTypedTextStaysLongEnoughToReadThenVanishesAndReports) {
  const StayCase& c = GetParam();
  caption().text = c.text;
  ctl.max_charaters = c.limit;
  caption().teste2.start();
  const std::string seen = c.seen;
  int whole = 0;  // frames with the whole of what shows drawn
  int typing = 0;
  std::string last;
  for (int f = 0; f < 60 * 15 && reports == 0; ++f) {
    last = frame();
    if (last == seen) ++whole;
    if (!last.empty() && last != seen) ++typing;
    EXPECT_EQ(seen.rfind(last, 0), 0u) << "drew '" << last << "'";
  }
  EXPECT_EQ(reports, 1);
  std::int64_t code_points = 0;
  for (unsigned char ch : seen) code_points += (ch & 0xC0) != 0x80 ? 1 : 0;
  // Whole on screen for 1 s and 60 ms a character after the limit's tick, and before it for the
  // ticks that were left when the text was out; a few frames either way.
  const double read = 1.0 + 0.06 * static_cast<double>(code_points);
  const double before = 0.06 * static_cast<double>(c.limit - 1 - code_points);
  EXPECT_GE(whole, (read + before) * 60 - 4) << whole << " frames";
  EXPECT_LE(whole, (read + before) * 60 + 4) << whole << " frames";
  EXPECT_GT(typing, 0);
  EXPECT_EQ(frame(), "");  // gone
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionStays,
    ::testing::Values(StayCase{"short_under_a_long_limit", "Dó ré mi!!", 40, "Dó ré mi!!"},
                      StayCase{"cut_at_the_limit", kLong, 40,
                               "Segure a tecla certa e ganhe muitos po"},
                      StayCase{"exactly_the_limit", "Você tem 5 vidas.", 19, "Você tem 5 vidas."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptionTest, ATapOnTheTextEndsItAtOnce) {
  ctl.max_charaters = 60;
  caption().teste2.start();
  for (int f = 0; f < 60 * 4 && !caption().teste2.stopped(); ++f) frame();
  frame();
  ASSERT_EQ(frame(), kLong);
  // The tap lands on the text: on its first letters' line, and on its end.
  const engine::Vec2 at = caption().global_position();
  EXPECT_EQ(runtime.hit(at + engine::Vec2{5, -10}), &caption().toque);
  EXPECT_EQ(runtime.hit(at + engine::Vec2{caption().drawn_size().x - 5, -10}), &caption().toque);
  EXPECT_EQ(runtime.hit(at + engine::Vec2{-40, -10}), nullptr);
  runtime.push_input(
      engine::PointerInput{engine::PointerInput::Phase::down, 1, at + engine::Vec2{5, -10}});
  runtime.push_input(
      engine::PointerInput{engine::PointerInput::Phase::up, 1, at + engine::Vec2{5, -10}});
  EXPECT_EQ(frame(), "");
  EXPECT_EQ(reports, 1);
  frames(600);
  EXPECT_EQ(reports, 1);
}

TEST_F(CaptionTest, ALimitOfTwoOrLessReportsAtTheFirstTickShowingNothing) {
  for (std::int64_t limit : {2, 0}) {
    reports = 0;
    ctl.max_charaters = limit;
    caption().teste2.timeout.raise();
    EXPECT_EQ(reports, 1) << limit;
    EXPECT_EQ(caption().visible_characters, 0);
  }
}

TEST_F(CaptionTest, ACaptionStoppedWhileTypingOrReadingNeverReports) {
  for (const bool reading : {false, true}) {
    enter(kHost);  // a fresh caption
    reports = 0;
    caption().text = "Dó ré mi!!";
    caption().text_finish.connect(caption().lifetime(), [this] { ++reports; });
    ctl.max_charaters = 14;
    caption().teste2.start(0.1);
    frames(reading ? 90 : 30);
    EXPECT_EQ(caption().leitura.stopped(), !reading);
    const int shows = caption().visible_characters;
    caption().stop();
    frames(600);
    EXPECT_EQ(reports, 0) << reading;
    EXPECT_EQ(caption().visible_characters, shows);
    EXPECT_FALSE(caption().toque.visible());
  }
}

}  // namespace
