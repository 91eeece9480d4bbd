#pragma once
// Everything one run of the game needs without a window: the null platform, the runtime and the
// game's process-wide objects, with the game's screens registered. Main thread only.

#include <functional>
#include <memory>

#include "engine/data_dir.h"
#include "engine/runtime.h"
#include "game/game.h"
#include "platform/headless/memory_folder.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_log.h"
#include "platform/headless/recording_system.h"
#include "platform/posix/posix_assets.h"

namespace app {

struct HeadlessWorld {
  using MakeDataDir = std::function<std::unique_ptr<engine::DataDir>(engine::Log&)>;
  HeadlessWorld(const MakeDataDir& make_data_dir, bool echo_log);
  ~HeadlessWorld();

  headless::RecordingAudio audio;
  headless::RecordingLog log;
  headless::RecordingSystem system;
  std::unique_ptr<engine::DataDir> data;
  posix::PosixAssets assets;  // the data folder
  engine::Runtime runtime;
  game::Game game;
  // The teacher's pieces: pecas/ of a data directory on disk, else this folder in memory, where
  // tests plant files.
  headless::MemoryFolder memory_pieces;
  std::unique_ptr<engine::FileFolder> disk_pieces;
};

// Where data/ lies: $PAUTA_DATA_DIR, else beside the program (the build tree), else in its
// install prefix's share/pauta. Throws std::runtime_error when it is nowhere.
std::string data_dir();
// Reads the game's texts and settings from its bundled files.
void configure(game::Game& game);

// The user's data directory on disk.
HeadlessWorld::MakeDataDir user_data_dir();
// A data directory in memory: nothing touches the disk.
HeadlessWorld::MakeDataDir memory_data_dir();

}  // namespace app
