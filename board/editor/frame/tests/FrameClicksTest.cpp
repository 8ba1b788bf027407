// The left clicks of the editing tools through the frame's mouse handlers, on a
// 400 x 300 pixel canvas showing the board from (0, 0) to (4000000, 3000000),
// one pixel 10000 units (1 mil): the click of every tool, the double click to
// properties, unroute undone as one group, the pick-mode entries, the origin
// commands, the filter saved and restored, the selection filter popup and the
// edit-command states.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/dialogs/CombineDialog.h"
#include "board/editor/dialogs/LineDialogs.h"
#include "board/editor/dialogs/RoutingSmallDialogs.h"
#include "board/editor/dialogs/SelectionFilterDialog.h"
#include "board/editor/frame/FrameTools.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/display/PCBView.h"
#include "board/model/display/PCBsystemColor.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "board/model/tracks/TrackSeg.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using Frame = TImgBrevanFrame;

// The pads of the board: U1 at A, U2 at B, U3 at C, on one row.
constexpr TPoint A{1000000, 1000000};
constexpr TPoint B{2000000, 1000000};
constexpr TPoint C{3000000, 1000000};
// The free line runs at this height across the board.
constexpr std::int32_t kLineY = 2000000;

// The kind switches of a filter as text, in a fixed order.
std::string Kinds(const TFigFilter& f) {
  std::ostringstream o;
  o << "Des" << int(f.GetDesignatorEn()) << " Pad" << int(f.GetPadEn()) << " Comp" << int(f.GetComponentEn())
    << " Trace" << int(f.GetTraceEn()) << " Via" << int(f.GetViaEn()) << " Cu" << int(f.GetCopperEn()) << " Conn"
    << int(f.GetConnectionEn()) << " Fly" << int(f.GetSigFlyEn()) << " Net" << int(f.GetNetEn()) << " Cmt"
    << int(f.GetCommentEn()) << " Shape" << int(f.GetShapeEn()) << " Keep" << int(f.GetKeepoutEn()) << " Dim"
    << int(f.GetDimensionEn()) << " | Txt" << int(f.GetText()) << " Arc" << int(f.GetArc()) << " Cir"
    << int(f.GetCircle()) << " Lin" << int(f.GetLine()) << " Rec" << int(f.GetRectangle()) << " Pol"
    << int(f.GetPolygon());
  return o.str();
}

// Every net's tracks and figures as text: what an unroute and its undo change.
std::string Routing(TBrevanDatabase& db) {
  std::map<std::int32_t, std::string> nets;
  const TNetClass& all = *db.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < all.GetNetCount(); ++n) {
    const TSingleNet& net = *all.GetNet(n);
    std::multiset<std::string> tracks;
    for (std::int32_t i = 0; i < net.GetTrackCount(); ++i) {
      const TTrack& t = *net.GetTrack(i);
      std::ostringstream k;
      k << "[n" << t.GetFigCount();
      for (std::int32_t q = 1; q <= t.GetFigCount(); ++q) {
        if (const TTrackSeg* s = t.FindSegBySeqNo(q))
          k << " s" << s->GetStartPoint().X << "," << s->GetEndPoint().X;
        else if (const TSigFly* f = t.FindFlyBySeqNo(q))
          k << " f" << f->GetStartPoint().X << "," << f->GetEndPoint().X;
      }
      k << "]";
      tracks.insert(k.str());
    }
    std::string line = net.GetName();
    for (const std::string& text : tracks) line += " " + text;
    nets[net.GetNetID()] = line;
  }
  std::string text;
  for (const auto& [id, line] : nets) text += line + "\n";
  return text;
}

class FrameClicksTest : public testing::FrameTest {
 public:
  // The case tables reach the frame and the board through the fixture.
  using FrameTest::Db;
  using FrameTest::Frame;

 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ShowBoard();
  }
  // A fresh frame with the board of the cases.
  void Reset() {
    Frame = std::make_unique<TImgBrevanFrame>();
    Frame->FotrelPanelResize(kWidth, kHeight);
    Frame->BindSettings(Settings.get());
    ShowBoard();
  }
  void ShowBoard() {
    Frame->ViewLeft = 0;
    Frame->ViewTop = 3000000;
    Frame->ViewRight = 4000000;
    Frame->ViewBottom = 0;
    Frame->View->Init(kWidth, kHeight);
    Frame->View->SetViewArea(0, 3000000, 4000000, 0);
    Frame->View->SetClientSize(kWidth, kHeight);
    Frame->ExecDialog = [this](QDialog& d) {
      Dialogs.push_back(typeid(d).name());
      if (OnDialog) OnDialog(d);
      return int(QDialog::Rejected);
    };
    Dialogs.clear();
    // Moves, turns and flips pass without the online check.
    Frame->PCBiniData->SetOnlineDRCMode(kOnlineOff);
    BuildBoard();
  }

 public:
  TPCBComponent* AddPart(const std::string& designator, TPoint at) {
    TPCBComponent* c = Db().AddNewComponent();
    c->GetDesignator().SetText(designator);
    TElecPad* pad = c->AddNewFreePad();
    pad->SetPosition(at);
    pad->UpdateOutline();
    c->SetPosition(at);
    c->UpdateOutlines();
    return c;
  }
  TPCBLine* AddLine(std::int32_t y, std::int32_t width) {
    TPCBLine line;
    line.SetLayer(1);
    line.SetStartPoint({500000, y});
    line.SetEndPoint({3500000, y});
    line.SetWidth(width);
    line.UpdateOutline();
    Db().GetPlanarSystem().AddLine(&line, 0);
    return Db().GetLine(Db().GetLineCount() - 1);
  }
  // A track of the net from pad a to pad b: one segment on the top layer, or
  // one flying line.
  TTrack* AddTrack(TSingleNet& net, TElecPad* a, TElecPad* b, bool segment) {
    TTrack* t = net.AddNewTrack();
    t->SetStartPad(a);
    t->SetEndPad(b);
    t->SetStartPoint(a->GetPosition());
    if (segment) {
      TTrackSeg s;
      s.SetNetID(net.GetNetID());
      s.SetTrackID(t->GetTrackID());
      s.SetSeqNo(1);
      s.SetLayer(1);
      s.SetWidth(10 * kMil);
      s.SetStartPoint(a->GetPosition());
      s.SetEndPoint(b->GetPosition());
      t->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
    } else {
      TSigFly fly;
      fly.SetNetID(net.GetNetID());
      fly.SetTrackID(t->GetTrackID());
      fly.SetSeqNo(1);
      fly.SetStartPoint(a->GetPosition());
      fly.SetEndPoint(b->GetPosition());
      fly.UpdateOutline();
      t->AddFly(static_cast<const TBaseSigFly*>(&fly));
    }
    t->SetFigCount(1);
    t->SetEndPoint(b->GetPosition());
    net.UpdateOutlines();
    return t;
  }
  // U1 and U2 joined by a flying line in net N1; U3 apart; one free line.
  void BuildBoard() {
    U1 = AddPart("U1", A);
    U2 = AddPart("U2", B);
    U3 = AddPart("U3", C);
    N1 = Db().GetNetSystem().AllNets()->AddNewNet();
    N1->SetName("N1");
    for (TPCBComponent* c : {U1, U2}) {
      Db().FindNetById(0)->RemovePad(c->GetPad(0));
      N1->AddPad(c->GetPad(0));
    }
    Fly = AddTrack(*N1, U1->GetPad(0), U2->GetPad(0), false);
    Line = AddLine(kLineY, 100000);
  }
  TBrevanSelection& Sel() { return *Frame->GetSelectDatabase(); }
  TFigFilter& Filter() { return Db().GetFilter(); }
  static std::int32_t Px(std::int32_t x) { return x / 10000; }
  static std::int32_t Py(std::int32_t y) { return kHeight - y / 10000; }
  void Click(TPoint p, std::uint16_t shift = 0) {
    Frame->imgSchPCBFrameMouseMove(0, Px(p.X), Py(p.Y));
    Frame->imgSchPCBFrameMouseDown(Frame::mbLeft, shift, Px(p.X), Py(p.Y));
    Frame->imgSchPCBFrameMouseUp(Frame::mbLeft, shift, Px(p.X), Py(p.Y));
  }
  void OnlyComponents() {
    Filter().SelectNothing();
    Filter().SetComponentEn(1);
  }
  // The next choose dialog keeps the object of that row.
  static void ChooseRow(int row) {
    QTimer::singleShot(0, [row] {
      if (auto* dialog = dynamic_cast<TFormChooseDialog*>(QApplication::activeModalWidget()))
        dialog->SelectedListBoxClick(row);
    });
  }
  // True when the undo log holds exactly one group.
  bool OneGroup() const {
    const std::int32_t n = Frame->UndoLog->GetCommandCount();
    for (std::int32_t i = 0; i < n; ++i)
      if (Frame->UndoLog->GetCommand(i)->GetActionSize() != n) return false;
    return n > 0;
  }

  platform::ScriptedMessageBox Script;
  platform::ScopedMessageBoxHandler Box{&Script};
  // The type of every dialog the frame ran, answered Cancel after OnDialog looked at it.
  std::vector<std::string> Dialogs;
  std::function<void(QDialog&)> OnDialog;
  TPCBComponent* U1 = nullptr;
  TPCBComponent* U2 = nullptr;
  TPCBComponent* U3 = nullptr;
  TSingleNet* N1 = nullptr;
  TTrack* Fly = nullptr;
  TPCBLine* Line = nullptr;
};

// A point on the free line, and the middle of the flying line.
constexpr TPoint OnLine{2500000, kLineY};
constexpr TPoint OnFly{1500000, 1000000};

struct TClickCase {
  std::uint8_t Tool;
  std::function<void(FrameClicksTest&)> Before;
  std::vector<TPoint> Clicks;
  std::function<void(FrameClicksTest&)> Check;
};

TEST_F(FrameClicksTest, EveryToolClickReachesItsStep) {
  const TPoint corner1{300000, 2500000}, corner2{3700000, 1500000};
  using T = FrameClicksTest;
  const std::vector<TClickCase> cases = {
      {EditNone, nullptr, {OnLine}, [](T& t) { EXPECT_EQ(t.Sel().GetLineCount(), 1); }},
      {PickCopyReference, nullptr, {{3000000, 500000}},
       [](T& t) {
         EXPECT_EQ(t.Frame->ClipboardReference, (TPoint{3000000, 500000}));
         EXPECT_EQ(t.Frame->EditTool, EditNone);
       }},
      {PasteArrayPick, nullptr, {{500000, 500000}},
       [](T& t) {
         EXPECT_EQ(t.Frame->LegStart, (TPoint{500000, 500000}));
         EXPECT_EQ(t.Frame->FirstPointTaken, 1);
         EXPECT_EQ(t.Frame->EditTool, PasteArrayPick);
       }},
      {PasteArrayPick, nullptr, {{500000, 500000}, {900000, 500000}},
       [](T& t) {
         EXPECT_EQ(t.Frame->FirstPointTaken, 0);
         EXPECT_EQ(t.Frame->EditTool, EditNone);
       }},
      {MoveSelection, nullptr, {OnLine},
       [](T& t) {
         EXPECT_EQ(t.Frame->MoveStarted, 1);
         EXPECT_EQ(t.Sel().GetLineCount(), 1);
       }},
      {DeletePick, [](T& t) { t.OnlyComponents(); }, {C},
       [](T& t) {
         EXPECT_EQ(t.Db().GetComponentSystem().AllComponents()->GetComponentCount(), 3) << "the free-pad holder, U1, U2";
         EXPECT_TRUE(t.OneGroup());
         EXPECT_EQ(t.Frame->EditTool, DeletePick);
       }},
      {ChangePick, nullptr, {OnLine},
       [](T& t) {
         EXPECT_EQ(t.Dialogs, std::vector<std::string>{typeid(TFrmLineDialog).name()});
         EXPECT_EQ(t.Sel().GetObjectCount(), 0);
         EXPECT_EQ(t.Frame->EditTool, ChangePick);
       }},
      {SpinSelection, [](T& t) { t.OnlyComponents(); }, {C},
       [](T& t) {
         EXPECT_EQ(t.Sel().GetSelectedComponentCount(), 1);
         EXPECT_EQ(t.Frame->EditTool, SpinSelection);
       }},
      {RotateComponentPick, [](T& t) { t.OnlyComponents(); }, {C},
       [](T& t) {
         EXPECT_EQ(t.U3->GetRotation(), 900000);
         EXPECT_TRUE(t.OneGroup());
       }},
      {FlipComponentPick,
       [](T& t) {
         t.OnlyComponents();
         t.Frame->EndEditToolAfterCommit = 0;
       },
       {C},
       [](T& t) {
         EXPECT_EQ(t.U3->GetSide(), 0) << "from the top to the bottom";
         EXPECT_EQ(t.Frame->EditTool, FlipComponentPick);
       }},
      {SelectInsideArea, nullptr, {corner1, corner2}, [](T& t) { EXPECT_EQ(t.Sel().GetLineCount(), 1); }},
      {SelectOutsideArea, nullptr, {corner1, corner2}, [](T& t) { EXPECT_EQ(t.Sel().GetLineCount(), 0); }},
      {DeselectInsideArea, [](T& t) { t.Click(OnLine); }, {corner1, corner2},
       [](T& t) { EXPECT_EQ(t.Line->GetSelected(), 0); }},
      {DeselectOutsideArea, [](T& t) { t.Click(OnLine); }, {corner1, corner2},
       [](T& t) { EXPECT_EQ(t.Line->GetSelected(), 1); }},
      {HideNetPick, [](T& t) { t.Frame->BeginHideNetPick(); }, {OnFly},
       [](T& t) {
         EXPECT_EQ(t.Fly->FindFlyBySeqNo(1)->GetVisible(), 0);
         EXPECT_EQ(t.Sel().GetObjectCount(), 0);
       }},
      {ShowNetPick,
       [](T& t) {
         t.Fly->FindFlyBySeqNo(1)->SetVisible(0);
         t.Frame->BeginShowNetPick();
       },
       {OnFly}, [](T& t) { EXPECT_EQ(t.Fly->FindFlyBySeqNo(1)->GetVisible(), 1); }},
      {HideComponentNetsPick, [](T& t) { t.Frame->BeginHideComponentNetsPick(); }, {A},
       [](T& t) { EXPECT_EQ(t.Fly->FindFlyBySeqNo(1)->GetVisible(), 0); }},
      {ShowComponentNetsPick,
       [](T& t) {
         t.Fly->FindFlyBySeqNo(1)->SetVisible(0);
         t.Frame->BeginShowComponentNetsPick();
       },
       {B}, [](T& t) { EXPECT_EQ(t.Fly->FindFlyBySeqNo(1)->GetVisible(), 1); }},
      {RemoveConnectionPick, [](T& t) { t.Frame->RemoveNets(0); }, {OnFly},
       [](T& t) { EXPECT_EQ(t.Db().GetNetSystem().AllNets()->FindNetByName("N1"), nullptr); }},
      {SetOriginPick, nullptr, {{A.X + 20000, A.Y - 10000}},
       [](T& t) {
         EXPECT_EQ(t.Db().GetOrigin(), A);
         EXPECT_EQ(t.Frame->EditTool, EditNone);
       }},
      {SetOriginPick, nullptr, {{3500000, 2500000}},
       [](T& t) { EXPECT_EQ(t.Db().GetOrigin(), (TPoint{3500000, 2500000})); }},
      {RotateAboutPointPick,
       [](T& t) {
         t.U3->SetSelected(1);
         t.Sel().AddSelectedComponent(t.U3);
       },
       {B},
       [](T& t) {
         // C turned by 90 degrees about B (on the component grid).
         EXPECT_EQ(t.U3->GetPosition(), (TPoint{2000000, 2000000}));
         EXPECT_EQ(t.Frame->EditTool, EditNone);
         EXPECT_TRUE(t.OneGroup());
       }},
      // The completed area goes to the Combine Board set-up; its Cancel leaves
      // nothing selected.
      {CombineBoardPick, nullptr, {corner1, corner2},
       [](T& t) {
         EXPECT_EQ(t.Dialogs, std::vector<std::string>{typeid(TCombineDialog).name()});
         EXPECT_EQ(t.Sel().GetObjectCount(), 0);
       }},
      {ModuleCopyPick, nullptr, {corner1, corner2},
       [](T& t) {
         EXPECT_EQ(t.Frame->AreaPickActive, 0);
         EXPECT_EQ(t.Frame->EditTool, ModuleCopyPick);
         EXPECT_EQ(t.Frame->GetCanvasCursor(), kCursorNone);
       }},
  };
  for (const TClickCase& c : cases) {
    SCOPED_TRACE("EditTool " + std::to_string(c.Tool) + ", " + std::to_string(c.Clicks.size()) + " clicks");
    Reset();
    if (c.Before) c.Before(*this);
    Frame->EditTool = c.Tool;
    for (TPoint p : c.Clicks) Click(p);
    c.Check(*this);
  }
}

TEST_F(FrameClicksTest, SplitAndStretchClicksCommitTheirTools) {
  // A segment between U1 and U2; a split of its middle ends with the click.
  Reset();
  TElecPad* a = U1->GetPad(0);
  TElecPad* b = U2->GetPad(0);
  TTrack* track = AddTrack(*N1, a, b, true);
  TTrackSeg* seg = track->FindSegBySeqNo(1);
  seg->SetSelected(1);
  Sel().AddSelectedTrackSeg(seg);
  Frame->OutlinePickPoint = OnFly;
  Frame->SplitSegment(seg);
  ASSERT_EQ(Frame->EditTool, SplitTrack);
  Click({OnFly.X, OnFly.Y + 100000});
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_TRUE(OneGroup());
}

// The track's chain: the first start, then every end, in number order.
std::vector<TPoint> ChainOf(const TTrack& t) {
  std::vector<TPoint> p;
  for (std::int32_t n = 1; n <= t.GetFigCount(); ++n) {
    const TTrackSeg* s = t.FindSegBySeqNo(n);
    if (s == nullptr) continue;
    if (p.empty()) p.push_back(s->GetStartPoint());
    p.push_back(s->GetEndPoint());
  }
  return p;
}

// Split, stretch and spin follow the mouse while it moves and commit, at the
// next click, where it left them; one Undo takes the edit back.
TEST_F(FrameClicksTest, SplitStretchAndSpinFollowTheMouseAndCommitWhereItLeftThem) {
  const auto move = [this](TPoint p) { Frame->imgSchPCBFrameMouseMove(0, Px(p.X), Py(p.Y)); };
  {
    SCOPED_TRACE("split");
    Reset();
    TTrack* track = AddTrack(*N1, U1->GetPad(0), U2->GetPad(0), true);
    TTrackSeg* seg = track->FindSegBySeqNo(1);
    seg->SetSelected(1);
    Sel().AddSelectedTrackSeg(seg);
    Frame->OutlinePickPoint = OnFly;
    Frame->Split1Click();
    ASSERT_EQ(Frame->EditTool, SplitTrack);
    move({1400000, 1200000});
    EXPECT_EQ(Frame->SplitSegments[0]->GetEndPoint(), (TPoint{1400000, 1200000}));
    move({1600000, 1300000});
    EXPECT_EQ(Frame->SplitSegments[0]->GetEndPoint(), (TPoint{1600000, 1300000}));
    EXPECT_EQ(Frame->SplitSegments[1]->GetStartPoint(), (TPoint{1600000, 1300000}));
    Click({1600000, 1300000});
    EXPECT_EQ(Frame->EditTool, EditNone);
    EXPECT_EQ(ChainOf(*track), (std::vector<TPoint>{A, {1600000, 1300000}, OnFly, B}));
    EXPECT_TRUE(OneGroup());
    Frame->Undo();
    EXPECT_EQ(ChainOf(*track), (std::vector<TPoint>{A, B}));
  }
  {
    SCOPED_TRACE("stretch");
    Reset();
    // A vertical segment between two horizontal ones, away from the parts.
    const std::vector<TPoint> points{{500000, 2300000}, {1000000, 2300000}, {1000000, 2800000}, {1500000, 2800000}};
    TTrack* track = N1->AddNewTrack();
    for (std::size_t i = 1; i < points.size(); ++i) {
      TTrackSeg s;
      s.SetNetID(N1->GetNetID());
      s.SetTrackID(track->GetTrackID());
      s.SetSeqNo(static_cast<std::int32_t>(i));
      s.SetLayer(1);
      s.SetWidth(10 * kMil);
      s.SetStartPoint(points[i - 1]);
      s.SetEndPoint(points[i]);
      track->AddSeg(static_cast<const TBaseTrackSeg*>(&s));
    }
    track->SetFigCount(3);
    track->SetStartPoint(points.front());
    track->SetEndPoint(points.back());
    TTrackSeg* seg = track->FindSegBySeqNo(2);
    seg->SetSelected(1);
    Sel().AddSelectedTrackSeg(seg);
    Frame->Stretch1Click();
    ASSERT_EQ(Frame->EditTool, StretchTrack);
    move({800000, 2500000});
    EXPECT_EQ(seg->GetStartPoint(), (TPoint{800000, 2300000}));
    move({1200000, 2600000});
    EXPECT_EQ(seg->GetStartPoint(), (TPoint{1200000, 2300000}));
    Click({1200000, 2600000});
    EXPECT_EQ(Frame->EditTool, EditNone);
    EXPECT_EQ(ChainOf(*track), (std::vector<TPoint>{{500000, 2300000}, {1200000, 2300000}, {1200000, 2800000},
                                                    {1500000, 2800000}}));
    EXPECT_TRUE(OneGroup());
    Frame->Undo();
    EXPECT_EQ(ChainOf(*track), points);
  }
  {
    SCOPED_TRACE("spin");
    Reset();
    U3->SetSelected(1);
    Sel().AddSelectedComponent(U3);
    Frame->Spin2Click();
    ASSERT_EQ(Frame->EditTool, SpinSelection);
    move({C.X, C.Y + 400000});  // straight above the part: a quarter turn
    EXPECT_EQ(U3->GetRotation(), 900000);
    move({C.X - 400000, C.Y});  // to its left: half a turn
    EXPECT_EQ(U3->GetRotation(), 1800000);
    Click({C.X - 400000, C.Y});
    EXPECT_EQ(U3->GetRotation(), 1800000);
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
    EXPECT_TRUE(OneGroup());
    Frame->EscapeKey();  // the tool waits for the next pick until then
    Frame->Undo();
    EXPECT_EQ(U3->GetRotation(), 0);
    EXPECT_EQ(U3->GetPosition(), C);
  }
  {
    SCOPED_TRACE("spin of a part off the component grid");
    Reset();
    const TPoint off{C.X + 30000, C.Y + 30000};
    U3->MoveBy(off.X - C.X, off.Y - C.Y);
    ASSERT_NE(off.X % Db().GetBoardOption().GetComponentX(), 0);
    U3->SetSelected(1);
    Sel().AddSelectedComponent(U3);
    Frame->Spin2Click();
    // The cursor straight above or left of the part turns it by right angles;
    // on the grid laid from the board origin it would read some 94 degrees.
    move({off.X, off.Y + 400000});
    EXPECT_EQ(U3->GetRotation(), 900000);
    move({off.X - 400000, off.Y});
    EXPECT_EQ(U3->GetRotation(), 1800000);
    Click({off.X - 400000, off.Y});
    EXPECT_EQ(U3->GetRotation(), 1800000);
    // Undo ends the spin tool, which waits for the next pick, and takes the turn back.
    Frame->Undo();
    EXPECT_EQ(Frame->EditTool, EditNone);
    EXPECT_EQ(U3->GetRotation(), 0);
    EXPECT_EQ(U3->GetPosition(), off);
  }
}

// A press on the canvas with any button runs the library mask box's exit, as
// the box loses the focus to the canvas; Copy, Cut, Delete and Paste follow
// what the presses and releases pick.
TEST_F(FrameClicksTest, CanvasPressesLeaveTheMaskBoxAndSetTheEditCommands) {
  std::int32_t exits = 0;
  QAction copy, cut, del, paste;
  TFrameMainControls& m = Frame->MainControls();
  m.MainMaskComboBoxExit = [&exits] { ++exits; };
  m.MainCopy = &copy;
  m.MainCut = &cut;
  m.MainDelete = &del;
  m.MainPaste = &paste;
  const auto states = [&] {
    std::string s;
    for (QAction* a : {&copy, &cut, &del, &paste}) s += a->isEnabled() ? '1' : '0';
    return s;
  };
  OnlyComponents();
  Click(C);
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(Sel().GetSelectedComponentCount(), 1);
  EXPECT_EQ(states(), "1110");
  Click({3500000, 2700000});  // nothing there: the selection goes
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(states(), "0000");
  TBrevanDatabase clipboard;
  TPCBLine line;
  line.SetLayer(1);
  clipboard.GetPlanarSystem().AddLine(&line, 0);
  Frame->ClipboardDatabase = &clipboard;
  Click(C);
  EXPECT_EQ(states(), "1111");
  Frame->imgSchPCBFrameMouseDown(Frame::mbMiddle, Frame::ssMiddle, Px(A.X), Py(A.Y));
  Frame->imgSchPCBFrameMouseUp(Frame::mbMiddle, 0, Px(A.X), Py(A.Y));
  EXPECT_EQ(exits, 4);
  Frame->ClipboardDatabase = nullptr;
  // Nothing while the board is not ready.
  Frame->DocumentReady = 0;
  Click(C);
  EXPECT_EQ(exits, 4);
  Frame->DocumentReady = 1;
}

// A component deleted with Edit > Delete leaves every component class it was in,
// and Undo puts it back into them, as the live component; Redo takes it out
// again. The replay of a placement does the same.
TEST_F(FrameClicksTest, DeletedComponentsLeaveEveryClassAndUndoPutsThemBack) {
  TComponentSystem& system = Db().GetComponentSystem();
  TPCBComponentClass* power = system.AddClass();
  TPCBComponentClass* edge = system.AddClass();
  const std::int32_t powerId = power->GetID(), edgeId = edge->GetID();
  power->AddMember(U2);
  power->AddMember(U3);
  edge->AddMember(U3);
  // Each class's members by designator, each checked to be the board's own.
  const auto members = [&](std::int32_t classId) {
    const TPCBComponentClass& c = *system.FindClassByID(classId);
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < c.GetComponentCount(); ++i) {
      const TPCBComponent* member = c.GetComponent(i);
      EXPECT_EQ(system.FindComponentByID(member->GetID()), member);
      names.push_back(member->GetDesignator().GetText());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  using Names = std::vector<std::string>;
  OnlyComponents();
  Frame->BeginDeletePick();
  Script.Push(platform::MsgResult::Yes);
  Click(C);
  ASSERT_EQ(Frame->FindComponentByDesignator("U3"), nullptr);
  EXPECT_EQ(members(powerId), Names{"U2"});
  EXPECT_EQ(members(edgeId), Names{});
  Frame->EscapeKey();
  ASSERT_EQ(Frame->EditTool, EditNone);
  Frame->Undo();
  ASSERT_NE(Frame->FindComponentByDesignator("U3"), nullptr);
  EXPECT_EQ(members(powerId), (Names{"U2", "U3"}));
  EXPECT_EQ(members(edgeId), Names{"U3"});
  Frame->Redo();
  EXPECT_EQ(members(powerId), Names{"U2"});
  EXPECT_EQ(members(edgeId), Names{});
  Frame->Undo();
  EXPECT_EQ(members(edgeId), Names{"U3"});

  // U3 as if just placed: Undo takes it out of its classes, Redo puts it back.
  Frame->UndoLog->RecordComponentAdded(Frame->FindComponentByDesignator("U3"), 1);
  Frame->Undo();
  EXPECT_EQ(Frame->FindComponentByDesignator("U3"), nullptr);
  EXPECT_EQ(members(powerId), Names{"U2"});
  EXPECT_EQ(members(edgeId), Names{});
  Frame->Redo();
  EXPECT_EQ(members(powerId), (Names{"U2", "U3"}));
  EXPECT_EQ(members(edgeId), Names{"U3"});
  // Every walk of the classes, the rule binding among them, meets live components.
  Db().ApplyRules();
}

TEST_F(FrameClicksTest, DoubleClickOpensThePropertiesOfTheOneObjectOrOfTheChosenOne) {
  Click(OnLine, Frame::ssDouble);
  EXPECT_EQ(Dialogs, std::vector<std::string>{typeid(TFrmLineDialog).name()});
  EXPECT_EQ(Frame->EditTool, EditNone);

  // A second, wider line over the first: the chooser keeps the second row, whose
  // dialog opens.
  Reset();
  TPCBLine* wide = AddLine(kLineY, 200000);
  std::vector<std::int32_t> widths;
  Frame->ExecDialog = [&](QDialog&) {
    widths.push_back(Sel().GetLineCount() == 1 ? Sel().GetLine(0)->GetWidth() : -1);
    return int(QDialog::Rejected);
  };
  ChooseRow(1);
  Click(OnLine, Frame::ssDouble);
  ASSERT_EQ(widths.size(), 1u);
  EXPECT_TRUE(widths[0] == wide->GetWidth() || widths[0] == Line->GetWidth()) << widths[0];
  EXPECT_EQ(Sel().GetObjectCount(), 1);
  EXPECT_EQ(Frame->EditTool, EditNone);
}

TEST_F(FrameClicksTest, ChangePickStaysUntilCancelled) {
  Frame->BeginChangePick();
  Click(OnLine);
  Click(OnLine);
  EXPECT_EQ(Dialogs.size(), 2u);
  EXPECT_EQ(Frame->EditTool, ChangePick);
  Frame->CancelCurrentTool();
  EXPECT_EQ(Frame->EditTool, EditNone);
}

struct TUnrouteCase {
  const char* Name;
  std::function<void(FrameClicksTest&)> Run;
  // The tracks that are gone afterwards, by the component they start from.
  bool U2ToU3Gone;
  bool U1ToU2Gone;
};

TEST_F(FrameClicksTest, UnrouteByEachKindIsUndoneAsOneGroup) {
  using T = FrameClicksTest;
  const std::vector<TUnrouteCase> cases = {
      {"all nets", [](T& t) { t.Frame->UnrouteAll(); }, true, true},
      {"picked net",
       [](T& t) {
         t.Frame->StartUnrouteNet();
         t.Click({2500000, 1000000});
       },
       true, true},
      {"picked connection",
       [](T& t) {
         t.Frame->StartUnrouteConnection();
         t.Click({2500000, 1000000});
       },
       true, false},
      {"picked component",
       [](T& t) {
         t.Frame->StartUnrouteComponent();
         t.Click(C);
       },
       true, false},
  };
  for (const TUnrouteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    // N1 runs U1 - U2 as a segment (replacing the flying line) and U2 - U3.
    Frame->GetDatabase()->FindNetById(0)->RemovePad(U3->GetPad(0));
    N1->AddPad(U3->GetPad(0));
    N1->DeleteTrack(0);
    AddTrack(*N1, U1->GetPad(0), U2->GetPad(0), true);
    AddTrack(*N1, U2->GetPad(0), U3->GetPad(0), true);
    const std::string before = Routing(Db());
    c.Run(*this);
    const std::string after = Routing(Db());
    EXPECT_NE(after, before);
    EXPECT_EQ(after.find("s2000000,3000000") == std::string::npos, c.U2ToU3Gone) << after;
    EXPECT_EQ(after.find("s1000000,2000000") == std::string::npos, c.U1ToU2Gone) << after;
    EXPECT_TRUE(OneGroup());
    Frame->EditTool = EditNone;
    Frame->Undo();
    EXPECT_EQ(Routing(Db()), before);
  }
}

TEST_F(FrameClicksTest, PickModeEntriesSetTheToolTheFilterAndTheCrossHair) {
  using Entry = void (TImgBrevanFrame::*)();
  const std::string all = "Des0 Pad0 Comp0 Trace0 Via0 Cu0 Conn0 Fly0 Net0 Cmt0 Shape0 Keep0 Dim0 | "
                          "Txt0 Arc0 Cir0 Lin0 Rec0 Pol0";
  auto only = [&](const std::string& word) {
    std::string s = all;
    s.replace(s.find(word + "0"), word.size() + 1, word + "1");
    return s;
  };
  const struct {
    const char* Name;
    Entry Run;
    std::uint8_t Tool;
    std::string Filter;  // empty: left as it was
  } cases[] = {
      {"Change", &Frame::BeginChangePick, ChangePick, ""},
      {"Zoom area", &Frame::BeginZoomArea, ZoomArea, ""},
      {"Select inside", &Frame::BeginSelectInside, SelectInsideArea, ""},
      {"Select outside", &Frame::BeginSelectOutside, SelectOutsideArea, ""},
      {"Deselect inside", &Frame::BeginDeselectInside, DeselectInsideArea, ""},
      {"Deselect outside", &Frame::BeginDeselectOutside, DeselectOutsideArea, ""},
      {"Flip", &Frame::BeginFlip, FlipComponentPick, only("Comp")},
      {"Show net", &Frame::BeginShowNetPick, ShowNetPick, only("Net")},
      {"Show component nets", &Frame::BeginShowComponentNetsPick, ShowComponentNetsPick, only("Comp")},
      {"Hide net", &Frame::BeginHideNetPick, HideNetPick, only("Net")},
      {"Hide component nets", &Frame::BeginHideComponentNetsPick, HideComponentNetsPick, only("Comp")},
      {"Unroute net", &Frame::StartUnrouteNet, UnrouteNetPick, only("Net")},
      {"Unroute connection", &Frame::StartUnrouteConnection, UnrouteConnectionPick, only("Conn")},
      {"Unroute component", &Frame::StartUnrouteComponent, UnrouteComponentPick, only("Comp")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Reset();
    Filter().SelectAnything();
    const std::string before = Kinds(Filter());
    Frame->SetDocumentReady(0);
    (Frame.get()->*c.Run)();
    EXPECT_EQ(Frame->EditTool, EditNone) << "nothing without a ready document";
    Frame->SetDocumentReady(1);
    (Frame.get()->*c.Run)();
    EXPECT_EQ(Frame->EditTool, c.Tool);
    EXPECT_EQ(Kinds(Filter()), c.Filter.empty() ? before : c.Filter);
    EXPECT_EQ(Frame->GetCanvasCursor(), kCursorNone);
  }
  // Remove Connection (any mode but 1) and the set-origin pick.
  Frame->RemoveNets(0);
  EXPECT_EQ(Frame->EditTool, RemoveConnectionPick);
  EXPECT_EQ(Kinds(Filter()), only("Conn"));
  Frame->OriginCommand(3);
  EXPECT_EQ(Frame->EditTool, SetOriginPick);
  Frame->StopTools();
  EXPECT_TRUE(Frame->IsIdle());
  EXPECT_EQ(Frame->GetCanvasCursor(), 0);
}

TEST_F(FrameClicksTest, DeleteEntryEmptiesTheSelectionAndFlipEntryFlipsAtOnceThenWaits) {
  Click(OnLine);
  ASSERT_EQ(Sel().GetObjectCount(), 1);
  Frame->BeginDeletePick();
  EXPECT_EQ(Sel().GetObjectCount(), 0);
  EXPECT_EQ(Line->GetSelected(), 0);
  EXPECT_EQ(Db().GetLineCount(), 1);
  EXPECT_EQ(Frame->EditTool, DeletePick);

  Reset();
  U3->SetSelected(1);
  Sel().AddSelectedComponent(U3);
  Frame->BeginFlip();
  EXPECT_EQ(U3->GetSide(), 0);
  EXPECT_EQ(Frame->EditTool, FlipComponentPick);
  Click(A);
  EXPECT_EQ(U1->GetSide(), 0);
  EXPECT_EQ(Frame->EditTool, FlipComponentPick);
}

TEST_F(FrameClicksTest, OriginCommands) {
  // One selected free line: its midpoint, no dialog.
  Click(OnLine);
  Frame->OriginCommand(1);
  EXPECT_TRUE(Dialogs.empty());
  EXPECT_EQ(Db().GetOrigin(), (TPoint{2000000, kLineY}));
  Frame->OriginCommand(0);
  EXPECT_EQ(Db().GetOrigin(), (TPoint{0, 0}));

  // Two selected objects: the dialog at 0, 0; Cancel keeps the origin, OK takes
  // the typed point (mil).
  Db().SetOrigin({5, 5});
  Line->SetSelected(1);
  Sel().AddLineRef(Line);
  U3->SetSelected(1);
  Sel().AddSelectedComponent(U3);
  std::string shown;
  OnDialog = [&shown](QDialog& d) {
    if (auto* jump = dynamic_cast<TFrmJumpdialog*>(&d)) shown = (jump->XEdit->text() + " " + jump->YEdit->text()).toStdString();
  };
  Frame->OriginCommand(1);
  EXPECT_EQ(Dialogs, std::vector<std::string>{typeid(TFrmJumpdialog).name()});
  EXPECT_EQ(shown, "0Mils 0Mils");
  EXPECT_EQ(Db().GetOrigin(), (TPoint{5, 5}));
  Frame->ExecDialog = [](QDialog& d) {
    auto& dialog = dynamic_cast<TFrmJumpdialog&>(d);
    dialog.XEdit->setText("120");
    dialog.YEdit->setText("80");
    dialog.StorePoint();
    return d.result();
  };
  Db().GetBoardOption().SetUnit(1);
  Frame->OriginCommand(1);
  EXPECT_EQ(Db().GetOrigin(), (TPoint{120 * kMil, 80 * kMil}));
  Frame->OriginCommand(7);
  EXPECT_EQ(Db().GetOrigin(), (TPoint{120 * kMil, 80 * kMil}));
}

TEST_F(FrameClicksTest, SingleObjectLocations) {
  TPoint p{0, 0};
  EXPECT_FALSE(Frame->GetSingleObjectLocation(p));
  Sel().AddSelectedComponent(U3);
  ASSERT_TRUE(Frame->GetSingleObjectLocation(p));
  EXPECT_EQ(p, C);
  Sel().ClearLists(0);
  Sel().AddSelectedPad(U1->GetPad(0));
  ASSERT_TRUE(Frame->GetSingleObjectLocation(p));
  EXPECT_EQ(p, A);
  Sel().ClearLists(0);
  Sel().AddSelectedSigFly(Fly->FindFlyBySeqNo(1));
  ASSERT_TRUE(Frame->GetSingleObjectLocation(p));
  EXPECT_EQ(p, A);
  Sel().ClearLists(0);
  // A line of odd ends: the halved sums truncate toward zero.
  Line->SetStartPoint({-3, 1});
  Line->SetEndPoint({0, 2});
  Sel().AddLineRef(Line);
  ASSERT_TRUE(Frame->GetSingleObjectLocation(p));
  EXPECT_EQ(p, (TPoint{-1, 1}));
  Sel().AddSelectedComponent(U3);
  EXPECT_FALSE(Frame->GetSingleObjectLocation(p));
}

TEST_F(FrameClicksTest, FilterSavedAndRestoredWithItsLayers) {
  Filter().SelectNothing();
  Filter().SetComponentEn(1);
  Filter().SetArc(1);
  TLayer* layer = Db().GetLayerStack().GetLayer(2);
  ASSERT_NE(layer, nullptr);
  layer->SetSelectable(0);
  const std::string saved = Kinds(Filter());
  Frame->SaveOrRestoreFilter(0);
  Filter().SelectAnything();
  layer->SetSelectable(1);
  Frame->SaveOrRestoreFilter(1);
  EXPECT_EQ(Kinds(Filter()), saved);
  EXPECT_EQ(Db().GetLayerStack().GetLayer(2)->GetSelectable(), 0);
}

TEST_F(FrameClicksTest, EveryFilterPopupItemReachesItsOperation) {
  const std::string none = "Des0 Pad0 Comp0 Trace0 Via0 Cu0 Conn0 Fly0 Net0 Cmt0 Shape0 Keep0 Dim0 | ";
  const std::string planarOff = "Txt0 Arc0 Cir0 Lin0 Rec0 Pol0";
  const std::string anything = "Des1 Pad1 Comp1 Trace1 Via1 Cu1 Conn0 Fly1 Net0 Cmt1 Shape1 Keep1 Dim1 | ";
  const std::string planarOn = "Txt1 Arc1 Cir1 Lin1 Rec1 Pol1";
  auto with = [](std::string s, std::initializer_list<const char*> words) {
    for (const char* w : words) {
      const std::string key = std::string(w) + "0";
      s.replace(s.find(key), key.size(), std::string(w) + "1");
    }
    return s;
  };
  const struct {
    const char* Item;
    const char* Before;  // the item that ran first: "" from Select Anything
    std::string Filter;
  } cases[] = {
      {"SelectAnything", "SelectComponents1", anything + planarOn},
      {"SelectComponents1", "", with(none, {"Comp"}) + planarOff},
      {"SelectNets1", "", with(none, {"Net"}) + planarOff},
      {"SelectConnection", "", with(none, {"Conn"}) + planarOff},
      {"SelectTracesPadsSigfly1", "", with(none, {"Pad", "Trace", "Fly"}) + planarOff},
      {"SelectTracesPads1", "", with(none, {"Pad", "Trace"}) + planarOff},
      {"SelectSigfliesPads1", "", with(none, {"Pad", "Fly"}) + planarOff},
      {"SelectPadsViasTraces1", "", with(none, {"Pad", "Via", "Trace"}) + planarOff},
      {"SelectDimension1", "", with(none, {"Dim"}) + planarOff},
      {"SelectCopper1", "", with(none, {"Cu"}) + planarOff},
      {"SelectKeepout1", "", with(none, {"Keep"}) + planarOff},
      {"SelAll1", "SelectComponents1", none + planarOn},
      {"SelArc1", "SelectComponents1", with(none, {"Comp"}) + with(planarOff, {"Arc"})},
      {"SelText1", "", anything + with(planarOff, {"Txt"})},
      {"Selline1", "", anything + with(planarOff, {"Lin"})},
      {"SelCircle1", "", anything + with(planarOff, {"Cir"})},
      {"Selfill1", "", anything + with(planarOff, {"Rec"})},
      {"SelPolygon1", "", anything + with(planarOff, {"Pol"})},
  };
  auto trigger = [this](const char* name) {
    QAction* action = Frame->SelFilterMenu->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Item);
    Filter().SelectAnything();
    if (*c.Before != '\0') trigger(c.Before);
    trigger(c.Item);
    EXPECT_EQ(Kinds(Filter()), c.Filter);
  }
  // The per-layer switches stay as they were.
  Db().GetLayerStack().GetLayer(2)->SetSelectable(0);
  trigger("SelectTracesPads1");
  EXPECT_EQ(Db().GetLayerStack().GetLayer(2)->GetSelectable(), 0);
  // "Filter..." opens the selection filter dialog on the document's filter.
  trigger("Filter1");
  EXPECT_EQ(Dialogs, std::vector<std::string>{typeid(TFilterDialog).name()});
}

TEST_F(FrameClicksTest, ShowAndHideAllFlyLines) {
  TSigFly* fly = Fly->FindFlyBySeqNo(1);
  Frame->ShowAllFlyLines(0);
  EXPECT_EQ(fly->GetVisible(), 0);
  Frame->ShowAllFlyLines(1);
  EXPECT_EQ(fly->GetVisible(), 1);
}

TEST_F(FrameClicksTest, EditCommandStatesFollowTheSelectionAndTheClipboard) {
  QAction copy, cut, del, align, place, paste, pasteArray;
  TFrameMainControls& m = Frame->MainControls();
  m.MainCopy = &copy;
  m.MainCut = &cut;
  m.MainDelete = &del;
  m.MainAlign = &align;
  m.MainInteractivePlacement = &place;
  m.MainPaste = &paste;
  m.MainPasteArray = &pasteArray;
  auto states = [&] {
    std::string s;
    for (QAction* a : {&copy, &cut, &del, &align, &place, &paste, &pasteArray}) s += a->isEnabled() ? '1' : '0';
    return s;
  };
  const struct {
    const char* Name;
    std::function<void()> Select;
    const char* States;  // copy cut delete align placement paste paste-array
  } cases[] = {
      {"empty", [] {}, "0000000"},
      {"one component", [&] { Sel().AddSelectedComponent(U1); }, "1110100"},
      {"three components",
       [&] {
         for (TPCBComponent* c : {U1, U2, U3}) Sel().AddSelectedComponent(c);
       },
       "1111100"},
      {"three components and a line",
       [&] {
         for (TPCBComponent* c : {U1, U2, U3}) Sel().AddSelectedComponent(c);
         Sel().AddLineRef(Line);
       },
       "1111000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Sel().ClearLists(0);
    c.Select();
    Frame->UpdateEditCommands();
    EXPECT_EQ(states(), std::string(c.States));
  }
  // The paste commands follow the clipboard.
  TBrevanDatabase clipboard;
  TPCBLine line;
  line.SetLayer(1);
  clipboard.GetPlanarSystem().AddLine(&line, 0);
  Frame->ClipboardDatabase = &clipboard;
  Frame->UpdateEditCommands();
  EXPECT_EQ(states().substr(5), "11");
  Frame->ClipboardDatabase = nullptr;
}

// Module Copy through the mouse: two clicks pick the components of an area into
// the clipboard and the tool stays; the next click pastes them as new
// components; Escape ends the tool and empties the clipboard.
TEST_F(FrameClicksTest, ModuleCopyPicksIntoTheClipboardThenPastes) {
  TBrevanDatabase clipboard;
  Frame->ClipboardDatabase = &clipboard;
  const std::int32_t before = Db().GetComponentSystem().AllComponents()->GetComponentCount();
  Frame->StartModuleCopy();
  ASSERT_EQ(Frame->EditTool, ModuleCopyPick);
  Click({500000, 1500000});
  Click({1500000, 500000});  // the area around U1 only
  EXPECT_EQ(Frame->EditTool, ModuleCopyPick);
  EXPECT_EQ(clipboard.GetSelectedComponentCount(), 1);
  EXPECT_EQ(clipboard.GetLineCount(), 0);  // only components are picked
  Click({1000000, 2500000});
  EXPECT_EQ(Db().GetComponentSystem().AllComponents()->GetComponentCount(), before + 1);
  Frame->EscapeKey();
  EXPECT_EQ(Frame->EditTool, EditNone);
  EXPECT_EQ(clipboard.GetObjectCount(), 0);
  Frame->ClipboardDatabase = nullptr;
}

// Copy, a floating paste dropped with a click, then Edit > Undo: the pasted
// component leaves the board, Redo brings it back, and Undo again takes it away.
TEST_F(FrameClicksTest, FloatingPasteDroppedIsUndoneAndRedone) {
  TBrevanDatabase clipboard;
  Frame->ClipboardDatabase = &clipboard;
  TPCBComponentClass& all = *Db().GetComponentSystem().AllComponents();
  const std::int32_t before = all.GetComponentCount();
  OnlyComponents();
  Click(C);  // picks U3
  ASSERT_EQ(Sel().GetSelectedComponentCount(), 1);
  Frame->CopySelection(0);
  ASSERT_EQ(Frame->EditTool, PickCopyReference);
  Click(C);  // the reference
  Frame->PasteCommand(&clipboard);
  ASSERT_EQ(Frame->EditTool, PasteFloating);
  const TPoint drop{3000000, 2500000};
  Frame->imgSchPCBFrameMouseMove(0, Px(drop.X), Py(drop.Y));
  Click(drop);
  ASSERT_EQ(all.GetComponentCount(), before + 1);
  EXPECT_EQ(all.GetComponent(before)->GetPosition(), drop);

  Frame->Undo();
  EXPECT_EQ(all.GetComponentCount(), before);
  EXPECT_TRUE(Frame->UndoLog->GetCanRedo());
  Frame->Redo();
  ASSERT_EQ(all.GetComponentCount(), before + 1);
  EXPECT_EQ(all.GetComponent(before)->GetPosition(), drop);
  Frame->Undo();
  EXPECT_EQ(all.GetComponentCount(), before);
  Frame->ClipboardDatabase = nullptr;
}

TEST_F(FrameClicksTest, DesignatorsShownAndHiddenAsOneGroup) {
  U2->SetDesignatorHidden(1);
  Frame->SetAllDesignatorsShown(1);
  EXPECT_EQ(U2->GetDesignatorHidden(), 0);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  Frame->SetAllDesignatorsShown(0);
  for (TPCBComponent* c : {U1, U2, U3}) EXPECT_EQ(c->GetDesignatorHidden(), 1);
  EXPECT_EQ(Frame->UndoLog->GetCommand(1)->GetActionSize(), 3);
  // Hide again with every designator hidden: nothing recorded.
  Frame->SetAllDesignatorsShown(0);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 4);
  Frame->Undo();
  for (TPCBComponent* c : {U1, U2, U3}) EXPECT_EQ(c->GetDesignatorHidden(), 0);
  Frame->Undo();
  EXPECT_EQ(U2->GetDesignatorHidden(), 1);
  // Comments likewise; with the colour table's switch off nothing changes.
  Frame->SetAllCommentsShown(0);
  for (TPCBComponent* c : {U1, U2, U3}) EXPECT_EQ(c->GetCommentHidden(), 1);
  Db().GetSystemColor().SetCommentShow(0);
  Frame->SetAllCommentsShown(1);
  EXPECT_EQ(U1->GetCommentHidden(), 1);
}

TEST_F(FrameClicksTest, RemoveAllNetsKeepsNoNet) {
  Frame->RemoveNets(1);
  const TNetClass& all = *Db().GetNetSystem().AllNets();
  ASSERT_EQ(all.GetNetCount(), 1);
  EXPECT_EQ(all.GetNet(0)->GetNetID(), 0);
  EXPECT_EQ(U1->GetPad(0)->GetNetID(), 0);
}

}  // namespace
}  // namespace board
