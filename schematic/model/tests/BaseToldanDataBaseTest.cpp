/*
 * Tests of the sheet database, which holds the schematic objects of a sheet by kind, and of the
 * binding of remark parameters to template texts. The Add calls store a copy under the next id of
 * a counter, so one stack object can be added repeatedly. InsertWire and AttachNetLabel keep the
 * very pointer they get, with its id, so such objects are made with new and left to the sheet, or
 * detached again before the set that borrowed them goes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schematic/model/BaseToldanDataBase.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetEntry.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Wire.h"

namespace schematic {
namespace {

TEST(BaseToldanDataBaseTest, IdsGrowPerKindAndClearResetsTheConnectivityCounters) {
  TBaseToldanDataBase sheet;
  EXPECT_EQ(sheet.GetSaved(), 0);
  EXPECT_EQ(sheet.GetModified(), 1);
  TBus bus;
  bus.SetId(77);
  // The source's id 77 is ignored: each copy takes the counter's next value, 1 and then 2.
  sheet.AddBus(&bus);
  sheet.AddBus(&bus);
  EXPECT_EQ(sheet.GetBus(0)->GetId(), 1);
  EXPECT_EQ(sheet.GetBus(1)->GetId(), 2);
  // Deleting the highest id does not lower the counter, so the next bus becomes 3 and the id 2 is
  // not given out again.
  sheet.DeleteBusById(2);
  sheet.AddBus(&bus);
  EXPECT_EQ(sheet.GetBus(1)->GetId(), 3);
  EXPECT_EQ(sheet.GetBus(2), nullptr);

  TSchComponent component;
  sheet.AddComponent(&component);
  TText text;
  sheet.AddText(TBaseToldanDataBase::kSheetGraphics, &text);
  // Clear empties the lists but does not restart every counter: the next component is 1 again,
  // while the next sheet text is 2.
  sheet.Clear();
  EXPECT_EQ(sheet.GetBusCount(), 0);
  EXPECT_EQ(sheet.GetSheetTextCount(), 0);
  sheet.AddComponent(&component);
  EXPECT_EQ(sheet.GetComponent(0)->GetId(), 1);
  sheet.AddText(TBaseToldanDataBase::kSheetGraphics, &text);
  EXPECT_EQ(sheet.GetGraphicText(TBaseToldanDataBase::kSheetGraphics, 0)->GetId(), 2);  // its counter continues
}

TEST(BaseToldanDataBaseTest, AddedComponentsAndSheetSymbolsLinkTheirTexts) {
  TBaseToldanDataBase sheet;
  TSchComponent component;
  component.SetLocation({500, 600});
  // Adding writes the copy's new id, 1, and its location into both texts, which is how they refer
  // back to their component.
  sheet.AddComponent(&component);
  const TSchComponent& added = *sheet.GetComponent(0);
  for (const TText* text : {&added.GetDesignatorText(), &added.GetCommentText()}) {
    EXPECT_EQ(text->GetLinkKind(), 3);
    EXPECT_EQ(text->GetOwnerId(), 1);
    EXPECT_EQ(text->GetLinkPoint(), (TPoint{500, 600}));
  }

  TSheetSymbol symbol;
  symbol.SetId(9);
  TSheetEntry entry;
  symbol.AddEntryCopy(&entry);
  // Entries name their symbol by its id, so those of the stored copy must change from 9 to 1
  // together with the symbol.
  sheet.AddSheetSymbol(&symbol);
  const TSheetSymbol& stored = *sheet.GetSheetSymbol(0);
  EXPECT_EQ(stored.GetId(), 1);
  EXPECT_EQ(stored.GetEntry(0)->GetOwnerId(), 1);
  EXPECT_EQ(stored.GetFileNameText().GetLinkKind(), 42);
  EXPECT_EQ(symbol.GetId(), 9);  // the source gets its own id back
  EXPECT_EQ(symbol.GetEntry(0)->GetOwnerId(), 9);
}

TEST(BaseToldanDataBaseTest, AssignKeepsIdsWithGapsAndRaisesTheCountersToTheHighest) {
  TBaseToldanDataBase source;
  TBus bus;
  for (int i = 0; i < 5; ++i) source.AddBus(&bus);
  // Ids 1 to 5 lose 1, 3 and 4. The remaining 2 and 5 make the count, 2, differ from the highest
  // id, so a counter set from the count would show up below.
  for (int id : {1, 3, 4}) source.DeleteBusById(id);
  TText text;
  source.AddText(TBaseToldanDataBase::kSheetGraphics, &text);
  source.SetFileName("A.Toldan");
  source.SetSaved(1);

  TBaseToldanDataBase target;
  for (int i = 0; i < 3; ++i) target.AddText(TBaseToldanDataBase::kTemplateGraphics, &text);
  // Buses arrive with their ids 2 and 5 instead of being numbered anew.
  target.Assign(&source);
  ASSERT_EQ(target.GetBusCount(), 2);
  EXPECT_EQ(target.GetBus(0)->GetId(), 2);
  EXPECT_EQ(target.GetBus(1)->GetId(), 5);
  EXPECT_EQ(target.GetLastBusId(), 5);  // not 2: the next bus must not take id 5 again
  target.AddBus(&bus);
  EXPECT_EQ(target.GetBus(2)->GetId(), 6);
  EXPECT_EQ(target.GetTemplateTextCount(), 3);  // the source's template graphics are empty
  EXPECT_EQ(target.GetSheetTextCount(), 1);
  EXPECT_EQ(target.GetFileName(), "A.Toldan");
  EXPECT_EQ(target.GetSaved(), 1);
}

TEST(BaseToldanDataBaseTest, NamesWiresAndCounts) {
  TBaseToldanDataBase sheet;
  sheet.SetFileName("Sheet1.Toldan");
  // A name that differs only in case counts as the same, so the spelling set first stays.
  sheet.SetFileName("SHEET1.TOLDAN");
  EXPECT_EQ(sheet.GetFileName(), "Sheet1.Toldan");

  TWire* first = new TWire();
  // This wire can live on the stack only because its insertion is refused; a list that kept it
  // would later free an object not made with new.
  TWire refused;
  sheet.InsertWire(1, &refused);  // an empty list takes position 0 only
  EXPECT_EQ(sheet.GetWireCount(), 0);
  sheet.InsertWire(0, first);
  TWire* last = new TWire();
  // Position 1 equals the count, so the wire goes to the end. InsertWire assigns no id, which is
  // why the deletion by id 0 below finds the first wire.
  sheet.InsertWire(1, last);
  EXPECT_EQ(sheet.GetWire(1), last);

  TText text;
  sheet.AddText(TBaseToldanDataBase::kSheetGraphics, &text);
  for (int i = 0; i < 3; ++i) sheet.AddText(TBaseToldanDataBase::kTemplateGraphics, &text);
  sheet.DeleteWireById(0);  // the first wire of id 0
  EXPECT_EQ(sheet.GetWire(0), last);
  EXPECT_EQ(sheet.GetObjectCount(), 2);  // one wire and one sheet text; template texts do not count

  TSheetSymbol symbol;
  symbol.GetFileNameText().SetText("Child.Toldan");
  sheet.AddSheetSymbol(&symbol);
  // The lookup goes by the symbol's file name text and ignores case.
  EXPECT_NE(sheet.FindSheetSymbolByFileName("child.TOLDAN"), nullptr);
  EXPECT_EQ(sheet.FindSheetSymbolByFileName("other"), nullptr);
}

// Removing a set of ids at once leaves what removing them one at a time leaves: the
// first object of an id each time, duplicates and unknown ids included.
TEST(BaseToldanDataBaseTest, DeletingIdsAtOnceLeavesWhatDeletingThemOneByOneLeaves) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> listed, removed;
  };
  // Each listed removal takes one object, not all of that id. With ids 7, 2, 7, 7, 3 and removals
  // 7, 7 the labels N0 and N2 go, and N1, N3 and N4 stay in that order. Treating the removals as a
  // plain set would take N3 as well.
  const Case cases[] = {
      {"none", {1, 2, 3}, {}},
      {"all, last first", {1, 2, 3, 4}, {4, 3, 2, 1}},
      {"some, out of order", {5, 1, 4, 2, 3}, {2, 5, 3}},
      {"a shared id twice", {7, 2, 7, 7, 3}, {7, 7}},
      {"a shared id once", {7, 2, 7}, {7}},
      {"an unknown id", {1, 2}, {9, 2}},
  };
  auto fill = [](TBaseToldanDataBase& sheet, const Case& c) {
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
      auto* label = new TNetLabel();
      // AttachNetLabel keeps this id; AddNetLabel would number the labels itself, and the cases
      // with shared ids could not be built.
      label->SetId(c.listed[i]);
      label->SetNetName("N" + std::to_string(i));  // tells labels of one id apart
      sheet.AttachNetLabel(label);
    }
  };
  auto names = [](const TBaseToldanDataBase& sheet) {
    std::vector<std::string> left;
    for (std::int32_t i = 0; i < sheet.GetNetLabelCount(); ++i) left.push_back(sheet.GetNetLabel(i)->GetNetName());
    return left;
  };
  for (const Case& c : cases) {
    TBaseToldanDataBase oneByOne, atOnce;
    fill(oneByOne, c);
    fill(atOnce, c);
    for (std::int32_t id : c.removed) oneByOne.DeleteNetLabelById(id);
    atOnce.DeleteNetLabelByIds(c.removed);
    EXPECT_EQ(names(atOnce), names(oneByOne)) << c.name;
    // Lookup by id has to agree as well as the list: after 7 is removed twice from three labels of
    // that id, 7 must still be found.
    for (std::int32_t id : c.listed)
      EXPECT_EQ(atOnce.FindNetLabelById(id) == nullptr, oneByOne.FindNetLabelById(id) == nullptr) << c.name;
  }
}

TEST(BaseToldanDataBaseTest, ExchangeSwapsByIdAndDetachGivesObjectsUp) {
  TBaseToldanDataBase sheet;
  TNetLabel label;
  label.SetNetName("A");
  sheet.AddNetLabel(&label);
  TNetLabel changed;
  changed.SetId(1);
  changed.SetNetName("B");
  // The sheet's label of id 1 and this one trade contents, so the caller is left holding the
  // former state, "A".
  sheet.ExchangeNetLabel(&changed);
  EXPECT_EQ(sheet.GetNetLabel(0)->GetNetName(), "B");
  EXPECT_EQ(changed.GetNetName(), "A");
  changed.SetId(5);
  sheet.ExchangeNetLabel(&changed);  // no such id: nothing
  EXPECT_EQ(sheet.GetNetLabel(0)->GetNetName(), "B");

  TSheetSymbol symbol;
  TSheetEntry entry;
  entry.GetNameText().SetText("IN");
  symbol.AddEntryCopy(&entry);
  symbol.AddEntryCopy(&entry);
  sheet.AddSheetSymbol(&symbol);
  TSheetEntry edited;
  edited.Assign(sheet.GetSheetSymbol(0)->GetEntry(1));
  // The exchange is given nothing but the entry, so the entry itself has to carry the id of the
  // stored one it is to replace.
  edited.SetId(sheet.GetSheetSymbol(0)->GetEntry(1)->GetId());
  edited.GetNameText().SetText("OUT");
  sheet.ExchangeSheetEntry(&edited);
  EXPECT_EQ(sheet.GetSheetSymbol(0)->GetEntry(1)->GetNameText().GetText(), "OUT");
  // The first argument is the symbol's id, the second the entry's id within it.
  sheet.DeleteSheetEntryById(1, sheet.GetSheetSymbol(0)->GetEntry(0)->GetId());
  EXPECT_EQ(sheet.GetSheetSymbol(0)->GetEntryCount(), 1);

  // A selection set refers to objects owned elsewhere and gives them up before it goes.
  TNetLabel* owned = sheet.GetNetLabel(0);
  {
    // Attaching leaves the counter at 0 even though the label has id 1, because only added objects
    // are numbered by the set.
    TBaseToldanDataBase selection;
    selection.AttachNetLabel(owned);
    EXPECT_EQ(selection.FindNetLabelById(1), owned);
    EXPECT_EQ(selection.GetLastNetLabelId(), 0);
    // Without this the set would free the label at the end of the block while the sheet still owns
    // it, and the check after the block would read freed memory.
    selection.DetachAll();
  }
  EXPECT_EQ(sheet.GetNetLabel(0)->GetNetName(), "B");
}

TEST(RemarkInfoBindingTest, PlaceholdersBecomeParametersAndShowTheirValues) {
  TSchPlanarSystem graphics;
  // Only "=" followed by a name is a placeholder. The bare "=" and the "Title" without a sign are
  // passed over, which leaves two parameters in the order of their texts.
  for (const char* string : {"=Title", "=", "Title", "=Rev"}) {
    TText text;
    text.SetText(string);
    graphics.AddText(&text);
  }
  // The info works on these graphics through the pointer and changes their texts in place, so they
  // are declared first and outlive it.
  TRemarkInfo info;
  info.SetTemplateGraphics(&graphics);
  info.CollectTemplateParameters();
  ASSERT_EQ(info.GetCount(), 2);
  EXPECT_EQ(info.GetItem(0)->GetName(), "Title");
  EXPECT_EQ(info.GetItem(1)->GetFromTemplate(), 1);

  info.GetItem(0)->SetValue("Amplifier");
  // Rebinding writes the values over the placeholders, so a text that showed "=Rev" can no longer
  // be found by its name until RestorePlaceholders has run.
  info.Rebind(0);
  EXPECT_EQ(graphics.GetText(0)->GetText(), "Amplifier");
  EXPECT_EQ(info.FindTemplateText("rev"), nullptr);  // it shows its value "*" now
  EXPECT_EQ(graphics.GetText(3)->GetText(), "*");
  info.RestorePlaceholders();
  EXPECT_EQ(graphics.GetText(0)->GetText(), "=Title");
  EXPECT_EQ(info.FindTemplateText("TITLE"), graphics.GetText(0));
  // The placeholder is back in the text at this point, and ShowValues still brings the value in
  // after the bindings are dropped.
  info.UnbindAll();
  info.ShowValues();
  EXPECT_EQ(graphics.GetText(0)->GetText(), "Amplifier");
}

}  // namespace
}  // namespace schematic
