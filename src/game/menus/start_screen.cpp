/*
 * Builds the start screen and its support panel from the game's texts and fixed 1280 x 720
 * coordinates, then moves between states by showing and hiding nodes. The constructors create and
 * place the nodes and connect the buttons' signals to the handlers below. The loading label is not
 * hidden on creation, so enter() has to do it before the choice is shown. Starting sets a timed
 * wait, which ends by changing to scene_to_load.
 */
#include "game/menus/start_screen.h"

#include "engine/runtime.h"
#include "game/look.h"

namespace game {

namespace {

using look::kInk;
const engine::Color kSoft{0.38f, 0.34f, 0.3f, 1};
using look::kButtonInk;
const engine::Color kAmber{0.66f, 0.38f, 0.06f, 1};

constexpr engine::Vec2 kStartButton{400, 88};
constexpr engine::Vec2 kSupportButton{400, 72};
constexpr engine::Vec2 kApoieButton{580, 72};
constexpr engine::Vec2 kCloseButton{260, 64};

// `at` gives the middle of the text across, not its left edge, because the alignment is centred.
engine::Label& place_label(engine::Label& l, engine::Vec2 at, double size, engine::Color color,
                           engine::Font font = engine::Font::text) {
  l.set_position(at);
  l.align = engine::Align::center;
  l.size = size;
  l.color = color;
  l.font = font;
  return l;
}

// `at` is the top left corner, so callers subtract half the width to centre a button.
engine::TouchButton& place_button(engine::TouchButton& b, std::string texture, std::string text,
                                  double text_size, engine::Vec2 at) {
  b.texture = std::move(texture);
  b.text = std::move(text);
  b.text_size = text_size;
  b.text_color = kButtonInk;
  b.set_position(at);
  return b;
}

}  // namespace

// `text` itself keeps all its marks. Without a leading mark it comes back unchanged; "✅✅✅ok" loses
// its three marks and returns as "✅ ok".
std::string PixButton::caption() const {
  constexpr std::string_view kMark = "\u2705";
  std::string_view rest = text;
  if (!rest.starts_with(kMark)) return text;
  while (rest.starts_with(kMark)) rest.remove_prefix(kMark.size());
  return std::string(kMark) + " " + std::string(rest);
}

// Apoie is created inside lista, so lista must stay declared before it in the class. The
// confirmation is fetched here because the panel keeps no reference to the game for the press
// handler to ask.
SupportPanel::SupportPanel(engine::Node& parent, const Game& game)
    : engine::Node(parent, "Propaganda"),
      pix_key(game.links.pix_key),
      copied_text_(game.text("apoio_chave_copiada")),
      veu(*this, "veu", {1280, 720}, engine::Color{0.05f, 0.04f, 0.08f, 0.45f}),
      fundo(*this, "fundo", "inicio/painel_apoio.svg", {kPanel.w, kPanel.h}),
      titulo(*this, "titulo", game.text("apoio_titulo")),
      texto(*this, "texto"),
      chave(*this, "chave"),
      lista(*this, "lista"),
      Apoie(lista, "Apoie", kApoieButton) {
  veu.blocks_touches = true;
  fundo.centered = false;
  fundo.set_position({kPanel.x, kPanel.y});
  const double mid = kPanel.x + kPanel.w / 2;
  place_label(titulo, {mid, kPanel.y + 72}, 40, kInk, engine::Font::bold);
  texto.text = game.text("apoio_texto");
  texto.set_position({kPanel.x + 50, kPanel.y + 128});
  texto.size = 23;
  texto.color = kSoft;
  // Leaves 50 units on either side: 680 - 100 = 580, starting at x = 350.
  texto.wrap_width = kPanel.w - 100;
  chave.text = game.text_with("apoio_chave", "chave", pix_key);
  place_label(chave, {mid, kPanel.y + 320}, 25, kAmber, engine::Font::bold);

  // Apoie sits at the list's origin, so this line places it: x = 640 - 290 = 350, y = 80 + 352 =
  // 432.
  lista.set_position({mid - kApoieButton.x / 2, kPanel.y + 352});
  place_button(Apoie, "inicio/botao_pix.svg", game.text("apoio_copiar_chave"), 24, {0, 0});
  Apoie.pressed.connect(lifetime(), [this] { _on_Apoie_pressed(); });
  hide();
}

void SupportPanel::_on_Apoie_pressed() {
  runtime().system().copy_to_clipboard(pix_key);  // a refusal changes nothing for the player
  Apoie.text = copied_text_;
}

StartScreen::StartScreen(engine::Runtime& runtime, Game& game)
    : engine::Screen(runtime, kStartScreen),
      fundo(*this, "fundo", "ui/fundo.svg", {1280, 720}),
      logo(*this, "logo", "inicio/logo.svg", {560, 220}),
      titulo(*this, "titulo", "Pauta"),
      convite(*this, "convite", game.text("inicio_convite")),
      IniciarApp(*this, "IniciarApp", kStartButton),
      ApoiarProjeto(*this, "ApoiarProjeto", kSupportButton),
      rodape(*this, "rodape", game.text("inicio_rodape")),
      carregando(*this, "carregando", game.text("inicio_carregando")),
      Propaganda(*this, game),
      FecharPropaganda(Propaganda, "FecharPropaganda", kCloseButton) {
  fundo.centered = false;
  logo.set_position({640, 156});
  place_label(titulo, {640, 352}, 92, kInk, engine::Font::bold);
  place_label(convite, {640, 404}, 28, kSoft);
  // x = 640 - 200 = 440; the button ends at y = 442 + 88 = 530, 22 units above the next one.
  place_button(IniciarApp, "inicio/botao_iniciar.svg", game.text("botao_comecar"), 38,
               {640 - kStartButton.x / 2, 442});
  place_button(ApoiarProjeto, "inicio/botao_apoio.svg", game.text("botao_apoiar"), 28,
               {640 - kSupportButton.x / 2, 552});
  place_label(rodape, {640, 690}, 18, kSoft);
  place_label(carregando, {640, 500}, 36, kAmber, engine::Font::bold);

  const engine::Rect& p = SupportPanel::kPanel;
  // x = 300 + (680 - 260) / 2 = 510 and y = 80 + 570 - 64 - 30 = 556, which leaves 30 units of
  // panel below the button.
  place_button(FecharPropaganda, "ui/botao.svg", game.text("botao_voltar"), 28,
               {p.x + (p.w - kCloseButton.x) / 2, p.y + p.h - kCloseButton.y - 30});

  IniciarApp.pressed.connect(lifetime(), [this] { _on_IniciarApp_pressed(); });
  ApoiarProjeto.pressed.connect(lifetime(), [this] { _on_ApoiarProjeto_pressed(); });
  FecharPropaganda.pressed.connect(lifetime(), [this] { _on_FecharPropaganda_pressed(); });
}

void StartScreen::enter() {
  carregando.hide();
}

void StartScreen::_on_ApoiarProjeto_pressed() {
  IniciarApp.hide();
  ApoiarProjeto.hide();
  Propaganda.show();
}

// Apoie's text is left alone: after a copy it still shows the confirmation when the panel is
// opened again.
void StartScreen::_on_FecharPropaganda_pressed() {
  Propaganda.hide();
  IniciarApp.show();
  ApoiarProjeto.show();
}

// Hiding the start button keeps a second press from adding a second wait. The target is read when
// the wait ends, so a change to scene_to_load in the meantime still counts.
void StartScreen::_on_IniciarApp_pressed() {
  IniciarApp.hide();
  ApoiarProjeto.hide();
  carregando.show();
  // The screen goes on being drawn meanwhile; a wait still pending when the screen goes lapses.
  runtime().after(*this, kLoadingSeconds, [this] { runtime().screens().change_to(scene_to_load); });
}

void StartScreen::describe(engine::Fields& out) const {
  out.push_back({"scene_to_load", scene_to_load});
}

}  // namespace game
