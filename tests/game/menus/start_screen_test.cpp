// The start screen with a stand-in main screen: its three states, the support panel's copy of the
// Pix key, and the direct change to the main screen 1.0 s after the start button.

#include "game/menus/start_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_system.h"
#include "support/case_printer.h"
#include "support/game_fixture.h"

namespace {

using testsupport::PrintTo;

using game::StartScreen;

// The text as the button stores it, with six check marks and no space. What is drawn differs, so
// tests of the stored text and of the canvas need different strings.
constexpr const char* kCopied = "✅✅✅✅✅✅Chave Pix copiada com sucesso!";

// A platform whose clipboard refuses every copy, but says it was asked.
class RefusingSystem : public headless::RecordingSystem {
 public:
  // The base class records the text and the count before the refusal, so a test can see what was
  // asked for while the caller is told that it failed.
  bool copy_to_clipboard(std::string_view text) override {
    RecordingSystem::copy_to_clipboard(text);
    return false;
  }
};

class StartScreenTest : public testsupport::GameTest {
 protected:
  // The system and the key are set before enter(), because the start screen is built from game at
  // that point. The main screen is a plain engine::Screen under the real identifier, enough to see
  // that the change took place.
  StartScreenTest() {
    runtime.set_system(sys);
    game.links.pix_key = "doacoes@exemplo.org";  // not the built-in example: the setting is read
    auto& registry = runtime.screens().registry();
    registry.add(game::kStartScreen,
                 [this](engine::Runtime& rt) { return std::make_unique<StartScreen>(rt, game); });
    registry.add(game::kMainScreen, [](engine::Runtime& rt) {
      return std::make_unique<engine::Screen>(rt, game::kMainScreen);
    });
    enter(game::kStartScreen);
  }
  // The cast throws std::bad_cast once another screen is current, so after a change only current()
  // may be used.
  StartScreen& start() { return dynamic_cast<StartScreen&>(*runtime.screens().current()); }
  std::string current() { return runtime.screens().current()->identifier(); }
  // A finger down and up on the middle of a button, as the player would touch it.
  void tap(const engine::TouchButton& b) {
    const engine::Rect r = b.global_rect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    runtime.push_input(engine::PointerInput{engine::PointerInput::Phase::down, 1, at});
    runtime.push_input(engine::PointerInput{engine::PointerInput::Phase::up, 1, at});
    frames(1);
  }

  RefusingSystem sys;
};

// One row of the state table: the taps that lead to a state and what must be visible in it. The
// single panel_shown flag covers both the panel and its close button.
struct StateCase {
  const char* name;
  std::vector<const char*> taps;  // buttons touched in order, by name
  bool start_shown, support_shown, panel_shown, loading_shown;
};

class StartScreenStates : public StartScreenTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  // Cases give buttons by name because their values are made before any screen exists. A name that
  // matches none of the three tests gives Apoie, so a mistyped name would tap that button without
  // an error.
  engine::TouchButton& button(const std::string& name) {
    StartScreen& s = start();
    if (name == "IniciarApp") return s.IniciarApp;
    if (name == "ApoiarProjeto") return s.ApoiarProjeto;
    if (name == "FecharPropaganda") return s.FecharPropaganda;
    return s.Propaganda.Apoie;
  }
};

TEST_P(StartScreenStates, ShowsWhatEachStateOffers) {
  const StateCase& c = GetParam();
  for (const char* name : c.taps) tap(button(name));
  StartScreen& s = start();
  EXPECT_EQ(s.IniciarApp.visible_in_tree(), c.start_shown);
  EXPECT_EQ(s.ApoiarProjeto.visible_in_tree(), c.support_shown);
  EXPECT_EQ(s.Propaganda.visible_in_tree(), c.panel_shown);
  EXPECT_EQ(s.FecharPropaganda.visible_in_tree(), c.panel_shown);
  EXPECT_EQ(s.carregando.visible_in_tree(), c.loading_shown);
  // Each tap takes one frame, so even the case that touches the start button is far from the end
  // of its one-second wait.
  EXPECT_EQ(current(), game::kStartScreen);
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartScreenStates,
    ::testing::Values(
        StateCase{"entered_choosing", {}, true, true, false, false},
        StateCase{"support_opens_the_panel", {"ApoiarProjeto"}, false, false, true, false},
        StateCase{"closing_brings_the_buttons_back",
                  {"ApoiarProjeto", "FecharPropaganda"},
                  true,
                  true,
                  false,
                  false},
        StateCase{"start_shows_loading", {"IniciarApp"}, false, false, false, true},
        StateCase{"copying_keeps_the_panel", {"ApoiarProjeto", "Apoie"}, false, false, true, false},
        // The panel covers the spot: the hidden start button is out of reach.
        StateCase{"start_is_out_of_reach_behind_the_panel",
                  {"ApoiarProjeto", "IniciarApp"},
                  false,
                  false,
                  true,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartScreenTest, TheLoadingLabelIsHiddenOnEntryWhateverTheLayoutSays) {
  // This second screen is built by hand, outside the registry, so that its state can be seen
  // between construction and enter(). The label starts visible, and entering is what hides it.
  StartScreen screen(runtime, game);
  EXPECT_TRUE(screen.carregando.visible());
  screen.enter();
  EXPECT_FALSE(screen.carregando.visible());
}

TEST_F(StartScreenTest, TheMainScreenComesOneSecondAfterStartAndNotBefore) {
  start()._on_IniciarApp_pressed();
  // Two long frames split the second exactly: at 0.99 s the start screen must still be there, and
  // another 0.01 s completes the 1.0 s.
  runtime.run_frame(0.99);
  EXPECT_EQ(current(), game::kStartScreen);
  EXPECT_TRUE(start().carregando.visible_in_tree());
  runtime.run_frame(0.01);
  EXPECT_EQ(current(), game::kMainScreen);
}

TEST_F(StartScreenTest, TheMainScreenComesDirectlyWithoutTheFade) {
  start()._on_IniciarApp_pressed();
  frames(60);
  EXPECT_EQ(current(), game::kMainScreen);
  // An empty target, a still animation and a hidden cover together show that the change did not go
  // through the transition.
  EXPECT_TRUE(game.transition.next_path.empty());
  EXPECT_FALSE(game.transition.anin.is_playing());
  EXPECT_FALSE(game.transition.cobertura.visible_in_tree());
}

TEST_F(StartScreenTest, ApoieCopiesTheKeyEachTimeAndSaysSoEvenWhenTheCopyIsRefused) {
  engine::TouchButton& apoie = start().Propaganda.Apoie;
  tap(start().ApoiarProjeto);
  // Checked before the first copy, since otherwise the later comparison with the confirmation
  // could pass without any change.
  EXPECT_NE(apoie.text, kCopied);
  EXPECT_FALSE(apoie.text.empty());
  tap(apoie);
  EXPECT_EQ(sys.copies, 1);
  EXPECT_EQ(sys.clipboard, "doacoes@exemplo.org");
  EXPECT_EQ(apoie.text, kCopied);
  // By now the button shows the confirmation, so this second tap also proves that the key is
  // copied and not the button's own text.
  tap(apoie);
  EXPECT_EQ(sys.copies, 2);
  EXPECT_EQ(sys.clipboard, "doacoes@exemplo.org");
  EXPECT_EQ(apoie.text, kCopied);
}

// The button keeps the confirmation as its text, and shows it as one check mark and the words.
TEST_F(StartScreenTest, TheConfirmationShowsOneCheckMarkAndTheWords) {
  tap(start().ApoiarProjeto);
  tap(start().Propaganda.Apoie);
  headless::RecordingCanvas canvas;
  // Drawing needs no further frame, and the last check makes sure that it leaves the stored text
  // as it was.
  runtime.draw(canvas);
  EXPECT_TRUE(canvas.drew_text("✅ Chave Pix copiada com sucesso!"));
  EXPECT_FALSE(canvas.drew_text(kCopied));
  EXPECT_EQ(start().Propaganda.Apoie.text, kCopied);
}

TEST_F(StartScreenTest, TheConfirmationStaysWhenThePanelIsClosedAndOpenedAgain) {
  StartScreen& s = start();
  tap(s.ApoiarProjeto);
  tap(s.Propaganda.Apoie);
  tap(s.FecharPropaganda);
  EXPECT_TRUE(s.IniciarApp.visible_in_tree());
  tap(s.ApoiarProjeto);
  EXPECT_TRUE(s.Propaganda.visible_in_tree());
  EXPECT_EQ(s.Propaganda.Apoie.text, kCopied);
  // Closing and opening the panel again must not copy anew, so the count stays at the one real
  // tap.
  EXPECT_EQ(sys.copies, 1);
}

TEST_F(StartScreenTest, ThePanelShowsTheKeyItCopies) {
  const game::SupportPanel& panel = start().Propaganda;
  EXPECT_EQ(panel.pix_key, "doacoes@exemplo.org");
  // The label may have other words around the key, so the key is searched for instead of compared
  // with the whole text.
  EXPECT_NE(panel.chave.text.find("doacoes@exemplo.org"), std::string::npos);
}

TEST_F(StartScreenTest, LeavingDuringTheWaitDropsTheChange) {
  runtime.screens().registry().add("cenas/outra", [](engine::Runtime& rt) {
    return std::make_unique<engine::Screen>(rt, "cenas/outra");
  });
  start()._on_IniciarApp_pressed();
  enter("cenas/outra");
  // The 90 frames are 1.5 s, well past the 1.0 s wait, so a change still pending from the screen
  // that was left would show.
  frames(90);
  EXPECT_EQ(current(), "cenas/outra");
}

}  // namespace
