/*
 * Builds and tears down a game that runs without a window, and holds the data lookup and
 * configuration that the windowed game shares. The caller passes a factory that decides whether
 * user data lives on disk or in memory; the constructor matches the pieces folder to it, then
 * configures the game, then registers its screens.
 */
#include "world.h"

#include <cstdlib>
#include <stdexcept>

#include "game/menus/links.h"
#include "key_settings.h"
#include "language.h"
#include "platform/headless/memory_data_dir.h"
#include "platform/posix/data_location.h"
#include "platform/posix/posix_data_dir.h"
#include "platform/posix/posix_folder.h"

namespace app {

std::string data_dir() {
  const std::string exe_dir = posix::executable_dir();
  std::string dir = posix::find_data_dir(std::getenv("PAUTA_DATA_DIR"), exe_dir);
  if (dir.empty()) {
    throw std::runtime_error("no data folder beside the program (" + exe_dir +
                             "/data) nor in its share/pauta; set PAUTA_DATA_DIR to it");
  }
  return dir;
}

void configure(game::Game& game) {
  // The lookup gives null for a variable that is not set, as does the PAUTA_OCTAVES read below.
  configure_language(game, [](const char* name) { return std::getenv(name); });
  game::load_links(game);
  load_key_settings(game, std::getenv("PAUTA_OCTAVES"));
  load_note_naming(game);
  load_microphone_default(game);
}

// Members initialise in declaration order: the log must exist before the factory receives it.
HeadlessWorld::HeadlessWorld(const MakeDataDir& make_data_dir, bool echo_log)
    : log(echo_log),
      data(make_data_dir(log)),
      assets(data_dir()),
      runtime(audio, log),
      game(runtime, *data, assets) {
  runtime.set_system(system);
  // For a directory in memory the cast gives null, so disk_pieces stays empty.
  if (const auto* disk = dynamic_cast<const posix::PosixDataDir*>(data.get())) {
    disk_pieces = std::make_unique<posix::PosixFolder>(posix::pieces_dir(disk->dir()), log);
  }
  game.pieces.folder = disk_pieces ? disk_pieces.get() : &memory_pieces;
  configure(game);
  game::register_screens(game);
}

HeadlessWorld::~HeadlessWorld() {
  // The screen refers to the process-wide objects: it goes first.
  runtime.screens().discard_current();
}

HeadlessWorld::MakeDataDir user_data_dir() {
  // The default path is worked out when the factory runs, not here.
  return [](engine::Log& log) {
    return std::make_unique<posix::PosixDataDir>(posix::default_data_dir(), log);
  };
}

HeadlessWorld::MakeDataDir memory_data_dir() {
  return [](engine::Log&) { return std::make_unique<headless::MemoryDataDir>(); };
}

}  // namespace app
