// The headless canvas measures texts as the window draws them: its tables of the fonts' widths
// against the real fonts, rendered by the SDL canvas on a software renderer (no display needed).

#include "platform/headless/text_measure.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/headless/recording_log.h"
#include "platform/sdl/sdl_canvas.h"

namespace {

struct Sample {
  const char* text;
  engine::Font font;
};

// Texts of every kind the screens draw: words with accents, capitals, digits, punctuation,
// emoji and notation.
constexpr Sample kSamples[] = {
    {"Tradicional francesa", engine::Font::text},
    {"Brilha, brilha, estrelinha", engine::Font::bold},
    {"Coral “Herzliebster Jesu”", engine::Font::bold},
    {"Atenção: você já passou às lições?", engine::Font::text},
    {"ÁÉÍÓÚ ÂÊÔ ÃÕ Ç àèìòù", engine::Font::text},
    {"QUANDO UMA NOTA CHEGA À LINHA", engine::Font::bold},
    {"12000 pontos e 20 / 24", engine::Font::bold},
    {"recorde 0123456789", engine::Font::text},
    {"Política de privacidade", engine::Font::text},
    {"✅ Chave Pix copiada com sucesso!", engine::Font::text},
    {"Apoiar o projeto 💛", engine::Font::text},
    {"sol♯ lá♭ si♮", engine::Font::text},
    {"𝄞", engine::Font::music},
    {"Minueto (BWV Anh. 115) – n.º 1…", engine::Font::text},
};

class SdlMeasure : public ::testing::Test {
 protected:
  SdlMeasure() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SdlMeasure() override {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  headless::RecordingLog log;
};

TEST_F(SdlMeasure, TheTablesGiveTheWidthsTheFontsDraw) {
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  sdl::SdlCanvas canvas(renderer, "data/art", log);
  for (double scale : {1.0, 2.0}) {
    canvas.begin_frame(scale);
    for (double size : {14.0, 20.0, 30.0, 56.0}) {
      for (const Sample& s : kSamples) {
        const double real = canvas.text_width(s.text, size, s.font);
        const double estimate = headless::text_width_estimate(s.text, size, s.font);
        ASSERT_GT(real, 0) << s.text;
        // Kerning and the rounding of glyphs to whole pixels are all that set them apart; the
        // tables rather take a text as too long than as fitting.
        EXPECT_LE(estimate, 1.08 * real + 1.0)
            << '"' << s.text << "\" at " << size << " units, " << scale << " pixels a unit";
        EXPECT_GE(estimate, 0.99 * real - 1.0)
            << '"' << s.text << "\" at " << size << " units, " << scale << " pixels a unit";
      }
    }
  }
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
