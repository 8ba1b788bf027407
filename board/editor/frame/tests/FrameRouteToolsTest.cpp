// The via, route, line and connection tools of the frame, driven through the
// frame's API on small boards: vias put into segments, flying lines and copper
// and free vias, with the clearance test in the online check modes; a route
// with corners, a via and a layer change through the router as one undo group;
// the routing popup's items; Escape ending the tools; connections that create,
// join and merge nets with their undo groups and ECO records.

#include <cmath>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/router/PCBRouteModule.h"
#include "board/editor/router/RectModel.h"
#include "board/editor/router/RectModelSys.h"
#include "board/editor/router/RouteIntegrationData.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/DrawingLayer.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/rules/ElectricalRules.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/shapes/BasicLine.h"
#include "platform/qt/QtCanvas.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/TrackRecord.h"
#include "board/model/tracks/TrackSeg.h"
#include "board/model/tracks/tests/TrackFixtures.h"
#include "platform/MessageBox.h"

namespace board::testing {
namespace {

TPoint Mil(std::int32_t x, std::int32_t y) { return {x * kMil, y * kMil}; }

// The codes and group values of the undo log's commands from `from` on.
std::string Commands(const TCommandManger& log, std::int32_t from = 0) {
  std::string text;
  for (std::int32_t i = from; i < log.GetCommandCount(); ++i) {
    const TR_Command* c = log.GetCommand(i);
    text += (text.empty() ? "" : " ") + std::to_string(c->GetOperationCode()) + "/" +
            std::to_string(c->GetActionSize());
  }
  return text;
}

// A track's figures in number order: S segment (with its layer), V via, F flying line.
std::string Figures(const TTrack& t) {
  std::string text;
  for (std::int32_t n = 1; n <= t.GetStoredFigCount(); ++n) {
    if (const TTrackSeg* s = t.FindSegBySeqNo(n)) text += "S" + std::to_string(s->GetLayer());
    else if (t.FindViaBySeqNo(n) != nullptr) text += "V";
    else if (t.FindFlyBySeqNo(n) != nullptr) text += "F";
    else text += "?";
  }
  return text;
}

class RouteToolsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    TVia* style = Db().GetViaGroup().FindViaByID(1);
    style->ClearPans();
    style->AddPan(Shape(0, 40 * kMil, 40 * kMil));
    Db().GetDesignRuleSet().GetDefaultClearance()->SetGap(8 * kMil);
    Db().GetLayerStack().SetCurrentLayer(1);
    Frame->PCBiniData->SetOnlineDRCMode(0);
    Frame->PCBiniData->SetSnapToCenter(0);
  }

  TSingleNet* Net(const std::string& name) {
    TSingleNet* net = Db().GetNetSystem().AllNets()->AddNewNet();
    net->SetName(name);
    Db().ApplyRules();
    return net;
  }
  TSingleNet* NoNet() { return Db().FindNetById(0); }
  // A free pad of the board (its holder component gives it the next pad id).
  TElecPad* Pad(TSingleNet* net, TPoint at) {
    TPCBComponent* holder = Db().GetComponentSystem().FindComponentByID(0);
    EXPECT_NE(holder, nullptr);
    TElecPad pad;
    Place(pad, fp.pad, at, 0, 1);
    TElecPad* copy = holder->AddPadCopy(&pad);
    copy->SetComponentID(0);
    copy->SetNetID(net->GetNetID());
    copy->SetNetName(net->GetName());
    net->AddPad(copy);
    return copy;
  }
  // A straight route of the net on the layer through the points, from pad a to pad b.
  TTrack* Route(TSingleNet* net, TElecPad* a, TElecPad* b, const std::vector<TPoint>& points,
                std::int32_t layer = 1) {
    TTrack* t = net->AddNewTrack();
    t->ClearFigures();
    std::int32_t n = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      TTrackSeg s;
      s.SetSeqNo(++n);
      s.SetStartPoint(points[i]);
      s.SetEndPoint(points[i + 1]);
      s.SetLayer(layer);
      s.SetWidth(10 * kMil);
      t->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
    }
    Finish(*t, net, a, b, n, points.front(), points.back());
    return t;
  }
  // An unrouted connection of the net between two pads.
  TTrack* Fly(TSingleNet* net, TElecPad* a, TElecPad* b) {
    TTrack* t = net->AddNewTrack();
    t->ClearFigures();
    TSigFly f;
    f.SetSeqNo(1);
    f.SetStartPoint(a->GetPosition());
    f.SetEndPoint(b->GetPosition());
    t->AddFly(static_cast<const TBaseSigFly*>(&f));
    Finish(*t, net, a, b, 1, a->GetPosition(), b->GetPosition());
    return t;
  }
  void Finish(TTrack& t, TSingleNet* net, TElecPad* a, TElecPad* b, std::int32_t count, TPoint from, TPoint to) {
    t.SetFigCount(count);
    t.SetNetID(net->GetNetID());
    t.SetTrackID(t.GetTrackID());
    t.SetStartPad(a);
    t.SetEndPad(b);
    t.SetStartPoint(from);
    t.SetEndPoint(to);
    t.UpdateOutlines();
  }
  void At(TPoint p) { Frame->CursorPoint = p; }
  TCommandManger& Undo() { return *Frame->UndoLog; }

  FootprintPad fp{{0, 0}, 60 * kMil, 60 * kMil, kPanRound};
};

// ---- vias ----

TEST_F(RouteToolsTest, ViaOnNothingIsAFreeViaOfNoNet) {
  Frame->StartVia(0);
  ASSERT_EQ(Frame->PlaceTool, PlaceVia);
  At(Mil(500, 500));
  Frame->PlaceViaClick();
  const TTrack* free = NoNet()->FindTrackByID(0);
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(Figures(*free), "V");
  EXPECT_EQ(free->FindViaBySeqNo(1)->GetPosition(), Mil(500, 500));
  EXPECT_EQ(free->FindViaBySeqNo(1)->GetNetName(), "No Net");
  // The first comes with No Net as it was before the track that holds it, one action.
  EXPECT_EQ(Commands(Undo()), "139/2 48/2");
  // A second free via goes to the same track with the next number.
  At(Mil(700, 500));
  Frame->PlaceViaClick();
  EXPECT_EQ(Figures(*free), "VV");
  EXPECT_EQ(Commands(Undo()), "139/2 48/2 48/1");
}

TEST_F(RouteToolsTest, ViaSplitsASegmentAsOneGroupOfFour) {
  TSingleNet* net = Net("SIG");
  TElecPad* a = Pad(net, Mil(0, 0));
  TElecPad* b = Pad(net, Mil(400, 0));
  TTrack* t = Route(net, a, b, {Mil(0, 0), Mil(400, 0)});
  Frame->StartVia(0);
  At(Mil(200, 3));  // a click off the centre line lands on its foot
  Frame->PlaceViaClick();
  EXPECT_EQ(Figures(*t), "S1VS1");
  EXPECT_EQ(t->FindViaBySeqNo(2)->GetPosition(), Mil(200, 0));
  EXPECT_EQ(t->FindSegBySeqNo(1)->GetEndPoint(), Mil(200, 0));
  EXPECT_EQ(t->FindSegBySeqNo(3)->GetStartPoint(), Mil(200, 0));
  EXPECT_EQ(t->FindSegBySeqNo(3)->GetEndPoint(), Mil(400, 0));
  EXPECT_EQ(Commands(Undo()), "144/4 146/4 48/4 47/4");
}

TEST_F(RouteToolsTest, ViaNearTheStartOfAnArcGoesOnItsStartPoint) {
  TSingleNet* net = Net("SIG");
  TElecPad* a = Pad(net, Mil(200, 0));
  TElecPad* b = Pad(net, Mil(0, 200));
  TTrack* t = net->AddNewTrack();
  t->ClearFigures();
  TTrackSeg arc;
  arc.SetSeqNo(1);
  arc.SetIsArc(1);
  arc.SetArcCenter(Mil(0, 0));
  arc.SetRadius(200 * kMil);
  arc.SetStartPoint(Mil(200, 0));
  arc.SetEndPoint(Mil(0, 200));
  arc.SetLayer(1);
  arc.SetWidth(10 * kMil);
  t->AddSeg(static_cast<const TBaseTrackSeg*>(&arc));
  Finish(*t, net, a, b, 1, Mil(200, 0), Mil(0, 200));
  Frame->StartVia(0);
  At({200 * kMil - 3000, 5000});  // within a mil of the start
  Frame->PlaceViaClick();
  EXPECT_EQ(Figures(*t), "VS1");
  EXPECT_EQ(t->FindViaBySeqNo(1)->GetPosition(), Mil(200, 0));
  EXPECT_EQ(Commands(Undo()), "144/2 48/2");
}

TEST_F(RouteToolsTest, ViaSplitsAFlyingLineAndRecordsNothingForARecordedTrack) {
  for (const bool recorded : {false, true}) {
    SCOPED_TRACE(recorded);
    TearDown();
    SetUp();
    TSingleNet* net = Net("SIG");
    TElecPad* a = Pad(net, Mil(0, 0));
    TElecPad* b = Pad(net, Mil(400, 0));
    TTrack* t = Fly(net, a, b);
    if (recorded) Undo().RecordTrack(t, 1);
    const std::int32_t before = Undo().GetCommandCount();
    Frame->StartVia(0);
    At(Mil(150, 0));
    Frame->PlaceViaClick();
    EXPECT_EQ(Figures(*t), "FVF");
    EXPECT_EQ(t->FindFlyBySeqNo(1)->GetEndPoint(), Mil(150, 0));
    EXPECT_EQ(t->FindFlyBySeqNo(3)->GetStartPoint(), Mil(150, 0));
    EXPECT_EQ(Commands(Undo(), before), recorded ? "" : "145/3 48/3 43/3");
  }
}

// A via put into a segment of one net must keep the clearance to another net's
// track segment nearby (the via is 40 mil across, the segments 10 mil wide, the
// clearance 8 mil): refused in "Prevent Errors" and "Warn Errors" when too close,
// placed otherwise.
TEST_F(RouteToolsTest, ViaKeepsItsClearanceToOtherNetsSegments) {
  struct Case {
    std::int32_t otherY;  // mils from the routed segment
    std::uint8_t mode;
    bool placed;
  };
  const Case cases[] = {
      {30, 0, false}, {30, 1, false}, {30, 2, true}, {30, 3, true},  // 5 mil gap
      {34, 0, true},                                                  // 9 mil gap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.otherY << " mil, mode " << int(c.mode));
    TearDown();
    SetUp();
    Frame->PCBiniData->SetOnlineDRCMode(c.mode);
    TSingleNet* net = Net("SIG");
    TSingleNet* other = Net("GND");
    TTrack* t = Route(net, Pad(net, Mil(0, 0)), Pad(net, Mil(400, 0)), {Mil(0, 0), Mil(400, 0)});
    TTrack* foreign =
        Route(other, Pad(other, Mil(0, 200)), Pad(other, Mil(400, 200)), {Mil(100, c.otherY), Mil(300, c.otherY)});
    Frame->StartVia(0);
    At(Mil(200, 0));
    Frame->PlaceViaClick();
    EXPECT_EQ(Figures(*t), c.placed ? "S1VS1" : "S1");
    EXPECT_EQ(Figures(*foreign), "S1");
    // Independent of the tool: the gap between the via's copper (a 20 mil radius
    // about its centre) and the foreign segment's edge.
    if (c.placed && c.mode <= 1) {
      const TPoint v = t->FindViaBySeqNo(2)->GetPosition();
      const double gap = std::abs(c.otherY * double(kMil) - v.Y) - 20 * kMil - 5 * kMil;
      EXPECT_GT(gap, 8 * kMil);
    }
  }
}

TEST_F(RouteToolsTest, ViaOnCopperStartsAViaTrackThatEscapeJoinsToTheNextPad) {
  TSingleNet* net = Net("SIG");
  TElecPad* a = Pad(net, Mil(0, 0));
  TElecPad* b = Pad(net, Mil(600, 0));
  TPCBLine line;
  line.SetLayer(1);
  line.SetStartPoint(Mil(200, 200));
  line.SetEndPoint(Mil(400, 200));
  line.SetWidth(20 * kMil);
  line.SetNetID(net->GetNetID());
  net->AddLine(&line, 0);
  net->UpdateCopperOutlines();
  const std::int32_t tracks = net->GetTrackCount();
  Frame->StartVia(0);
  At(Mil(210, 200));
  Frame->PlaceViaClick();
  ASSERT_NE(Frame->ViaTrack, nullptr);
  EXPECT_EQ(Frame->ViaTrack->GetStartPad(), a);
  EXPECT_EQ(Figures(*Frame->ViaTrack), "FV");
  At(Mil(390, 200));
  Frame->PlaceViaClick();
  EXPECT_EQ(Figures(*Frame->ViaTrack), "FVFV");
  EXPECT_EQ(Undo().GetCommandCount(), 0);  // nothing recorded until the track is finished
  Frame->CancelCurrentTool();
  EXPECT_EQ(Frame->ViaTrack, nullptr);
  EXPECT_EQ(Frame->PlaceTool, 0);
  ASSERT_EQ(net->GetTrackCount(), tracks + 1);
  const TTrack* added = net->GetTrack(net->GetTrackCount() - 1);
  EXPECT_EQ(Figures(*added), "FVFVF");
  EXPECT_EQ(added->GetEndPad(), b);
  EXPECT_EQ(Commands(Undo()), "41/1");
}

// Poured copper of a net takes a via into that net like a copper primitive does;
// the same click on a pour of no net leaves a free via.
TEST_F(RouteToolsTest, ViaOnPouredCopperTakesThePoursNet) {
  TSingleNet* gnd = Net("GND");
  TElecPad* a = Pad(gnd, Mil(0, 0));
  TElecPad* b = Pad(gnd, Mil(900, 0));
  for (const std::int32_t netId : {gnd->GetNetID(), 0}) {
    SCOPED_TRACE(netId);
    TSmartCopperSystem& pours = Db().GetSmartCopperSystem();
    while (pours.GetSmartCopperCount() > 0) pours.DeleteSmartCopper(pours.GetSmartCopper(0)->GetId());
    Undo().Clear();
    TSmartCopper pour;
    pour.SetLayer(1);
    pour.SetNetId(netId);
    pours.AddSmartCopper(&pour);
    TSmartCopper* added = pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
    // One poured piece: a square with one hatch line across it at y = 300 mil.
    TSmallCopper piece;
    const TPoint corners[] = {Mil(100, 100), Mil(500, 100), Mil(500, 500), Mil(100, 500)};
    for (int i = 0; i < 5; ++i) {
      TBasicLine element;
      element.SetStartPoint(i < 4 ? corners[i] : Mil(100, 300));
      element.SetEndPoint(i < 4 ? corners[(i + 1) % 4] : Mil(500, 300));
      piece.AddLine(&element);
    }
    added->AddSmallCopper(&piece);
    added->UpdateNumbers();
    const std::int32_t tracks = gnd->GetTrackCount();
    Frame->StartVia(0);
    At(netId != 0 ? Mil(300, 300) : Mil(150, 300));  // clear of the first case's via
    Frame->PlaceViaClick();
    if (netId == 0) {
      EXPECT_EQ(Frame->ViaTrack, nullptr);
      EXPECT_EQ(Commands(Undo()), "139/2 48/2") << "a free via of No Net, the first";
      Frame->CancelCurrentTool();
      continue;
    }
    ASSERT_NE(Frame->ViaTrack, nullptr);
    EXPECT_EQ(Frame->ViaTrack->GetNetID(), gnd->GetNetID());
    EXPECT_EQ(Frame->ViaTrack->GetStartPad(), a);
    Frame->CancelCurrentTool();
    ASSERT_EQ(gnd->GetTrackCount(), tracks + 1);
    const TTrack* joined = gnd->GetTrack(gnd->GetTrackCount() - 1);
    EXPECT_EQ(Figures(*joined), "FVF");
    EXPECT_EQ(joined->GetEndPad(), b);
    EXPECT_EQ(Commands(Undo()), "41/1");
  }
}

// ---- routes ----

TEST_F(RouteToolsTest, RouteWithCornersViaAndLayerChangeIsOneUndoGroup) {
  TSingleNet* net = Net("SIG");
  TElecPad* a = Pad(net, Mil(0, 0));
  TElecPad* b = Pad(net, Mil(400, 200));
  Fly(net, a, b);
  Frame->StartRouteTool(RouteManual, 0);
  ASSERT_EQ(Frame->PlaceTool, RouteManual);
  EXPECT_EQ(Frame->PolygonCrossed, 1);
  At(Mil(0, 0));
  Frame->RouteClick(false);
  ASSERT_EQ(Frame->FirstPointTaken, 1);
  EXPECT_EQ(Frame->LayerChangeAllowed, 0);
  EXPECT_EQ(Frame->RouteModule->GetNet(), net);
  Frame->Orthogonal1Click();
  At(Mil(200, 0));
  Frame->MoveRoute();
  Frame->AddCornerClick();
  EXPECT_EQ(Frame->FirstPointTaken, 1);
  Frame->AddVia1Click();
  EXPECT_EQ(Db().GetLayerStack().GetCurrentLayerCode(), 48);
  At(Mil(200, 200));
  Frame->MoveRoute();
  Frame->AddCornerClick();
  // Back to the top layer, where the target pad has its copper.
  Frame->AddVia1Click();
  EXPECT_EQ(Db().GetLayerStack().GetCurrentLayerCode(), 1);
  At(Mil(400, 200));
  Frame->MoveRoute();
  Frame->AddCornerClick();
  if (Frame->FirstPointTaken == 1) {
    Frame->MoveRoute();
    Frame->AddCornerClick();
  }
  ASSERT_EQ(Frame->FirstPointTaken, 0) << Figures(*Frame->RouteModule->GetTrack()) << " anchor "
                                       << Frame->RouteModule->GetAnchor().X << "," << Frame->RouteModule->GetAnchor().Y;
  EXPECT_EQ(Frame->LayerChangeAllowed, 1);
  EXPECT_EQ(Frame->PlaceTool, RouteManual);  // the tool stays for the next route
  // The connection holds copper on both layers joined by a via, and no flying line.
  ASSERT_EQ(net->GetTrackCount(), 1);
  const TTrack* t = net->GetTrack(0);
  const std::string figures = Figures(*t);
  EXPECT_EQ(figures.find('F'), std::string::npos) << figures;
  EXPECT_NE(figures.find("S1"), std::string::npos) << figures;
  EXPECT_NE(figures.find("VS48"), std::string::npos) << figures;
  EXPECT_NE(figures.find("S48V"), std::string::npos) << figures;
  EXPECT_EQ(t->GetStartPad(), a);
  EXPECT_EQ(t->GetEndPad(), b);
  // One group: every command carries the number of commands.
  const std::int32_t n = Undo().GetCommandCount();
  ASSERT_GT(n, 0);
  for (std::int32_t i = 0; i < n; ++i) EXPECT_EQ(Undo().GetCommand(i)->GetActionSize(), n);
  // One undo puts the flying line back; redo brings the route again.
  Frame->Cancel1Click();
  Frame->Undo();
  ASSERT_EQ(net->GetTrackCount(), 1);
  EXPECT_EQ(Figures(*net->GetTrack(0)), "F");
  Frame->Redo();
  ASSERT_EQ(net->GetTrackCount(), 1);
  EXPECT_EQ(Figures(*net->GetTrack(0)), figures);
}

TEST_F(RouteToolsTest, RouteStartsOnAPadOfAnotherLayerAndNeedsSomethingUnderTheCursor) {
  TSingleNet* net = Net("SIG");
  TElecPad* a = Pad(net, Mil(0, 0));
  Fly(net, a, Pad(net, Mil(400, 0)));
  Frame->StartRouteTool(RouteManual, 0);
  At(Mil(200, 300));
  Frame->RouteClick(false);
  EXPECT_EQ(Frame->FirstPointTaken, 0);  // empty board under the cursor
  Db().GetLayerStack().SetCurrentLayer(48);
  At(Mil(0, 0));
  Frame->RouteClick(false);
  EXPECT_EQ(Frame->FirstPointTaken, 1);
  EXPECT_EQ(Frame->SelectDatabase->GetObjectCount(), 0);  // the picked pad was let go
}

TEST_F(RouteToolsTest, RoutePopupItems) {
  TSingleNet* net = Net("SIG");
  Fly(net, Pad(net, Mil(0, 0)), Pad(net, Mil(400, 400)));
  Frame->StartRouteTool(RouteManual, 0);
  At(Mil(0, 0));
  Frame->RouteClick(false);
  ASSERT_EQ(Frame->FirstPointTaken, 1);
  TPopupMenu& menu = Frame->TrackMenuItems;
  TLayerStack& stack = Db().GetLayerStack();

  // Layer Toggle: top to the next layer in use (only 48 here), bottom to top.
  Frame->LayerToggle1Click();
  EXPECT_EQ(stack.GetCurrentLayerCode(), 48);
  Frame->LayerToggle1Click();
  EXPECT_EQ(stack.GetCurrentLayerCode(), 1);

  // Width: the dialog's width is taken within the net's rule range, refused
  // silently outside it in "Prevent Errors", taken in "Ignore Errors".
  std::int32_t answer = 0;
  Frame->AskRouteWidth = [&](const TSingleNet*, std::int32_t& w) {
    w = answer;
    return true;
  };
  const std::int32_t width = Frame->RouteModule->GetWidth();
  answer = 1;  // below every width rule
  Frame->Width1Click();
  EXPECT_EQ(Frame->RouteModule->GetWidth(), width);
  Frame->PCBiniData->SetOnlineDRCMode(2);
  Frame->Width1Click();
  EXPECT_EQ(Frame->RouteModule->GetWidth(), 1);
  Frame->PCBiniData->SetOnlineDRCMode(0);

  // Layer...: with layers 1 and 48 in use the number after the last layer in
  // use means the bottom layer; a larger one does nothing.
  std::int32_t shown = -1, chosen = 0;
  Frame->AskRouteLayer = [&](std::int32_t& layer) {
    shown = layer;
    layer = chosen;
    return true;
  };
  chosen = 2;
  Frame->Layer1Click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(stack.GetCurrentLayerCode(), 48);
  chosen = 3;
  Frame->Layer1Click();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(stack.GetCurrentLayerCode(), 48);
  chosen = 1;
  Frame->Layer1Click();
  EXPECT_EQ(stack.GetCurrentLayerCode(), 1);

  // Via Type...: the rule's current style becomes the dialog's choice.
  std::int32_t offered = 0;
  Frame->AskViaType = [&](const std::vector<TVia*>& styles, std::int32_t& current) {
    offered = static_cast<std::int32_t>(styles.size());
    current = 1;
  };
  Frame->ViaType1Click();
  EXPECT_GE(offered, 1);

  // Ignore Online DRC toggles between "Ignore Errors" and "Prevent Errors".
  Frame->IgnoreOnlineDRCClick();
  EXPECT_EQ(Frame->PCBiniData->GetOnlineDRCMode(), 2);
  EXPECT_TRUE(menu.Item("IgnoreOnlineDRC").Checked);
  Frame->IgnoreOnlineDRCClick();
  EXPECT_EQ(Frame->PCBiniData->GetOnlineDRCMode(), 0);

  // Angle modes check one item; Arc only when the router takes it.
  Frame->AnyAngle1Click();
  EXPECT_TRUE(menu.Item("AnyAngle1").Checked);
  EXPECT_FALSE(menu.Item("Orthogonal1").Checked);
  EXPECT_EQ(Frame->RouteModule->GetCornerMode(), 3);
  Frame->Arc1Click();
  EXPECT_TRUE(menu.Item("Arc1").Checked);
  EXPECT_FALSE(menu.Item("AnyAngle1").Checked);
  EXPECT_EQ(Frame->CornerMode, 4);
  Frame->Diagonal1Click();
  EXPECT_TRUE(menu.Item("Diagonal1").Checked);

  // Suspend modes check one item, with or without a route.
  Frame->SuspendViaClick();
  EXPECT_TRUE(menu.Item("SuspendVia").Checked);
  Frame->SuspendNoViaClick();
  EXPECT_TRUE(menu.Item("SuspendNoVia").Checked);
  EXPECT_FALSE(menu.Item("SuspendVia").Checked);

  // Ignore Teardrop toggles its mark.
  const bool teardrop = menu.Item("IgnoreTeardrop1").Checked;
  Frame->IgnoreTeardrop1Click();
  EXPECT_NE(menu.Item("IgnoreTeardrop1").Checked, teardrop);

  // Backup takes the last leg back.
  At(Mil(200, 200));
  Frame->MoveRoute();
  Frame->AddCornerClick();
  const std::int32_t figures = Frame->RouteModule->GetTrack()->GetFigCount();
  Frame->Backup1Click();
  EXPECT_LT(Frame->RouteModule->GetTrack()->GetFigCount(), figures);

  // Cancel ends the route and the tool.
  Frame->Cancel1Click();
  EXPECT_EQ(Frame->PlaceTool, 0);
  EXPECT_EQ(Frame->FirstPointTaken, 0);
  EXPECT_EQ(Frame->PolygonCrossed, 0);
  EXPECT_FALSE(Frame->RouteModule->IsActive());
  EXPECT_EQ(Undo().GetCommandCount(), 0);
}

TEST_F(RouteToolsTest, TrackPopupCompleteAndSuspendEndTheRoute) {
  for (const bool suspend : {false, true}) {
    SCOPED_TRACE(suspend);
    TearDown();
    SetUp();
    TSingleNet* net = Net("SIG");
    Fly(net, Pad(net, Mil(0, 0)), Pad(net, Mil(300, 0)));
    Frame->StartRouteTool(RouteManual, 0);
    At(Mil(0, 0));
    Frame->RouteClick(false);
    At(Mil(300, 0));
    Frame->MoveRoute();
    // The track popup's item, as the user picks it.
    QAction* item = Frame->TrackMenu->findChild<QAction*>(suspend ? "Suspend1" : "Complete1");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(Frame->FirstPointTaken, 0);
    EXPECT_EQ(Frame->LayerChangeAllowed, 1);
    EXPECT_FALSE(Frame->RouteModule->IsActive());
  }
}

TEST_F(RouteToolsTest, DynamicRouteOnlyInPreventErrorsAndSmoothWithoutTracksRecordsNothing) {
  TSingleNet* net = Net("SIG");
  Fly(net, Pad(net, Mil(0, 0)), Pad(net, Mil(300, 0)));
  Frame->PCBiniData->SetOnlineDRCMode(1);
  Frame->DynamicRoute1Click();
  EXPECT_EQ(Frame->PlaceTool, 0);
  Frame->PCBiniData->SetOnlineDRCMode(0);
  Frame->LastPickPoint = Mil(0, 0);
  Frame->DynamicRoute1Click();
  EXPECT_EQ(Frame->PlaceTool, RouteDynamic);
  Frame->UpdateTrackMenuChecks();
  EXPECT_FALSE(Frame->TrackMenuItems.Item("IgnoreOnlineDRC").Visible);
  // Arc is refused in dynamic routing.
  Frame->Arc1Click();
  EXPECT_FALSE(Frame->TrackMenuItems.Item("Arc1").Checked);
  Frame->Cancel3Click();
  EXPECT_EQ(Frame->PlaceTool, 0);

  Frame->Smooth1Click();
  EXPECT_EQ(Undo().GetCommandCount(), 0);
}

TEST_F(RouteToolsTest, SnapPointOfACornerIsThePadCentreOfTheRoutedNet) {
  Frame->PCBiniData->SetSnapToCenter(1);
  TSingleNet* net = Net("SIG");
  Fly(net, Pad(net, Mil(0, 0)), Pad(net, Mil(300, 0)));
  Frame->StartRouteTool(RouteManual, 0);
  At(Mil(0, 0));
  Frame->RouteClick(false);
  TPoint p = Mil(310, 10);
  Frame->FindRouteSnapPoint(p);
  EXPECT_EQ(p, Mil(300, 0));
  TPoint away = Mil(150, 150);
  Frame->FindRouteSnapPoint(away);
  EXPECT_EQ(away, Mil(150, 150));
}

TEST_F(RouteToolsTest, LineToolTurnsTheOnlineCheckOff) {
  Frame->StartLine();
  ASSERT_EQ(Frame->PlaceTool, PlaceLine);
  At(Mil(0, 0));
  Frame->PlaceLineClick();
  EXPECT_EQ(Frame->FirstPointTaken, 1);
  EXPECT_EQ(Frame->PCBiniData->GetOnlineDRCMode(), 3);
  At(Mil(100, 0));
  Frame->MoveRoute();
  Frame->PlaceLineClick();
  EXPECT_GE(Frame->RouteModule->GetTrack()->GetSegCount(), 1);
}

// The line tool's route becomes free lines when the tool ends: one line per
// drawn segment, one undo group of them all; on a copper layer of no net they
// go to "No Net" as copper lines, on an overlay into the free primitives.
TEST_F(RouteToolsTest, LineToolTurnsItsRouteIntoLinesAtTheEnd) {
  struct Case {
    std::int32_t Layer;
    const char* Recorded;
  };
  const std::vector<TPoint> corners = {Mil(0, 0), Mil(300, 0), Mil(300, 300), Mil(600, 300)};
  for (const Case& c : {Case{69, "1/3 1/3 1/3"}, Case{1, "55/3 55/3 55/3"}}) {
    SCOPED_TRACE(c.Layer);
    Undo().Clear();
    Db().GetLayerStack().SetCurrentLayer(c.Layer);
    const std::int32_t freeBefore = Db().GetLineCount();
    const std::int32_t copperBefore = NoNet()->GetShapeCount(1);
    Frame->StartLine();
    ASSERT_EQ(Frame->PlaceTool, PlaceLine);
    Frame->CornerMode = 1;
    for (const TPoint p : corners) {
      At(p);
      Frame->MoveRoute();
      Frame->PlaceLineClick();
    }
    EXPECT_EQ(Undo().GetCommandCount(), 0) << "nothing is recorded while the line is drawn";
    Frame->CancelCurrentTool();
    EXPECT_EQ(Frame->PlaceTool, 0);
    EXPECT_EQ(Commands(Undo()), c.Recorded);
    const bool copper = c.Layer == 1;
    ASSERT_EQ(copper ? NoNet()->GetShapeCount(1) - copperBefore : Db().GetLineCount() - freeBefore, 3);
    for (std::int32_t i = 0; i < 3; ++i) {
      const TPCBLine* line =
          copper ? NoNet()->GetLine(copperBefore + i) : Db().GetLine(freeBefore + i);
      EXPECT_EQ(line->GetLayer(), c.Layer);
      EXPECT_EQ(line->GetStartPoint(), corners[i]);
      EXPECT_EQ(line->GetEndPoint(), corners[i + 1]);
    }
    // One Undo takes all three back.
    Frame->Undo();
    EXPECT_EQ(copper ? NoNet()->GetShapeCount(1) - copperBefore : Db().GetLineCount() - freeBefore, 0);
  }
}

TEST_F(RouteToolsTest, EscapeEndsAnIdleRouteToolButNotARouteUnderWay) {
  TSingleNet* net = Net("SIG");
  Fly(net, Pad(net, Mil(0, 0)), Pad(net, Mil(300, 0)));
  Frame->StartRouteTool(RouteManual, 0);
  At(Mil(0, 0));
  Frame->RouteClick(false);
  Frame->CancelCurrentTool();
  EXPECT_EQ(Frame->PlaceTool, RouteManual);  // the track popup's Cancel ends a route
  Frame->Cancel1Click();
  Frame->StartRouteTool(RouteManual, 0);
  Frame->CancelCurrentTool();
  EXPECT_EQ(Frame->PlaceTool, 0);
}

// The log answers whether a track is recorded from counts it keeps with its
// commands; they must give what a walk of the log gives, after every edit,
// undo, redo and edit that drops the undone part, for the tracks on the board
// and the tracks the log holds copies of.
TEST_F(RouteToolsTest, TheLogsKnowTheTracksTheyRecordedAsAWalkOfThemDoes) {
  const auto walk = [](const TCommandManger& log, std::int32_t netID, std::int32_t trackID) {
    for (std::int32_t i = 0; i < log.GetCommandCount(); ++i) {
      const TR_Command* c = log.GetCommand(i);
      if (c->GetOperationCode() == 53 && c->GetTrack() != nullptr && c->GetTrack()->GetNetID() == netID &&
          c->GetTrack()->GetTrackID() == trackID)
        return true;
      if (c->GetOperationCode() == 51 && c->GetTrackEnds() != nullptr && c->GetTrackEnds()->GetNetID() == netID &&
          c->GetTrackEnds()->GetTrackID() == trackID)
        return true;
    }
    return false;
  };
  std::int32_t recordedSeen = 0;
  const auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    for (const TCommandManger* log : {Frame->UndoLog.get(), Frame->PendingLog.get()}) {
      std::vector<std::pair<std::int32_t, std::int32_t>> asked;
      TNetClass* all = Db().GetNetSystem().AllNets();
      for (std::int32_t n = 0; n < all->GetNetCount(); ++n)
        for (std::int32_t t = 0; t < all->GetNet(n)->GetTrackCount(); ++t)
          asked.emplace_back(all->GetNet(n)->GetNetID(), all->GetNet(n)->GetTrack(t)->GetTrackID());
      for (std::int32_t i = 0; i < log->GetCommandCount(); ++i)
        if (const TTrack* copy = log->GetCommand(i)->GetTrack()) asked.emplace_back(copy->GetNetID(), copy->GetTrackID());
      for (const auto& [netID, trackID] : asked) {
        TTrack probe(kEmptyTrack);
        probe.SetNetID(netID);
        probe.SetTrackID(trackID);
        const bool recorded = walk(*log, netID, trackID);
        EXPECT_EQ(log->IsTrackRecorded(&probe), recorded) << "net " << netID << " track " << trackID;
        recordedSeen += recorded ? 1 : 0;
      }
    }
  };
  TSingleNet* net = Net("SIG");
  TElecPad* a = Pad(net, Mil(0, 0));
  TElecPad* b = Pad(net, Mil(400, 0));
  TElecPad* c = Pad(net, Mil(0, 300));
  TElecPad* d = Pad(net, Mil(400, 300));
  Fly(net, a, b);
  TTrack* routed = Route(net, c, d, {Mil(0, 300), Mil(400, 300)});
  // A route of the flying line, taken back and applied again.
  Frame->StartRouteTool(RouteManual, 0);
  At(Mil(0, 0));
  Frame->RouteClick(false);
  At(Mil(400, 0));
  Frame->MoveRoute();
  Frame->AddCornerClick();
  if (Frame->FirstPointTaken == 1) {
    Frame->MoveRoute();
    Frame->AddCornerClick();
  }
  Frame->Cancel1Click();
  check("route");
  Frame->Undo();
  check("route undone");
  Frame->Redo();
  check("route redone");
  // A whole copy and an ends record of the routed track, then a via into it.
  Undo().RecordTrack(routed, 1);
  Undo().RecordTrackEnds(routed, 1);
  check("recorded");
  Frame->StartVia(0);
  At(Mil(200, 300));
  Frame->PlaceViaClick();
  Frame->CancelCurrentTool();
  check("via");
  for (int i = 0; i < 3; ++i) Frame->Undo();
  ASSERT_TRUE(Undo().GetCanRedo());
  check("three undos");
  // An edit after the undos drops the undone commands with their counts.
  Frame->StartVia(0);
  At(Mil(100, 300));
  Frame->PlaceViaClick();
  Frame->CancelCurrentTool();
  check("via after the undos");
  // A deleted connection comes back by undo and goes again by redo.
  Frame->PendingLog->RecordTrackDeleted(routed, 1);
  Frame->PendingLog->RecordTrack(routed, 1);
  check("pending");
  const std::int32_t routedId = routed->GetTrackID();
  net->DeleteTrackByID(routedId);
  Frame->CommitPendingLog(*Frame->PendingLog, *Frame->UndoLog);
  check("deleted");
  Frame->Undo();
  check("delete undone");
  Frame->Redo();
  check("delete redone");
  Frame->UndoLog->Clear();
  check("cleared");
  EXPECT_GT(recordedSeen, 0) << "no step recorded a track";
}

// ---- connections ----

class ConnectionTest : public RouteToolsTest {
 protected:
  void SetUp() override {
    RouteToolsTest::SetUp();
    Eco = Folder.Folder() + "brevan.eco";
    std::ofstream(Eco) << "";
    Frame->EcoLog->SetEcoFileName(Eco);
    Frame->AskNewNet = [](TSingleNet*) {};
  }
  void Connect(TElecPad* from, TElecPad* to) {
    At(from->GetPosition());
    Frame->ConnectionClick();
    At(to->GetPosition());
    Frame->ConnectionClick();
  }
  std::string EcoText() const {
    std::ifstream in(Eco, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string Eco;
};

TEST_F(ConnectionTest, TwoFreePadsMakeANewNetAndTheChainGoesOn) {
  TElecPad* p1 = Pad(NoNet(), Mil(0, 0));
  TElecPad* p2 = Pad(NoNet(), Mil(200, 0));
  TElecPad* p3 = Pad(NoNet(), Mil(400, 0));
  Frame->StartConnection();
  ASSERT_EQ(Frame->PlaceTool, PlaceConnection);
  Connect(p1, p2);
  TSingleNet* net = Db().GetNetSystem().AllNets()->FindNetByName("NewNet0");
  ASSERT_NE(net, nullptr);
  EXPECT_EQ(p1->GetNetID(), net->GetNetID());
  EXPECT_EQ(p2->GetNetID(), net->GetNetID());
  EXPECT_EQ(Commands(Undo()), "114/2 41/2");
  EXPECT_EQ(Frame->ConnectionTrack->GetStartPad(), p2);  // ready for the next pad
  At(p3->GetPosition());
  Frame->ConnectionClick();  // 2 to 3: the free pad joins the net
  EXPECT_EQ(p3->GetNetID(), net->GetNetID());
  EXPECT_EQ(Commands(Undo()), "114/2 41/2 112/2 41/2");
  ASSERT_EQ(net->GetTrackCount(), 2);
  EXPECT_EQ(net->GetTrack(0)->GetStartPad(), p1);
  EXPECT_EQ(net->GetTrack(0)->GetEndPad(), p2);
  EXPECT_EQ(net->GetTrack(1)->GetStartPad(), p2);
  EXPECT_EQ(net->GetTrack(1)->GetEndPad(), p3);
  EXPECT_NE(EcoText().find("NewNet0"), std::string::npos);
  // A name in use moves the next new net on to the first free number.
  TElecPad* p4 = Pad(NoNet(), Mil(0, 300));
  TElecPad* p5 = Pad(NoNet(), Mil(200, 300));
  Frame->CancelConnectionTool();
  Connect(p4, p5);
  EXPECT_NE(Db().GetNetSystem().AllNets()->FindNetByName("NewNet1"), nullptr);
  // Each connection is one undo: the last made NewNet1, the two before it
  // joined pad 3 and made NewNet0.
  Frame->CancelConnectionTool();
  Frame->CancelConnectionTool();
  ASSERT_EQ(Frame->PlaceTool, 0);
  Frame->Undo();
  EXPECT_EQ(Db().GetNetSystem().AllNets()->FindNetByName("NewNet1"), nullptr);
  EXPECT_EQ(p4->GetNetID(), 0);
  Frame->Undo();
  EXPECT_EQ(p3->GetNetID(), 0);
  EXPECT_EQ(net->GetTrackCount(), 1);
  Frame->Undo();
  EXPECT_EQ(Db().GetNetSystem().AllNets()->FindNetByName("NewNet0"), nullptr);
  EXPECT_EQ(p1->GetNetID(), 0);
  EXPECT_EQ(p2->GetNetID(), 0);
}

TEST_F(ConnectionTest, FreePadJoinsANetAndSamePadOrSameNetDoNothing) {
  TSingleNet* vcc = Net("VCC");
  TElecPad* v1 = Pad(vcc, Mil(0, 0));
  TElecPad* v2 = Pad(vcc, Mil(200, 0));
  TElecPad* free = Pad(NoNet(), Mil(400, 0));
  Frame->StartConnection();
  Connect(free, free);
  EXPECT_EQ(Undo().GetCommandCount(), 0);
  Connect(free, v1);  // the first click continues from the free pad
  EXPECT_EQ(free->GetNetID(), vcc->GetNetID());
  EXPECT_EQ(Commands(Undo()), "112/2 41/2");
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  Frame->CancelConnectionTool();
  Connect(v1, v2);
  ASSERT_EQ(box.Asked().size(), 1u);
  EXPECT_EQ(box.Asked()[0].Text, "Pin Pair already exists, Add Pin Pair Command UnSuccessful");
  EXPECT_EQ(Commands(Undo()), "112/2 41/2");
}

TEST_F(ConnectionTest, MergingTwoNetsIsOneGroupAndTheAbsorbedNetGoes) {
  TSingleNet* vcc = Net("VCC");
  TSingleNet* gnd = Net("GND");
  TElecPad* v1 = Pad(vcc, Mil(0, 0));
  TElecPad* g1 = Pad(gnd, Mil(200, 0));
  TElecPad* g2 = Pad(gnd, Mil(400, 0));
  Fly(gnd, g1, g2);
  TPCBLine line;
  line.SetLayer(1);
  line.SetStartPoint(Mil(200, 100));
  line.SetEndPoint(Mil(300, 100));
  line.SetWidth(10 * kMil);
  line.SetNetID(gnd->GetNetID());
  gnd->AddLine(&line, 0);
  TNetClass* power = Db().GetNetSystem().AddNewClass();
  power->AddNetRef(gnd);
  const std::int32_t gndID = gnd->GetNetID();

  Frame->StartConnection();
  // Cancel first: the nets stay apart.
  Frame->AskMergedNetName = [](const std::string&, const std::string&, std::string&) { return false; };
  Connect(v1, g1);
  EXPECT_NE(Db().FindNetById(gndID), nullptr);
  EXPECT_EQ(Undo().GetCommandCount(), 0);

  std::string first, second;
  Frame->AskMergedNetName = [&](const std::string& a, const std::string& b, std::string& chosen) {
    first = a;
    second = b;
    chosen = "vcc";  // the start pad's net, compared without case
    return true;
  };
  Connect(v1, g1);
  EXPECT_EQ(first, "GND");
  EXPECT_EQ(second, "VCC");
  EXPECT_EQ(Db().FindNetById(gndID), nullptr);
  EXPECT_FALSE(power->HasNetID(gndID));
  for (TElecPad* p : {v1, g1, g2}) EXPECT_EQ(p->GetNetID(), vcc->GetNetID());
  EXPECT_EQ(vcc->GetPadCount(), 3);
  EXPECT_EQ(vcc->GetShapeCount(1), 1);
  EXPECT_EQ(vcc->GetTrackCount(), 2);  // GND's connection and the new one
  // One group: class removal, pads out, the track, the line, the net, pads in,
  // the line and track copies, the joining pad and the new connection.
  EXPECT_EQ(Commands(Undo()), "111/12 112/12 112/12 73/12 54/12 110/12 112/12 112/12 55/12 41/12 115/12 41/12");
  const std::string eco = EcoText();
  EXPECT_NE(eco.find("GND"), std::string::npos);
  EXPECT_EQ(Frame->ConnectionTrack->GetStartPad(), nullptr);
  // One undo brings GND back with its pads, copper, connection and class.
  Frame->CancelConnectionTool();
  ASSERT_EQ(Frame->PlaceTool, 0);
  Frame->Undo();
  TSingleNet* back = Db().FindNetById(gndID);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetName(), "GND");
  EXPECT_EQ(g1->GetNetID(), gndID);
  EXPECT_EQ(g2->GetNetID(), gndID);
  EXPECT_EQ(v1->GetNetID(), vcc->GetNetID());
  EXPECT_EQ(back->GetPadCount(), 2);
  EXPECT_EQ(back->GetShapeCount(1), 1);
  EXPECT_EQ(back->GetTrackCount(), 1);
  EXPECT_EQ(vcc->GetPadCount(), 1);
  EXPECT_EQ(vcc->GetTrackCount(), 0);
  EXPECT_TRUE(power->HasNetID(gndID));
  // Redo merges them again.
  Frame->Redo();
  EXPECT_EQ(Db().FindNetById(gndID), nullptr);
  EXPECT_EQ(vcc->GetPadCount(), 3);
  EXPECT_EQ(vcc->GetTrackCount(), 2);
  EXPECT_FALSE(power->HasNetID(gndID));
}

TEST_F(ConnectionTest, RightClickDropsTheConnectionThenEndsTheTool) {
  TElecPad* p1 = Pad(NoNet(), Mil(0, 0));
  Frame->StartConnection();
  At(p1->GetPosition());
  Frame->ConnectionClick();
  ASSERT_EQ(Frame->ConnectionTrack->GetStartPad(), p1);
  Frame->CancelCurrentTool();
  EXPECT_EQ(Frame->PlaceTool, PlaceConnection);
  EXPECT_EQ(Frame->ConnectionTrack->GetStartPad(), nullptr);
  Frame->CancelCurrentTool();
  EXPECT_EQ(Frame->PlaceTool, 0);
}

// The route focus drawn the plain way, as a reference: every net but the routed
// one, in the net list's order, pads in view layer by layer (only the current
// layer in single layer mode, else every shown copper layer with the current one
// last) in the layer's colour with each component divided by 3 on the window,
// then the segments in view likewise (current layer only in single layer mode);
// the routed net on top, its pads highlighted.
void DrawFocusByWholeWalk(const TImgBrevanFrame& frame, const TSingleNet& routed) {
  const TLayerStack& stack = frame.Database->GetLayerStack();
  const bool single = frame.PCBiniData->GetSingleLayerMode() == 1;
  const std::int32_t current = stack.GetCurrentLayerCode();
  const std::uint8_t tracksMode = DrawingContext.CurrentDrawMode->GetTracksMode();
  const auto colour = [&](std::int32_t code) { return stack.GetLayer(code)->GetColor(); };
  const auto dim = [](TColorValue c) {
    return ((c & 0xFF) / 3) | ((((c >> 8) & 0xFF) / 3) << 8) | ((((c >> 16) & 0xFF) / 3) << 16);
  };
  std::vector<std::int32_t> layers;
  for (std::int32_t code = kTopLayer; code <= kBottomLayer && !single; ++code) {
    const TLayer* l = stack.GetLayer(code);
    if (code != current && l != nullptr && l->GetEnabled() == 1 && l->GetVisible() == 1) layers.push_back(code);
  }
  layers.push_back(current);
  const auto segments = [&](const TSingleNet& net, auto&& draw) {
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t)
      for (std::int32_t i = 0; i < net.GetTrack(t)->GetSegCount(); ++i) {
        const TTrackSeg& s = *net.GetTrack(t)->GetSeg(i);
        if ((!single || s.GetLayer() == current) && IsBoxInView(s.GetBox())) draw(s);
      }
  };
  const TNetClass& all = *frame.Database->GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < all.GetNetCount(); ++n) {
    const TSingleNet& net = *all.GetNet(n);
    if (&net == &routed) continue;
    for (std::int32_t code : layers)
      for (std::int32_t p = 0; p < net.GetPadCount(); ++p)
        if (IsBoxInView(net.GetPad(p)->GetBox())) net.GetPad(p)->DrawOnLayer(0, code, dim(colour(code)));
    segments(net, [&](const TTrackSeg& s) { s.Draw(dim(colour(s.GetLayer())), 1, 0, 1, tracksMode); });
  }
  segments(routed, [&](const TTrackSeg& s) { s.Draw(0, 0, 0, 1, tracksMode); });
  for (std::int32_t p = 0; p < routed.GetPadCount(); ++p) routed.GetPad(p)->Draw(0, 1, 0, 0, 1, 0, 0, 0);
}

// The pixels in which two images differ.
std::int64_t DifferingPixels(const QImage& a, const QImage& b) {
  std::int64_t count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

// The window and the back image against the pictures of a whole redraw of the
// board as it is now: the pixels in which each differs.
std::pair<std::int64_t, std::int64_t> DifferencesFromWholeRedraw(TImgBrevanFrame& frame) {
  const QImage window = frame.WindowImage().copy();
  const QImage back = frame.BackImage().copy();
  frame.RedrawBoard(1);
  return {DifferingPixels(window, frame.WindowImage()), DifferingPixels(back, frame.BackImage())};
}

// The pad with a net on the top layer nearest the middle of the board.
TElecPad* TopPadNearMiddle(TBrevanDatabase& db) {
  const TRect area = db.GetBoardRect();
  const TPoint middle{area.Left + (area.Right - area.Left) / 2, area.Bottom + (area.Top - area.Bottom) / 2};
  const auto distance = [&](const TElecPad* q) {
    return std::hypot(double(q->GetPosition().X) - middle.X, double(q->GetPosition().Y) - middle.Y);
  };
  TElecPad* start = nullptr;
  const TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < all.GetNetCount(); ++n) {
    const TSingleNet& net = *all.GetNet(n);
    if (net.GetNetID() == 0 || net.GetPadCount() < 2) continue;
    for (std::int32_t p = 0; p < net.GetPadCount(); ++p) {
      TElecPad* pad = net.GetPad(p);
      if (pad->HasShapeOn(kTopLayer) && (start == nullptr || distance(pad) < distance(start))) start = pad;
    }
  }
  return start;
}

// The view at the board's fit, or zoomed into a quarter of the board's width about the point.
void FitOrZoom(TImgBrevanFrame& frame, bool zoom, TPoint at) {
  frame.ZoomToBoard();
  if (!zoom) return;
  const TRect area = frame.GetDatabase()->GetBoardRect();
  const std::int32_t half = (area.Right - area.Left) / 8;
  frame.CursorPoint = {at.X - half, at.Y - half};
  frame.ZoomWindowClick();
  frame.CursorPoint = {at.X + half, at.Y + half};
  frame.ZoomWindowClick();
}

// The pads of the unrouted two-pin connection with a top pad nearest the
// middle of the board; `skip` leaves that net out.
void UnroutedPairNearMiddle(TBrevanDatabase& db, const TElecPad*& a, const TElecPad*& b,
                            const TSingleNet* skip = nullptr) {
  const TRect area = db.GetBoardRect();
  const TPoint middle{area.Left + (area.Right - area.Left) / 2, area.Bottom + (area.Top - area.Bottom) / 2};
  a = b = nullptr;
  double nearest = 0;
  const TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < all.GetNetCount(); ++n) {
    const TSingleNet& net = *all.GetNet(n);
    if (&net == skip || net.GetNetID() == 0 || net.GetPadCount() != 2 || net.GetTrackCount() != 1) continue;
    const TTrack& t = *net.GetTrack(0);
    if (t.GetSegCount() != 0 || t.GetViaCount() != 0 || t.GetStartPad() == nullptr || t.GetEndPad() == nullptr)
      continue;
    if (!net.GetPad(0)->HasShapeOn(kTopLayer)) continue;
    const TPoint p = net.GetPad(0)->GetPosition();
    const double d = std::hypot(double(p.X) - middle.X, double(p.Y) - middle.Y);
    if (a == nullptr || d < nearest) {
      a = net.GetPad(0);
      b = net.GetPad(1);
      nearest = d;
    }
  }
}

// The obstacle lists of the frame's router, model for model, against those a
// whole build lists for the route under way.
void ExpectRouteObstaclesOfAWholeBuild(TImgBrevanFrame& frame) {
  TBrevanDatabase& db = *frame.GetDatabase();
  TRectModelSys whole;
  whole.Bind(&db);
  whole.Build(frame.RouteModule->GetNet(), frame.RouteModule->GetInner().RouteTrack.get());
  TRectModelDataBase& x = frame.RouteModule->GetInner().RectSystem->GetObstacles();
  TRectModelDataBase& y = whole.GetObstacles();
  ASSERT_EQ(x.GetLayerCount(), y.GetLayerCount());
  for (std::int32_t k = 0; k < x.GetLayerCount(); ++k) {
    ASSERT_EQ(x.GetLayerByIndex(k)->GetCount(), y.GetLayerByIndex(k)->GetCount()) << "layer index " << k;
    for (std::int32_t i = 0; i < x.GetLayerByIndex(k)->GetCount(); ++i) {
      const TRectModel* mx = x.GetLayerByIndex(k)->GetModel(i);
      const TRectModel* my = y.GetLayerByIndex(k)->GetModel(i);
      ASSERT_EQ(mx->GetOwner(), my->GetOwner()) << "layer index " << k << " model " << i;
      ASSERT_EQ(mx->GetBoundBox(), my->GetBoundBox()) << "layer index " << k << " model " << i;
      if (mx->GetOwner() != nullptr) ASSERT_TRUE(TRectModel::Equals(mx, my)) << "layer index " << k << " model " << i;
    }
  }
}

// The 1,000-part board opened in a frame, the route corners not snapped to centres.
class RouteFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(Synth.Open(error)) << error;
    Synth.Frame->PCBiniData->SetSnapToCenter(0);
  }
  TSynthFrame Synth;
};

// On the 1,000-part board, at the fit and zoomed in, with and without single
// layer mode: the route's start click dims the other nets exactly as the plain
// walk over every net does; taking the focus back (flag 0) and cancelling the
// route leave the window and the back image as a whole redraw draws them.
TEST_F(RouteFocusTest, StartClickShowsWhatTheWalkOverEveryNetShows) {
  TImgBrevanFrame& frame = *Synth.Frame;
  TBrevanDatabase& db = *frame.GetDatabase();
  TElecPad* start = TopPadNearMiddle(db);
  ASSERT_NE(start, nullptr);
  const TPoint at = start->GetPosition();
  const TRect area = db.GetBoardRect();
  for (const bool zoom : {false, true})
    for (const std::uint8_t single : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << "zoomed " << zoom << ", single layer mode " << int(single));
      FitOrZoom(frame, zoom, at);
      frame.PCBiniData->SetSingleLayerMode(single);
      db.GetLayerStack().SetCurrentLayer(kTopLayer);
      frame.StartRouteTool(RouteManual, 0);
      frame.RedrawBoard(1);
      const QImage before = frame.WindowImage().copy();
      frame.CursorPoint = at;
      frame.RouteClick(false);
      ASSERT_EQ(frame.FirstPointTaken, 1);
      const TSingleNet& routed = *frame.RouteModule->GetNet();
      // The focus alone, drawn by the module and by the walk over the same picture.
      frame.RedrawBoard(1);
      frame.RouteModule->ShowRouteFocus(1);
      const QImage window = frame.WindowImage().copy();
      const QImage back = frame.BackImage().copy();
      frame.RedrawBoard(1);
      DrawFocusByWholeWalk(frame, routed);
      EXPECT_EQ(DifferingPixels(window, frame.WindowImage()), 0);
      EXPECT_EQ(DifferingPixels(back, frame.BackImage()), 0);
      EXPECT_GT(DifferingPixels(window, before), 1000);
      // The focus taken back, alone and by the cancel of the route.
      frame.RedrawBoard(1);
      frame.RouteModule->ShowRouteFocus(1);
      frame.RouteModule->ShowRouteFocus(0);
      // A whole redraw draws the route under way and the cross-hair again over
      // the board; the focus drew the nets over the cross-hair.
      frame.RedrawPendingRoute();
      EXPECT_EQ(DifferencesFromWholeRedraw(frame), std::make_pair(std::int64_t{0}, std::int64_t{0}));
      frame.Cancel1Click();
      EXPECT_EQ(frame.FirstPointTaken, 0);
      // A route started on the picture of a whole redraw, its legs drawn, then cancelled.
      frame.StartRouteTool(RouteManual, 0);
      frame.RedrawBoard(1);
      frame.CursorPoint = at;
      frame.RouteClick(false);
      ASSERT_EQ(frame.FirstPointTaken, 1);
      frame.CursorPoint = {at.X + (area.Right - area.Left) / 50, at.Y + (area.Top - area.Bottom) / 70};
      frame.MoveRoute();
      frame.Cancel1Click();
      EXPECT_EQ(frame.FirstPointTaken, 0);
      EXPECT_EQ(DifferencesFromWholeRedraw(frame), std::make_pair(std::int64_t{0}, std::int64_t{0}));
    }
  frame.PCBiniData->SetSingleLayerMode(0);
}

// Under "Prevent Errors" with every net awaiting its models (as on a large board),
// the start click draws the focus while another thread surveys the nets; with
// every net modelled first, after the build. At the fit and zoomed in, on a
// fresh view and again on the next start (the focus's kept picture): the window
// each click left is the same pixel for pixel both ways, and the obstacles then
// list what a whole build lists.
TEST_F(RouteFocusTest, FocusDrawnWhileTheNetsAreSurveyedIsTheFocusDrawnAfterTheBuild) {
  TImgBrevanFrame& frame = *Synth.Frame;
  TBrevanDatabase& db = *frame.GetDatabase();
  frame.PCBiniData->SetOnlineDRCMode(0);
  TRectModelSys& kept = *frame.RouteModule->GetInner().RectSystem;
  const TElecPad* a = nullptr;
  const TElecPad* b = nullptr;
  UnroutedPairNearMiddle(db, a, b);
  ASSERT_NE(a, nullptr);
  // By the survey's use, the view and the start: the window the click left.
  // The view changes between starts of one way and the next, so that each
  // way's first start is the first on its view.
  std::map<std::tuple<bool, bool, int>, QImage> shown;
  for (const bool awaiting : {true, false})
    for (const bool zoom : {false, true})
      for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(::testing::Message() << "awaiting " << awaiting << ", zoomed " << zoom << ", start " << start);
        FitOrZoom(frame, zoom, a->GetPosition());
        db.GetLayerStack().SetCurrentLayer(kTopLayer);
        frame.StartRouteTool(RouteManual, 0);
        frame.RedrawBoard(1);
        const QImage before = frame.WindowImage().copy();
        // Nothing kept from the start before: the nets are surveyed (or modelled) again.
        kept.Bind(&db);
        kept.SetAwaitFrom(awaiting ? 0 : std::size_t{1} << 30);
        frame.CursorPoint = a->GetPosition();
        frame.RouteClick(false);
        ASSERT_EQ(frame.FirstPointTaken, 1);
        EXPECT_EQ(kept.IsAwaiting(), awaiting);
        shown[{awaiting, zoom, start}] = frame.WindowImage().copy();
        EXPECT_GT(DifferingPixels(shown[{awaiting, zoom, start}], before), 1000);
        if (!awaiting) EXPECT_EQ(DifferingPixels(shown[{true, zoom, start}], shown[{false, zoom, start}]), 0);
        ExpectRouteObstaclesOfAWholeBuild(frame);
        frame.Cancel1Click();
        EXPECT_EQ(frame.FirstPointTaken, 0);
      }
  kept.SetAwaitFrom(2048);
}

// On the 1,000-part board, at the fit and zoomed in: a connection routed by hand
// to its other pad ends with the window and the back image as a whole redraw of
// the routed board draws them (the route's area drawn anew, the focus gone).
TEST_F(RouteFocusTest, EndOfRouteShowsWhatAWholeRedrawShows) {
  TImgBrevanFrame& frame = *Synth.Frame;
  TBrevanDatabase& db = *frame.GetDatabase();
  frame.PCBiniData->SetOnlineDRCMode(2);
  const TRect area = db.GetBoardRect();
  const TElecPad* a = nullptr;
  const TElecPad* b = nullptr;
  UnroutedPairNearMiddle(db, a, b);
  ASSERT_NE(a, nullptr);
  const TPoint from = a->GetPosition(), to = b->GetPosition();
  for (const bool zoom : {false, true}) {
    SCOPED_TRACE(::testing::Message() << "zoomed " << zoom);
    FitOrZoom(frame, zoom, from);
    db.GetLayerStack().SetCurrentLayer(kTopLayer);
    frame.StartRouteTool(RouteManual, 0);
    frame.RedrawBoard(1);
    frame.CursorPoint = from;
    frame.RouteClick(false);
    ASSERT_EQ(frame.FirstPointTaken, 1);
    frame.CursorPoint = to;
    for (int i = 0; i < 4 && frame.FirstPointTaken == 1; ++i) {
      frame.MoveRoute();
      frame.AddCornerClick();
    }
    ASSERT_EQ(frame.FirstPointTaken, 0) << "the route did not reach the other pad";
    EXPECT_EQ(DifferencesFromWholeRedraw(frame), std::make_pair(std::int64_t{0}, std::int64_t{0}));
    // The tool ended on a routed board.
    frame.CursorPoint = {to.X + (area.Right - area.Left) / 50, to.Y};
    frame.RouteClick(false);
    frame.MoveRoute();
    frame.Cancel1Click();
    EXPECT_EQ(DifferencesFromWholeRedraw(frame), std::make_pair(std::int64_t{0}, std::int64_t{0}));
    frame.Undo();
  }
}

// The route focus keeps its picture of the dimmed nets from one start to the
// next. At the fit and zoomed in, the focus of a started route shows what the
// walk over every net draws over the same window: first; again on another net;
// over a window showing more than the back image (a cross-hair and a box); after
// a route was committed, and after its undo.
TEST_F(RouteFocusTest, KeptFocusPictureShowsWhatTheWalkShows) {
  TImgBrevanFrame& frame = *Synth.Frame;
  TBrevanDatabase& db = *frame.GetDatabase();
  frame.PCBiniData->SetOnlineDRCMode(2);
  const TElecPad* a = nullptr;
  const TElecPad* b = nullptr;
  UnroutedPairNearMiddle(db, a, b);
  ASSERT_NE(a, nullptr);
  const TElecPad* c = nullptr;
  const TElecPad* d = nullptr;
  const TSingleNet* first = nullptr;
  const TNetClass& nets = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount() && first == nullptr; ++n)
    for (std::int32_t p = 0; p < nets.GetNet(n)->GetPadCount(); ++p)
      if (nets.GetNet(n)->GetPad(p) == a) first = nets.GetNet(n);
  UnroutedPairNearMiddle(db, c, d, first);
  ASSERT_NE(c, nullptr);
  const platform::CanvasRect all{0, 0, frame.WindowImage().width(), frame.WindowImage().height()};
  // The focus of the route started at the pad, drawn over the back image (with
  // the marks drawn on the window first), against the walk over the same window.
  const auto compare = [&](const TElecPad* pad, bool marks) {
    frame.StartRouteTool(RouteManual, 0);
    frame.CursorPoint = pad->GetPosition();
    frame.RouteClick(false);
    ASSERT_EQ(frame.FirstPointTaken, 1);
    frame.RouteModule->ShowRouteFocus(0);
    if (marks) {
      platform::Canvas& window = frame.WindowCanvas();
      window.SetPenColor(0xFFFFFF);
      window.SetPenWidth(1);
      window.SetPenStyle(platform::PenStyle::Solid);
      window.MoveTo(0, all.Bottom / 3);
      window.LineTo(all.Right, all.Bottom / 3);
      window.MoveTo(all.Right / 2, 0);
      window.LineTo(all.Right / 2, all.Bottom);
      window.SetBrushColor(0x00FF00);
      window.SetBrushStyle(platform::BrushStyle::Solid);
      window.FillRect({all.Right / 5, all.Bottom / 5, all.Right / 5 + 40, all.Bottom / 5 + 30});
    }
    QImage before = frame.WindowImage().copy();
    frame.RouteModule->ShowRouteFocus(1);
    const QImage shown = frame.WindowImage().copy();
    {
      platform::QtCanvas saved(before);
      frame.WindowCanvas().CopyRect(all, saved, all);
    }
    DrawFocusByWholeWalk(frame, *frame.RouteModule->GetNet());
    EXPECT_EQ(DifferingPixels(shown, frame.WindowImage()), 0);
    EXPECT_GT(DifferingPixels(shown, before), 1000);
    frame.Cancel1Click();
    EXPECT_EQ(frame.FirstPointTaken, 0);
  };
  for (const bool zoom : {false, true}) {
    SCOPED_TRACE(::testing::Message() << "zoomed " << zoom);
    FitOrZoom(frame, zoom, a->GetPosition());
    db.GetLayerStack().SetCurrentLayer(kTopLayer);
    frame.RedrawBoard(1);
    compare(a, false);
    compare(c, false);
    compare(c, true);
    compare(a, true);
    // A connection routed by hand to its other pad.
    frame.StartRouteTool(RouteManual, 0);
    frame.CursorPoint = a->GetPosition();
    frame.RouteClick(false);
    ASSERT_EQ(frame.FirstPointTaken, 1);
    frame.CursorPoint = b->GetPosition();
    for (int i = 0; i < 4 && frame.FirstPointTaken == 1; ++i) {
      frame.MoveRoute();
      frame.AddCornerClick();
    }
    ASSERT_EQ(frame.FirstPointTaken, 0) << "the route did not reach the other pad";
    compare(c, false);
    compare(b, true);
    frame.Undo();
    compare(c, true);
    compare(a, false);
  }
}

// "Prevent Errors" keeps the router's obstacle models between route starts: a
// start after a committed route, after its undo and after its redo models only
// the routed nets again, one after a component's move models every net again,
// and each time the obstacle lists are model by model those of a system that
// models the whole board for the same route.
TEST_F(RouteFocusTest, KeptObstaclesFollowRoutesUndoRedoAndOtherEdits) {
  TImgBrevanFrame& frame = *Synth.Frame;
  TBrevanDatabase& db = *frame.GetDatabase();
  frame.PCBiniData->SetOnlineDRCMode(0);
  const TElecPad* a = nullptr;
  const TElecPad* b = nullptr;
  UnroutedPairNearMiddle(db, a, b);
  ASSERT_NE(a, nullptr);
  const TSingleNet* first = db.FindNetById(a->GetNetID());
  const TElecPad* c = nullptr;
  const TElecPad* d = nullptr;
  UnroutedPairNearMiddle(db, c, d, first);
  ASSERT_NE(c, nullptr);
  TRectModelSys& kept = *frame.RouteModule->GetInner().RectSystem;
  const std::int32_t nets = db.GetNetSystem().AllNets()->GetNetCount();
  // Starts a route at the pad and compares the obstacle lists with a whole
  // modelling; the route is cancelled.
  const auto startAt = [&](const TElecPad* pad) {
    db.GetLayerStack().SetCurrentLayer(kTopLayer);
    frame.StartRouteTool(RouteManual, 0);
    frame.CursorPoint = pad->GetPosition();
    frame.RouteClick(false);
    ASSERT_EQ(frame.FirstPointTaken, 1);
    ExpectRouteObstaclesOfAWholeBuild(frame);
    frame.Cancel1Click();
    frame.CancelCurrentTool();
  };
  // Routed under "Ignore Errors", which models nothing at its start.
  const auto route = [&](const TElecPad* from, const TElecPad* to) {
    frame.PCBiniData->SetOnlineDRCMode(2);
    db.GetLayerStack().SetCurrentLayer(kTopLayer);
    frame.StartRouteTool(RouteManual, 0);
    frame.CursorPoint = from->GetPosition();
    frame.RouteClick(false);
    frame.CursorPoint = to->GetPosition();
    for (int i = 0; i < 4 && frame.FirstPointTaken == 1; ++i) {
      frame.MoveRoute();
      frame.AddCornerClick();
    }
    ASSERT_EQ(frame.FirstPointTaken, 0) << "the route did not reach the other pad";
    frame.CancelCurrentTool();
    frame.PCBiniData->SetOnlineDRCMode(0);
  };
  startAt(c);
  EXPECT_EQ(kept.GetLastModelledNets(), nets - 1) << "the first start";
  const std::int32_t tracksBefore = first->GetTrackCount();
  route(a, b);
  startAt(c);
  EXPECT_EQ(kept.GetLastModelledNets(), 1) << "after the route";
  frame.Undo();
  ASSERT_EQ(first->GetTrackCount(), tracksBefore);
  startAt(c);
  EXPECT_EQ(kept.GetLastModelledNets(), 1) << "after its undo";
  frame.Redo();
  startAt(c);
  EXPECT_EQ(kept.GetLastModelledNets(), 1) << "after its redo";
  frame.Undo();
  // A component moved through the undo log: every net modelled again.
  frame.PCBiniData->SetOnlineDRCMode(2);
  TPCBComponent* moved = db.GetComponentSystem().AllComponents()->GetComponent(1);
  frame.GetSelectDatabase()->AddSelectedComponent(moved);
  frame.PrepareSelectionForMove();
  frame.PrepareMoveCheck();
  frame.PasteDropPoint = frame.GetSelectionReferencePoint();
  frame.GetSelectDatabase()->MoveSelection(50 * kMil, 0, 1, 1);
  frame.RecordSelectionMove(0);
  frame.PCBiniData->SetOnlineDRCMode(0);
  startAt(c);
  EXPECT_EQ(kept.GetLastModelledNets(), nets - 1) << "after a component's move";
  frame.PCBiniData->SetOnlineDRCMode(2);
}

}  // namespace
}  // namespace board::testing
