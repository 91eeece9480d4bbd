// A MIDI port's lane: a note-on goes to the sound at once on the port's thread, and every key
// reaches the main thread in order, through a ring that counts what it had to drop.

#include "platform/sdl/midi_lane.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MidiLane, NoteOnsSoundAtOnceOnThePortsThreadAndEveryKeyReachesTheGameInOrder) {
  std::vector<int> started;  // written on the port's thread, read after it has ended
  std::thread::id started_on;
  sdl::MidiLane lane([&](int pitch) {
    started.push_back(pitch);
    started_on = std::this_thread::get_id();
  });
  std::thread port([&] {
    const std::vector<std::vector<unsigned char>> messages = {
        {0x90, 60, 100}, {0xB0, 64, 127}, {0x90, 55, 90}, {0x80, 60, 0}, {0x90, 55, 0}};
    for (const auto& m : messages) lane.receive(m);
  });
  const std::thread::id port_id = port.get_id();
  port.join();
  EXPECT_EQ(started, (std::vector<int>{5, 0}));  // note-ons only; a pedal is no key
  EXPECT_EQ(started_on, port_id);
  std::vector<sdl::MidiKey> keys;
  lane.take(keys);
  ASSERT_EQ(keys.size(), 4u);
  const bool down[] = {true, true, false, false};
  const int pitch[] = {5, 0, 5, 0};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(keys[i].pitch, pitch[i]) << i;
    EXPECT_EQ(keys[i].down, down[i]) << i;
  }
  EXPECT_EQ(lane.take_lost(), 0u);
}

TEST(MidiLane, AGameThatFallsFarBehindLosesTheOverflowAndIsToldOnce) {
  int sounded = 0;
  sdl::MidiLane lane([&](int) { ++sounded; });
  const std::vector<unsigned char> note_on = {0x90, 60, 100};
  for (int i = 0; i < 600; ++i) lane.receive(note_on);
  EXPECT_EQ(sounded, 600) << "the sound never waits for the ring";
  std::vector<sdl::MidiKey> keys;
  lane.take(keys);
  EXPECT_EQ(keys.size(), 512u);
  EXPECT_EQ(lane.take_lost(), 88u);
  EXPECT_EQ(lane.take_lost(), 0u);
}

}  // namespace
