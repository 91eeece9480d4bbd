// Teachers' pieces read from real files: written here, by MuseScore 3, and by LilyPond through
// MIDI; and files of each kind that cannot be played.

#include "content/piece.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/staff_layout.h"
#include "content/timing.h"
#include "support/case_printer.h"

namespace {

namespace fs = std::filesystem;
using Fault = content::Piece::Fault;

fs::path fixtures() {
  fs::path src = fs::path(__FILE__).parent_path().parent_path().parent_path();
  if (const char* dir = std::getenv("PAUTA_SOURCE_DIR"); dir != nullptr && *dir != '\0') src = dir;
  return src / "tests" / "content" / "fixtures" / "pieces";
}

std::string bytes_of(const std::string& name) {
  std::ifstream in(fixtures() / name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << name;
  return out.str();
}

content::Piece piece(const std::string& name) {
  return content::read_piece(name, bytes_of(name));
}

struct BadCase {
  const char* name;
  const char* file;
  Fault fault;
  const char* detail;  // a piece of the console line
};
using testsupport::PrintTo;

class BadPiece : public testing::TestWithParam<BadCase> {};

TEST_P(BadPiece, SaysWhatIsWrong) {
  const BadCase& c = GetParam();
  const content::Piece p = piece(c.file);
  EXPECT_EQ(p.fault, c.fault);
  EXPECT_FALSE(p.playable());
  EXPECT_EQ(p.score, nullptr);
  EXPECT_NE(p.detail.find(c.file), std::string::npos) << p.detail;
  EXPECT_NE(p.detail.find(c.detail), std::string::npos) << p.detail;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPiece,
    testing::Values(BadCase{"text", "anotacoes.musicxml", Fault::not_musicxml, "XML"},
                    BadCase{"svg", "desenho.xml", Fault::not_musicxml, "<svg>"},
                    BadCase{"cut_mxl", "cortado.mxl", Fault::broken_mxl, "zip"},
                    BadCase{"zip_bomb", "bomba.mxl", Fault::too_large, "more than 16777216"},
                    BadCase{"rests_only", "sem_notas.musicxml", Fault::no_notes, "no notes"},
                    BadCase{"three_octaves", "larga.musicxml", Fault::out_of_range, "48..91"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Piece, AFileOverTheBoundIsNotParsed) {
  std::string big = bytes_of("alegria_aguda.musicxml");
  big.resize(content::kMaxPieceFileBytes + 1, ' ');  // still a good score, with trailing blanks
  const content::Piece p = content::read_piece("grande.musicxml", big);
  EXPECT_EQ(p.fault, Fault::too_large);
}

TEST(Piece, OutOfRangeKeepsTheWrittenSpanForItsCard) {
  const content::Piece p = piece("larga.musicxml");
  EXPECT_EQ(p.lowest, 48);   // C3
  EXPECT_EQ(p.highest, 91);  // G6
}

struct GoodCase {
  const char* name;
  const char* file;
  const char* title;
  int shift;  // semitones the melody moves
  double bpm;
  std::size_t parts;
};

class GoodPiece : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodPiece, PlaysOnTheKeyboardWithItsAccompaniment) {
  const GoodCase& c = GetParam();
  const content::Piece p = piece(c.file);
  ASSERT_TRUE(p.playable()) << p.detail;
  EXPECT_EQ(p.score->title, c.title);
  EXPECT_EQ(p.shift, c.shift);
  EXPECT_DOUBLE_EQ(p.info.bpm, c.bpm);
  EXPECT_DOUBLE_EQ(p.score->tempo, c.bpm);
  EXPECT_EQ(p.info.lives, content::kPieceLives);
  EXPECT_EQ(p.score->parts.size(), c.parts);
  const auto notes = content::melody_notes(*p.score);
  ASSERT_FALSE(notes.empty());
  for (const content::MelodyNote& m : notes) {
    EXPECT_GE(m.midi, content::kLowestKey);
    EXPECT_LE(m.midi, content::kHighestKey);
    ASSERT_NE(m.first, nullptr);
    // Written where it sounds: the staff draws the moved note on its own line.
    static constexpr int kSteps[] = {0, 2, 4, 5, 7, 9, 11};
    const int letter = static_cast<int>(std::string_view("CDEFGAB").find(m.first->step));
    EXPECT_EQ((m.first->octave + 1) * 12 + kSteps[letter] + m.first->alter, m.midi);
  }
  // The accompaniment starts with the first bar; the run ends where the last bar does.
  ASSERT_NE(p.score->marker("start"), nullptr);
  ASSERT_NE(p.score->marker("fim_jogo"), nullptr);
  EXPECT_EQ(p.score->marker("start")->at, 0);
  EXPECT_EQ(p.score->marker("stop")->at, p.score->length);
  EXPECT_GE(p.score->marker("fim_jogo")->at, content::melody_end(*p.score) - 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Files, GoodPiece,
    testing::Values(
        GoodCase{"written_high", "alegria_aguda.musicxml", "Hino à alegria", -12, 92, 2},
        GoodCase{"musescore3", "musescore3.musicxml", "Hino à alegria", -12, 92, 2},
        GoodCase{"musescore3_mxl", "musescore3.mxl", "Hino à alegria", -12, 92, 2},
        // A level's score, opened and written again by MuseScore: it needs no move.
        GoodCase{"musescore3_level", "musescore3_nivel5.mxl", "Joãozinho", 0, 52.4, 3},
        // LilyPond writes no MusicXML: musicxml2ly, then lilypond's MIDI, read back by MuseScore.
        GoodCase{"lilypond_midi", "lilypond_midi.musicxml", "", -12, 92, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Piece, TempoFromTheFileWithinBoundsOrTheDefault) {
  const std::string good = bytes_of("alegria_aguda.musicxml");
  struct Case {
    std::string from, to;
    double bpm;
  };
  for (const Case& c : {Case{"<sound tempo=\"92\"/>", "", content::kDefaultPieceBpm},
                        Case{"tempo=\"92\"", "tempo=\"400\"", content::kMaxPieceBpm},
                        Case{"tempo=\"92\"", "tempo=\"5\"", content::kMinPieceBpm}}) {
    std::string xml = good;
    const auto at = xml.find(c.from);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, c.from.size(), c.to);
    const content::Piece p = content::read_piece("t.musicxml", xml);
    ASSERT_TRUE(p.playable()) << p.detail;
    EXPECT_DOUBLE_EQ(p.info.bpm, c.bpm) << c.to;
  }
}

TEST(Piece, AChordInTheMelodyPlaysItsFirstNote) {
  std::string xml = bytes_of("alegria_aguda.musicxml");
  const std::string first = "<note><pitch><step>E</step><octave>6</octave></pitch>";
  const auto at = xml.find(first);
  ASSERT_NE(at, std::string::npos);
  const std::string chord =
      "<note><chord/><pitch><step>C</step><octave>3</octave></pitch><duration>1</duration>"
      "<type>quarter</type></note>";
  xml.insert(xml.find("</note>", at) + 7, chord);  // C3 under the first E6: over 3 octaves apart
  const content::Piece p = content::read_piece("acorde.musicxml", xml);
  ASSERT_TRUE(p.playable()) << p.detail;
  EXPECT_EQ(p.shift, -12);
  for (const content::Note& n : p.score->melody().notes) EXPECT_FALSE(n.chord);
}

TEST(Piece, APartOfTwoVoicesPlaysItsFirstVoice) {
  // As a piano's left hand on its second staff: voice 5, two octaves below, in the first bar.
  std::string xml = bytes_of("alegria_aguda.musicxml");
  const auto bar_end = xml.find("</measure>");
  ASSERT_NE(bar_end, std::string::npos);
  xml.insert(bar_end,
             "<backup><duration>4</duration></backup><note><pitch><step>C</step><octave>3"
             "</octave></pitch><duration>4</duration><voice>5</voice><type>whole</type></note>");
  const content::Piece p = content::read_piece("piano.musicxml", xml);
  ASSERT_TRUE(p.playable()) << p.detail;
  EXPECT_EQ(p.shift, -12);
  for (const content::Note& n : p.score->melody().notes) EXPECT_EQ(n.voice, 1);
}

TEST(Piece, FileNamesThatArePieces) {
  for (const char* yes : {"a.musicxml", "b.XML", "c.Mxl"}) EXPECT_TRUE(content::is_piece_file(yes));
  for (const char* no : {"a.mid", "musicxml", ".xml", "a.mxl.bak", "pecas.save"}) {
    EXPECT_FALSE(content::is_piece_file(no)) << no;
  }
}

}  // namespace
