#pragma once
// The level pages panel `container_level`: six pages of eight level buttons, each page with the
// sums of its stars and best scores, which unlock the next page. Leafed through with `next` and
// `back`; the page it opens on comes from the hand-over field next_level of CONTROLADOR, unless
// the stars of the first pages say otherwise. It changes no stored progress. Main thread only.
//
// Choosing a level: level_chosen is raised with the level number (1..48) when a level button
// is pressed. Levels that are not made yet ("em breve") cannot be pressed and raise nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/signal.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/menus/pages_style.h"

namespace game {

inline constexpr int kLevelPageCount = 6;
inline constexpr int kLevelsPerPage = pages::kCardsPerPage;

// A level button `levelN`: shows the song's name, the stars won (outlines for those not won)
// and the best score of its level.
class LevelButton : public engine::TouchButton {
 public:
  LevelButton(engine::Node& parent, Game& game, std::int64_t level);

  // Settings.
  std::int64_t level;
  std::string star1 = "paginas/estrelas_1.svg";
  std::string star2 = "paginas/estrelas_2.svg";
  std::string star3 = "paginas/estrelas_3.svg";

  engine::Label numero;   // the level number, big
  engine::Sprite vazias;  // three star outlines, while Stars is hidden on a card that plays
  engine::Sprite Stars;   // hidden until the level has 1 to 3 stars
  engine::Label nome;     // the song's name, as its score is titled
  engine::Label recorde;  // caption above the score
  engine::Label score;    // the best score
  engine::Label breve;    // "em breve", on levels not made yet

  // Reloads the star and score stores, points their curLevel here, shows the progress.
  void ready() override;
  void describe(engine::Fields& out) const override;

 private:
  Game& game_;
};

// One page of eight levels, with its two sums.
class LevelPage : public engine::Node {
 public:
  // page 1..6; the panel name and the sum labels' names follow the page.
  LevelPage(engine::Node& parent, Game& game, int page);

  int page;
  engine::Label titulo, faixa;
  engine::Sprite placa, estrela;
  engine::Label soma_star;  // named soma_star, soma_star_basico, ... by page
  engine::Label de_24;      // "/ 24" after the star sum
  engine::Label pontos;     // caption before the score sum
  engine::Label soma_score;
  std::array<LevelButton*, kLevelsPerPage> buttons;
};

class LevelPagesPanel : public engine::Node {
 public:
  LevelPagesPanel(engine::Node& parent, Game& game);

  std::int64_t next_level = 1;  // the page shown, 1..6
  std::array<std::int64_t, kLevelPageCount> star_sums{};
  std::array<std::int64_t, kLevelPageCount> score_sums{};

  engine::Sprite fundo;
  std::array<LevelPage*, kLevelPageCount> pages;
  engine::TouchButton next, back;
  // The lock marker: the way on is closed, and under it what opens it, as the page's rule says
  // ("★ 20 e 12000 pontos"). On the last page, where no page follows, it is the page's goal
  // (a finish flag) instead of a padlock.
  engine::Sprite lock;
  engine::Sprite regra_estrela;
  engine::Label regra_estrelas, regra_pontos, regra_fim;

  // A level button was pressed: its level.
  engine::Signal<std::int64_t> level_chosen;

  // Page 1..6, and level 1..48.
  LevelPage& page(int p) const { return *pages.at(static_cast<std::size_t>(p - 1)); }
  LevelButton& button(std::int64_t level) const;
  // Whether page p's sums reach its thresholds.
  bool unlocked(std::int64_t p) const;

  // Sums, labels and the page to open on.
  void ready() override;
  // Shows page next_level and sets lock, next and back for it, and the lock's rule.
  void fixed_update(double dt) override;
  void _on_next_pressed();
  void _on_back_pressed();
  void describe(engine::Fields& out) const override;

 private:
  Game& game_;
};

// The panel name of page 1..6 ("iniciante" ... "quarenta_um"); "" for other pages.
std::string_view level_page_name(int page);

}  // namespace game
