#pragma once
// A staff and a player on a bare root: notes are placed on the staff, and moving the staff brings
// them under the reading head at layout::kReadingX.

#include <string>

#include "game/play/layout.h"
#include "game/play/note_target.h"
#include "game/play/pitch_table.h"
#include "game/play/player.h"
#include "support/game_fixture.h"

namespace testsupport {

class PlayTest : public GameTest {
 protected:
  // A note whose span starts `ahead` units right of the reading line, `length` units long.
  game::NoteTarget& note(const char* key, double ahead, double length = 100,
                         game::NoteKind kind = game::NoteKind::penalty) {
    const int pitch = *game::pitch_by_key_name(key);
    return staff.make_child<game::NoteTarget>(
        game, std::string(key) + "_" + std::to_string(++made), pitch, kind,
        engine::Vec2{game::layout::kReadingX + ahead, game::layout::note_y(game::kPitches[pitch].midi)},
        engine::Vec2{length, game::layout::kNoteHeight});
  }
  // Moves the staff so that the reading line stands `at` units into the staff, then runs a frame.
  void head_at(double at) {
    staff.set_position({-at, 0});
    frames(1);
  }
  int pitch(const char* key) { return *game::pitch_by_key_name(key); }
  // Key reports come between frames, as from any input source.
  void press(const char* key) { player.Main.key_input(pitch(key), true, engine::kScriptKeys); }
  void release(const char* key) { player.Main.key_input(pitch(key), false, engine::kScriptKeys); }

  engine::Node root{runtime, "root"};
  engine::Node staff{root, "staff"};
  game::Player player{root, game};
  int made = 0;
};

}  // namespace testsupport
