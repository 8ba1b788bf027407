/*
 * Checks how component and class records fill the database. Component lines go straight to a
 * reader through ReadOneComponent, one line per database. Class records need the whole import
 * sequence, because their member names are resolved only after the last line, when the nets they
 * mention exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/exchange/ImportSequence.h"
#include "board/exchange/PCBFileStream.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"

namespace board {
namespace {

// Returns the last entry of the class of all components, which is the one just read. The line must
// create a component, or the index would be -1 in a database without any. The reader is gone on
// return, so the result is reached through db and must not outlive it.
TPCBComponent* ReadOneComponent(TBrevanDatabase& db, std::string_view line) {
  TReadPCBStream reader(db);
  reader.SetProtelLine(line);
  reader.ReadProtelLine();
  TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
  return all->GetComponent(all->GetComponentCount() - 1);
}

TEST(ProtelComponentRecord, ReadsFieldsAndBottomRotation) {
  struct TCase {
    const char* Line;
    std::uint8_t Side;
    std::int32_t Rotation;
  };
  // Rotation is stored in 1/10000 degree, and the bottom side adds half a turn: 90 + 180 = 270
  // gives 2700000, and 270 + 180 = 450 wraps to 90. The side word is matched with letter case, so
  // "Bottom" counts as top. 900000090 leaves 90 after whole turns are removed; scaled before that
  // it would not fit 32 bits.
  const TCase cases[] = {
      {"|RECORD=Component|LAYER=BOTTOM|ROTATION=90", 0, 2700000},
      {"|RECORD=Component|LAYER=BOTTOM|ROTATION=270", 0, 900000},
      {"|RECORD=Component|LAYER=BOTTOM|ROTATION=360", 0, 1800000},
      {"|RECORD=Component|LAYER=BOTTOM|ROTATION=0", 0, 1800000},
      {"|RECORD=Component|LAYER=Bottom|ROTATION=90", 1, 900000},
      {"|RECORD=Component|LAYER=TOP|ROTATION=45.5", 1, 455000},
      // Any angle is brought into one turn before the bottom-side turn.
      {"|RECORD=Component|LAYER=TOP|ROTATION=-90", 1, 2700000},
      {"|RECORD=Component|LAYER=TOP|ROTATION=450", 1, 900000},
      {"|RECORD=Component|LAYER=BOTTOM|ROTATION=-270", 0, 2700000},
      {"|RECORD=Component|LAYER=BOTTOM|ROTATION=900000090", 0, 2700000},
  };
  for (const TCase& c : cases) {
    TBrevanDatabase db;
    const TPCBComponent* component = ReadOneComponent(db, c.Line);
    EXPECT_EQ(component->GetSide(), c.Side) << c.Line;
    EXPECT_EQ(component->GetRotation(), c.Rotation) << c.Line;
  }
  TBrevanDatabase db;
  const TPCBComponent* component = ReadOneComponent(
      db, "|RECORD=Component|ID=4|X=100mil|Y=-200mil|NAMEON=False|COMMENTON=TRUE|LOCKED=TRUE|PATTERN=DIP14"
          "|HEIGHT=50mil|NAMEAUTOPOSITION=3|SELECTION=FALSE");
  EXPECT_EQ(component->GetID(), 5);
  EXPECT_EQ(component->GetPosition(), (TPoint{1000000, -2000000}));
  // The file says whether the name is shown and the model whether it is hidden, so the flag is
  // turned round.
  EXPECT_EQ(component->GetDesignatorHidden(), 1);
  EXPECT_EQ(component->GetCommentHidden(), 0);
  EXPECT_EQ(component->GetLocked(), 1);
  EXPECT_EQ(component->GetSelected(), 0);
  // The file's 3 is stored as 2.
  EXPECT_EQ(component->GetDesignatorAutoPosition(), 2);
  ASSERT_NE(component->GetFootprint(), nullptr);
  EXPECT_EQ(component->GetFootprint()->GetName(), "DIP14");
  // HEIGHT belongs to the footprint, not to the component itself.
  EXPECT_EQ(component->GetFootprint()->GetHeight(), 500000);
  // A bad number ends the line, the component stays with what was read.
  TBrevanDatabase bad;
  const TPCBComponent* partial = ReadOneComponent(bad, "|RECORD=Component|X=10|Y=zz|LOCKED=TRUE");
  EXPECT_EQ(partial->GetPosition().X, 100000);
  // LOCKED=TRUE stands after the bad Y and is therefore not reached.
  EXPECT_EQ(partial->GetLocked(), 0);
  // A coordinate that does not convert keeps what the line gave before it.
  TBrevanDatabase held;
  // The second Y fails to convert, so the 20 mils of the first one must survive.
  const TPCBComponent* kept = ReadOneComponent(held, "|RECORD=Component|X=10|Y=20|Y=zz");
  EXPECT_EQ(kept->GetPosition(), (TPoint{100000, 200000}));
}

TEST(ProtelClassRecord, NotesMembersAndBindsThemAfterTheLastLine) {
  TBrevanDatabase db;
  const std::int32_t classesBefore = db.GetNetSystem().GetClassCount();
  // The class lines stand before the net lines, and Power names its members before its KIND.
  // Members therefore have to be noted first and bound later.
  const std::string file =
      "|RECORD=Class|KIND=0|NAME=All Nets|M0=GND\n"
      "|RECORD=Class|NAME=Power|M0=gnd|M1=VCC|M2=Missing|KIND=0\n"
      "|RECORD=Class|KIND=7|NAME=Odd\n"
      "|RECORD=Class|KIND=1|NAME=Parts|M0=U9\n"
      "|RECORD=Net|ID=0|NAME=GND\n"
      "|RECORD=Net|ID=1|NAME=VCC\n";
  TReadPCBStream reader(db);
  TPCBFileStream stream;
  stream.OpenBytes({file.begin(), file.end()});
  ASSERT_TRUE(ReadProtelStream(stream, reader).Ok);
  // Only Power adds a net class: "All Nets" adds none, kind 7 is passed over, and kind 1 goes to
  // the component classes.
  EXPECT_EQ(db.GetNetSystem().GetClassCount(), classesBefore + 1);
  const TNetClass* power = db.GetNetSystem().FindClassByName("Power");
  ASSERT_NE(power, nullptr);
  // "gnd" finds GND whatever the letter case, and "Missing" is dropped, which leaves two of three.
  EXPECT_EQ(power->GetNetCount(), 2);
  const TPCBComponentClass* parts = db.GetComponentSystem().FindClassByName("Parts");
  ASSERT_NE(parts, nullptr);
  // An unknown member does not cost the class itself: Parts exists, but empty.
  EXPECT_EQ(parts->GetComponentCount(), 0);
  EXPECT_EQ(db.GetComponentSystem().FindClassByName("Odd"), nullptr);
  // A member key is a capital M with a number behind it; the bare letter and the small m are
  // refused.
  EXPECT_TRUE(TReadPCBStream::IsMemberKey("M15"));
  EXPECT_FALSE(TReadPCBStream::IsMemberKey("M"));
  EXPECT_FALSE(TReadPCBStream::IsMemberKey("m1"));
}

}  // namespace
}  // namespace board
