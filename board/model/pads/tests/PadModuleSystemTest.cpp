/*
 * Checks the table of pad stacks: how names and ids are handed out, looked up and freed, when two
 * stacks count as the same, and what survives copying into another table or into the pure form.
 * Tests with several cases hold them as rows of input and expected result, with the row's name put
 * in the trace so that a failure shows its case. Tables are built by adding copies, which receive
 * ids in order of adding, and are read back in list order. The equality, merge and find-or-add
 * tests run with a layer context alive; the others need none.
 */
#include "board/model/pads/PadModuleSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/model/pads/PurePadModuleSystem.h"
#include "board/model/testing/FillShapeTestContext.h"

namespace board {
namespace {

// The result keeps list order, so comparing it with an expected vector checks the order of the
// stacks as well as their presence.
std::vector<std::string> Names(const TPadModuleSystem& table) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < table.GetCount(); ++i) names.push_back(table.GetByIndex(i)->GetName());
  return names;
}

// A template because the live and the pure table are both read this way; it needs only GetCount
// and GetByIndex.
template <class Table>
std::vector<std::int32_t> Ids(const Table& table) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < table.GetCount(); ++i) ids.push_back(table.GetByIndex(i)->GetId());
  return ids;
}

// A table of pad stacks with the given names and holes (ids 1..n).
void Fill(TPadModuleSystem& table, const std::vector<std::pair<std::string, std::int32_t>>& stacks) {
  for (const auto& [name, hole] : stacks) {
    // Apart from name and hole size the stack keeps its defaults, so two entries with equal holes
    // count as the same stack. MergeDuplicate relies on that.
    TPadModule stack;
    stack.SetName(name);
    stack.SetHoleSize(hole);
    table.AddCopy(&stack);
  }
}

// The bare name is tried first, then the numbers from 1 upwards, and the first free one wins. With
// "Standard" and "Standard2" present the answer is "Standard1", not "Standard3".
TEST(PadModuleSystemTest, AddNewFindsAFreeName) {
  struct Row {
    const char* name;
    std::vector<std::string> present;
    std::string added;
  };
  const Row rows[] = {
      {"empty table", {}, "Standard"},
      {"bare name taken", {"Standard"}, "Standard1"},
      {"first number taken", {"Standard", "Standard1"}, "Standard2"},
      {"a gap", {"Standard", "Standard2"}, "Standard1"},
      {"only a number taken", {"Standard1"}, "Standard"},
      {"other case taken: lookups ignore case", {"standard"}, "Standard1"},
      {"numbers in other case", {"STANDARD", "standard1"}, "Standard2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPadModuleSystem table;
    for (const std::string& name : row.present) {
      TPadModule stack;
      stack.SetName(name);
      table.AddCopy(&stack);
    }
    const std::int32_t id = table.AddNew();
    // The id follows the number of stacks, not the number in the name: in the gap case the new
    // stack is called "Standard1" but gets id 3.
    EXPECT_EQ(id, static_cast<std::int32_t>(row.present.size()) + 1);
    EXPECT_EQ(table.GetByIndex(table.GetCount() - 1)->GetName(), row.added);
    // Compares addresses: lookup by id and by index must lead to the same stored object.
    EXPECT_EQ(table.FindById(id), table.GetByIndex(table.GetCount() - 1));
  }
}

TEST(PadModuleSystemTest, Lookups) {
  TPadModuleSystem table;
  // The third name is 68 characters long, beyond the 64 at which an asked name is cut.
  Fill(table, {{"Round62", 1}, {"Square", 2}, {std::string(64, 'a') + "tail", 3}});
  EXPECT_TRUE(table.NameExists("SQUARE"));
  // Only a whole name matches; the beginning of a stored name is not enough.
  EXPECT_FALSE(table.NameExists("Squar"));
  // The asked name is cut to 64 characters; the stored one is not.
  EXPECT_FALSE(table.NameExists(std::string(64, 'A')));
  EXPECT_EQ(table.FindByName("round62"), table.GetByIndex(0));
  EXPECT_EQ(table.FindByName("nothing"), nullptr);
  EXPECT_EQ(table.FindById(2)->GetHoleSize(), 2);
  // An id or index outside the table is answered with null, so a caller has to test the result
  // before using it.
  EXPECT_EQ(table.FindById(4), nullptr);
  EXPECT_EQ(table.FindById(-1), nullptr);
  EXPECT_EQ(table.GetByIndex(3), nullptr);
  EXPECT_EQ(table.GetByIndex(-1), nullptr);

  TPadModuleSystem shortNames;
  // The opposite case: the stored name has exactly 64 characters, so an asked name of 68 is cut
  // down to it and matches, again without regard to case.
  Fill(shortNames, {{std::string(64, 'a'), 1}});
  EXPECT_TRUE(shortNames.NameExists(std::string(64, 'A') + "tail"));
}

TEST(PadModuleSystemTest, DeleteAndRemove) {
  struct Row {
    const char* name;
    std::int32_t id;
    std::uint8_t renumber;
    std::vector<std::int32_t> ids;
    std::vector<std::string> names;
  };
  // Deleting id 2 from 1, 2, 3 leaves 1, 3. With renumbering the gap is closed, so C changes from
  // id 3 to 2, and ids held elsewhere no longer fit. An absent id leaves the table as it was.
  const Row rows[] = {
      {"renumbered", 2, 1, {1, 2}, {"A", "C"}},
      {"not renumbered", 2, 0, {1, 3}, {"A", "C"}},
      {"absent id", 5, 1, {1, 2, 3}, {"A", "B", "C"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPadModuleSystem table;
    Fill(table, {{"A", 1}, {"B", 2}, {"C", 3}});
    table.DeleteById(row.id, row.renumber);
    EXPECT_EQ(Ids(table), row.ids);
    EXPECT_EQ(Names(table), row.names);
  }
  TPadModuleSystem table;
  Fill(table, {{"A", 1}, {"B", 2}});
  // RemoveAt takes a list index, not an id, and passes ownership to the caller, so the stack stays
  // usable after it has left the table.
  std::unique_ptr<TPadModule> removed = table.RemoveAt(0);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetName(), "A");
  EXPECT_EQ(Names(table), (std::vector<std::string>{"B"}));
  // One stack is left, so index 1 is now just past the end and yields null.
  EXPECT_EQ(table.RemoveAt(1), nullptr);
}

// Keeps a layer setup alive for the whole test, because some pad stack operations depend on which
// layers the board uses.
class PadStackEqualityTest : public ::testing::Test {
 protected:
  FillShapeTestContext context_;  // layers 1 and 48 in use; mid layers not
};

// Each row starts from two default stacks, applies one change to each and compares them. Names do
// not count, and angles count modulo half a turn: 1800000 equals 0, while 900000 differs even
// though the default copper and hole are round.
TEST_F(PadStackEqualityTest, SameStack) {
  using Change = std::function<void(TPadModule&)>;
  struct Row {
    const char* name;
    Change first, second;
    bool same;
  };
  const Change none = [](TPadModule&) {};
  const auto withMid = [](std::int32_t size) {
    // The size is captured by value because the returned function runs long after withMid has
    // returned.
    return Change([size](TPadModule& s) {
      s.SetStackMode(kStackFull);
      TPan mid;
      mid.SetLayer(5);
      mid.SetXSize(size);
      s.AddPan(&mid, 0);
    });
  };
  // A surface-mount stack with one more shape on `layer` (none for 0).
  const auto withSurfaceShape = [](std::int32_t layer, std::int32_t size) {
    return Change([layer, size](TPadModule& s) {
      // Set before the shape is added, because switching to surface mount rearranges the stack: it
      // forces the simple mode, clears the hole and can drop shapes.
      s.SetSMD(1);
      if (layer == 0) return;
      TPan extra;
      extra.SetLayer(layer);
      extra.SetXSize(size);
      s.AddPan(&extra, 0);
    });
  };
  const Row rows[] = {
      {"unchanged", none, none, true},
      {"name", none, [](TPadModule& s) { s.SetName("Other"); }, true},
      {"copper turned half a turn", none, [](TPadModule& s) { s.SetRotation(1800000); }, true},
      {"copper turned a quarter", none, [](TPadModule& s) { s.SetRotation(900000); }, false},
      {"hole size", none, [](TPadModule& s) { s.SetHoleSize(1); }, false},
      {"hole Y size", none, [](TPadModule& s) { s.SetHoleYSize(300000); }, false},
      {"hole shape", none, [](TPadModule& s) { s.SetHoleShape(kPanRectangle); }, false},
      {"hole turned a quarter", none, [](TPadModule& s) { s.SetHoleRotation(900000); }, false},
      {"hole turned half a turn", none, [](TPadModule& s) { s.SetHoleRotation(1800000); }, true},
      {"stack mode", none, [](TPadModule& s) { s.SetStackMode(kStackTopMiddleBottom); }, false},
      {"plated", none, [](TPadModule& s) { s.SetPlated(0); }, false},
      {"solder expansion", none, [](TPadModule& s) { s.SetSolderMaskExpansion(1); }, false},
      {"tenting bottom", none, [](TPadModule& s) { s.SetTentingBottom(1); }, false},
      {"offset y", none, [](TPadModule& s) { s.SetOffsetY(1); }, false},
      {"shape kind", none, [](TPadModule& s) { s.GetPan(0)->SetShape(kPanRectangle); }, false},
      {"shape layer only", none, [](TPadModule& s) { s.GetPan(0)->SetLayer(3); }, true},
      {"top shape in top-middle-bottom", [](TPadModule& s) { s.SetStackMode(kStackTopMiddleBottom); },
       [](TPadModule& s) {
         // The mode has to come first: a simple stack has a single shape, and the one at position
         // 1 exists only after the switch.
         s.SetStackMode(kStackTopMiddleBottom);
         s.GetPan(1)->SetXSize(1);
       },
       false},
      {"surface mount", none,
       [](TPadModule& s) {
         s.SetSMD(1);
         // SetSMD has just zeroed the hole. Putting the default 250000 back leaves the
         // surface-mount flag as the only difference.
         s.SetHoleSize(250000);
         s.SetHoleYSize(250000);
       },
       false},
      {"equal shapes of a mid layer", withMid(100000), withMid(100000), true},
      {"surface mount, equal shapes off the copper", withSurfaceShape(60, 100000), withSurfaceShape(60, 100000),
       true},
      {"surface mount, a shape off the copper of other size", withSurfaceShape(60, 100000),
       withSurfaceShape(60, 200000), false},
      {"surface mount, a shape off the copper on another layer", withSurfaceShape(60, 100000),
       withSurfaceShape(61, 100000), false},
      {"surface mount, a shape off the copper on one only", withSurfaceShape(0, 0), withSurfaceShape(60, 100000),
       false},
      {"full stack, a shape of a layer past the bottom on one only", withMid(100000),
       [&](TPadModule& s) {
         // Gives this stack the same layer-5 shape as the first one, so that the shape on layer 60
         // alone decides the result.
         withMid(100000)(s);
         TPan paste;
         paste.SetLayer(60);
         s.AddPan(&paste, 0);
       },
       false},
      {"shapes of a mid layer the board does not use", withMid(200000), withMid(100000), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPadModule a;
    TPadModule b;
    row.first(a);
    row.second(b);
    // Compared both ways round, because a shape present in only one stack must be noticed
    // whichever stack comes first.
    EXPECT_EQ(TPadModuleSystem::IsSameStack(&a, &b), row.same);
    EXPECT_EQ(TPadModuleSystem::IsSameStack(&b, &a), row.same);
  }
  TPadModule a;
  EXPECT_FALSE(TPadModuleSystem::IsSameStack(&a, nullptr));
}

// The stack asked about is the one that goes, and its id is replaced by that of the equal stack
// that stays. With holes 1, 2, 1 and id 3, C is removed and the id becomes 1. Without a duplicate,
// or with an absent id, both table and id stay unchanged.
TEST_F(PadStackEqualityTest, MergeDuplicate) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, std::int32_t>> stacks;
    std::int32_t id;
    std::uint8_t renumber;
    std::int32_t mergedId;
    std::vector<std::string> left;
    std::vector<std::int32_t> ids;
  };
  const Row rows[] = {
      {"only stack", {{"A", 1}}, 1, 1, 1, {"A"}, {1}},
      {"no duplicate", {{"A", 1}, {"B", 2}}, 1, 1, 1, {"A", "B"}, {1, 2}},
      {"later duplicate found first, renumbered", {{"A", 1}, {"B", 2}, {"C", 1}, {"D", 1}}, 1, 1, 3,
       {"B", "C", "D"}, {1, 2, 3}},
      {"not renumbered", {{"A", 1}, {"B", 2}, {"C", 1}}, 1, 0, 3, {"B", "C"}, {2, 3}},
      {"earlier duplicate", {{"A", 1}, {"B", 2}, {"C", 1}}, 3, 1, 1, {"A", "B"}, {1, 2}},
      {"absent id", {{"A", 1}, {"B", 1}}, 9, 1, 9, {"A", "B"}, {1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TPadModuleSystem table;
    Fill(table, row.stacks);
    // A local copy, because MergeDuplicate writes the surviving stack's id back through this
    // argument and the row is const.
    std::int32_t id = row.id;
    table.MergeDuplicate(id, row.renumber);
    EXPECT_EQ(id, row.mergedId);
    EXPECT_EQ(Names(table), row.left);
    EXPECT_EQ(Ids(table), row.ids);
  }
}

TEST_F(PadStackEqualityTest, FindOrAdd) {
  TPadModuleSystem table;
  Fill(table, {{"Standard", 250000}, {"Big", 400000}});
  TPadModule equal;
  equal.SetName("Whatever");
  equal.SetHoleSize(400000);
  // The match is "Big", despite the other name, since its hole has the same size and the rest is
  // default. FindOrAdd then returns its id 2 and adds nothing.
  EXPECT_EQ(table.FindSame(&equal), table.GetByIndex(1));
  EXPECT_EQ(table.FindOrAdd(&equal), 2);
  EXPECT_EQ(table.GetCount(), 2);

  TPadModule slot;
  slot.SetName("Slot");
  slot.SetHoleSize(400000);
  slot.SetHoleYSize(100000);  // differs only in the hole's other size
  slot.SetStackMode(kStackTopMiddleBottom);
  EXPECT_EQ(table.FindOrAdd(&slot), 3);
  const TPadModule* added = table.FindById(3);
  EXPECT_EQ(added->GetName(), "Slot");
  EXPECT_EQ(added->GetHoleYSize(), 100000);
  // Three shapes show that the added copy carries the whole shape list and not just the plain
  // fields.
  EXPECT_EQ(added->GetPanCount(), 3);

  TPadModule unnamed;
  unnamed.SetName("");
  // Without this change the stack would equal "Standard", whose hole also has the default 250000,
  // and would be found instead of added.
  unnamed.SetPlated(0);
  EXPECT_EQ(table.FindOrAdd(&unnamed), 4);
  EXPECT_EQ(table.FindById(4)->GetName(), "Standard1");  // the generated name stays

  TPadModuleSystem empty;
  // With nothing to match, the stack is added and receives the first id, 1.
  EXPECT_EQ(empty.FindOrAdd(&equal), 1);
  EXPECT_EQ(empty.FindById(1)->GetHoleSize(), 400000);
  EXPECT_EQ(empty.FindSame(nullptr), nullptr);
}

TEST(PadModuleSystemTest, CopiesAndConversions) {
  TPadModuleSystem live;
  Fill(live, {{"A", 1}, {"B", 2}, {"C", 3}});
  // Gives one stack three shapes instead of one, so the copies below can show that shape lists are
  // carried over.
  live.GetByIndex(1)->SetStackMode(kStackTopMiddleBottom);

  TPadModuleSystem copy;
  // Content that AssignTable has to replace; "Old" must not appear afterwards.
  Fill(copy, {{"Old", 9}});
  copy.AssignTable(&live);
  EXPECT_EQ(Names(copy), Names(live));
  EXPECT_EQ(Ids(copy), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(copy.GetByIndex(1)->GetPanCount(), 3);

  TPurePadModuleSystem pure;
  ConvertTableToPure(&live, &pure);
  ASSERT_EQ(Ids(pure), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(pure.GetByIndex(2)->GetName(), "C");
  EXPECT_EQ(pure.GetByIndex(1)->GetPanCount(), 3);

  TPadModuleSystem back;
  // The destination comes first here, whereas ConvertTableToPure takes the source first: the live
  // table is the first argument of both.
  ConvertTableFromPure(&back, &pure);
  EXPECT_EQ(Names(back), Names(live));
  EXPECT_EQ(back.GetByIndex(2)->GetHoleSize(), 3);
  EXPECT_EQ(Ids(back), (std::vector<std::int32_t>{1, 2, 3}));

  // Copying by id skips a pad stack whose id lies outside 1..count.
  pure.GetByIndex(0)->SetId(7);
  TPurePadModuleSystem pureCopy;
  pureCopy.AssignTable(&pure);
  // The copy hands out new ids. Of the source ids 7, 2 and 3 only 2 and 3 are within 1..3, so B
  // and C arrive as 1 and 2.
  EXPECT_EQ(Ids(pureCopy), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(pureCopy.GetByIndex(0)->GetName(), "B");

  auto object = std::make_unique<TPurePadModule>();
  // Kept because the unique_ptr is empty after the move. It stays valid as the table takes over
  // the object itself rather than a copy, which the address comparison below confirms.
  TPurePadModule* raw = object.get();
  pureCopy.AddObject(std::move(object));
  EXPECT_EQ(raw->GetId(), 3);
  EXPECT_EQ(pureCopy.GetByIndex(2), raw);
  // Null is ignored by both ways of adding, so the count stays at 3.
  pureCopy.AddCopy(nullptr);
  pureCopy.AddObject(nullptr);
  EXPECT_EQ(pureCopy.GetCount(), 3);
}

}  // namespace
}  // namespace board
