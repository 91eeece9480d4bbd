#pragma once
// The draw order: each tree in order, parents before children except children marked to draw
// behind their parent; hidden subtrees are skipped; nodes that start a draw layer come after all
// trees, lowest layer first. Drawing follows it, and touches hit the last node in it that
// contains them. Main thread only.

#include <functional>
#include <optional>
#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"

namespace engine {

// `clip` is called with the screen rectangle a node's children are clipped to when the walk goes
// into them, and with nothing when it comes back out.
void walk_draw_order(const std::vector<const Node*>& roots,
                     const std::function<void(const Node&, const DrawState&)>& visit,
                     const std::function<void(const std::optional<Rect>&)>& clip = {});

void draw_trees(const std::vector<const Node*>& roots, Canvas& canvas);

}  // namespace engine
