#pragma once
// The draw walk: each tree in order, parents before children except children marked to draw
// behind their parent; hidden subtrees are skipped; nodes that start a draw layer are drawn after
// all trees, lowest layer first. Main thread only.

#include <vector>

#include "engine/canvas.h"
#include "engine/node.h"

namespace engine {

void draw_trees(const std::vector<const Node*>& roots, Canvas& canvas);

}  // namespace engine
