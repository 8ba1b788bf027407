// "Set Pad Net", "Match Component", "Eco Preference" and "Update from libraries",
// driven through their handlers offscreen.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "board/editor/dialogs/DialogCommon.h"
#include "board/editor/dialogs/NetlistDialogs.h"
#include "board/editor/dialogs/UpdateFromLibDialog.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/editor/netlist/tests/EcoTestFolder.h"
#include "board/editor/connectivity/tests/FootprintFixtures.h"

namespace board {
namespace {

using NetlistDialogsTest = DialogTest;
using testing::PadOf;

// Builds the small board the tests start from, with R1 on footprint AXIAL0.4 and C3 on RAD0.1.
// With nets, R1 has VCC on pad 1 and GND on pad 2; without them its pads carry no net. The caller
// owns the board and must keep it alive while a form works with its components.
std::unique_ptr<TBrevanDatabase> Board(bool withNets) { return testing::NumberedSmallBoard(withNets); }

// A footprint of pads of these numbers, 1000000 apart along x.
TFootprint* MakeFootprint(TBrevanDatabase& holder, const std::string& name, const std::vector<std::int32_t>& numbers) {
  std::vector<std::array<std::int32_t, 3>> pads;
  // Each entry is pad number, x and y: the numbers 1, 2, 3 give pads at x 0, 1000000 and 2000000,
  // with y at 0.
  for (std::size_t i = 0; i < numbers.size(); ++i) pads.push_back({numbers[i], static_cast<std::int32_t>(i) * 1000000, 0});
  return testing::MakeFootprint(holder, name, pads);
}

// The pointer belongs to the board, so it is valid only as long as the database is.
TPCBComponent* Component(TBrevanDatabase& db, const char* designator) {
  return db.GetComponentSystem().AllComponents()->FindComponentByDesignator(designator);
}

// Reads one column of the top-level rows from top to bottom, so comparisons check the row order as
// well as the texts.
std::vector<std::string> Column(const QTreeWidget* list, int column) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts.push_back(S(list->topLevelItem(i)->text(column)));
  return texts;
}

std::vector<std::string> Items(const QListWidget* list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(S(list->item(i)->text()));
  return texts;
}

TEST_F(NetlistDialogsTest, SetPadNetWithEveryPadFoundEndsAcceptedAtOnce) {
  auto db = Board(true);
  TBrevanDatabase holder;
  TFrmSetPadNet form;
  // The footprint has the same pad numbers as R1, so Setup finds a target for both pads by itself.
  form.Setup(&db->GetNetSystem(), Component(*db, "R1"), MakeFootprint(holder, "SAME", {1, 2}));
  EXPECT_EQ(S(form.ComponentLabel->text()), "Compoent: R1");
  // Column 0 is the net, column 1 the component's pad and column 2 the target pad in the new
  // footprint. FreeList holds the footprint pads that nothing is assigned to.
  EXPECT_EQ(Column(form.PadList, 0), (std::vector<std::string>{"VCC", "GND"}));
  EXPECT_EQ(Column(form.PadList, 1), (std::vector<std::string>{"1(1)", "2(2)"}));
  EXPECT_EQ(Column(form.PadList, 2), (std::vector<std::string>{"1(1)", "2(2)"}));
  EXPECT_EQ(form.FreeList->count(), 0);
  form.OkClick();
  EXPECT_EQ(form.result(), kSetPadNetAccepted);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(NetlistDialogsTest, FootprintReplacedThroughSetPadNetAndWrittenToTheEco) {
  testing::EcoTestFolder folder;
  TWriteEco eco;
  eco.SetEcoFileName(folder.Path("board.eco"));
  eco.SetMode(kEcoNewFile);
  // The file name and the mode are set before the start, as both decide what is opened.
  ASSERT_TRUE(eco.StartEcoFile());
  auto db = Board(true);
  TBrevanDatabase holder;
  // Three pads for two: the form is shown; the user moves GND from pad 2 to pad 3.
  const TFootprint* sot = MakeFootprint(holder, "SOT3", {1, 2, 3});
  int shown = 0;
  // Stands in for showing the form. ReplaceComponentFootprint calls it with the component and the
  // new footprint; returning true hands back the chosen targets, and returning false refuses the
  // replacement.
  const auto form = [&](TPCBComponent& component, const TFootprint& footprint, TPadTargets& targets) {
    ++shown;
    TFrmSetPadNet dialog;
    dialog.Setup(&db->GetNetSystem(), &component, &footprint);
    EXPECT_EQ(Column(dialog.PadList, 2), (std::vector<std::string>{"1(1)", "2(2)"}));
    EXPECT_EQ(Items(dialog.FreeList), (std::vector<std::string>{"3(3)"}));
    // UnAssignClick works on the current row. Row 1 is GND, whose target 2(2) goes back to the
    // free list ahead of 3(3).
    dialog.PadList->setCurrentItem(dialog.PadList->topLevelItem(1));
    dialog.UnAssignClick();
    EXPECT_EQ(Items(dialog.FreeList), (std::vector<std::string>{"2(2)", "3(3)"}));
    // Ok refuses while GND's pad has no target: the user answers No and stays.
    Script.Push(platform::MsgResult::No);
    dialog.OkClick();
    // The result is still 0, the value of a dialog that has not finished, so the user can go on
    // assigning.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(Texts().back(), "Sorroy  Set Pad Net Error,Do you  Want to Cancel Replace R1");
    // The free list is now 2(2), 3(3), so row 1 is pad 3. AssignClick joins it to the current pad
    // row, which is still GND.
    dialog.FreeList->setCurrentRow(1);
    dialog.AssignClick();
    EXPECT_EQ(Column(dialog.PadList, 2), (std::vector<std::string>{"1(1)", "3(3)"}));
    EXPECT_EQ(Items(dialog.FreeList), (std::vector<std::string>{"2(2)"}));
    dialog.OkClick();
    if (dialog.result() != kSetPadNetAccepted) return false;
    // The targets are copied out here because the dialog is destroyed when the callback returns.
    targets = dialog.Targets;
    return true;
  };
  // A return of 1 means the footprint was replaced. The nets then follow the targets: VCC on pad
  // 1, GND on pad 3, and pad 2 left with net id 0.
  ASSERT_EQ(ReplaceComponentFootprint(Component(*db, "R1"), db.get(), sot, &eco, 1, form), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(PadOf(*db, "R1", "1")->GetNetName(), "VCC");
  EXPECT_EQ(PadOf(*db, "R1", "3")->GetNetName(), "GND");
  EXPECT_EQ(PadOf(*db, "R1", "2")->GetNetID(), 0);
  const std::string written = testing::ReadWhole(folder.Path("board.eco"));
  // The ECO file must name both the old footprint and the new one.
  EXPECT_NE(written.find("AXIAL0.4"), std::string::npos);
  EXPECT_NE(written.find("SOT3"), std::string::npos);

  // Giving up: Yes ends the form refused and the component keeps its footprint.
  auto other = Board(true);
  TFrmSetPadNet dialog;
  // A second board is needed because R1 on the first one now has SOT3. The footprint itself still
  // lives in holder and can be used again.
  dialog.Setup(&other->GetNetSystem(), Component(*other, "R1"), sot);
  dialog.PadList->setCurrentItem(dialog.PadList->topLevelItem(0));
  dialog.UnAssignClick();
  Script.Push(platform::MsgResult::Yes);
  // VCC has lost its target, so OK asks again, and this time the scripted Yes closes the form as
  // refused.
  dialog.OkClick();
  EXPECT_EQ(dialog.result(), kSetPadNetRefused);
}

TEST_F(NetlistDialogsTest, PadWithoutNetNeedsNoTarget) {
  auto db = Board(false);
  TBrevanDatabase holder;
  TFrmSetPadNet form;
  // Pad 7 matches neither pad 1 nor pad 2 of R1, so both targets stay empty. OK still accepts
  // without a question, since a target is demanded only for a pad that has a net.
  form.Setup(&db->GetNetSystem(), Component(*db, "R1"), MakeFootprint(holder, "OTHER", {7}));
  EXPECT_EQ(Column(form.PadList, 2), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Items(form.FreeList), (std::vector<std::string>{"7(7)"}));
  form.OkClick();
  EXPECT_EQ(form.result(), kSetPadNetAccepted);
}

TEST_F(NetlistDialogsTest, MatchComponentPairsByFootprint) {
  auto cache = Board(false);
  // The cache side now holds R1, C3 and R2, and the source side R1, C3 and R7. Both have two parts
  // on AXIAL0.4 and one on RAD0.1, so a complete match exists, though not one by designator.
  testing::PlaceComponent(*cache, "AXIAL0.4", "R2", "1K", {0, 6000000});
  auto source = Board(false);
  testing::PlaceComponent(*source, "AXIAL0.4", "R7", "1K", {0, 6000000});
  // Collects the components in board order and leaves out entries with id 0. The pointers stay
  // owned by the board.
  const auto components = [](TBrevanDatabase& db) {
    std::vector<TPCBComponent*> list;
    const TPCBComponentClass* all = db.GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
      if (all->GetComponent(i)->GetID() != 0) list.push_back(all->GetComponent(i));
    return list;
  };
  TMatchCompForm form;
  form.Setup(components(*cache), components(*source));
  // C3 has one candidate and is matched at once; R1 and R2 have two each.
  EXPECT_EQ(Column(form.CacheList, 1), (std::vector<std::string>{"R1", "C3", "R2"}));
  EXPECT_EQ(Column(form.CacheList, 2), (std::vector<std::string>{"", "C3", ""}));
  form.CacheList->setCurrentItem(form.CacheList->topLevelItem(0));
  // Setting the current item does not stand for a click, so the handler is called to fill the
  // candidates for R1.
  form.CacheRowClick();
  EXPECT_EQ(Items(form.CandidateList), (std::vector<std::string>{"R1", "R7"}));
  // Takes R1 as the partner, which leaves R7 as the only free candidate.
  form.CandidateList->setCurrentRow(0);
  form.AssignClick();
  EXPECT_EQ(Items(form.CandidateList), (std::vector<std::string>{"R7"}));
  // A second candidate frees the first, which is listed again.
  form.CandidateList->setCurrentRow(0);
  form.AssignClick();
  // R1 now holds R7, and the source part R1 is free again, so a source part is never given to two
  // cache parts here.
  EXPECT_EQ(Column(form.CacheList, 2), (std::vector<std::string>{"R7", "C3", ""}));
  EXPECT_EQ(Items(form.CandidateList), (std::vector<std::string>{"R1"}));
  form.OkClick();
  EXPECT_EQ(form.result(), QDialog::Rejected) << "R2 is still unmatched";
  // Row 2 is R2. Its one remaining candidate is the freed R1, and assigning it completes the
  // match, so OK accepts.
  form.CacheList->setCurrentItem(form.CacheList->topLevelItem(2));
  form.CacheRowClick();
  form.CandidateList->setCurrentRow(0);
  form.AssignClick();
  form.OkClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // The current row is still R2, so this clears that one pair and leaves R7 and C3 in place.
  form.UnAssignClick();
  EXPECT_EQ(Column(form.CacheList, 2), (std::vector<std::string>{"R7", "C3", ""}));
  EXPECT_FALSE(form.AllMatched());
}

TEST_F(NetlistDialogsTest, EcoPreferenceShowsAndWritesTheMode) {
  TWriteEco writer;
  writer.SetMode(kEcoAppend);
  writer.SetEcoFileName("/tmp/old.eco");
  TEcoPreferenceFrm form;
  form.Bind(&writer, "English");
  EXPECT_TRUE(form.WriteCheck->isChecked());
  EXPECT_TRUE(form.AppendCheck->isChecked());
  EXPECT_EQ(S(form.PathEdit->text()), "/tmp/old.eco");
  form.WriteCheck->setChecked(false);
  // In Qt setChecked does not emit clicked, so the handler is called by hand to update the
  // dependent controls.
  form.WriteCheckClick();
  EXPECT_FALSE(form.AppendCheck->isEnabled());
  EXPECT_FALSE(form.PathEdit->isEnabled());
  EXPECT_FALSE(form.BrowseButton->isEnabled());
  form.ApplySettings();
  // Switching writing off changes the mode but keeps the file name, so it is there when writing is
  // switched on again.
  EXPECT_EQ(writer.GetMode(), kEcoOff);
  EXPECT_EQ(writer.GetEcoFileName(), "/tmp/old.eco");

  TEcoPreferenceFrm browse;
  writer.SetMode(kEcoNewFile);
  browse.Bind(&writer, "English");
  // Two check boxes carry three modes: writing off is kEcoOff, writing on is kEcoNewFile, and with
  // the append box also checked it is kEcoAppend.
  EXPECT_FALSE(browse.AppendCheck->isChecked());
  std::string filter;
  // Replaces the file chooser so that no real dialog opens. It records the filter, checks that the
  // current path is offered as the name, and returns a choice without an extension.
  browse.ChooseSaveFile = [&](const std::string& f, const std::string&, const std::string& name) {
    filter = f;
    EXPECT_EQ(name, "/tmp/old.eco");
    return std::optional<std::string>("/tmp/chosen");
  };
  browse.BrowseClick();
  EXPECT_EQ(filter, "Eco File(*.eco)| *.eco|");
  // The chosen path had no extension, so .eco was added to it.
  EXPECT_EQ(S(browse.PathEdit->text()), "/tmp/chosen.eco");
  browse.AppendCheck->setChecked(true);
  browse.ApplySettings();
  EXPECT_EQ(writer.GetMode(), kEcoAppend);
  EXPECT_EQ(writer.GetEcoFileName(), "/tmp/chosen.eco");
}

TEST_F(NetlistDialogsTest, UpdateFromLibrariesListsGroupsAndUpdatesTheChecked) {
  auto db = Board(true);
  testing::PlaceComponent(*db, "AXIAL0.4", "R2", "1K", {0, 6000000});
  TUpdateFromLibDlg dialog;
  // One path does not exist and the other is not a footprint library. Neither may end up in
  // Installed, and the list is still built from the board.
  dialog.Prepare(db.get(), {"/no/such/library.fotrel", "/etc/hostname"}, "English");
  EXPECT_TRUE(dialog.Installed.empty());
  // Rows are grouped by footprint: R1 and R2 share AXIAL0.4 in one row with count 2, and C3 has
  // its own with count 1.
  EXPECT_EQ(Column(dialog.List, 0), (std::vector<std::string>{"R1,R2", "C3"}));
  EXPECT_EQ(Column(dialog.List, 1), (std::vector<std::string>{"AXIAL0.4", "RAD0.1"}));
  EXPECT_EQ(Column(dialog.List, 3), (std::vector<std::string>{"2", "1"}));
  // An installed library with a three-pad AXIAL0.4.
  auto library = std::make_unique<TFotrelDatabase>(0);
  TBrevanDatabase holder;
  // The name is in lower case while the board has AXIAL0.4, so the update must find it regardless
  // of case.
  library->AddFootprint(MakeFootprint(holder, "axial0.4", {1, 2, 3}), 0);
  dialog.Installed.push_back(std::move(library));
  // Taken before the update, so the check below measures only what the update adds.
  const std::int32_t footprints = db->GetFootprintLibrary().GetFootprintCount();
  dialog.SelectAll(true);
  // Row 1 is the RAD0.1 group, so just R1 and R2 remain to be updated and C3 must keep its two
  // pads.
  dialog.List->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  dialog.UpdateChecked();
  EXPECT_EQ(db->GetFootprintLibrary().GetFootprintCount(), footprints + 2) << "a copy for each component";
  EXPECT_EQ(Component(*db, "R1")->GetPadCount(), 3);
  EXPECT_EQ(Component(*db, "R2")->GetPadCount(), 3);
  EXPECT_EQ(Component(*db, "C3")->GetPadCount(), 2);
  // Nets survive the change by pad number: pad 2 still has GND, although the footprint now has
  // three pads.
  EXPECT_EQ(PadOf(*db, "R1", "2")->GetNetName(), "GND");
}

// The caption table of "Update from libraries" and "Eco Preference": taken onto
// the controls (the list's four header columns too) when readable; when missing
// or damaged, each dialog shows its own box and keeps its built-in captions.
TEST_F(NetlistDialogsTest, CaptionTablesAndTheirFailureBoxes) {
  using platform::MessageRequest;
  using platform::MsgButtons;
  using platform::MsgIcon;
  // Must name the same file that WriteCaptions writes, the table of the language "Test"; otherwise
  // the missing case would find a table left in place.
  const std::string path = (Folder->Path / "System" / "languages" / "Tessaravonk_Test.cap").string();
  // The blank after Designator is part of the built-in caption.
  const std::vector<std::string> builtInHeader{"Designator ", "FootPrintName", "Library", "Count"};
  const auto header = [](const TUpdateFromLibDlg& dialog) {
    std::vector<std::string> texts;
    for (int i = 0; i < dialog.List->columnCount(); ++i) texts.push_back(S(dialog.List->headerItem()->text(i)));
    return texts;
  };
  struct Case {
    const char* table;  // nullptr: no table file
    std::vector<MessageRequest> boxes;
  };
  // With no file two boxes are expected. A damaged table gives one box, and its first line is well
  // formed, yet "Part" must not reach the header: one bad line rejects the table as a whole.
  const Case cases[] = {
      {nullptr,
       {{path + " Not Find", "", MsgIcon::None, MsgButtons::OK},
        {path + " Not Find! The Dialog will use the default language", "Error", MsgIcon::Error, MsgButtons::OK}}},
      {"514\tPart\nno tab on this line\n", {{"Load Language dll Fail !", "Error", MsgIcon::Error, MsgButtons::OK}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table != nullptr ? "damaged table" : "missing table");
    // Removing first gives both rounds the same start. If there is no file, remove simply returns
    // false.
    std::filesystem::remove(path);
    if (c.table != nullptr) WriteCaptions(c.table);
    // Forgets the boxes of the previous round, as the comparison below covers the whole record.
    Script.Clear();
    TUpdateFromLibDlg update;
    // With no board and no libraries only the captions are at work. Prepare comes before Bind
    // because the expected boxes are compared in order.
    update.Prepare(nullptr, {}, "Test");
    TEcoPreferenceFrm eco;
    eco.Bind(nullptr, "Test");
    EXPECT_EQ(Script.Asked(), c.boxes);
    EXPECT_EQ(header(update), builtInHeader);
    EXPECT_EQ(S(update.OkButton->text()), "OK");
    EXPECT_EQ(S(eco.windowTitle()), "Eco Preference");
    EXPECT_EQ(S(eco.WriteCheck->text()), "Write Eco File");
  }

  // The ids 514, 3715, 697 and 3716 are the four header columns from left to right. The table has
  // no id for the append box, which the last check relies on.
  WriteCaptions("514\tTeil\n3715\tBauform\n697\tBibliothek\n3716\tAnzahl\n3710\tAlle\n3711\tKeine\n"
                "501\tJa\n502\tNein\n3533\tECO-Einstellung\n3535\tECO schreiben\n");
  Script.Clear();
  TUpdateFromLibDlg update;
  update.Prepare(nullptr, {}, "Test");
  TEcoPreferenceFrm eco;
  eco.Bind(nullptr, "Test");
  EXPECT_TRUE(Script.Asked().empty());
  EXPECT_EQ(header(update), (std::vector<std::string>{"Teil", "Bauform", "Bibliothek", "Anzahl"}));
  EXPECT_EQ(S(update.AllSelectButton->text()), "Alle");
  EXPECT_EQ(S(update.AllUnSelectButton->text()), "Keine");
  EXPECT_EQ(S(update.OkButton->text()), "Ja");
  EXPECT_EQ(S(update.CancelButton->text()), "Nein");
  EXPECT_EQ(S(eco.windowTitle()), "ECO-Einstellung");
  EXPECT_EQ(S(eco.WriteCheck->text()), "ECO schreiben");
  EXPECT_EQ(S(eco.AppendCheck->text()), "Append to File") << "an id the table lacks keeps its caption";
}

// Pictures of the four dialogs, for a person to look at, when SUITE_SHOTS names a
// folder.
TEST_F(NetlistDialogsTest, Screenshots) {
  // If the variable is unset this is empty and no file is written, but the dialogs are still
  // rendered and checked.
  const QByteArray folder = qgetenv("SUITE_SHOTS");
  auto db = Board(true);
  TBrevanDatabase holder;
  TFrmSetPadNet setPadNet;
  // Pad 1 matches and pad 2 does not, so the picture shows a filled target, an empty one and pad 7
  // in the free list.
  setPadNet.Setup(&db->GetNetSystem(), Component(*db, "R1"), MakeFootprint(holder, "OTHER", {1, 7}));
  TEcoPreferenceFrm eco;
  TWriteEco writer;
  writer.SetMode(kEcoAppend);
  writer.SetEcoFileName("/tmp/board.eco");
  eco.Bind(&writer, "English");
  TUpdateFromLibDlg update;
  update.Prepare(db.get(), {}, "English");
  auto cache = Board(false);
  auto source = Board(false);
  const auto components = [](TBrevanDatabase& board) {
    std::vector<TPCBComponent*> list;
    const TPCBComponentClass* all = board.GetComponentSystem().AllComponents();
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
      if (all->GetComponent(i)->GetID() != 0) list.push_back(all->GetComponent(i));
    return list;
  };
  TMatchCompForm match;
  // The lists hold pointers into both boards, so cache and source must outlive the form.
  match.Setup(components(*cache), components(*source));
  // The second member is used as the picture's file name and as the message when a check fails.
  const std::pair<QWidget*, const char*> shots[] = {
      {&setPadNet, "setpadnet"}, {&eco, "ecopreference"}, {&update, "updatefromlib"}, {&match, "matchcomponent"}};
  for (const auto& [widget, name] : shots) {
    widget->show();
    const QImage image = widget->grab().toImage();
    EXPECT_FALSE(image.isNull()) << name;
    if (!folder.isEmpty()) image.save(QString::fromUtf8(folder) + "/" + name + ".png");
  }
}

}  // namespace
}  // namespace board
