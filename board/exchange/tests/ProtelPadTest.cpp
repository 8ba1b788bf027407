#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/tracks/ElecPad.h"

namespace board {
namespace {

void ReadPadLines(TBrevanDatabase& db, const std::vector<std::string>& lines) {
  TReadPCBStream reader(db);
  for (const std::string& line : lines) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
}

TPCBComponent* Component(TBrevanDatabase& db, std::int32_t id) {
  return db.GetComponentSystem().AllComponents()->FindComponentByID(id);
}

// X sizes of the middle, top and bottom shapes; -1 for a shape the stack lacks.
struct TSizes {
  std::int32_t Middle, Top, Bottom;
  bool operator==(const TSizes&) const = default;
};
TSizes Sizes(const TElecPad& pad) {
  const TPadModule* stack = pad.GetPad()->GetPadModule();
  const bool layered = stack->GetStackMode() == 2 || stack->GetStackMode() == 3;
  return {stack->GetPan(0)->GetXSize(), layered ? stack->GetPan(1)->GetXSize() : -1,
          layered ? stack->GetPan(2)->GetXSize() : -1};
}

constexpr const char* kTopComponent = "|RECORD=Component|ID=0|X=1000mil|Y=1000mil|LAYER=TOP|ROTATION=0";
constexpr const char* kBottomComponent = "|RECORD=Component|ID=0|X=1000mil|Y=1000mil|LAYER=BOTTOM|ROTATION=0";

TEST(ProtelPadRecord, StackModesShapesAndSides) {
  struct TCase {
    const char* Component;
    const char* Pad;
    std::uint8_t Mode;
    std::uint8_t SurfaceMount;
    TSizes Sizes;
  };
  const TCase cases[] = {
      // Simple: on MULTILAYER through-hole, elsewhere surface-mount.
      {kTopComponent, "|RECORD=Pad|COMPONENT=0|LAYER=MULTILAYER|XSIZE=60mil|YSIZE=50mil", 1, 0, {600000, -1, -1}},
      {kTopComponent, "|RECORD=Pad|COMPONENT=0|LAYER=TOP|XSIZE=60mil|YSIZE=50mil", 1, 1, {600000, -1, -1}},
      // PADMODE=1 with only XSIZE gives all three shapes the size.
      {kTopComponent, "|RECORD=Pad|COMPONENT=0|PADMODE=1|LAYER=MULTILAYER|XSIZE=60mil", 2, 0, {600000, 600000, 600000}},
      // Without PADMODE a TOPXSIZE field makes the stack top-middle-bottom.
      {kTopComponent, "|RECORD=Pad|COMPONENT=0|LAYER=MULTILAYER|TOPXSIZE=70mil|MIDXSIZE=50mil|BOTXSIZE=40mil", 2, 0,
       {500000, 700000, 400000}},
      // Sizes of a shape the stack lacks are dropped.
      {kTopComponent, "|RECORD=Pad|COMPONENT=0|PADMODE=0|LAYER=MULTILAYER|XSIZE=60mil|TOPXSIZE=70mil", 1, 0,
       {600000, -1, -1}},
      // A top-side component's pad on BOTTOM keeps only its bottom shape.
      {kTopComponent, "|RECORD=Pad|COMPONENT=0|LAYER=BOTTOM|XSIZE=60mil", 2, 0, {0, 0, 600000}},
      {kTopComponent, "|RECORD=Pad|COMPONENT=0|LAYER=TOPOVERLAY|XSIZE=60mil", 2, 0, {0, 600000, 0}},
      // On a bottom-side component the top and bottom shapes exchange, and a
      // pad on TOP keeps its bottom shape.
      {kBottomComponent, "|RECORD=Pad|COMPONENT=0|LAYER=MULTILAYER|TOPXSIZE=70mil|MIDXSIZE=50mil|BOTXSIZE=40mil", 2, 0,
       {500000, 400000, 700000}},
      {kBottomComponent, "|RECORD=Pad|COMPONENT=0|LAYER=TOP|XSIZE=60mil", 2, 0, {0, 600000, 0}},
      {kBottomComponent, "|RECORD=Pad|COMPONENT=0|LAYER=BOTTOM|XSIZE=60mil", 1, 1, {600000, -1, -1}},
  };
  for (const TCase& c : cases) {
    TBrevanDatabase db;
    ReadPadLines(db, {c.Component, c.Pad});
    const TPCBComponent* component = Component(db, 1);
    ASSERT_EQ(component->GetPadCount(), 1) << c.Pad;
    const TElecPad& pad = *component->GetPad(0);
    EXPECT_EQ(pad.GetStackMode(), c.Mode) << c.Pad;
    EXPECT_EQ(pad.GetSurfaceMount(), c.SurfaceMount) << c.Pad;
    EXPECT_EQ(Sizes(pad), c.Sizes) << c.Pad << ": " << Sizes(pad).Middle << " " << Sizes(pad).Top << " "
                                   << Sizes(pad).Bottom;
  }
}

TEST(ProtelPadRecord, FieldsShapeKindsAndMaskModes) {
  TBrevanDatabase db;
  ReadPadLines(db, {"|RECORD=Net|ID=0|NAME=GND", "|RECORD=Net|ID=1|NAME=VCC", kTopComponent,
                 "|RECORD=Pad|COMPONENT=0|NET=1|NAME=A1|X=1100mil|Y=900mil|HOLESIZE=30mil|LAYER=MULTILAYER"
                 "|SHAPE=RECTANGLE|SHAPE=OCTAGONAL|XSIZE=60mil|PLATED=False|TESTPOINT_TOP=true|CPEV=2|CSEV=1"
                 "|CPE=4mil|CSE=3mil|ROTATION=45|SELECTION=TRUE",
                 "|RECORD=Pad|COMPONENT=0|NET=7|NAME=A2|PADMODE=1|SHAPE=OCTAGONAL|BOTSHAPE=Rectangle|CPEV=1|CSEV=2"
                 "|cpe=9mil|X=zz"});
  const TPCBComponent* component = Component(db, 1);
  ASSERT_EQ(component->GetPadCount(), 2);
  const TElecPad& first = *component->GetPad(0);
  EXPECT_EQ(first.GetPadName(), "A1");
  EXPECT_EQ(first.GetNetID(), db.GetNetSystem().AllNets()->FindNetByName("VCC")->GetNetID());
  EXPECT_EQ(first.GetPosition(), (TPoint{11000000, 9000000}));
  EXPECT_EQ(first.GetHoleSize(), 300000);
  EXPECT_EQ(first.GetHoleYSize(), 300000);
  EXPECT_EQ(first.GetPlated(), 1);  // only exactly "FALSE" clears it
  EXPECT_EQ(first.GetTestPointTop(), 1);
  EXPECT_EQ(first.GetPasteFromRules(), 0);
  EXPECT_EQ(first.GetSolderFromRules(), 1);
  EXPECT_EQ(first.GetPasteMaskExpansion(), 40000);
  EXPECT_EQ(first.GetSolderMaskExpansion(), 30000);
  EXPECT_EQ(first.GetRotation(), 450000);
  EXPECT_EQ(first.GetSelected(), 1);
  EXPECT_EQ(first.GetPad()->GetPadModule()->GetPan(0)->GetShape(), kPanRectangle);  // OCTAGONAL keeps it
  EXPECT_EQ(first.GetPadNumber(), 1);
  const TElecPad& second = *component->GetPad(1);
  EXPECT_EQ(second.GetNetID(), 0);  // NET=7 names no net
  EXPECT_EQ(second.GetPasteFromRules(), 1);
  EXPECT_EQ(second.GetSolderFromRules(), 0);
  EXPECT_EQ(second.GetPasteMaskExpansion(), 0);  // "cpe" is not the exact key
  EXPECT_EQ(second.GetPosition(), (TPoint{0, 0}));  // a bad X leaves it
  const TPadModule* stack = second.GetPad()->GetPadModule();
  EXPECT_EQ(stack->GetPan(0)->GetShape(), kPanRound);
  EXPECT_EQ(stack->GetPan(1)->GetShape(), kPanRound);
  EXPECT_EQ(stack->GetPan(2)->GetShape(), kPanRectangle);
  EXPECT_EQ(second.GetPadNumber(), 2);
}

TEST(ProtelPadRecord, BottomComponentRotationAndLocation) {
  TBrevanDatabase db;
  // Stored at rotation 1800000 (file rotation 0).
  ReadPadLines(db, {kBottomComponent, "|RECORD=Pad|COMPONENT=0|LAYER=MULTILAYER|X=1100mil|Y=1000mil|ROTATION=90"});
  const TPCBComponent* component = Component(db, 1);
  ASSERT_EQ(component->GetRotation(), 1800000);
  const TElecPad& pad = *component->GetPad(0);
  EXPECT_EQ(pad.GetRotation(), 2700000);
  EXPECT_EQ(pad.GetSide(), 0);
  // Mirrored about the component's x within the unturned frame, then put on
  // the bottom side (mirrored about the same line).
  EXPECT_EQ(pad.GetPosition(), (TPoint{11000000, 10000000}));
  // A damaged angle stays within one turn.
  TBrevanDatabase damaged;
  ReadPadLines(damaged, {kBottomComponent, "|RECORD=Pad|COMPONENT=0|ROTATION=-214748.3647|X=1e30|Y=-1e30"});
  const std::int32_t rotation = Component(damaged, 1)->GetPad(0)->GetRotation();
  EXPECT_GE(rotation, 0);
  EXPECT_LT(rotation, 3600000);
}

TEST(ProtelPadRecord, StackedPairsFreePadsAndMissingComponents) {
  TBrevanDatabase db;
  ReadPadLines(db, {kTopComponent, "|RECORD=Pad|COMPONENT=0|LAYER=MULTILAYER|X=1mil|Y=1mil|XSIZE=60mil|NAME=1",
                 "|RECORD=Pad|COMPONENT=0|LAYER=TOP|PADMODE=1|X=1mil|Y=1mil|XSIZE=50mil|NAME=2",
                 "|RECORD=Pad|X=5mil|Y=5mil|XSIZE=10mil|NAME=Q", "|RECORD=Pad|X=6mil|Y=5mil|XSIZE=10mil",
                 "|RECORD=Pad|COMPONENT=9|X=6mil|Y=5mil|XSIZE=10mil", "|RECORD=Pad|COMPONENT=-3|XSIZE=10mil"});
  const TPCBComponent* component = Component(db, 1);
  ASSERT_EQ(component->GetPadCount(), 2);
  EXPECT_EQ(component->GetPadLayerFlag(), 0);
  EXPECT_EQ(Sizes(*component->GetPad(0)), (TSizes{0, 0, 600000}));
  EXPECT_EQ(Sizes(*component->GetPad(1)), (TSizes{0, 500000, 0}));
  // Free pads belong to component 0 and are named by their index from 0; the
  // pads of missing components are not made.
  const TPCBComponent* free = Component(db, 0);
  ASSERT_EQ(free->GetPadCount(), 3);
  EXPECT_EQ(free->GetPad(0)->GetPadName(), "0");
  EXPECT_EQ(free->GetPad(1)->GetPadName(), "1");
  EXPECT_EQ(free->GetPad(2)->GetPadName(), "2");
}

}  // namespace
}  // namespace board
