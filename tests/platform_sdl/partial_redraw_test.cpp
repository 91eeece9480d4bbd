// The software renderer redraws only the area where a frame changed: with the real canvas
// (pictures, texts, lines, shapes at fractions of a pixel), a frame redrawn in part over the
// last one holds exactly the pixels of the same frame drawn whole. Textures dropped when a
// screen is left come back with the same pixels.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "platform/headless/recording_log.h"
#include "platform/sdl/sdl_canvas.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

std::string art_dir() {
  const char* d = std::getenv("PAUTA_SOURCE_DIR");
  return std::string(d ? d : ".") + "/data/art";
}

// A 1280 x 720 surface with a software renderer and the game's canvas on it.
struct Target {
  Target() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    canvas = std::make_unique<sdl::SdlCanvas>(renderer, art_dir(), log);
  }
  ~Target() {
    canvas.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void draw(const engine::DrawList& frame, const std::optional<Rect>& area) {
    canvas->begin_frame(1.0);
    if (!area) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      frame.replay(*canvas);
    } else {
      frame.replay(*canvas, *area);
    }
    SDL_RenderFlush(renderer);
  }
  std::vector<Uint32> pixels() const {
    std::vector<Uint32> out(1280 * 720);
    for (int y = 0; y < 720; ++y) {
      std::memcpy(&out[static_cast<std::size_t>(y) * 1280],
                  static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, 1280 * 4);
    }
    return out;
  }
  headless::RecordingLog log;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<sdl::SdlCanvas> canvas;
};

// Frame k of a screen whose background, arrow and caption stand still while a picture, a text,
// a line and a shape move by fractions of a pixel and leap back and forth, and now and then a
// picture fades and a count goes up.
void draw_frame(engine::Canvas& c, int k) {
  const double d = 1.37 * k + (k % 2) * 310;  // every other frame a long way back
  c.gradient({0, 0, 1280, 720}, Color{0.9f, 0.9f, 0.85f, 1}, Color{0.6f, 0.6f, 0.6f, 1}, true);
  c.image("player/seta.svg", {{300, 140, 40, 36}, std::nullopt, Color::white()});
  c.text("pontos",
         {{60, 40}, 18, Color{0.2f, 0.2f, 0.2f, 1}, engine::Align::left, engine::Font::text});
  c.push_clip({0, 120, 1280, 320});
  c.image("player/destaque.svg", {{700 - d, 200.5, 48, 230}, std::nullopt, Color::white()});
  c.text("\U0001D15F", {{900 - d, 330.25},
                        60,
                        Color{0.1f, 0.1f, 0.15f, 1},
                        engine::Align::left,
                        engine::Font::music});
  c.line({200 + d, 250}, {260 + d, 300.5}, 2.5, Color{0.1f, 0.1f, 0.1f, 1});
  const Vec2 tri[] = {{500 + d, 260}, {530 + d, 280.5}, {505 + d, 320}};
  const int idx[] = {0, 1, 2};
  c.triangles(tri, idx, Color{0.1f, 0.1f, 0.16f, 1});
  c.pop_clip();
  c.image("player/flash.svg", {{1000, 520, 80, 80},
                               std::nullopt,
                               Color{1, 1, 1, 0.1f + 0.04f * static_cast<float>(k / 5)}});
  c.text("acertos " + std::to_string(k / 5),
         {{640, 690}, 22, Color::white(), engine::Align::center, engine::Font::bold});
}

TEST(PartialRedraw, AFrameRedrawnWhereItChangedEqualsItDrawnWhole) {
  Target kept, whole;
  const Rect screen{0, 0, 1280, 720};
  engine::DrawList shown(kept.canvas.get()), next(kept.canvas.get());
  draw_frame(shown, 0);
  kept.draw(shown, std::nullopt);
  int partial = 0;
  for (int k = 1; k <= 20; ++k) {
    next.clear();
    draw_frame(next, k);
    const std::optional<Rect> area = next.changed_area(shown, screen);
    ASSERT_TRUE(area) << "every frame changes something";
    if (*area != screen) ++partial;
    kept.draw(next, *area);
    whole.draw(next, std::nullopt);
    ASSERT_EQ(kept.pixels(), whole.pixels()) << "frame " << k;
    std::swap(shown, next);
  }
  EXPECT_GE(partial, 15);
}

TEST(TextureDrop, WhatTheNewScreenDidNotDrawGoesAndComesBackWithTheSamePixels) {
  Target t, fresh;
  engine::DrawList old_screen(t.canvas.get()), new_screen(t.canvas.get());
  draw_frame(old_screen, 3);
  t.draw(old_screen, std::nullopt);
  const std::size_t all = t.canvas->held_textures();
  ASSERT_GT(all, 2u);
  const std::int64_t entered = t.canvas->frame() + 1;
  new_screen.image("player/seta.svg", {{300, 140, 40, 36}, std::nullopt, Color::white()});
  t.draw(new_screen, std::nullopt);
  t.canvas->drop_unused_since(entered);
  EXPECT_EQ(t.canvas->held_textures(), 1u) << "only the arrow the new screen draws stays";
  t.draw(old_screen, std::nullopt);
  fresh.draw(old_screen, std::nullopt);
  EXPECT_EQ(t.pixels(), fresh.pixels());
  EXPECT_EQ(t.canvas->held_textures(), all);
}

}  // namespace
