#include "game/lessons/lesson_screen.h"

#include "content/musicxml.h"
#include "game/lessons/held_driver.h"
#include "game/lessons/reading_driver.h"
#include "game/lessons/scrolling_driver.h"

namespace game {

namespace {

std::unique_ptr<LessonDriver> make_driver(engine::Node& camera, Game& game,
                                          const content::LessonInfo& info,
                                          const content::Score& staff, ShakeCamera& shake) {
  switch (info.kind) {
    case content::LessonKind::reading:
      return std::make_unique<ReadingDriver>(camera, game, info, staff, shake);
    case content::LessonKind::held:
      return std::make_unique<HeldDriver>(camera, game, info, staff, shake);
    case content::LessonKind::scrolling:
      break;
  }
  return std::make_unique<ScrollingDriver>(camera, game, info, staff, shake);
}

}  // namespace

std::shared_ptr<const content::Score> load_lesson_staff(const Game& game,
                                                        const content::LessonInfo& info,
                                                        std::string& problem) {
  const std::string path = game.assets->where(info.staff_file);
  try {
    auto score = std::make_shared<const content::Score>(read_score(*game.assets, info.staff_file));
    const std::string wrong = content::lesson_staff_problem(info, *score);
    if (wrong.empty()) return score;
    problem = path + (wrong.starts_with("bar ") ? ", " : ": ") + wrong;
  } catch (const content::ScoreError& e) {
    problem = e.what();
  }
  return nullptr;
}

LessonScreen::LessonScreen(engine::Runtime& runtime, Game& game, const content::LessonInfo& info,
                           std::shared_ptr<const content::Score> staff)
    : engine::Screen(runtime, info.screen),
      fundo(*this, "fundo", "ui/fundo.svg", {1280, 720}),
      camera(*this, "camera"),
      staff_(std::move(staff)),
      licao(make_driver(camera, game, info, *staff_, camera)),
      sair(*this, game) {
  fundo.centered = false;
  // The black keys are named as the staff writes them: flats where it has flats and no sharps.
  bool flats = false, sharps = false;
  for (const content::Part& p : staff_->parts) {
    for (const content::Note& n : p.notes) {
      flats = flats || n.alter < 0;
      sharps = sharps || n.alter > 0;
    }
  }
  if (flats && !sharps) {
    licao->teclado.teclas_sustenido.hide();
    licao->teclado.teclas_bemol.show();
  }
}

void LessonScreen::key_input(int key, bool down, int source) {
  licao->teclado.key_input(key, down, source);
}

void LessonScreen::describe(engine::Fields& out) const {
  out.push_back({"level", licao->level});
}

}  // namespace game
