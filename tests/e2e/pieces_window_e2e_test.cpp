// "Minhas peças" in the real program's window (SDL's offscreen driver): a good and a bad file in
// pecas/ of the user's data; the page drawn shows the bad card's line in red and the good card
// without one, and the good card opens its piece.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Pixels of the line a card draws when its file does not play: red, well above green and blue.
int red_pixels(SDL_Surface* shot, int left, int top, int w, int h) {
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  int n = 0;
  for (int y = top; y < top + h; ++y) {
    for (int x = left; x < left + w; ++x) {
      const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
      if (p[0] > 150 && p[0] - p[1] > 80 && p[0] - p[2] > 80) ++n;
    }
  }
  SDL_FreeSurface(rgb);
  return n;
}

TEST(PiecesWindow, ThePageShowsTheBadCardsLineAndTheGoodCardOpensItsPiece) {
  testsupport::TempDir dir;
  const fs::path fixtures = fs::path(PAUTA_SOURCE_PATH) / "tests/content/fixtures/pieces";
  const fs::path pecas = dir.path() / "data" / "pauta" / "pecas";
  fs::create_directories(pecas);
  fs::copy_file(fixtures / "alegria_aguda.musicxml", pecas / "alegria_aguda.musicxml");
  fs::copy_file(fixtures / "cortado.mxl", pecas / "cortado.mxl");
  std::ofstream(dir.path() / "script.pauta")
      << "tap IniciarApp\nseconds 2\ntap fechar_lgpd\nseconds 1\ntap levels\nseconds 2\n"
         "tap minhas_pecas\nseconds 0.5\nscreenshot shot.png\ntap container_pecas/peca1\n"
         "seconds 1.5\ndump\n";
  const std::string cmd = "cd '" + dir.path().string() +
                          "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME='" +
                          (dir.path() / "data").string() + "' XDG_CACHE_HOME='" +
                          PAUTA_TEST_CACHE_PATH + "' '" + PAUTA_BIN_PATH +
                          "' --script script.pauta > out.txt 2> err.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream out(dir.path() / "out.txt");
  std::string line;
  ASSERT_TRUE(std::getline(out, line));
  EXPECT_EQ(nlohmann::json::parse(line)["screen"], "cenas/pecas/peca_1");

  SDL_Surface* shot = IMG_Load((dir.path() / "shot.png").string().c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  // The cards stand side by side from x = 146 on the screen, 232 wide, 20 apart, 150 high.
  constexpr int kTop = 226, kLeft = 146, kStep = 252, kW = 232, kH = 150;
  EXPECT_GT(red_pixels(shot, kLeft + kStep, kTop, kW, kH), 50);
  EXPECT_EQ(red_pixels(shot, kLeft, kTop, kW, kH), 0);
  SDL_FreeSurface(shot);
}

}  // namespace
