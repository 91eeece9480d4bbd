// Which soundfont the window's sounds come from: the system's, identified by its content; else
// the one the bundled sound bank names, with nothing to render with; else none.

#include "sound_store.h"

#include <gtest/gtest.h>

#include "platform/headless/memory_assets.h"
#include "platform/headless/memory_cache.h"
#include "platform/headless/recording_log.h"
#include "support/temp_dir.h"

namespace {

// Each row gets a fresh cache and log, so the line count checked at the end belongs to that row
// alone.
TEST(FindSoundfont, TheFileHereThenTheBanksIdThenNone) {
  testsupport::TempDir dir;
  const std::string here = (dir.path() / "font.sf2").string();
  testsupport::put(here, "RIFF font");
  const std::string missing = (dir.path() / "none.sf2").string();
  headless::MemoryAssets with_bank;
  // The file ends in a newline but the id expected below has none, so the lookup has to drop it
  // before the id is used.
  with_bank.files["sounds/soundfont.txt"] = "0123456789abcdef\n";
  const headless::MemoryAssets without_bank;
  const struct {
    const char* what;
    // The references point at the locals above, which outlive the table.
    const std::string& path;
    const engine::Assets& bundled;
    bool has_path;
    const char* id;  // null: the file's own hash
    const char* said;
  } cases[] = {
      {"the file here", here, with_bank, true, nullptr, nullptr},
      {"the bank's", missing, with_bank, false, "0123456789abcdef", "from the sound bank alone"},
      {"none", missing, without_bank, false, "", "runs without sound"},
  };
  for (const auto& c : cases) {
    headless::MemoryCache cache;
    headless::RecordingLog log;
    const audio::Soundfont found = app::find_soundfont(c.path, cache, c.bundled, log);
    EXPECT_EQ(found.path, c.has_path ? c.path : "") << c.what;
    if (c.id != nullptr) {
      EXPECT_EQ(found.id, c.id) << c.what;
    } else {
      // The id taken from a file depends on its bytes, so only its length is checked: 16
      // characters, as long as the id in the bank's text file.
      EXPECT_EQ(found.id.size(), 16u) << c.what;
    }
    if (c.said == nullptr) {
      EXPECT_TRUE(log.lines.empty()) << c.what << testing::PrintToString(log.lines);
    } else {
      ASSERT_EQ(log.lines.size(), 1u) << c.what;
      // One line has to carry both the outcome and the name of the package, so the two searches
      // look at the same entry.
      EXPECT_NE(log.lines[0].find(c.said), std::string::npos) << log.lines[0];
      EXPECT_NE(log.lines[0].find("fluid-soundfont-gm"), std::string::npos) << log.lines[0];
    }
  }
}

}  // namespace
