// The engraved melody staff: what a music teacher checks, read back from the drawing calls.

#include "game/levels/engraving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/musicxml.h"
#include "engraving_support.h"
#include "game/levels/engraving_layout.h"
#include "support/case_printer.h"
#include "support/engine_fixture.h"
#include "support/score_file.h"

namespace {

using testsupport::PrintTo;

using namespace engraving_test;
using content::Beam;
using content::NoteType;

TEST(Engraving, BeamedEighthsShareOneBeamAndOneStemDirection) {
  // Two notes below the middle line and two above: one direction all the same.
  Melody m;
  m.bar(0, false, 2);
  const char* pitches[] = {"E4", "G4", "B4", "D5"};
  const Beam beams[] = {Beam::begin, Beam::continued, Beam::continued, Beam::end};
  for (int i = 0; i < 4; ++i) m.note(pitches[i], NoteType::eighth).beams[0] = beams[i];
  const Canvas c = draw_all(m.done());

  const auto beam = c.lines(eng::kBeamThickness);
  ASSERT_EQ(beam.size(), 3u);  // one segment from each stem to the next
  for (std::size_t i = 0; i + 1 < beam.size(); ++i) {
    EXPECT_NEAR(beam[i].x + beam[i].w, beam[i + 1].x, 1e-6);
    EXPECT_NEAR(beam[i].y + beam[i].h, beam[i + 1].y, 1e-6);
  }
  const double rise = beam.back().y + beam.back().h - beam.front().y;
  const auto stems = c.lines(eng::kStemWidth);
  ASSERT_EQ(stems.size(), 4u);
  // Sloped at most a space from the first stem to the last.
  EXPECT_LE(std::abs(stems[3].y + stems[3].h - stems[0].y - stems[0].h), kSpace);
  const bool up = stems[0].h < 0;
  const content::Part& part = m.part;
  for (std::size_t i = 0; i < stems.size(); ++i) {
    const engine::Rect& s = stems[i];
    EXPECT_EQ(s.h < 0, up);
    EXPECT_NEAR(s.w, 0, 1e-9);  // upright
    // From its own head, on the head's right going up (left going down).
    EXPECT_NEAR(s.y, step_y(eng::staff_step(part.notes[i].step, part.notes[i].octave)),
                0.3 * kSpace);
    EXPECT_EQ(s.x > m.x_of(i) + eng::kBlackHead.width(1) / 2, up);
    // Each stem ends on the beam: its tip lies within the beam's thickness of the beam line.
    const double tip_x = s.x, tip_y = s.y + s.h;
    const double beam_y = beam.front().y + (tip_x - beam.front().x) * rise /
                                               (beam.back().x + beam.back().w - beam.front().x);
    EXPECT_LE(std::abs(tip_y - beam_y), eng::kBeamThickness / 2 + 1e-6);
  }
  EXPECT_TRUE(c.shapes().empty());  // and no flags
}

TEST(Engraving, AnUnbeamedEighthHasAFlagAndAQuarterNone) {
  struct Case {
    NoteType type;
    bool flag;
  };
  for (const Case k : {Case{NoteType::eighth, true}, Case{NoteType::sixteenth, true},
                       Case{NoteType::quarter, false}}) {
    Melody m;
    m.note("G4", k.type);
    const Canvas c = draw_all(m.done());
    const auto stems = c.lines(eng::kStemWidth);
    ASSERT_EQ(stems.size(), 1u);
    const double tip = stems[0].y + stems[0].h;  // the stem of G4 goes up
    // Each flag is one shape, hanging from the tip on the stem's right.
    const auto flags = c.shapes();
    EXPECT_EQ(flags.size(), k.type == NoteType::eighth ? 1u
                            : k.flag                   ? 2u
                                                       : 0u)
        << static_cast<int>(k.type);
    for (const Call* f : flags) {
      EXPECT_GE(f->rect.x, stems[0].x - 0.25 * kSpace);
      EXPECT_LE(f->rect.x + f->rect.w, stems[0].x + 1.3 * kSpace);
      EXPECT_GE(f->rect.y, tip - 1);
      EXPECT_LE(f->rect.y + f->rect.h, tip + 4.5 * kSpace);
    }
  }
}

TEST(Engraving, ADotStandsInASpace) {
  for (const char* pitch : {"G4", "A4", "C5", "F5", "C4"}) {
    Melody m;
    m.note(pitch, NoteType::half, 1);
    const Canvas c = draw_all(m.done());
    const auto dots = c.texts(eng::kAugmentationDot.text);
    ASSERT_EQ(dots.size(), 1u) << pitch;
    const double step = step_of(*dots[0], eng::kDotCentre);
    EXPECT_NEAR(step, std::round(step), 0.05) << pitch;
    EXPECT_EQ(static_cast<int>(std::lround(step)) % 2 != 0, true) << pitch << " step " << step;
    // Beside its note: on the note's space, or the space above a line.
    const double note_step = eng::staff_step(pitch[0], pitch[1] - '0');
    EXPECT_GE(step, note_step - 0.05);
    EXPECT_LE(step, note_step + 1.05);
    EXPECT_GT(dots[0]->rect.x, m.x_of(0));
  }
}

TEST(Engraving, ATieArcsFromHeadToHeadAwayFromTheStems) {
  struct Case {
    const char* pitch;
    bool tied;
    bool above;  // C5 has its stem down, so its tie curves above; G4's below
  };
  for (const Case k : {Case{"C5", true, true}, Case{"G4", true, false}, Case{"C5", false, false}}) {
    Melody m;
    m.note(k.pitch).tie_start = k.tied;
    m.note(k.pitch).tie_stop = k.tied;
    const content::Part part = m.done();
    const double x0 = m.x_of(0), x1 = m.x_of(1);
    const double head_w = eng::kBlackHead.width(1);

    const Canvas c = draw_all(part);
    std::vector<engine::Rect> arc;
    for (const Call& call : c.calls) {
      if (call.kind != Call::Kind::line || std::abs(call.rect.w) < 1e-9) continue;  // not stems
      arc.push_back(call.rect);
    }
    if (!k.tied) {
      EXPECT_TRUE(arc.empty());
      continue;
    }
    ASSERT_GE(arc.size(), 8u) << k.pitch;
    std::sort(arc.begin(), arc.end(), [](auto& a, auto& b) { return a.x < b.x; });
    // One chain of strokes from the first head to the second.
    for (std::size_t i = 0; i + 1 < arc.size(); ++i) {
      EXPECT_NEAR(arc[i].x + arc[i].w, arc[i + 1].x, 1e-6);
      EXPECT_NEAR(arc[i].y + arc[i].h, arc[i + 1].y, 1e-6);
    }
    EXPECT_GT(arc.front().x, x0);
    EXPECT_LT(arc.front().x, x0 + head_w);
    EXPECT_GT(arc.back().x + arc.back().w, x1);
    EXPECT_LT(arc.back().x + arc.back().w, x1 + head_w);
    const double end_y = arc.front().y;
    const double mid_y = arc[arc.size() / 2].y;
    EXPECT_EQ(mid_y < end_y, k.above) << k.pitch;
    EXPECT_GT(std::abs(mid_y - end_y), 0.25 * kSpace);
  }
}

struct AccidentalCase {
  const char* name;
  int fifths;
  // Notes, one a beat; "|" starts a new bar. A "!" after a pitch: the file prints its accidental;
  // "~" after it: tied to the next, before it: tied from the one before.
  std::vector<std::string> notes;
  std::vector<const char*> expected;  // the glyph before each note, nullptr for none
};

class Accidentals : public ::testing::TestWithParam<AccidentalCase> {};

TEST_P(Accidentals, AppearWhereTheKeyAndTheBarRequire) {
  const AccidentalCase& k = GetParam();
  Melody m;
  m.bar(k.fifths);  // in force, not printed here
  for (const std::string& n : k.notes) {
    if (n == "|") {
      m.bar(k.fifths);
      continue;
    }
    std::string pitch = n;
    const bool tie_stop = pitch.front() == '~', tie_start = pitch.back() == '~';
    const bool printed = pitch.back() == '!';
    std::erase_if(pitch, [](char ch) { return ch == '~' || ch == '!'; });
    content::Note& note = m.note(pitch);
    note.tie_start = tie_start;
    note.tie_stop = tie_stop;
    if (printed)
      note.accidental = note.alter > 0 ? content::Accidental::sharp : content::Accidental::flat;
  }
  const content::Part part = m.done();
  ASSERT_EQ(part.notes.size(), k.expected.size());
  const Canvas c = draw_all(part);
  const char* glyphs[] = {eng::kSharp.glyph.text, eng::kFlat.glyph.text, eng::kNatural.glyph.text};
  for (std::size_t i = 0; i < part.notes.size(); ++i) {
    // An accidental stands within two spaces left of its head.
    const char* found = nullptr;
    const double x = m.x_of(i);
    for (const Call& call : c.calls) {
      if (call.kind != Call::Kind::text || call.rect.x >= x || call.rect.x < x - 2 * kSpace)
        continue;
      for (const char* g : glyphs) {
        if (call.what == g) found = g;
      }
    }
    EXPECT_STREQ(found, k.expected[i]) << k.name << ", note " << i;
  }
}

const char* const kSharpG = eng::kSharp.glyph.text;
const char* const kFlatG = eng::kFlat.glyph.text;
const char* const kNaturalG = eng::kNatural.glyph.text;

INSTANTIATE_TEST_SUITE_P(
    Cases, Accidentals,
    ::testing::Values(
        AccidentalCase{"f_sharp_in_g", 1, {"F#5", "F#4"}, {nullptr, nullptr}},
        AccidentalCase{"f_natural_in_g", 1, {"F5"}, {kNaturalG}},
        AccidentalCase{
            "sharp_again_after_a_natural", 1, {"F5", "F#5", "F#5"}, {kNaturalG, kSharpG, nullptr}},
        AccidentalCase{
            "new_bar_resets", 1, {"F5", "|", "F#5", "F5"}, {kNaturalG, nullptr, kNaturalG}},
        AccidentalCase{
            "other_octave_separate", 0, {"C#5", "C#4", "C#5"}, {kSharpG, kSharpG, nullptr}},
        AccidentalCase{"flats_in_e_flat",
                       -3,
                       {"Eb4", "A4", "Ab4", "|", "A4"},
                       {nullptr, kNaturalG, kFlatG, kNaturalG}},
        AccidentalCase{"printed_by_the_file", 1, {"F#5!"}, {kSharpG}},
        AccidentalCase{"tied_over_the_bar_line",
                       0,
                       {"C4", "C4", "C4", "C#5~", "|", "~C#5", "C#5"},
                       {nullptr, nullptr, nullptr, kSharpG, nullptr, kSharpG}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Engraving, RestsDrawTheirGlyphInPlace) {
  struct Case {
    NoteType type;
    const eng::RestGlyph* rest;
  };
  for (const Case k :
       {Case{NoteType::whole, &eng::kWholeRest}, Case{NoteType::half, &eng::kHalfRest},
        Case{NoteType::quarter, &eng::kQuarterRest}, Case{NoteType::eighth, &eng::kEighthRest},
        Case{NoteType::sixteenth, &eng::kSixteenthRest}}) {
    Melody m;
    m.bar();
    m.rest(k.type);
    m.note("C5");  // so that the rest does not fill its bar
    const Canvas c = draw_all(m.done());
    const auto found = c.texts(k.rest->glyph.text);
    ASSERT_EQ(found.size(), 1u) << static_cast<int>(k.type);
    const Call& r = *found[0];
    const double unit = r.rect.h / 1000;  // units per font unit
    const double top = r.rect.y - k.rest->glyph.y1 * unit;
    const double bottom = r.rect.y - k.rest->glyph.y0 * unit;
    if (k.type == NoteType::whole) {
      EXPECT_NEAR(top, step_y(6), 2);  // hangs from the fourth line
    } else if (k.type == NoteType::half) {
      EXPECT_NEAR(bottom, step_y(4), 2);  // sits on the middle line
    } else {
      EXPECT_NEAR((top + bottom) / 2, step_y(4), 0.25 * kSpace);  // centred on the staff
    }
    // At its onset.
    EXPECT_NEAR(r.rect.x + (k.rest->left) * unit, m.x_of(0), 0.1 * kSpace);
  }
}

TEST(Engraving, KeySignaturesStandAtTheirTrebleClefPlaces) {
  struct Case {
    int fifths;
    const char* glyph;
    std::vector<int> steps;
    double centre;
  };
  for (const Case& k :
       {Case{-3, kFlatG, {4, 7, 3}, eng::kFlat.centre},
        Case{2, kSharpG, {8, 5}, eng::kSharp.centre},
        Case{-7, kFlatG, {4, 7, 3, 6, 2, 5, 1}, eng::kFlat.centre}, Case{0, kSharpG, {}, 0}}) {
    Canvas c;
    game::draw_sticky_key_signature(c, game::layout::kStaffBottomLine, k.fifths);
    ASSERT_EQ(c.calls.size(), k.steps.size()) << k.fifths;
    for (std::size_t i = 0; i < k.steps.size(); ++i) {
      EXPECT_EQ(c.calls[i].what, k.glyph);
      EXPECT_NEAR(step_of(c.calls[i], k.centre), k.steps[i], 0.05) << k.fifths << " #" << i;
      if (i > 0) {
        EXPECT_GT(c.calls[i].rect.x, c.calls[i - 1].rect.x);
      }
    }
  }
}

TEST(Engraving, AKeyChangeCancelsWhatTheNewKeyDrops) {
  Melody m;
  m.bar(-3, true);
  m.note("C5", NoteType::whole);
  m.bar(-1, true);  // B flat stays, E and A flats are cancelled
  m.note("C5", NoteType::whole);
  m.bar(0, true);  // the B flat is cancelled
  m.note("C5", NoteType::whole);
  const content::Part part = m.done();
  const Canvas c = draw_all(part);
  auto between = [&](const char* glyph, double a, double b) {
    std::vector<int> steps;
    for (const Call* call : c.texts(glyph)) {
      const double centre = glyph == kFlatG ? eng::kFlat.centre : eng::kNatural.centre;
      if (call->rect.x > a && call->rect.x < b)
        steps.push_back(std::lround(step_of(*call, centre)));
    }
    return steps;
  };
  EXPECT_EQ(between(kNaturalG, m.x_of(0), m.x_of(1)), (std::vector<int>{7, 3}));
  EXPECT_EQ(between(kFlatG, m.x_of(0), m.x_of(1)), (std::vector<int>{4}));
  EXPECT_EQ(between(kNaturalG, m.x_of(1), m.x_of(2)), (std::vector<int>{4}));
  EXPECT_TRUE(between(kFlatG, m.x_of(1), m.x_of(2)).empty());
}

TEST(Engraving, TheKeyInForceChangesAtTheBarLine) {
  Melody m;
  m.bar(1, true);
  m.note("G4", NoteType::whole);
  m.bar(-2, true);
  m.note("G4", NoteType::whole);
  const content::Part part = m.done();
  const game::Engraving e(part, kLeadIn);
  EXPECT_EQ(e.fifths_at(m.x_of(0) - 400), 1);  // before the first bar, its key
  EXPECT_EQ(e.fifths_at(m.x_of(0) + 100), 1);
  EXPECT_EQ(e.fifths_at(m.x_of(1)), -2);
  // The change comes with the bar line, left of the new key's signature.
  EXPECT_EQ(e.fifths_at(m.x_of(1) - 3 * kSpace), -2);
  EXPECT_EQ(e.fifths_at(m.x_of(1) - 8 * kSpace), 1);
}

TEST(Engraving, BarLinesStandBeforeEachMeasureAndAFinalBarEndsTheMelody) {
  Melody m;
  for (int i = 0; i < 3; ++i) {
    m.bar();
    m.note("C5", NoteType::whole);
  }
  const content::Part part = m.done();
  const Canvas c = draw_all(part);
  const auto thin = c.lines(eng::kThinBar);
  std::vector<double> xs;
  for (const auto& l : thin) {
    if (std::abs(l.w) < 1e-9 && std::abs(l.h) >= 4 * kSpace) xs.push_back(l.x);
  }
  ASSERT_EQ(xs.size(), 3u);  // before bars 2 and 3, and the final bar's thin line
  EXPECT_LT(xs[0], m.x_of(1));
  EXPECT_GT(xs[0], m.x_of(0) + eng::kWholeHead.width(1));
  EXPECT_LT(xs[1], m.x_of(2));
  EXPECT_GT(xs[2], m.x_of(2) + eng::kWholeHead.width(1));
  // The thick line of the final bar, right of its thin line.
  int thick = 0;
  for (const Call& call : c.calls) {
    if (call.kind == Call::Kind::rect && call.rect.x > xs[2] && call.rect.h >= 4 * kSpace) ++thick;
  }
  EXPECT_EQ(thick, 1);
}

TEST(Engraving, LedgerLinesBelowAndAboveTheStaff) {
  struct Case {
    const char* pitch;
    std::vector<int> steps;
  };
  for (const Case& k : {Case{"G3", {-4, -2}}, Case{"A3", {-4, -2}}, Case{"C4", {-2}},
                        Case{"D4", {}}, Case{"G5", {}}, Case{"A5", {10}}, Case{"C6", {10, 12}}}) {
    Melody m;
    m.note(k.pitch);
    const Canvas c = draw_all(m.done());
    std::vector<int> steps;
    for (const auto& l : c.lines(eng::kLedgerWidth)) {
      if (std::abs(l.h) > 1e-9) continue;  // ledger lines lie flat
      steps.push_back(std::lround((game::layout::kStaffBottomLine - l.y) / (kSpace / 2)));
      // Across the head, a little wider.
      EXPECT_LT(l.x, m.x_of(0));
      EXPECT_GT(l.x + l.w, m.x_of(0) + eng::kBlackHead.width(1));
    }
    std::sort(steps.begin(), steps.end());
    EXPECT_EQ(steps, k.steps) << k.pitch;
  }
}

TEST(Engraving, StemsGoUpBelowTheMiddleLineUnlessTheFileSaysAndReachIt) {
  struct Case {
    const char* pitch;
    bool up;
    content::Stem file = content::Stem::automatic;
  };
  for (const Case k :
       {Case{"A4", true}, Case{"B4", false}, Case{"G3", true}, Case{"F5", false},
        Case{"A4", false, content::Stem::down}, Case{"D5", true, content::Stem::up}}) {
    Melody m;
    m.note(k.pitch).stem = k.file;
    const Canvas c = draw_all(m.done());
    const auto stems = c.lines(eng::kStemWidth);
    ASSERT_EQ(stems.size(), 1u);
    EXPECT_EQ(stems[0].h < 0, k.up) << k.pitch;
    const double length = std::abs(stems[0].h);
    EXPECT_GE(length, 3.0 * kSpace) << k.pitch;
    const double tip = stems[0].y + stems[0].h;
    if (k.up) {
      EXPECT_LE(tip, step_y(4) + 1e-6) << k.pitch;
    } else {
      EXPECT_GE(tip, step_y(4) - 1e-6) << k.pitch;
    }
  }
}

TEST(Engraving, CueNotesAreSmaller) {
  Melody m;
  m.note("C5");
  m.note("C5").cue = true;
  const Canvas c = draw_all(m.done());
  const auto heads = c.texts(eng::kBlackHead.text);
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_NEAR(heads[1]->rect.h / heads[0]->rect.h, 0.7, 1e-9);
}

// A long melody: a bar of eighths, beamed in pairs, and a bar of tied and dotted notes, over and
// over.
content::Part long_melody(int periods) {
  Melody m;
  for (int p = 0; p < periods; ++p) {
    for (int b = 0; b < 8; ++b) {
      // A key change at the start of each period, and back.
      m.bar(b == 0 ? 2 : 1, b < 2);
      for (int i = 0; i < 8; ++i) {
        m.note(i % 2 ? "F#5" : "C5", NoteType::eighth).beams[0] = i % 2 ? Beam::end : Beam::begin;
      }
      m.bar(1);
      m.note("G4", NoteType::half, 1).tie_start = true;
      m.note("G4").tie_stop = true;
    }
  }
  return m.done();
}

TEST(Engraving, AFrameDrawsOnlyWhatIsNearTheScreen) {
  const content::Part short_part = long_melody(2);  // 160 notes
  const content::Part long_part = long_melody(25);  // 2000 notes
  ASSERT_GE(long_part.notes.size(), 2000u);
  const game::Engraving short_e(short_part, kLeadIn), long_e(long_part, kLeadIn);
  // The melody repeats every period: the same passage stands on screen at each period's start.
  const double period = 16 * 4 * content::kUnitsPerQuarter;
  auto calls_at = [&](const game::Engraving& e, int p) {
    headless::RecordingCanvas c;
    e.draw(c, {-p * period, 0}, 0, 1280);
    for (const Call& call : c.calls) {
      EXPECT_GT(std::max(call.rect.x, call.rect.x + call.rect.w), -200);
      EXPECT_LT(std::min(call.rect.x, call.rect.x + call.rect.w), 1480);
    }
    return c.calls.size();
  };
  const std::size_t calls = calls_at(short_e, 1);
  EXPECT_GT(calls, 0u);
  EXPECT_LT(calls, long_e.item_count() / 20);
  for (int p : {1, 12, 23}) EXPECT_EQ(calls_at(long_e, p), calls) << "period " << p;
}

using EngravedStaffTest = testsupport::EngineTest;

TEST_F(EngravedStaffTest, DrawsWhereTheStaffStandsInItsTintFadingTowardsTheLeftEdge) {
  Melody m;
  for (int i = 0; i < 40; ++i) m.note("E5");
  const content::Part part = m.done();
  engine::Node staff(runtime, "pauta");
  game::EngravedStaff engraved(staff, "gravura", part, kLeadIn);
  engraved.visible_left = 200;
  engraved.fade = 2 * content::kUnitsPerQuarter;
  Canvas c;
  engraved.draw(c, engine::DrawState{{-2000, 40}, engine::Color{1, 1, 1, 0.5f}});
  // Heads 40 units lower than in the staff's frame, a whole number of beats from the first.
  const auto heads = c.texts(eng::kBlackHead.text);
  ASSERT_GE(heads.size(), 4u);
  const double rel = (heads[0]->rect.x - (m.x_of(0) - 2000 - eng::kBlackHead.x0 * eng::kFontUnit)) /
                     content::kUnitsPerQuarter;
  EXPECT_NEAR(rel, std::round(rel), 1e-9);
  EXPECT_NEAR(heads[0]->rect.y, step_y(7) + 40 + eng::kHeadCentre * eng::kFontUnit, 1e-9);
  // The tint halves the ink; within the fade it thins out further, less and less to the right.
  for (std::size_t i = 0; i < heads.size(); ++i) {
    EXPECT_LE(heads[i]->color.a, game::kNotationInk.a * 0.5f + 1e-6f);
    if (i > 0) {
      EXPECT_GE(heads[i]->color.a, heads[i - 1]->color.a);
    }
  }
  EXPECT_LT(heads.front()->color.a, game::kNotationInk.a * 0.5f);
  EXPECT_FLOAT_EQ(heads.back()->color.a, game::kNotationInk.a * 0.5f);
}

TEST(Engraving, TheFixtureScoreGetsWhatATeacherExpects) {
  // Keys G, E flat and C, times 4/4, 3/4 and 4/4; the file prints no accidentals: F natural and
  // F sharp again in bar 2, A natural in bar 6, naturals cancelling F sharp (bar 6) and the three
  // flats (bar 10).
  const content::Score score = testsupport::read_score_file(
      (source_dir() / "tests/game/levels/fixtures/engraving.musicxml").string());
  const Canvas c = draw_all(score.melody());
  std::size_t notes = 0, rests = 0;
  for (const content::Note& n : score.melody().notes) (n.rest() ? rests : notes) += 1;
  const std::size_t heads = c.texts(eng::kBlackHead.text).size() +
                            c.texts(eng::kVoidHead.text).size() +
                            c.texts(eng::kWholeHead.text).size();
  EXPECT_EQ(heads, notes);
  std::size_t rest_glyphs = 0;
  for (const auto* r : {&eng::kWholeRest, &eng::kHalfRest, &eng::kQuarterRest, &eng::kEighthRest,
                        &eng::kSixteenthRest}) {
    rest_glyphs += c.texts(r->glyph.text).size();
  }
  EXPECT_EQ(rest_glyphs, rests);
  EXPECT_EQ(c.texts(kNaturalG).size(), 6u);
  EXPECT_EQ(c.texts(kSharpG).size(), 2u);  // the key signature's and bar 2's
  EXPECT_EQ(c.texts(kFlatG).size(), 3u);   // the key signature's
  EXPECT_EQ(c.texts("3").size(), 2u);      // the 3/4 and the triplet
  // The time signatures stacked, beats on top; the fermata above the staff.
  const auto threes = c.texts("3"), fours = c.texts("4");
  ASSERT_EQ(fours.size(), 5u);  // 4/4, 3/4, 4/4
  EXPECT_NEAR(threes[0]->rect.x, fours[2]->rect.x, 1e-9);
  EXPECT_LT(threes[0]->rect.y, fours[2]->rect.y);
  const auto fermata = c.texts(eng::kFermata.text);
  ASSERT_EQ(fermata.size(), 1u);
  EXPECT_LT(fermata[0]->rect.y - eng::kFermata.y0 * fermata[0]->rect.h / 1000, step_y(8));
}

}  // namespace
