// Replacements through Edit > Replace Text and Find Next taken back with Edit > Undo
// and redone with Edit > Redo, and undo steps replayed in the part their edits were
// made in; every case ends in a look at the whole library.

#include <gtest/gtest.h>

#include <QDialog>
#include <QTreeWidget>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/editor/dialogs/FindDialogs.h"
#include "schematic/files/SchFileSaver.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/Text.h"

namespace symvar::testing {
namespace replaceundo {

// "U1" of three parts with the texts R1 RX | R2 | Q and a pin on each part, "U2" of
// one part with R9.
std::string WriteTextLibrary() {
  const auto folder = std::filesystem::temp_directory_path() / ("symvar-replace-undo-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  TBaseSymvarDataBase library;
  const std::vector<std::pair<std::string, std::vector<std::vector<std::string>>>> components = {
      {"U1", {{"R1", "RX"}, {"R2"}, {"Q"}}}, {"U2", {{"R9"}}}};
  for (const auto& [name, parts] : components) {
    schematic::TSchComponent component;
    component.SetLibraryRef(name);
    for (const std::vector<std::string>& texts : parts) {
      schematic::TPart part;
      std::int32_t y = 0;
      for (const std::string& text : texts) {
        schematic::TText shape;
        shape.SetText(text);
        shape.SetLocation({1000000, y += 1000000});
        part.AddCopyText(&shape);
      }
      schematic::TPin pin;
      pin.GetNameText().SetText("IN");
      pin.GetDesignatorText().SetText("1");
      pin.SetLocation({0, y + 1000000});
      part.AddCopyPin(&pin);
      component.AddPartCopy(&part);
    }
    component.SetPartCount(static_cast<std::int32_t>(parts.size()));
    library.AddComponent(&component, 0);
  }
  std::string error;
  EXPECT_TRUE(schematic::files::SaveLibrary(library, folder.string() + "/", "T.Symvar", &error)) << error;
  return (folder / "T.Symvar").string();
}

// The whole library: per component, per part, each text and pin with id and place.
std::string Whole(const TSymvarDataBase& library) {
  std::string out;
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent* component = library.GetComponent(c);
    out += component->GetLibraryRef() + "{";
    for (std::int32_t p = 0; p < component->GetPartListCount(); ++p) {
      const schematic::TPart* part = component->GetPart(p);
      out += "[";
      for (const schematic::TText* text : part->GetPlanarSystem().GetTextTexts())
        out += std::to_string(text->GetId()) + ":" + text->GetText() + "@" + std::to_string(text->GetLocation().Y) + " ";
      for (const schematic::TPin* pin : part->GetPins())
        out += "pin" + std::to_string(pin->GetId()) + "@" + std::to_string(pin->GetLocation().Y) + " ";
      out += "]";
    }
    out += "} ";
  }
  return out;
}

// Only the texts, part by part: "U1 R1 RX | R2 | Q / U2 R9".
std::string Texts(const TSymvarDataBase& library) {
  std::string out;
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent* component = library.GetComponent(c);
    out += (c > 0 ? " / " : "") + component->GetLibraryRef();
    for (std::int32_t p = 0; p < component->GetPartListCount(); ++p) {
      if (p > 0) out += " |";
      for (const schematic::TText* text : component->GetPart(p)->GetPlanarSystem().GetTextTexts())
        out += " " + text->GetText();
    }
  }
  return out;
}

class TReplaceUndo {
 public:
  TReplaceUndo() : S(WriteTextLibrary()) {
    EXPECT_TRUE(S.Open());
    EXPECT_TRUE(S.ClickComponentRow("U1"));
    Opened = Whole(*S.Library());
  }

  // Edit > Replace Text over the current document, answered in turn.
  void Replace(const std::string& text, const std::string& with, bool allText,
               std::initializer_list<platform::MsgResult> answers) {
    for (platform::MsgResult answer : answers) S.Boxes().Push(answer);
    S.OnDialog([&](QDialog& dialog) {
      auto* d = dynamic_cast<schematic::TFrmReplaceTextdialog*>(&dialog);
      if (d == nullptr) return int(QDialog::Rejected);
      d->FindComboBox->setEditText(QString::fromStdString(text));
      d->ReplaceComboBox->setEditText(QString::fromStdString(with));
      d->SheetScopeComboBox->setCurrentIndex(0);
      d->ReplaceAllCheckBox->setChecked(allText);
      d->WholeCheckBox->setChecked(false);
      d->OKButton->click();
      return d->result();
    });
    EXPECT_TRUE(S.Trigger("Edit", "Replace Text"));
  }
  void Next(std::initializer_list<platform::MsgResult> answers) {
    for (platform::MsgResult answer : answers) S.Boxes().Push(answer);
    EXPECT_TRUE(S.Trigger("Edit", "Find Next"));
  }
  bool Undo() { return S.Trigger("Edit", "Undo"); }
  bool Redo() { return S.Trigger("Edit", "Redo"); }
  std::string Texts() const { return replaceundo::Texts(*S.Library()); }
  std::int32_t ShownPart() const { return S.Frame()->GetCurrentPartNo(); }

  TSymvarScenario S;
  std::string Opened;
};

using platform::MsgResult;

TEST(SymvarReplaceUndoScenario, OneUndoTakesBackEachReplacementAnsweredYes) {
  TReplaceUndo w;
  w.Replace("R", "S", false, {MsgResult::Yes});
  w.Next({MsgResult::No});
  w.Next({MsgResult::Yes});
  EXPECT_EQ(w.Texts(), "U1 S1 RX | S2 | Q / U2 R9");
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.Texts(), "U1 S1 RX | R2 | Q / U2 R9");
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.Texts(), "U1 R1 RX | R2 | Q / U2 R9");
  ASSERT_TRUE(w.Redo());
  ASSERT_TRUE(w.Redo());
  EXPECT_EQ(w.Texts(), "U1 S1 RX | S2 | Q / U2 R9");
  ASSERT_TRUE(w.Undo());
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(Whole(*w.S.Library()), w.Opened);
}

// Replace All makes one undo step of the replacements of each part, made current
// before its step is replayed.
TEST(SymvarReplaceUndoScenario, ReplaceAllIsOneUndoStepPerPart) {
  TReplaceUndo w;
  w.Replace("R", "S", false, {MsgResult::All});
  EXPECT_EQ(w.Texts(), "U1 S1 SX | S2 | Q / U2 R9");
  EXPECT_EQ(w.ShownPart(), 2);
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.Texts(), "U1 S1 SX | R2 | Q / U2 R9");
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(w.ShownPart(), 1);
  EXPECT_EQ(w.Texts(), "U1 R1 RX | R2 | Q / U2 R9");
  ASSERT_TRUE(w.Redo());
  EXPECT_EQ(w.Texts(), "U1 S1 SX | R2 | Q / U2 R9");
  ASSERT_TRUE(w.Redo());
  EXPECT_EQ(w.ShownPart(), 2);
  EXPECT_EQ(w.Texts(), "U1 S1 SX | S2 | Q / U2 R9");
  ASSERT_TRUE(w.Undo());
  ASSERT_TRUE(w.Undo());
  (void)w.Undo();  // the log is empty: nothing
  EXPECT_EQ(Whole(*w.S.Library()), w.Opened);
}

// A text replaced by a Yes is not replaced again when All follows: "R" by "RR" once.
TEST(SymvarReplaceUndoScenario, AllAfterYesReplacesEachTextOnce) {
  TReplaceUndo w;
  w.Replace("R", "RR", false, {MsgResult::Yes});
  w.Next({MsgResult::All});
  EXPECT_EQ(w.Texts(), "U1 RR1 RRX | RR2 | Q / U2 R9");
  ASSERT_TRUE(w.Undo());  // part 2's share of All
  ASSERT_TRUE(w.Undo());  // part 1's share of All: RX
  EXPECT_EQ(w.Texts(), "U1 RR1 RX | R2 | Q / U2 R9");
  ASSERT_TRUE(w.Undo());  // the Yes
  EXPECT_EQ(Whole(*w.S.Library()), w.Opened);
}

// Undo after the user went to another part or component replays in the part of the
// edit; the ids repeat from part to part, so replaying in the part shown would
// change another text.
TEST(SymvarReplaceUndoScenario, UndoGoesBackToThePartOfTheEdit) {
  for (const char* elsewhere : {"Part C", "U2"}) {
    SCOPED_TRACE(elsewhere);
    TReplaceUndo w;
    w.Replace("R", "S", false, {MsgResult::Yes});
    ASSERT_TRUE(w.S.ClickComponentRow(elsewhere));
    ASSERT_TRUE(w.Undo());
    EXPECT_EQ(w.S.Frame()->GetCurrentComponent()->GetLibraryRef(), "U1");
    EXPECT_EQ(w.ShownPart(), 1);
    EXPECT_EQ(Whole(*w.S.Library()), w.Opened);
    ASSERT_TRUE(w.S.ClickComponentRow(elsewhere));
    ASSERT_TRUE(w.Redo());
    EXPECT_EQ(w.Texts(), "U1 S1 RX | R2 | Q / U2 R9");
  }
}

// The same for a pin deleted from the pin list: its undo puts it back into its own
// part, not into the part shown.
TEST(SymvarReplaceUndoScenario, APinDeletedFromThePinListComesBackInItsOwnPart) {
  TSymvarScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar");
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("U74"));
  const std::string opened = Whole(*s.Library());
  QTreeWidget* pins = s.Form().GetAliasesListView();
  ASSERT_EQ(pins->topLevelItemCount(), 1);
  pins->setCurrentItem(pins->topLevelItem(0));
  ASSERT_TRUE(s.ClickButton("PinDeleteButton"));
  ASSERT_EQ(s.Frame()->GetCurrentPart()->GetPinCount(), 0);
  ASSERT_TRUE(s.ClickComponentRow("Part B"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(s.Frame()->GetCurrentPartNo(), 1);
  EXPECT_EQ(s.ListedPins().size(), 1u);
  EXPECT_EQ(Whole(*s.Library()), opened);
}

// The edit's part was removed: its undo step passes by and changes nothing else.
TEST(SymvarReplaceUndoScenario, UndoOfAnEditInARemovedPartChangesNothing) {
  TReplaceUndo w;
  ASSERT_TRUE(w.S.ClickComponentRow("Part C"));
  w.Replace("Q", "Z", false, {MsgResult::Yes});
  EXPECT_EQ(w.Texts(), "U1 R1 RX | R2 | Z / U2 R9");
  ASSERT_TRUE(w.S.Trigger("Tools", "Remove Part"));
  const std::string removed = Whole(*w.S.Library());
  EXPECT_EQ(w.Texts(), "U1 R1 RX | R2 / U2 R9");
  ASSERT_TRUE(w.Undo());
  EXPECT_EQ(Whole(*w.S.Library()), removed);
  ASSERT_TRUE(w.Redo());
  EXPECT_EQ(Whole(*w.S.Library()), removed);
}

}  // namespace replaceundo
}  // namespace symvar::testing
