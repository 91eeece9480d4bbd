#include "game/menus/lesson_pages.h"

#include <stdexcept>
#include <string>

#include "content/lesson_table.h"
#include "engine/runtime.h"
#include "game/menus/pages_style.h"
#include "game/state/saturating.h"

namespace game {

namespace {

constexpr std::array<const char*, kLessonPageCount> kPageTitleKeys{
    "pagina_licoes_1", "pagina_licoes_2", "pagina_licoes_3"};

bool is_page(std::int64_t p) {
  return p >= 1 && p <= kLessonPageCount;
}

// What the lesson teaches, from the lesson table.
std::string theme_of(const Game& game, std::int64_t lesson) {
  const content::LessonInfo* info = content::lesson_info(lesson);
  return info ? game.text(info->theme_key) : "";
}

// The sum of the passed flags of one page's lessons, as the store holds them.
std::int64_t passed_on(const LevelStore& store, int page) {
  const std::int64_t first = pages::first_on_page(page);
  std::int64_t sum = 0;
  for (std::int64_t n = first; n < first + kLessonsPerPage; ++n) {
    sum = add_saturated(sum, store.savedata.get(store.key_for(n)));
  }
  return sum;
}

}  // namespace

LessonButton::LessonButton(engine::Node& parent, Game& game, std::int64_t lesson)
    : engine::TouchButton(parent, "level_" + std::to_string(lesson)),
      level(lesson),
      numero(*this, "numero", std::to_string(lesson)),
      licao(*this, "licao", game.text("cartao_licao")),
      tema(*this, "tema", theme_of(game, lesson)),
      lock(*this, "lock", "ui/cadeado.svg", {26, 30}),
      breve(*this, "breve", game.text("cartao_em_breve")),
      game_(game) {
  const bool made = game.lesson_ready(level);
  pages::style_card(*this, made);
  pages::style_card_text(numero, {53, 96}, 60, made ? pages::kBlue : pages::kFaded, true);
  pages::style_card_text(licao, {163, 62}, 16, pages::kSoft, false);
  pages::style_card_text(tema, {163, 92}, 20, made ? pages::kInk : pages::kFaded, true);
  tema.fit_width = 120;  // beside the number, clear of the card's border; smaller when long
  tema.min_fit_size = 13;
  pages::style_card_text(breve, {163, 128}, 18, pages::kFaded, true);
  lock.set_position({204, 30});  // top right corner of the card
  breve.set_visible(!made);
}

void LessonButton::ready() {
  game_.GlobalIniciante.read();
  game_.GlobalIniciante.curLevel = level;
  if (game_.GlobalIniciante.savedata.get(game_.GlobalIniciante.key_for(level)) == 1) lock.hide();
}

void LessonButton::describe(engine::Fields& out) const {
  engine::TouchButton::describe(out);
  out.push_back({"level", level});
}

LessonPage::LessonPage(engine::Node& parent, Game& game, int page_number)
    : engine::Node(parent, "nivel_" + std::to_string(page_number)),
      page(page_number),
      titulo(*this, "titulo"),
      faixa(*this, "faixa"),
      buttons(pages::make_cards<LessonButton>(*this, game, page_number)) {
  pages::style_title(titulo, game.text(kPageTitleKeys[pages::page_index(page)]));
  const std::int64_t first = pages::first_on_page(page);
  pages::style_subtitle(
      faixa, pages::span_text(game, "paginas_licoes_faixa", first, first + kLessonsPerPage - 1));
}

LessonPagesPanel::LessonPagesPanel(engine::Node& parent, Game& game)
    : engine::Node(parent, "container_aprender"),
      fundo(*this, "fundo"),
      pages(pages::make_pages<LessonPage, kLessonPageCount>(*this, game)),
      next_(*this, "next_"),
      back_(*this, "back_"),
      game_(game) {
  pages::style_board(fundo);
  pages::style_arrow(next_, true);
  pages::style_arrow(back_, false);
  // back_ is shown at first: page 3 never touches it, and opened directly it can be left.
  for (LessonPage* p : pages) p->set_visible(p->page == 1);
  next_.pressed.connect(lifetime(), [this] { _on_next__pressed(); });
  back_.pressed.connect(lifetime(), [this] { _on_back__pressed(); });
  for (LessonPage* p : pages) {
    for (LessonButton* b : p->buttons) {
      b->pressed.connect(lifetime(), [this, n = b->level] { lesson_chosen.raise(n); });
    }
  }
  set_fixed_update(true);
}

LessonButton& LessonPagesPanel::button(std::int64_t lesson) const {
  if (lesson < 1 || lesson > std::int64_t{kLessonPageCount} * kLessonsPerPage) {
    throw std::out_of_range("no lesson button " + std::to_string(lesson));
  }
  const auto i = static_cast<std::size_t>(lesson - 1);
  return *pages[i / kLessonsPerPage]->buttons[i % kLessonsPerPage];
}

void LessonPagesPanel::ready() {
  runtime().system().set_auto_accept_quit(false);
  const std::int64_t asked = game_.CONTROLADOR.next_level_iniciante;
  next_level_iniciante = is_page(asked) ? asked : 1;
  passadas_1 = passed_on(game_.GlobalIniciante, 1);
  passadas_2 = passed_on(game_.GlobalIniciante, 2);
  // Two separate tests: a whole second page opens the third even with the first unfinished.
  if (passadas_1 == kLessonsPerPage) next_level_iniciante = 2;
  if (passadas_2 == kLessonsPerPage) next_level_iniciante = 3;
  game_.GlobalIniciante.read();
}

void LessonPagesPanel::fixed_update(double) {
  for (LessonPage* p : pages) p->set_visible(p->page == next_level_iniciante);
  if (next_level_iniciante == 1) {
    next_.show();
    back_.hide();
  } else if (next_level_iniciante == 2) {
    next_.show();
    back_.show();
  } else {
    next_.hide();
  }
}

void LessonPagesPanel::_on_next__pressed() {
  runtime().log().line(std::to_string(next_level_iniciante));
  if (next_level_iniciante < kLessonPageCount) ++next_level_iniciante;
}

void LessonPagesPanel::_on_back__pressed() {
  runtime().log().line(std::to_string(next_level_iniciante));
  if (next_level_iniciante > 1) --next_level_iniciante;
}

void LessonPagesPanel::describe(engine::Fields& out) const {
  out.push_back({"next_level_iniciante", next_level_iniciante});
  out.push_back({"passadas_1", passadas_1});
  out.push_back({"passadas_2", passadas_2});
}

}  // namespace game
