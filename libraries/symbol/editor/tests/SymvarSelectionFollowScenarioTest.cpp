// What follows the canvas's selection in the main window, through the user's path:
// the pointer kept on the selection across a zoom while a command works on it, the
// pin list's rows after a click; the component properties reached from the library
// panel with the arrow keys held off; the toolbars' pictures. Each case ends with a
// look at the whole library.
#include <gtest/gtest.h>

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <set>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/MainForm.h"
#include "libraries/symbol/editor/SymvarDialogs.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchComponent.h"

namespace symvar::testing {
namespace selectionfollow {

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

// NAND2 of the sample: the body from (0, 0) to (3000000, 2000000); the output pin 3
// from (3000000, 1000000) to the right.
constexpr TPoint kOnOutputPin{3500000, 1000000};
constexpr TPoint kEmpty{-4000000, -3000000};

// Every component, part, pin and body of the library, with places and texts.
std::string Whole(const TSymvarDataBase& library) {
  std::string out;
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent* component = library.GetComponent(c);
    out += component->GetLibraryRef() + "/" + component->GetDescription() + "{";
    for (std::int32_t p = 0; p < component->GetPartListCount(); ++p) {
      const schematic::TPart* part = component->GetPart(p);
      out += "[";
      for (const schematic::TPin* pin : part->GetPins())
        out += std::to_string(pin->GetId()) + pin->GetNameText().GetText() + "@" + std::to_string(pin->GetLocation().X) +
               "," + std::to_string(pin->GetLocation().Y) + " ";
      for (std::int32_t r = 0; r < part->GetRectangleCount(); ++r) {
        const TRect box = part->GetRectangle(r)->GetBoundRect();
        out += "rect " + std::to_string(box.Left) + "," + std::to_string(box.Top) + "," + std::to_string(box.Right) +
               "," + std::to_string(box.Bottom) + " ";
      }
      out += "]";
    }
    out += "} ";
  }
  return out;
}

struct TOnNand {
  TSymvarScenario S{kSample};
  std::string Opened;
  TOnNand() {
    EXPECT_TRUE(S.Open());
    EXPECT_TRUE(S.ClickComponentRow("NAND2"));
    Opened = Whole(*S.Library());
  }
  // Where the selection's reference point is on the screen.
  platform::CanvasPoint SelectionOnScreen() const { return S.Frame()->WorldToDesktop(S.Frame()->GetReferencePoint()); }
};

bool Same(platform::CanvasPoint a, platform::CanvasPoint b) { return a.X == b.X && a.Y == b.Y; }

TEST(SymvarSelectionFollowScenario, ZoomKeepsThePointerOnTheSelectionOnlyWhileACommandWorksOnIt) {
  TOnNand w;
  TSymvarScenario& s = w.S;
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  ASSERT_GT(s.Frame()->SelectedCount(), 0);

  // Nothing armed: the zoom leaves the pointer alone.
  const platform::CanvasPoint idle = s.Pointer();
  ASSERT_TRUE(s.Trigger("View", "Zoom In"));
  EXPECT_TRUE(Same(s.Pointer(), idle));

  // Move Selected carries the selection: each zoom puts the pointer back on it.
  ASSERT_TRUE(s.ToolbarClick("Move Select Object"));
  ASSERT_NE(s.Frame()->GetState(), 0);
  for (const char* zoom : {"Zoom Out", "Zoom In"}) {
    SCOPED_TRACE(zoom);
    const platform::CanvasPoint before = w.SelectionOnScreen();
    ASSERT_TRUE(s.Trigger("View", zoom));
    EXPECT_FALSE(Same(w.SelectionOnScreen(), before)) << "the zoom moved the selection on the screen";
    EXPECT_TRUE(Same(s.Pointer(), w.SelectionOnScreen()));
  }

  // Cancelled, then nothing selected: the pointer stays where it is.
  s.Click(kEmpty, Qt::RightButton);
  ASSERT_TRUE(s.Trigger("Edit/Deselect", "All"));
  const platform::CanvasPoint left = s.Pointer();
  ASSERT_TRUE(s.Trigger("View", "Zoom Out"));
  EXPECT_TRUE(Same(s.Pointer(), left));
  EXPECT_EQ(Whole(*s.Library()), w.Opened);
}

TEST(SymvarSelectionFollowScenario, TheClickedPinsRowIsSelectedInThePinList) {
  TOnNand w;
  TSymvarScenario& s = w.S;
  QTreeWidget* pins = s.Form().GetAliasesListView();
  ASSERT_EQ(pins->topLevelItemCount(), 3);
  const auto selectedRows = [&] {
    std::vector<std::string> rows;
    for (QTreeWidgetItem* item : pins->selectedItems()) rows.push_back(item->text(0).toStdString());
    return rows;
  };
  s.Click(kOnOutputPin);
  ASSERT_EQ(s.Frame()->SelectedPinIds().size(), 1u);
  EXPECT_EQ(selectedRows(), std::vector<std::string>{"3"});
  s.Click(kEmpty);
  EXPECT_TRUE(s.Frame()->SelectedPinIds().empty());
  EXPECT_TRUE(selectedRows().empty());
  EXPECT_EQ(Whole(*s.Library()), w.Opened);
}

// The panel's Edit button, a double click on the row and the row's pop-up item reach
// the dialog as the menu does: the arrow keys are off while it is open, and the part
// the dialog went to is the part shown after it.
TEST(SymvarSelectionFollowScenario, ComponentPropertiesFromThePanel) {
  const std::vector<std::string> paths = {"Edit button", "double click", "pop-up"};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    TSymvarScenario s(kSample);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.ClickComponentRow("U74"));
    ASSERT_EQ(s.Frame()->GetCurrentPartNo(), 1);
    ASSERT_EQ(s.Frame()->GetKeyMovesEnabled(), 1);
    s.Library()->SetModified(0);
    std::string expected = Whole(*s.Library());
    int keysDuring = -1;
    std::int32_t partDuring = -1;
    QImage pictureDuring;
    s.OnDialog([&](QDialog& dialog) {
      auto* form = dynamic_cast<TFrmLibraryComponent*>(&dialog);
      if (form == nullptr) return int(QDialog::Rejected);
      keysDuring = s.Frame()->GetKeyMovesEnabled();
      form->DescriptionEdit->setText("three gates");
      form->PrcButton->click();
      // the part the dialog went to is shown behind it at once
      partDuring = s.Frame()->GetCurrentPartNo();
      pictureDuring = s.Picture();
      form->OKButton->click();
      return form->result();
    });
    QTreeWidget* list = s.Form().GetComponentListView();
    QTreeWidgetItem* row = list->currentItem();
    ASSERT_NE(row, nullptr);
    if (path == "Edit button") {
      ASSERT_TRUE(s.ClickButton("EditComponentButton"));
    } else if (path == "double click") {
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(row).center());
      TSymvarScenario::ProcessEvents();
    } else {
      QAction* item = s.Form().findChild<QAction*>("PartProperties");
      ASSERT_NE(item, nullptr);
      item->trigger();
      TSymvarScenario::ProcessEvents();
    }
    EXPECT_EQ(keysDuring, 0);
    EXPECT_EQ(s.Frame()->GetKeyMovesEnabled(), 1);
    EXPECT_EQ(s.Frame()->GetCurrentPartNo(), 2);
    EXPECT_EQ(partDuring, 2);
    EXPECT_TRUE(pictureDuring == s.Picture());
    EXPECT_EQ(s.Library()->GetModified(), 1);
    const std::string::size_type at = expected.find("U74/Triple gate");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, std::string("U74/Triple gate").size(), "U74/three gates");
    EXPECT_EQ(Whole(*s.Library()), expected);
    EXPECT_EQ(s.UnansweredDialogs(), 0);
  }
}

// Every button shows a picture of its own and no text; the hints stay.
TEST(SymvarSelectionFollowScenario, ToolbarButtonsShowPictures) {
  TSymvarScenario s(kSample);
  std::set<std::vector<uchar>> pictures;
  int buttons = 0;
  for (QToolBar* bar : {s.Form().GetStandardToolbar(), s.Form().GetDrawToolbar()}) {
    for (QAction* action : bar->actions()) {
      ++buttons;
      EXPECT_TRUE(action->text().isEmpty());
      ASSERT_FALSE(action->icon().isNull());
      const QImage image = action->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32);
      pictures.insert(std::vector<uchar>(image.constBits(), image.constBits() + image.sizeInBytes()));
    }
  }
  EXPECT_EQ(buttons, 26);
  EXPECT_EQ(pictures.size(), 26u);
}

}  // namespace selectionfollow
}  // namespace symvar::testing
