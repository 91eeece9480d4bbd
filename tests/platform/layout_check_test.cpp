// The layout check on small screens made for each fault it looks for, and on their fixed forms.

#include "platform/headless/layout_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/draw_tree.h"
#include "engine/screen.h"
#include "engine/widgets.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vec2;
using Rule = headless::LayoutFault::Rule;

// What each case puts on an empty screen.
struct Scene {
  const char* name;
  std::function<void(engine::Screen&)> build;
  std::vector<Rule> faults;  // in the order the check finds them
};

void PrintTo(const Scene& s, std::ostream* os) {
  *os << s.name;
}

engine::Label& label(engine::Node& parent, const char* name, std::string text, Vec2 at,
                     double size = 24) {
  auto& l = parent.make_child<engine::Label>(name, std::move(text));
  l.set_position(at);
  l.size = size;
  return l;
}
engine::ColorRect& panel(engine::Node& parent, const char* name, Vec2 at, Vec2 size,
                         float alpha = 1) {
  auto& r = parent.make_child<engine::ColorRect>(name, size, engine::Color{1, 1, 1, alpha});
  r.set_position(at);
  return r;
}
engine::TouchButton& button(engine::Node& parent, const char* name, Vec2 at, Vec2 size,
                            std::string text = {}) {
  auto& b = parent.make_child<engine::TouchButton>(name, size);
  b.set_position(at);
  b.text = std::move(text);
  b.text_size = 24;
  return b;
}

const Scene kScenes[] = {
    {"a_label_on_its_panel",
     [](engine::Screen& s) {
       panel(s, "card", {100, 100}, {300, 80});
       label(panel(s, "card2", {100, 300}, {300, 80}), "title", "Ao luar", {20, 50});
     },
     {}},
    {"a_label_longer_than_its_card",
     [](engine::Screen& s) {
       panel(s, "card", {100, 100}, {120, 60});
       label(s, "title", "Brilha, brilha, estrelinha", {110, 140});
     },
     {Rule::out_of_box}},
    {"a_label_past_the_edge_of_the_screen",
     [](engine::Screen& s) {
       label(s, "title", "Maria tinha um carneirinho", {1100, 40});
     },
     {Rule::out_of_box}},
    {"a_button_text_wider_than_the_button",
     [](engine::Screen& s) {
       button(s, "start", {100, 100}, {90, 60}, "Começar agora");
     },
     {Rule::out_of_box}},
    {"a_button_over_a_line_of_text",
     [](engine::Screen& s) {
       panel(s, "card", {100, 100}, {500, 100});
       label(s, "autor", "Tradicional francesa", {120, 180}, 18);
       button(s, "start", {200, 150}, {200, 60}, "Começar");
     },
     {Rule::covered}},
    {"a_text_drawn_before_its_own_panel",
     [](engine::Screen& s) {
       label(s, "recorde", "0", {480, 172}, 16);
       panel(s, "fundo", {380, 112}, {560, 92}, 0.92f);
     },
     {Rule::covered}},
    {"a_translucent_highlight_over_a_text",
     [](engine::Screen& s) {
       label(s, "nome", "dó", {300, 300});
       panel(s, "brilho", {280, 260}, {80, 80}, 0.3f);
     },
     {}},
    {"a_panel_fading_in_over_a_text",
     [](engine::Screen& s) {
       label(s, "titulo", "Atirei o pau no gato", {100, 100}, 30);
       auto& panel_node = s.make_child<engine::Node>("pausa");
       panel_node.set_modulate({1, 1, 1, 0.3f});  // a third of the way in
       panel(panel_node, "fundo", {90, 70}, {400, 200});
       label(panel_node, "continuar", "Continuar", {120, 104}, 30);
     },
     {}},
    {"two_texts_over_each_other",
     [](engine::Screen& s) {
       label(s, "titulo", "Atirei o pau no gato", {100, 100}, 30);
       label(s, "recorde", "recorde 1200", {200, 110}, 18);
     },
     {Rule::text_on_text}},
    {"a_dialog_over_the_screen_hides_the_texts_behind_it",
     [](engine::Screen& s) {
       label(s, "titulo", "Atirei o pau no gato", {100, 100}, 30);
       auto& dim = panel(s, "escurece", {0, 0}, {1280, 720}, 0.45f);
       dim.blocks_touches = true;
       label(s, "pergunta", "Sair do Pauta?", {120, 104}, 30);
     },
     {}},
    {"a_word_on_a_note",
     [](engine::Screen& s) {
       auto& clef = label(s, "clave", "𝄞", {100, 300}, 60);
       clef.font = engine::Font::music;
       label(s, "legenda", "clave de sol", {90, 290}, 20);
     },
     {Rule::text_on_text}},
    {"a_note_passing_under_a_button_is_hidden_where_the_button_is",
     [](engine::Screen& s) {
       auto& sharp = label(s, "sustenido", "♯", {130, 90}, 70);
       sharp.font = engine::Font::music;
       button(s, "home", {24, 24}, {140, 56}, "Início");
     },
     {}},
    {"notes_on_notes_as_engraving_sets_them",
     [](engine::Screen& s) {
       for (double x : {100.0, 110.0}) {
         auto& n = label(s, "nota", "𝅘𝅥", {x, 300}, 60);
         n.font = engine::Font::music;
       }
     },
     {}},
    {"two_buttons_that_overlap",
     [](engine::Screen& s) {
       button(s, "volume", {100, 100}, {64, 64});
       button(s, "pause", {150, 120}, {64, 64});
     },
     {Rule::targets_overlap}},
    {"a_button_behind_a_cover_is_out_of_reach",
     [](engine::Screen& s) {
       button(s, "levels", {100, 100}, {200, 64});
       auto& cover = panel(s, "fundo", {0, 0}, {1280, 720});
       cover.blocks_touches = true;
       button(s, "voltar", {120, 110}, {160, 56});
     },
     {}},
    {"a_panel_sliding_in_over_a_button_hides_what_it_covers",
     [](engine::Screen& s) {
       button(s, "politica", {24, 648}, {260, 48});
       auto& view = s.make_child<engine::Node>("vista");
       view.set_position({0, 658});
       panel(view, "fundo", {0, 0}, {1280, 720}).blocks_touches = true;
       button(view, "voltar", {24, 24}, {160, 56});
     },
     {}},
    {"a_button_wholly_under_another",
     [](engine::Screen& s) {
       button(s, "small", {110, 110}, {40, 40});
       button(s, "big", {100, 100}, {200, 100});
     },
     {Rule::unreachable}},
    {"keys_of_a_keyboard",
     [](engine::Screen& s) {
       button(s, "C4", {0, 500}, {85, 220}).passby_press = true;
       button(s, "D4", {85, 500}, {85, 220}).passby_press = true;
       button(s, "C4sus", {60, 500}, {48, 130}).passby_press = true;
     },
     {}},
    {"a_scrolled_text_cut_at_the_bottom_of_its_area",
     [](engine::Screen& s) {
       panel(s, "fundo", {100, 100}, {400, 200});
       auto& area = s.make_child<engine::ScrollArea>("rolagem", Vec2{400, 200});
       area.set_position({100, 100});
       area.content_height = 400;
       label(area.content, "linha", "O que o jogo guarda", {10, 210});
     },
     {}},
    {"a_scrolled_text_wider_than_its_area",
     [](engine::Screen& s) {
       panel(s, "fundo", {100, 100}, {400, 200});
       auto& area = s.make_child<engine::ScrollArea>("rolagem", Vec2{200, 200});
       area.set_position({100, 100});
       label(area.content, "linha", "O que o jogo guarda: só o seu progresso", {10, 50});
     },
     {Rule::cut}},
};

class LayoutCheck : public testsupport::EngineTest, public testing::WithParamInterface<Scene> {};

TEST_P(LayoutCheck, FindsWhatIsBrokenAndNothingElse) {
  engine::Screen screen(runtime, "test");
  GetParam().build(screen);
  headless::RecordingCanvas canvas;
  engine::draw_trees({&screen}, canvas);
  std::vector<std::string> found, expected;
  std::string said;
  for (const auto& f : headless::check_layout(canvas)) {
    found.push_back(headless::rule_name(f.rule));
    said += f.message + "\n";
  }
  for (Rule r : GetParam().faults) expected.push_back(headless::rule_name(r));
  EXPECT_EQ(found, expected) << said;
}

INSTANTIATE_TEST_SUITE_P(Scenes, LayoutCheck, testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// A touch finds in the recorded frame what the runtime finds.
TEST(LayoutCheckTouch, TheRecordedFrameTouchesAsTheRuntimeDoes) {
  headless::RecordingAudio audio;
  headless::RecordingLog log;
  engine::Runtime rt(audio, log);
  rt.screens().registry().add("test", [](engine::Runtime& r) {
    auto s = std::make_unique<engine::Screen>(r, "test");
    button(*s, "a", {100, 100}, {200, 100});
    auto& cover = panel(*s, "cover", {150, 120}, {100, 40});
    cover.blocks_touches = true;
    button(*s, "b", {250, 150}, {100, 100});
    auto& area = s->make_child<engine::ScrollArea>("area", Vec2{200, 100});
    area.set_position({400, 100});
    area.content_height = 300;
    button(area.content, "inside", {20, 60}, {100, 100});
    return s;
  });
  rt.screens().change_to("test");
  rt.screens().apply_pending();
  headless::RecordingCanvas canvas;
  rt.draw(canvas);
  for (double x = 90; x < 620; x += 7) {
    for (double y = 90; y < 270; y += 7) {
      EXPECT_EQ(canvas.touched({x, y}), rt.hit({x, y})) << x << ", " << y;
    }
  }
  rt.screens().discard_current();
}

}  // namespace
