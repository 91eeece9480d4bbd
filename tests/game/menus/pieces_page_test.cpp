// "Minhas peças" in the level view: a card for each piece file of the folder, drawn with its
// title and best, or with one line saying why it does not play; a bad card takes no touch; a
// good one plays as a level and keeps its best in the pieces' own store.

#include "game/menus/pieces_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/draw_tree.h"
#include "game/levels/piece_run.h"
#include "game/menus/main_screen.h"
#include "platform/headless/memory_folder.h"
#include "platform/headless/recording_canvas.h"
#include "platform/headless/recording_system.h"
#include "support/drawn.h"
#include "support/level_fixture.h"

namespace {

using Call = headless::RecordingCanvas::Call;

std::string fixture(const std::string& name) {
  std::ifstream in(testsupport::source_dir() + "/tests/content/fixtures/pieces/" + name,
                   std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class PiecesPage : public testsupport::LevelTest {
 protected:
  PiecesPage() {
    runtime.set_system(system);
    game.pieces.folder = &folder;
    game::register_screens(game);
  }
  void plant(const std::string& name) { folder.files[name] = fixture(name); }
  game::MainScreen& main_screen() {
    return *dynamic_cast<game::MainScreen*>(runtime.screens().current());
  }
  // The main screen with the level view in, then "Minhas peças".
  game::PiecesPanel& open_pieces() {
    ctl.level = true;
    enter(game::kMainScreen);
    frames(120);
    main_screen().minhas_pecas.press();
    main_screen().minhas_pecas.release();
    frames(1);
    return main_screen().container_pecas;
  }
  // The texts and pictures drawn by a node or its descendants, in drawing order.
  std::vector<std::string> drawn_by(const engine::Node& n) {
    canvas.clear();
    engine::draw_trees({runtime.screens().current()}, canvas);
    return testsupport::drawn_by(canvas, n);
  }
  // What a label drew, its wrapped lines joined by spaces (after drawn_by).
  std::string text_of(const engine::Label& label) const {
    std::string out;
    for (const Call& c : canvas.calls) {
      if (c.node == &label) out += (out.empty() ? "" : " ") + c.what;
    }
    return out;
  }
  static bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
  }
  headless::MemoryFolder folder;
  headless::RecordingSystem system;
  headless::RecordingCanvas canvas;
};

TEST_F(PiecesPage, EachFileHasACardAndABadOneSaysWhyInOneLine) {
  for (const char* f : {"alegria_aguda.musicxml", "anotacoes.musicxml", "bomba.mxl", "cortado.mxl",
                        "larga.musicxml", "sem_notas.musicxml"}) {
    plant(f);
  }
  folder.files["leia-me.txt"] = "not a piece";
  game::PiecesPanel& panel = open_pieces();
  EXPECT_FALSE(main_screen().container_level.visible_in_tree());
  ASSERT_TRUE(panel.visible_in_tree());

  const auto good = drawn_by(*panel.cards[0]);
  EXPECT_TRUE(has(good, "Hino à alegria"));
  EXPECT_TRUE(has(good, "recorde"));
  EXPECT_EQ(text_of(panel.cards[0]->score), "0");
  EXPECT_EQ(text_of(panel.cards[0]->numero), "1");  // its number on the shelf
  EXPECT_TRUE(has(good, "paginas/estrelas_0.svg"));
  EXPECT_TRUE(has(good, "paginas/cartao.svg"));
  struct Bad {
    std::size_t card;
    const char* title;
    const char* line;
  };
  for (const Bad& b : {Bad{1, "anotacoes.musicxml", "Não é uma partitura MusicXML."},
                       Bad{2, "bomba.mxl", "Arquivo grande demais."},
                       Bad{3, "cortado.mxl", "Arquivo .mxl danificado."},
                       Bad{4, "larga.musicxml", "Vai de dó3 a sol6: não cabe no teclado."},
                       Bad{5, "sem_notas.musicxml", "A melodia não tem notas."}}) {
    const auto drawn = drawn_by(*panel.cards[b.card]);
    EXPECT_TRUE(has(drawn, b.title)) << b.title;
    EXPECT_EQ(text_of(panel.cards[b.card]->problema), b.line) << b.title;
    EXPECT_TRUE(has(drawn, "paginas/cartao_breve.svg")) << b.title;
    EXPECT_FALSE(has(drawn, "paginas/estrelas_0.svg")) << b.title;
  }
  // Six pieces: the last two slots draw nothing, and no page follows.
  EXPECT_TRUE(drawn_by(*panel.cards[6]).empty());
  EXPECT_TRUE(drawn_by(panel.next_pecas).empty());
  // One console line for each bad file, and no more when the page is read again.
  const auto bad_lines = [this] {
    return std::count_if(log.lines.begin(), log.lines.end(),
                         [](const std::string& l) { return l.starts_with("cannot play piece "); });
  };
  EXPECT_EQ(bad_lines(), 5);
  main_screen().minhas_pecas.press();
  main_screen().minhas_pecas.release();
  frames(1);
  EXPECT_EQ(bad_lines(), 5);
}

TEST_F(PiecesPage, AnEmptyFolderSaysWhereToPutFiles) {
  game::PiecesPanel& panel = open_pieces();
  const auto drawn = drawn_by(panel);
  EXPECT_TRUE(has(drawn, "Minhas peças"));
  EXPECT_TRUE(has(drawn, "pasta memory:/pecas"));
  EXPECT_EQ(text_of(panel.vazio), panel.vazio.text);
  for (const game::PieceCard* c : panel.cards) EXPECT_TRUE(drawn_by(*c).empty());
}

TEST_F(PiecesPage, ABadCardTakesNoTouchAndAGoodOneOpensItsPiece) {
  plant("anotacoes.musicxml");
  plant("musescore3.mxl");
  game::PiecesPanel& panel = open_pieces();
  panel.cards[0]->press();
  panel.cards[0]->release();
  frames(120);
  EXPECT_EQ(runtime.screens().current()->identifier(), game::kMainScreen);
  main_screen().container_pecas.cards[1]->press();
  main_screen().container_pecas.cards[1]->release();
  frames(120);
  EXPECT_EQ(runtime.screens().current()->identifier(), "cenas/pecas/peca_2");
  engine::Fields fields;
  level().describe(fields);
  const auto title = std::find_if(fields.begin(), fields.end(),
                                  [](const engine::Field& f) { return f.name == "title"; });
  ASSERT_NE(title, fields.end());
  EXPECT_EQ(std::get<std::string>(title->value), "Hino à alegria");
}

TEST_F(PiecesPage, APieceRunKeepsItsBestInItsOwnStoreAndLeavesTheLevelsAlone) {
  plant("alegria_aguda.musicxml");
  game.pieces.refresh();
  game.Global.curLevel = game.SAVE_SCORE.curLevel = 7;
  const auto levels_before = data.files.at(game::kScoresFile);
  enter(game::piece_screen(1).c_str());
  EXPECT_EQ(level().info_row.bpm, 92);
  start_run();
  autoplay(20 * 60);
  const game::GoldenNotesRow& row = level().levelComplate.notas_douradas;
  EXPECT_EQ(row.result.stars, 3);
  EXPECT_TRUE(row.result.record);
  ASSERT_GT(row.result.score, 0);
  EXPECT_EQ(game.pieces.best_score("alegria_aguda.musicxml"), row.result.score);
  EXPECT_EQ(game.pieces.best_stars("alegria_aguda.musicxml"), 3);
  EXPECT_TRUE(data.files.count(game::kPiecesFile));
  EXPECT_EQ(data.files.at(game::kScoresFile), levels_before);
  EXPECT_EQ(game.Global.curLevel, 7);
  EXPECT_EQ(game.SAVE_SCORE.curLevel, 7);
  // The only piece: no next one to offer.
  EXPECT_TRUE(level().levelComplate.visible_in_tree());
  EXPECT_FALSE(level().levelComplate.next.visible_in_tree());
}

TEST_F(PiecesPage, APieceLostLeadsBackToItsPageAndStoresNothing) {
  for (int i = 1; i <= 9; ++i) {
    folder.files["peca_" + std::to_string(i) + ".musicxml"] = fixture("alegria_aguda.musicxml");
  }
  game.pieces.refresh();
  enter(game::piece_screen(9).c_str());
  EXPECT_EQ(level().painel_falha.levels.text, "Minhas peças");
  start_run();
  frames(30 * 60);  // nothing played: the lives run out, and the notice returns after 3 s
  EXPECT_EQ(runtime.screens().current()->identifier(), game::kMainScreen);
  frames(120);
  // On the second page of pieces, where piece 9 stands; nothing kept for a lost run.
  EXPECT_TRUE(main_screen().container_pecas.visible_in_tree());
  EXPECT_FALSE(main_screen().container_level.visible_in_tree());
  EXPECT_EQ(main_screen().container_pecas.page, 2);
  EXPECT_EQ(data.files.count(game::kPiecesFile), 0u);
}

}  // namespace
