// The synthetic board description: the kept 1,000-part board read whole and
// counted against the generator's own figures, and the faults a reader refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "bench/SynthBoard.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/tracks/Track.h"

namespace bench {
namespace {

TEST(SynthDescription, ReadsTheKeptBoardWhole) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  // The generator's figures for this board: parts=1000 pads=2796 nets=866
  // segments=1663 vias=550 zones=2.
  EXPECT_EQ(d.Parts.size(), 1000u);
  EXPECT_EQ(d.CountPlacedPads(), 2796);
  EXPECT_EQ(d.Nets.size(), 866u);
  EXPECT_EQ(d.Segs.size(), 1663u);
  EXPECT_EQ(d.Vias.size(), 550u);
  EXPECT_EQ(d.Pours.size(), 2u);
  EXPECT_EQ(d.Footprints.size(), 5u);
  EXPECT_DOUBLE_EQ(d.Rules.Clearance, 0.2);
  EXPECT_DOUBLE_EQ(d.Rules.ViaDrill, 0.3);
  EXPECT_EQ(MmToUnits(1.0), 393701);
  EXPECT_EQ(MmToUnits(0.0254), 10000);
}

TEST(SynthBoard, BuildsTheFootprintsAndRules) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  board::TBrevanDatabase db;
  BuildSynthBoard(d, db);
  const board::TFotrelDatabase& library = db.GetFootprintLibrary();
  std::int64_t pads = 0;
  std::int32_t built = 0;
  for (const TSynthFootprint& source : d.Footprints) {
    const board::TFootprint* footprint = library.FindFootprintByName(source.Name);
    ASSERT_NE(footprint, nullptr) << source.Name;
    EXPECT_EQ(footprint->GetPadCount(), static_cast<std::int32_t>(source.Pads.size())) << source.Name;
    EXPECT_EQ(footprint->GetLineCount(), static_cast<std::int32_t>(source.Lines.size())) << source.Name;
    pads += footprint->GetPadCount();
    ++built;
  }
  EXPECT_EQ(built, 5);
  EXPECT_EQ(pads, 2 + 2 + 3 + 6 + 2);
  EXPECT_EQ(db.GetDesignRuleSet().GetDefaultClearance()->GetGap(), MmToUnits(0.2));

  // Every part, pad, net, segment, via and pour of the description.
  const board::TPCBComponentClass& components = *db.GetComponentSystem().FindClassByID(0);
  EXPECT_EQ(components.GetComponentCount(), 1000 + 1);  // the free-pad holder first
  std::int64_t placed = 0;
  for (std::int32_t i = 0; i < components.GetComponentCount(); ++i) placed += components.GetComponent(i)->GetPadCount();
  EXPECT_EQ(placed, d.CountPlacedPads());
  const board::TNetClass& nets = *db.GetNetSystem().FindClassByID(0);
  EXPECT_EQ(nets.GetNetCount(), 866 + 1);  // "No Net" first
  std::int64_t segs = 0, vias = 0, netPads = 0;
  for (std::int32_t i = 0; i < nets.GetNetCount(); ++i) {
    const board::TSingleNet* net = nets.GetNet(i);
    netPads += net->GetPadCount();
    for (std::int32_t t = 0; t < net->GetTrackCount(); ++t) {
      segs += net->GetTrack(t)->GetSegCount();
      vias += net->GetTrack(t)->GetViaCount();
    }
  }
  // Every pad is in a net's list: the pinned ones on their nets, the rest on "No Net".
  EXPECT_EQ(netPads, d.CountPlacedPads());
  EXPECT_EQ(netPads - nets.GetNet(0)->GetPadCount(), static_cast<std::int64_t>(d.Pins.size()));
  EXPECT_EQ(segs, 1663);
  EXPECT_EQ(vias, 550);
  EXPECT_EQ(db.GetSmartCopperSystem().GetSmartCopperCount(), 2);
  EXPECT_EQ(db.GetBoardSystem().GetBoardOutLine()->GetLineCount(), 4);
}

// Each component's designator stands where its footprint's reference text does,
// above the body on the top overlay, and its comment where the value text does,
// below the body on the fab layer; both inside the outline (not at the origin,
// outside it). A board text hangs below its location.
TEST(SynthBoard, ComponentTextsStandAtTheirComponents) {
  TSynthDescription d;
  std::string error;
  ASSERT_TRUE(ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  board::TBrevanDatabase db;
  BuildSynthBoard(d, db);
  TRect outline{};
  ASSERT_TRUE(db.GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline));
  const auto inside = [&](TPoint p) {
    return p.X > std::min(outline.Left, outline.Right) && p.X < std::max(outline.Left, outline.Right) &&
           p.Y > std::min(outline.Top, outline.Bottom) && p.Y < std::max(outline.Top, outline.Bottom);
  };
  const auto near = [](std::int32_t got, std::int32_t want) { return std::abs(got - want) <= 2; };
  const board::TPCBComponentClass& components = *db.GetComponentSystem().FindClassByID(0);
  std::int32_t checked = 0, misplaced = 0;
  for (std::int32_t i = 0; i < components.GetComponentCount(); ++i) {
    const board::TPCBComponent& c = *components.GetComponent(i);
    if (c.GetID() == 0) continue;
    ++checked;
    const TPoint at = c.GetPosition();
    const board::TPCBText& designator = c.GetDesignator();
    const board::TPCBText& comment = c.GetComment();
    // The reference text's centre is 1.75 mm above the part, 0.5 mm high.
    const bool placed = designator.GetLayer() == board::kTopOverlay && designator.GetHeight() == MmToUnits(0.5) &&
                        near(designator.GetLocation().Y - at.Y, MmToUnits(2.0)) && designator.GetLocation().X < at.X &&
                        at.X - designator.GetLocation().X < MmToUnits(2.5) && inside(designator.GetLocation()) &&
                        comment.GetLayer() == board::kFirstMechanical &&
                        near(comment.GetLocation().Y - at.Y, -MmToUnits(1.5)) && inside(comment.GetLocation());
    if (!placed && misplaced++ == 0)
      ADD_FAILURE() << c.GetDesignator().GetText() << " at " << at.X << ", " << at.Y << ": designator on layer "
                    << designator.GetLayer() << " at " << designator.GetLocation().X << ", "
                    << designator.GetLocation().Y << "; comment on layer " << comment.GetLayer() << " at "
                    << comment.GetLocation().X << ", " << comment.GetLocation().Y;
  }
  EXPECT_EQ(checked, 1000);
  EXPECT_EQ(misplaced, 0);
}

TEST(SynthDescription, RefusesDamagedDescriptions) {
  struct Case {
    const char* Name;
    const char* Text;
    const char* Error;
  };
  const Case cases[] = {
      {"empty", "", "line 1: empty description"},
      {"wrong magic", "synth-board 2\n", "line 1: not a synth-board 1 file"},
      {"unknown record", "synth-board 1\nzone 1 2\n", "line 2: unknown record zone"},
      {"bad number", "synth-board 1\noutline 0 0 x 4\n", "line 2: a number is wrong"},
      {"missing field", "synth-board 1\noutline 0 0 4\n", "line 2: a field is missing"},
      {"open footprint", "synth-board 1\nfootprint F\n  pad 1 0 0 circle 1 1 0 0\n", "line 4: footprint F has no end"},
      {"unknown footprint", "synth-board 1\npart R1 F 0 0\n", "line 2: unknown footprint F"},
      {"unknown net", "synth-board 1\nvia 0 0 1 1 GND\n", "line 2: unknown net GND"},
      {"rules keyword", "synth-board 1\nrules gap 1\n", "line 2: expected clearance"},
  };
  for (const Case& c : cases) {
    TSynthDescription d;
    d.Nets.push_back("kept");
    std::string error;
    EXPECT_FALSE(ReadSynthDescription(c.Text, d, error)) << c.Name;
    EXPECT_EQ(error, c.Error) << c.Name;
    EXPECT_EQ(d.Nets.size(), 1u) << c.Name;  // a refused read changes nothing
  }
}

}  // namespace
}  // namespace bench
