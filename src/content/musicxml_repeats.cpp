#include "content/musicxml_repeats.h"

#include <algorithm>

#include "content/score.h"

namespace content::musicxml {

namespace {

// Far beyond any level; only a file whose repeats feed on each other gets there.
constexpr std::size_t kMaxPerformed = 100000;

bool plays_in(const RepeatMarks& m, int pass) {
  return m.ending.empty() || std::find(m.ending.begin(), m.ending.end(), pass) != m.ending.end();
}

}  // namespace

std::vector<std::size_t> performed_order(const std::vector<RepeatMarks>& measures,
                                         const std::string& file) {
  std::vector<std::size_t> order;
  std::size_t start = 0;   // where the repeated section begins
  int pass = 1;            // through that section
  bool last_pass = false;  // the section's last pass: its voltas still play, then it is done
  for (std::size_t i = 0; i < measures.size();) {
    const RepeatMarks& m = measures[i];
    if (m.forward && i != start) {
      start = i;
      pass = 1;
      last_pass = false;
    }
    if (!plays_in(m, pass)) {
      // A volta of another pass; when it holds the backward repeat, this pass is the last.
      last_pass |= m.backward;
      ++i;
      continue;
    }
    if (last_pass && m.ending.empty()) {
      start = i;
      pass = 1;
      last_pass = false;
    }
    order.push_back(i);
    if (order.size() > kMaxPerformed) {
      throw ScoreError(file, "", "the repeats play more than 100000 bars");
    }
    if (m.backward) {
      if (pass < m.times) {
        ++pass;
        i = start;
        continue;
      }
      last_pass = true;
    }
    ++i;
  }
  return order;
}

}  // namespace content::musicxml
