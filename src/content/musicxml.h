#pragma once
// Reads MusicXML score-partwise files (uncompressed .musicxml / .xml) into the score model.

#include <string>
#include <string_view>

#include "content/score.h"

namespace content {

// Throws ScoreError naming the file (`name`), the bar and what is wrong.
Score parse_musicxml(std::string_view xml, const std::string& name);

}  // namespace content
