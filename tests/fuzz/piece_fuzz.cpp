// Any bytes as a teacher's piece, both as a compressed .mxl and as a plain .musicxml file: the
// reader says what is wrong or gives a piece whose melody lies on the keyboard, with its markers
// in order and a tempo within bounds, and never anything else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/piece.h"
#include "content/staff_layout.h"
#include "content/timing.h"

namespace {

void check(const content::Piece& p) {
  if (!p.playable()) {
    if (p.score || p.detail.empty()) std::abort();
    return;
  }
  if (p.info.bpm < content::kMinPieceBpm || p.info.bpm > content::kMaxPieceBpm) std::abort();
  for (const content::MelodyNote& m : content::melody_notes(*p.score)) {
    if (m.midi < content::kLowestKey || m.midi > content::kHighestKey) std::abort();
  }
  const content::Marker* start = p.score->marker("start");
  const content::Marker* end = p.score->marker("fim_jogo");
  if (!start || !end || end->at < start->at) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check(content::read_piece("fuzz.mxl", bytes));
  check(content::read_piece("fuzz.musicxml", bytes));
  return 0;
}
