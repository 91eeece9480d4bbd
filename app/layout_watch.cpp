#include "layout_watch.h"

#include <string_view>

#include "platform/headless/layout_check.h"
#include "platform/headless/recording_canvas.h"

namespace app {

namespace {

using Rule = headless::LayoutFault::Rule;

// Faults the check finds that are known, each with what is wrong or why it is no fault. A fault
// is let through when its rule matches and its node's path (and the other's, when given) holds
// the part named.
struct Allowance {
  Rule rule;
  std::string_view node;   // part of the path of the text or target; empty: any
  std::string_view other;  // part of the path of what covers, boxes or overlaps it; empty: any
};

constexpr Allowance kAllowed[] = {
    // The reading head's band (player/destaque.svg, drawn by the player) is see-through: the
    // notes, the time signature and level 3's card pass under it and stay legible. The check
    // takes every picture as opaque.
    {Rule::covered, "", "player_375/retangulo"},
    // The reading head's arrow (player/seta.svg) stands over whatever passes the line: level 3's
    // card, which scrolls away with the staff, passes under it as the notes do.
    {Rule::covered, "pauta/info/", "player_375/retangulo/seta"},
    // The score pop's plate (player.cpp) rises for half a second over whatever stands above the
    // reading head, a triplet's 3 say: the "+1" on it reads, and the sign is whole again at once.
    {Rule::covered, "desenho", "player_375/placa_pontos"},
    // A staff scrolls in at the right edge of the screen and out at the left: its signs are cut
    // by the edges as they come and go.
    {Rule::out_of_box, "desenho", ""},
    // The lessons' key mark from lesson 2 on (licoes/circulo.svg) is a ring round the key's
    // name, filled at 28 % opacity: it frames the name on purpose and the name reads through it.
    {Rule::covered, "teclado/sobreposta/rotulo_", "Circulo2"},
};

bool holds(const std::string& path, std::string_view part) {
  return part.empty() || path.find(part) != std::string::npos;
}

bool allowed(const headless::LayoutFault& f) {
  for (const Allowance& a : kAllowed) {
    if (a.rule == f.rule && f.node && holds(f.node->path(), a.node) &&
        (a.other.empty() || (f.other && holds(f.other->path(), a.other)))) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> layout_faults(engine::Runtime& runtime, engine::Canvas* measure) {
  headless::RecordingCanvas canvas(measure);
  runtime.draw(canvas);
  std::vector<std::string> out;
  const engine::Screen* screen = runtime.screens().current();
  const std::string where = screen ? screen->identifier() + ": " : std::string();
  for (const headless::LayoutFault& f : headless::check_layout(canvas)) {
    if (!allowed(f)) out.push_back(where + f.message);
  }
  return out;
}

}  // namespace app
