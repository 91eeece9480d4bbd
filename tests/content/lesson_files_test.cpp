// The lesson staffs and texts the game bundles: every file is there, reads and fits its lesson;
// the lessons follow the plan's order of notes; a scrolling staff held perfectly scores 1.6 to
// 2.2 times its threshold; every text a lesson names is in pt_BR.po and fits its caption.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/lesson_table.h"
#include "content/musicxml.h"
#include "content/staff_layout.h"
#include "content/translations.h"
#include "support/bundled_texts.h"
#include "support/score_file.h"

namespace {

namespace fs = std::filesystem;

// The environment variable wins when it is set and not empty. Otherwise the path is taken from
// this source file, three levels up from tests/content to the project root, so a relative compile
// path works when the test runs from the directory it is relative to.
fs::path data_dir() {
  if (const char* dir = std::getenv("PAUTA_SOURCE_DIR"); dir != nullptr && *dir != '\0') {
    return fs::path(dir) / "data";
  }
  return fs::path(__FILE__).parent_path().parent_path().parent_path() / "data";
}

// The lesson pointer is dereferenced unchecked, so n must be a number the table holds.
content::Score staff_of(int n) {
  return testsupport::read_score_file((data_dir() / content::lesson_info(n)->staff_file).string());
}

// Gathers the notes of all parts into one set, so repeats and order are lost and only the choice
// of keys remains.
std::set<int> midi_of(const content::Score& s) {
  std::set<int> out;
  for (std::size_t p = 0; p < s.parts.size(); ++p) {
    for (const content::Note* n : content::pass_notes(s, p)) out.insert(n->midi);
  }
  return out;
}

class BundledLesson : public testing::TestWithParam<int> {};

TEST_P(BundledLesson, ReadsAndFitsItsLesson) {
  const content::LessonInfo& info = *content::lesson_info(GetParam());
  const content::Score s = staff_of(info.number);
  // An empty string means the staff fits; otherwise the text says what is wrong, and the failure
  // prints it.
  EXPECT_EQ(content::lesson_staff_problem(info, s), "");
  if (info.kind == content::LessonKind::scrolling) {
    EXPECT_EQ(s.tempo, info.bpm) << "the tempo mark says the staff's speed";
  } else {
    EXPECT_EQ(s.parts.size(), 2u);
  }
}

// The end of testing::Range is exclusive, hence the + 1 to include the last lesson.
INSTANTIATE_TEST_SUITE_P(Data, BundledLesson, testing::Range(1, content::kLessonCount + 1),
                         [](const auto& info) { return "licao_" + std::to_string(info.param); });

// MIDI numbers of the notes each reading lesson brings in, in the plan's order.
const std::vector<std::vector<int>> kNewNotes = {{60, 62, 64, 65}, {67},
                                                 {69, 71},         {72},
                                                 {74, 76},         {77, 79},
                                                 {59, 57, 55},     {},
                                                 {66, 78},         {61, 73, 68, 56},
                                                 {63, 75, 58, 70}, {},
                                                 {58, 70},         {63, 75, 56, 68},
                                                 {61, 73, 66, 78}, {}};

TEST(BundledLessons, ReadingLessonsBringInTheirNotesInThePlansOrder) {
  std::set<int> known;
  for (int n = 1; n <= 16; ++n) {
    const std::set<int> used = midi_of(staff_of(n));
    // Lesson n sits at index n - 1. Its new notes join the known set before the second loop, so a
    // lesson may use what it brings in itself. Lessons with an empty list may use nothing beyond
    // earlier notes, and lessons 13 to 15 list keys already known from 9 to 11.
    for (int m : kNewNotes[static_cast<std::size_t>(n - 1)]) {
      EXPECT_TRUE(used.contains(m)) << "lesson " << n << " brings in " << m << " and uses it";
      known.insert(m);
    }
    for (int m : used)
      EXPECT_TRUE(known.contains(m)) << "lesson " << n << " uses " << m << " early";
  }
  // The lists run from 55 to 79 without a gap, which makes 79 - 55 + 1 = 25 keys.
  EXPECT_EQ(known.size(), 25u) << "by lesson 16 every key has been read";
}

TEST(BundledLessons, FlatsAreSpelledAsFlatsInLessonsThirteenToFifteen) {
  for (int n : {13, 14, 15}) {
    const content::Score s = staff_of(n);
    for (std::size_t p = 0; p < 2; ++p) {
      for (const content::Note* note : content::pass_notes(s, p)) {
        // An alter of 0 is a natural and -1 a flat, so naturals pass and a sharp, +1, fails.
        EXPECT_LE(note->alter, 0) << "lesson " << n;
      }
    }
  }
}

TEST(BundledLessons, HeldLessonsUseOnlyTheirReleaseKeys) {
  for (int n : {17, 18, 19}) {
    const content::LessonInfo& info = *content::lesson_info(n);
    const std::set<int> keys(info.release_keys.begin(), info.release_keys.end());
    for (int m : midi_of(staff_of(n))) EXPECT_TRUE(keys.contains(m)) << n << ": " << m;
  }
}

TEST(BundledLessons, AScrollingStaffHeldPerfectlyScoresAboutTwiceItsThreshold) {
  for (int n = 20; n <= 24; ++n) {
    const content::LessonInfo& info = *content::lesson_info(n);
    const content::Score s = staff_of(n);
    // A point a fixed step while a scoring note overlaps the 6-unit head: its span (its length
    // less 16 units) plus the head, at 3 x bpm units a second.
    double points = 0;
    for (const content::Note* note : content::pass_notes(s.melody(), true)) {
      // Notes on other keys add no points, so a staff may hold them without raising the ratio.
      if (note->midi != content::kScoringKeys[0] && note->midi != content::kScoringKeys[1])
        continue;
      const double units = note->duration * content::kUnitsPerQuarter - 16 + 6;
      // Dividing by the speed gives seconds, and 60 steps a second turn them into points. At 20
      // bpm the staff moves 60 units a second, so each unit is worth one point; at 40 bpm it is
      // worth half a point.
      points += units / content::staff_speed(info.bpm) * 60;
    }
    const double ratio = points / static_cast<double>(info.threshold);
    // The small allowance lets a ratio of exactly 1.6 pass despite rounding in the sum.
    EXPECT_GE(ratio, 1.6 - 1e-9) << n;
    EXPECT_LE(ratio, 2.2) << n;
  }
}

// Code points, as a caption counts them.
int characters(const std::string& s) {
  int n = 0;
  // In UTF-8 every byte after the first of a character has the form 10xxxxxx, so skipping those
  // counts code points: "ção" is 5 bytes but 3 characters.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

TEST(LessonTexts, EveryKeyTheLessonsNameHasItsTextAndCaptionsFitTheirLimits) {
  for (const char* language : {"pt_BR", "en"}) {
    SCOPED_TRACE(language);
    const content::Translations t = testsupport::bundled_texts(language);
    ASSERT_EQ(t.problem(), "");
    for (const char* key : {"vamos_difilcultar", "sem_ajuda", "parabens", "perfeito",
                            "poderia_melhorar", "voce_errou", "notas"}) {
      EXPECT_TRUE(t.has(key)) << key;
    }
    // The count chooses the plural form, so a catalogue that gave one text for both would fail
    // here.
    EXPECT_NE(t.get("notas", 1), t.get("notas", 3)) << "one error, or several";
    for (const content::LessonInfo& info : content::lesson_table()) {
      if (info.kind == content::LessonKind::reading) {
        ASSERT_TRUE(t.has(info.opening_key)) << info.opening_key;
        EXPECT_LE(characters(t.get(info.opening_key)), 120) << "three lines of the panel";
      }
      for (const content::Caption& c : info.captions) {
        ASSERT_TRUE(t.has(c.key)) << c.key;
        // The text must stay two characters under the caption's limit: with a limit of 100, 98
        // pass and 99 fail.
        EXPECT_LE(characters(t.get(c.key)), c.limit - 2) << c.key << " would be cut";
      }
      ASSERT_TRUE(t.has(info.theme_key)) << info.theme_key;
      EXPECT_LE(characters(t.get(info.theme_key)), 16) << "the card has room for a few words";
    }
  }
}

}  // namespace
