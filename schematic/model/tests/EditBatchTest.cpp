// A group of undo commands replays inside an edit batch: nodes built once at its end,
// dots counted from a grid the batch keeps current. The dots it leaves must be those
// of the same commands replayed one by one (each group of one, no batch), and every
// node what a full build gives, on crowded sheets where ends, pins and ports meet.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "schematic/model/CommandManger.h"
#include "schematic/model/Junction.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/UndoRedoOperateObject.h"
#include "SheetBuild.h"

namespace schematic {
namespace {

// Wires, components and power ports on a coarse grid so that they often meet, with a
// few wires on a 45-degree course.
void FillSheet(TToldanDataBase& sheet, unsigned seed) {
  std::mt19937 random(seed);
  auto coordinate = [&] { return static_cast<std::int32_t>(random() % 10) * 5000000 - 20000000; };
  auto point = [&] { return TPoint{coordinate(), coordinate()}; };
  for (int i = 0; i < 90; ++i) {
    const TPoint a = point();
    const TPoint b = random() % 2 ? TPoint{coordinate(), a.Y} : TPoint{a.X, coordinate()};
    const TPoint c = random() % 2 ? TPoint{coordinate(), b.Y} : TPoint{b.X, coordinate()};
    if (random() % 9 == 0)
      sheet.AddWire(schtest::MakeLine({a, {a.X + 5000000, a.Y + 5000000}}).get());
    else if (random() % 3 == 0)
      sheet.AddWire(schtest::MakeLine({a, b}).get());
    else
      sheet.AddWire(schtest::MakeLine({a, b, c}).get());
  }
  for (int i = 0; i < 30; ++i) sheet.AddComponent(schtest::MakeComponent({point(), point()}).get());
  for (int i = 0; i < 20; ++i) {
    TPowerPort port = schtest::MakePowerPort(point());
    sheet.AddPowerPort(&port);
  }
}

// Every dot of the wires, pins and power ports, in list order.
std::string Dots(TToldanDataBase& sheet) {
  std::string dots;
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    for (std::int32_t s = 0; s < wire.GetSegmentCount(); ++s) dots += wire.GetSegment(s)->GetNode().GetVisible() ? '1' : '0';
    dots += wire.GetEndNode().GetVisible() ? "1|" : "0|";
  }
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    for (TPin* pin : sheet.GetComponent(i)->GetCurrentPart()->GetPins()) dots += pin->GetJunction().GetVisible() ? '1' : '0';
  dots += '|';
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) dots += sheet.GetPowerPort(i)->GetNode().GetVisible() ? '1' : '0';
  return dots;
}

// What every node of the sheet lists (counts per list, in the index's order).
std::vector<std::int32_t> NodeCounts(TToldanDataBase& sheet) {
  std::vector<std::int32_t> counts;
  auto node = [&](const TJunction& j) {
    for (std::size_t n : {j.Wires.size(), j.Buses.size(), j.Pins.size(), j.PowerPorts.size(), j.NetLabels.size()})
      counts.push_back(static_cast<std::int32_t>(n));
  };
  for (std::int32_t i = 0; i < sheet.GetPowerPortCount(); ++i) node(sheet.GetPowerPort(i)->GetNode());
  for (std::int32_t i = 0; i < sheet.GetWireCount(); ++i) {
    const TWire& wire = *sheet.GetWire(i);
    for (std::int32_t s = 0; s < wire.GetSegmentCount(); ++s) node(wire.GetSegment(s)->GetNode());
    node(wire.GetEndNode());
  }
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i)
    for (TPin* pin : sheet.GetComponent(i)->GetCurrentPart()->GetPins()) node(pin->GetJunction());
  return counts;
}

// One sheet with its log and player; `group` 0 records each command as a group of one.
struct TReplayed {
  TToldanDataBase Sheet;
  TCommandManger Log;
  TUndoRedoOperateObject Player;
  std::int32_t Allowance = 0;
  explicit TReplayed(unsigned seed) {
    FillSheet(Sheet, seed);
    Sheet.RefreshJunctionDots();
    Sheet.RefreshPinDots();
    Sheet.RefreshPowerPortDots();
    Sheet.BuildConnectionIndex();
    Player.DataBase = &Sheet;
    Player.Log = &Log;
  }
  void Undo(std::int32_t times) {
    for (std::int32_t i = 0; i < times; ++i) Player.Undo(1, Allowance);
  }
  void Redo(std::int32_t times) {
    for (std::int32_t i = 0; i < times; ++i) Player.Redo(1, Allowance);
  }
};

// Records and performs an action on the sheet; the records carry `group`.
using TAction = std::function<std::int32_t(TReplayed&, std::int32_t group)>;

std::int32_t DeleteAll(TReplayed& r, std::int32_t group) {
  TToldanDataBase& s = r.Sheet;
  const std::int32_t n = s.GetWireCount() + s.GetComponentCount() + s.GetPowerPortCount();
  if (group != 1) group = n;
  // Power ports first: undo brings wires back, then components, then power ports.
  while (s.GetPowerPortCount() > 0) {
    r.Log.RecordDeleted(s.GetPowerPort(0), group);
    s.DeletePowerPortById(s.GetPowerPort(0)->GetId());
  }
  while (s.GetComponentCount() > 0) {
    r.Log.RecordDeleted(s.GetComponent(0), group);
    s.DeleteComponentById(s.GetComponent(0)->GetId());
  }
  while (s.GetWireCount() > 0) {
    r.Log.RecordDeleted(s.GetWire(0), group);
    s.DeleteWireById(s.GetWire(0)->GetId());
  }
  r.Allowance = 4000;
  return n;
}

// Every third wire, component and power port moved by one grid step, then the whole
// sheet's dots refreshed as a finished move does.
std::int32_t MoveSome(TReplayed& r, std::int32_t group) {
  TToldanDataBase& s = r.Sheet;
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < s.GetWireCount(); i += 3) ++n;
  for (std::int32_t i = 0; i < s.GetComponentCount(); i += 3) ++n;
  for (std::int32_t i = 0; i < s.GetPowerPortCount(); i += 3) ++n;
  if (group != 1) group = n;
  for (std::int32_t i = 0; i < s.GetWireCount(); i += 3) {
    r.Log.RecordMoved(s.GetWire(i), 5000000, 0, group);
    s.GetWire(i)->MoveBy(5000000, 0);
  }
  for (std::int32_t i = 0; i < s.GetComponentCount(); i += 3) {
    r.Log.RecordMoved(s.GetComponent(i), 0, 5000000, group);
    s.GetComponent(i)->MoveBy(0, 5000000);
  }
  for (std::int32_t i = 0; i < s.GetPowerPortCount(); i += 3) {
    r.Log.RecordMoved(s.GetPowerPort(i), -5000000, 0, group);
    s.GetPowerPort(i)->MoveBy(-5000000, 0);
  }
  s.RefreshJunctionDots();
  s.RefreshPinDots();
  s.RefreshPowerPortDots();
  r.Allowance = 4000;
  return n;
}

TEST(EditBatchTest, GroupReplayLeavesTheDotsOfOneByOneAndFreshNodes) {
  const struct {
    const char* name;
    TAction action;
  } cases[] = {{"delete all", DeleteAll}, {"move a third", MoveSome}};
  for (const auto& c : cases)
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
      SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
      TReplayed batched(seed), single(seed);
      c.action(batched, 0);
      const std::int32_t steps = c.action(single, 1);
      ASSERT_GT(steps, 1);
      // Undo, redo, undo: each step of the batched log against the same commands one by one.
      batched.Undo(1);
      single.Undo(steps);
      EXPECT_EQ(Dots(batched.Sheet), Dots(single.Sheet)) << "undo";
      batched.Redo(1);
      single.Redo(steps);
      EXPECT_EQ(Dots(batched.Sheet), Dots(single.Sheet)) << "redo";
      batched.Undo(1);
      single.Undo(steps);
      EXPECT_EQ(Dots(batched.Sheet), Dots(single.Sheet)) << "undo again";
      EXPECT_NE(Dots(batched.Sheet).find('1'), std::string::npos) << "the sheet has dots to compare";
      // The batch built every node at its end: a full build changes nothing.
      const std::vector<std::int32_t> built = NodeCounts(batched.Sheet);
      batched.Sheet.BuildConnectionIndex();
      EXPECT_EQ(NodeCounts(batched.Sheet), built);
    }
}

// Adds inside a batch (a paste) give the dots of the same adds without one.
TEST(EditBatchTest, AddsInABatchGiveTheDotsOfSingleAdds) {
  for (unsigned seed : {5u, 6u, 7u}) {
    SCOPED_TRACE(seed);
    TToldanDataBase source;
    FillSheet(source, seed);
    TReplayed batched(seed + 100), single(seed + 100);
    batched.Sheet.BeginEditBatch();
    for (TToldanDataBase* sheet : {&batched.Sheet, &single.Sheet}) {
      for (std::int32_t i = 0; i < source.GetWireCount(); ++i) sheet->AddWireAndConnect(source.GetWire(i));
      for (std::int32_t i = 0; i < source.GetComponentCount(); ++i) sheet->AddComponentAndConnect(source.GetComponent(i));
      for (std::int32_t i = 0; i < source.GetPowerPortCount(); ++i) sheet->AddPowerPortAndConnect(source.GetPowerPort(i));
    }
    batched.Sheet.EndEditBatch();
    EXPECT_EQ(Dots(batched.Sheet), Dots(single.Sheet));
    const std::vector<std::int32_t> built = NodeCounts(batched.Sheet);
    batched.Sheet.BuildConnectionIndex();
    EXPECT_EQ(NodeCounts(batched.Sheet), built);
  }
}

// Power ports stacked on one point and added in one batch (a paste of a stack) each
// count the others, as when added one by one: two make no dot, three or four do.
TEST(EditBatchTest, PowerPortsStackedInABatchCountEachOther) {
  for (int stacked : {2, 3, 4}) {
    SCOPED_TRACE(stacked);
    TToldanDataBase batched, single;
    batched.BeginEditBatch();
    for (TToldanDataBase* sheet : {&batched, &single})
      for (int i = 0; i < stacked; ++i) {
        TPowerPort port = schtest::MakePowerPort({9400000, 17100000});
        sheet->AddPowerPortAndConnect(&port);
      }
    batched.EndEditBatch();
    EXPECT_EQ(Dots(batched), Dots(single));
    EXPECT_EQ(Dots(single), "|" + std::string(static_cast<std::size_t>(stacked), stacked >= 3 ? '1' : '0'));
  }
}

// Wire dots worked out only around what changed must be those the whole sheet's refresh
// gives: random wires placed, deleted and replaced as an optimized placement commits
// them (several deleted, pieces added, one group), undone and redone in any order.
TEST(EditBatchTest, WireDotsAroundEditsEqualTheWholeSheetRefresh) {
  for (unsigned seed : {11u, 12u, 13u, 14u, 15u, 16u}) {
    SCOPED_TRACE(seed);
    TReplayed r(seed);
    TToldanDataBase& sheet = r.Sheet;
    std::mt19937 random(seed);
    auto coordinate = [&] { return static_cast<std::int32_t>(random() % 10) * 5000000 - 20000000; };
    auto newWire = [&] {
      const TPoint a{coordinate(), coordinate()};
      if (random() % 6 == 0) return schtest::MakeLine({a, {a.X + 5000000, a.Y - 5000000}});
      const TPoint b = random() % 2 ? TPoint{coordinate(), a.Y} : TPoint{a.X, coordinate()};
      const TPoint c = random() % 2 ? TPoint{coordinate(), b.Y} : TPoint{b.X, coordinate()};
      return random() % 2 ? schtest::MakeLine({a, b}) : schtest::MakeLine({a, b, c});
    };
    auto randomWire = [&] { return sheet.GetWire(static_cast<std::int32_t>(random() % sheet.GetWireCount())); };
    int changes = 0;
    for (int step = 0; step < 120; ++step) {
      const unsigned action = random() % 5;
      if (action == 0) {
        sheet.AddWireAndConnect(newWire().get());
        r.Log.RecordAdded(sheet.GetWire(sheet.GetWireCount() - 1), 1);
      } else if (action == 1 && sheet.GetWireCount() > 0) {
        TWire* wire = randomWire();
        r.Log.RecordDeleted(wire, 1);
        sheet.DeleteWireAndRefresh(wire->GetId());
      } else if (action == 2 && sheet.GetWireCount() > 2) {
        // Two wires give way to three new ones, recorded as one group.
        TWire* first = randomWire();
        TWire* second = randomWire();
        while (second == first) second = randomWire();
        TToldanDataBase::TCourse removed;
        for (TWire* wire : {first, second}) {
          r.Log.RecordDeleted(wire, 5);
          TToldanDataBase::AppendCourse(*wire, removed);
          sheet.DeleteWireById(wire->GetId());
        }
        std::vector<TWire*> added;
        for (int i = 0; i < 3; ++i) {
          sheet.AddWire(newWire().get());
          added.push_back(sheet.GetWire(sheet.GetWireCount() - 1));
          r.Log.RecordAdded(added.back(), 5);
        }
        sheet.RefreshWireDotsAround(added, removed);
      }
      if (action < 3) r.Allowance = r.Log.GetUndoLimit();
      if (action == 3) {
        r.Undo(1);
      } else if (action == 4) {
        r.Redo(1);
      }
      const std::string local = Dots(sheet);
      sheet.RefreshWireDots();
      ASSERT_EQ(Dots(sheet), local) << "step " << step << " action " << action;
      changes += local.find('1') != std::string::npos;
    }
    EXPECT_GT(changes, 0) << "the sheet has dots to compare";
  }
}

}  // namespace
}  // namespace schematic
