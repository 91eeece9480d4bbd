// Ink that must stand apart on the engraved staff: flags and their heads, ties and dots,
// accidentals where short notes leave little room, whole-bar rests and the signatures; and every
// bundled level engraved without a collision.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "content/musicxml.h"
#include "engraving_support.h"
#include "support/score_file.h"

namespace {

using namespace engraving_test;
using content::Beam;
using content::NoteType;

std::vector<InkBox> of_kind(const Canvas& c, Ink kind) {
  std::vector<InkBox> out;
  for (const InkBox& b : ink_boxes(c)) {
    if (b.kind == kind) out.push_back(b);
  }
  return out;
}

std::string describe(const std::vector<Collision>& found) {
  std::ostringstream s;
  for (const Collision& k : found) {
    s << ink_name(k.a.kind) << " at x " << k.a.box.x << " / " << ink_name(k.b.kind) << " at x "
      << k.b.box.x << ", " << k.depth << " units; ";
  }
  return s.str();
}

TEST(EngravingClearance, AFlagOnADownStemStaysClearOfItsHead) {
  for (const NoteType type : {NoteType::eighth, NoteType::sixteenth}) {
    for (const char* pitch : {"B4", "C5", "E5", "G5"}) {
      Melody m;
      m.note(pitch, type);
      m.rest(NoteType::half);  // room for the final bar line
      const Canvas c = draw_all(m.done());
      const auto heads = of_kind(c, Ink::head);
      const auto flags = of_kind(c, Ink::flag);
      ASSERT_EQ(heads.size(), 1u);
      ASSERT_FALSE(flags.empty()) << pitch;
      double flag_top = 1e9;
      for (const InkBox& f : flags) flag_top = std::min(flag_top, f.box.y);
      const double head_bottom = heads[0].box.y + heads[0].box.h;
      EXPECT_GE(flag_top, head_bottom + 0.25 * kSpace)
          << pitch << (type == NoteType::eighth ? " eighth" : " sixteenth");
      const auto found = collisions(c);
      EXPECT_TRUE(found.empty()) << pitch << ": " << describe(found);
    }
  }
}

TEST(EngravingClearance, ATieFromADottedNoteStartsClearOfTheDots) {
  struct Case {
    const char* pitch;
    bool after_dots;  // the dot is where the tie starts: on a line, the tie above
  };
  // B4 and D5 have their stems down and their ties above; G4's tie is below, A4's dot beside it.
  for (const Case k : {Case{"B4", true}, Case{"D5", true}, Case{"G4", false}, Case{"A4", false}}) {
    Melody m;
    m.bar(0, false, 4);
    m.note(k.pitch, NoteType::half, 1).tie_start = true;
    m.note(k.pitch).tie_stop = true;
    const Canvas c = draw_all(m.done());
    const auto found = collisions(c);
    EXPECT_TRUE(found.empty()) << k.pitch << ": " << describe(found);
    const auto dots = of_kind(c, Ink::dot), ties = of_kind(c, Ink::tie);
    ASSERT_EQ(dots.size(), 1u);
    ASSERT_FALSE(ties.empty());
    double tie_left = 1e9;
    for (const InkBox& t : ties) tie_left = std::min(tie_left, t.box.x);
    const double dot_right = dots[0].box.x + dots[0].box.w;
    // After the dot, and not far: within a space of it. Otherwise from the head.
    if (k.after_dots) {
      EXPECT_GT(tie_left, dot_right) << k.pitch;
      EXPECT_LT(tie_left, dot_right + kSpace) << k.pitch;
    } else {
      EXPECT_LT(tie_left, dots[0].box.x) << k.pitch;
    }
  }
}

TEST(EngravingClearance, AWholeBarRestStandsInTheMiddleOfItsBar) {
  // 3/4 with two flats shown in the first bar, then a bar of notes, a bar's rest and notes.
  Melody m;
  m.bar(-2, true, 3, true);
  m.bar_rest(3);
  m.bar(-2);
  m.note("F4", NoteType::half, 1);
  m.bar(-2);
  m.bar_rest(3);
  m.bar(-2);
  m.note("F4", NoteType::half, 1);
  const Canvas c = draw_all(m.done());
  const auto found = collisions(c);
  EXPECT_TRUE(found.empty()) << describe(found);

  std::vector<double> bars;  // the bar lines' x, left to right
  for (const InkBox& b : of_kind(c, Ink::bar)) bars.push_back(b.box.x + b.box.w / 2);
  std::sort(bars.begin(), bars.end());
  double time_right = -1e9;
  for (const InkBox& d : of_kind(c, Ink::digit))
    time_right = std::max(time_right, d.box.x + d.box.w);
  const auto rests = c.texts(eng::kWholeRest.glyph.text);
  ASSERT_EQ(rests.size(), 2u);
  ASSERT_GE(bars.size(), 3u);
  // Bar 1: between the time signature and the first bar line; bar 3: between its bar lines.
  const double left[] = {time_right, bars[1]}, right[] = {bars[0], bars[2]};
  for (std::size_t i = 0; i < 2; ++i) {
    const double k = rests[i]->rect.h / 1000;
    const double centre =
        rests[i]->rect.x + (eng::kWholeRest.glyph.x0 + eng::kWholeRest.glyph.x1) / 2 * k;
    EXPECT_NEAR(centre, (left[i] + right[i]) / 2, 0.5 * kSpace) << "rest " << i;
  }
}

TEST(EngravingClearance, TheFinalBarLineStandsAfterTheLastNote) {
  for (const NoteType last : {NoteType::sixteenth, NoteType::eighth, NoteType::half}) {
    Melody m;
    m.bar(0, false, 2);
    m.note("C5", NoteType::quarter);
    m.note("D#5", last);
    const Canvas c = draw_all(m.done());
    const auto found = collisions(c);
    EXPECT_TRUE(found.empty()) << static_cast<int>(last) << ": " << describe(found);
    const auto heads = of_kind(c, Ink::head);
    ASSERT_EQ(heads.size(), 2u);
    for (const InkBox& b : of_kind(c, Ink::bar))
      EXPECT_GT(b.box.x, heads[1].box.x + heads[1].box.w);
  }
}

// Accidentals that the collision check lets through: drawn as small as they get, where the
// note before leaves no room at all (a sixteenth is 45 units, a head 29).
bool squeezed(const Collision& k) {
  auto small = [](const InkBox& b) {
    return b.kind == Ink::accidental && b.size <= eng::kSmallestAccidental + 1e-6;
  };
  return small(k.a) || small(k.b);
}

TEST(EngravingClearance, AnAccidentalShrinksToTheRoomTheNoteBeforeLeaves) {
  struct Case {
    const char* name;
    int beats, fifths;
    double ratio;                    // of the written lengths: 2/3 in triplets
    std::vector<std::string> notes;  // pitch and length (e, s, q); "|" starts a bar
    double smallest, largest;        // the last note's accidental, of its full size
  };
  const Case cases[] = {
      {"room_to_spare", 2, 0, 1, {"E5q", "D#5q!"}, 1, 1},
      {"after_an_eighth", 2, 0, 1, {"E5e", "D#5e!", "E5q"}, 1, 1},
      // Triplet eighths are 60 units apart: the natural gets a little smaller and stands clear.
      {"after_a_triplet_eighth", 2, -1, 2.0 / 3, {"C5e", "C5e", "C5e", "B4e!"}, 0.8, 0.99},
      // Sixteenths 45 units apart: the smallest size, as close as it gets.
      {"sharp_after_a_sixteenth", 2, 0, 1, {"E5s", "D#5s!", "E5q"}, 0.6, 0.6},
      {"natural_after_a_sixteenth", 2, 0, 1, {"D#5s", "E5s", "D5s!", "C5s", "B4q"}, 0.6, 0.6},
      {"flat_after_a_sixteenth", 2, 0, 1, {"F4s", "Eb4s!", "D4q"}, 0.6, 0.6},
      // After a bar line: the bar line and the sharp share what the sixteenth leaves.
      {"first_of_a_bar", 1, 0, 1, {"A4e", "E5s", "A4s", "|", "G#4q!"}, 0.6, 0.6},
  };
  for (const Case& k : cases) {
    Melody m;
    m.bar(k.fifths, false, k.beats);
    std::size_t accidental_note = 0;
    for (std::string n : k.notes) {
      if (n == "|") {
        m.bar(k.fifths, false, k.beats);
        continue;
      }
      const bool looked_at = n.back() == '!';
      if (looked_at) n.pop_back();
      const NoteType type = n.back() == 'e'   ? NoteType::eighth
                            : n.back() == 's' ? NoteType::sixteenth
                                              : NoteType::quarter;
      m.ratio = type == NoteType::quarter ? 1 : k.ratio;
      content::Note& note = m.note(n.substr(0, n.size() - 1), type);
      if (type != NoteType::quarter) note.beams[0] = Beam::continued;  // one group a beat
      if (looked_at) accidental_note = m.part.notes.size() - 1;
    }
    m.rest(NoteType::half);
    const content::Part part = m.done();
    const Canvas c = draw_all(part);
    // The accidental right before the note that should have it.
    const double head = m.x_of(accidental_note);
    const InkBox* acc = nullptr;
    const std::vector<InkBox> ink = ink_boxes(c);
    for (const InkBox& b : ink) {
      if (b.kind == Ink::accidental && b.box.x < head && b.box.x > head - 2 * kSpace) acc = &b;
    }
    ASSERT_NE(acc, nullptr) << k.name;
    EXPECT_GE(acc->size, k.smallest - 1e-6) << k.name;
    EXPECT_LE(acc->size, k.largest + 1e-6) << k.name;
    for (const Collision& x : collisions(c)) {
      EXPECT_TRUE(squeezed(x)) << k.name << ": " << describe({x});
    }
  }
}

// The bar (as numbered in the file) and beat where a staff x falls.
std::string where(const content::Part& part, double x) {
  const double beat = (x - game::staff_x(0, kLeadIn)) / content::kUnitsPerQuarter;
  const content::Measure* in = &part.measures.front();
  for (const content::Measure& m : part.measures) {
    if (m.start <= beat + 1e-6) in = &m;
  }
  std::ostringstream s;
  s << "bar " << in->number << ", beat " << beat - in->start;
  return s.str();
}

class BundledLevel : public ::testing::TestWithParam<int> {};

TEST_P(BundledLevel, EngravesWithoutCollisions) {
  const auto path =
      source_dir() / "data" / "levels" / ("nivel_" + std::to_string(GetParam()) + ".musicxml");
  const content::Score score = testsupport::read_score_file(path.string());
  const Canvas c = draw_all(score.melody());
  int squeezes = 0;
  for (const Collision& k : collisions(c)) {
    if (squeezed(k)) {
      ++squeezes;
      continue;
    }
    ADD_FAILURE() << where(score.melody(), k.a.box.x) << ": " << describe({k});
  }
  RecordProperty("squeezed_accidentals", squeezes);
}

INSTANTIATE_TEST_SUITE_P(Levels, BundledLevel, ::testing::Range(1, 49),
                         [](const auto& info) { return "nivel_" + std::to_string(info.param); });

}  // namespace
