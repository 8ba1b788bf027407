/*
 * Feeds Protel text records through the import sequence into an empty database and checks which
 * board options, outline, layers and nets come out. Import wraps the text as a byte stream and
 * hands it to ReadProtelStream with a reader bound to the database, and the tests then look only
 * at the model or at that reader. Lengths are stored at 10000 units per mil, so 1000mil is
 * expected as 10000000.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ImportSequence.h"
#include "board/exchange/PCBFileStream.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"

namespace board {
namespace {

// Pass keep to inspect the reader after the import. It must be bound to the same db, since the
// reader built here then stays idle. A failed ASSERT leaves only this helper, so the calling test
// still runs its own checks.
void Import(TBrevanDatabase& db, std::string_view file, TReadPCBStream* keep = nullptr) {
  TReadPCBStream own(db);
  TReadPCBStream& reader = keep != nullptr ? *keep : own;
  TPCBFileStream stream;
  stream.OpenBytes({file.begin(), file.end()});
  ASSERT_TRUE(ReadProtelStream(stream, reader).Ok);
}

TEST(ProtelBoardRecord, SetsOptionsOutlineAndSheet) {
  TBrevanDatabase db;
  // SNAPGRIDSIZEY=abc does not end the line: the keys after it, up to the last vertex, must still
  // take effect.
  Import(db,
         "|RECORD=Board|version=3.00|SNAPGRIDSIZEX=50000.7|SNAPGRIDSIZEY=abc|VISIBLEGRIDSIZE=1000.5"
         "|DisplayUnit=0|DISPLAYUNIT=x|DOTGRID=false|SHOWSHEET=FALSE|SHEETX=5mil|ELECTRICALGRIDRANGE=8mil"
         "|VX0=0|VY0=0|VX1=1000mil|VY1=0|VX2=1000mil|VY2=500mil|VX3=0|VY3=500mil|VX4=0|VY4=0\r\n");
  const TPCBBoardOption& option = db.GetBoardOption();
  // Grid sizes are taken in board units, not mils, and the fraction is cut: 50000.7 gives 50000.
  EXPECT_EQ(option.GetSnapX(), 50000);
  EXPECT_EQ(option.GetVisibleGrid1(), 1000);
  EXPECT_EQ(option.GetUnit(), 1);  // DisplayUnit is not the key, x is no unit
  EXPECT_EQ(option.GetGridMarkers(), 1);
  EXPECT_EQ(option.GetDisplaySheet(), 0);
  EXPECT_EQ(option.GetElectricalRange(), 80000);
  // The fifth vertex repeats the first, so five vertices close into four sides.
  EXPECT_EQ(db.GetBoardSystem().GetBoardOutLine()->GetLineCount(), 4);
  EXPECT_EQ(option.GetAreaX(), 0);
  EXPECT_EQ(option.GetAreaY(), 0);
  // The area is the bounding box of the vertices, 1000mil by 500mil; SHEETX=5mil would have given
  // 50000.
  EXPECT_EQ(option.GetAreaWidth(), 10000000);
  EXPECT_EQ(option.GetAreaHeight(), 5000000);
}

TEST(ProtelBoardRecord, BadVertexKeysGrowNoListAndShortListsBuildNoOutline) {
  struct TCase {
    const char* Name;
    const char* Line;
    std::int32_t Lines;
    // A negative width marks a case where the area must stay at its value from before the import.
    std::int32_t SheetWidth;
  };
  // Two vertices still set the sheet width (10 mils is 100000) but are too few for an outline.
  // With three X and two Y values the lists do not pair up, and the sheet is left alone as well.
  const TCase cases[] = {
      {"two vertices", "|RECORD=Board|VX0=0|VY0=0|VX1=10|VY1=20\n", 0, 100000},
      {"negative index", "|RECORD=Board|VX0=0|VY0=0|VX1=10|VY1=20|VX-5=99|VY-5=99\n", 0, 100000},
      {"huge index", "|RECORD=Board|VX0=0|VY0=0|VX1=10|VY1=20|VX2000000000=1|VY2000000000=1\n", 0, 100000},
      {"unequal", "|RECORD=Board|VX0=0|VY0=0|VX1=10|VY1=20|VX2=30\n", 0, -1},
  };
  for (const TCase& c : cases) {
    TBrevanDatabase db;
    const std::int32_t before = db.GetBoardOption().GetAreaWidth();
    Import(db, c.Line);
    EXPECT_EQ(db.GetBoardSystem().GetBoardOutLine()->GetLineCount(), c.Lines) << c.Name;
    EXPECT_EQ(db.GetBoardOption().GetAreaWidth(), c.SheetWidth < 0 ? before : c.SheetWidth) << c.Name;
  }
}

TEST(ProtelBoardRecord, ReadsLayerStack) {
  TBrevanDatabase db;
  // Declared here rather than inside Import because the version is read from the reader at the
  // end.
  TReadPCBStream reader(db);
  Import(db,
         "|RECORD=Board|LAYER12NAME=Inner2|LAYER12PREV=1|LAYER12NEXT=32|LAYER12DIELMATERIAL=FR4"
         "|LAYER5NAME=Unused|LAYER5PREV=0|LAYER5NEXT=0|LAYER5DIELMATERIAL=FR4"
         "|LAYER40NAME=GND|LAYER40PREV=12|LAYER40NEXT=32|LAYER40DIELMATERIAL=FR4"
         "|LAYER99NAME=Nowhere|VERSION=9|LAYER99DIELMATERIAL=x|VERSION=4.00\n",
         &reader);
  const TLayerStack& stack = db.GetLayerStack();
  EXPECT_EQ(stack.GetLayer(12)->GetName(), "Inner2");
  EXPECT_EQ(stack.GetLayer(12)->GetEnabled(), 1);
  EXPECT_EQ(stack.GetLayer(12)->GetPrevLayer(), 1);
  // Both neighbours of layer 5 are 0, which leaves it out of the stack although it has a name.
  EXPECT_EQ(stack.GetLayer(5)->GetEnabled(), 0);
  // Layer 40 of the file is layer 33 on the board, while numbers such as 12 stay as they are.
  EXPECT_EQ(stack.GetLayer(33)->GetName(), "GND");
  EXPECT_EQ(stack.GetLayer(33)->GetPrevLayer(), 12);
  // The fields of a layer number above 73 are passed over up to its last field.
  EXPECT_EQ(reader.Version(), "4.00");
}

TEST(ProtelNetRecord, CreatesNetsWithTheirTrack) {
  TBrevanDatabase db;
  // Counted first, so the check holds whatever nets a new database starts with.
  const std::int32_t before = db.GetNetSystem().GetNetCount();
  Import(db,
         "|RECORD=Net|ID=0|NAME=GND|VISIBLE=FALSE|COLOR=255\n"
         "|RECORD=Net|ID=1|NAME=VCC|COLOR=blue|NAME=Late\n");
  // The second net counts too: a bad value ends its line but does not remove the net.
  ASSERT_EQ(db.GetNetSystem().GetNetCount(), before + 2);
  // Board ids are one above the file's, so ID=0 is looked up as 1.
  const TSingleNet* gnd = db.GetNetSystem().FindNetByID(1);
  ASSERT_NE(gnd, nullptr);
  EXPECT_EQ(gnd->GetName(), "GND");
  EXPECT_EQ(gnd->GetVisible(), 1);
  EXPECT_EQ(gnd->GetColor(), 255);
  EXPECT_EQ(gnd->GetTrackCount(), 1);
  const TSingleNet* vcc = db.GetNetSystem().FindNetByID(2);
  ASSERT_NE(vcc, nullptr);
  EXPECT_EQ(vcc->GetName(), "VCC");  // reading stopped at the bad colour
}

}  // namespace
}  // namespace board
