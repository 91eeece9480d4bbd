#pragma once
// Checks that a level's score suits the game, and what a perfect run of it scores.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/level_table.h"
#include "content/score.h"

namespace content {

// Every problem of the score as a level, each "FILE, bar N: what" (or "FILE: what"); empty when
// it is fit: the melody lies on the keyboard and needs only the key groups the level shows, the
// markers start, stop and fim_jogo come once each and in order around the melody, fermatas and
// cue notes are where the game can take them, and the tempo mark is the level's.
std::vector<std::string> check_level_score(const Score& s, const LevelInfo& level);

// Points of a perfect run at one tempo factor: one point per displayed frame (60 per second)
// and per pitch while a melody note of that pitch is under the reading head.
double perfect_score(const Score& s, double bpm);
// The same with the level's tempo factor and, on a fermata level, its slower fermata: the head
// moves at fermata_bpm while it overlaps the fermata note and at after_fermata_bpm after it.
double perfect_score(const Score& s, const LevelInfo& level);
// Whole frames of a perfect run at a steady 60 frames per second: per stretch of a pitch under
// the head, the frames a run is sure to see whatever the phase of its frames (the open stretch
// of d frames holds at least ceil(d) - 1 of them).
std::int64_t perfect_score_frames(const Score& s, const LevelInfo& level);

// Whether a level page's unlock thresholds can be reached by perfect runs of its levels: its
// star sum (three stars a level) and its score sum. Empty when they can; else what falls short.
std::vector<std::string> check_page_reachable(const std::vector<std::pair<Score, LevelInfo>>& page,
                                              int page_number);

}  // namespace content
