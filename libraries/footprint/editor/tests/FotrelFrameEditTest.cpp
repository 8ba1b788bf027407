// The editing frame's mouse handlers, edit states, selection and editing commands
// through its API: mouse events at pixels of an 800 by 600 surface, the keys'
// entries, the commands, and a scripted dialog object in place of the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "board/model/display/PCBView.h"
#include "board/model/document/ArraySetup.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/pads/Pan.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/FotrelDialogs.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/tests/FrameTestBase.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "libraries/footprint/model/UndoReplay.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"

namespace fotrel {
namespace {

class EditTestHost : public TFotrelFrameHost {};

// Dialog answers by script: what opened, in order, and the answers given.
class ScriptedDialogs : public TFotrelDialogs {
 public:
  using TFotrelDialogs::TFotrelDialogs;
  std::vector<std::string> Opened;
  // The choose dialog: by default it keeps everything.
  std::function<void(board::TFootprintSelection&)> OnChoose;
  std::int32_t ArrayX = 1, ArrayY = 1, StepX = 0, StepY = 0;
  std::int32_t AlignH = 0, AlignV = 0;

  std::int32_t EditPad(board::TPad&, board::TFootprint&, std::int32_t, const board::TLayerStack&,
                       std::string_view) override {
    Opened.push_back("pad");
    return 0;
  }
  bool EditLine(board::TPCBLine&, const board::TLayerStack&, std::int32_t, std::string_view) override {
    return Log("line");
  }
  bool EditCircle(board::TPCBCircle&, const board::TLayerStack&, std::int32_t, std::string_view) override {
    return Log("circle");
  }
  bool EditPolygon(board::TPCBPolygon&, const board::TLayerStack&, std::string_view) override {
    return Log("polygon");
  }
  bool EditRectangle(board::TPCBRectangle&, const board::TLayerStack&, std::int32_t, std::string_view) override {
    return Log("rectangle");
  }
  bool EditArc(board::TPCBArc&, const board::TLayerStack&, std::int32_t, std::string_view) override {
    return Log("arc");
  }
  bool EditText(board::TPCBText&, const board::TLayerStack&, std::int32_t, std::string_view) override {
    return Log("text");
  }
  void Choose(board::TFootprintSelection& selection, const board::TPCBBoardOption&, std::uint8_t,
              platform::CanvasPoint) override {
    Opened.push_back("choose");
    if (OnChoose) OnChoose(selection);
  }
  bool PasteArray(board::TArraySetup& setup, std::int32_t, std::string_view) override {
    Opened.push_back("array");
    setup.HorizontalCount = ArrayX;
    setup.VerticalCount = ArrayY;
    setup.HorizontalIncrement = StepX;
    setup.VerticalIncrement = StepY;
    return true;
  }
  bool Align(std::int32_t& h, std::int32_t& v, std::string_view) override {
    Opened.push_back("align");
    h = AlignH;
    v = AlignV;
    return true;
  }

 private:
  bool Log(const char* what) {
    Opened.push_back(what);
    return true;
  }
};

// The choose dialog's answer that keeps only the pads, or only the lines.
void KeepPads(board::TFootprintSelection& s) {
  while (s.GetLineCount() > 0) s.RemoveLineAt(0);
}
void KeepLines(board::TFootprintSelection& s) {
  while (s.GetPadCount() > 0) s.RemovePadAt(0);
}

// World points of the small footprint (5000 units a pixel, the view from
// (-2000000, -1500000) to (2000000, 1500000)). Pad 1 stands alone, pad 2 lies
// under line 2, line 1 runs along the top, text 1 lies bottom left.
constexpr TPoint kPad1{-1000000, 0};
constexpr TPoint kPad2Only{1200000, 0};  // on pad 2, off line 2
constexpr TPoint kOverlap{1000000, 0};    // pad 2 and line 2
constexpr TPoint kLine1{0, 1000000};
constexpr TPoint kEmpty{0, -500000};
constexpr TPoint kText{-1000000, -1000000};

class FrameEditFixture : public frame_tests::TFrameTestBase {
 public:
  void SetUp() override {
    MakeForm("fotrel_edit_");
    form_->GetFilesystem().GetClipboardFootprint().Clear();
    Reset();
  }

  // A new frame over a library with the small footprint, nothing selected.
  void Reset() {
    MakeFrame(800, 600, &host_);
    dialogs_ = std::make_shared<ScriptedDialogs>(*frame_);
    frame_->SetDialogs(dialogs_);
    SetSheet(-5000000, -5000000, 10000000, 10000000, 50000);
    frame_->NewFootprint();
    Build(*frame_->GetOperateFootPrint());
    frame_->GetView().SetViewArea(-2000000, 1500000, 2000000, -1500000);
    frame_->UpdateScrollBars();
    frame_->Paint(1);
    Log().Clear();
    Library().SetModified(0);
    start_ = Describe();
  }

  static board::TPad* AddPad(board::TFootprint& f, TPoint at, const char* name) {
    board::TPad* pad = f.AddNewPad();
    pad->SetDesignator(name);
    pad->SetNumber(std::atoi(name));
    pad->SetLocation(at);
    if (board::TPan* shape = pad->GetLayerPan(0, 0)) {
      shape->SetXSize(600000);
      shape->SetYSize(600000);
    }
    return pad;
  }
  static void AddLine(board::TFootprint& f, TPoint a, TPoint b) {
    board::TPCBLine line;
    line.SetLayer(69);
    line.SetWidth(100000);
    line.SetStartPoint(a);
    line.SetEndPoint(b);
    line.UpdateOutline();
    line.UpdateBox();
    f.AddLine(&line);
  }
  void Build(board::TFootprint& f) {
    AddPad(f, kPad1, "1");
    AddPad(f, {1000000, 0}, "2");
    AddLine(f, {-1500000, 1000000}, {1500000, 1000000});
    AddLine(f, {1000000, -1000000}, {1000000, 1000000});
    board::TPCBText text;
    text.SetLayer(69);
    text.SetText("T1");
    text.SetHeight(300000);
    text.SetLocation(kText);
    f.AddText(&text);
    f.GetText(0)->Measure(frame_->BackCanvas(), frame_->GetView());
  }

  board::TFootprint& Footprint() const { return *frame_->GetOperateFootPrint(); }
  TCommandManger& Log() const { return frame_->GetCommandLog(); }
  platform::CanvasPoint Px(TPoint p) const { return frame_->WorldToSurface(p); }

  // ---- events ----
  void Down(TPoint p, std::uint8_t shift = 0, TImgFotrelFrame::TMouseButton b = TImgFotrelFrame::mbLeft) {
    frame_->imgSchPCBFrameMouseDown(b, shift, Px(p).X, Px(p).Y);
  }
  void Up(TPoint p, TImgFotrelFrame::TMouseButton b = TImgFotrelFrame::mbLeft) {
    frame_->imgSchPCBFrameMouseUp(b, 0, Px(p).X, Px(p).Y);
  }
  void Move(TPoint p, std::uint8_t held = 0) { frame_->imgSchPCBFrameMouseMove(Px(p).X, Px(p).Y, held); }
  void Click(TPoint p, std::uint8_t shift = 0) {
    Move(p);
    Down(p, shift);
    Up(p);
  }
  void RightClick(TPoint p) {
    Down(p, 0, TImgFotrelFrame::mbRight);
    Up(p, TImgFotrelFrame::mbRight);
  }
  void DoubleClick(TPoint p) {
    Click(p);
    Down(p, TImgFotrelFrame::ssDouble);
    Up(p);
  }
  // Press, a move of a pixel, the moves, release.
  void Drag(TPoint from, std::initializer_list<TPoint> through) {
    Move(from);
    Down(from);
    Move({from.X + 5000, from.Y});
    TPoint last = from;
    for (const TPoint p : through) Move(last = p);
    Up(last);
  }

  // ---- what the checks read ----
  // The selection by kind and id, in a fixed kind order.
  std::string Selection() const {
    const board::TFootprintSelection& s = frame_->GetSelection();
    std::ostringstream out;
    for (std::int32_t i = 0; i < s.GetPadCount(); ++i) out << " pad" << s.GetPad(i)->GetId();
    for (std::int32_t i = 0; i < s.GetLineCount(); ++i) out << " line" << s.GetLine(i)->GetId();
    for (std::int32_t i = 0; i < s.GetArcCount(); ++i) out << " arc" << s.GetArc(i)->GetId();
    for (std::int32_t i = 0; i < s.GetCircleCount(); ++i) out << " circle" << s.GetCircle(i)->GetId();
    for (std::int32_t i = 0; i < s.GetRectangleCount(); ++i) out << " rect" << s.GetRectangle(i)->GetId();
    for (std::int32_t i = 0; i < s.GetPolygonCount(); ++i) out << " polygon" << s.GetPolygon(i)->GetId();
    for (std::int32_t i = 0; i < s.GetTextCount(); ++i) out << " text" << s.GetText(i)->GetId();
    return out.str().empty() ? "" : out.str().substr(1);
  }
  // Each object of the footprint by kind and id, with its place, read through
  // the objects' getters only.
  std::map<std::string, std::string> Describe() const {
    std::map<std::string, std::string> m;
    const board::TFootprint& f = Footprint();
    const auto at = [](TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); };
    for (std::int32_t i = 0; i < f.GetPadCount(); ++i) {
      const board::TPad* p = f.GetPad(i);
      m["pad" + std::to_string(p->GetId())] = at(p->GetLocation()) + (p->GetRotation() != 0 ? "r" + std::to_string(p->GetRotation()) : "");
    }
    for (std::int32_t i = 0; i < f.GetLineCount(); ++i) {
      const board::TPCBLine* l = f.GetLine(i);
      m["line" + std::to_string(l->GetId())] = at(l->GetStartPoint()) + ";" + at(l->GetEndPoint());
    }
    for (std::int32_t i = 0; i < f.GetTextCount(); ++i) {
      const board::TPCBText* t = f.GetText(i);
      m["text" + std::to_string(t->GetId())] = at(t->GetLocation()) + ":" + t->GetText();
    }
    for (std::int32_t i = 0; i < f.GetCircleCount(); ++i) {
      const board::TPCBCircle* c = f.GetCircle(i);
      m["circle" + std::to_string(c->GetId())] = at(c->GetCenter()) + "r" + std::to_string(c->GetRadius());
    }
    for (std::int32_t i = 0; i < f.GetRectangleCount(); ++i) {
      const board::TPCBRectangle* r = f.GetRectangle(i);
      m["rect" + std::to_string(r->GetId())] = at(r->GetCorner1()) + ";" + at(r->GetCorner2()) + "r" + std::to_string(r->GetRotation());
    }
    for (std::int32_t i = 0; i < f.GetArcCount(); ++i) {
      const board::TPCBArc* a = f.GetArc(i);
      m["arc" + std::to_string(a->GetId())] = at(a->GetCenter()) + "r" + std::to_string(a->GetRadius()) + "a" +
                                               std::to_string(a->GetStartAngle()) + "-" + std::to_string(a->GetEndAngle());
    }
    for (std::int32_t i = 0; i < f.GetPolygonCount(); ++i) {
      const board::TPCBPolygon* p = f.GetPolygon(i);
      std::string v;
      for (std::int32_t k = 0; k < p->GetPointCount(); ++k) v += (k ? ";" : "") + at(p->GetPoints()[k]);
      m["polygon" + std::to_string(p->GetId())] = v;
    }
    return m;
  }
  // What differs from the footprint as built: "-key" gone, "+key@place" new,
  // "key@place" changed.
  std::string Changes() const {
    const auto now = Describe();
    std::string out;
    for (const auto& [key, value] : start_)
      if (!now.count(key)) out += " -" + key;
      else if (now.at(key) != value) out += " " + key + "@" + now.at(key);
    for (const auto& [key, value] : now)
      if (!start_.count(key)) out += " +" + key + "@" + value;
    return out.empty() ? "" : out.substr(1);
  }
  // The log's records as "code/group", oldest first.
  std::string Records() const {
    std::string out;
    for (std::int32_t i = 0; i < Log().GetCommandCount(); ++i) {
      const TR_Command* c = Log().GetCommand(i);
      out += (i ? " " : "") + std::to_string(c->Code) + "/" + std::to_string(c->Group);
    }
    return out;
  }

  EditTestHost host_;
  std::shared_ptr<ScriptedDialogs> dialogs_;
  std::map<std::string, std::string> start_;
};

// ---- the edit states ----

// Each row starts on the footprint as built, runs its events, and gives the
// state, the selection, what changed in the footprint, the undo records and
// the dialogs opened.
TEST_F(FrameEditFixture, EditStatesAsEventSequences) {
  struct Row {
    const char* name;
    std::function<void(FrameEditFixture&)> events;
    int state;
    const char* selection;
    const char* changes;
    const char* records;
    const char* opened;
  };
  using F = FrameEditFixture;
  const Row rows[] = {
      {"click selects what is under the point", [](F& t) { t.Click(kPad1); }, 0, "pad1", "", "", ""},
      {"Shift+click adds, a second one removes",
       [](F& t) {
         t.Click(kPad1);
         t.Click(kPad2Only, TImgFotrelFrame::ssShift);
         t.Click(kPad1, TImgFotrelFrame::ssShift);
       },
       0, "pad2", "", "", ""},
      {"click on empty ground empties the selection",
       [](F& t) {
         t.Click(kPad1);
         t.Click(kEmpty);
       },
       0, "", "", "", ""},
      {"double click on one object opens its properties", [](F& t) { t.DoubleClick(kLine1); }, 0, "line1", "",
       "21/1", "line"},
      {"double click on overlapping objects: the choose dialog first",
       [](F& t) {
         t.dialogs_->OnChoose = KeepLines;
         t.DoubleClick(kOverlap);
       },
       0, "line2", "", "21/1", "choose line"},
      {"a drag from empty ground selects what lies wholly inside the band",
       [](F& t) { t.Drag({-1400000, -400000}, {{-600000, 400000}}); }, 0, "pad1", "", "", ""},
      {"a drag of one object moves it with the mouse, one move record",
       [](F& t) { t.Drag(kPad2Only, {{1100000, 200000}, {1200000, 500000}}); }, 0, "pad2", "pad2@1200000,500000",
       "39/1", ""},
      {"a drag that starts on one of several selected objects moves nothing",
       [](F& t) {
         t.Drag({-1400000, -400000}, {{1400000, 400000}});
         t.Drag(kPad1, {{-900000, 300000}});
       },
       0, "pad1 pad2", "", "", ""},
      {"a drag on overlapping objects: choose, then they follow the mouse until the next click",
       [](F& t) {
         // The first move starts the move, the second takes the mouse point, the
         // third moves; after the release the first move takes the point again.
         t.Drag(kOverlap, {{1000000, 100000}, {1000000, 200000}, {1000000, 300000}});
         t.Move({1000000, 350000});
         t.Move({1000000, 400000});
         t.Click({1000000, 400000});
       },
       0, "pad2 line2", "line2@1000000,-850000;1000000,1150000 pad2@1000000,150000", "31/2 39/2", "choose"},
      {"Esc during a drag puts the object back, no record",
       [](F& t) {
         t.Move(kPad2Only);
         t.Down(kPad2Only);
         t.Move({1250000, 0});
         t.Move({1200000, 600000});
         t.frame_->Cancel();
         t.Up({1200000, 600000});
       },
       0, "pad2", "", "", ""},
      {"state 1: Copy, the next click takes the reference point",
       [](F& t) {
         t.Click(kPad1);
         t.frame_->CopySelection();
         t.Click({-500000, 500000});
       },
       0, "pad1", "", "", ""},
      {"state 2: each click pastes, Esc ends it",
       [](F& t) {
         t.Click(kPad1);
         t.frame_->CopySelection();
         t.Click(kPad1);
         t.frame_->StartPaste();
         t.Move({-1000000, -500000});
         t.Click({-1000000, -500000});
         t.Move({0, -500000});
         t.Click({0, -500000});
         t.frame_->Cancel();
       },
       0, "pad1", "+pad3@-1000000,-500000 +pad4@0,-500000", "9/1 9/1", ""},
      {"state 2: the right button ends it too",
       [](F& t) {
         t.Click(kPad1);
         t.frame_->CopySelection();
         t.Click(kPad1);
         t.frame_->StartPaste();
         t.RightClick(kEmpty);
       },
       0, "pad1", "", "", ""},
      {"state 4: Move, the click picks and the move runs until the next click",
       [](F& t) {
         t.frame_->MoveClick();
         t.Click(kPad1);
         t.Move({-1000000, 100000});
         t.Move({-1000000, 300000});
         t.Click({-1000000, 300000});
       },
       0, "pad1", "pad1@-1000000,200000", "39/1", ""},
      {"state 4: Esc puts the selection back",
       [](F& t) {
         t.frame_->MoveClick();
         t.Click(kPad1);
         t.Move({-1000000, 100000});
         t.Move({-1000000, 300000});
         t.frame_->Cancel();
       },
       0, "pad1", "", "", ""},
      {"state 8: each click deletes what it hits, the right button ends it",
       [](F& t) {
         t.frame_->DeleteStateClick();
         t.Click(kPad1);
         t.Click(kLine1);
         t.RightClick(kEmpty);
       },
       0, "", "-line1 -pad1", "19/1 11/1", ""},
      {"state 9: each click opens the properties, Esc ends it",
       [](F& t) {
         t.frame_->ChangeStateClick();
         t.Click(kLine1);
         t.Click(kText);
         t.frame_->Cancel();
       },
       0, "text1", "", "21/1 27/1", "line text"},
      {"state 10: Set Reference > Location, the click on pad 2 moves the footprint",
       [](F& t) {
         t.frame_->SetReference(3);
         t.Click(kPad2Only);
       },
       0, "pad2",
       "line1@-2500000,1000000;500000,1000000 line2@0,-1000000;0,1000000 pad1@-2000000,0 pad2@0,0 "
       "text1@-2000000,-1000000:T1",
       "", ""},
      {"state 16: two clicks select inside the area",
       [](F& t) {
         t.frame_->StartAreaSelect(16);
         t.Click({-1450000, -1450000});
         t.Move({1400000, 400000});
         t.Click({1400000, 400000});
       },
       0, "pad1 pad2 text1", "", "", ""},
      {"state 25: deselect outside the area",
       [](F& t) {
         t.frame_->SelectAllClick();
         t.frame_->StartAreaSelect(25);
         t.Click({-1400000, -400000});
         t.Click({-600000, 400000});
       },
       0, "pad1", "", "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    row.events(*this);
    EXPECT_EQ(frame_->GetEditState(), row.state);
    EXPECT_EQ(Selection(), row.selection);
    EXPECT_EQ(Changes(), row.changes);
    EXPECT_EQ(Records(), row.records);
    std::string opened;
    for (const std::string& o : dialogs_->Opened) opened += (opened.empty() ? "" : " ") + o;
    EXPECT_EQ(opened, row.opened);
  }
}

// Area zoom and paste stay until cancelled: the first Esc drops a half-taken
// corner, the second leaves the state.
TEST_F(FrameEditFixture, AreaZoomAndPasteStayActiveUntilCancelled) {
  frame_->AreaZoomClick();
  for (int round = 0; round < 2; ++round) {
    Click({-1000000, -1000000});
    Move({0, 0});
    Click({0, 0});
    EXPECT_EQ(frame_->GetEditState(), 12);
  }
  // The view shows the area, widened to the surface's proportions.
  const TRect view = frame_->GetViewWindow();
  EXPECT_EQ((view.Left + view.Right) / 2, -500000);
  EXPECT_EQ((view.Top + view.Bottom) / 2, -500000);
  EXPECT_EQ(view.Top - view.Bottom, 1000000);
  Click({-500000, -500000});
  EXPECT_EQ(frame_->GetFirstCornerTaken(), 1);
  frame_->Cancel();
  EXPECT_EQ(frame_->GetEditState(), 12);
  EXPECT_EQ(frame_->GetFirstCornerTaken(), 0);
  frame_->Cancel();
  EXPECT_EQ(frame_->GetEditState(), 0);

  Reset();
  Click(kPad1);
  frame_->CopySelection();
  Click(kPad1);
  frame_->StartPaste();
  for (int k = 1; k <= 3; ++k) {
    Move({-1000000, -300000 * k});
    Click({-1000000, -300000 * k});
    EXPECT_EQ(frame_->GetEditState(), 2);
  }
  EXPECT_EQ(Footprint().GetPadCount(), 5);
  frame_->Cancel();
  EXPECT_EQ(frame_->GetEditState(), 0);
}

// A click on overlapping objects: after the double-click time the choose dialog
// narrows the selection; on a single object nothing opens.
TEST_F(FrameEditFixture, TheChooseDialogNarrowsOverlappingHits) {
  dialogs_->OnChoose = KeepPads;
  Click(kOverlap);
  EXPECT_EQ(Selection(), "pad2 line2");
  EXPECT_TRUE(frame_->GetDoubleClickTimer().isActive());
  frame_->TimeofDubleTimer();
  EXPECT_EQ(Selection(), "pad2");
  EXPECT_EQ(dialogs_->Opened, std::vector<std::string>{"choose"});
  // The flag of the selected objects follows the choice.
  EXPECT_EQ(Footprint().FindLineById(2)->GetSelected(), 0);
  Click(kPad1);
  frame_->TimeofDubleTimer();
  EXPECT_EQ(dialogs_->Opened.size(), 1u);
}


// ---- selection and handles ----

TEST_F(FrameEditFixture, HitSelectionTakesEachKindsBox) {
  frame_->SelectAllClick();
  const struct {
    TPoint at;
    bool hit;
  } cases[] = {
      {{-1250000, 250000}, true},    // pad 1's box, off its centre
      {{-1400000, 1040000}, true},   // line 1's box
      {{-700000, -1400000}, true},   // inside the text's four corners, below its location
      {{-500000, -1400000}, false},  // right of the text
      {{0, 0}, false},               // between the pads
  };
  for (const auto& c : cases) EXPECT_EQ(frame_->HitSelection(c.at), c.hit) << c.at.X << "," << c.at.Y;
  frame_->DeselectAllClick();
  EXPECT_FALSE(frame_->HitSelection(kPad1));
}

// Select All takes every object, also those already selected (the picking lists
// only what it newly selects); Deselect All empties the selection.
TEST_F(FrameEditFixture, SelectAllWithASelectionTakesEverything) {
  Click(kLine1);
  Click(kText, TImgFotrelFrame::ssShift);
  frame_->SelectAllClick();
  EXPECT_EQ(Selection(), "pad1 pad2 line1 line2 text1");
  frame_->SelectAllClick();
  EXPECT_EQ(Selection(), "pad1 pad2 line1 line2 text1");
  frame_->DeselectAllClick();
  EXPECT_EQ(Selection(), "");
  EXPECT_EQ(Footprint().FindLineById(1)->GetSelected(), 0);
}

// Each handle of a single selected object: grabbed within 18 pixels (17 hits, 18
// misses), dragged, and one modified record of the object as it was at release.
TEST_F(FrameEditFixture, HandlesAreFoundWithin18PixelsAndDragged) {
  const auto addShapes = [](board::TFootprint& f) {
    board::TPCBCircle circle;
    circle.SetLayer(69);
    circle.SetCenter({0, -1000000});
    circle.SetRadius(200000);
    circle.UpdateBox();
    f.AddCircle(&circle);
    board::TPCBArc arc;
    arc.SetLayer(69);
    arc.SetWidth(50000);
    arc.SetCenter({-500000, 500000});
    arc.SetRadius(200000);
    arc.SetStartAngle(0);
    arc.SetEndAngle(900000);
    arc.UpdateBox();
    f.AddArc(&arc);
    board::TPCBRectangle rect;
    rect.SetLayer(69);
    rect.SetCorner({400000, 300000}, 1);
    rect.SetSecondCorner({800000, 700000});
    rect.UpdateOutline();
    rect.UpdateBox();
    f.AddRectangle(&rect);
    board::TPCBPolygon polygon;
    polygon.SetLayer(69);
    polygon.SetPointCount(3);
    polygon.GetPoints() = {{-1800000, -200000}, {-1600000, -200000}, {-1700000, 0}};
    polygon.UpdateBox();
    f.AddPolygon(&polygon);
  };
  struct Row {
    const char* name;
    const char* key;     // the object, as Describe names it
    TPoint handle;       // where its handle lies
    int kind;            // the handle's code
    int hx, hy;          // a pixel offset that still grabs it (17 on each axis)
    TPoint to;           // where it is dragged
    const char* after;   // the object then
    std::int32_t record; // the modified record's code
  };
  const Row rows[] = {
      {"line start", "line1", {-1500000, 1000000}, 1, 17, -17, {-1500000, 1200000}, "-1500000,1200000;1500000,1000000", 21},
      {"line end", "line1", {1500000, 1000000}, 2, 17, -17, {1500000, 800000}, "-1500000,1000000;1500000,800000", 21},
      {"circle point", "circle1", {200000, -1000000}, 3, 17, -17, {300000, -1000000}, "0,-1000000r300000", 30},
      {"arc start", "arc1", {-300000, 500000}, 5, 17, 17, {-500000, 300000}, "-500000,500000r200000a2700000-900000", 22},
      {"arc end", "arc1", {-500000, 700000}, 6, -17, -17, {-700000, 500000}, "-500000,500000r200000a0-1800000", 22},
      {"rectangle second corner", "rect1", {800000, 700000}, 15, 17, -17, {700000, 800000},
       "400000,300000;700000,800000r0", 24},
      {"polygon vertex", "polygon1", {-1700000, 0}, 4, 17, -17, {-1700000, 100000},
       "-1800000,-200000;-1600000,-200000;-1700000,100000", 26},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Reset();
    addShapes(Footprint());
    start_ = Describe();
    Log().Clear();
    // Select the object alone: a click, then the release shows its handles.
    const TPoint pick = row.handle;
    Click(pick);
    ASSERT_EQ(Selection(), std::string(row.key)) << "the object alone under its handle";
    ASSERT_EQ(frame_->GetHandleEdit(), 1);
    const platform::CanvasPoint px = Px(row.handle);
    // 18 pixels off on one axis misses, 17 on both hits.
    frame_->FindHandle(px.X + (row.hx > 0 ? 18 : -18), px.Y);
    EXPECT_EQ(frame_->GetHandleKind(), 0);
    frame_->FindHandle(px.X + row.hx, px.Y + row.hy);
    EXPECT_EQ(frame_->GetHandleKind(), row.kind);
    const TPoint near{row.handle.X + 5000, row.handle.Y};
    Move(near);
    Down(near);
    EXPECT_EQ(frame_->GetHandleKind(), row.kind);
    Move(row.to);
    Up(row.to);
    EXPECT_EQ(Describe()[row.key], row.after);
    EXPECT_EQ(Records(), std::to_string(row.record) + "/1");
    // The record gives the object back.
    UndoGroup(Footprint(), Log());
    EXPECT_EQ(Changes(), "");
  }
}

// The rectangle's rotate handle turns it about its centre; dropped on the centre
// it leaves the rectangle as it is.
TEST_F(FrameEditFixture, RectangleRotateHandle) {
  board::TPCBRectangle rect;
  rect.SetLayer(69);
  rect.SetCorner({-400000, -400000}, 1);
  rect.SetSecondCorner({400000, 400000});
  rect.UpdateOutline();
  rect.UpdateBox();
  Footprint().DeletePadById(1);
  Footprint().AddRectangle(&rect);
  start_ = Describe();
  Click({-400000, -400000});
  ASSERT_EQ(Selection(), "rect1");
  const auto handles = frame_->Handles();
  const auto it = std::find_if(handles.begin(), handles.end(), [](const auto& h) { return h.Kind == 23; });
  ASSERT_NE(it, handles.end());
  EXPECT_EQ(it->At, (TPoint{200000, 0}));
  // Onto the centre: nothing turns.
  Move(it->At);
  Down(it->At);
  Move({0, 0});
  Up({0, 0});
  EXPECT_EQ(Describe()["rect1"], "-400000,-400000;400000,400000r0");
  // Up to 90 degrees: the rectangle turns a quarter about its centre.
  Move(it->At);
  Down(it->At);
  Move({0, 300000});
  Up({0, 300000});
  EXPECT_EQ(Describe()["rect1"], "400000,-400000;-400000,400000r900000");
}

// ---- move and rotate ----

// n objects moved with Space twice: dropped elsewhere, n move and n rotate
// records of group 2n; dropped where they started, n rotate records of group n.
// One undo gives the footprint as it was, one redo as it was after; the pads stay
// where they are while their stacks turn (half a turn of a pad stack is the same
// stack, so the pad reads as unturned).
TEST_F(FrameEditFixture, MoveWithSpaceRecordsOneGroup) {
  const struct {
    const char* name;
    TPoint drop;
    const char* records;
    const char* changes;
  } cases[] = {
      {"dropped elsewhere", {-1000000, -500000}, "31/4 39/4 41/4 49/4",
       "line1@-500000,-1500000;-3500000,-1500000 pad1@-1000000,-500000"},
      {"dropped at the start", kPad1, "41/2 49/2", "line1@-500000,-1000000;-3500000,-1000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Pad 1 and line 1; the anchor is the pad.
    Click(kPad1);
    Click(kLine1, TImgFotrelFrame::ssShift);
    ASSERT_EQ(Selection(), "pad1 line1");
    frame_->PopupMoveClick();
    EXPECT_EQ(frame_->GetEditState(), 4);
    Move(kPad1);
    frame_->SpaceRotate();
    frame_->SpaceRotate();
    EXPECT_EQ(frame_->GetRotateAngle(), 180.0);
    // Dropped with the anchor (pad 1) at the point; the line turned about it.
    const TPoint drop = c.drop;
    Move(drop);
    Click(drop);
    EXPECT_EQ(frame_->GetEditState(), 0);
    EXPECT_EQ(frame_->GetRotateAngle(), 0.0);
    EXPECT_EQ(Records(), c.records);
    const std::string after = Changes();
    EXPECT_EQ(after, c.changes);
    UndoGroup(Footprint(), Log());
    EXPECT_EQ(Changes(), "");
    RedoGroup(Footprint(), Log());
    EXPECT_EQ(Changes(), after);
  }
}

// Esc during a move with Space gives back exactly what was there: the line
// turned back, the pad's stack turned back, the pad where it was.
TEST_F(FrameEditFixture, CancelledRotationGivesEverythingBack) {
  Click(kPad1);
  Click(kLine1, TImgFotrelFrame::ssShift);
  frame_->PopupMoveClick();
  Move(kPad1);
  frame_->SpaceRotate();
  Move({0, -500000});
  frame_->Cancel();
  EXPECT_EQ(Changes(), "");
  EXPECT_EQ(Records(), "");
}

// Rotate outside a move: modified records of the objects before the turn; the
// pad stays and its stack turns; undo gives both back.
TEST_F(FrameEditFixture, RotateSelectedKeepsPadsInPlace) {
  frame_->RotateSelectedClick();
  ASSERT_EQ(boxes_.Asked().size(), 1u);
  EXPECT_EQ(boxes_.Asked()[0].Text, "Please Select Object First");
  Click(kPad1);
  Click(kLine1, TImgFotrelFrame::ssShift);
  frame_->RotateSelectedClick();
  EXPECT_EQ(Records(), "29/2 21/2");
  EXPECT_EQ(Changes(), "line1@-2000000,-500000;-2000000,2500000 pad1@-1000000,0r900000");
  UndoGroup(Footprint(), Log());
  EXPECT_EQ(Changes(), "");
}

// Move Selected records its move as the popup Move does.
TEST_F(FrameEditFixture, MoveSelectedWritesMoveRecords) {
  Click(kPad1);
  frame_->MoveSelectedClick();
  EXPECT_EQ(frame_->GetEditState(), 4);
  Move({-1000000, -300000});
  Move({-1000000, -500000});
  Click({-1000000, -500000});
  EXPECT_EQ(Changes(), "pad1@-1000000,-200000");
  EXPECT_EQ(Records(), "39/1");
  UndoGroup(Footprint(), Log());
  EXPECT_EQ(Changes(), "");
}

// ---- delete, clipboard, paste array ----

TEST_F(FrameEditFixture, DeleteGoesByKindLastFirst) {
  frame_->SelectAllClick();
  frame_->DeleteSelection();
  std::string order;
  for (std::int32_t i = 0; i < Log().GetCommandCount(); ++i) {
    const TR_Command* c = Log().GetCommand(i);
    const std::int32_t id = c->Pad ? c->Pad->GetId() : c->Line ? c->Line->GetId() : c->Text ? c->Text->GetId() : -1;
    order += (i ? " " : "") + std::to_string(c->Code) + ":" + std::to_string(id) + "/" + std::to_string(c->Group);
  }
  EXPECT_EQ(order, "19:2/5 19:1/5 11:2/5 11:1/5 17:1/5");
  EXPECT_EQ(Footprint().GetObjectCount(), 0);
  EXPECT_EQ(frame_->GetSelectedCount(), 0);
  UndoGroup(Footprint(), Log());
  EXPECT_EQ(Changes(), "");
}

// Cut, then paste twice: the pasted objects take new ids; one undo takes away
// exactly the last paste.
TEST_F(FrameEditFixture, CutThenPasteGivesNewIdentifiers) {
  Click(kPad1);
  Click(kLine1, TImgFotrelFrame::ssShift);
  frame_->CutSelection();
  EXPECT_EQ(Changes(), "-line1 -pad1");
  Click({0, 0});  // the reference point
  frame_->StartPaste();
  Move({0, -500000});
  Click({0, -500000});
  Move({0, -1000000});
  Click({0, -1000000});
  frame_->Cancel();
  EXPECT_EQ(Changes(),
            "-line1 -pad1 +line3@-1500000,500000;1500000,500000 +line4@-1500000,0;1500000,0 "
            "+pad3@-1000000,-500000 +pad4@-1000000,-1000000");
  EXPECT_EQ(Records(), "19/2 11/2 9/2 1/2 9/2 1/2");
  UndoGroup(Footprint(), Log());
  EXPECT_EQ(Changes(), "-line1 -pad1 +line3@-1500000,500000;1500000,500000 +pad3@-1000000,-500000");
  // The pasted pads carry this footprint's pad stacks: a redo binds them again.
  RedoGroup(Footprint(), Log());
  EXPECT_NE(Footprint().FindPadById(4)->GetPadModule(), nullptr);
}

// The popup's Copy, Cut and Paste do what the main window's do.
TEST_F(FrameEditFixture, PopupClipboardItems) {
  const auto trigger = [&](const char* name) {
    QAction* action = frame_->GetPopupMenu().findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  };
  Click(kPad1);
  trigger("Copy1");
  EXPECT_EQ(frame_->GetEditState(), 1);
  EXPECT_EQ(form_->GetFilesystem().GetClipboardFootprint().GetPadCount(), 1);
  Click(kPad1);
  trigger("Cut1");
  EXPECT_EQ(Changes(), "-pad1");
  Click(kPad1);
  trigger("Paste1");
  EXPECT_EQ(frame_->GetEditState(), 2);
  Click(kPad1);
  EXPECT_EQ(Changes(), "-pad1 +pad3@-1000000,0");
}

TEST_F(FrameEditFixture, PasteArrayAddsOneUndoStep) {
  const struct {
    std::int32_t x, y;
    std::size_t added;
  } cases[] = {{3, 2, 10}, {0, 2, 0}, {3, 0, 0}, {1, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "x" + std::to_string(c.y));
    Reset();
    Click(kPad1);
    Click(kText, TImgFotrelFrame::ssShift);
    ASSERT_EQ(Selection(), "pad1 text1");
    dialogs_->ArrayX = c.x;
    dialogs_->ArrayY = c.y;
    dialogs_->StepX = 100000;
    dialogs_->StepY = -200000;
    frame_->PasteArrayClick();
    EXPECT_EQ(static_cast<std::size_t>(Footprint().GetObjectCount()), 5 + c.added);
    EXPECT_EQ(static_cast<std::size_t>(Log().GetCommandCount()), c.added);
    if (c.added == 10) {
      EXPECT_EQ(Log().GetCommand(0)->Group, 10);
      EXPECT_EQ(Describe()["pad7"], "-800000,-200000");  // the last copy: column 2, row 1
      EXPECT_EQ(Describe()["text6"], "-800000,-1200000:T1");
      UndoGroup(Footprint(), Log());
      EXPECT_EQ(Changes(), "");
    }
  }
}

// ---- alignment ----

TEST_F(FrameEditFixture, SevenAlignmentsTakeTheBoxOnce) {
  // Pad 1 (box -1300000..-700000 by -300000..300000) and line 1 (-1550000..1550000
  // by 950000..1050000).
  const struct {
    std::uint8_t code;
    const char* changes;
  } cases[] = {
      {1, "pad1@-1250000,0"},
      {2, "pad1@1250000,0"},
      {3, "pad1@0,0"},
      {4, "pad1@-1000000,750000"},
      {5, "line1@-1500000,-250000;1500000,-250000"},
      {6, "line1@-1500000,375000;1500000,375000 pad1@-1000000,375000"},
      {7, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.code));
    Reset();
    Click(kPad1);
    Click(kLine1, TImgFotrelFrame::ssShift);
    frame_->AlignSelection(c.code, 1);
    EXPECT_EQ(Changes(), c.changes);
    EXPECT_EQ(Records(), "29/2 21/2");
    UndoGroup(Footprint(), Log());
    EXPECT_EQ(Changes(), "");
  }
  // One object: its box is the selection's, it stays.
  Reset();
  Click(kPad1);
  for (std::uint8_t code = 1; code <= 7; ++code) frame_->AlignSelection(code, 0);
  EXPECT_EQ(Changes(), "");
  // The dialog: left and bottom, one group of records for both.
  Reset();
  Click(kPad1);
  Click(kLine1, TImgFotrelFrame::ssShift);
  dialogs_->AlignH = 1;
  dialogs_->AlignV = 3;
  frame_->AlignDialogClick();
  EXPECT_EQ(Changes(), "line1@-1500000,-250000;1500000,-250000 pad1@-1250000,0");
  EXPECT_EQ(Records(), "29/2 21/2");
  UndoGroup(Footprint(), Log());
  EXPECT_EQ(Changes(), "");
}

// ---- the reference point ----

TEST_F(FrameEditFixture, SetReferenceThreeWays) {
  const struct {
    const char* name;
    std::uint8_t kind;
    bool selectPad2;
    TPoint origin;
    const char* pad2;
  } cases[] = {
      {"pin 1", 1, false, kPad1, "2000000,0"},
      {"centre", 2, false, {0, 0}, "1000000,0"},
      {"location of the selected pad", 3, true, {1000000, 0}, "0,0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // A record before: it cannot be replayed after the footprint moved.
    Click(kPad1);
    frame_->AlignSelection(1, 1);
    frame_->DeselectAllClick();
    if (c.selectPad2) Click(kPad2Only);
    frame_->SetReference(c.kind);
    EXPECT_EQ(Library().GetOrigin(), c.origin);
    EXPECT_EQ(Describe()["pad2"], c.pad2);
    EXPECT_EQ(Library().GetModified(), 1);
    EXPECT_EQ(Log().GetCommandCount(), (c.origin == TPoint{0, 0} ? 1 : 0));
  }
  // Pin 1 without a pad numbered 1: nothing moves, the origin stays, the view is
  // fitted and the library is modified.
  Reset();
  Footprint().GetPad(0)->SetNumber(7);
  Library().SetOrigin({123, 456});
  frame_->GetView().SetViewArea(-20000000, 15000000, 20000000, -15000000);
  frame_->UpdateScrollBars();
  frame_->SetReference(1);
  EXPECT_EQ(Changes(), "");
  EXPECT_EQ(Library().GetOrigin(), (TPoint{123, 456}));
  EXPECT_LT(frame_->GetViewWindow().Right, 20000000);
  EXPECT_EQ(Library().GetModified(), 1);
}

// ---- the in-place text editor ----

TEST_F(FrameEditFixture, SecondClickOnATextOpensTheEditor) {
  QLineEdit& memo = frame_->GetTextMemo();
  Click(kText);
  EXPECT_EQ(Selection(), "text1");
  EXPECT_TRUE(frame_->GetTextClickFlag(1));
  EXPECT_FALSE(memo.isVisible());
  // Another object between the clicks clears the flags.
  Click(kPad1);
  EXPECT_FALSE(frame_->GetTextClickFlag(1));
  Click(kText);
  Click(kText);
  EXPECT_FALSE(frame_->GetTextClickFlag(1));
  EXPECT_FALSE(memo.isHidden());
  EXPECT_EQ(memo.text().toStdString(), "T1");
  // Esc leaves the text.
  frame_->TextMemoKeyDown(27);
  EXPECT_TRUE(memo.isHidden());
  EXPECT_EQ(Changes(), "");
  Click(kText);
  Click(kText);
  memo.setText("U7");
  frame_->TextMemoKeyDown(13);
  EXPECT_TRUE(memo.isHidden());
  EXPECT_EQ(Changes(), "text1@-1000000,-1000000:U7");
  EXPECT_EQ(Records(), "27/1");
  EXPECT_EQ(Library().GetModified(), 1);
  UndoGroup(Footprint(), Log());
  EXPECT_EQ(Changes(), "");
}

}  // namespace
}  // namespace fotrel
