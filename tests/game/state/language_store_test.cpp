// The store of the player's language: what it reads, what it keeps, and the files it must never
// write over.

#include "game/state/language_store.h"

#include <gtest/gtest.h>

#include "platform/headless/memory_data_dir.h"
#include "platform/headless/recording_log.h"

namespace {

using game::kLanguageFile;
using game::LanguageStore;

// An empty language means the store has no usable choice. The number of lines tells the two
// reasons apart: a missing file is normal and silent, an unusable one is reported once.
struct StoreCase {
  const char* name;
  const char* planted;   // nullptr: no file
  const char* language;  // what the store reads
  int lines;             // console lines at the start
};

const StoreCase kCases[] = {
    {"no file", nullptr, "", 0},
    {"a choice", "{\"language\": \"en\"}", "en", 0},
    {"not JSON", "{\"language\": ", "", 1},
    {"no language in it", "{\"idioma\": \"en\"}", "", 1},
    {"a language that is no text", "{\"language\": 3}", "", 1},
};

TEST(LanguageStore, ReadsTheChoiceAndTellsAFileItCannotUse) {
  for (const StoreCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh directory and log for each case, so that no file or console line carries over into
    // the next count.
    headless::MemoryDataDir dir;
    headless::RecordingLog log;
    if (c.planted) dir.files[kLanguageFile] = c.planted;
    const LanguageStore store(dir, log);
    EXPECT_EQ(store.language(), c.language);
    EXPECT_EQ(log.lines.size(), static_cast<std::size_t>(c.lines));
  }
}

TEST(LanguageStore, AChoiceIsKeptForTheNextStart) {
  headless::MemoryDataDir dir;
  headless::RecordingLog log;
  // Each store here is a temporary. The second one shares only the directory with the first, so it
  // can know the choice only from the file.
  LanguageStore(dir, log).save("en");
  EXPECT_EQ(LanguageStore(dir, log).language(), "en");
  EXPECT_TRUE(log.lines.empty());
}

// Malformed text is kept under a new name rather than lost, which frees the real name for a file
// the next start can read.
TEST(LanguageStore, AMalformedFileIsMovedAsideBeforeTheChoiceIsWritten) {
  headless::MemoryDataDir dir;
  headless::RecordingLog log;
  dir.files[kLanguageFile] = "not json";
  LanguageStore(dir, log).save("en");
  EXPECT_EQ(dir.files[std::string(kLanguageFile) + ".broken-1"], "not json");
  EXPECT_EQ(LanguageStore(dir, log).language(), "en");
}

TEST(LanguageStore, AFileThatCannotBeReadIsNeverWrittenOver) {
  headless::MemoryDataDir dir;
  headless::RecordingLog log;
  dir.files[kLanguageFile] = "{\"language\": \"pt_BR\"}";
  // The text itself is valid; only reading it fails. Unlike a malformed file, it may hold a good
  // choice, so it is neither replaced nor moved aside.
  dir.unreadable.insert(kLanguageFile);
  LanguageStore store(dir, log);
  EXPECT_EQ(store.language(), "");
  store.save("en");
  EXPECT_EQ(store.language(), "en") << "the run speaks it";
  EXPECT_EQ(dir.files[kLanguageFile], "{\"language\": \"pt_BR\"}");
  // One failed read and one save that was not written, each told to the player's console.
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST(LanguageStore, AFailedWriteIsToldAndTheChoiceLastsTheRun) {
  headless::MemoryDataDir dir;
  headless::RecordingLog log;
  dir.fail_writes = true;
  LanguageStore store(dir, log);
  store.save("en");
  // The choice is held in memory even though the write failed, so the language still changes for
  // this run.
  EXPECT_EQ(store.language(), "en");
  EXPECT_FALSE(dir.files.contains(kLanguageFile));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("this run only"), std::string::npos);
}

}  // namespace
