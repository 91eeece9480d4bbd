#pragma once
// Where the game's bundled data folder (levels, lessons, texts, art) and the soundfont lie, found
// when the program starts. Main thread only.

#include <string>

namespace posix {

// The General MIDI soundfont the sounds are rendered from, and the Debian package holding it.
inline constexpr const char* kSoundfontPath = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
inline constexpr const char* kSoundfontPackage = "fluid-soundfont-gm";

// The folder the running program was started from, without a trailing '/'; empty when the
// system does not tell.
std::string executable_dir();

// The data folder: `override_dir` ($PAUTA_DATA_DIR) when not null or empty, taken as it is; else
// `data` beside the executable (where the build tree links it); else `../share/pauta` from it
// (the program installed in PREFIX/bin). Empty when neither holds the data (a levels/ folder).
std::string find_data_dir(const char* override_dir, const std::string& executable_dir);

}  // namespace posix
