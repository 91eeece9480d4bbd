#include "engine/draw_tree.h"

#include <algorithm>

namespace engine {

namespace {

struct PendingLayer {
  const Node* node;
  DrawState parent;  // the state of the layer's parent
};

using Visit = std::function<void(const Node&, const DrawState&)>;
using Clip = std::function<void(const std::optional<Rect>&)>;

void walk(const Node& n, const DrawState& parent, const Visit& visit, const Clip& clip,
          std::vector<PendingLayer>& layers, bool layer_root) {
  if (!n.visible() || n.retired()) return;
  if (n.draw_layer() != Node::kNoLayer && !layer_root) {
    layers.push_back({&n, parent});
    return;
  }
  const DrawState at{parent.origin + n.position() + n.draw_offset(), parent.tint * n.modulate()};
  const std::optional<Rect> own_clip = n.child_clip();
  if (own_clip && clip) clip(own_clip->moved(at.origin));
  for (const Node* c : n.children()) {
    if (c->draw_behind_parent()) walk(*c, at, visit, clip, layers, false);
  }
  if (own_clip && clip) clip(std::nullopt);
  visit(n, at);
  if (own_clip && clip) clip(own_clip->moved(at.origin));
  for (const Node* c : n.children()) {
    if (!c->draw_behind_parent()) walk(*c, at, visit, clip, layers, false);
  }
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

void walk_draw_order(const std::vector<const Node*>& roots, const Visit& visit, const Clip& clip) {
  std::vector<PendingLayer> layers;
  for (const Node* r : roots) walk(*r, state_of_parent(*r), visit, clip, layers, false);
  // Layers found while walking layers come after them, in layer order again.
  std::size_t done = 0;
  while (done < layers.size()) {
    std::vector<PendingLayer> batch(layers.begin() + static_cast<std::ptrdiff_t>(done),
                                    layers.end());
    done = layers.size();
    std::stable_sort(batch.begin(), batch.end(), [](const PendingLayer& p, const PendingLayer& q) {
      return p.node->draw_layer() < q.node->draw_layer();
    });
    for (const PendingLayer& l : batch) walk(*l.node, l.parent, visit, clip, layers, true);
  }
}

void draw_trees(const std::vector<const Node*>& roots, Canvas& canvas) {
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
      });
}

}  // namespace engine
