#pragma once
// How the keys are labelled: by the note names settings.json asks for, and with their octave ("dó4", so that the two dó keys differ) unless
// settings.json says "key_octaves": false. The environment variable PAUTA_OCTAVES, when set to 1
// or 0, overrides the file for one run. Main thread, at start.

#include "game/game.h"

namespace app {

// Reads "key_octaves" from <data dir>/settings.json into game.settings, then applies `env` (the
// value of PAUTA_OCTAVES, null when unset). A value of either that does not fit is told in one
// console line and changes nothing. A missing or unreadable file is left to the reader of the
// makers' addresses to report (it reads the same file): the labels keep their default.
void load_key_settings(game::Game& game, const char* env);

// Reads "note_names" from settings.json: "solfege" (dó ré mi … in Portuguese, Do Re Mi … in
// English), "letters" (C D E …) or "" for the language's own (absent: the same). A value that does
// not fit is told in one console line and leaves the language's names.
void load_note_naming(game::Game& game);

// Reads "microphone" (true or false; off when absent) from settings.json as the default of the
// microphone switch, for a player who has not chosen yet. A value that does not fit is told in one
// console line and leaves it off.
void load_microphone_default(game::Game& game);

}  // namespace app
