#pragma once
// The progress stores: dictionaries from text keys to integers, each mirrored whole in one file of
// the data directory and written at every change, so the file always equals memory.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data_dir.h"
#include "engine/log.h"

namespace game {

inline constexpr char kStarsFile[] = "newstars6.save";        // Global
inline constexpr char kScoresFile[] = "newscores6.save";      // SAVE_SCORE
inline constexpr char kLessonsFile[] = "passou1.save";        // GlobalIniciante
inline constexpr char kExtraLivesFile[] = "vidaextra1.save";  // VIDAEXTRA
inline constexpr char kLevelKeyPrefix[] = "level";            // stars and scores: "level7"
inline constexpr char kLessonKeyPrefix[] = "level_";          // lessons passed: "level_7"
inline constexpr char kExtraLivesKey[] = "vida_extra";

inline constexpr std::int64_t kFirstStartLevelKeys = 160;  // keys 1..160 of a new level store
inline constexpr std::int64_t kMaxStoredLevel = 80;        // save_level ignores higher levels
inline constexpr std::int64_t kMaxExtraLives = 16;         // save_vidaextra ignores more
// A larger file is not ours: the biggest one we write is about 3 KiB.
inline constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;

// Text keys to integers, in insertion order (the order in which they are written to the file).
class Dictionary {
 public:
  using Entry = std::pair<std::string, std::int64_t>;

  Dictionary() = default;
  Dictionary(std::initializer_list<Entry> entries);

  // 0 when the key is missing: a value the file lacks reads as "nothing won yet".
  std::int64_t get(std::string_view key) const;
  bool contains(std::string_view key) const;
  // Replaces the value in place, or appends a new key at the end.
  void set(std::string_view key, std::int64_t value);

  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

  // Same keys, values and order.
  friend bool operator==(const Dictionary& a, const Dictionary& b) {
    return a.entries_ == b.entries_;
  }

 private:
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> index_;  // key to position in entries_
};

// One dictionary mirrored in one file. Construction creates the file with `first_start` when it
// is missing, then reads it. A file that is not ours (unparsable, not a flat object of 64-bit
// integers, over 1 MiB) is moved aside, never deleted, and replaced by what memory holds.
class ProgressStore {
 public:
  ProgressStore(engine::DataDir& dir, engine::Log& log, std::string file_name,
                Dictionary first_start);
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // Writes the whole of savedata over the file.
  void save();
  // Replaces savedata by the file's dictionary. A file deleted behind our back, or one that is
  // behind memory since a save failed, is written again from memory instead; a file that cannot be
  // read leaves memory as it is.
  void read();
  const std::string& file_name() const { return file_name_; }

  Dictionary savedata;
  std::string savepath;  // full path of the file, for display

 private:
  void move_aside_and_save(const std::string& problem);

  engine::DataDir& dir_;
  engine::Log& log_;
  std::string file_name_;
  bool unsaved_ = false;  // the last save failed: memory is newer than the file
  bool started_ = false;  // creation is over: memory holds the player's progress
};

// Stars, best scores or lessons passed: one key per level, key_prefix followed by the number.
class LevelStore : public ProgressStore {
 public:
  LevelStore(engine::DataDir& dir, engine::Log& log, std::string file_name, std::string key_prefix);

  // Levels above 80 are ignored and the file is left alone; 0 and below are stored as given.
  void save_level(std::int64_t level, std::int64_t value);
  std::string key_for(std::int64_t level) const;

  std::int64_t curLevel = 1;  // the level or lesson being played or last pointed at

 private:
  std::string key_prefix_;
};

// The extra lives, under the one key "vida_extra".
class ExtraLifeStore : public ProgressStore {
 public:
  ExtraLifeStore(engine::DataDir& dir, engine::Log& log, std::string file_name = kExtraLivesFile);

  // Counts above 16 are ignored and the file is left alone.
  void save_vidaextra(std::int64_t extra);
};

}  // namespace game
