// The microphone setting: the player's choice in the settings store over the shipped default,
// applied to the platform's microphone; and the main screen's panel that switches it and shows
// how it stands, as drawn.

#include "game/menus/microphone_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/main_screen.h"
#include "platform/headless/recording_canvas.h"
#include "support/level_fixture.h"

namespace {

using State = engine::Microphone::State;

// A platform microphone that records what it is told, with or without a device.
class FakeMicrophone : public engine::Microphone {
 public:
  explicit FakeMicrophone(bool device) : device_(device) {}
  // Each request is recorded, even one that changes nothing, so tests can check both how often the
  // microphone was told and in what order.
  State switch_on(bool on) override {
    switches.push_back(on);
    // Off wins whatever the device. Without a device, only a request to switch on gives missing,
    // and a later request to switch off gives off again.
    state_ = !on ? State::off : device_ ? State::listening : State::missing;
    return state_;
  }
  State state() const override { return state_; }
  std::string device_name() const override { return device_ ? "USB Mic" : ""; }
  std::vector<bool> switches;

 private:
  bool device_;
  State state_ = State::off;
};

class MicrophoneTest : public testsupport::LevelTest {
 protected:
  MicrophoneTest() { game::register_screens(game); }
  // The reference belongs to the current screen, so it must not be used after another screen
  // replaces it. The cast result is not checked, so this only works while the main screen is the
  // one entered.
  game::MainScreen& open_main() {
    enter(game::kMainScreen);
    return *dynamic_cast<game::MainScreen*>(runtime.screens().current());
  }
  // A failed ASSERT leaves only this helper, not the test that called it. The test then goes on
  // without the touch, and its later failures follow from the first.
  void tap(engine::TouchButton& b) {
    ASSERT_TRUE(b.visible_in_tree()) << b.name() << " cannot be reached";
    runtime.push_input(engine::ButtonInput{b.id(), true});
    runtime.push_input(engine::ButtonInput{b.id(), false});
    frames(1);
  }
  // The whole text must match: "USB Mic" alone would not be found when the panel draws it after a
  // state and a colon.
  bool drawn(const std::string& text) {
    const auto texts = frame_texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

TEST_F(MicrophoneTest, TheChoiceIsOffByDefaultAndKeptInTheSettingsStore) {
  FakeMicrophone mic(true);
  game.microfone.attach(mic);
  EXPECT_FALSE(game.microfone.on());
  // Attaching passes the setting on at once, so the microphone gets an explicit off even though
  // nobody has chosen yet.
  EXPECT_EQ(mic.switches, std::vector<bool>{false});
  game.microfone.set(true);
  EXPECT_EQ(mic.switches, (std::vector<bool>{false, true}));
  EXPECT_EQ(game.microfone.state(), State::listening);
  // The file is read straight after set(true), with no save call between them, so set() itself
  // must write the choice.
  const auto file = data.read(game::kUserSettingsFile, 1 << 20);
  ASSERT_EQ(file.status, engine::ReadResult::Status::ok);
  EXPECT_NE(file.bytes.find("\"microfone\": 1"), std::string::npos) << file.bytes;
  // The next start reads it back, over a shipped default of off; and the player's "off" stands
  // over a shipped "on".
  game::MicrophoneSetting next(data, log);
  EXPECT_TRUE(next.on());
  next.set(false);
  game::MicrophoneSetting third(data, log);
  // The default arrives after the stored choice was read and must not replace it. This needs a
  // stored "off" to differ from no choice at all, or true would win here.
  third.set_default(true);
  EXPECT_FALSE(third.on());
}

TEST_F(MicrophoneTest, TheShippedDefaultHoldsUntilThePlayerChooses) {
  game.microfone.set_default(true);
  FakeMicrophone mic(true);
  game.microfone.attach(mic);
  // The default was set before attaching, so the microphone hears true as its first and only
  // request, with no off before it.
  EXPECT_EQ(mic.switches, std::vector<bool>{true});
  EXPECT_EQ(game.microfone.state(), State::listening);
}

TEST_F(MicrophoneTest, ThePanelSwitchesItOnAndShowsWhatItHears) {
  FakeMicrophone mic(true);
  game.microfone.attach(mic);
  auto& m = open_main();
  EXPECT_FALSE(m.ajustes_microfone.visible_in_tree());
  m.LGPD.hide();
  tap(m.microfone);
  ASSERT_TRUE(m.ajustes_microfone.visible_in_tree());
  EXPECT_TRUE(drawn(game.text("microfone_desligado")));
  tap(m.ajustes_microfone.ligar_microfone);
  EXPECT_TRUE(game.microfone.on());
  EXPECT_TRUE(drawn(game.text("microfone_ouvindo") + ": USB Mic"));
  EXPECT_FALSE(m.ajustes_microfone.ligar_microfone.visible_in_tree());
  EXPECT_TRUE(m.ajustes_microfone.desligar_microfone.visible_in_tree());
  // A note heard shows by its name while it sounds.
  runtime.push_input(engine::KeyInput{5, true, engine::kMicrophoneKeys});
  // Key 5 from the microphone's keys is drawn as dó4. Releasing the same key from the same source
  // takes the text away.
  EXPECT_TRUE(drawn(game.text("microfone_nota") + " dó4"));
  runtime.push_input(engine::KeyInput{5, false, engine::kMicrophoneKeys});
  EXPECT_FALSE(drawn(game.text("microfone_nota") + " dó4"));
  tap(m.ajustes_microfone.desligar_microfone);
  EXPECT_EQ(mic.switches.back(), false);
  EXPECT_TRUE(drawn(game.text("microfone_desligado")));
  tap(m.ajustes_microfone.fechar_microfone);
  EXPECT_FALSE(m.ajustes_microfone.visible_in_tree());
}

TEST_F(MicrophoneTest, WithoutADeviceThePanelSaysNoMicrophoneWasFoundAndTheGameGoesOn) {
  FakeMicrophone mic(false);
  game.microfone.attach(mic);
  auto& m = open_main();
  m.LGPD.hide();
  tap(m.microfone);
  tap(m.ajustes_microfone.ligar_microfone);
  // Switching on was asked for but no device answered, so the panel has to follow the reported
  // state and not just the player's choice.
  EXPECT_EQ(game.microfone.state(), State::missing);
  EXPECT_TRUE(drawn(game.text("microfone_nenhum")));
  EXPECT_FALSE(drawn(game.text("microfone_nota") + " dó4"));
  tap(m.ajustes_microfone.fechar_microfone);
  // The levels button is shown by hand because tap() refuses a button that is not visible in the
  // tree.
  m.levels.show();
  tap(m.levels);
  frames(60);
  EXPECT_TRUE(m.container_level.visible_in_tree());
}

}  // namespace
