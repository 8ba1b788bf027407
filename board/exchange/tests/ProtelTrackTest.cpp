/*
 * Checks how track records are sorted into kinds and which of them become plain board lines. The
 * first test asks the reader only for the class of a line; the second reads whole lines and looks
 * at the line list.
 */
#include <gtest/gtest.h>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/shapes/PCBLine.h"

namespace board {
namespace {

TEST(ProtelTrackRecord, ClassifiesByTheLastDecidingField) {
  struct TCase {
    const char* Line;
    std::int32_t Kind;
    bool Teardrop;
  };
  // Of NET and COMPONENT the later one wins: COMPONENT last gives 2, NET last gives 3. Polygon 3
  // gives 4 but -2 gives 5, and PLANE17 is not taken as a plane, so it stays at 1.
  const TCase cases[] = {
      {"|RECORD=Track|LAYER=TOP|X1=0", 1, false},
      {"|RECORD=Track|NET=1|COMPONENT=0", 2, false},
      {"|RECORD=Track|COMPONENT=0|NET=1", 3, false},
      {"|RECORD=Track|POLYGON=3", 4, false},
      {"|RECORD=Track|POLYGON=-2", 5, false},
      {"|RECORD=Track|LAYER=PLANE3", 5, false},
      {"|RECORD=Track|LAYER=PLANE17", 1, false},
      {"|RECORD=Track|NET=0|TEARDROP=true", 3, true},
  };
  TBrevanDatabase db;
  TReadPCBStream reader(db);
  for (const TCase& c : cases) {
    reader.SetProtelLine(c.Line);
    reader.ReadNextField();
    const std::int32_t cursor = reader.Cursor;
    const TTrackClass kind = reader.ClassifyTrack();
    EXPECT_EQ(kind.Kind, c.Kind) << c.Line;
    EXPECT_EQ(kind.Teardrop, c.Teardrop) << c.Line;
    // Classifying only looks ahead; with the cursor moved, a later read of the track would miss
    // fields.
    EXPECT_EQ(reader.Cursor, cursor) << c.Line;
  }
}

TEST(ProtelTrackRecord, FreeLinesOffCopperAreBoardLines) {
  TBrevanDatabase db;
  TReadPCBStream reader(db);
  const std::int32_t before = db.GetLineCount();
  // Only the first line is stored: Y1=zz cannot be read, and a plane layer gives no board line.
  for (const char* line : {"|RECORD=Track|LAYER=TOPOVERLAY|LOCKED=false|X1=0|Y1=0|X2=100mil|Y2=0|WIDTH=8mil",
                           "|RECORD=Track|LAYER=TOPOVERLAY|X1=0|Y1=zz|X2=100mil|Y2=0",
                           "|RECORD=Track|LAYER=PLANE2|X1=0|Y1=0|X2=100mil|Y2=0"}) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
  ASSERT_EQ(db.GetLineCount(), before + 1);
  const TPCBLine* line = db.GetLine(db.GetLineCount() - 1);
  EXPECT_EQ(line->GetLayer(), 69);
  EXPECT_EQ(line->GetNetID(), 0);
  EXPECT_EQ(line->GetLocked(), 1);  // "false" is not exactly "FALSE"
  EXPECT_EQ(line->GetEndPoint(), (TPoint{1000000, 0}));
  EXPECT_EQ(line->GetWidth(), 80000);
}

}  // namespace
}  // namespace board
