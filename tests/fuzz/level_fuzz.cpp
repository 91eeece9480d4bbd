// Any score a level can read, played as a level: opening it, a run with perfect play through
// stalls of a whole second, and drawing it never crash. Inputs as score_from_input() reads them;
// the input's size picks one of levels 1 to 16 (the tutorial, the information panel, the fermata).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "engine/runtime.h"
#include "game/game.h"
#include "game/levels/level_screen.h"
#include "game/play/autoplay.h"
#include "platform/headless/memory_assets.h"
#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_log.h"
#include "score_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<const content::Score> score;
  try {
    score = std::make_shared<const content::Score>(
        content::parse_musicxml(fuzz::score_from_input(data, size), "fuzz.musicxml"));
  } catch (const content::ScoreError&) {
    return 0;
  }
  headless::RecordingAudio audio;
  headless::RecordingLog log;
  headless::MemoryDataDir dir;
  const headless::MemoryAssets bundled;
  engine::Runtime runtime{audio, log};
  game::Game game{runtime, dir, bundled};
  const content::LevelInfo info = *content::level_info(1 + static_cast<std::int64_t>(size % 16));
  const std::string id = content::level_screen(info.level);
  runtime.screens().registry().add(id, [&](engine::Runtime& rt) {
    return std::make_unique<game::LevelScreen>(rt, game, info, score);
  });
  runtime.screens().change_to(id);
  runtime.screens().apply_pending();
  auto& level = dynamic_cast<game::LevelScreen&>(*runtime.screens().current());
  level.start_nivel.start.press();
  level.start_nivel.start.release();
  headless::RecordingCanvas canvas;
  for (int frame = 0; frame < 300; ++frame) {
    if (game::Player* player = game::player_of(runtime.screens().current())) {
      game::autoplay_keys(runtime, *player);
    }
    runtime.run_frame(frame % 10 == 9 ? 1.0 : 1.0 / 60, frame % 30 == 0 ? &canvas : nullptr);
  }
  runtime.screens().discard_current();
  return 0;
}
