// Labels that fit their text to their room: smaller until it fits one width or a number of lines,
// never below their least size, and at their own size when it fits already.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "platform/headless/recording_canvas.h"
#include "support/engine_fixture.h"

namespace {

using Call = headless::RecordingCanvas::Call;

class LabelFit : public testsupport::EngineTest {
 protected:
  // The texts the label draws, as the canvas recorded them.
  std::vector<const Call*> drawn(const engine::Label& l) {
    canvas.clear();
    l.draw(canvas, {l.position(), engine::Color::white()});
    std::vector<const Call*> out;
    for (const Call& c : canvas.calls) out.push_back(&c);
    return out;
  }
  engine::Node root{runtime, "root"};
  headless::RecordingCanvas canvas;
};

TEST_F(LabelFit, ALongTextShrinksToItsWidthAndAShortOneKeepsItsSize) {
  engine::Label l(root, "tema", "notas graves");
  l.size = 20;
  l.font = engine::Font::bold;
  l.fit_width = 110;
  l.min_fit_size = 12;
  auto calls = drawn(l);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_LT(calls[0]->rect.h, 20);
  EXPECT_LE(calls[0]->bounds.w, 110);
  EXPECT_GT(calls[0]->bounds.w, 0.9 * 110);  // no smaller than it needs

  l.text = "sol";
  calls = drawn(l);
  EXPECT_EQ(calls[0]->rect.h, 20);
}

TEST_F(LabelFit, AWrappedTextShrinksToItsLinesButNotBelowItsLeastSize) {
  engine::Label l(root, "titulo", "Canção de ninar de Brahms, opus 49");
  l.size = 16;
  l.wrap_width = 124;
  l.max_lines = 2;
  l.min_fit_size = 11;
  const auto calls = drawn(l);
  ASSERT_EQ(calls.size(), 2u);
  for (const Call* c : calls) {
    EXPECT_LE(c->bounds.w, 124) << c->what;
    EXPECT_LT(c->rect.h, 16);
  }
  // Far too long for two lines: it stays at its least size, on more lines.
  l.text = std::string(40, 'm') + " " + std::string(40, 'm');
  const auto least = drawn(l);
  for (const Call* c : least) EXPECT_EQ(c->rect.h, 11);
}

}  // namespace
