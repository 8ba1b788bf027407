/*
 * Checks how dragging one object moves what is connected to it. A sheet holds the objects; the
 * Attach calls put those same objects into a second database, the drag set, whose Drag methods
 * then move them, so results are read back through the sheet. Only attached objects take part,
 * which is why each case attaches its neighbours before dragging. The drag set is detached at the
 * end, leaving the objects with the sheet. A separate test takes a copy before the drag and
 * restores the sheet from it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "schematic/model/BusEntry.h"
#include "schematic/model/Junction.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/NoERC.h"
#include "schematic/model/ToldanDataBase.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

using schtest::MakeComponent;
using schtest::MakeLine;

// Writes a line as "(x,y)-(x,y) " per segment. The space after each segment, including the last,
// is why the expected strings end in one. Both ends are printed, so a gap between neighbouring
// segments would show up.
std::string Points(const TSegmentedLine& line) {
  std::string text;
  for (std::int32_t i = 0; i < line.GetSegmentCount(); ++i) {
    const TBaseSeg& s = *line.GetSegment(i);
    text += "(" + std::to_string(s.GetStartPoint().X) + "," + std::to_string(s.GetStartPoint().Y) + ")-(" +
            std::to_string(s.GetEndPoint().X) + "," + std::to_string(s.GetEndPoint().Y) + ") ";
  }
  return text;
}

std::string At(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

// Each row builds a sheet and its drag set, drags once and describes the result.
struct DragRow {
  const char* name;
  // Does the adding, attaching and dragging itself, and must build its text before returning,
  // because the caller detaches the drag set straight afterwards.
  std::function<std::string(TToldanDataBase& sheet, TToldanDataBase& drag)> run;
  std::string expected;
};

TEST(DragTest, DragOperations) {
  const DragRow rows[] = {
      {"middle segment of three",
       [](TToldanDataBase& sheet, TToldanDataBase& drag) {
         sheet.AddWire(MakeLine({{0, 0}, {1000000, 0}, {2000000, 0}, {3000000, 0}}).get());
         // Segment selection counts from 1 while GetWire counts from 0, so 2 is the middle
         // segment. It moves up whole, its neighbours stretch to follow, and the wire's outer ends
         // and end node stay put.
         sheet.GetWire(0)->SetSelectedSegment(2);
         drag.AttachWire(sheet.GetWire(0));
         drag.DragWireSegment(0, 1000000);
         return Points(*sheet.GetWire(0)) + At(sheet.GetWire(0)->GetEndNode().GetLocation());
       },
       "(0,0)-(1000000,1000000) (1000000,1000000)-(2000000,1000000) (2000000,1000000)-(3000000,0) 3000000,0"},
      {"first of two",
       [](TToldanDataBase& sheet, TToldanDataBase& drag) {
         sheet.AddWire(MakeLine({{0, 0}, {1000000, 0}, {1000000, 1000000}}).get());
         // The first segment has no neighbour at its start, so that free end moves too: (0,0)
         // becomes (0,-500000). The second segment follows only at the shared corner.
         sheet.GetWire(0)->SetSelectedSegment(1);
         drag.AttachWire(sheet.GetWire(0));
         drag.DragWireSegment(0, -500000);
         return Points(*sheet.GetWire(0));
       },
       "(0,-500000)-(1000000,-500000) (1000000,-500000)-(1000000,1000000) "},
      {"bus entry keeps its offset",
       [](TToldanDataBase& sheet, TToldanDataBase& drag) {
         sheet.AddBus(MakeLine<TBus>({{0, 0}, {0, 2000000}, {2000000, 2000000}}).get());
         TBusEntry entry;
         entry.SetStartPoint({0, 0});
         entry.SetEndPoint({-500000, 500000});
         // Taken once both ends are set, the offset is (-500000,500000). After the drag the start
         // is at (1000000,0), and adding the offset gives the end (500000,500000).
         entry.UpdateOffset();
         entry.SetStartAttachKind(48);
         entry.SetStartAttachOwnerId(1);
         entry.SetStartAttachSubId(1);
         sheet.AddBusEntry(&entry);
         sheet.GetBus(0)->SetSelectedSegment(1);
         drag.AttachBus(sheet.GetBus(0));
         drag.AttachBusEntry(sheet.GetBusEntry(0));
         drag.DragBusSegment(1000000, 0);
         return At(sheet.GetBusEntry(0)->GetStartPoint()) + " " + At(sheet.GetBusEntry(0)->GetEndPoint());
       },
       "1000000,0 500000,500000"},
      {"port at a dragged end",
       [](TToldanDataBase& sheet, TToldanDataBase& drag) {
         sheet.AddWire(MakeLine({{0, 0}, {1000000, 0}, {1000000, 1000000}}).get());
         TPort port = schtest::MakePort({1000000, 1000000});
         sheet.AddPort(&port);
         TPort away = schtest::MakePort({5000000, 5000000});
         sheet.AddPort(&away);
         sheet.GetWire(0)->SetSelectedSegment(2);
         drag.AttachWire(sheet.GetWire(0));
         drag.AttachPort(sheet.GetPort(0));
         // This port is in the drag set as well but touches no dragged end, so it must stay. Being
         // attached does not by itself make an object move.
         drag.AttachPort(sheet.GetPort(1));
         drag.DragWireSegment(1000000, 0);
         return At(sheet.GetPort(0)->GetLocation()) + " " + At(sheet.GetPort(0)->GetNode().GetLocation()) + " " +
                At(sheet.GetPort(1)->GetLocation());
       },
       "2000000,1000000 2000000,1000000 5000000,5000000"},
      {"power port stretches a zero-length wire from a pin",
       [](TToldanDataBase& sheet, TToldanDataBase& drag) {
         sheet.AddComponent(MakeComponent({{0, 0}}).get());
         TPowerPort power = schtest::MakePowerPort({0, 0});
         sheet.AddPowerPort(&power);
         // Both wire ends lie on the port and on the pin at once. Only one may follow the port; if
         // both did, the wire would keep zero length and leave the pin.
         sheet.AddWire(MakeLine({{0, 0}, {0, 0}}).get());
         drag.AttachPowerPort(sheet.GetPowerPort(0));
         drag.AttachComponent(sheet.GetComponent(0));
         drag.AttachWire(sheet.GetWire(0));
         drag.DragPowerPort(0, 1000000);
         return Points(*sheet.GetWire(0)) + std::to_string(sheet.GetPowerPort(0)->GetAttachKind());
       },
       "(0,1000000)-(0,0) 47"},
      {"component pulls every wire ending on its pins, whatever the pins record",
       [](TToldanDataBase& sheet, TToldanDataBase& drag) {
         auto component = MakeComponent({{0, 0}, {0, 2000000}});
         TPart& part = *component->GetCurrentPart();
         part.GetPin(0)->SetAttachedWireId(1);
         part.GetPin(0)->SetAttachedSegmentId(1);
         // No wire has this id, as only four are added, yet the wire at the second pin must still
         // follow. The match is made by position, not by the recorded ids.
         part.GetPin(1)->SetAttachedWireId(99);
         part.GetPin(1)->SetAttachedSegmentId(1);
         sheet.AddComponent(component.get());
         sheet.AddWire(MakeLine({{0, 0}, {-3000000, 0}}).get());
         sheet.AddWire(MakeLine({{0, 2000000}, {-3000000, 2000000}}).get());
         // Two more on the first pin: one ending there after a corner, one
         // passing through it at a vertex (and through the second pin on the
         // middle of a segment, which gets a bend there that follows the pin).
         sheet.AddWire(MakeLine({{0, -3000000}, {-1000000, -3000000}, {-1000000, 0}, {0, 0}}).get());
         // The second pin touches this wire at (0,2000000), inside its first segment. The bend
         // added there moves to (1000000,2000000) and the vertex at the first pin to (1000000,0),
         // while both outer ends stay.
         sheet.AddWire(MakeLine({{0, 3000000}, {0, 0}, {2000000, 0}}).get());
         drag.AttachComponent(sheet.GetComponent(0));
         for (std::int32_t i = 0; i < 4; ++i) drag.AttachWire(sheet.GetWire(i));
         drag.DragComponent(1000000, 0);
         return Points(*sheet.GetWire(0)) + "| " + Points(*sheet.GetWire(1)) + "| " + Points(*sheet.GetWire(2)) +
                "| " + Points(*sheet.GetWire(3));
       },
       "(1000000,0)-(-3000000,0) | (1000000,2000000)-(-3000000,2000000) | "
       "(0,-3000000)-(-1000000,-3000000) (-1000000,-3000000)-(-1000000,0) (-1000000,0)-(1000000,0) | "
       "(0,3000000)-(1000000,2000000) (1000000,2000000)-(1000000,0) (1000000,0)-(2000000,0) "},
      {"component: a wire carrying a label splits there and only the piece at the pin stretches",
       [](TToldanDataBase& sheet, TToldanDataBase& drag) {
         auto component = MakeComponent({{0, 0}, {0, 2000000}, {0, 4000000}});
         sheet.AddComponent(component.get());
         // A label on the first wire's only segment (within its band, not on it),
         // one on the second wire's last segment, and one beside a slanted wire.
         sheet.AddWire(MakeLine({{0, 0}, {-6000000, 0}}).get());
         sheet.AddWire(MakeLine({{-6000000, 5000000}, {-6000000, 2000000}, {0, 2000000}}).get());
         // The third label's point lies on this slanted wire, a third of the way along, yet the
         // wire stays one piece and stretches from the pin to its far end.
         sheet.AddWire(MakeLine({{0, 4000000}, {-3000000, 7000000}}).get());
         drag.AttachComponent(sheet.GetComponent(0));
         for (std::int32_t i = 0; i < 3; ++i) drag.AttachWire(sheet.GetWire(i));
         // The first label is 100000 off its wire, and the split falls on the wire itself at
         // (-2000000,0), not at the label. The part beyond the split does not move.
         const std::vector<TPoint> labels = {{-2000000, 100000}, {-4000000, 2000000}, {-1000000, 5000000}};
         drag.DragComponent(1000000, -1000000, labels);
         // A second step splits nothing more.
         drag.DragComponent(1000000, 0, labels);
         // The two steps add up to (2000000,-1000000), so the first pin ends at that point and the
         // second, from (0,2000000), at (2000000,1000000).
         return Points(*sheet.GetWire(0)) + "| " + Points(*sheet.GetWire(1)) + "| " + Points(*sheet.GetWire(2));
       },
       "(2000000,-1000000)-(-2000000,0) (-2000000,0)-(-6000000,0) | "
       "(-6000000,5000000)-(-6000000,2000000) (-6000000,2000000)-(-4000000,2000000) "
       "(-4000000,2000000)-(2000000,1000000) | (2000000,3000000)-(-3000000,7000000) "},
      {"junction, label and marker move alone",
       [](TToldanDataBase& sheet, TToldanDataBase& drag) {
         sheet.AddWire(MakeLine({{0, 0}, {1000000, 0}}).get());
         TJunction junction;
         sheet.AddJunction(&junction);
         TNetLabel label;
         sheet.AddNetLabel(&label);
         TNoERC mark;
         sheet.AddNoERC(&mark);
         drag.AttachWire(sheet.GetWire(0));
         drag.AttachJunction(sheet.GetJunction(0));
         drag.AttachNetLabel(sheet.GetNetLabel(0));
         drag.AttachNoERC(sheet.GetNoERC(0));
         // The junction starts on the wire's first end at (0,0), and the wire is in the drag set
         // too, yet the wire must not follow.
         drag.DragJunction(100, 0);
         drag.DragNetLabel(0, 200);
         drag.DragNoERC(300, 300);
         return At(sheet.GetJunction(0)->GetLocation()) + " " + At(sheet.GetNetLabel(0)->GetLocation()) + " " +
                At(sheet.GetNoERC(0)->GetLocation()) + " " + Points(*sheet.GetWire(0));
       },
       "100,0 0,200 300,300 (0,0)-(1000000,0) "},
  };
  // Each row gets fresh databases, so indexes and ids start over and no row depends on another.
  for (const DragRow& row : rows) {
    TToldanDataBase sheet;
    TToldanDataBase drag;
    EXPECT_EQ(row.run(sheet, drag), row.expected) << row.name;
    drag.DetachAll();
  }
}

// The order matters: copy the drag set before the first step, drag, detach, then update the sheet
// from the copy. A copy taken later would already hold moved points.
TEST(DragTest, ACancelledDragIsRestoredFromTheWorkingCopy) {
  TToldanDataBase sheet;
  sheet.AddWireAndConnect(MakeLine({{0, 0}, {1000000, 0}, {2000000, 0}}).get());
  sheet.AddWireAndConnect(MakeLine({{5000000, 0}, {6000000, 0}}).get());
  TToldanDataBase drag;
  sheet.GetWire(0)->SetSelectedSegment(1);
  drag.AttachWire(sheet.GetWire(0));
  TToldanDataBase working;
  // The copy must be independent of the attached wire; otherwise it would move along with the drag
  // and restore nothing.
  working.AssignFrom(&drag);
  const std::string before = Points(*sheet.GetWire(0));
  for (int step = 0; step < 3; ++step) drag.DragWireSegment(0, 100000);
  // Guards the test itself: if the drag moved nothing, the restore check below would pass without
  // proving anything.
  EXPECT_NE(Points(*sheet.GetWire(0)), before);
  // Detaching first means the drag set no longer refers to the sheet's wire while the sheet is
  // being updated.
  drag.DetachAll();
  sheet.UpdateFrom(&working);
  working.ClearAll();
  EXPECT_EQ(Points(*sheet.GetWire(0)), before);
  // The working copy holds only the first wire, so the update must leave a wire that is absent
  // from it unchanged.
  EXPECT_EQ(Points(*sheet.GetWire(1)), "(5000000,0)-(6000000,0) ");
}

}  // namespace
}  // namespace schematic
