// A teacher's own pieces in the real program, headless: files dropped into pauta/pecas/ of the
// user's data show on "Minhas peças", a bad one with its line and no way in; a good one plays to
// its end with autoplay and keeps its best in the pieces' own store, the levels' stores untouched,
// and the way back lands on the pieces' page with the new best on its card.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/piece.h"
#include "content/timing.h"
#include "e2e/walk_support.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kFixtures = fs::path(PAUTA_SOURCE_PATH) / "tests/content/fixtures/pieces";

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(Pieces, AGoodPiecePlaysToItsEndAndKeepsItsBestApartFromTheLevels) {
  testsupport::TempDir dir;
  const fs::path pecas = dir.path() / "data" / "pauta" / "pecas";
  fs::create_directories(pecas);
  for (const char* f : {"alegria_aguda.musicxml", "anotacoes.musicxml", "musescore3.mxl"}) {
    fs::copy_file(kFixtures / f, pecas / f);
  }
  const content::Piece piece =
      content::read_piece("alegria_aguda.musicxml", read_all(kFixtures / "alegria_aguda.musicxml"));
  ASSERT_TRUE(piece.playable());
  // The countdown's four beats, the lead-in beat, the score, and a little more.
  const double seconds =
      5 * 60 / piece.info.bpm +
      content::TempoMap::of(*piece.score, piece.info).seconds_at(piece.score->length) + 2;

  std::ostringstream s;
  s << "tap IniciarApp\nseconds 2\ntap fechar_lgpd\nseconds 1\ntap levels\nseconds 1\n"
    << "tap minhas_pecas\nframes 1\ndump container_pecas/peca2/problema\n"
    << "tap container_pecas/peca2\nseconds 1\ndump\n"  // the bad card: nothing happens
    << "tap container_pecas/peca1\nseconds 1\ndump\n"
    << "tap start_nivel/start\nautoplay on\nseconds " << seconds << "\nautoplay off\ndump\n"
    << "dump notas_douradas\ntap levelComplate/levels\nseconds 3\ndump\n"
    << "dump container_pecas/peca1/score\n";
  const std::string script = (dir.path() / "pecas.pauta").string();
  std::ofstream(script) << s.str();
  const e2e::WalkRun run = e2e::run_walk(dir, script);
  ASSERT_EQ(run.status, 0) << run.console;
  ASSERT_EQ(run.dumps.size(), 7u) << run.console;
  const auto& d = run.dumps;

  EXPECT_EQ(d[0]["text"], "Não é uma partitura MusicXML.");
  EXPECT_NE(run.console.find("cannot play piece anotacoes.musicxml: "), std::string::npos)
      << run.console;
  EXPECT_EQ(d[1]["screen"], "cenas/main_screen");
  EXPECT_EQ(d[2]["screen"], "cenas/pecas/peca_1");
  const json& end = d[3];
  const json& award = d[4];
  EXPECT_EQ(award["stars"], 3);
  const std::int64_t best = award["scores"];
  EXPECT_GT(best, 0);
  // The levels' stores and their current level are as a first start left them.
  for (const char* store : {"Global", "SAVE_SCORE"}) {
    for (const auto& [key, value] : end[store]["savedata"].items()) {
      EXPECT_EQ(value, 0) << store << " " << key;
    }
    EXPECT_EQ(end[store]["curLevel"], d[1][store]["curLevel"]) << store;
  }
  const json stored = json::parse(read_all(dir.path() / "data" / "pauta" / "pecas.save"));
  EXPECT_EQ(stored["alegria_aguda.musicxml"], best);
  EXPECT_EQ(stored["alegria_aguda.musicxml#estrelas"], 3);
  EXPECT_EQ(stored.size(), 2u);
  EXPECT_EQ(d[5]["screen"], "cenas/main_screen");
  EXPECT_EQ(d[6]["text"], std::to_string(best));
}

}  // namespace
