#pragma once
// The draw order: each tree in order, parents before children except children marked to draw
// behind their parent; hidden subtrees are skipped, and so are subtrees whose draw extent lies
// outside the visible rectangle (or outside a clip around them); nodes that start a draw layer
// come after all trees, lowest layer first. Drawing follows it, and touches hit the last node in it
// that contains them. Main thread only.

#include <functional>
#include <optional>
#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"

namespace engine {

// `clip` is called with the screen rectangle a node's children are clipped to when the walk goes
// into them, and with nothing when it comes back out.
// `visible` is the screen rectangle, in screen units.
inline constexpr Rect kWholeScreen{0, 0, 1280, 720};
void walk_draw_order(const std::vector<const Node*>& roots,
                     const std::function<void(const Node&, const DrawState&)>& visit,
                     const std::function<void(const std::optional<Rect>&)>& clip = {},
                     const Rect& visible = kWholeScreen);

void draw_trees(const std::vector<const Node*>& roots, Canvas& canvas,
                const Rect& visible = kWholeScreen);

}  // namespace engine
