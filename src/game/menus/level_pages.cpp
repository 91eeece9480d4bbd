#include "game/menus/level_pages.h"

#include <stdexcept>
#include <utility>

#include "content/rules.h"
#include "engine/runtime.h"
#include "game/menus/pages_style.h"
#include "game/state/saturating.h"

namespace game {

namespace {

using pages::kInk;

constexpr std::array<const char*, kLevelPageCount> kPageNames{
    "iniciante", "basico", "intermediario", "vinte_cinco", "trinta_tres", "quarenta_um"};
constexpr std::array<const char*, kLevelPageCount> kPageTitleKeys{
    "pagina_niveis_1", "pagina_niveis_2", "pagina_niveis_3",
    "pagina_niveis_4", "pagina_niveis_5", "pagina_niveis_6"};

// What a page's sums must reach to unlock it, and the star sum that moves the opening page on:
// the game's rules.
using content::kCascadeStars;
using content::kPageThresholds;

using pages::kCardRight;

bool is_page(std::int64_t p) {
  return p >= 1 && p <= kLevelPageCount;
}

std::string sum_label_name(const char* what, int page) {
  std::string name = std::string("soma_") + what;
  if (page > 1) name += "_" + std::string(level_page_name(page));
  return name;
}

}  // namespace

std::string_view level_page_name(int page) {
  return is_page(page) ? kPageNames[pages::page_index(page)] : "";
}

LevelButton::LevelButton(engine::Node& parent, Game& game, std::int64_t level_number)
    : engine::TouchButton(parent, "level" + std::to_string(level_number)),
      level(level_number),
      numero(*this, "numero", std::to_string(level_number)),
      vazias(*this, "vazias", "paginas/estrelas_0.svg", pages::kCardStarsSize),
      Stars(*this, "Stars", {}, pages::kCardStarsSize),
      nome(*this, "nome"),
      recorde(*this, "recorde", game.text("cartao_recorde")),
      score(*this, "score"),
      breve(*this, "breve", game.text("cartao_em_breve")),
      game_(game) {
  const LevelScores::Entry& entry = game.levels.get(level);
  const bool made = entry.state == LevelScores::State::ready;
  // A score that is there but cannot be played says so on its card instead of opening.
  if (entry.state == LevelScores::State::broken) breve.text = game.text("cartao_indisponivel");
  pages::style_card(*this, made);
  // The number on the left; on the right the stars, the song's name and the best score.
  pages::style_card_text(numero, {53, 96}, 60, made ? kInk : pages::kFaded, true);
  for (engine::Sprite* s : {&vazias, &Stars}) s->set_position({kCardRight, 28});
  Stars.hide();
  vazias.set_visible(made);
  if (made) nome.text = entry.score->title;
  pages::style_card_text(nome, {kCardRight, 68}, 15, kInk, true);
  pages::style_card_title(nome);
  pages::style_card_best(recorde, score);
  pages::style_card_text(breve, {kCardRight, 100}, 20, pages::kFaded, true);
  nome.set_visible(made);
  recorde.set_visible(made);
  score.set_visible(made);
  breve.set_visible(!made);
}

void LevelButton::ready() {
  game_.Global.read();
  game_.Global.curLevel = level;
  game_.SAVE_SCORE.read();
  game_.SAVE_SCORE.curLevel = level;
  const std::int64_t stars = game_.Global.savedata.get(game_.Global.key_for(level));
  const std::int64_t best = game_.SAVE_SCORE.savedata.get(game_.SAVE_SCORE.key_for(level));
  score.text = std::to_string(best);
  const std::array<const std::string*, 3> pictures{&star1, &star2, &star3};
  if (stars >= 1 && stars <= 3) {
    Stars.texture = *pictures[static_cast<std::size_t>(stars - 1)];
    Stars.show();
    vazias.hide();  // the star pictures draw the outlines of the stars not won themselves
  }
}

void LevelButton::describe(engine::Fields& out) const {
  engine::TouchButton::describe(out);
  out.push_back({"level", level});
}

LevelPage::LevelPage(engine::Node& parent, Game& game, int page_number)
    : engine::Node(parent, std::string(level_page_name(page_number))),
      page(page_number),
      titulo(*this, "titulo"),
      faixa(*this, "faixa"),
      placa(*this, "placa", "paginas/placa_somas.svg", {460, 64}),
      estrela(*this, "estrela", "ui/estrela.svg", {38, 38}),
      soma_star(*this, sum_label_name("star", page_number), "0"),
      de_24(*this, "de_24", "/ 24"),
      pontos(*this, "pontos", game.text("paginas_pontos")),
      soma_score(*this, sum_label_name("score", page_number), "0"),
      buttons(pages::make_cards<LevelButton>(*this, game, page_number)) {
  pages::style_title(titulo, game.text(kPageTitleKeys[pages::page_index(page)]));
  const std::int64_t first = pages::first_on_page(page);
  pages::style_subtitle(
      faixa, pages::span_text(game, "paginas_niveis_faixa", first, first + kLevelsPerPage - 1));
  // The sums sit in a plate under the cards: "★ 12 / 24   pontos 3456".
  constexpr double kPlateX = (pages::kBoardSize.x - 460) / 2, kPlateY = 466;
  constexpr double kBaseline = kPlateY + 43;
  placa.centered = false;
  placa.set_position({kPlateX, kPlateY});
  estrela.set_position({kPlateX + 48, kPlateY + 32});
  auto sum_text = [](engine::Label& l, double x, double size, engine::Align a, bool bold) {
    l.set_position({x, kBaseline});
    l.size = size;
    l.align = a;
    l.font = bold ? engine::Font::bold : engine::Font::text;
    l.color = bold ? kInk : pages::kSoft;
  };
  sum_text(soma_star, kPlateX + 128, 30, engine::Align::right, true);
  sum_text(de_24, kPlateX + 136, 20, engine::Align::left, false);
  sum_text(pontos, kPlateX + 300, 20, engine::Align::right, false);
  sum_text(soma_score, kPlateX + 310, 30, engine::Align::left, true);
}

LevelPagesPanel::LevelPagesPanel(engine::Node& parent, Game& game)
    : engine::Node(parent, "container_level"),
      fundo(*this, "fundo"),
      pages(pages::make_pages<LevelPage, kLevelPageCount>(*this, game)),
      next(*this, "next"),
      back(*this, "back"),
      lock(*this, "lock", "paginas/seta_bloqueada.svg", pages::kArrowSize),
      regra_estrela(lock, "regra_estrela", "ui/estrela.svg", {24, 24}),
      regra_estrelas(lock, "regra_estrelas"),
      regra_pontos(lock, "regra_pontos"),
      regra_fim(lock, "regra_fim", game.text("paginas_pontos")),
      game_(game) {
  pages::style_board(fundo);
  pages::style_arrow(next, true);
  pages::style_arrow(back, false);
  // The lock stands where the next arrow would: the way on is closed. Shown at first, so that a
  // locked first page says so; back is shown at first, so that a later page opened directly can
  // be left backwards (pages 3 to 6 never touch it).
  lock.set_position(pages::next_arrow_centre());
  // Under the marker, centred on it: the star sum and the score sum that open the way.
  const double below = pages::kArrowSize.y / 2;
  regra_estrela.set_position({-14, below + 22});
  auto rule_text = [](engine::Label& l, engine::Vec2 at, double size, bool bold) {
    pages::style_card_text(l, at, size, bold ? kInk : pages::kSoft, bold);
  };
  rule_text(regra_estrelas, {14, below + 31}, 22, true);
  rule_text(regra_pontos, {0, below + 58}, 17, true);
  rule_text(regra_fim, {0, below + 78}, 15, false);
  next.hide();
  for (LevelPage* p : pages) p->set_visible(p->page == 1);
  next.pressed.connect(lifetime(), [this] { _on_next_pressed(); });
  back.pressed.connect(lifetime(), [this] { _on_back_pressed(); });
  for (LevelPage* p : pages) {
    for (LevelButton* b : p->buttons) {
      b->pressed.connect(lifetime(), [this, n = b->level] { level_chosen.raise(n); });
    }
  }
  set_fixed_update(true);
}

LevelButton& LevelPagesPanel::button(std::int64_t level) const {
  if (level < 1 || level > std::int64_t{kLevelPageCount} * kLevelsPerPage) {
    throw std::out_of_range("no level button " + std::to_string(level));
  }
  const auto i = static_cast<std::size_t>(level - 1);
  return *pages[i / kLevelsPerPage]->buttons[i % kLevelsPerPage];
}

bool LevelPagesPanel::unlocked(std::int64_t p) const {
  if (!is_page(p)) return false;
  const content::PageThreshold& t = kPageThresholds[pages::page_index(p)];
  return star_sums[pages::page_index(p)] >= t.stars && score_sums[pages::page_index(p)] >= t.score;
}

void LevelPagesPanel::ready() {
  runtime().system().set_auto_accept_quit(false);
  // The buttons, ready before us, have just read the stores: the sums come from memory.
  for (LevelPage* p : pages) {
    std::int64_t stars = 0, scores = 0;
    for (const LevelButton* b : p->buttons) {
      stars = add_saturated(stars, game_.Global.savedata.get(game_.Global.key_for(b->level)));
      scores =
          add_saturated(scores, game_.SAVE_SCORE.savedata.get(game_.SAVE_SCORE.key_for(b->level)));
    }
    star_sums[pages::page_index(p->page)] = stars;
    score_sums[pages::page_index(p->page)] = scores;
    p->soma_star.text = std::to_string(stars);
    p->soma_score.text = std::to_string(scores);
  }
  const std::int64_t asked = game_.CONTROLADOR.next_level;
  next_level = is_page(asked) ? asked : 1;
  // Twenty stars on every page before it move the opening page on, whatever was asked.
  if (star_sums[0] >= kCascadeStars) {
    next_level = 2;
    for (int p = 2; p < kLevelPageCount && star_sums[pages::page_index(p)] >= kCascadeStars; ++p) {
      next_level = p + 1;
    }
  }
  runtime().log().line("star" + std::to_string(star_sums[3]));
  runtime().log().line("score" + std::to_string(score_sums[3]));
  game_.SAVE_SCORE.read();
  game_.Global.read();
}

void LevelPagesPanel::fixed_update(double) {
  for (LevelPage* p : pages) p->set_visible(p->page == next_level);
  const content::PageThreshold& rule = kPageThresholds[pages::page_index(next_level)];
  regra_estrelas.text = std::to_string(rule.stars);
  regra_pontos.text = game_.text_with("paginas_regra_pontos", "pontos", std::to_string(rule.score));
  lock.texture = next_level < kLevelPageCount ? "paginas/seta_bloqueada.svg" : "paginas/meta.svg";
  if (next_level == 1) {
    next.hide();
    back.hide();
  } else {
    lock.show();
    next.hide();
    if (next_level == 2) back.show();
  }
  if (unlocked(next_level)) {
    lock.hide();
    if (next_level < kLevelPageCount) next.show();
  }
}

void LevelPagesPanel::_on_next_pressed() {
  runtime().log().line(std::to_string(next_level));
  if (next_level < kLevelPageCount) ++next_level;
}

void LevelPagesPanel::_on_back_pressed() {
  runtime().log().line(std::to_string(next_level));
  if (next_level > 1) --next_level;
}

void LevelPagesPanel::describe(engine::Fields& out) const {
  out.push_back({"next_level", next_level});
  for (const LevelPage* p : pages) {
    out.push_back({p->soma_star.name(), star_sums[pages::page_index(p->page)]});
    out.push_back({p->soma_score.name(), score_sums[pages::page_index(p->page)]});
  }
}

}  // namespace game
