// The board set-up commands through the frame: the layer stack manager
// swapping or removing copper layers (objects follow their layer or go with
// it), and the set-up dialogs marking the document modified only on OK.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "board/editor/dialogs/BoardOptionsDialog.h"
#include "board/editor/dialogs/LayerStackManagerDialog.h"
#include "board/editor/dialogs/LayersAndColorsDialog.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/CommandManger.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/pour/SplitMixPlane.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RoutingListRules.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/ElecVia.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using FrameBoardSetupTest = testing::FrameTest;

// The style is registered in the via group under this ID and the track's via asks for it by the
// same ID, so both places must use this constant.
constexpr std::int32_t kBlindStyle = 7;

// All points lie on one horizontal row, 100 * kMil apart; with pads at k 0 and 4, the vias at 1
// and 2 fall between them.
TPoint SetupAt(std::int32_t k) { return {1000000 + k * 100 * kMil, 1000000}; }

TElecPad* AddSetupPart(TBrevanDatabase& db, const std::string& designator, TPoint at) {
  TPCBComponent& c = *db.AddNewComponent();
  c.GetDesignator().SetText(designator);
  TElecPad* pad = c.AddNewFreePad();
  pad->SetPosition(at);
  pad->UpdateOutline();
  return pad;
}

// Four copper layers: top, Mid1 (2), Mid2 (3, a split-plane layer), bottom.
// Net N: pad A - segment on 2 - blind via (style 7) - segment on 3 - through
// via - segment on 1 - pad B. A pour on 2, a split plane of N on 3, a free
// copper line (no net) on 3.
struct TStackBoard {
  TSingleNet* Net = nullptr;
  TTrack* Track = nullptr;
};

// The order matters: the layers and the via style come first because the track's figures refer to
// them, and net N comes before the track and the plane because both take its ID.
TStackBoard MakeStackBoard(TBrevanDatabase& db) {
  TLayerStack& stack = db.GetLayerStack();
  stack.GetLayer(2)->SetEnabled(1);
  stack.GetLayer(2)->SetLayerType(2);
  stack.GetLayer(3)->SetEnabled(1);
  stack.GetLayer(3)->SetLayerType(4);
  stack.GetLayer(3)->AddNetName("N");
  // No net is ever given this name, so the layer's list starts with one live name and one dead
  // one. The tests expect a count of 1 once the layer stack command has pruned it.
  stack.GetLayer(3)->AddNetName("GONE");
  auto blind = std::make_unique<TVia>();
  blind->SetID(kBlindStyle);
  blind->SetThrough(0);
  blind->SetStartLayer(2);
  blind->SetEndLayer(3);
  db.GetViaGroup().Add(std::move(blind));

  TStackBoard b;
  TElecPad* a = AddSetupPart(db, "A", SetupAt(0));
  TElecPad* z = AddSetupPart(db, "B", SetupAt(4));
  b.Net = db.GetNetSystem().AllNets()->AddNewNet();
  b.Net->SetName("N");
  // The pads are taken off net 0 before they join N, so that no pad is listed by two nets.
  for (TElecPad* pad : {a, z}) {
    db.FindNetById(0)->RemovePad(pad);
    b.Net->AddPad(pad);
  }
  TTrack* t = b.Net->AddNewTrack();
  t->SetStartPad(a);
  t->SetEndPad(z);
  t->SetStartPoint(SetupAt(0));
  // One step of the track. To is the point a segment runs to and is not read for a via, which sits
  // where the last segment ended; Layer is a layer for a segment but a via style for a via, with 0
  // meaning that no style is set.
  struct TFig {
    char Kind;
    std::int32_t To;
    std::int32_t Layer;
  };
  // Traced through the loop: a segment 0 to 1 on layer 2, the blind via at 1, a segment 1 to 2 on
  // layer 3, the through via at 2, and a segment 2 to 4 on layer 1, numbered 1 to 5 in that order.
  const std::vector<TFig> figs = {{'s', 1, 2}, {'v', 1, kBlindStyle}, {'s', 2, 3},
                                  {'v', 2, 0},  {'s', 4, 1}};
  TPoint at = SetupAt(0);
  std::int32_t seq = 0;
  for (const TFig& f : figs) {
    ++seq;
    if (f.Kind == 's') {
      TTrackSeg s;
      s.SetNetID(b.Net->GetNetID());
      s.SetTrackID(t->GetTrackID());
      s.SetSeqNo(seq);
      s.SetLayer(f.Layer);
      s.SetWidth(10 * kMil);
      s.SetStartPoint(at);
      s.SetEndPoint(SetupAt(f.To));
      t->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
      // Only a segment moves the current point, so the next via lands on its end and the next
      // segment starts there.
      at = SetupAt(f.To);
    } else {
      TElecVia v;
      v.SetViaGroup(&db.GetViaGroup());
      if (f.Layer != 0) v.SetViaStyleID(f.Layer);
      v.SetNetID(b.Net->GetNetID());
      v.SetTrackID(t->GetTrackID());
      v.SetSeqNo(seq);
      v.SetPosition(at);
      t->AddVia(static_cast<const TBaseElecVia*>(&v));
    }
  }
  t->SetFigCount(t->GetFigCount());
  t->SetEndPoint(at);
  b.Track = t;

  // One object of each other kind that sits on a layer: the pour on 2 and the plane and free line
  // on 3. A swap must therefore move objects both ways, and removing layer 3 must spare the pour.
  TSmartCopper pour;
  pour.SetLayer(2);
  db.GetSmartCopperSystem().AddSmartCopper(&pour);
  TPCBSplitMixPlane plane;
  plane.SetLayer(3);
  plane.SetNetName("N");
  plane.SetNetId(b.Net->GetNetID());
  db.GetSplitMixPlaneSystem().AddPlane(&plane);
  TPCBLine line;
  line.SetLayer(3);
  line.SetNetID(0);
  db.FindNetById(0)->AddLine(&line, 0);
  return b;
}

std::vector<std::int32_t> SegLayers(const TTrack& t) {
  std::vector<std::int32_t> layers;
  for (std::int32_t i = 0; i < t.GetSegCount(); ++i) layers.push_back(t.GetSeg(i)->GetLayer());
  return layers;
}

// Something to undo, so that a cleared history shows.
void RecordSomething(TImgBrevanFrame& frame) {
  // Component 1 has to exist already, which is why the tests call MakeStackBoard before this.
  TPCBComponent* c = frame.GetDatabase()->GetComponentSystem().AllComponents()->GetComponent(1);
  frame.UndoLog->RecordComponentChange(c, 1);
}

TEST_F(FrameBoardSetupTest, SwappingTwoMidLayersMovesTheirObjectsAndDropsBlindViasAndTheHistory) {
  Frame->SetDocumentReady(1);
  TStackBoard b = MakeStackBoard(Db());
  RecordSomething(*Frame);
  ASSERT_GT(Frame->UndoLog->GetCommandCount(), 0);
  // Cleared after the board is built, so that the flag checked at the end can only come from the
  // layer stack command.
  Db().SetModified(0);
  // The script stands in for the user: it works the form's own handlers and returns the form's
  // result. The cast to a reference throws if the frame opens some other dialog.
  Frame->ExecDialog = [](QDialog& dialog) {
    auto& form = dynamic_cast<TLayerStackManagerForm&>(dialog);
    form.SelectRow(1);  // Mid1 (2) goes below Mid2 (3)
    form.MoveDownButtonClick();
    form.OkButtonClick();
    return form.result();
  };
  Frame->EditLayerStack(0);

  // The track is fetched again from its net by ID, so a track lost during the swap shows up as
  // null here.
  TTrack* t = b.Net->FindTrackByID(b.Track->GetTrackID());
  ASSERT_NE(t, nullptr);
  // The segments were on 2, 3 and 1; exchanging 2 and 3 gives 3, 2 and 1, and the top layer stays
  // as it was.
  EXPECT_EQ(SegLayers(*t), (std::vector<std::int32_t>{3, 2, 1}));
  ASSERT_EQ(t->GetViaCount(), 1);  // the blind via left the track, the through via stayed
  EXPECT_TRUE(t->GetVia(0)->IsThrough());
  EXPECT_EQ(Db().GetSmartCopperSystem().GetSmartCopper(0)->GetLayer(), 3);
  ASSERT_EQ(Db().GetSplitMixPlaneSystem().GetPlaneCount(), 1);
  EXPECT_EQ(Db().GetSplitMixPlaneSystem().GetPlane(0)->GetLayer(), 2);
  EXPECT_EQ(Db().FindNetById(0)->GetLine(0)->GetLayer(), 2);
  // The plane-net list lost the name of no net; the split-plane layer is now 2.
  EXPECT_EQ(Db().GetLayerStack().GetLayer(2)->GetNetCount(), 1);
  // The type belongs to the layer that moved, not to the number: type 4 was set on layer 3 and is
  // now found on 2, together with its net names.
  EXPECT_EQ(Db().GetLayerStack().GetLayer(2)->GetLayerType(), 4);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(Db().GetModified(), 1);
  const TRouteLayer* rule = Db().GetDesignRuleSet().GetRouteLayer(0);
  ASSERT_NE(rule, nullptr);
  // Four copper layers are enabled before and after the swap, so the routing rule must list four.
  EXPECT_EQ(rule->GetLayerCount(), 4);
}

TEST_F(FrameBoardSetupTest, RemovingALayerDeletesItsSegmentsPoursPlanesAndFreeCopper) {
  Frame->SetDocumentReady(1);
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scoped(&box);
  // The answer is queued before the command runs, since the question comes while the script is
  // working the form.
  box.Push(platform::MsgResult::OK);  // "Confirm Remove Layer Mid2"
  TStackBoard b = MakeStackBoard(Db());
  Frame->ExecDialog = [](QDialog& dialog) {
    auto& form = dynamic_cast<TLayerStackManagerForm&>(dialog);
    // Rows count from the top layer at 0, so row 2 is Mid2, which is layer 3.
    form.SelectRow(2);
    form.DeleteButtonClick();
    form.OkButtonClick();
    return form.result();
  };
  Frame->EditLayerStack(0);

  EXPECT_EQ(Db().GetLayerStack().GetLayer(3)->GetEnabled(), 0);
  // The removed segment was in the middle of the track, so every track the net now has is searched
  // instead of relying on b.Track.
  for (std::int32_t i = 0; i < b.Net->GetTrackCount(); ++i)
    for (std::int32_t layer : SegLayers(*b.Net->GetTrack(i))) EXPECT_NE(layer, 3);
  EXPECT_EQ(Db().GetSmartCopperSystem().GetSmartCopper(0)->GetLayer(), 2);
  EXPECT_EQ(Db().GetSplitMixPlaneSystem().GetPlaneCount(), 0);
  EXPECT_EQ(Db().FindNetById(0)->GetShapeCount(1), 0);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
}

TEST_F(FrameBoardSetupTest, OkWithoutChangesKeepsTheHistoryButStillPrunesAndRelinks) {
  Frame->SetDocumentReady(1);
  TStackBoard b = MakeStackBoard(Db());
  // The plane's net name no longer names a net: the plane goes.
  Db().GetSplitMixPlaneSystem().GetPlane(0)->SetNetName("GONE");
  RecordSomething(*Frame);
  // The count is kept for comparison, because here the history must survive unchanged, not be
  // emptied as it is after a swap or a removal.
  const std::int32_t history = Frame->UndoLog->GetCommandCount();
  Frame->ExecDialog = [](QDialog& dialog) {
    auto& form = dynamic_cast<TLayerStackManagerForm&>(dialog);
    form.OkButtonClick();
    return form.result();
  };
  Frame->EditLayerStack(0);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), history);
  // No layer moved, so the segments keep their layers and the blind via stays beside the through
  // via.
  EXPECT_EQ(SegLayers(*b.Track), (std::vector<std::int32_t>{2, 3, 1}));
  EXPECT_EQ(b.Track->GetViaCount(), 2);
  EXPECT_EQ(Db().GetLayerStack().GetLayer(3)->GetNetCount(), 1);  // "GONE" pruned
  EXPECT_EQ(Db().GetSplitMixPlaneSystem().GetPlaneCount(), 0);
}

TEST_F(FrameBoardSetupTest, DialogsMarkTheDocumentModifiedOnlyOnOk) {
  Frame->SetDocumentReady(1);
  struct TCase {
    const char* Name;
    std::function<void(TImgBrevanFrame&)> Run;
  };
  const std::vector<TCase> cases = {
      {"board options", [](TImgBrevanFrame& f) { f.EditBoardOptions(); }},
      {"layers and colours", [](TImgBrevanFrame& f) { f.EditLayersAndColors(); }},
      {"test points", [](TImgBrevanFrame& f) { f.SetupTestPoints(); }},
      {"layer stack", [](TImgBrevanFrame& f) { f.EditLayerStack(0); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Cancel is tried before OK for each command. The dialogs are never worked, only their result
    // is given, so the flag has to follow the result alone.
    for (int answer : {QDialog::Rejected, QDialog::Accepted}) {
      // Without this reset, the OK of one command would leave the flag at 1 and fail the Cancel
      // check of the next.
      Db().SetModified(0);
      Frame->ExecDialog = [answer](QDialog&) { return answer; };
      c.Run(*Frame);
      EXPECT_EQ(Db().GetModified(), answer == QDialog::Accepted ? 1 : 0);
    }
  }
}

}  // namespace
}  // namespace board
