#pragma once
// Helpers of the engraving tests: a melody written bar by bar, a canvas that keeps line widths,
// and the draw list read back as ink boxes (what a head, an accidental, a stem ... covers).

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/score.h"
#include "game/levels/engraving.h"
#include "game/levels/engraving_items.h"
#include "game/levels/engraving_layout.h"
#include "game/levels/staff.h"
#include "game/play/layout.h"
#include "platform/headless/recording_canvas.h"

namespace engraving_test {

namespace eng = game::engraving;
using Call = headless::RecordingCanvas::Call;

inline constexpr double kLeadIn = 180;
inline constexpr double kSpace = content::kLineSpacing;

// The recording canvas, with each line's width kept too (stems, beams and ledgers differ by it).
class Canvas : public headless::RecordingCanvas {
 public:
  void line(engine::Vec2 a, engine::Vec2 b, double width, engine::Color color) override {
    RecordingCanvas::line(a, b, width, color);
    widths.push_back({calls.size() - 1, width});
  }
  // Lines of a width, as their recorded rectangles (x, y, dx, dy).
  std::vector<engine::Rect> lines(double width) const {
    std::vector<engine::Rect> out;
    for (const auto& [i, w] : widths) {
      if (std::abs(w - width) < 1e-9) out.push_back(calls[i].rect);
    }
    return out;
  }
  double width_of(std::size_t call) const {
    for (const auto& [i, w] : widths) {
      if (i == call) return w;
    }
    return 0;
  }
  // The shapes drawn as triangles (flags).
  std::vector<const Call*> shapes() const {
    std::vector<const Call*> out;
    for (const Call& c : calls) {
      if (c.kind == Call::Kind::triangles) out.push_back(&c);
    }
    return out;
  }
  std::vector<const Call*> texts(std::string_view text) const {
    std::vector<const Call*> out;
    for (const Call& c : calls) {
      if (c.kind == Call::Kind::text && c.what == text) out.push_back(&c);
    }
    return out;
  }
  std::vector<std::pair<std::size_t, double>> widths;
};

inline double quarters(content::NoteType t, int dots) {
  constexpr double kWhole[] = {4, 2, 1, 0.5, 0.25, 0.125};  // by NoteType
  return kWhole[static_cast<int>(t)] * (2 - std::pow(0.5, dots));
}

// A melody written bar by bar: bar() opens a measure, note() and rest() follow one another.
class Melody {
 public:
  Melody& bar(int fifths = 0, bool key_shown = false, int beats = 4, bool time_shown = false,
              int beat_type = 4) {
    close();
    part.measures.push_back({.number = std::to_string(part.measures.size() + 1),
                             .start = at_,
                             .fifths = fifths,
                             .beats = beats,
                             .beat_type = beat_type,
                             .key_shown = key_shown,
                             .time_shown = time_shown});
    return *this;
  }
  // "F#5", "Bb4", "C4".
  content::Note& note(const std::string& pitch, content::NoteType type = content::NoteType::quarter,
                      int dots = 0) {
    content::Note& n = add(type, dots);
    n.step = pitch[0];
    n.alter = pitch.size() == 3 ? (pitch[1] == '#' ? 1 : -1) : 0;
    n.octave = pitch.back() - '0';
    constexpr int kPc[7] = {0, 2, 4, 5, 7, 9, 11};
    n.midi = (n.octave + 1) * 12 + kPc[std::string_view("CDEFGAB").find(n.step)] + n.alter;
    return n;
  }
  content::Note& rest(content::NoteType type = content::NoteType::quarter, int dots = 0) {
    return add(type, dots);
  }
  // A rest that fills the bar, as a file writes it: no type of its own.
  content::Note& bar_rest(double length) {
    content::Note& n = add(content::NoteType::whole, 0);
    n.duration = length;
    at_ = n.onset + length;
    return n;
  }
  content::Part done() {
    close();
    return part;
  }
  double x_of(std::size_t note) const { return game::staff_x(part.notes[note].onset, kLeadIn); }

  content::Part part;
  double ratio = 1;  // of the written length that sounds: 2/3 in a triplet

 private:
  content::Note& add(content::NoteType type, int dots) {
    if (part.measures.empty()) bar();
    content::Note n;
    n.onset = at_;
    n.duration = quarters(type, dots) * ratio;
    n.type = type;
    n.dots = dots;
    n.measure = static_cast<int>(part.measures.size()) - 1;
    at_ += n.duration;
    part.notes.push_back(n);
    return part.notes.back();
  }
  void close() {
    if (!part.measures.empty()) part.measures.back().length = at_ - part.measures.back().start;
  }
  double at_ = 0;
};

inline Canvas draw_all(const content::Part& part) {
  Canvas canvas;
  game::Engraving(part, kLeadIn).draw(canvas, {0, 0}, -1e9, 1e9);
  return canvas;
}

inline double step_y(int step) {
  return game::layout::kStaffBottomLine - step * kSpace / 2;
}

// The staff step a glyph's reference height stands on, from its baseline and em.
inline double step_of(const Call& c, double font_units_above_baseline) {
  const double y = c.rect.y - font_units_above_baseline * c.rect.h / 1000;
  return (game::layout::kStaffBottomLine - y) / (kSpace / 2);
}

// What a drawn primitive is, told from its glyph or its line's width and direction.
enum class Ink {
  head,
  accidental,
  dot,
  rest,
  digit,
  fermata,
  other_glyph,
  stem,
  ledger,
  bar,
  beam,
  flag,
  bracket,
  tie
};

struct InkBox {
  Ink kind;
  engine::Rect box;  // x, y, w, h with w, h >= 0
  std::size_t call;
  double size = 1;  // an accidental's, of its size beside a note that has room
};

// How big an accidental glyph is drawn, of its size beside a note that has room.
inline double accidental_size(const eng::Glyph* g, double em) {
  for (const eng::AccidentalGlyph* a :
       {&eng::kSharp, &eng::kFlat, &eng::kNatural, &eng::kDoubleSharp, &eng::kDoubleFlat}) {
    if (g == &a->glyph) return em / (eng::kEm * a->scale);
  }
  return 1;
}

inline const eng::Glyph* glyph_of(const Call& c) {
  static const eng::Glyph* const kMusic[] = {&eng::kBlackHead,
                                             &eng::kVoidHead,
                                             &eng::kWholeHead,
                                             &eng::kSharp.glyph,
                                             &eng::kFlat.glyph,
                                             &eng::kNatural.glyph,
                                             &eng::kDoubleSharp.glyph,
                                             &eng::kDoubleFlat.glyph,
                                             &eng::kWholeRest.glyph,
                                             &eng::kHalfRest.glyph,
                                             &eng::kQuarterRest.glyph,
                                             &eng::kEighthRest.glyph,
                                             &eng::kSixteenthRest.glyph,
                                             &eng::kThirtySecondRest.glyph,
                                             &eng::kFermata,
                                             &eng::kAugmentationDot,
                                             &eng::kGClef};
  for (const eng::Glyph* g : kMusic) {
    if (c.what == g->text) return g;
  }
  if (c.what.size() == 1 && c.what[0] >= '0' && c.what[0] <= '9') return &eng::kDigits[0];
  return nullptr;
}

inline Ink glyph_kind(const eng::Glyph* g) {
  if (g == &eng::kBlackHead || g == &eng::kVoidHead || g == &eng::kWholeHead) return Ink::head;
  if (g == &eng::kSharp.glyph || g == &eng::kFlat.glyph || g == &eng::kNatural.glyph ||
      g == &eng::kDoubleSharp.glyph || g == &eng::kDoubleFlat.glyph) {
    return Ink::accidental;
  }
  if (g == &eng::kAugmentationDot) return Ink::dot;
  if (g == &eng::kFermata) return Ink::fermata;
  if (g == &eng::kDigits[0]) return Ink::digit;
  if (g == &eng::kGClef) return Ink::other_glyph;
  return Ink::rest;
}

inline engine::Rect normalised(engine::Rect r) {
  if (r.w < 0) r = {r.x + r.w, r.y, -r.w, r.h};
  if (r.h < 0) r = {r.x, r.y + r.h, r.w, -r.h};
  return r;
}

// Every drawn primitive as the box its ink covers.
inline std::vector<InkBox> ink_boxes(const Canvas& c) {
  std::vector<InkBox> out;
  for (std::size_t i = 0; i < c.calls.size(); ++i) {
    const Call& call = c.calls[i];
    if (call.kind == Call::Kind::text) {
      const eng::Glyph* g = glyph_of(call);
      if (!g) continue;
      const double k = call.rect.h / 1000;  // units per font unit
      out.push_back({glyph_kind(g),
                     {call.rect.x + g->x0 * k, call.rect.y - g->y1 * k, (g->x1 - g->x0) * k,
                      (g->y1 - g->y0) * k},
                     i,
                     accidental_size(g, call.rect.h)});
    } else if (call.kind == Call::Kind::rect) {
      out.push_back({Ink::bar, normalised(call.rect), i});
    } else if (call.kind == Call::Kind::line) {
      const double w = c.width_of(i);
      const engine::Rect r = normalised(call.rect);
      const bool upright = std::abs(call.rect.w) < 1e-9, flat = std::abs(call.rect.h) < 1e-9;
      Ink kind = Ink::tie;
      if (std::abs(w - 1.0) < 1e-9) {
        kind = Ink::flag;
      } else if (upright && (std::abs(w - eng::kStemWidth) < 1e-9 ||
                             std::abs(w - 0.85 * eng::kStemWidth) < 1e-9)) {
        kind = Ink::stem;
      } else if (std::abs(w - eng::kThinBar) < 1e-9 && (upright || flat)) {
        kind = upright ? Ink::bar : Ink::ledger;
      } else if (w >= 0.3 * kSpace) {
        kind = Ink::beam;
      } else if (std::abs(w - 2.0) < 1e-9 && (upright || flat)) {
        kind = Ink::bracket;
      }
      // A stroke is a rectangle along the line: its ends are square to it.
      const double len = std::hypot(r.w, r.h);
      const double ex = len > 0 ? w / 2 * r.h / len : w / 2,
                   ey = len > 0 ? w / 2 * r.w / len : w / 2;
      out.push_back({kind, {r.x - ex, r.y - ey, r.w + 2 * ex, r.h + 2 * ey}, i});
    } else if (call.kind == Call::Kind::triangles) {
      // A flag: its ink as rows a unit tall, each as wide as the triangles are at its middle.
      for (double y = std::floor(call.rect.y); y < call.rect.y + call.rect.h; y += 1) {
        double x0 = 1e9, x1 = -1e9;
        for (std::size_t t = 0; t + 2 < call.points.size(); t += 3) {
          for (int e = 0; e < 3; ++e) {
            const engine::Vec2 p = call.points[t + e], q = call.points[t + (e + 1) % 3];
            const double mid = y + 0.5;
            if ((p.y <= mid) == (q.y <= mid)) continue;
            const double x = p.x + (mid - p.y) / (q.y - p.y) * (q.x - p.x);
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
          }
        }
        if (x0 <= x1) out.push_back({Ink::flag, {x0, y, x1 - x0, 1}, i});
      }
    }
  }
  return out;
}

inline double overlap(const engine::Rect& a, const engine::Rect& b) {
  const double dx = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const double dy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return std::min(dx, dy);
}

// Whether two pieces of ink may touch: a note's head with its own stem, ledger lines, tie and
// flag; an accidental with its note's ledger line. Everything else must stand apart.
inline bool may_touch(const InkBox& a, const InkBox& b) {
  auto is = [&](Ink x, Ink y) {
    return (a.kind == x && b.kind == y) || (a.kind == y && b.kind == x);
  };
  const InkBox& head = a.kind == Ink::head ? a : b;
  const InkBox& other = a.kind == Ink::head ? b : a;
  if (is(Ink::head, Ink::stem)) {
    // Its own stem leaves it from inside its box.
    const double x = other.box.x + other.box.w / 2;
    const bool inside_x = x >= head.box.x - 1e-6 && x <= head.box.x + head.box.w + 1e-6;
    const bool from_it =
        (other.box.y >= head.box.y - 3 && other.box.y <= head.box.y + head.box.h) ||
        (other.box.y + other.box.h >= head.box.y &&
         other.box.y + other.box.h <= head.box.y + head.box.h + 3);
    return inside_x && from_it;
  }
  if (is(Ink::head, Ink::ledger) || is(Ink::head, Ink::tie) || is(Ink::accidental, Ink::ledger)) {
    return true;
  }
  if (is(Ink::head, Ink::head)) return true;  // a second in a chord, heads either side of the stem
  if (is(Ink::accidental, Ink::accidental)) {
    // A key signature's sharps stand closer than their width, each a space or more above or
    // below the one before: their empty corners meet.
    const double dy = (a.box.y + a.box.h / 2) - (b.box.y + b.box.h / 2);
    return std::abs(a.box.w - b.box.w) < 1e-9 && std::abs(dy) >= kSpace;
  }
  // Lines meet lines: stems meet beams and flags, ties cross stems and bar lines.
  auto line = [](Ink k) { return k >= Ink::stem; };
  return line(a.kind) && line(b.kind);
}

struct Collision {
  InkBox a, b;
  double depth;
};

// Pieces of ink that overlap by more than `tolerance` units and may not.
inline std::vector<Collision> collisions(const Canvas& c, double tolerance = 0.5) {
  std::vector<InkBox> ink = ink_boxes(c);
  std::sort(ink.begin(), ink.end(),
            [](const InkBox& a, const InkBox& b) { return a.box.x < b.box.x; });
  std::vector<Collision> out;
  for (std::size_t i = 0; i < ink.size(); ++i) {
    for (std::size_t j = i + 1; j < ink.size() && ink[j].box.x < ink[i].box.x + ink[i].box.w; ++j) {
      const double d = overlap(ink[i].box, ink[j].box);
      if (d > tolerance && !may_touch(ink[i], ink[j])) out.push_back({ink[i], ink[j], d});
    }
  }
  return out;
}

inline const char* ink_name(Ink k) {
  constexpr const char* kNames[] = {"head",    "accidental", "dot",     "rest",   "digit",
                                    "fermata", "glyph",      "stem",    "ledger", "bar",
                                    "beam",    "flag",       "bracket", "tie"};
  return kNames[static_cast<int>(k)];
}

// The repository: from ctest's environment, else from this file's place in it.
inline std::filesystem::path source_dir() {
  if (const char* dir = std::getenv("PAUTA_SOURCE_DIR"); dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
}

}  // namespace engraving_test
