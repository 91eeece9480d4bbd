#pragma once
// The layout check: looks at one drawn frame, as the recording canvas recorded it, for what a
// player would see as broken. No text is cut or runs out of its box, no shape is drawn over a
// text, no two texts are drawn over each other, and no two touch targets a finger can reach
// overlap, unless a panel as large as the screen covers what lies behind it. Main thread only.
//
// A text's box is the shape it is drawn on: the last picture, rectangle or gradient drawn before
// it, at half opacity or more, that holds the text's anchor (its baseline start, middle or end,
// lifted to the middle of its small letters); the screen when there is none. Texts in a clip (a
// scroll area) may be cut at its top and bottom, where they scroll out of sight, but not at its
// sides. Notation (texts in the music font: clefs, notes, rests) may stand on one another, as
// engraving does, but not on words; and the texts one node draws are set by that node's own rules
// (a staff's time signature over its rests), so they are not checked against one another.

#include <string>
#include <vector>

#include "platform/headless/recording_canvas.h"

namespace headless {

struct LayoutFault {
  enum class Rule { out_of_box, cut, covered, text_on_text, targets_overlap, unreachable } rule;
  const engine::Node* node;  // the text's or the target's node
  const engine::Node*
      other;            // the box's, the covering node or the other text or target; may be null
  std::string what;     // the text, or the target's name
  std::string message;  // one line, naming both and where
};

std::vector<LayoutFault> check_layout(const RecordingCanvas& frame);

// The rule's name as faults print it ("runs out of its box").
const char* rule_name(LayoutFault::Rule rule);

}  // namespace headless
