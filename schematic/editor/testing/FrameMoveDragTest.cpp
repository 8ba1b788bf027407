// Carrying, rotating and dragging the selection, the Drag command's pick and
// what follows the picked object, and grip editing, through the frame's own API
// on small sheets built here: the undo records, their group values and the one
// undo step each action takes back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/Arc.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/GridGroup.h"
#include "schematic/model/Junction.h"
#include "schematic/model/Line.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchiniData.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/tests/SheetBuild.h"

namespace schematic::movedrag {
namespace {

// Coordinates in the tests are written as multiples of this, so 50 * M is 50000000 sheet units.
// One pixel in the frame below is about 14000 units, so a step of one M spans about 70 pixels and
// neighbouring points are easy to tell apart with the mouse.
constexpr std::int32_t M = 1000000;
const TPoint kCentre{50 * M, 40 * M};

// An A4 sheet, snapping off, in a 1000 x 800 frame zoomed in three times about
// kCentre (about 14000 sheet units a pixel). The chooser keeps what `Choose`
// says (nothing by default).
struct TEditFrame {
  // The settings and the sheet are declared before the frame because the sheet is given a pointer
  // to the settings and the frame a pointer to the sheet. Both must outlive the frame, which the
  // destructor releases first.
  TSchiniData Settings;
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  std::function<void(TToldanDataBase&)> Choose;
  int ChooserCalls = 0;

  explicit TEditFrame(const std::function<void(TToldanDataBase&)>& fill) {
    testing::EnsureApplication();
    Sheet.GetOption()->SetOrientation(0);
    Sheet.GetOption()->SetStandardStyle(0);
    Sheet.SetSettings(&Settings);
    // Both snaps are turned off before `fill` runs, so a test can turn one on again inside its own
    // fill, as the bus grip case does. With snapping left on, positions set through the mouse
    // could land on a grid point instead of the point asked for.
    Sheet.GetOption()->GetGridGroup()->SetSnapEnabled(0);
    Sheet.GetOption()->GetGridGroup()->SetElectricalEnabled(0);
    fill(Sheet);
    Sheet.ComputeSheetBox();
    Frame = std::make_unique<TSchPCBFrame>(1000, 800);
    Frame->AttachSheet(&Sheet, nullptr, nullptr, nullptr);
    Frame->FitDocument();
    Frame->CentreOn(kCentre);
    for (int i = 0; i < 3; ++i) Frame->ZoomIn(true);
    // The hook captures `this`, so the fixture must stay at one address while the frame lives. It
    // counts the call even when `Choose` is empty. In that case the selection set is left with all
    // the hits in it, which is how a test plays a chooser that settles nothing.
    Frame->ChooserHook = [this](std::uint8_t) {
      ++ChooserCalls;
      if (Choose) Choose(Frame->GetSelectionSet());
    };
  }
  ~TEditFrame() { Frame.reset(); }

  // Mouse positions are whole pixels, so a sheet point sent through here can come back off by a
  // part of a pixel's worth of units. Tests that go through the mouse therefore measure where an
  // object ended up instead of expecting the exact target.
  platform::CanvasPoint Px(TPoint p) const { return Frame->SheetToClient(p); }
  void Press(TPoint p) {
    const platform::CanvasPoint c = Px(p);
    Frame->imgSchPCBFrameMouseDown(TSchButton::Left, {}, c.X, c.Y);
  }
  void Release(TPoint p) {
    const platform::CanvasPoint c = Px(p);
    Frame->imgSchPCBFrameMouseUp(TSchButton::Left, {}, c.X, c.Y);
  }
  void Move(TPoint p, bool held = false) {
    TSchShift shift;
    shift.LeftHeld = held;
    const platform::CanvasPoint c = Px(p);
    Frame->imgSchPCBFrameMouseMove(shift, c.X, c.Y);
  }
  // The Drag command as its clicks run it: pick, start carrying, move, drop.
  void DragCommand(TPoint from, TPoint to) {
    // The first click picks at `from` and the second starts the carrying, so both are needed
    // before a move has any effect on the object. The four moves go in quarters: from 50 M to 53 M
    // in X they pass 50.75, 51.5, 52.25 and 53 M. The last click drops at `to`.
    Frame->StartDrag();
    Press(from);
    Release(from);
    Press(from);
    Release(from);
    for (int i = 1; i <= 4; ++i)
      Move({from.X + (to.X - from.X) * i / 4, from.Y + (to.Y - from.Y) * i / 4});
    Press(to);
    Release(to);
  }
};

// The records a log holds from an index on: code and group value.
std::vector<std::pair<int, int>> Records(const TCommandManger& log, int from = 0) {
  // Passing the command count taken before an action as `from` leaves just the records that action
  // added. If nothing was added the result is empty.
  std::vector<std::pair<int, int>> out;
  for (int i = from; i < log.GetCommandCount(); ++i) out.push_back({log.GetCommand(i)->Code, log.GetCommand(i)->Group});
  return out;
}

// What a set holds, kind by kind.
std::string Summary(const TToldanDataBase& set) {
  std::string out;
  const auto add = [&](const char* name, std::int32_t count) {
    // Kinds with a count of zero are left out and the order is fixed, so one string compares a
    // whole set: two components, a power port and a wire give "C2 PP1 W1", and an empty set gives
    // "". The G count covers all graphic kinds together.
    if (count > 0) out += (out.empty() ? "" : " ") + std::string(name) + std::to_string(count);
  };
  add("B", set.GetBusCount());
  add("E", set.GetBusEntryCount());
  add("C", set.GetComponentCount());
  add("J", set.GetJunctionCount());
  add("PP", set.GetPowerPortCount());
  add("W", set.GetWireCount());
  add("NL", set.GetNetLabelCount());
  add("P", set.GetPortCount());
  add("S", set.GetSheetSymbolCount());
  add("X", set.GetNoERCCount());
  add("G", set.GetSheetGraphics()->GetObjectCount());
  return out;
}

// The chooser keeping the first object of one kind only.
void KeepFirstWire(TToldanDataBase& set) {
  // The pointer is taken before DetachAll empties the set, since the wire could not be found there
  // afterwards. The set must hold at least one wire. The objects dropped from the choice have
  // their selected mark cleared first, while the set can still list them.
  TWire* wire = set.GetWire(0);
  for (std::int32_t i = 0; i < set.GetComponentCount(); ++i) set.GetComponent(i)->SetSelected(0);
  for (std::int32_t i = 0; i < set.GetNetLabelCount(); ++i) set.GetNetLabel(i)->SetSelected(0);
  for (std::int32_t i = 0; i < set.GetPortCount(); ++i) set.GetPort(i)->SetSelected(0);
  for (std::int32_t i = 0; i < set.GetPowerPortCount(); ++i) set.GetPowerPort(i)->SetSelected(0);
  set.DetachAll();
  set.AttachWire(wire);
}
void KeepFirstPowerPort(TToldanDataBase& set) {
  // Works like KeepFirstWire, but clears just the components and wires, the kinds that meet a
  // power port in these tests. The set must hold a power port when the chooser runs.
  TPowerPort* port = set.GetPowerPort(0);
  for (std::int32_t i = 0; i < set.GetComponentCount(); ++i) set.GetComponent(i)->SetSelected(0);
  for (std::int32_t i = 0; i < set.GetWireCount(); ++i) set.GetWire(i)->SetSelected(0);
  set.DetachAll();
  set.AttachPowerPort(port);
}

void AddPowerPort(TToldanDataBase& sheet, TPoint at) {
  TPowerPort port = schtest::MakePowerPort(at);
  sheet.AddPowerPort(&port);
}
void AddComponent(TToldanDataBase& sheet, std::initializer_list<TPoint> pins) {
  sheet.AddComponent(schtest::MakeComponent(pins).get());
}
void AddLabel(TToldanDataBase& sheet, TPoint at, std::int32_t owner, std::int32_t segment) {
  TNetLabel label;
  label.SetLocation(at);
  // The label is tied to a wire by three values: kind 47, the owner's id and the segment's number.
  // Segment numbers count from 1 here, while GetSegment counts from 0, so `segment` 2 means
  // GetSegment(1).
  label.SetAttachKind(47);
  label.SetAttachOwnerId(owner);
  label.SetAttachSubId(segment);
  sheet.AddNetLabel(&label);
}
void AddPort(TToldanDataBase& sheet, TPoint at, std::int32_t owner, std::int32_t segment) {
  TPort port = schtest::MakePort(at);
  port.SetAttachKind(47);
  port.SetAttachOwnerId(owner);
  port.SetAttachSubId(segment);
  sheet.AddPort(&port);
}
void AddRectangle(TToldanDataBase& sheet, TPoint a, TPoint b) {
  TRectangle r;
  r.SetLocation(a);
  r.SetCorner(b);
  sheet.GetSheetGraphics()->AddRectangle(&r);
}

// ---- the pick ----

struct TPickCase {
  // Each row gives a sheet, the point to pick and the chooser's answer, then what must follow: the
  // DragPicked and GripCode values, and the Summary text of the drag set. `Check` is optional and
  // looks at details the counts cannot show, such as which object is held twice.
  const char* Name;
  std::function<void(TToldanDataBase&)> Build;
  TPoint At;
  std::function<void(TToldanDataBase&)> Choose;
  std::uint8_t Picked;
  std::uint8_t Grip;
  std::string Collected;
  std::function<void(TEditFrame&)> Check;
};

TEST(FrameDragPick, CollectsWhatFollowsThePickedObject) {
  const TPoint p{50 * M, 40 * M};
  const std::vector<TPickCase> cases = {
      {"a power port on pins of two components: one stub, both components",
       [&](TToldanDataBase& s) {
         // The port and both pins meet at `p`, so one stub serves both components. It starts with
         // no length, both ends at `p`, and is already a wire of the sheet: the drag set holds
         // that same object, not a copy.
         AddPowerPort(s, p);
         AddComponent(s, {p});
         // This one's pin ends at the port's point with its far end.
         AddComponent(s, {{p.X - 3 * M, p.Y}});
       },
       p, KeepFirstPowerPort, 1, 15, "C2 PP1 W1",
       [&](TEditFrame& f) {
         ASSERT_EQ(f.Sheet.GetWireCount(), 1);
         const TBaseSeg& stub = *f.Sheet.GetWire(0)->GetSegment(0);
         EXPECT_EQ(stub.GetStartPoint(), p);
         EXPECT_EQ(stub.GetEndPoint(), p);
         EXPECT_EQ(f.Frame->GetDragSet().GetWire(0), f.Sheet.GetWire(0));
       }},
      {"a component with a wire ending at two of its pins: the wire twice",
       [&](TToldanDataBase& s) {
         // The wire leaves the pin at (44, 40) M, runs round through x = 40 M and comes back to
         // the pin at (44, 42) M. It is collected once for each pin it touches, so both entries
         // are the same pointer. The second pin meets its last segment, hence the segment id 3.
         AddComponent(s, {{44 * M, 40 * M}, {44 * M, 42 * M}});
         s.AddWire(schtest::MakeLine({{44 * M, 40 * M}, {40 * M, 40 * M}, {40 * M, 42 * M}, {44 * M, 42 * M}}).get());
       },
       {46 * M, 40 * M}, {}, 1, 17, "C1 W2",
       [](TEditFrame& f) {
         EXPECT_EQ(f.Frame->GetDragSet().GetWire(0), f.Frame->GetDragSet().GetWire(1));
         const TPin& pin = *f.Sheet.GetComponent(0)->GetCurrentPart()->GetPin(1);
         EXPECT_EQ(pin.GetAttachedWireId(), f.Sheet.GetWire(0)->GetId());
         EXPECT_EQ(pin.GetAttachedSegmentId(), 3);
       }},
      {"the second segment of three: its labels, segment 1's at its start, its port at its end",
       [](TToldanDataBase& s) {
         // The pick at (50, 32) M lands on the vertical middle segment. The label at (44, 30) M
         // stays behind because it sits on segment 1 away from the shared corner. The port at (50,
         // 34) M stays behind although it belongs to segment 2, because it is not at the segment's
         // end.
         s.AddWire(schtest::MakeLine({{40 * M, 30 * M}, {50 * M, 30 * M}, {50 * M, 40 * M}, {60 * M, 40 * M}}).get());
         AddLabel(s, {50 * M, 36 * M}, 1, 2);  // on segment 2
         AddLabel(s, {50 * M, 30 * M}, 1, 1);  // on segment 1 at segment 2's start
         AddLabel(s, {44 * M, 30 * M}, 1, 1);  // elsewhere on segment 1
         AddPort(s, {50 * M, 40 * M}, 1, 2);   // at segment 2's end
         AddPort(s, {50 * M, 34 * M}, 1, 2);   // inside segment 2
       },
       {50 * M, 32 * M}, {}, 1, 21, "W1 NL2 P1",
       [](TEditFrame& f) {
         const TToldanDataBase& set = f.Frame->GetDragSet();
         EXPECT_EQ(set.GetWire(0)->GetSelectedSegment(), 2);
         EXPECT_EQ(set.GetNetLabel(0)->GetLocation(), (TPoint{50 * M, 36 * M}));
         EXPECT_EQ(set.GetNetLabel(1)->GetLocation(), (TPoint{50 * M, 30 * M}));
         EXPECT_EQ(set.GetPort(0)->GetLocation(), (TPoint{50 * M, 40 * M}));
       }},
      {"two objects hit and the chooser keeps both: nothing collected",
       [](TToldanDataBase& s) {
         // The rectangles overlap from (48, 38) to (55, 45) M, so the pick at (50, 40) M is inside
         // both. With no choice made, two objects remain and the pick is not complete: DragPicked
         // is 0 and GripCode keeps the value set before the call.
         AddRectangle(s, {45 * M, 35 * M}, {55 * M, 45 * M});
         AddRectangle(s, {48 * M, 38 * M}, {58 * M, 48 * M});
       },
       {50 * M, 40 * M}, {}, 0, 24, "G2", {}},
  };
  for (const TPickCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditFrame f(c.Build);
    f.Choose = c.Choose;
    // Set to a known value so that the result shows whether the pick changed it: the completed
    // picks replace it with 15, 17 or 21, and the undecided one leaves 24.
    f.Frame->GripCode = 24;
    f.Frame->PickForDrag(c.At);
    // The chooser is expected exactly once in the rows where several objects lie under the point:
    // those that supply a `Choose`, and the one that ends undecided. In the other two rows a
    // single object is hit and the chooser must not be asked.
    EXPECT_EQ(f.ChooserCalls, c.Choose || c.Picked == 0 ? 1 : 0);
    EXPECT_EQ(f.Frame->DragPicked, c.Picked);
    EXPECT_EQ(f.Frame->GripCode, c.Grip);
    EXPECT_EQ(Summary(f.Frame->GetDragSet()), c.Collected);
    // The snapshot holds copies of the whole set once the pick is complete.
    EXPECT_EQ(Summary(f.Frame->GetEditSnapshot()), c.Picked == 1 ? c.Collected : "");
    if (c.Check) c.Check(f);
    // The tool is ended only after the checks, because they read the drag set and the stub wires
    // while the drag is still open.
    f.Frame->FinishTool();
  }
}

TEST(FrameDragPick, AnchorOfAWireAndABusIsTheWiresFirstPoint) {
  TEditFrame f([](TToldanDataBase& s) {
    s.AddBus(schtest::MakeLine<TBus>({{30 * M, 30 * M}, {40 * M, 30 * M}}).get());
    s.AddWire(schtest::MakeLine({{45 * M, 35 * M}, {55 * M, 35 * M}}).get());
  });
  // Called this way SelectAt takes everything on the sheet, as the next assertion confirms. The
  // bus is added first and lies further to the left and lower, so an anchor chosen by order or by
  // position would be (30, 30) M; the wire's first point must win over it.
  f.Frame->SelectAt(1, 0, 0, 0);
  ASSERT_EQ(Summary(f.Frame->GetSelectionSet()), "B1 W1");
  EXPECT_EQ(f.Frame->GetSelectionAnchor(), (TPoint{45 * M, 35 * M}));
}

// ---- the drop: one step, measured offsets, undo back to the place ----

struct TDropCase {
  const char* Name;
  std::function<void(TToldanDataBase&)> Build;
  std::function<void(TToldanDataBase&)> Choose;
  // The expected record codes, in log order. The first must belong to the object `Place` reads,
  // since the offset of command 0 is compared with how far that object went.
  std::vector<int> Codes;
  // Where the dragged object stands (read from the sheet).
  std::function<TPoint(const TToldanDataBase&)> Place;
};

TEST(FrameDragDrop, OneStepWithTheMeasuredOffsetAndUndoPutsItBack) {
  const TPoint from{50 * M, 40 * M};
  const TPoint to{53 * M, 38 * M};
  const std::vector<TDropCase> cases = {
      {"a junction",
       [&](TToldanDataBase& s) {
         TJunction j;
         j.Init();
         j.SetLocation(from);
         s.AddJunction(&j);
       },
       {}, {83}, [](const TToldanDataBase& s) { return s.GetJunction(0)->GetLocation(); }},
      {"a no-ERC mark",
       [&](TToldanDataBase& s) {
         TNoERC mark;
         mark.Init();
         mark.SetLocation(from);
         s.AddNoERC(&mark);
       },
       {}, {88}, [](const TToldanDataBase& s) { return s.GetNoERC(0)->GetLocation(); }},
      {"a line",
       [&](TToldanDataBase& s) {
         TLine line;
         line.SetStartPoint({from.X - 2 * M, from.Y});
         line.SetEndPoint({from.X + 2 * M, from.Y});
         s.GetSheetGraphics()->AddLine(&line);
       },
       {}, {71}, [](const TToldanDataBase& s) { return s.GetSheetGraphics()->GetLine(0)->GetStartPoint(); }},
      {"a component with a wire at its pin",
       [&](TToldanDataBase& s) {
         AddComponent(s, {{from.X - M, from.Y}});
         s.AddWire(schtest::MakeLine({{from.X - M, from.Y}, {from.X - 6 * M, from.Y}}).get());
       },
       {}, {80, 58}, [](const TToldanDataBase& s) { return s.GetComponent(0)->GetLocation(); }},
      {"a power port on a pin: its stub added",
       [&](TToldanDataBase& s) {
         AddPowerPort(s, from);
         AddComponent(s, {from});
       },
       KeepFirstPowerPort, {84, 16}, [](const TToldanDataBase& s) { return s.GetPowerPort(0)->GetLocation(); }},
  };
  for (const TDropCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditFrame f(c.Build);
    f.Choose = c.Choose;
    const TPoint before = c.Place(f.Sheet);
    const std::int32_t wiresBefore = f.Sheet.GetWireCount();
    // The drop is expected to form one undo step, with each record's group equal to the number of
    // records. For the component and its wire, codes 80 and 58 both carry group 2, so a single
    // UndoStep takes back both.
    f.DragCommand(from, to);
    const TPoint after = c.Place(f.Sheet);
    EXPECT_NE(after, before);
    const TCommandManger& log = f.Frame->GetUndoLog();
    std::vector<int> codes;
    for (const auto& [code, group] : Records(log)) {
      codes.push_back(code);
      EXPECT_EQ(group, log.GetCommandCount());
    }
    EXPECT_EQ(codes, c.Codes);
    // A move record carries the offset the object went.
    const TR_Command& first = *log.GetCommand(0);
    EXPECT_EQ((TPoint{first.OffsetX, first.OffsetY}), (TPoint{after.X - before.X, after.Y - before.Y}));
    // After the drop the Drag command is still active in state 7, with an empty drag set, ready
    // for another pick. UndoStep then has no carried object to put back and goes straight to the
    // log.
    EXPECT_EQ(f.Frame->EditState, 7);
    EXPECT_EQ(f.Frame->GetDragSet().GetObjectCount(), 0);
    f.Frame->UndoStep();
    EXPECT_EQ(c.Place(f.Sheet), before);
    // For the power port this shows that the stub goes too: the sheet starts with no wire, the
    // pick adds one, and undo must bring the count back to zero.
    EXPECT_EQ(f.Sheet.GetWireCount(), wiresBefore);
    EXPECT_EQ(log.GetCurrentPosition(), 0);
    f.Frame->RedoStep();
    EXPECT_EQ(c.Place(f.Sheet), after);
  }
}

// An undo in the middle of a drag takes the drag back first: the drag set never
// refers to the wire the replay frees, and the stubs the pick made go.
TEST(FrameDragDrop, UndoDuringADragCancelsItFirst) {
  const TPoint p{50 * M, 40 * M};
  TEditFrame f([&](TToldanDataBase& s) {
    AddPowerPort(s, p);
    AddComponent(s, {p});
  });
  f.Choose = KeepFirstPowerPort;
  // The first drag makes the stub a real wire; undoing that step frees it.
  f.DragCommand(p, {p.X, p.Y + 4 * M});
  ASSERT_EQ(f.Sheet.GetWireCount(), 1);
  const TPoint dropped = f.Sheet.GetPowerPort(0)->GetLocation();
  const TPoint wireMiddle{p.X, p.Y + 2 * M};
  f.Choose = KeepFirstWire;
  // No new StartDrag is needed: the command stays active after the first drop, so this click picks
  // the wire at once. The stub now runs from `p` up to about 4 M above it, and 2 M above is its
  // middle.
  f.Press(wireMiddle);
  f.Release(wireMiddle);
  ASSERT_EQ(f.Frame->DragPicked, 1);
  // This is the condition that makes the test matter. The drag set points at the sheet's own wire,
  // which the coming undo removes, so the set has to be emptied before the log is replayed.
  ASSERT_EQ(f.Frame->GetDragSet().GetWire(0), f.Sheet.GetWire(0));
  f.Press(wireMiddle);
  f.Release(wireMiddle);
  f.Move({p.X + 2 * M, p.Y + 2 * M});
  // One call does two things here: it drops the unfinished carry, leaving state 0 and both sets
  // empty, and it also takes back the first drag, so the wire is gone and the port is at `p`
  // again.
  f.Frame->UndoStep();
  EXPECT_EQ(f.Frame->EditState, 0);
  EXPECT_EQ(f.Frame->DragPicked, 0);
  EXPECT_EQ(f.Frame->GetDragSet().GetObjectCount(), 0);
  EXPECT_EQ(f.Frame->GetEditSnapshot().GetObjectCount(), 0);
  EXPECT_EQ(f.Sheet.GetWireCount(), 0);
  EXPECT_EQ(f.Sheet.GetPowerPort(0)->GetLocation(), p);
  // The mouse goes on moving and pressing: nothing refers to the freed wire.
  f.Move({p.X + 3 * M, p.Y});
  f.Press({p.X + 3 * M, p.Y});
  f.Release({p.X + 3 * M, p.Y});
  f.Frame->RedoStep();
  EXPECT_EQ(f.Sheet.GetWireCount(), 1);
  EXPECT_EQ(f.Sheet.GetPowerPort(0)->GetLocation(), dropped);
}

// ---- carrying and rotating ----

TEST(FrameCarry, RecordsAndOneUndoStep) {
  const auto fill = [](TToldanDataBase& s) {
    AddRectangle(s, {40 * M, 30 * M}, {44 * M, 34 * M});
    AddRectangle(s, {50 * M, 30 * M}, {54 * M, 34 * M});
  };
  const auto corners = [](const TToldanDataBase& s) {
    std::vector<TPoint> out;
    for (std::int32_t i = 0; i < s.GetSheetGraphics()->GetRectangleCount(); ++i) {
      out.push_back(s.GetSheetGraphics()->GetRectangle(i)->GetLocation());
      out.push_back(s.GetSheetGraphics()->GetRectangle(i)->GetCorner());
    }
    return out;
  };
  struct TCarryCase {
    const char* Name;
    TPoint Offset;
    int Turns;
    // The records the drop must write, as code and group. Two rectangles moved and turned give two
    // 75 records and then two 103 records, all with group 4, so one undo covers them. A carry that
    // ends where it began writes none.
    std::vector<std::pair<int, int>> Expected;
  };
  const std::vector<TCarryCase> cases = {
      {"ending where it began", {0, 0}, 0, {}},
      {"rotating only", {0, 0}, 1, {{103, 2}, {103, 2}}},
      {"moved and rotated twice", {3 * M, 2 * M}, 2, {{75, 4}, {75, 4}, {103, 4}, {103, 4}}},
  };
  for (const TCarryCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditFrame f(fill);
    const std::vector<TPoint> before = corners(f.Sheet);
    f.Frame->SelectAt(1, 0, 0, 0);
    f.Frame->ObjMoveClick();
    ASSERT_EQ(f.Frame->EditState, 3);
    const TPoint anchor = f.Frame->MoveAnchor;
    EXPECT_EQ(anchor, (TPoint{40 * M, 30 * M}));
    const TPoint target{anchor.X + c.Offset.X, anchor.Y + c.Offset.Y};
    // The cursor goes to the anchor first, so the carry then runs from the anchor to the target
    // and the distance is just the row's offset. In the last row that is from (40, 30) to (43, 32)
    // M.
    f.Move(anchor);
    f.Move(target);
    for (int i = 0; i < c.Turns; ++i) f.Frame->ObjRotateClick();
    // Rotating while carrying writes nothing yet.
    EXPECT_EQ(f.Frame->GetUndoLog().GetCommandCount(), 0);
    f.Press(target);
    f.Release(target);
    const std::vector<std::pair<int, int>> records = Records(f.Frame->GetUndoLog());
    EXPECT_EQ(records, c.Expected);
    // Turns are gathered into one record for each object instead of one for each click: two
    // rotations leave a single 103 record per rectangle with Turns at 2.
    if (c.Turns > 0) EXPECT_EQ(f.Frame->GetUndoLog().GetCommand(f.Frame->GetUndoLog().GetCommandCount() - 1)->Turns, c.Turns);
    if (!records.empty()) {
      EXPECT_NE(corners(f.Sheet), before);
      f.Frame->UndoStep();
      EXPECT_EQ(corners(f.Sheet), before);
      EXPECT_EQ(f.Frame->GetUndoLog().GetCurrentPosition(), 0);
    }
  }
}

TEST(FrameCarry, RotateWithASheetSymbolDoesNothing) {
  TEditFrame f([](TToldanDataBase& s) {
    TSheetSymbol symbol;
    symbol.SetLocation({40 * M, 45 * M});
    symbol.SetWidth(8 * M);
    symbol.SetHeight(6 * M);
    s.AddSheetSymbol(&symbol);
    AddRectangle(s, {50 * M, 30 * M}, {54 * M, 34 * M});
  });
  f.Frame->SelectAt(1, 0, 0, 0);
  // One sheet symbol in the selection stops the rotation for all of it, so the rectangle must stay
  // put as well. The symbol is 8 M by 6 M, so a quarter turn that swapped its sides would show in
  // the width.
  f.Frame->ObjRotateClick();
  EXPECT_EQ(f.Frame->GetUndoLog().GetCommandCount(), 0);
  EXPECT_EQ(f.Sheet.GetSheetSymbol(0)->GetWidth(), 8 * M);
  EXPECT_EQ(f.Sheet.GetSheetGraphics()->GetRectangle(0)->GetLocation(), (TPoint{50 * M, 30 * M}));
}

// The settings come with a workspace: the main window's own, on a new sheet.
TEST(FrameCarry, OptimizationSettingsDecideWhatTheMoveRecords) {
  testing::TScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  TSchPCBFrame& frame = s.Frame();
  TSchUserSettings& settings = *frame.GetWorkspace()->GetSettings();
  TToldanDataBase& sheet = s.Sheet();
  sheet.AddWire(schtest::MakeLine({{10 * M, 10 * M}, {14 * M, 10 * M}}).get());
  sheet.AddWire(schtest::MakeLine({{10 * M, 20 * M}, {14 * M, 20 * M}}).get());
  AddComponent(sheet, {{30 * M, 30 * M}});
  // Off: two wire moves and a component move, one group of three.
  settings.SetOptimizeWires(0);
  frame.SelectAt(1, 0, 0, 0);
  ASSERT_EQ(Summary(frame.GetSelectionSet()), "C1 W2");
  frame.RecordSelectionMove(M, 0, 1, 1);
  EXPECT_EQ(Records(frame.GetUndoLog()), (std::vector<std::pair<int, int>>{{85, 3}, {85, 3}, {80, 3}}));
  // One component with both settings on: the wire cut records it, not the move.
  frame.DeselectAll();
  settings.SetOptimizeWires(1);
  settings.SetComponentsCutWires(1);
  frame.GetSelectionSet().AttachComponent(sheet.GetComponent(0));
  const int before = frame.GetUndoLog().GetCommandCount();
  frame.RecordSelectionMove(M, 0, 1, 1);
  EXPECT_EQ(Records(frame.GetUndoLog(), before), (std::vector<std::pair<int, int>>{{80, 1}}));
  EXPECT_EQ(frame.GetSelectionSet().GetObjectCount(), 0);
}

// ---- grips ----

// A press on the grip as the dispatch makes it (the object copied), the grip
// moved to a point, the release recording it.
void GripTo(TEditFrame& f, std::uint8_t code, TPoint to) {
  // The snapshot must be filled before DragGrip changes the object, because the record keeps the
  // object as it was. CursorPoint is set directly in sheet units, with no pixel rounding, which
  // lets tests check limits to a single unit. The selection must already hold the one object to
  // reshape.
  f.Frame->GripsShown = 1;
  f.Frame->GripCode = code;
  f.Frame->GetEditSnapshot().ClearAll();
  f.Frame->GetEditSnapshot().AssignFrom(&f.Frame->GetSelectionSet());
  f.Frame->CursorPoint = to;
  f.Frame->DragGrip();
  f.Frame->RecordGripEdit();
}

TEST(FrameGripEdit, ReshapesOneObjectAndRecordsItAsItWas) {
  {
    SCOPED_TRACE("a line's start");
    TEditFrame f([](TToldanDataBase& s) {
      TLine line;
      line.SetStartPoint({40 * M, 40 * M});
      line.SetEndPoint({50 * M, 40 * M});
      s.GetSheetGraphics()->AddLine(&line);
    });
    f.Frame->SelectAt(1, 0, 0, 0);
    GripTo(f, 25, {42 * M, 44 * M});
    const TLine& line = *f.Sheet.GetSheetGraphics()->GetLine(0);
    EXPECT_EQ(line.GetStartPoint(), (TPoint{42 * M, 44 * M}));
    EXPECT_EQ(line.GetEndPoint(), (TPoint{50 * M, 40 * M}));
    EXPECT_EQ(Records(f.Frame->GetUndoLog()), (std::vector<std::pair<int, int>>{{43, 1}}));
    f.Frame->UndoStep();
    // The line is fetched from the sheet again instead of read through `line`, so the check does
    // not depend on undo keeping the same object in place.
    EXPECT_EQ(f.Sheet.GetSheetGraphics()->GetLine(0)->GetStartPoint(), (TPoint{40 * M, 40 * M}));
  }
  {
    SCOPED_TRACE("a bus end snapping onto a wire end");
    TEditFrame f([](TToldanDataBase& s) {
      s.AddBus(schtest::MakeLine<TBus>({{30 * M, 30 * M}, {40 * M, 30 * M}}).get());
      s.AddWire(schtest::MakeLine({{45 * M, 32 * M}, {55 * M, 32 * M}}).get());
      s.GetOption()->GetGridGroup()->SetElectricalEnabled(1);
      s.GetOption()->GetGridGroup()->SetElectricalGridRange(800000);
    });
    f.Frame->GetSelectionSet().AttachBus(f.Sheet.GetBus(0));
    // The target is 100000 units from the wire's end on each axis, within the range of 800000. The
    // wire is horizontal, so only Y is pulled, from 32100000 to 32000000, and X stays at 45100000.
    GripTo(f, 12, {45 * M + 100000, 32 * M + 100000});
    const TBus& bus = *f.Sheet.GetBus(0);
    // The sheet's snap puts it onto the wire's line at the wire's end.
    EXPECT_EQ(bus.GetSegment(0)->GetEndPoint(), (TPoint{45 * M + 100000, 32 * M}));
    EXPECT_EQ(Records(f.Frame->GetUndoLog()), (std::vector<std::pair<int, int>>{{53, 1}}));
    f.Frame->UndoStep();
    EXPECT_EQ(f.Sheet.GetBus(0)->GetSegment(0)->GetEndPoint(), (TPoint{40 * M, 30 * M}));
  }
  {
    SCOPED_TRACE("a port of orientation 0 dragged behind its location");
    TEditFrame f([](TToldanDataBase& s) {
      TPort port = schtest::MakePort({40 * M, 40 * M});
      port.SetLength(3 * M);
      s.AddPort(&port);
    });
    f.Frame->GetSelectionSet().AttachPort(f.Sheet.GetPort(0));
    // The target is 2 M to the left of the port's location, which would make the length -2 M. It
    // stops at 0, so the end point falls on the location, and the 1 M difference in Y has no
    // effect.
    GripTo(f, 27, {38 * M, 41 * M});
    EXPECT_EQ(f.Sheet.GetPort(0)->GetLength(), 0);
    EXPECT_EQ(f.Sheet.GetPort(0)->GetEndPoint(), (TPoint{40 * M, 40 * M}));
    EXPECT_EQ(Records(f.Frame->GetUndoLog()), (std::vector<std::pair<int, int>>{{60, 1}}));
    f.Frame->UndoStep();
    EXPECT_EQ(f.Sheet.GetPort(0)->GetLength(), 3 * M);
  }
  {
    SCOPED_TRACE("an arc's start angle restored by undo");
    TEditFrame f([](TToldanDataBase& s) {
      TArc arc;
      arc.SetCenter({40 * M, 40 * M});
      arc.SetRadius(2 * M);
      arc.SetStartAngle(0);
      arc.SetEndAngle(900000);
      s.GetSheetGraphics()->AddArc(&arc);
    });
    f.Frame->GetSelectionSet().GetSheetGraphics()->AttachArc(f.Sheet.GetSheetGraphics()->GetArc(0));
    // The target is straight to the left of the centre, which is 180 degrees. The expected 1800000
    // shows that angles are held in units of 10000 to a degree, so the end angle of 900000 is 90
    // degrees.
    GripTo(f, 36, {38 * M, 40 * M});
    EXPECT_EQ(f.Sheet.GetSheetGraphics()->GetArc(0)->GetStartAngle(), 1800000);
    EXPECT_EQ(Records(f.Frame->GetUndoLog()), (std::vector<std::pair<int, int>>{{44, 1}}));
    f.Frame->UndoStep();
    EXPECT_EQ(f.Sheet.GetSheetGraphics()->GetArc(0)->GetStartAngle(), 0);
  }
}

// A sheet symbol (40..50 M wide, 46 M down to 40 M) by its corner and middle
// grips: without entries no narrower than 2000000 nor lower than 500000; with a
// top entry its left edge stops half an entry height before the entry.
TEST(FrameGripEdit, SheetSymbolLimits) {
  struct TLimitCase {
    const char* Name;
    bool Entry;
    std::uint8_t Grip;
    TPoint To;
    bool Moves;
  };
  const std::int32_t h = 300000;
  const std::vector<TLimitCase> cases = {
      {"top-left at width 2000000", false, 28, {48 * M, 46 * M}, true},
      {"top-left one unit narrower", false, 28, {48 * M + 1, 46 * M}, false},
      {"top-left at height 500000", false, 28, {40 * M, 40 * M + 500000}, true},
      {"top-left one unit lower", false, 28, {40 * M, 40 * M + 499999}, false},
      {"bottom middle at height 500000", false, 31, {45 * M, 46 * M - 500000}, true},
      {"bottom middle one unit higher", false, 31, {45 * M, 46 * M - 499999}, false},
      {"left middle half an entry before the top entry", true, 29, {44 * M - h, 46 * M}, true},
      {"left middle one unit closer", true, 29, {44 * M - h + 1, 46 * M}, false},
  };
  for (const TLimitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditFrame f([&](TToldanDataBase& s) {
      TSheetSymbol symbol;
      symbol.SetLocation({40 * M, 46 * M});
      symbol.SetBottomRight({50 * M, 40 * M});
      if (c.Entry) {
        TSheetEntry entry;
        entry.SetSide(kSideTop);
        entry.SetLocation({44 * M, 46 * M});
        symbol.AddEntryCopy(&entry);
      }
      s.AddSheetSymbol(&symbol);
    });
    TSheetSymbol& symbol = *f.Sheet.GetSheetSymbol(0);
    ASSERT_EQ(symbol.GetEntryCount(), c.Entry ? 1 : 0);
    // Ties the figure used in the rows above to the entry's real half height. If that size
    // changes, the test stops here instead of reporting a wrong limit.
    if (c.Entry) ASSERT_EQ(symbol.GetEntry(0)->GetHalfHeight(), h);
    f.Frame->GetSelectionSet().AttachSheetSymbol(&symbol);
    GripTo(f, c.Grip, c.To);
    const bool moved = symbol.GetLocation() != TPoint{40 * M, 46 * M} || symbol.GetBottomRight() != TPoint{50 * M, 40 * M};
    EXPECT_EQ(moved, c.Moves);
    // A refused move leaves the symbol as it was: no undo step of its own.
    EXPECT_EQ(Records(f.Frame->GetUndoLog()),
              (c.Moves ? std::vector<std::pair<int, int>>{{61, 1}} : std::vector<std::pair<int, int>>{}));
  }
}

}  // namespace
}  // namespace schematic::movedrag
