// The placement tools of the symbol editor: every tool from its Place menu item (or
// toolbar button) to its commit through the real main window's mouse events, undone
// and redone, each ending in a look at the whole library by code of its own; and the
// tools' cases through the frame's own API: the angles, pin numbering, a full circle,
// polygons and lines, snapping on the sheet's edge, and arming after another tool.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QTest>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "schematic/model/CursorCross.h"
#include "libraries/symbol/editor/testing/SymvarScenario.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "platform/CursorService.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtDocumentWindow.h"
#include "schematic/model/Part.h"
#include "schematic/model/SchComponent.h"
#include "schematic/editor/dialogs/PinDialog.h"
#include "schematic/editor/dialogs/PrimitiveDialogs.h"
#include "schematic/model/SchiniData.h"

namespace symvar::testing {
namespace placementtools {

// ---- the whole library, described by code of its own ----

std::string Pt(TPoint p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

std::string Describe(const schematic::TLine& o) { return Pt(o.GetStartPoint()) + " " + Pt(o.GetEndPoint()); }
std::string Describe(const schematic::TArc& o) {
  return Pt(o.GetCenter()) + " r" + std::to_string(o.GetRadius()) + " " + std::to_string(o.GetStartAngle()) + "-" +
         std::to_string(o.GetEndAngle());
}
std::string Describe(const schematic::TPieChart& o) {
  return Pt(o.GetCenter()) + " r" + std::to_string(o.GetRadius()) + " " + std::to_string(o.GetStartAngle()) + "-" +
         std::to_string(o.GetEndAngle());
}
std::string Describe(const schematic::TEllipticalArc& o) {
  return Pt(o.GetCenter()) + " r" + std::to_string(o.GetXRadius()) + "x" + std::to_string(o.GetYRadius()) + " " +
         std::to_string(o.GetStartAngle()) + "-" + std::to_string(o.GetEndAngle());
}
std::string Describe(const schematic::TElliptical& o) {
  return Pt(o.GetCenter()) + " r" + std::to_string(o.GetXRadius()) + "x" + std::to_string(o.GetYRadius());
}
std::string Describe(const schematic::TRectangle& o) { return Pt(o.GetLocation()) + " " + Pt(o.GetCorner()); }
std::string Describe(const schematic::TRoundRectangle& o) { return Pt(o.GetLocation()) + " " + Pt(o.GetCorner()); }
std::string Describe(const schematic::TPolygon& o) {
  std::string s = "n" + std::to_string(o.GetVertexCount());
  for (std::int32_t i = 0; i < o.GetVertexCount(); ++i) {
    TPoint p{0, 0};
    o.GetVertex(i, p);
    s += " " + Pt(p);
  }
  return s;
}
std::string Describe(const schematic::TText& o) {
  return Pt(o.GetLocation()) + " o" + std::to_string(o.GetOrientation()) + " '" + o.GetText() + "'";
}
std::string Describe(const schematic::TPin& o) {
  return Pt(o.GetLocation()) + " o" + std::to_string(o.GetOrientation()) + " l" + std::to_string(o.GetLength()) +
         " '" + o.GetNameText().GetText() + "' '" + o.GetDesignatorText().GetText() + "'";
}

struct TLibraryState {
  std::vector<std::string> Objects;  // sorted
  int DuplicateIds = 0;
};

TLibraryState State(const TSymvarDataBase& library) {
  TLibraryState state;
  for (std::int32_t c = 0; c < library.GetComponentCount(); ++c) {
    const schematic::TSchComponent* component = library.GetComponent(c);
    for (std::int32_t p = 0; p < component->GetPartCount(); ++p) {
      const schematic::TPart* part = component->GetPart(p);
      if (part == nullptr) continue;
      const std::string where = component->GetLibraryRef() + "/" + std::to_string(p) + " ";
#define STATE_KIND(Word, Class, Slot, Field)                                                      \
  {                                                                                               \
    std::set<std::int32_t> ids;                                                                   \
    for (std::int32_t i = 0; i < part->Get##Word##Count(); ++i) {                                 \
      const Class& object = *part->Get##Word(i);                                                  \
      if (!ids.insert(object.GetId()).second) ++state.DuplicateIds;                              \
      state.Objects.push_back(where + #Word + " " + std::to_string(object.GetId()) + " " + Describe(object)); \
    }                                                                                             \
  }
      SYMVAR_UNDO_KINDS(STATE_KIND)
#undef STATE_KIND
    }
  }
  std::sort(state.Objects.begin(), state.Objects.end());
  return state;
}

// What `after` holds that `before` does not, with the component and id cut off.
std::vector<std::string> Added(const TLibraryState& before, const TLibraryState& after) {
  std::vector<std::string> added;
  std::set_difference(after.Objects.begin(), after.Objects.end(), before.Objects.begin(), before.Objects.end(),
                      std::back_inserter(added));
  for (std::string& line : added) {
    // "NAND2/0 Word id rest" -> "Word rest"
    std::istringstream in(line);
    std::string where, word, id;
    in >> where >> word >> id;
    std::string rest;
    std::getline(in, rest);
    line = word + rest;
  }
  return added;
}

const std::string kSample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Symvar";

// ---- every tool through the user's path ----

struct TToolRun {
  const char* Item;        // Place menu caption
  const char* Hint;        // the draw toolbar's hint
  std::uint8_t Tool;       // the code the tool arms
  std::int32_t Slot;       // the kind's slot in the undo codes
  std::vector<TPoint> Presses;
  int EndKey;              // 0, or a key that ends the object (the polygon's Esc)
  std::vector<std::string> Expected;  // the objects added, as Added() gives them
};

// NAND2 of the sample lies in (0, 0)..(3000000, 2000000) with its pins reaching to
// x -1000000 and 4000000; the tools work below and left of it, on the 10 mil grid.
const TPoint kC{-2500000, -2000000};
const std::vector<TToolRun> kRuns = {
    {"Pin", "Place Pin", 46, 10, {{-3000000, -1000000}}, 0, {}},
    {"Text String", "Place Text String", 16, 8, {{-3000000, -1000000}}, 0, {}},
    {"Rectangle", "Place Rectangle", 14, 5, {{-3000000, -2500000}, {-1500000, -1000000}}, 0,
     {"Rectangle -3000000,-2500000 -1500000,-1000000"}},
    {"Round Rectangle", "Place Round Rectangle", 13, 6, {{-3000000, -2500000}, {-1500000, -1000000}}, 0,
     {"RoundRectangle -3000000,-2500000 -1500000,-1000000"}},
    {"Arc", "Place Arc", 8, 2, {kC, {-1500000, -2000000}, {-2500000, -1000000}, {-3500000, -2000000}}, 0,
     {"Arc -2500000,-2000000 r1000000 900000-1800000"}},
    {"Pie Chart", "Place Pie Chart", 11, 4, {kC, {-1500000, -2000000}, {-2500000, -1000000}, {-3500000, -2000000}}, 0,
     {"PieChart -2500000,-2000000 r1000000 900000-1800000"}},
    {"Elliptical Arc", "Place Elliptical Arcs", 9, 3,
     {kC, {-1500000, -2000000}, {-2500000, -1500000}, {-2500000, -1000000}, {-3500000, -2000000}}, 0,
     {"EllipticalArc -2500000,-2000000 r1000000x500000 900000-1800000"}},
    {"Elliptical", "Place Elliptical", 10, 9, {kC, {-1500000, -2000000}, {-2500000, -1500000}}, 0,
     {"Elliptical -2500000,-2000000 r1000000x500000"}},
    {"Polygon", "Place Polygons", 15, 7, {{-3500000, -2500000}, {-1500000, -2500000}, {-2500000, -1000000}},
     Qt::Key_Escape, {"Polygon n3 -3500000,-2500000 -1500000,-2500000 -2500000,-1000000"}},
    {"Line", "Place Line", 12, 1, {{-3500000, -2500000}, {-2500000, -1500000}, {-1500000, -2500000}}, 0, {}},
};

void RunTool(const TToolRun& run) {
  SCOPED_TRACE(run.Item);
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const TLibraryState opened = State(*s.Library());
  s.Library()->SetModified(0);
  // something selected before: arming clears it
  s.Click({3500000, 1000000});
  ASSERT_GT(s.Frame()->SelectedCount(), 0);
  ASSERT_TRUE(s.Trigger("Place", run.Item));
  EXPECT_EQ(s.Frame()->GetTool(), run.Tool);
  EXPECT_EQ(s.Frame()->SelectedCount(), 0);
  const schematic::TPin proto = *s.Frame()->ToolPrototypes().GetPinProto();
  for (const TPoint& at : run.Presses) {
    s.MoveTo({at.X + 300000, at.Y + 200000});
    s.Click(at);
  }
  if (run.EndKey != 0) s.Key(run.EndKey);
  const TLibraryState placed = State(*s.Library());
  EXPECT_EQ(placed.DuplicateIds, 0);
  const std::vector<std::string> added = Added(opened, placed);
  if (run.Tool == 46) {
    ASSERT_EQ(added.size(), 1u);
    std::ostringstream pin;
    pin << "Pin -3000000,-1000000 o" << proto.GetOrientation() << " l" << proto.GetLength() << " '"
        << proto.GetNameText().GetText() << "' '" << proto.GetDesignatorText().GetText() << "'";
    EXPECT_EQ(added[0], pin.str());
  } else if (run.Tool == 16) {
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].rfind("Text -3000000,-1000000 ", 0), 0u) << added[0];
  } else if (run.Tool == 12) {
    // two legs, the second from where the first ended, every point on the grid
    ASSERT_EQ(added.size(), 2u);
    const schematic::TPart& part = *s.Frame()->GetCurrentPart();
    ASSERT_GE(part.GetLineCount(), 2);
    const schematic::TLine& first = *part.GetLine(part.GetLineCount() - 2);
    const schematic::TLine& second = *part.GetLine(part.GetLineCount() - 1);
    EXPECT_EQ(first.GetStartPoint(), run.Presses[0]);
    EXPECT_EQ(second.GetStartPoint(), first.GetEndPoint());
    for (TPoint p : {first.GetStartPoint(), first.GetEndPoint(), second.GetStartPoint(), second.GetEndPoint()}) {
      EXPECT_EQ(p.X % 100000, 0);
      EXPECT_EQ(p.Y % 100000, 0);
    }
  } else {
    EXPECT_EQ(added, run.Expected);
  }
  // one placed record of group 1 per object, the library marked modified
  const TCommandManger& log = s.Frame()->GetUndoLog();
  ASSERT_GE(log.GetPosition(), static_cast<std::int32_t>(added.size()));
  for (std::int32_t i = 1; i <= static_cast<std::int32_t>(added.size()); ++i) {
    const TR_Command* command = log.GetCommand(log.GetPosition() - i);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Code, kUndoPlaced + run.Slot);
    EXPECT_EQ(command->GroupSize, 1);
  }
  EXPECT_EQ(s.Library()->GetModified(), 1);
  // the tool stays armed (the polygon's Esc ends it) until Esc
  EXPECT_EQ(s.Frame()->GetTool(), run.EndKey != 0 ? 0 : run.Tool);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(s.Frame()->GetTool(), 0);
  EXPECT_EQ(State(*s.Library()).Objects, placed.Objects);
  // each object is one step
  for (std::size_t i = 0; i < added.size(); ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(State(*s.Library()).Objects, opened.Objects);
  for (std::size_t i = 0; i < added.size(); ++i) ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(State(*s.Library()).Objects, placed.Objects);
}

TEST(SymvarToolScenario, EveryToolFromItsPlaceItemToItsCommitUndoneAndRedone) {
  for (const TToolRun& run : kRuns) RunTool(run);
}

TEST(SymvarToolScenario, EveryToolFromItsToolbarButtonAndEscEndsIt) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  for (const TToolRun& run : kRuns) {
    SCOPED_TRACE(run.Hint);
    ASSERT_TRUE(s.ToolbarClick(run.Hint));
    EXPECT_EQ(s.Frame()->GetTool(), run.Tool);
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Frame()->GetTool(), 0);
  }
  // the pin list's Add button arms the pin tool too; the placed pin is listed
  const std::size_t listed = s.ListedPins().size();
  ASSERT_TRUE(s.ClickButton("AddAliasesButton"));
  EXPECT_EQ(s.Frame()->GetTool(), 46);
  s.Click({-3000000, -1000000});
  EXPECT_EQ(s.ListedPins().size(), listed + 1);
  EXPECT_EQ(s.Frame()->GetTool(), 46);
}

TEST(SymvarToolScenario, SpaceTurnsThePinToolsPrototype) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  ASSERT_TRUE(s.Trigger("Place", "Pin"));
  // the first pin as it comes; the press on the canvas gives the keys back to the
  // canvas's commands (the library panel had them)
  s.Click({-3000000, -2000000});
  const std::int32_t before = s.Frame()->ToolPrototypes().GetPinProto()->GetOrientation();
  s.MoveTo({-3000000, -1000000});
  s.Key(Qt::Key_Space);
  const std::int32_t turned = (before + 90) % 360;
  EXPECT_EQ(s.Frame()->ToolPrototypes().GetPinProto()->GetOrientation(), turned);
  s.Click({-3000000, -1000000});
  const schematic::TPart& part = *s.Frame()->GetCurrentPart();
  const schematic::TPin& placed = *part.GetPin(part.GetPinCount() - 1);
  EXPECT_EQ(placed.GetOrientation(), turned);
  EXPECT_EQ(placed.GetLocation(), (TPoint{-3000000, -1000000}));
}

template <class D>
bool Is(QDialog& d) {
  return dynamic_cast<D*>(&d) != nullptr;
}

// Tab on every tool opens the dialog of its kind on the tool's prototype, with
// auto-pan off while it is open and as it was afterwards.
TEST(SymvarToolScenario, TabOpensTheToolPrototypesDialog) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  s.Click({-3000000, -2000000}, Qt::RightButton);
  using TIsDialog = bool (*)(QDialog&);
  const std::vector<std::pair<const char*, TIsDialog>> dialogs = {
      {"Pin", &Is<schematic::TFrmPinProertiesdialog>},
      {"Text String", &Is<schematic::TUnitTextStringDialog>},
      {"Rectangle", &Is<schematic::TFrmRectangleDialog>},
      {"Round Rectangle", &Is<schematic::TFrmRoundRectangleDialog>},
      {"Arc", &Is<schematic::TFrmArcDialog>},
      {"Pie Chart", &Is<schematic::TFrmPieChartDialog>},
      {"Elliptical Arc", &Is<schematic::TFrmEllipticalArcDialog>},
      {"Elliptical", &Is<schematic::TFrmEllipseDialog>},
      {"Polygon", &Is<schematic::TFrmPolygonDialog>},
      {"Line", &Is<schematic::TFrmLinedialog>},
  };
  for (const auto& [item, kind] : dialogs) {
    const TIsDialog isKind = kind;
    SCOPED_TRACE(item);
    ASSERT_TRUE(s.Trigger("Place", item));
    const std::uint8_t autoPan = s.Frame()->GetAutoPanActive();
    int shown = 0, ofKind = 0;
    int autoPanInside = -1;
    s.OnDialog([&](QDialog& d) {
      ++shown;
      if (isKind(d)) ++ofKind;
      autoPanInside = s.Frame()->GetAutoPanActive();
      return int{QDialog::Rejected};
    });
    s.Key(Qt::Key_Tab);
    s.OnDialog(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(ofKind, 1);
    EXPECT_EQ(autoPanInside, 0);
    EXPECT_EQ(s.Frame()->GetAutoPanActive(), autoPan);
    s.Key(Qt::Key_Escape);
  }
  // without a tool Tab opens nothing
  int opened = 0;
  s.OnDialog([&](QDialog&) {
    ++opened;
    return int{QDialog::Rejected};
  });
  s.Key(Qt::Key_Tab);
  s.OnDialog(nullptr);
  EXPECT_EQ(opened, 0);
}

// The line dialog through Tab: both legs of the line tool take the new look.
TEST(SymvarToolScenario, TheLineDialogThroughTabMakesBothLegsAlike) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const TLibraryState opened = State(*s.Library());
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  s.Click({-3500000, -2500000});
  s.OnDialog([](QDialog& d) {
    auto* line = dynamic_cast<schematic::TFrmLinedialog*>(&d);
    if (line == nullptr) return int{QDialog::Rejected};
    line->BusWidthComboBox->setCurrentIndex(line->BusWidthComboBox->count() - 1);
    line->LineStyleComboBox->setCurrentIndex(1);
    line->OKButtonClick();
    return int{QDialog::Accepted};
  });
  s.Key(Qt::Key_Tab);
  s.OnDialog(nullptr);
  const schematic::TLine& first = *s.Frame()->ToolPrototypes().GetLineProto();
  const schematic::TLine& second = *s.Frame()->ToolPrototypes().GetSecondLineProto();
  EXPECT_GT(first.GetLineWidth(), 0);
  EXPECT_EQ(first.GetLineStyle(), 1);
  EXPECT_EQ(second.GetLineWidth(), first.GetLineWidth());
  EXPECT_EQ(second.GetLineStyle(), first.GetLineStyle());
  EXPECT_EQ(second.GetColor(), first.GetColor());
  s.Click({-2500000, -1500000});
  s.Click({-1500000, -2500000});
  const schematic::TPart& part = *s.Frame()->GetCurrentPart();
  ASSERT_GE(part.GetLineCount(), 2);
  for (std::int32_t i = part.GetLineCount() - 2; i < part.GetLineCount(); ++i) {
    EXPECT_EQ(part.GetLine(i)->GetLineWidth(), first.GetLineWidth());
    EXPECT_EQ(part.GetLine(i)->GetLineStyle(), 1);
  }
  s.Key(Qt::Key_Escape);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(State(*s.Library()).Objects, opened.Objects);
}

// The pin tool armed from the keys (P, P) with the pointer still on the canvas
// shows its pin and the crosshair there at once, and a press that places a pin
// shows the next one where it puts the pointer: the screen is what a move of the
// pointer to that same point shows.
TEST(SymvarToolScenario, ThePinToolShowsItsPinAtAPointerThatStandsStill) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const TLibraryState opened = State(*s.Library());
  // the press on the canvas gives the keys to the canvas's commands
  const TPoint at{-3000000, -1000000};
  s.Click({-3000000, -3000000});
  s.MoveTo(at);
  // the system's pointer stands where the hand left it
  QCursor::setPos(s.Canvas().mapToGlobal(s.ToWidget(at)));
  s.Key(Qt::Key_P);
  QWidget* place = QApplication::activePopupWidget();
  ASSERT_NE(place, nullptr) << "P opens the Place menu";
  QTest::keyClick(place, Qt::Key_P);
  TSymvarScenario::ProcessEvents();
  ASSERT_EQ(s.Frame()->GetTool(), 46);
  const QImage armed = s.Picture();
  s.MoveTo(at);
  EXPECT_TRUE(armed == s.Picture()) << "the pin and crosshair at the still pointer";

  s.Press(at);
  s.Release(at);
  const schematic::TPart& part = *s.Frame()->GetCurrentPart();
  ASSERT_EQ(State(*s.Library()).Objects.size(), opened.Objects.size() + 1);
  const schematic::TPin& placed = *part.GetPin(part.GetPinCount() - 1);
  EXPECT_EQ(placed.GetLocation(), at);
  const QPoint inner = s.ToWidget(placed.GetEndPoint());
  ASSERT_EQ(s.Canvas().mapFromGlobal(QPoint(s.Pointer().X, s.Pointer().Y)), inner);
  const QImage next = s.Picture();
  s.MoveTo(placed.GetEndPoint());
  EXPECT_TRUE(next == s.Picture()) << "the next pin and crosshair at the pointer put on the placed pin's end";

  s.Click(placed.GetEndPoint());
  s.Key(Qt::Key_Escape);
  const TLibraryState placedTwo = State(*s.Library());
  EXPECT_EQ(placedTwo.DuplicateIds, 0);
  ASSERT_EQ(Added(opened, placedTwo).size(), 2u);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(State(*s.Library()).Objects, opened.Objects);
}

// Space on the line tool bends the legs shown at once, with the pointer still: the
// screen is what a move to the same point shows, and a press there adds the leg
// that was shown.
TEST(SymvarToolScenario, SpaceOnTheLineToolShowsTheNewCornerAtOnce) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const TLibraryState opened = State(*s.Library());
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  const TPoint a{-3500000, -2500000}, b{-2000000, -1500000};
  s.Click(a);
  s.MoveTo(b);
  const TPoint before = s.Frame()->ToolPrototypes().GetLineProto()->GetEndPoint();
  s.Key(Qt::Key_Space);
  const QImage turned = s.Picture();
  const TPoint corner = s.Frame()->ToolPrototypes().GetLineProto()->GetEndPoint();
  EXPECT_NE(corner, before) << "Space left the corner where it was";
  s.MoveTo(b);
  EXPECT_TRUE(turned == s.Picture()) << "the legs shown after Space are not those a move shows";
  s.Press(b);
  s.Release(b);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(Added(opened, State(*s.Library())),
            std::vector<std::string>{"Line " + Pt(a) + " " + Pt(corner)});
}

// The arc tool's first press puts the pointer on the radius point, but never off
// the canvas nor into its auto-pan edge: the radius then follows the pointer where
// it is put, and the view stays.
TEST(SymvarToolScenario, TheArcsRadiusPointIsKeptOnTheCanvas) {
  TSymvarScenario s(kSample);
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickComponentRow("NAND2"));
  const TLibraryState opened = State(*s.Library());
  ASSERT_TRUE(s.Trigger("Place", "Arc"));
  const TRect view = s.Frame()->GetViewWindow();
  const TPoint centre{(view.Right / 100000 - 1) * 100000, 0};
  const std::int32_t radius = s.Frame()->ToolPrototypes().GetArcProto()->GetRadius();
  ASSERT_GE(s.ToWidget({centre.X + radius, centre.Y}).x(), s.Canvas().width()) << "the radius point is on the canvas";
  s.Click(centre);
  const QPoint put = s.Canvas().mapFromGlobal(QPoint(s.Pointer().X, s.Pointer().Y));
  EXPECT_TRUE(QRect(5, 5, s.Canvas().width() - 11, s.Canvas().height() - 11).contains(put))
      << put.x() << "," << put.y() << " on a canvas of " << s.Canvas().width() << "x" << s.Canvas().height();
  const schematic::TArc& arc = *s.Frame()->ToolPrototypes().GetArcProto();
  EXPECT_EQ(arc.GetCenter(), centre);
  EXPECT_LT(arc.GetRadius(), radius) << "the radius does not follow the pointer";
  EXPECT_TRUE(s.Frame()->GetViewWindow() == view);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(State(*s.Library()).Objects, opened.Objects);
}

// ---- the frame's own API ----

void EnsureApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "symvar_editor_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

struct TToolFrame : ::testing::Test {
  platform::ScriptedMessageBox Box;
  platform::ScopedMessageBoxHandler BoxScope{&Box};
  schematic::TSchiniData Settings;
  TImgSymvarFrame Frame;

  static void SetUpTestSuite() { EnsureApp(); }
  void SetUp() override {
    Frame.NewDocument(nullptr, &Settings);
    Frame.panelSchPCBFrameResize(400, 300);
    schematic::TSchComponent component;
    component.SetLibraryRef("EMPTY");
    schematic::TPart part;
    component.AddPartCopy(&part);
    component.SetPartCount(1);
    component.SetCurrentPart(1);
    Frame.GetLibrary()->AddComponent(&component, 0);
    Frame.ShowComponent(1, 1);
    Frame.ShowViewWindow({-6000000, 4000000, 6000000, -4000000});
  }
  schematic::TPart& Part() { return *Frame.GetCurrentPart(); }
  TSymvarOption& Option() { return Frame.GetLibrary()->GetOption(); }
  platform::CanvasPoint Px(TPoint p) const { return Frame.WorldToSurface(p); }
  void Move(TPoint p) { Frame.MouseMove(Px(p), 0); }
  void Press(TPoint p) {
    Move(p);
    Frame.MouseDown(0, Px(p), 0);
    Frame.MouseUp(0, Px(p));
  }
  void RightClick(TPoint p) {
    Frame.MouseDown(1, Px(p), 0);
    Frame.MouseUp(1, Px(p));
  }
};

TEST(SymvarToolAngles, AngleOfPointOnTheAxesAndBetween) {
  struct {
    TPoint Point;
    double Degrees;
  } const rows[] = {
      {{5, 0}, 0},   {{0, 7}, 90},    {{-3, 0}, 180}, {{0, -2000000}, 270},
      {{4, 4}, 45},  {{-4, 4}, 135},  {{4, -4}, 315},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(Pt(row.Point));
    EXPECT_NEAR(TImgSymvarFrame::AngleOfPoint({row.Point.X + 100, row.Point.Y - 100}, {100, -100}), row.Degrees,
                1e-6);
  }
  EXPECT_EQ(TImgSymvarFrame::AngleOfPoint({0, 7}, {0, 0}), 90.0);
  EXPECT_EQ(TImgSymvarFrame::AngleOfPoint({-3, 0}, {0, 0}), 180.0);
  EXPECT_EQ(TImgSymvarFrame::AngleOfPoint({0, -2}, {0, 0}), 270.0);
}

TEST_F(TToolFrame, PinNamesAndNumbersStepByTheIncrement) {
  struct {
    const char* Name;
    const char* Number;
    std::int32_t Step;
    const char* NextName;
    const char* NextNumber;
  } const rows[] = {
      {"A9", "9", 1, "A10", "10"},
      {"CLK", "9", 1, "CLK", "10"},
      {"D1", "12", 5, "D6", "17"},
      {"Q2147483647", "2147483647", 1, "Q2147483647", "2147483647"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Settings.SetAutoIncrement(row.Step);
    Frame.PlacePinCommand();
    schematic::TPin& proto = *Frame.ToolPrototypes().GetPinProto();
    proto.GetNameText().SetText(row.Name);
    proto.GetDesignatorText().SetText(row.Number);
    const std::int32_t pins = Part().GetPinCount();
    Press({1000000, 1000000 - 500000 * pins});
    ASSERT_EQ(Part().GetPinCount(), pins + 1);
    EXPECT_EQ(Part().GetPin(pins)->GetNameText().GetText(), row.Name);
    EXPECT_EQ(Part().GetPin(pins)->GetDesignatorText().GetText(), row.Number);
    EXPECT_EQ(proto.GetNameText().GetText(), row.NextName);
    EXPECT_EQ(proto.GetDesignatorText().GetText(), row.NextNumber);
    EXPECT_EQ(Frame.GetTool(), 46);
  }
}

// After each press the pointer is put where the next object's shape goes on from:
// the pin's inner end, the rectangle's second corner, the arc's radius point.
TEST_F(TToolFrame, PressesPutThePointerOnTheFiguresNextPoint) {
  platform::RecordedCursorService cursor;
  platform::ScopedCursorService scope(&cursor);
  Frame.PlacePinCommand();
  schematic::TPin& pin = *Frame.ToolPrototypes().GetPinProto();
  pin.SetLength(300000);
  for (std::int32_t orientation : {0, 90, 180, 270}) {
    SCOPED_TRACE(orientation);
    pin.SetOrientation(orientation);
    const TPoint at{1000000, 1000000};
    Press(at);
    const TPoint inner = orientation == 0    ? TPoint{1300000, 1000000}
                         : orientation == 90 ? TPoint{1000000, 1300000}
                         : orientation == 180 ? TPoint{700000, 1000000}
                                              : TPoint{1000000, 700000};
    EXPECT_EQ(cursor.Pos(), Frame.WorldToDesktop(inner));
  }
  Frame.PlaceRectangleCommand();
  Press({-2000000, -1000000});
  Move({1000000, 2000000});
  Press({1000000, 2000000});
  EXPECT_EQ(cursor.Pos(), Frame.WorldToDesktop({1000000, 2000000}));
  Frame.PlaceArcCommand();
  Press({0, 0});
  Press({500000, 0});
  // the third press puts it on the end point of the shape so far (which then follows it)
  Move({0, 500000});
  const TPoint end = Frame.ToolPrototypes().GetArcProto()->GetEndPoint();
  Press({0, 500000});
  EXPECT_EQ(cursor.Pos(), Frame.WorldToDesktop(end));
}

// Space on the line tool steps the corner: orthogonal both ways, diagonal both ways,
// direct, and round to the start.
TEST_F(TToolFrame, SpaceStepsTheLineToolsCorner) {
  Frame.PlaceLineCommand();
  const TPoint a{-2000000, -1000000}, b{1000000, 1000000};
  Press(a);
  Move(b);
  const schematic::TLine& leg = *Frame.ToolPrototypes().GetLineProto();
  std::vector<std::string> corners{Pt(leg.GetEndPoint())};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Frame.TurnToolPrototype(), 1);
    Move(b);
    corners.push_back(Pt(leg.GetEndPoint()));
  }
  EXPECT_EQ(corners.front(), corners.back());
  EXPECT_EQ(std::set<std::string>(corners.begin(), corners.end()).size(), 5u);
  EXPECT_EQ(corners[4], Pt(b));  // direct: no corner
}

struct TEdgeHost : TSymvarFrameHost {
  platform::CanvasPoint Pointer{0, 0};
  platform::CanvasPoint SurfaceOrigin() const override { return {1000, 500}; }
  platform::CanvasPoint PointerPosition() const override { return Pointer; }
};

// A tool's figure stays under the pointer when the view scrolls under it: by the
// edge auto-pan and while a key is held.
TEST_F(TToolFrame, TheFigureFollowsThePointerIntoAScrolledView) {
  TEdgeHost host;
  Frame.SetHost(&host);
  Settings.SetAutoPanStyle(0);
  Option().SetSnapOn(0);
  for (int timer = 0; timer < 2; ++timer) {
    SCOPED_TRACE(timer == 0 ? "auto-pan" : "key held");
    Frame.ShowViewWindow({-6000000, 4000000, 6000000, -4000000});
    Frame.PlacePinCommand();
    host.Pointer = {1002, 650};  // at the left edge
    Frame.MouseMove({2, 150}, 0);
    const TRect before = Frame.GetViewWindow();
    if (timer == 0) {
      Frame.TimerDragSrcTimer();
    } else {
      Frame.SetHeldKey(TImgSymvarFrame::kKeyLeft);
      Frame.DragScreenTimerTimer();
      Frame.ClearHeldKey();
    }
    ASSERT_LT(Frame.GetViewWindow().Left, before.Left);
    const TPoint under = Frame.CursorToWorld({2, 150});
    EXPECT_EQ(Frame.ToolPrototypes().GetPinProto()->GetLocation(), under);
    Frame.EscapeCommand();
  }
  Frame.SetHost(nullptr);
}

TEST_F(TToolFrame, ArcAnglesOnTheCentreAndAFullCircle) {
  const TPoint c{0, 0};
  Frame.PlaceArcCommand();
  const schematic::TArc& proto = *Frame.ToolPrototypes().GetArcProto();
  Press(c);
  Press({1000000, 0});
  EXPECT_EQ(proto.GetRadius(), 1000000);
  // the start angle on the centre is 0, the end angle there a full turn
  Move(c);
  EXPECT_EQ(proto.GetStartAngle(), 0);
  Press({0, 1000000});
  Move(c);
  EXPECT_EQ(proto.GetEndAngle(), 3600000);
  Move({-1000000, 0});
  EXPECT_EQ(proto.GetEndAngle(), 1800000);
  // the end pressed on the start's direction: a full circle
  Press({0, 2000000});
  ASSERT_EQ(Part().GetArcCount(), 1);
  EXPECT_EQ(Part().GetArc(0)->GetStartAngle(), 0);
  EXPECT_EQ(Part().GetArc(0)->GetEndAngle(), 3600000);
  EXPECT_EQ(Frame.GetClickStage(1), 0);
}

TEST_F(TToolFrame, PolygonNeedsThreePressesBeforeTheCancel) {
  Frame.PlacePolygonCommand();
  Press({-2000000, -1000000});
  Press({2000000, -1000000});
  RightClick({0, 0});
  EXPECT_EQ(Part().GetPolygonCount(), 0);
  EXPECT_EQ(Frame.GetTool(), 0);
  EXPECT_EQ(Frame.ToolPrototypes().GetPolygonProto()->GetVertexCount(), 1);

  Frame.PlacePolygonCommand();
  const std::vector<TPoint> vertices = {{-2000000, -1000000}, {2000000, -1000000}, {0, 2000000}};
  for (TPoint v : vertices) Press(v);
  RightClick({0, 0});
  ASSERT_EQ(Part().GetPolygonCount(), 1);
  EXPECT_EQ(Describe(*Part().GetPolygon(0)), "n3 -2000000,-1000000 2000000,-1000000 0,2000000");
  EXPECT_EQ(Frame.GetTool(), 0);
  EXPECT_EQ(Frame.GetUndoLog().GetCommandCount(), 1);
  EXPECT_EQ(Frame.GetLibrary()->GetModified(), 1);
}

TEST_F(TToolFrame, ALineOfThreePressesAddsTwoJoinedLegsOnTheGrid) {
  Frame.PlaceLineCommand();
  const std::vector<TPoint> presses = {{-2345678, -1234567}, {1234567, 987654}, {2987654, -2123456}};
  for (TPoint p : presses) Press(p);
  ASSERT_EQ(Part().GetLineCount(), 2);
  const schematic::TLine& a = *Part().GetLine(0);
  const schematic::TLine& b = *Part().GetLine(1);
  EXPECT_EQ(b.GetStartPoint(), a.GetEndPoint());
  EXPECT_EQ(a.GetStartPoint(), (TPoint{-2300000, -1200000}));
  const TRect sheet = Frame.GetLibrary()->GetSheetRect();
  for (TPoint p : {a.GetStartPoint(), a.GetEndPoint(), b.GetStartPoint(), b.GetEndPoint()}) {
    SCOPED_TRACE(Pt(p));
    EXPECT_EQ(p.X % 100000, 0);
    EXPECT_EQ(p.Y % 100000, 0);
    EXPECT_TRUE(p.X >= sheet.Left && p.X <= sheet.Right && p.Y >= sheet.Bottom && p.Y <= sheet.Top);
  }
  // orthogonal legs, the second bent the other way
  EXPECT_TRUE(a.GetStartPoint().X == a.GetEndPoint().X || a.GetStartPoint().Y == a.GetEndPoint().Y);
  EXPECT_TRUE(b.GetStartPoint().X == b.GetEndPoint().X || b.GetStartPoint().Y == b.GetEndPoint().Y);
  EXPECT_NE(a.GetStartPoint().X == a.GetEndPoint().X, b.GetStartPoint().X == b.GetEndPoint().X);
}

// The sheet's right edge is at 38000000, on the 100000 grid but not on a 160000 or
// 300000 one.
TEST_F(TToolFrame, PinsSnapAfterTheSheetClampOtherToolsBefore) {
  struct {
    const char* Name;
    bool Pin;
    std::uint8_t SnapOn;
    std::int32_t Grid;
    std::int32_t X;
  } const rows[] = {
      {"pin, grid 300000", true, 1, 300000, 38100000},
      {"pin, grid 160000 (a half step rounds to even)", true, 1, 160000, 38080000},
      {"pin, snap off", true, 0, 300000, 38000000},
      {"rectangle, grid 300000", false, 1, 300000, 38000000},
  };
  ASSERT_EQ(Frame.GetLibrary()->GetSheetRect().Right, 38000000);
  Frame.ShowViewWindow({33000000, 5000000, 45000000, -5000000});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Option().SetSnapOn(row.SnapOn);
    Option().SetSnapGrid(row.Grid);
    if (row.Pin)
      Frame.PlacePinCommand();
    else
      Frame.PlaceRectangleCommand();
    Move({40012345, 0});
    const TPoint at = row.Pin ? Frame.ToolPrototypes().GetPinProto()->GetLocation()
                              : Frame.ToolPrototypes().GetRectangleProto()->GetLocation();
    EXPECT_EQ(at.X, row.X);
    EXPECT_EQ(at.Y, 0);
    Frame.EscapeCommand();
  }
}

// A tool armed while another tool's object is unfinished starts from its own first
// press.
TEST_F(TToolFrame, ArmingAToolClearsThePreviousToolsStages) {
  Frame.PlaceArcCommand();
  Press({0, 0});
  ASSERT_EQ(Frame.GetClickStage(1), 1);
  Frame.PlaceRectangleCommand();
  EXPECT_EQ(Frame.GetClickStage(1), 0);
  Press({-2000000, -1000000});
  EXPECT_EQ(Part().GetRectangleCount(), 0);
  Press({1000000, 2000000});
  ASSERT_EQ(Part().GetRectangleCount(), 1);
  EXPECT_EQ(Describe(*Part().GetRectangle(0)), "-2000000,-1000000 1000000,2000000");

  Frame.PlaceEllipticalArcCommand();
  for (TPoint p : {TPoint{0, 0}, TPoint{1000000, 0}, TPoint{0, 500000}}) Press(p);
  Frame.PlacePolygonCommand();
  for (int stage = 1; stage <= 4; ++stage) EXPECT_EQ(Frame.GetClickStage(stage), 0);
  for (TPoint p : {TPoint{-2000000, -1000000}, TPoint{2000000, -1000000}, TPoint{0, 2000000}}) Press(p);
  RightClick({0, 0});
  EXPECT_EQ(Frame.GetTool(), 0);
  EXPECT_EQ(Part().GetPolygonCount(), 1);
  EXPECT_EQ(Part().GetEllipticalArcCount(), 0);
}

// The figure follows the pointer on the front image; where it was is put back from
// the back image.
TEST_F(TToolFrame, TheRubberFigureIsDrawnInFrontAndWipedBehindIt) {
  Frame.PlaceRectangleCommand();
  Press({-5000000, -3000000});
  Move({4000000, 3000000});
  Move({-3000000, -2000000});
  const QImage& front = Frame.GetFrontImage();
  const QImage& back = Frame.GetBackImage();
  ASSERT_EQ(front.size(), back.size());
  const platform::CanvasPoint a = Px({-5000000, -3000000}), b = Px({-3000000, -2000000});
  int inside = 0, outside = 0;
  for (int y = 0; y < front.height(); ++y)
    for (int x = 0; x < front.width(); ++x) {
      if (front.pixel(x, y) == back.pixel(x, y)) continue;
      if (x == b.X || y == b.Y) continue;  // the crosshair at the pointer
      const bool near = x >= std::min(a.X, b.X) - 3 && x <= std::max(a.X, b.X) + 3 && y >= std::min(a.Y, b.Y) - 3 &&
                        y <= std::max(a.Y, b.Y) + 3;
      ++(near ? inside : outside);
    }
  EXPECT_GT(inside, 0);
  EXPECT_EQ(outside, 0);
  // nothing was added by the moves
  EXPECT_EQ(Part().GetRectangleCount(), 0);
}

// While a tool hides the system cursor the crosshair stands at the pointer: drawn
// over the front image at each move, taken off from the back image before the next,
// and gone when the tool ends.
TEST_F(TToolFrame, TheCrosshairFollowsThePointerWhileAToolIsArmed) {
  const TPoint first{-4000000, 2000000}, second{3000000, -2000000};
  const auto onUpperArm = [&](TPoint p) {
    const platform::CanvasPoint at = Px(p);
    return Frame.GetFrontImage().pixel(at.X, at.Y - 30) != Frame.GetBackImage().pixel(at.X, at.Y - 30);
  };
  for (const std::uint8_t style : {schematic::TCursorCross::kUpright, schematic::TCursorCross::kFullWindow}) {
    SCOPED_TRACE(static_cast<int>(style));
    Settings.SetCursorType(style);
    Frame.PlacePinCommand();
    EXPECT_EQ(Frame.GetCursorCode(), -1);
    Move(first);
    EXPECT_EQ(Frame.GetCrossHairShown(), 1);
    EXPECT_TRUE(onUpperArm(first));
    Move(second);
    EXPECT_FALSE(onUpperArm(first)) << "the old crosshair was taken off";
    EXPECT_TRUE(onUpperArm(second));
    RightClick(second);
    EXPECT_EQ(Frame.GetTool(), 0);
    EXPECT_EQ(Frame.GetCrossHairShown(), 0);
    EXPECT_FALSE(onUpperArm(second));
  }
  EXPECT_EQ(Part().GetPinCount(), 0);
}

}  // namespace placementtools
}  // namespace symvar::testing
