/*
 * Covers the two ends of a Protel import: PrepareProtelImport, which brings a used database back
 * to its starting state, and FinishProtelImport, which ties dimensions to arcs once the lines are
 * read. Each test fills a database by hand, runs the step and reads the outcome back from that
 * database. Records go in one line at a time, SetProtelLine first and ReadProtelLine after it, and
 * the finishing pass follows the last line, when the arcs it looks up exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/exchange/ImportSequence.h"
#include "board/exchange/ReadPCBStream.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/dimensions/DimensionSystem.h"
#include "board/model/dimensions/LinearDiameter.h"
#include "board/model/dimensions/Radial.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuleFrame.h"
#include "board/model/shapes/PCBArc.h"

namespace board {
namespace {

TEST(ProtelFinish, DimensionsAreBoundToTheArcOfTheirSaveIndex) {
  TBrevanDatabase db;
  // Dimensions as the board holds them before the pass: a reference index
  // each, one already measuring some arc.
  const auto addRadial = [&db](std::int32_t reference) {
    TRadial radial;
    radial.SetReference(reference);
    db.AddRadial(&radial);
  };
  addRadial(5);   // 0: the arc of index 5
  addRadial(9);   // 1: no arc of that index
  addRadial(-1);  // 2: names no arc
  TLinearDiameter linear;
  linear.SetReference(7);
  db.AddLinearDiameter(&linear);
  TRadialDiameter diameter;
  diameter.SetReference(5);
  db.AddRadialDiameter(&diameter);
  const auto& dimensions = db.GetDimensionSystem();
  // This arc lies outside the database, so its address tells an earlier binding that was kept from
  // one the pass made itself.
  TPCBArc stray;
  dimensions.GetRadial(1)->SetArc(&stray);
  dimensions.GetRadial(2)->SetArc(&stray);

  TReadPCBStream reader(db);
  // The arc of index 7 comes first, so matching by position in the file would fail. The two arcs
  // of index 5 differ in radius, which shows which of them was taken.
  for (const std::string line : {
           "|RECORD=Arc|LAYER=MECHANICAL1|LOCATION.X=100mil|LOCATION.Y=100mil|RADIUS=20mil|STARTANGLE=0"
           "|ENDANGLE=360|INDEXFORSAVE=7",
           "|RECORD=Arc|LAYER=MECHANICAL1|LOCATION.X=300mil|LOCATION.Y=100mil|RADIUS=30mil|STARTANGLE=0"
           "|ENDANGLE=360|INDEXFORSAVE=5",
           "|RECORD=Arc|LAYER=MECHANICAL1|LOCATION.X=500mil|LOCATION.Y=100mil|RADIUS=40mil|STARTANGLE=0"
           "|ENDANGLE=360|INDEXFORSAVE=5",
       }) {
    reader.SetProtelLine(line);
    reader.ReadProtelLine();
  }
  reader.FinishProtelImport();

  const TPCBArc* arc5 = dimensions.GetRadial(0)->GetMeasuredArc();
  ASSERT_NE(arc5, nullptr);
  // 30mil at 10000 units per mil; the second arc of index 5 would give 400000.
  EXPECT_EQ(arc5->GetRadius(), 300000);  // the first arc of that index
  // A reference without a matching arc leaves the old binding alone, while -1 clears it.
  EXPECT_EQ(dimensions.GetRadial(1)->GetMeasuredArc(), &stray);
  EXPECT_EQ(dimensions.GetRadial(2)->GetMeasuredArc(), nullptr);
  ASSERT_NE(dimensions.GetLinearDiameter(0)->GetMeasuredArc(), nullptr);
  EXPECT_EQ(dimensions.GetLinearDiameter(0)->GetMeasuredArc()->GetRadius(), 200000);
  // Comparing addresses proves that both dimensions with reference 5 share one arc.
  EXPECT_EQ(dimensions.GetRadialDiameter(0)->GetMeasuredArc(), arc5);
}

TEST(ProtelFinish, ImportStartsFromAPreparedDatabase) {
  TBrevanDatabase db;
  // Leftovers of an earlier board: the counts below hold only if the preparation removes them.
  db.GetViaGroup().AddNew();
  db.GetViaGroup().AddNew();
  TPCBDesignRuleSet& rules = db.GetDesignRuleSet();
  rules.AddNewRule(16);
  rules.AddNewRule(1);
  db.GetComponentSystem().AllComponents()->AddNewComponent();
  db.GetNetSystem().AddNewNet()->SetName("GND");

  PrepareProtelImport(db);

  EXPECT_EQ(db.GetViaGroup().GetCount(), 1);
  // Kinds run from 1 up to and including kKindCount. The count is asserted before rule 0 is
  // touched, and the trace names the kind that failed.
  for (std::int32_t kind = 1; kind <= TPCBDesignRuleSet::kKindCount; ++kind) {
    SCOPED_TRACE(kind);
    ASSERT_EQ(rules.GetRuleCount(kind), 1);
    EXPECT_EQ(rules.GetRule(kind, 0)->GetAddedRule(), 0);
    EXPECT_EQ(rules.GetRule(kind, 0)->GetPriority(), 1);
  }
  const TPCBComponentClass* components = db.GetComponentSystem().AllComponents();
  ASSERT_EQ(components->GetComponentCount(), 1);
  EXPECT_EQ(components->GetComponent(0)->GetID(), 0);
  const TNetClass* nets = db.GetNetSystem().AllNets();
  ASSERT_EQ(nets->GetNetCount(), 1);
  EXPECT_EQ(nets->GetNet(0)->GetNetID(), 0);
  EXPECT_EQ(nets->GetNet(0)->GetName(), "No Net");
  // What the file then brings is numbered from the start again.
  TReadPCBStream reader(db);
  reader.SetProtelLine("|RECORD=Rule|RULEKIND=Clearance|NAME=C|GAP=10mil");
  reader.ReadProtelLine();
  // The Clearance record lands in kind 16 behind the default rule, which has index 0 and priority
  // 1, so it gets index 1 and priority 2.
  EXPECT_EQ(rules.GetRule(16, 1)->GetPriority(), 2);
}

}  // namespace
}  // namespace board
