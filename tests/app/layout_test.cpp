// The layout check over every screen of the game, in the states a player reaches there, in each
// language the game speaks: each walk below runs as a script with the check on every frame (as
// `--check-layout` does), so any frame with a text cut or drawn over, or with touch targets that
// overlap, fails its walk.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/mic_signals.h"
#include "audio/wav_file.h"
#include "file_microphone.h"
#include "content/lesson_table.h"
#include "content/level_table.h"
#include "game/game.h"
#include "layout_watch.h"
#include "script/runner.h"
#include "support/temp_dir.h"
#include "world.h"

namespace {

struct Walk {
  std::string name;
  std::string first_screen;
  std::string script;
  std::string language = "pt_BR";
  std::string shown_key =
      "";  // a text, by key, that the walk's dumps must hold: the state was reached
};

void PrintTo(const Walk& w, std::ostream* os) {
  *os << w.name << "_" << w.language;
}

// Progress that unlocks pages 1 to `pages` of levels: three stars and 2000 points on each level.
std::string progress(int pages) {
  std::string s;
  for (int n = 1; n <= 8 * pages; ++n) {
    s += "call Global.save_level " + std::to_string(n) + " 3\n";
    s += "call SAVE_SCORE.save_level " + std::to_string(n) + " 2000\n";
  }
  return s;
}

// The menus from the start screen on, with the progress given: the level pages leafed back from
// the page they open on to the first, and on again as far as they open.
std::string menus(const std::string& setup, int backs, int nexts) {
  std::string s = setup +
                  "frames 2\ntap ApoiarProjeto\nframes 2\ntap Apoie\nframes 2\n"
                  "tap FecharPropaganda\nframes 2\ntap IniciarApp\nseconds 1.5\n"
                  "tap fechar_lgpd\nseconds 0.5\ntap levels\nseconds 1\n";
  for (int p = 0; p < backs; ++p) s += "tap container_level/back\nframes 2\n";
  for (int p = 0; p < nexts; ++p) s += "tap container_level/next\nframes 2\n";
  s += "tap logo_button\nframes 2\ntap vista_partitura/exit\nframes 2\ntap logo_button\n"
       "frames 2\ntap home_partitura\nseconds 1.5\ntap aprender_notas2\nseconds 1\n"
       "tap next_\nframes 2\ntap next_\nframes 2\ntap back_\nframes 2\ntap home_aprender\n"
       "seconds 1.5\n";
  return s;
}

// A level from its card through the countdown, a while of play, the pause panel and back.
std::string level_walk(int n) {
  std::string s = "frames 2\n";
  if (n == 1) s += "seconds 12\ntap close_texto\nframes 2\n";  // the tutorial's first captions
  s += "tap desativa_treino\nframes 2\ntap ativa_treino\nframes 2\n"
       "tap start_nivel/start\nseconds 1\nseconds 3\ntap pause/botao\nseconds 1.5\n"
       "tap continuar\nseconds 1\n";
  return s;
}

// A WAVE file of dó4 sung for a second, written once for the microphone's walk.
std::string sung_c4() {
  static const testsupport::TempDir dir;
  const std::string path = (dir.path() / "do4.wav").string();
  audio::Pcm pcm;
  pcm.channels = 1;
  pcm.samples = mictest::then(mictest::vowel(60, 1.0), mictest::silence(0.3));
  testsupport::put(path, audio::encode_wav(pcm));
  return path;
}

// The microphone's panel from the main screen: switched on, hearing a note when the run has a
// microphone (`mic`), saying none was found when it has not, then off and closed.
std::string microphone_walk(const std::string& sound) {
  return "frames 2\ntap IniciarApp\nseconds 1.5\ntap fechar_lgpd\nseconds 0.5\n"
         "tap microfone\nframes 2\ntap ligar_microfone\nframes 2\n" +
         (sound.empty() ? "dump estado\n" : "mic " + sound + "\nseconds 0.6\ndump nota\n") +
         "tap desligar_microfone\nframes 2\ntap fechar_microfone\nframes 2\n";
}

std::vector<Walk> walks() {
  std::vector<Walk> out{
      {"menus_of_a_new_player", game::kStartScreen, menus("", 0, 0)},
      {"menus_with_one_page_won", game::kStartScreen, menus(progress(1), 1, 1)},
      {"menus_with_five_pages_won", game::kStartScreen, menus(progress(5), 5, 5)},
      {"menus_with_every_page_won", game::kStartScreen, menus(progress(6), 5, 5)},
      {"test_area", "cenas/area_de_teste",
       "frames 2\ndown C4\nframes 2\nup C4\nautoplay on\nseconds 8\n"},
      {"hymn", "cenas/hino_375", "frames 2\nseconds 6\n"},
      {"microphone_hearing", game::kStartScreen, microphone_walk(sung_c4()), "pt_BR",
       "microfone_nota"},
      {"microphone_missing", game::kStartScreen, microphone_walk(""), "pt_BR", "microfone_nenhum"},
      {"level_1_won", "cenas/nivel1/nivel_1",
       "tap close_texto\nframes 1\ntap start_nivel/start\nautoplay on\nseconds 75\n"},
      {"level_1_lost", "cenas/nivel1/nivel_1",
       "tap close_texto\nframes 1\ntap start_nivel/start\nseconds 30\n"},
  };
  // "Minhas peças" with good and bad files (the test plants them): both pages, a piece won, and
  // the way back to its page.
  out.push_back({"pieces", game::kStartScreen,
                 "tap IniciarApp\nseconds 1.5\ntap fechar_lgpd\nseconds 0.5\ntap levels\n"
                 "seconds 1\ntap minhas_pecas\nframes 2\ntap next_pecas\nframes 2\n"
                 "tap back_pecas\nframes 2\ntap container_pecas/peca1\nseconds 1\n"
                 "tap start_nivel/start\nautoplay on\nseconds 16\ntap levelComplate/levels\n"
                 "seconds 2\n"});
  for (const content::LevelInfo& info : content::level_table()) {
    out.push_back({"level_" + std::to_string(info.level), content::level_screen(info.level),
                   level_walk(static_cast<int>(info.level))});
  }
  for (const content::LessonInfo& info : content::lesson_table()) {
    // Its opening, then both passes played (the duration lessons close their captions first).
    const std::string open = info.number <= 16 ? "" : "tap close_text\nframes 2\n";
    out.push_back(
        {"lesson_" + std::to_string(info.number), info.screen,
         "frames 2\nseconds 1.5\n" + open + "tap start\nseconds 1\nautoplay on\nseconds 12\n"});
  }
  // The same walks in English: its texts must fit the same boxes.
  const std::size_t portuguese = out.size();
  for (std::size_t i = 0; i < portuguese; ++i) {
    Walk w = out[i];
    w.language = "en";
    out.push_back(std::move(w));
  }
  return out;
}

// Every piece file of the content tests, good and bad: more than one page of them.
void plant_pieces(headless::MemoryFolder& folder) {
  const char* source = std::getenv("PAUTA_SOURCE_DIR");
  const std::filesystem::path dir =
      std::filesystem::path(source ? source : ".") / "tests/content/fixtures/pieces";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    folder.files[entry.path().filename().string()] = bytes.str();
  }
  ASSERT_GT(folder.files.size(), 8u);
}

class Layout : public testing::TestWithParam<Walk> {};

TEST_P(Layout, NoFrameOfTheWalkShowsAFault) {
  app::HeadlessWorld world(app::memory_data_dir(), false);
  if (GetParam().name == "pieces") plant_pieces(world.memory_pieces);
  world.game.settings.language = GetParam().language;
  world.game.load_texts();
  ASSERT_TRUE(world.log.lines.empty()) << world.log.lines.front();
  std::ostringstream out;
  app::HeadlessDriver driver(world.runtime);
  app::ScriptRunner runner(world.runtime, world.game, driver, out);
  runner.check_layout_of_every_frame(true);
  const auto script = app::parse_script(GetParam().script);
  app::FileMicrophone microphone(world.runtime, app::uses_microphone(script));
  world.game.microfone.attach(microphone);
  runner.set_microphone(&microphone);
  app::ScriptRunner::check(script, GetParam().first_screen);
  try {
    runner.run(script, GetParam().first_screen);
  } catch (const app::LayoutError& e) {
    ADD_FAILURE() << e.what();
  }
  if (!GetParam().shown_key.empty()) {
    EXPECT_NE(out.str().find(world.game.text(GetParam().shown_key)), std::string::npos)
        << out.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, Layout, testing::ValuesIn(walks()), [](const auto& info) {
  return info.param.name + "_" + info.param.language;
});

}  // namespace
