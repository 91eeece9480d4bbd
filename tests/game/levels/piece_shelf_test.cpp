// The pieces' shelf: read afresh at each visit, a file whose bytes did not change keeps the
// score it gave, a changed or removed one does not.

#include "game/levels/piece_shelf.h"

#include <gtest/gtest.h>

#include "platform/headless/memory_data_dir.h"
#include "platform/headless/memory_folder.h"
#include "platform/headless/recording_log.h"

namespace {

const char* kTwoNotes =
    "<score-partwise><part-list><score-part id=\"P1\"><part-name>M</part-name></score-part>"
    "</part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
    "</attributes><note><pitch><step>C</step><octave>4</octave></pitch><duration>2</duration>"
    "</note><note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration></note>"
    "</measure></part></score-partwise>";

TEST(PieceShelf, AFileReadAgainIsParsedAgainOnlyWhenItsBytesChanged) {
  headless::MemoryDataDir data;
  headless::MemoryFolder folder;
  headless::RecordingLog log;
  game::PieceShelf shelf(data, log);
  shelf.folder = &folder;
  folder.files["a.musicxml"] = kTwoNotes;
  folder.files["b.xml"] = kTwoNotes;
  shelf.refresh();
  ASSERT_EQ(shelf.entries().size(), 2u);
  const auto a = shelf.at(1)->piece.score, b = shelf.at(2)->piece.score;
  ASSERT_NE(a, nullptr);
  folder.files["b.xml"] = std::string(kTwoNotes) + "\n";
  shelf.refresh();
  EXPECT_EQ(shelf.at(1)->piece.score, a);  // the same score, not read again
  EXPECT_NE(shelf.at(2)->piece.score, b);
  folder.files.erase("a.musicxml");
  shelf.refresh();
  ASSERT_EQ(shelf.entries().size(), 1u);
  EXPECT_EQ(shelf.at(1)->file, "b.xml");
  EXPECT_EQ(shelf.at(2), nullptr);
  EXPECT_TRUE(log.lines.empty());
}

TEST(PieceShelf, AFileTooLargeOrUnreadableSaysSoOnItsCardAndInOneConsoleLine) {
  headless::MemoryDataDir data;
  headless::MemoryFolder folder;
  headless::RecordingLog log;
  game::PieceShelf shelf(data, log);
  shelf.folder = &folder;
  folder.files["grande.musicxml"] = std::string(content::kMaxPieceFileBytes + 1, ' ');
  folder.files["outro.mxl"] = kTwoNotes;
  folder.store.unreadable.insert("outro.mxl");  // another user's file
  shelf.refresh();
  shelf.refresh();
  ASSERT_EQ(shelf.entries().size(), 2u);
  EXPECT_EQ(shelf.at(1)->piece.fault, content::Piece::Fault::too_large);
  EXPECT_EQ(shelf.at(2)->piece.fault, content::Piece::Fault::unreadable);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.lines[0].starts_with("cannot play piece grande.musicxml: ")) << log.lines[0];
  EXPECT_TRUE(log.lines[1].starts_with("cannot play piece outro.mxl: cannot be read: "))
      << log.lines[1];
}

}  // namespace
