#include "game/levels/level_scores.h"

#include <exception>

#include "content/level_table.h"
#include "content/musicxml.h"
#include "content/score_check.h"

namespace game {

content::Score read_score(const engine::Assets& assets, const std::string& name) {
  // Scores of a few hundred kB; a file far beyond is none.
  constexpr std::size_t kMaxScoreBytes = 64u << 20;
  const std::string where = assets.where(name);
  engine::ReadResult r = assets.read(name, kMaxScoreBytes);
  switch (r.status) {
    case engine::ReadResult::Status::ok:
      return content::parse_musicxml(r.bytes, where);
    case engine::ReadResult::Status::missing:
      throw content::ScoreError(where, "", "cannot open the file");
    default:
      throw content::ScoreError(where, "", "cannot read the file (" + r.reason + ")");
  }
}

const LevelScores::Entry& LevelScores::get(std::int64_t n) {
  if (const auto it = entries_.find(n); it != entries_.end()) return it->second;
  Entry& e = entries_[n];
  const auto info = content::level_info(n);
  if (!info) return e;
  const std::string name = content::level_score_file(info->level);
  if (!assets_->exists(name)) return e;
  try {
    auto score = std::make_shared<const content::Score>(read_score(*assets_, name));
    const auto problems = content::check_level_score(*score, *info);
    if (problems.empty()) {
      e.state = State::ready;
      e.score = std::move(score);
      return e;
    }
    e.problem = problems.front();  // names the file already
  } catch (const content::ScoreError& err) {
    e.problem = err.what();
  } catch (const std::exception& err) {
    e.problem = assets_->where(name) + ": " + err.what();
  }
  e.state = State::broken;
  log_.line("cannot open level: " + e.problem);
  return e;
}

}  // namespace game
