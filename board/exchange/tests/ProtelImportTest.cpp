// The import as the editor runs it: a Protel file into a fresh database, the
// post-processing of an import into the document, then saved as a native board
// and opened again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/exchange/ImportSequence.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/document/BoardConversion.h"
#include "board/model/document/BoardFile.h"
#include "board/model/document/OpenBoard.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/tracks/Track.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/testing/BoardComparison.h"

namespace board {
namespace {

using namespace std::string_literals;

// A temporary directory that lives as long as the object: the constructor creates it and the
// destructor deletes it with its contents. Don't copy one, since the first copy destroyed would
// remove the directory the other still uses.
class TFolder {
 public:
  TFolder() {
    // The process number keeps test programs running side by side apart, and the object's address
    // does the same for folders alive at once in one process.
    Path = std::filesystem::temp_directory_path() / ("protel-import-" + std::to_string(::getpid()) + "-" +
                                                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(Path);
  }
  ~TFolder() { std::filesystem::remove_all(Path); }
  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::string file = (Path / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller opens the file. Binary mode and the explicit size keep line ends and zero bytes as
    // given.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  // Ends in a slash because callers append a file name directly.
  std::string Folder() const { return Path.string() + "/"; }
  std::filesystem::path Path;
};

// The test driver in place of the main window.
std::unique_ptr<TBrevanDatabase> ImportAndPostProcess(const std::string& file, std::string& message) {
  // The file is read into a database of its own, which is destroyed on return; the document
  // outlives it. On failure the null result goes on to the caller, with the reason in message.
  std::unique_ptr<TBrevanDatabase> source = ImportProtelFile(file, false, message);
  if (source == nullptr) return nullptr;
  auto document = std::make_unique<TBrevanDatabase>();
  // Must come before PrepareOpenedDatabase, which works on what this puts into the document.
  TLogicalPBDataBase(document.get()).Process(source.get(), 0);
  // What the editor builds for a board it shows: boxes, outlines, the board
  // rectangle and the net links.
  PrepareOpenedDatabase(*document);
  return document;
}

// Records refer to one another by the ID fields (NET, COMPONENT, POLYGON) or by name (M0, M1), and
// each one referred to stands earlier in the text. A literal without a line end at its close
// continues its record in the next literal. The tests below count pads, shapes and pours from this
// text, so a record added here can change their numbers.
constexpr std::string_view kSmallBoard =
    "|RECORD=Board|VERSION=5.00|VX0=0|VY0=0|VX1=1000mil|VY1=0|VX2=1000mil|VY2=500mil|VX3=0|VY3=500mil"
    "|VX4=0|VY4=0|LAYER1NAME=TopLayer|LAYER1PREV=0|LAYER1NEXT=32|LAYER1DIELMATERIAL=FR4\r\n"
    "|RECORD=Net|ID=0|NAME=GND\r\n"
    "|RECORD=Net|ID=1|NAME=VCC\r\n"
    "|RECORD=Class|KIND=0|NAME=Power|M0=GND|M1=VCC\r\n"
    "|RECORD=Component|ID=0|X=200mil|Y=300mil|LAYER=TOP|PATTERN=R0805|ROTATION=90\r\n"
    "|RECORD=Component|ID=1|X=600mil|Y=300mil|LAYER=BOTTOM|PATTERN=C0603|ROTATION=0\r\n"
    "|RECORD=Pad|COMPONENT=0|NET=0|NAME=1|X=160mil|Y=300mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
    "|RECORD=Pad|COMPONENT=0|NET=1|NAME=2|X=240mil|Y=300mil|XSIZE=40mil|YSIZE=50mil|SHAPE=RECTANGLE|LAYER=TOP\r\n"
    "|RECORD=Pad|COMPONENT=1|NET=0|NAME=1|X=570mil|Y=300mil|PADMODE=1|TOPXSIZE=30mil|BOTXSIZE=20mil"
    "|MIDXSIZE=25mil|HOLESIZE=12mil|LAYER=MULTILAYER|ROTATION=90\r\n"
    "|RECORD=Pad|COMPONENT=1|NET=1|NAME=2|X=630mil|Y=300mil|XSIZE=30mil|YSIZE=30mil|LAYER=BOTTOM\r\n"
    "|RECORD=Pad|X=900mil|Y=100mil|XSIZE=60mil|YSIZE=60mil|HOLESIZE=30mil|LAYER=MULTILAYER\r\n"
    "|RECORD=Track|NET=1|LAYER=TOP|X1=240mil|Y1=300mil|X2=400mil|Y2=300mil|WIDTH=10mil\r\n"
    "|RECORD=Track|NET=1|LAYER=TOP|X1=400mil|Y1=300mil|X2=500mil|Y2=400mil|WIDTH=10mil\r\n"
    "|RECORD=Arc|NET=1|LAYER=TOP|LOCATION.X=500mil|LOCATION.Y=300mil|RADIUS=100mil|STARTANGLE=90|ENDANGLE=180"
    "|WIDTH=10mil\r\n"
    "|RECORD=Arc|LAYER=MECHANICAL1|LOCATION.X=100mil|LOCATION.Y=100mil|RADIUS=20mil|STARTANGLE=0|ENDANGLE=360"
    "|INDEXFORSAVE=0\r\n"
    "|RECORD=Track|LAYER=TOPOVERLAY|X1=0|Y1=0|X2=50mil|Y2=0|WIDTH=5mil\r\n"
    "|RECORD=Track|COMPONENT=0|LAYER=TOPOVERLAY|X1=150mil|Y1=250mil|X2=250mil|Y2=250mil|WIDTH=5mil\r\n"
    "|RECORD=Arc|COMPONENT=1|LAYER=BOTTOMOVERLAY|LOCATION.X=600mil|LOCATION.Y=300mil|RADIUS=40mil|STARTANGLE=0"
    "|ENDANGLE=180|WIDTH=5mil\r\n"
    "|RECORD=Connection|NET=0|X1=160mil|Y1=300mil|X2=570mil|Y2=300mil\r\n"
    "|RECORD=Via|NET=1|X=400mil|Y=300mil|HOLESIZE=12mil|DIAMETER=24mil|STARTLAYER=TOP|ENDLAYER=BOTTOM\r\n"
    "|RECORD=Via|NET=1|X=500mil|Y=400mil|HOLESIZE=12mil|DIAMETER=24mil|STARTLAYER=TOP|ENDLAYER=BOTTOM\r\n"
    "|RECORD=Via|X=800mil|Y=400mil|HOLESIZE=12mil|DIAMETER=30mil|STARTLAYER=TOP|ENDLAYER=BOTTOM\r\n"
    "|RECORD=Polygon|ID=0|LAYER=BOTTOM|NET=0|TRACKWIDTH=10mil|GRIDSIZE=10mil|POUROVER=TRUE|VX0=700mil|VY0=50mil"
    "|VX1=950mil|VY1=50mil|VX2=950mil|VY2=250mil|VX3=700mil|VY3=250mil\r\n"
    "|RECORD=Track|POLYGON=0|LAYER=BOTTOM|X1=700mil|Y1=50mil|X2=950mil|Y2=50mil|WIDTH=10mil\r\n"
    "|RECORD=Region|LAYER=MECHANICAL1|MVX0=100000|MVY0=100000|MVX1=300000|MVY1=100000|MVX2=300000|MVY2=200000\r\n"
    "|RECORD=Fill|LAYER=TOP|NET=1|X1=300mil|Y1=350mil|X2=350mil|Y2=380mil\r\n"
    "|RECORD=Fill|COMPONENT=0|LAYER=TOPOVERLAY|X1=180mil|Y1=280mil|X2=220mil|Y2=320mil|ROTATION=45\r\n";

TEST(ProtelImport, ImportedBoardSavedAndOpenedIsTheSameBoard) {
  TFolder folder;
  std::string message;
  const auto document = ImportAndPostProcess(folder.Write("small.PcbDoc", kSmallBoard), message);
  ASSERT_NE(document, nullptr) << message;
  EXPECT_TRUE(message.empty()) << message;
  EXPECT_NE(document->GetNetSystem().FindClassByName("Power"), nullptr);
  EXPECT_EQ(document->GetComponentSystem().AllComponents()->GetComponentCount(), 3);  // with the placeholder
  // One pad from each of the two components; the pad record without a NET field counts for neither
  // net.
  EXPECT_EQ(document->GetNetSystem().AllNets()->FindNetByName("GND")->GetPadCount(), 2);
  EXPECT_EQ(document->GetNetSystem().AllNets()->FindNetByName("VCC")->GetPadCount(), 2);
  EXPECT_EQ(document->GetComponentSystem().AllComponents()->FindComponentByID(0)->GetPadCount(), 2);
  // The routing and the component's own shapes are there to compare.
  const TSingleNet* vcc = document->GetNetSystem().AllNets()->FindNetByName("VCC");
  std::int32_t segments = 0;
  // Summed over all tracks of the net, so the check does not depend on how the two Track records
  // of VCC are grouped into tracks.
  for (std::int32_t t = 0; t < vcc->GetTrackCount(); ++t) segments += vcc->GetTrack(t)->GetSegCount();
  EXPECT_GE(segments, 2);
  // Component IDs move up by one, as 0 is the placeholder: ID=0 in the file is component 1 here.
  // Its overlay track became the footprint's line and its overlay fill the rectangle below; the
  // arc of ID=1 is found under component 2.
  EXPECT_EQ(document->GetComponentSystem().AllComponents()->FindComponentByID(1)->GetFootprint()->GetLineCount(), 1);
  EXPECT_EQ(document->GetComponentSystem().AllComponents()->FindComponentByID(1)->GetFootprint()->GetRectangleCount(), 1);
  EXPECT_EQ(document->GetSmartCopperSystem().GetSmartCopperCount(), 1);
  EXPECT_EQ(document->GetComponentSystem().AllComponents()->FindComponentByID(2)->GetFootprint()->GetArcCount(), 1);
  TPureBrevanDatabase snapshot;
  // Saving takes a snapshot, and the document itself stays alive for the comparison with the
  // opened board.
  CopyDatabaseToSnapshot(document.get(), &snapshot);
  std::string error;
  ASSERT_TRUE(SaveBoardFile(snapshot, folder.Folder() + "small.Brevan", &error)) << error;
  const auto opened = OpenBoardFile(folder.Folder(), "small.Brevan");
  ASSERT_NE(opened, nullptr);
  // The native file keeps no text boxes: they are measured again when the
  // board is shown. Only those of the bottom-side component's texts (mirrored
  // on reading) may differ; everything else is the same board.
  const auto differences = testing::CompareBoards(*document, *opened);
  // Tolerated differences are counted by kind, and their sum must equal the total. With two text
  // boxes and three colours the total has to be 5; one difference of another kind makes it 6 and
  // fails the test.
  std::size_t textBoxes = 0;
  std::size_t pourColours = 0;
  for (const auto& [kind, count] : differences.Kinds) {
    if (kind == "components/class/component/designator: box" || kind == "components/class/component/comment: box") {
      textBoxes += count;
    }
    // The native file keeps no colour of a pour: the opened pour has none.
    if (kind == "pours/pour: colour" || kind == "pours/pour/outline: colour" ||
        kind == "pours/pour/pour outline: colour") {
      pourColours += count;
    }
  }
  EXPECT_EQ(differences.Count, textBoxes + pourColours) << differences.Text();
  // The board has one pour, and three kinds of colour difference are let through, one for each.
  EXPECT_LE(pourColours, 3u) << differences.Text();
  // One designator and one comment, from the single component on the bottom side.
  EXPECT_LE(textBoxes, 2u) << differences.Text();
}

TEST(ProtelImport, UnreadableAndBinaryFilesAreRefusedWithAMessage) {
  TFolder folder;
  std::string message;
  // A file that can't be opened gives null, and the message has to name it.
  EXPECT_EQ(ImportProtelFile(folder.Folder() + "missing.PcbDoc", false, message), nullptr);
  EXPECT_NE(message.find("missing.PcbDoc"), std::string::npos);
  // The s suffix builds the string with its full length. Made from a plain character pointer it
  // would end at the zero byte after NAME=, and no binary byte would reach the file.
  const std::string binary = "|RECORD=Board|VERSION=5.00\r\n|RECORD=Net|ID=0|NAME=\0GND\r\n"s;
  EXPECT_EQ(ImportProtelFile(folder.Write("binary.PcbDoc", binary), false, message), nullptr);
  // Looks for two words, because the file's own name already contains "binary" and would satisfy a
  // shorter search.
  EXPECT_NE(message.find("binary bytes"), std::string::npos);
  // No report is written when no pad got a new designator.
  ASSERT_NE(ImportProtelFile(folder.Write("plain.PcbDoc", kSmallBoard), true, message), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder.Path / "plain.txt"));
}

}  // namespace
}  // namespace board
