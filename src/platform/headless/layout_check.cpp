#include "platform/headless/layout_check.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/widgets.h"

namespace headless {

namespace {

using Call = RecordingCanvas::Call;
using Kind = RecordingCanvas::Call::Kind;
using engine::Rect;
using engine::Vec2;

constexpr Rect kScreen{0, 0, 1280, 720};
constexpr double kSlack = 1;       // units a text may pass its box by (rounding, antialiasing)
constexpr double kMargin = 3;      // units a text keeps inside a shape: its border is drawn there
constexpr double kMinOverlap = 2;  // units both ways before two things count as overlapping
constexpr float kOpaque = 0.5f;    // a shape this opaque or more hides what lies under it
// A veil over the whole screen this dark puts all behind it; low enough that a panel fading in
// over its veil (the veil at half the panel's opacity) is in front as soon as it hides anything.
constexpr float kVeil = 0.2f;

bool is_shape(const Call& c) {
  return c.kind == Kind::image || c.kind == Kind::rect || c.kind == Kind::gradient;
}
bool is_opaque_shape(const Call& c) {
  return is_shape(c) && c.color.a >= kOpaque && c.bounds.w > 0 && c.bounds.h > 0;
}
// A panel or a veil as large as the screen: what was drawn before it lies behind it, wherever it
// stands (a view sliding in covers the screen as it goes).
bool is_screen_cover(const Call& c) {
  return is_shape(c) && c.color.a >= kVeil && c.bounds.w >= kScreen.w && c.bounds.h >= kScreen.h;
}
// A text fading in or out, less than half opaque, is not yet (or no longer) read: it is left out.
bool is_word(const Call& c) {
  return c.kind == Kind::text && c.font != engine::Font::music && c.color.a >= kOpaque;
}

// What of the call can be seen: its box cut to its clip.
Rect seen(const Call& c) {
  return c.clip ? c.bounds.intersected(*c.clip) : c.bounds;
}
bool overlap(const Rect& a, const Rect& b) {
  const Rect i = a.intersected(b);
  return i.w >= kMinOverlap && i.h >= kMinOverlap;
}

std::string path_of(const engine::Node* n) {
  return n ? n->path() : std::string("the screen");
}
std::string span(const Rect& r) {
  std::ostringstream s;
  s << "[" << std::lround(r.x) << ", " << std::lround(r.y) << ", " << std::lround(r.right()) << ", "
    << std::lround(r.bottom()) << "]";
  return s.str();
}

class Checker {
 public:
  explicit Checker(const RecordingCanvas& frame) : f_(frame), calls_(frame.calls) {
    // The index of the last screen cover at or before each call.
    int last = -1;
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      if (is_screen_cover(calls_[i])) last = static_cast<int>(i);
      cover_before_.push_back(last);
    }
  }

  std::vector<LayoutFault> run() {
    for (std::size_t i = 0; i < calls_.size(); ++i) {
      if (!is_word(calls_[i])) continue;
      box_and_clip(i);
      covered(i);
      texts_on(i);
    }
    targets();
    return std::move(faults_);
  }

 private:
  void add(LayoutFault::Rule rule, const engine::Node* node, const engine::Node* other,
           std::string what, const std::string& detail) {
    // "the screen" stands for a box that is no shape; the clip of a cut text is named in detail.
    const bool names_other = other || rule == LayoutFault::Rule::out_of_box;
    std::string message = "\"" + what + "\" (" + path_of(node) + ") " + rule_name(rule) +
                          (names_other ? " " + path_of(other) : std::string()) + ": " + detail;
    faults_.push_back({rule, node, other, std::move(what), std::move(message)});
  }

  // Whether a screen cover lies between calls a and b (a before b).
  bool cover_between(std::size_t a, std::size_t b) const { return cover_before_[b] > int(a); }
  // Whether a shape drawn between calls a and b hides all of `where` (a note passing under a
  // button: the button's text is not on the note).
  bool hidden_between(std::size_t a, std::size_t b, const Rect& where) const {
    for (std::size_t k = a + 1; k < b; ++k) {
      if (is_opaque_shape(calls_[k]) && seen(calls_[k]).contains(where)) return true;
    }
    return false;
  }

  void box_and_clip(std::size_t i) {
    const Call& t = calls_[i];
    const Rect vis = seen(t);
    if (vis.w <= 0 || vis.h <= 0) return;  // scrolled out of its area
    const Vec2 anchor{t.rect.x, t.rect.y - 0.35 * t.rect.h};
    const Call* box = nullptr;
    for (std::size_t j = i; j-- > 0;) {
      const Call& s = calls_[j];
      if (is_opaque_shape(s) && seen(s).contains(anchor)) {
        box = &s;
        break;
      }
    }
    const Rect room = box ? box->bounds : kScreen;
    if (!room.contains(vis, box ? kSlack - kMargin : kSlack)) {
      add(LayoutFault::Rule::out_of_box, t.node, box ? box->node : nullptr, t.what,
          "text " + span(t.bounds) + ", box " + span(room));
    }
    if (t.clip &&
        (t.bounds.x < t.clip->x - kSlack || t.bounds.right() > t.clip->right() + kSlack)) {
      add(LayoutFault::Rule::cut, t.node, nullptr, t.what,
          "text " + span(t.bounds) + ", clip " + span(*t.clip));
    }
  }

  void covered(std::size_t i) {
    const Call& t = calls_[i];
    for (std::size_t j = i + 1; j < calls_.size(); ++j) {
      const Call& s = calls_[j];
      if (cover_between(i, j) || is_screen_cover(s)) return;  // all of it lies behind a panel
      if (!is_opaque_shape(s) || !overlap(seen(t), seen(s))) continue;
      add(LayoutFault::Rule::covered, t.node, s.node, t.what,
          "text " + span(t.bounds) + ", " + (s.what.empty() ? "shape" : s.what) + " " +
              span(s.bounds));
    }
  }

  // Texts drawn after text i over it.
  void texts_on(std::size_t i) {
    const Call& t = calls_[i];
    for (std::size_t j = 0; j < calls_.size(); ++j) {
      const Call& u = calls_[j];
      if (j == i || u.kind != Kind::text || u.color.a < kOpaque) continue;
      if (is_word(u) && j < i) continue;  // each pair of words once
      // A node sets its own texts by its own rules: a staff's time signature over its rests.
      if (u.node == t.node) continue;
      const std::size_t first = std::min(i, j), second = std::max(i, j);
      if (cover_between(first, second) || !overlap(seen(t), seen(u))) continue;
      if (hidden_between(first, second, seen(t).intersected(seen(u)))) continue;
      add(LayoutFault::Rule::text_on_text, t.node, u.node, t.what,
          "\"" + u.what + "\" " + span(u.bounds) + " over " + span(t.bounds));
    }
  }

  struct Target {
    const engine::Node* node;
    Rect area;          // its touch area cut to its clip
    std::size_t visit;  // where the draw walk met it
  };

  // Whether covers met between visits a and b (a panel of the later one) keep touches off all of
  // `where`: the earlier target does not reach there, and cannot be seen there.
  bool covered_between(std::size_t a, std::size_t b, const Rect& where) const {
    for (int k = 0; k < 9; ++k) {
      if (!covered_between(a, b, grid_point(where, k))) return false;
    }
    return true;
  }
  bool covered_between(std::size_t a, std::size_t b, Vec2 p) const {
    for (std::size_t v = a + 1; v < b; ++v) {
      const RecordingCanvas::Visit& c = f_.visits[v];
      if ((!c.clip || c.clip->contains(p)) && c.node->absorbs_touch(p)) return true;
    }
    return false;
  }
  // Point k (0..8) of a 3 x 3 grid over r, row by row.
  static Vec2 grid_point(const Rect& r, int k) {
    return {r.x + r.w * (k % 3 * 2 + 1) / 6, r.y + r.h * (k / 3 * 2 + 1) / 6};
  }

  static bool is_key(const engine::Node* n) {
    const auto* b = dynamic_cast<const engine::TouchButton*>(n);
    return b && b->passby_press;
  }
  static bool related(const engine::Node* a, const engine::Node* b) {
    for (const engine::Node* p = a->parent(); p; p = p->parent()) {
      if (p == b) return true;
    }
    for (const engine::Node* p = b->parent(); p; p = p->parent()) {
      if (p == a) return true;
    }
    return false;
  }

  void targets() {
    std::vector<Target> live;
    for (std::size_t vi = 0; vi < f_.visits.size(); ++vi) {
      const RecordingCanvas::Visit& v = f_.visits[vi];
      if (!v.touch_area) continue;
      const Rect area = v.clip ? v.touch_area->intersected(*v.clip) : *v.touch_area;
      if (area.w <= 0 || area.h <= 0) continue;
      // A finger reaches it where a touch finds it, on a grid of points over its area. One that
      // no point reaches, and that other targets hide there with no cover between (a cover is a
      // panel in front: all of it lies behind), can never be touched.
      bool reached = false, under_targets = true;
      const engine::Node* over = nullptr;
      for (int k = 0; k < 9 && !reached; ++k) {
        const Vec2 p = grid_point(area, k);
        const std::size_t hit = f_.touched_visit(p);
        reached = hit == vi;
        const bool by_target = hit < f_.visits.size() && !(hit > vi && covered_between(vi, hit, p));
        under_targets = under_targets && by_target;
        if (by_target && !over) over = f_.visits[hit].node;
      }
      const std::string name = v.node->name();
      if (!reached && under_targets) {
        add(LayoutFault::Rule::unreachable, v.node, over, name,
            "area " + span(area) + " lies wholly under other targets");
      }
      if (reached) live.push_back({v.node, area, vi});
    }
    for (std::size_t a = 0; a < live.size(); ++a) {
      for (std::size_t b = a + 1; b < live.size(); ++b) {
        const Target& p = live[a];
        const Target& q = live[b];
        if (!overlap(p.area, q.area) || related(p.node, q.node)) continue;
        if (covered_between(p.visit, q.visit, p.area.intersected(q.area))) continue;
        // Keys of a keyboard: a black key stands on two white ones, as on any piano, and takes
        // the touch where it stands.
        if (is_key(p.node) && is_key(q.node)) continue;
        add(LayoutFault::Rule::targets_overlap, p.node, q.node, p.node->name(),
            span(p.area) + " and " + q.node->name() + " " + span(q.area));
      }
    }
  }

  const RecordingCanvas& f_;
  const std::vector<Call>& calls_;
  std::vector<int> cover_before_;
  std::vector<LayoutFault> faults_;
};

}  // namespace

const char* rule_name(LayoutFault::Rule rule) {
  switch (rule) {
    case LayoutFault::Rule::out_of_box:
      return "runs out of its box";
    case LayoutFault::Rule::cut:
      return "is cut by its clip";
    case LayoutFault::Rule::covered:
      return "is drawn over by";
    case LayoutFault::Rule::text_on_text:
      return "has another text drawn on it by";
    case LayoutFault::Rule::targets_overlap:
      return "overlaps the touch target";
    case LayoutFault::Rule::unreachable:
      return "cannot be touched, covered by";
  }
  return "";
}

std::vector<LayoutFault> check_layout(const RecordingCanvas& frame) {
  return Checker(frame).run();
}

}  // namespace headless
