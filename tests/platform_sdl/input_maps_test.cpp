// How the SDL platform reads keys: computer keys by position and MIDI notes.

#include <gtest/gtest.h>

#include <set>

#include "platform/sdl/input.h"
#include "platform/sdl/midi_input.h"

namespace {

TEST(ComputerKeys, EachKeyboardKeyHasItsOwnComputerKeyBothWays) {
  std::set<int> codes;
  for (int pitch = 0; pitch < 25; ++pitch) {
    const SDL_Scancode code = sdl::scancode_for_key(pitch);
    codes.insert(code);
    EXPECT_EQ(sdl::key_for_scancode(code), pitch);
  }
  EXPECT_EQ(codes.size(), 25u);
  EXPECT_EQ(sdl::key_for_scancode(SDL_SCANCODE_F11), std::nullopt);  // F11 is fullscreen
  EXPECT_EQ(sdl::key_for_scancode(SDL_SCANCODE_SPACE), std::nullopt);
  EXPECT_STREQ(sdl::computer_key_label(0), "Z");   // G3
  EXPECT_STREQ(sdl::computer_key_label(5), "V");   // C4
  EXPECT_STREQ(sdl::computer_key_label(24), "T");  // G5
}

TEST(Midi, NotesOfTheKeyboardRangePressAndRelease) {
  struct Case {
    std::vector<unsigned char> message;
    std::optional<sdl::MidiKey> key;
  };
  const Case cases[] = {
      {{0x90, 60, 100}, sdl::MidiKey{5, true}},  // note-on C4
      {{0x93, 55, 1}, sdl::MidiKey{0, true}},    // any channel, G3
      {{0x90, 79, 64}, sdl::MidiKey{24, true}},  // G5
      {{0x80, 60, 0}, sdl::MidiKey{5, false}},   // note-off
      {{0x90, 60, 0}, sdl::MidiKey{5, false}},   // note-on at velocity 0 is a release
      {{0x90, 54, 100}, std::nullopt},           // below G3
      {{0x90, 80, 100}, std::nullopt},           // above G5
      {{0xB0, 64, 127}, std::nullopt},           // a pedal
      {{0x90, 60}, std::nullopt},                // cut short
  };
  for (const Case& c : cases) {
    const auto got = sdl::key_for_midi(c.message);
    ASSERT_EQ(got.has_value(), c.key.has_value()) << int(c.message[0]) << " " << int(c.message[1]);
    if (got) {
      EXPECT_EQ(got->pitch, c.key->pitch);
      EXPECT_EQ(got->down, c.key->down);
    }
  }
}

}  // namespace
