// engrave_preview SCORE.musicxml OUT.png [SECONDS] [--bpm N] [--lead-in UNITS] [--rows N]
//
// Draws a level's melody staff as it stands SECONDS after the countdown (the staff moving at
// 3 x bpm units a second) into a PNG: background, staff lines, clef, the key signature in force at
// the reading line, and the engraving. --rows 2 or 3 stacks the following stretches of the staff
// below, for reading a whole passage at once; --scale 2..4 draws at that many pixels a unit.
// Prints how long the layout and a frame took.
// Runs on SDL's offscreen video driver unless SDL_VIDEODRIVER says otherwise.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "content/musicxml.h"
#include "content/staff_layout.h"
#include "engine/log.h"
#include "game/levels/engraving.h"
#include "game/levels/notation.h"
#include "game/play/layout.h"
#include "platform/sdl/sdl_window.h"
#include "support/score_file.h"

namespace {

class StderrLog : public engine::Log {
 public:
  void line(std::string_view text) override { std::cerr << text << '\n'; }
  void error(std::string_view text) override { std::cerr << "error: " << text << '\n'; }
};

// Counts draw calls, for timing the engraving's own work apart from the renderer's.
class CountingCanvas : public engine::Canvas {
 public:
  void image(std::string_view, const engine::ImageDraw&) override { ++calls; }
  void rect(const engine::Rect&, engine::Color) override { ++calls; }
  void gradient(const engine::Rect&, engine::Color, engine::Color, bool) override { ++calls; }
  void line(engine::Vec2, engine::Vec2, double, engine::Color) override { ++calls; }
  void text(std::string_view, const engine::TextDraw&) override { ++calls; }
  void triangles(std::span<const engine::Vec2>, std::span<const int>, engine::Color) override {
    ++calls;
  }
  long calls = 0;
};

struct Options {
  std::string score, out;
  double seconds = 0;
  double bpm = 60;
  double lead_in = 180;  // a level's: one beat
  int rows = 1;
  int scale = 1;  // pixels per unit in the picture
};

int usage() {
  std::cerr << "usage: engrave_preview SCORE.musicxml OUT.png [SECONDS] [--bpm N] "
               "[--lead-in UNITS] [--rows 1..3] [--scale 1..4]\n";
  return 2;
}

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> double {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return std::stod(argv[++i]);
    };
    try {
      if (a == "--bpm") {
        o.bpm = value();
      } else if (a == "--lead-in") {
        o.lead_in = value();
      } else if (a == "--rows") {
        o.rows = static_cast<int>(value());
      } else if (a == "--scale") {
        o.scale = static_cast<int>(value());
      } else {
        positional.push_back(a);
      }
    } catch (const std::exception& e) {
      std::cerr << e.what() << '\n';
      return usage();
    }
  }
  if (positional.size() < 2 || positional.size() > 3 || o.rows < 1 || o.rows > 3 || o.scale < 1 ||
      o.scale > 4) {
    return usage();
  }
  o.score = positional[0];
  o.out = positional[1];
  if (positional.size() == 3) o.seconds = std::atof(positional[2].c_str());

  content::Score score;
  try {
    score = testsupport::read_score_file(o.score);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  if (score.parts.empty()) {
    std::cerr << o.score << ": no parts\n";
    return 1;
  }

  auto t0 = std::chrono::steady_clock::now();
  const game::Engraving engraving(score.melody(), o.lead_in);
  const double layout_ms = ms_since(t0);

  if (!std::getenv("SDL_VIDEODRIVER")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  StderrLog log;
  const char* data = std::getenv("PAUTA_DATA_DIR");
  const std::string data_dir = data && *data ? data : PAUTA_SOURCE_DATA_DIR;
  try {
    sdl::Window window("engrave_preview", data_dir + "/art", log);
    if (o.scale > 1) {
      SDL_SetWindowSize(SDL_RenderGetWindow(window.renderer()), 1280 * o.scale, 720 * o.scale);
    }
    window.begin_frame();
    engine::Canvas& canvas = window.canvas();
    engine::ImageDraw background;
    background.dst = {0, 0, 1280, 720};
    canvas.image("ui/fundo.svg", background);

    // One row is what the screen shows; the rows below go on from where the one above ends.
    const double speed = content::staff_speed(o.bpm);
    const double row_span = 1280 - game::layout::kReadingX;
    double frame_ms = 0;
    long calls = 0;
    for (int r = 0; r < o.rows; ++r) {
      const double bottom = o.rows == 1 ? game::layout::kStaffBottomLine : 150 + 240 * r;
      const double dy = bottom - game::layout::kStaffBottomLine;
      const engine::Vec2 origin{-speed * o.seconds - r * row_span, dy};
      const int fifths = engraving.fifths_at(game::layout::kReadingX - origin.x);
      const double margin = game::sticky_key_signature_right(fifths) + 0.5 * content::kLineSpacing;

      game::draw_staff_lines(canvas, 0, 1280, bottom, game::kNotationInk);
      game::draw_treble_clef(canvas, 24, bottom, game::kNotationInk);
      game::draw_sticky_key_signature(canvas, bottom, fifths);
      canvas.line({game::layout::kReadingX, bottom - 130}, {game::layout::kReadingX, bottom + 60},
                  3, engine::Color{0.9f, 0.45f, 0.1f, 0.6f});
      engraving.draw(canvas, origin, margin, 1280, game::kNotationInk, 2 * content::kLineSpacing);

      // The engraving's own cost, without the renderer: a thousand frames into a counter.
      CountingCanvas counter;
      t0 = std::chrono::steady_clock::now();
      constexpr int kFrames = 1000;
      for (int k = 0; k < kFrames; ++k) {
        engraving.draw(counter, origin, margin, 1280, game::kNotationInk,
                       2 * content::kLineSpacing);
      }
      frame_ms += ms_since(t0) / kFrames;
      calls += counter.calls / kFrames;
    }
    if (!window.screenshot(o.out)) return 1;
    std::printf("%s: %zu notes, %zu items; layout %.2f ms; a frame %.3f ms, %ld draw calls\n",
                o.score.c_str(), score.melody().notes.size(), engraving.item_count(), layout_ms,
                frame_ms, calls);
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}
