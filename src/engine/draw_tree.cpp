#include "engine/draw_tree.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// A node with this many children or more gets an index of them along x.
constexpr std::size_t kIndexFrom = 32;

struct PendingLayer {
  const Node* node;
  DrawState parent;  // the state of the layer's parent
  Rect visible;      // the screen rectangle left to draw in, around the layer's parent
};

using Visit = std::function<void(const Node&, const DrawState&)>;
using Clip = std::function<void(const std::optional<Rect>&)>;

Rect intersection(const Rect& a, const Rect& b) {
  const double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const double x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
  return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// True when the child's extent, drawn from `origin`, misses the visible rectangle.
bool outside(const Node& c, Vec2 origin, const Rect& visible) {
  const std::optional<Rect> e = c.draw_extent();
  if (!e) return false;
  const Rect r = e->moved(origin + c.position() + c.draw_offset());
  return r.right() < visible.x || r.x > visible.right() || r.bottom() < visible.y ||
         r.y > visible.bottom();
}

const ChildIndex& index_of(const Node& n) {
  if (const ChildIndex* ready = n.child_index()) return *ready;
  auto index = std::make_unique<ChildIndex>();
  const auto& children = n.children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Node* c = children[i];
    const std::optional<Rect> e = c->draw_extent();
    if (!e || c->draw_offset() != Vec2{}) {
      index->unbounded.push_back({0, 0, i, c});
      continue;
    }
    const double x0 = c->position().x + e->x;
    index->by_x0.push_back({x0, x0 + e->w, i, c});
    index->widest = std::max(index->widest, e->w);
  }
  std::stable_sort(
      index->by_x0.begin(), index->by_x0.end(),
      [](const ChildIndex::Entry& a, const ChildIndex::Entry& b) { return a.x0 < b.x0; });
  n.set_child_index(std::move(index));
  return *n.child_index();
}

// The children of an indexed node that may draw inside `visible`, in their order.
void children_to_walk(const Node& n, Vec2 origin, const Rect& visible,
                      std::vector<const Node*>& out) {
  const ChildIndex& index = index_of(n);
  const double left = visible.x - origin.x, right = visible.right() - origin.x;
  std::vector<ChildIndex::Entry> found(index.unbounded);
  // Every extent that reaches `left` starts at or after left - widest.
  auto it = std::lower_bound(index.by_x0.begin(), index.by_x0.end(), left - index.widest,
                             [](const ChildIndex::Entry& e, double x) { return e.x0 < x; });
  for (; it != index.by_x0.end() && it->x0 <= right; ++it) {
    if (it->x1 >= left) found.push_back(*it);
  }
  std::sort(found.begin(), found.end(), [](const ChildIndex::Entry& a, const ChildIndex::Entry& b) {
    return a.order < b.order;
  });
  out.clear();
  for (const ChildIndex::Entry& e : found) out.push_back(e.child);
}

void walk(const Node& n, const DrawState& parent, const Rect& visible, const Visit& visit,
          const Clip& clip, std::vector<PendingLayer>& layers, bool layer_root) {
  if (!n.visible() || n.retired()) return;
  if (n.draw_layer() != Node::kNoLayer && !layer_root) {
    layers.push_back({&n, parent, visible});
    return;
  }
  if (outside(n, parent.origin, visible)) return;
  const DrawState at{parent.origin + n.position() + n.draw_offset(), parent.tint * n.modulate()};
  const std::optional<Rect> own_clip = n.child_clip();
  const Rect inner = own_clip ? intersection(visible, own_clip->moved(at.origin)) : visible;
  std::vector<const Node*> picked;
  const bool indexed = n.children().size() >= kIndexFrom;
  if (indexed) children_to_walk(n, at.origin, inner, picked);
  auto each_child = [&](bool behind) {
    const auto go = [&](const Node* c) {
      if (c->draw_behind_parent() == behind) walk(*c, at, inner, visit, clip, layers, false);
    };
    if (indexed) {
      for (const Node* c : picked) go(c);
    } else {
      for (const Node* c : n.children()) go(c);
    }
  };
  if (own_clip && clip) clip(own_clip->moved(at.origin));
  each_child(true);
  if (own_clip && clip) clip(std::nullopt);
  visit(n, at);
  if (own_clip && clip) clip(own_clip->moved(at.origin));
  each_child(false);
  if (own_clip && clip) clip(std::nullopt);
}

DrawState state_of_parent(const Node& n) {
  DrawState s;
  for (const Node* p = n.parent(); p; p = p->parent()) {
    s.origin += p->position() + p->draw_offset();
    s.tint = s.tint * p->modulate();
  }
  return s;
}

}  // namespace

void walk_draw_order(const std::vector<const Node*>& roots, const Visit& visit, const Clip& clip,
                     const Rect& visible) {
  std::vector<PendingLayer> layers;
  for (const Node* r : roots) walk(*r, state_of_parent(*r), visible, visit, clip, layers, false);
  // Layers found while walking layers come after them, in layer order again.
  std::size_t done = 0;
  while (done < layers.size()) {
    std::vector<PendingLayer> batch(layers.begin() + static_cast<std::ptrdiff_t>(done),
                                    layers.end());
    done = layers.size();
    std::stable_sort(batch.begin(), batch.end(), [](const PendingLayer& p, const PendingLayer& q) {
      return p.node->draw_layer() < q.node->draw_layer();
    });
    for (const PendingLayer& l : batch) {
      walk(*l.node, l.parent, l.visible, visit, clip, layers, true);
    }
  }
}

void draw_trees(const std::vector<const Node*>& roots, Canvas& canvas, const Rect& visible) {
  walk_draw_order(
      roots,
      [&canvas](const Node& n, const DrawState& at) {
        canvas.begin_node(n);
        n.draw(canvas, at);
      },
      [&canvas](const std::optional<Rect>& r) {
        if (r) {
          canvas.push_clip(*r);
        } else {
          canvas.pop_clip();
        }
      },
      visible);
}

}  // namespace engine
