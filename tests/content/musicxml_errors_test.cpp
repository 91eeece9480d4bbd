// Scores the reader refuses: each message names the file, the bar where there is one, and what
// is wrong.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/musicxml.h"
#include "content/musicxml_doc.h"

namespace {

using namespace contenttest;

struct ErrorCase {
  const char* name;
  std::string xml;
  std::string prefix;  // the message starts so
  std::string what;    // and says this
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

const std::string kTwoParts =
    "<part-list><score-part id=\"P1\"/><score-part id=\"P2\"/></part-list>";
const std::string kBar = "<measure number=\"1\">" + divisions(1) + note("C4", 4) + "</measure>";

const std::vector<ErrorCase> kErrorCases = {
    {"IllFormedXml", "<score-partwise><part-list></score-partwise>",
     "e.musicxml: ", "not well-formed XML: Start-end tags mismatch at byte "},
    {"NotXmlAtAll", "just some text", "e.musicxml: ", "not well-formed XML: "},
    {"Timewise", "<score-timewise version=\"4.0\"/>",
     "e.musicxml: ", "score-timewise is not supported"},
    {"AnotherDocument", "<html><body/></html>",
     "e.musicxml: ", "not a MusicXML score-partwise file (the root element is <html>)"},
    {"NoParts", "<score-partwise><part-list/></score-partwise>", "e.musicxml: ", "no parts"},
    {"ListedPartWithoutMusic",
     "<score-partwise>" + kTwoParts + "<part id=\"P1\">" + kBar + "</part></score-partwise>",
     "e.musicxml: ", "part P2 of the part list has no music"},
    {"MusicOfAnUnlistedPart",
     "<score-partwise><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\">" + kBar +
         "</part><part id=\"P3\">" + kBar + "</part></score-partwise>",
     "e.musicxml: ", "part P3 is not in the part list"},
    {"PartsOfDifferentLengths",
     "<score-partwise>" + kTwoParts + "<part id=\"P1\">" + kBar + kBar + "</part><part id=\"P2\">" +
         kBar + "</part></score-partwise>",
     "e.musicxml: ", "part P2 has 1 bars where part P1 has 2"},
    {"NoDivisions", melody_xml({note("C4", 4)}),
     "e.musicxml, bar 1: ", "part P1: no <divisions> before the first note"},
    {"ZeroDivisions", melody_xml({divisions(0) + note("C4", 4)}),
     "e.musicxml, bar 1: ", "<divisions> must be a positive number"},
    {"NoteWithoutPitchOrRest",
     melody_xml({divisions(1) + note("C4", 4),
                 "<measure number=\"12\"><note><duration>4</duration></note></measure>"}),
     "e.musicxml, bar 12: ", "a note with neither <pitch> nor <rest>"},
    {"NoteWithoutDuration",
     melody_xml({divisions(1) + "<note><pitch><step>C</step><octave>4</octave></pitch></note>"}),
     "e.musicxml, bar 1: ", "a note without a <duration>"},
    {"BackupBeforeTheBar", melody_xml({divisions(1) + note("C4", 2) + backup(3)}),
     "e.musicxml, bar 1: ", "<backup> goes back before the start of the bar"},
    {"UnknownNoteType", melody_xml({divisions(1), note("C4", 1, "<type>quaver</type>")}),
     "e.musicxml, bar 2: ", "note type 'quaver' is not one of"},
    {"DaCapoWords",
     melody_xml({divisions(1) + note("C4", 4), note("C4", 4), words("D.C. al Fine")}),
     "e.musicxml, bar 3: ", "D.C./D.S. are not supported; write the music out"},
    {"DalSegnoSound", melody_xml({divisions(1) + note("C4", 4) + "<sound dalsegno=\"s1\"/>"}),
     "e.musicxml, bar 1: ", "D.C./D.S. are not supported; write the music out"},
    {"ProgramOutOfRange",
     score_xml({PartXml{"P1",
                        {divisions(1) + note("C4", 4)},
                        "<midi-instrument id=\"I\"><midi-program>0</midi-program>"
                        "</midi-instrument>"}}),
     "e.musicxml: ", "part P1: midi-program '0' is not 1..128"},
};

class ReaderErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(ReaderErrors, NameFileBarAndFault) {
  const ErrorCase& c = GetParam();
  try {
    content::parse_musicxml(c.xml, "e.musicxml");
    FAIL() << "accepted";
  } catch (const content::ScoreError& e) {
    const std::string message = e.what();
    EXPECT_TRUE(message.starts_with(c.prefix)) << message;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Reader, ReaderErrors, testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
