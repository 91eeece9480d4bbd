#include "game/menus/privacy_notice.h"

#include <algorithm>

#include "game/look.h"

namespace game {

namespace {

using look::kInk;

constexpr double kTextSize = 20;     // em, units
constexpr double kScrollInset = 40;  // units between the panel's sides and the scroll area
constexpr double kScrollTop = 96;    // units from the panel's top
constexpr double kBarRoom = 22;      // units kept clear on the right for the scroll bar
constexpr engine::Vec2 kButton{260, 64};

// Said to a player: what is kept and where in words, never a folder's path (the README names
// the folders for those who look after the machine).
constexpr std::string_view kText =
    "O Pauta é um jogo para aprender a ler música. Ele respeita a sua privacidade e a da sua "
    "família, como pede a LGPD, a Lei Geral de Proteção de Dados Pessoais (Lei nº 13.709/2018).\n"
    "\n"
    "O que o jogo guarda: só o seu progresso e um ajuste. São as estrelas e a melhor pontuação de "
    "cada nível, as lições que você já passou e as vidas extras, em quatro arquivos pequenos, e, "
    "num quinto, se o microfone fica ligado; tudo só neste aparelho. Com o microfone ligado, o "
    "jogo só escuta as notas na hora, para apertar as teclas: não grava nem guarda som nenhum. "
    "Para tocar mais depressa, o jogo também guarda os sons do piano que ele mesmo prepara; esses "
    "sons não dizem nada sobre você.\n"
    "\n"
    "O que o jogo não faz: não pede nome, e-mail, idade nem foto; não tem cadastro nem conta; não "
    "envia nada pela internet; não mostra anúncios; não acompanha o que você faz e não passa "
    "dados para ninguém. Como nenhum dado pessoal é coletado, nenhum dado de criança é tratado.\n"
    "\n"
    "O botão de apoio da tela inicial só copia a chave Pix para a área de transferência deste "
    "aparelho. Os botões da página social e da política de privacidade abrem o navegador; lá "
    "valem as regras de cada site.\n"
    "\n"
    "Para apagar tudo, basta apagar os dados do Pauta neste aparelho (ou desinstalar o jogo). Na "
    "próxima vez, o jogo começa do zero.\n"
    "\n"
    "A política de privacidade completa está na página que o botão \"Política de privacidade\", "
    "na tela principal, abre:\n";

}  // namespace

void lay_out_panel(engine::ColorRect& veu, engine::Sprite& fundo, engine::Label& titulo,
                   engine::Rect panel) {
  veu.blocks_touches = true;
  fundo.centered = false;
  fundo.set_position({panel.x, panel.y});
  titulo.set_position({panel.x + panel.w / 2, panel.y + 66});
  titulo.align = engine::Align::center;
  titulo.size = 34;
  titulo.font = engine::Font::bold;
  titulo.color = kInk;
}

std::string privacy_notice_text(std::string_view privacy_url) {
  return std::string(kText) + std::string(privacy_url);
}

NoticeText::NoticeText(engine::Node& parent, std::string name, std::string text_)
    : engine::Label(parent, std::move(name), std::move(text_)) {
  min_size = kMinSize;
}

TracklessScrollArea::TracklessScrollArea(engine::Node& parent, std::string name, engine::Vec2 size_)
    : engine::ScrollArea(parent, std::move(name), size_) {
  draw_track = false;
}

PrivacyNotice::PrivacyNotice(engine::Node& parent, const Game& game, std::string name)
    : engine::Node(parent, std::move(name)),
      veu(*this, "veu", {1280, 720}, engine::Color{0.05f, 0.04f, 0.08f, 0.35f}),
      fundo(*this, "fundo", "inicio/painel_lgpd.svg", {kPanel.w, kPanel.h}),
      titulo(*this, "titulo", "Sua privacidade"),
      rolagem(*this, "rolagem",
              {kPanel.w - 2 * kScrollInset, kPanel.h - kScrollTop - kButton.y - 40}),
      texto(rolagem.content, "LGPD", privacy_notice_text(game.links.privacy_url)),
      fechar_lgpd(*this, "fechar_lgpd", kButton) {
  lay_out_panel(veu, fundo, titulo,
                kPanel);  // while the notice is up nothing behind it takes a tap

  rolagem.set_position({kPanel.x + kScrollInset, kPanel.y + kScrollTop});
  texto.size = kTextSize;
  texto.color = kInk;
  texto.set_position({0, kTextSize});  // the first baseline, one em down
  fit_text();

  style_button(fechar_lgpd, "Entendi", 28);
  fechar_lgpd.set_position(
      {kPanel.x + (kPanel.w - kButton.x) / 2, kPanel.y + kPanel.h - kButton.y - 24});
  fechar_lgpd.pressed.connect(lifetime(), [this] { _on_fechar_lgpd_pressed(); });
  set_frame_update(true);
}

void PrivacyNotice::_on_fechar_lgpd_pressed() {
  hide();
  closed.raise();
}

void PrivacyNotice::fit_text() {
  texto.wrap_width = std::max(texto.min_size.x, rolagem.size.x - kBarRoom);
  // From the content's top to one line below the last baseline: room for the descenders and air.
  rolagem.content_height = texto.position().y + texto.drawn_size().y;
  rolagem.scroll_to(rolagem.scroll());  // a shorter text pulls the view back
}

void PrivacyNotice::frame_update(double) {
  fit_text();
}

}  // namespace game
