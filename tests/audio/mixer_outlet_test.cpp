// The keyboard outlet: voices on the keyboard bus whose sound the outlet holds are sounded there
// (the browser's audio thread) and run silent in the mixer, which still keeps their state; every
// start, stop and volume reaches the outlet, with the keyboard and master buses' gain.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/mixer.h"
#include "mixer_fixture.h"

namespace {

using audiotest::flat;
using audiotest::MixerTest;

class RecordingOutlet : public audio::Mixer::Outlet {
 public:
  bool holds(const std::string& sound) const override { return sound.starts_with("piano/"); }
  void play(engine::VoiceId v, const std::string& sound, double from, double db) override {
    said.push_back("play " + std::to_string(v) + " " + sound + " " + std::to_string(from) + " " +
                   std::to_string(db));
  }
  void stop(engine::VoiceId v) override { said.push_back("stop " + std::to_string(v)); }
  void set_volume_db(engine::VoiceId v, double db) override {
    said.push_back("volume " + std::to_string(v) + " " + std::to_string(db));
  }
  void set_gain_db(double db) override { said.push_back("gain " + std::to_string(db)); }
  std::vector<std::string> said;
};

class OutletTest : public MixerTest {
 protected:
  OutletTest() {
    mixer->add_sound("piano/C4", flat(0.5f, 4800));
    mixer->add_sound("sfx/erro", flat(0.25f, 4800));
    mixer->set_keyboard_outlet(&outlet);
  }
  bool silent(const std::vector<float>& out) {
    return std::all_of(out.begin(), out.end(), [](float s) { return s == 0; });
  }
  RecordingOutlet outlet;
};

TEST_F(OutletTest, AKeyVoiceSoundsInTheOutletAndRunsSilentHere) {
  EXPECT_EQ(outlet.said, (std::vector<std::string>{"gain 0.000000"}));  // told at once
  const engine::VoiceId v = mixer->create_voice("piano/C4", engine::kKeyboardBus);
  mixer->set_volume_db(v, -6);
  mixer->play(v, 0.01);
  EXPECT_TRUE(silent(render(256)));
  EXPECT_TRUE(mixer->playing(v));
  EXPECT_NEAR(mixer->position(v), 0.01 + 256.0 / 48000, 1e-3);  // its clock runs here all the same
  mixer->stop(v);
  mixer->stop(v);  // a second stop of a stopped voice tells nothing
  const engine::VoiceId again = mixer->create_voice("piano/C4", engine::kKeyboardBus);
  mixer->play(again, 0);
  mixer->destroy_voice(again);  // destroyed while it sounds: the outlet lets it go
  EXPECT_EQ(outlet.said, (std::vector<std::string>{
                             "gain 0.000000", "volume " + std::to_string(v) + " -6.000000",
                             "play " + std::to_string(v) + " piano/C4 0.010000 -6.000000",
                             "stop " + std::to_string(v),
                             "play " + std::to_string(again) + " piano/C4 0.000000 0.000000",
                             "stop " + std::to_string(again)}));
}

TEST_F(OutletTest, OtherBusesAndSoundsItLacksStayInTheMixer) {
  struct Case {
    const char* sound;
    int bus;
  };
  for (const Case& c : {Case{"piano/C4", engine::kMasterBus}, Case{"sfx/erro", engine::kKeyboardBus}}) {
    SCOPED_TRACE(c.sound);
    outlet.said.clear();
    const engine::VoiceId v = mixer->create_voice(c.sound, c.bus);
    mixer->play(v, 0);
    EXPECT_FALSE(silent(render(64)));
    EXPECT_TRUE(outlet.said.empty());
    mixer->destroy_voice(v);
    render(512);  // its release ramps out
  }
}

TEST_F(OutletTest, TheOutletHearsTheKeyboardAndMasterBusesTogether) {
  outlet.said.clear();
  mixer->set_bus_volume_db(engine::kKeyboardBus, -3);
  mixer->set_bus_volume_db(engine::kMusicBus, -20);  // not the keyboard's
  mixer->set_bus_volume_db(engine::kMasterBus, -2);
  EXPECT_EQ(outlet.said, (std::vector<std::string>{"gain -3.000000", "gain -5.000000"}));
}

}  // namespace
