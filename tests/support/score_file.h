#pragma once
// A MusicXML file read from disk for tests and developer tools (the game reads its scores
// through its bundled files instead).

#include <string>

#include "content/musicxml.h"
#include "platform/posix/file_io.h"

namespace testsupport {

// Throws content::ScoreError naming the file, as the game's reader does.
inline content::Score read_score_file(const std::string& path) {
  engine::ReadResult r = posix::read_whole_file(path, 64u << 20);
  if (r.status == engine::ReadResult::Status::missing) {
    throw content::ScoreError(path, "", "cannot open the file");
  }
  if (r.status != engine::ReadResult::Status::ok) {
    throw content::ScoreError(path, "", "cannot read the file (" + r.reason + ")");
  }
  return content::parse_musicxml(r.bytes, path);
}

}  // namespace testsupport
