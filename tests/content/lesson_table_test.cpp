// The lesson table against the lessons' design, and the checks that keep a lesson's staff playable.

#include "content/lesson_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/musicxml.h"
#include "musicxml_doc.h"

namespace {

using content::lesson_info;
using content::LessonKind;
using contenttest::note;
using contenttest::PartXml;
using contenttest::rest;
using contenttest::score_xml;
using contenttest::words;

struct ReadingRow {
  int lesson;
  double start_x, step, first_x;
};

TEST(LessonTable, ReadingLessonsStartAndStepAsTheirLayoutAsks) {
  // Lessons 3 to 7 have no row here. Lesson 1 is the one row whose first_x is not 0.
  const ReadingRow rows[] = {{1, 200, 150, 200}, {2, 200, 150, 0},  {8, 200, 150, 0},
                             {9, 250, 150, 0},   {10, 300, 140, 0}, {11, 300, 140, 0},
                             {12, 200, 150, 0},  {13, 250, 150, 0}, {14, 300, 140, 0},
                             {15, 300, 140, 0},  {16, 200, 150, 0}};
  for (const ReadingRow& r : rows) {
    const content::LessonInfo* info = lesson_info(r.lesson);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, LessonKind::reading) << r.lesson;
    EXPECT_EQ(info->start_x, r.start_x) << r.lesson;
    EXPECT_EQ(info->step, r.step) << r.lesson;
    EXPECT_EQ(info->first_x, r.first_x) << r.lesson;
    EXPECT_EQ(info->opening_key, "primeira_nivel" + std::to_string(r.lesson));
    EXPECT_TRUE(info->captions.empty());
  }
  EXPECT_EQ(lesson_info(1)->hit_keys, (std::vector<int>{60, 62, 64, 65}));
  EXPECT_TRUE(lesson_info(2)->hit_keys.empty()) << "every key moves the arrow from lesson 2 on";
}

TEST(LessonTable, HeldLessonsStepByTheirNoteAndStopOnTheirReleaseKeys) {
  const content::LessonInfo& l17 = *lesson_info(17);
  const content::LessonInfo& l18 = *lesson_info(18);
  const content::LessonInfo& l19 = *lesson_info(19);
  EXPECT_EQ(l17.step, 600);
  EXPECT_EQ(l18.step, 300);
  EXPECT_EQ(l19.step, 150);
  for (const content::LessonInfo* l : {&l17, &l18, &l19}) {
    EXPECT_EQ(l->kind, LessonKind::held);
    EXPECT_EQ(l->start_x, 200);
    // A bar of the hold is one step of 600 units whatever its notes: 4 s at 60 a minute.
    EXPECT_DOUBLE_EQ(l->note_seconds * l->notes_per_bar, 4.0);
    EXPECT_DOUBLE_EQ(l->step * l->notes_per_bar, 600);
  }
  // The lists are compared in order, not as sets. Each lesson's list begins with the whole list of
  // the lesson before and adds its new keys at the end: four keys, then eight, then eleven.
  EXPECT_EQ(l17.release_keys, (std::vector<int>{69, 65, 71, 67}));
  EXPECT_EQ(l18.release_keys, (std::vector<int>{69, 65, 71, 67, 62, 74, 72, 77}));
  EXPECT_EQ(l19.release_keys, (std::vector<int>{69, 65, 71, 67, 62, 74, 72, 77, 76, 79, 64}));
  const std::vector<std::pair<std::string, int>> captions19{
      {"aprender3_1", 40}, {"aprender3_2", 120}, {"aprender3_3", 100}};
  std::vector<std::pair<std::string, int>> got;
  // Copying key and limit into pairs gives values that can be compared and printed in one
  // expectation.
  for (const content::Caption& c : l19.captions) got.emplace_back(c.key, c.limit);
  EXPECT_EQ(got, captions19);
  // at() throws when there are fewer than three captions, which fails the test instead of reading
  // past the end.
  EXPECT_EQ(l17.captions.at(2).limit, 110);
}

TEST(LessonTable, ScrollingLessonsHaveTheirThresholdsSpeedsAndCaptionLimits) {
  struct Row {
    int lesson;
    std::int64_t threshold;
    double bpm;
    // The second caption is the one whose limit differs between these lessons; the other three are
    // fixed at 100, 100 and 60.
    int second_limit;
  };
  const Row rows[] = {{20, 1000, 20, 80},
                      {21, 1000, 20, 80},
                      {22, 800, 20, 80},
                      {23, 600, 20, 120},
                      {24, 1500, 40, 120}};
  for (const Row& r : rows) {
    const content::LessonInfo& l = *lesson_info(r.lesson);
    EXPECT_EQ(l.kind, LessonKind::scrolling);
    EXPECT_EQ(l.threshold, r.threshold);
    EXPECT_EQ(l.bpm, r.bpm);
    // This has to stop the test on a wrong count, because the lines below index up to the fourth
    // caption.
    ASSERT_EQ(l.captions.size(), 4u);
    // Caption keys go on counting from the held lessons: lesson 19 uses aprender3, so lesson 20
    // uses aprender4 and lesson 24 aprender8.
    const std::string k = std::to_string(r.lesson - 16);
    EXPECT_EQ(l.captions[0].key, "aprender" + k + "_1");
    EXPECT_EQ(l.captions[3].key, "aprender" + k + "_4");
    EXPECT_EQ(l.captions[0].limit, 100);
    EXPECT_EQ(l.captions[1].limit, r.second_limit);
    EXPECT_EQ(l.captions[2].limit, 100);
    EXPECT_EQ(l.captions[3].limit, 60);
  }
}

TEST(LessonTable, ScreensPagesAndFiles) {
  EXPECT_EQ(lesson_info(1)->screen, "cenas/aprender/nivel_1/licao1");
  EXPECT_EQ(lesson_info(16)->screen, "cenas/aprender/nivel_16/licao16");
  // From lesson 17 on the screens count from one again in another folder, so the number in the
  // path is the lesson less 16.
  EXPECT_EQ(lesson_info(17)->screen, "cenas/aprender/tempos/licao_1/licao_1");
  EXPECT_EQ(lesson_info(24)->screen, "cenas/aprender/tempos/licao_8/licao_8");
  EXPECT_EQ(lesson_info(22)->staff_file, "lessons/licao_22.musicxml");
  // Numbers just outside the table give an empty screen name and a null lesson, which is how
  // callers can tell that there is no such lesson.
  EXPECT_EQ(content::lesson_screen(0), "");
  EXPECT_EQ(content::lesson_screen(25), "");
  EXPECT_EQ(lesson_info(0), nullptr);
  EXPECT_EQ(lesson_info(25), nullptr);
  for (int n = 1; n <= 24; ++n) {
    EXPECT_EQ(lesson_info(n)->number, n);
    // Each page holds eight lessons: 1 to 8, 9 to 16 and 17 to 24.
    EXPECT_EQ(content::lesson_page(n), n <= 8 ? 1 : n <= 16 ? 2 : 3) << n;
  }
}

TEST(LessonTable, APassHoldsAsManyNotesAsTheScreenHasRoomFor) {
  // The slots are the start plus whole steps up to a right-hand bound. Lesson 1 reaches 200 + 7 x
  // 150 = 1250 and that still counts, while an eighth slot in lesson 10 would stand at 300 + 7 x
  // 140 = 1280 and does not. The bound therefore lies between the two, and moving it past either
  // changes these counts.
  EXPECT_EQ(content::lesson_slots(*lesson_info(1)), 8);   // 200 .. 1250
  EXPECT_EQ(content::lesson_slots(*lesson_info(9)), 7);   // 250 .. 1150
  EXPECT_EQ(content::lesson_slots(*lesson_info(10)), 7);  // 300 .. 1140
  EXPECT_EQ(content::lesson_slots(*lesson_info(17)), 2);  // 200, 800
  EXPECT_EQ(content::lesson_slots(*lesson_info(18)), 4);
  EXPECT_EQ(content::lesson_slots(*lesson_info(19)), 8);
}

// A staff of quarter notes (or of the given duration in quarters), one bar per four notes.
std::vector<std::string> bars_of(const std::vector<std::string>& pitches, int quarters = 1,
                                 const std::string& type = "quarter") {
  // With divisions set to 1, a duration of 1 is a quarter. The attributes go into the first bar
  // alone, since bar is cleared after each push and MusicXML keeps them in force until changed.
  std::vector<std::string> bars;
  std::string bar =
      "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4"
      "</beat-type></time></attributes>";
  int filled = 0;
  for (const std::string& p : pitches) {
    bar += p == "r" ? rest(quarters) : note(p, quarters, "<type>" + type + "</type>");
    filled += quarters;
    // The bar closes when the sum is exactly 4, so quarters must be 1, 2 or 4; a length of 3 would
    // step over it and never close a bar.
    if (filled == 4) {
      bars.push_back(bar);
      bar.clear();
      filled = 0;
    }
  }
  // A part-filled last bar is completed with a rest: five quarter notes give one full bar and a
  // second with one note and rest(3).
  if (filled > 0) bars.push_back(bar + rest(4 - filled));
  return bars;
}

// Two passes as two parts, the shorter filled up with rests: the reader wants bars alike.
std::vector<PartXml> two_parts(std::vector<std::string> a, std::vector<std::string> b,
                               int quarters = 1, const std::string& type = "quarter") {
  std::vector<std::string> p1 = bars_of(a, quarters, type), p2 = bars_of(b, quarters, type);
  while (p1.size() < p2.size()) p1.push_back(rest(4));
  while (p2.size() < p1.size()) p2.push_back(rest(4));
  return {{"P1", p1, ""}, {"P2", p2, ""}};
}

struct StaffCase {
  const char* name;
  int lesson;
  std::vector<PartXml> parts;
  // For a staff that is not fit, this is the beginning of the expected message, so a case may
  // leave out the rest of the wording.
  std::string problem;  // "" when fit
};
// GoogleTest finds this by argument type and prints the case's name; without it, a failure would
// dump the bytes of the struct.
void PrintTo(const StaffCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<StaffCase> staff_cases() {
  const auto two = [](std::vector<std::string> a, std::vector<std::string> b) {
    return two_parts(std::move(a), std::move(b));
  };
  const std::vector<std::string> eight{"C4", "D4", "E4", "F4", "G4", "F4", "E4", "D4"};
  // Lesson 2 has room for eight notes, so the first list fills a pass exactly and the ninth note
  // is one too many.
  std::vector<std::string> nine = eight;
  nine.push_back("C4");
  const auto scrolling = [](const std::string& first, const std::string& second,
                            const std::string& third) {
    // A single part with the markers at quarters 0, 2 and 4, the last one after the final note.
    // Callers vary the three texts to drop a marker or swap the order.
    return std::vector<PartXml>{
        {"P1",
         {"<attributes><divisions>1</divisions></attributes>" + words(first) +
          note("A4", 2, "<type>half</type>") + words(second) + note("F4", 2, "<type>half</type>") +
          words(third)},
         ""}};
  };
  // Each refused staff is meant to break one rule. A5 (81) and F#3 (54) lie just outside the keys
  // 55 to 79, and three half notes leave lesson 18's second bar half filled. The same kind of
  // chord is refused in a reading lesson and accepted in a scrolling one.
  return {
      {"fit_reading", 2, two(eight, {"G4", "E4", "C4", "D4"}), ""},
      {"one_part", 2, {{"P1", bars_of(eight), ""}}, "the lesson needs 2 parts"},
      {"off_the_keyboard", 3, two({"C4", "A5"}, {"C4"}), "bar 1: A5 lies outside the keyboard"},
      {"below_the_keyboard", 7, two({"C4"}, {"F#3"}), "bar 1: F#3 lies outside the keyboard"},
      {"second_pass_without_notes", 2, two({"C4"}, {"r"}), "part P2 has no notes"},
      {"more_than_fit", 2, two(nine, {"C4"}), "part P1 has 9 notes, more than the 8 that fit"},
      {"lesson_one_keys_only", 1, two({"C4", "D4"}, {"E4", "G4"}),
       "bar 1: G4 is not a key of this lesson (C4 D4 E4 F4)"},
      {"chord",
       2,
       {{"P1", {contenttest::divisions(1) + note("C4", 4) + note("E4", 4, "<chord/>")}, ""},
        {"P2", {contenttest::divisions(1) + note("C4", 4)}, ""}},
       "bar 1: a chord or a grace note"},
      {"held_fit", 18, two_parts({"A4", "F4"}, {"G4", "B4"}, 2, "half"), ""},
      {"held_wrong_value", 18, two_parts({"A4", "F4", "G4", "B4"}, {"G4"}),
       "bar 1: a quarter note, where this lesson holds half notes"},
      {"held_half_a_bar", 18, two_parts({"A4", "F4", "G4"}, {"G4", "B4"}, 2, "half"),
       "part P1 has 3 notes; a hold needs whole bars of 2"},
      {"scrolling_fit", 20, scrolling("inicio_timer", "fim_timer2", "fim"), ""},
      {"scrolling_chord",
       20,
       {{"P1",
         {contenttest::divisions(1) + words("inicio_timer") + note("A4", 4) +
          note("F4", 4, "<chord/>") + words("fim_timer2") + words("fim")},
         ""}},
       ""},
      {"scrolling_without_end", 20, scrolling("inicio_timer", "fim_timer2", "outro"),
       "no 'fim' marker"},
      {"scrolling_markers_out_of_order", 21, scrolling("fim_timer2", "inicio_timer", "fim"),
       "the 'fim_timer2' marker stands before"},
  };
}

class LessonStaff : public testing::TestWithParam<StaffCase> {};

TEST_P(LessonStaff, IsFitOrSaysWhatIsWrong) {
  const StaffCase& c = GetParam();
  // The staff goes through the real reader first, so a case must be valid MusicXML and be faulty
  // only as a lesson.
  const content::Score score = content::parse_musicxml(score_xml(c.parts), "licao.musicxml");
  const std::string problem = content::lesson_staff_problem(*lesson_info(c.lesson), score);
  if (c.problem.empty()) {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
  }
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LessonStaff, testing::ValuesIn(staff_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LessonStaffNotes, APassStopsOnItsNotesInOrderAndSkipsRests) {
  const content::Score score = content::parse_musicxml(
      score_xml(two_parts({"E4", "r", "F#4", "G4", "Bb4"}, {"C5"})), "licao.musicxml");
  std::vector<int> midi;
  for (const content::Note* n : content::pass_notes(score, 0)) midi.push_back(n->midi);
  // The rest on the second beat leaves no entry, and Bb4, the fifth item, comes from the second
  // bar, so the pass runs on across bar lines.
  EXPECT_EQ(midi, (std::vector<int>{64, 66, 67, 70}));
  // The second part was filled up with a bar of rests to match the first, and those do not count
  // as notes either.
  EXPECT_EQ(content::pass_notes(score, 1).size(), 1u);
  // A part index past the last one gives an empty list.
  EXPECT_TRUE(content::pass_notes(score, 2).empty());
}

TEST(LessonStaffNotes, TheScrollingMarkersAreReadFromTheFirstPart) {
  const content::Score score = content::parse_musicxml(
      score_xml({{"P1",
                  {"<attributes><divisions>1</divisions></attributes>" + words("inicio_timer") +
                   note("A4", 2) + words("fim_timer2") + note("F4", 2) + words("fim")},
                  ""}}),
      "licao.musicxml");
  ASSERT_NE(score.marker("fim_timer2"), nullptr);
  EXPECT_EQ(score.marker("inicio_timer")->at, 0);
  // Positions are in quarters from the start: the marker follows a note of length 2, and the final
  // one follows two such notes, at 4.
  EXPECT_EQ(score.marker("fim_timer2")->at, 2);
  EXPECT_EQ(score.marker("fim")->at, 4);
}

}  // namespace
