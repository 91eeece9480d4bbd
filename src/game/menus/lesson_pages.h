#pragma once
// The lesson pages panel `container_aprender`: three pages of eight lesson buttons, leafed
// through with `next_` and `back_`. The page it opens on comes from the hand-over field
// next_level_iniciante of CONTROLADOR, unless a whole page of lessons has been passed. Nothing is
// locked here: a lesson button's lock only marks a lesson not yet passed, and it opens anyway.
// It changes no stored progress. Main thread only.
//
// Choosing a lesson: lesson_chosen is raised with the lesson number (1..24) when a lesson button
// is pressed. Lessons that are not made yet ("em breve") cannot be pressed and raise nothing.

#include <array>
#include <cstdint>

#include "engine/signal.h"
#include "engine/widgets.h"
#include "game/game.h"
#include "game/menus/pages_style.h"

namespace game {

inline constexpr int kLessonPageCount = 3;
inline constexpr int kLessonsPerPage = pages::kCardsPerPage;

// A lesson button `level_N`: its lock marker shows until the lesson has been passed.
class LessonButton : public engine::TouchButton {
 public:
  LessonButton(engine::Node& parent, Game& game, std::int64_t level);

  std::int64_t level;  // setting: the lesson number

  engine::Label numero;  // the lesson number, big
  engine::Label licao;   // "lição"
  engine::Label tema;    // what the lesson teaches
  engine::Sprite lock;   // not passed yet
  engine::Label breve;   // "em breve", on lessons not made yet

  // Reloads the lesson store, points its curLevel here, hides the lock once passed.
  void ready() override;
  void describe(engine::Fields& out) const override;

 private:
  Game& game_;
};

// One page of eight lessons: `nivel_1`, `nivel_2` or `nivel_3`.
class LessonPage : public engine::Node {
 public:
  LessonPage(engine::Node& parent, Game& game, int page);

  int page;
  engine::Label titulo, faixa;
  std::array<LessonButton*, kLessonsPerPage> buttons;
};

class LessonPagesPanel : public engine::Node {
 public:
  LessonPagesPanel(engine::Node& parent, Game& game);

  std::int64_t next_level_iniciante = 1;  // the page shown, 1..3
  // Passed lessons on page 1 and on page 2 (the sums of their passed flags).
  std::int64_t passadas_1 = 0;
  std::int64_t passadas_2 = 0;

  engine::Sprite fundo;
  std::array<LessonPage*, kLessonPageCount> pages;
  engine::TouchButton next_, back_;

  // A lesson button was pressed: its lesson.
  engine::Signal<std::int64_t> lesson_chosen;

  // Page 1..3, and lesson 1..24.
  LessonPage& page(int p) const { return *pages.at(static_cast<std::size_t>(p - 1)); }
  LessonButton& button(std::int64_t lesson) const;

  // The page to open on.
  void ready() override;
  // Shows page next_level_iniciante and sets next_ and back_ for it.
  void fixed_update(double dt) override;
  void _on_next__pressed();
  void _on_back__pressed();
  void describe(engine::Fields& out) const override;

 private:
  Game& game_;
};

}  // namespace game
