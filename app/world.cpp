#include "world.h"

#include <cstdlib>

#include "game/menus/links.h"
#include "key_settings.h"
#include "platform/headless/memory_data_dir.h"
#include "platform/posix/posix_data_dir.h"

namespace app {

std::string data_dir() {
  if (const char* d = std::getenv("PAUTA_DATA_DIR"); d && *d) return d;
  return PAUTA_DEFAULT_DATA_DIR;
}

void configure(game::Game& game) {
  game.settings.data_dir = data_dir();
  game.load_texts();
  game::load_links(game);
  load_key_settings(game, std::getenv("PAUTA_OCTAVES"));
  load_microphone_default(game);
}

HeadlessWorld::HeadlessWorld(const MakeDataDir& make_data_dir, bool echo_log)
    : log(echo_log), data(make_data_dir(log)), runtime(audio, log), game(runtime, *data) {
  runtime.set_system(system);
  configure(game);
  game::register_screens(game);
}

HeadlessWorld::~HeadlessWorld() {
  // The screen refers to the process-wide objects: it goes first.
  runtime.screens().discard_current();
}

HeadlessWorld::MakeDataDir user_data_dir() {
  return [](engine::Log& log) {
    return std::make_unique<posix::PosixDataDir>(posix::default_data_dir(), log);
  };
}

HeadlessWorld::MakeDataDir memory_data_dir() {
  return [](engine::Log&) { return std::make_unique<headless::MemoryDataDir>(); };
}

}  // namespace app
