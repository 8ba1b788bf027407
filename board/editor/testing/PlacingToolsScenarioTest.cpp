// The placing tools as a user works them, on a small board with a pour of GND:
// Tab while a text or a dimension follows the mouse opens its dialog; the pour
// tool started with a pour picked edits that pour and pours it again; a via
// dropped on poured copper joins the pour's net; a free pad placed and its
// placement undone and redone again and again; each shape that follows the
// pointer shows over the pour. Each ends in the whole-board checker.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/dialogs/DimensionDialogs.h"
#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/dialogs/StringDialog.h"
#include "board/editor/dialogs/ViaEditDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/CopperGeometry.h"
#include "board/editor/testing/CopperGroups.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pads/Pan.h"
#include "board/model/pads/Via.h"
#include "board/model/pads/ViaGroup.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BasePCBShape.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBCircle.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBRectangle.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/shapes/PCBText.h"
#include "platform/MessageBox.h"
#include "platform/qt/QtCanvas.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/Track.h"

namespace board::testing {
namespace {

// Net A from R1 to R2 across the top; R3 and R4 of GND under a pour of GND
// that covers the lower half of the board.
const std::string& kToolsBoard = kPouredHalfBoard;

// The board's y runs up; the description's runs down from 30.
TPoint At(double x, double y) { return MmPoint(x, y); }

const TPoint kOnThePour = At(20, 18);  // poured copper, clear of every pad
const TPoint kOffThePour = At(20, 4);  // bare board below net A

class PlacingToolsScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    Board = std::make_unique<TBoardFile>("tools.Brevan", kToolsBoard);
    if (!Board->Ok()) GTEST_SKIP() << "the board was not written: " << Board->Error();
  }

  static TSingleNet* Net(TScenario& s, const char* name) {
    return s.Board().GetNetSystem().AllNets()->FindNetByName(name);
  }
  static std::int32_t ViaCount(const TSingleNet& net) {
    std::int32_t count = 0;
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) count += net.GetTrack(t)->GetViaCount();
    return count;
  }
  // The component that holds the board's free pads.
  static TPCBComponent* FreePads(TScenario& s) { return s.Board().GetComponentSystem().FindComponentByID(0); }
  // Place > Pad, a click off the pour, Escape twice: false when no pad was placed.
  static bool PlaceAFreePad(TScenario& s) {
    const TPCBComponent* holder = FreePads(s);
    if (holder == nullptr) return false;
    const std::int32_t pads = holder->GetPadCount();
    if (!s.Trigger("Place", "Pad")) return false;
    s.MoveTo(kOffThePour);
    s.Click(kOffThePour);
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    return FreePads(s) == holder && holder->GetPadCount() == pads + 1;
  }
  static void ExpectClean(TScenario& s) {
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
  }

  std::unique_ptr<TBoardFile> Board;
};

// Place > String and Dimension > Linear, the mouse over the board, Tab: each
// opens its own dialog while the tool keeps running, and Escape ends it.
TEST_F(PlacingToolsScenario, TabWhilePlacingOpensTheDialogOfTheTextOrDimension) {
  struct TCase {
    const char* Menu;
    const char* Item;
    bool (*IsItsDialog)(QDialog&);
  };
  const TCase cases[] = {
      {"Place", "String", [](QDialog& d) { return dynamic_cast<TFrmStringDialog*>(&d) != nullptr; }},
      {"Dimension", "Linear", [](QDialog& d) { return dynamic_cast<TLinearDialog*>(&d) != nullptr; }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Item);
    TScenario s(Board->Path());
    ASSERT_TRUE(s.Open());
    int opened = 0;
    bool itsOwn = false;
    s.OnDialog([&](QDialog& d) {
      ++opened;
      itsOwn = c.IsItsDialog(d);
      return int(QDialog::Rejected);
    });
    ASSERT_TRUE(s.Trigger(c.Menu, c.Item));
    const std::uint8_t tool = s.Frame().GetPlaceTool();
    ASSERT_NE(tool, 0);
    s.MoveTo(kOffThePour);
    s.Key(Qt::Key_Tab);
    EXPECT_EQ(opened, 1) << "Tab opened no dialog";
    EXPECT_TRUE(itsOwn) << "Tab opened another dialog";
    EXPECT_EQ(s.Frame().GetPlaceTool(), tool) << "the tool keeps running";
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Frame().GetPlaceTool(), 0);
    ExpectClean(s);
  }
}

// A click on the poured copper picks a piece of the pour; Place > Smart
// Polygon Copper then opens that pour's dialog instead of starting a new pour,
// and Yes to the question pours it again.
TEST_F(PlacingToolsScenario, ThePourToolOnAPickedPourEditsAndPoursIt) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 1);
  ASSERT_GT(pours.GetSmartCopper(0)->GetSmallCopperCount(), 0);
  s.Click(kOnThePour);
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 1) << "the click picked more or less than the piece";
  int forms = 0;
  s.OnDialog([&](QDialog& d) {
    if (dynamic_cast<TPolygonPourForm*>(&d) == nullptr) return int(QDialog::Rejected);
    ++forms;
    return int(QDialog::Accepted);
  });
  s.Boxes().Push(platform::MsgResult::Yes);
  ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
  ASSERT_TRUE(s.WaitForRepour()) << "the pour is still being poured";
  EXPECT_EQ(forms, 1);
  EXPECT_EQ(s.Frame().GetPlaceTool(), 0) << "a new pour outline is being drawn";
  std::vector<std::string> asked;
  for (const auto& r : s.Boxes().Asked()) asked.push_back(r.Text);
  EXPECT_EQ(asked, std::vector<std::string>{"Do you Wanto Rebuild 1 Polygon"});
  EXPECT_EQ(pours.GetSmartCopperCount(), 1);
  EXPECT_GT(pours.GetSmartCopper(0)->GetSmallCopperCount(), 0);
  ExpectClean(s);
}

// Place > Smart Polygon Copper, corners clicked above the pour, then a right
// click: an outline of enough corners closes over the corners clicked, as a
// double click closes it, and is poured; one leg alone is discarded only when
// the user says so, and No goes on drawing it (two more corners, then a right
// click, close it). No corner clicked is lost without a word.
TEST_F(PlacingToolsScenario, ARightClickFinishesThePourOutlineAndNeverDropsItUnasked) {
  const TPoint corners[] = {At(3, 3), At(37, 3), At(37, 12), At(3, 12)};
  const struct {
    const char* name;
    int clicked;           // corners clicked before the right click
    const char* answer;    // the answer to the discard question, "" when none is asked
    int clickedAfter;      // corners clicked after a No, then a right click
    std::int32_t pourLines;  // the new pour's outline elements, 0 for no new pour
  } rows[] = {{"four corners", 4, "", 0, 4}, {"one leg, Yes", 2, "Yes", 0, 0}, {"one leg, No", 2, "No", 2, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TScenario s(Board->Path());
    ASSERT_TRUE(s.Open());
    TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
    const std::int32_t before = pours.GetSmartCopperCount();
    s.OnDialog([](QDialog& d) {
      return int(dynamic_cast<TPolygonPourForm*>(&d) != nullptr ? QDialog::Accepted : QDialog::Rejected);
    });
    ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
    ASSERT_NE(s.Frame().GetPlaceTool(), 0);
    int next = 0;
    for (; next < row.clicked; ++next) s.Click(corners[next]);
    const std::string answer = row.answer;
    if (!answer.empty()) s.Boxes().Push(answer == "Yes" ? platform::MsgResult::Yes : platform::MsgResult::No);
    s.Click(corners[next - 1], Qt::RightButton);
    EXPECT_EQ(s.Boxes().Asked().size(), answer.empty() ? 0u : 1u);
    if (answer == "No") {
      EXPECT_NE(s.Frame().GetPlaceTool(), 0) << "the tool goes on";
      for (int k = 0; k < row.clickedAfter; ++k, ++next) s.Click(corners[next]);
      s.Click(corners[next - 1], Qt::RightButton);
      EXPECT_EQ(s.Boxes().Asked().size(), 1u);
    }
    ASSERT_TRUE(s.WaitForRepour()) << "the pour is still being poured";
    EXPECT_EQ(s.Frame().GetPlaceTool(), 0);
    ASSERT_EQ(pours.GetSmartCopperCount(), before + (row.pourLines > 0 ? 1 : 0));
    if (row.pourLines > 0) {
      TSmartCopper& added = *pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
      const TPCBBoardOutLine& outline = *added.GetOutLine();
      ASSERT_EQ(outline.GetLineCount(), row.pourLines);
      // Each element from its corner, within a snap step and a pixel of the
      // point clicked.
      const std::int64_t near = std::int64_t{s.Board().GetBoardOption().GetSnapX()} + s.UnitsPerPixel();
      for (std::int32_t i = 0; i < outline.GetLineCount(); ++i) {
        const TPoint p = outline.GetLine(i)->GetStartPoint();
        EXPECT_LE(std::abs(std::int64_t{p.X} - corners[i].X), near) << i;
        EXPECT_LE(std::abs(std::int64_t{p.Y} - corners[i].Y), near) << i;
      }
      EXPECT_GT(added.GetSmallCopperCount(), 0) << "the closed outline was not poured";
    } else {
      EXPECT_EQ(s.DifferencesFromOpened(), "");
    }
    EXPECT_TRUE(s.CheckScreen("after the right click"));
    ExpectClean(s);
  }
}

// The pieces of a pour as their corners, to compare a pour's copper whole.
std::vector<std::vector<TPoint>> PieceCorners(const TSmartCopper& pour) {
  std::vector<std::vector<TPoint>> pieces;
  for (std::int32_t i = 0; i < pour.GetSmallCopperCount(); ++i) {
    const TSmallCopper& piece = *pour.GetSmallCopper(i);
    std::vector<TPoint>& corners = pieces.emplace_back();
    for (std::int32_t k = 0; k < piece.GetLineCount(); ++k) corners.push_back(piece.GetLine(k)->GetStartPoint());
  }
  return pieces;
}

// Whether a point lies on a pour's copper.
bool OnPourCopper(const TSmartCopper& pour, TPoint at) {
  for (std::int32_t i = 0; i < pour.GetSmallCopperCount(); ++i)
    if (OnPieceCopper(*pour.GetSmallCopper(i), at)) return true;
  return false;
}

// Place > Smart Polygon Copper of net A, four corners on the board, a right
// click: the new pour is poured and the GND pour keeps its copper. A new pour
// across the GND pour's edge leaves the GND pour's pieces as they were; one
// inside the GND pour has the GND pour poured again around it, its copper away
// from the new pour where it was before.
TEST_F(PlacingToolsScenario, ANewPourClosedByARightClickKeepsTheOtherPoursCopper) {
  const struct {
    const char* name;
    TPoint corners[4];
    bool inside;  // the new pour lies inside the GND pour
  } rows[] = {{"inside the GND pour", {At(15, 17), At(25, 17), At(25, 26), At(15, 26)}, true},
              {"across the GND pour's edge", {At(15, 10), At(25, 10), At(25, 19), At(15, 19)}, false}};
  // GND copper of the opened board, away from the new pours.
  const TPoint awayFromTheNewPour[] = {At(5, 17), At(35, 17), At(5, 26), At(35, 26)};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TScenario s(Board->Path());
    ASSERT_TRUE(s.Open());
    TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
    ASSERT_EQ(pours.GetSmartCopperCount(), 1);
    const std::int32_t gndId = pours.GetSmartCopper(0)->GetId();
    const auto gndPieces = PieceCorners(*pours.GetSmartCopper(0));
    ASSERT_FALSE(gndPieces.empty());
    for (const TPoint p : awayFromTheNewPour) ASSERT_TRUE(OnPourCopper(*pours.GetSmartCopper(0), p));
    bool netSet = false;
    s.OnDialog([&netSet](QDialog& d) {
      auto* form = dynamic_cast<TPolygonPourForm*>(&d);
      if (form == nullptr) return int(QDialog::Rejected);
      const int a = form->ConnectNetComboBox->findText(QStringLiteral("A"));
      netSet = a >= 0;
      form->ConnectNetComboBox->setCurrentIndex(a);
      // OK, as the user confirms the net: the dialog takes its boxes there.
      TScenario::ClickChild(d, "OkButton");
      return d.result();
    });
    ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
    ASSERT_TRUE(netSet);
    for (const TPoint p : row.corners) s.Click(p);
    s.Click(row.corners[3], Qt::RightButton);
    ASSERT_TRUE(s.WaitForRepour()) << "a pour is still being poured";
    ASSERT_EQ(pours.GetSmartCopperCount(), 2);
    const TSmartCopper* gnd = pours.FindSmartCopperById(gndId);
    ASSERT_NE(gnd, nullptr);
    const TSmartCopper& added = *pours.GetSmartCopper(1);
    EXPECT_NE(added.GetId(), gndId);
    EXPECT_EQ(added.GetNetName(), "A");
    EXPECT_GT(added.GetSmallCopperCount(), 0) << "the new pour was not poured";
    EXPECT_GT(gnd->GetSmallCopperCount(), 0) << "the GND pour lost its copper";
    if (row.inside) {
      for (const TPoint p : awayFromTheNewPour) EXPECT_TRUE(OnPourCopper(*gnd, p)) << p.X << ", " << p.Y;
      EXPECT_FALSE(OnPourCopper(*gnd, At(20, 21.5))) << "GND copper under the new pour";
      EXPECT_TRUE(OnPourCopper(added, At(20, 21.5)));
    } else {
      EXPECT_EQ(PieceCorners(*gnd), gndPieces) << "the GND pour's copper changed";
    }
    EXPECT_TRUE(s.CheckScreen("after the pour"));
    ExpectClean(s);
  }
}

void ExpectCleanBoard(TScenario& s) {
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// On the sample board, Place > Smart Polygon Copper of net +3V3 on the top
// layer, its corners about every +3V3 pad but one (the rightmost, the lowest),
// a right click: once the pour is filled, and the GND pour it clears filled
// again around it, the flying lines of +3V3 shown are one fewer than the groups
// of its copper (CopperGroups.h), each joining two of them, no copper comes
// within clearance of another net's pad, and so it stays after File > Save and
// the file opened again. The pad left outside is the one `before` sorts first.
using TPadOrder = bool (*)(TPoint, TPoint);

void PourAboutEveryPadButOne(TPadOrder before) {
  TScenario s(std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan");
  ASSERT_TRUE(s.Open());
  const TSingleNet* net = s.Board().GetNetSystem().AllNets()->FindNetByName("+3V3");
  ASSERT_NE(net, nullptr);
  ASSERT_GE(net->GetPadCount(), 3);
  std::vector<TPoint> pads;
  for (std::int32_t i = 0; i < net->GetPadCount(); ++i) pads.push_back(net->GetPad(i)->GetPosition());
  std::sort(pads.begin(), pads.end(), before);
  const TPoint outside = pads.front();
  std::int32_t left = pads[1].X, right = left, bottom = pads[1].Y, top = bottom;
  for (std::size_t i = 1; i < pads.size(); ++i) {
    left = std::min(left, pads[i].X), right = std::max(right, pads[i].X);
    bottom = std::min(bottom, pads[i].Y), top = std::max(top, pads[i].Y);
  }
  const std::int32_t margin = MmPoint(1.5, 0, 0).X;
  ASSERT_TRUE(outside.X > right + margin || outside.Y < bottom - margin) << "the pad left outside lies within the pour";
  const TPoint corners[] = {{left - margin, bottom - margin},
                            {right + margin, bottom - margin},
                            {right + margin, top + margin},
                            {left - margin, top + margin}};
  s.OnDialog([](QDialog& d) {
    auto* form = dynamic_cast<TPolygonPourForm*>(&d);
    if (form == nullptr) return int(QDialog::Rejected);
    form->ConnectNetComboBox->setCurrentIndex(form->ConnectNetComboBox->findText(QStringLiteral("+3V3")));
    TScenario::ClickChild(d, "OkButton");
    return d.result();
  });
  ASSERT_TRUE(s.ClickLayerTab("TopLayer"));
  ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
  for (const TPoint p : corners) s.Click(p);
  s.Click(corners[3], Qt::RightButton);
  ASSERT_TRUE(s.WaitForRepour()) << "the pour is still being poured";
  const TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  const TSmartCopper& added = *pours.GetSmartCopper(pours.GetSmartCopperCount() - 1);
  ASSERT_EQ(added.GetNetName(), "+3V3");
  ASSERT_GT(added.GetSmallCopperCount(), 0) << "the new pour was not poured";
  {
    TCopperGroups groups(s.Board(), *net);
    EXPECT_LT(groups.PadGroups(), net->GetPadCount()) << "the pour joins no pads";
    EXPECT_GT(groups.PadGroups(), 1) << "the pour joins every pad";
    EXPECT_EQ(groups.FlyingLineFaults(*net), "") << "after the pour";
  }
  ASSERT_TRUE(s.Trigger("View", "Refresh"));
  EXPECT_TRUE(s.CheckScreen("after the pour"));
  ExpectCleanBoard(s);
  ASSERT_TRUE(s.Trigger("File", "Save"));
  EXPECT_EQ(s.Board().GetModified(), 0);
  EXPECT_TRUE(s.CheckScreen("after the save"));
  TScenario again(s.BoardPath());
  ASSERT_TRUE(again.Open());
  const TSingleNet* reopened = again.Board().GetNetSystem().AllNets()->FindNetByName("+3V3");
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(TCopperGroups(again.Board(), *reopened).FlyingLineFaults(*reopened), "") << "after the file is opened again";
  EXPECT_TRUE(again.CheckScreen("after the open"));
  ExpectCleanBoard(again);
}

TEST(PourFlyingLinesScenario, ANewPourLeavesOneLineForEachGroupItDoesNotJoin) {
  PourAboutEveryPadButOne([](TPoint a, TPoint b) { return a.X > b.X; });
}

// The lowest +3V3 pad left outside: GND pad C5-2, joined by relief spokes, lies
// across the new pour's right edge and the GND pour filled again around the new
// one keeps only three of its spokes, the left one pruned. The board stays clean
// after File > Save and the file opened again: the spokes' piece, which now
// starts at the pad's centre where its upper spoke ends, reads back as spokes,
// not as fill copper on the pad.
TEST(PourFlyingLinesScenario, ANewPourLeavingTheLowestPadOutKeepsTheOtherPoursGaps) {
  PourAboutEveryPadButOne([](TPoint a, TPoint b) { return a.Y < b.Y; });
}

// Place > Smart Polygon Copper of net A over the GND pour's own outline, its
// corners clicked and a right click: each pour lies inside the other's outline
// grown by the clearance, so they cannot both hold copper. The new pour, later
// in the board's list, takes the place; the GND pour is poured again around it
// and is left without copper (whatever the queue of pours poured again does
// first), and no copper of one comes near the other's.
TEST_F(PlacingToolsScenario, ANewPourOverAnotherPoursOutlineTakesItsPlace) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 1);
  const std::int32_t gndId = pours.GetSmartCopper(0)->GetId();
  ASSERT_GT(pours.GetSmartCopper(0)->GetSmallCopperCount(), 0);
  s.OnDialog([](QDialog& d) {
    auto* form = dynamic_cast<TPolygonPourForm*>(&d);
    if (form == nullptr) return int(QDialog::Rejected);
    form->ConnectNetComboBox->setCurrentIndex(form->ConnectNetComboBox->findText(QStringLiteral("A")));
    TScenario::ClickChild(d, "OkButton");
    return d.result();
  });
  ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
  // The GND pour's corners (pour top GND 2 15 38 28).
  const TPoint corners[] = {At(2, 15), At(38, 15), At(38, 28), At(2, 28)};
  for (const TPoint p : corners) s.Click(p);
  s.Click(corners[3], Qt::RightButton);
  ASSERT_TRUE(s.WaitForRepour()) << "a pour is still being poured";
  ASSERT_EQ(pours.GetSmartCopperCount(), 2);
  const TSmartCopper& added = *pours.GetSmartCopper(1);
  const TSmartCopper* gnd = pours.FindSmartCopperById(gndId);
  ASSERT_NE(gnd, nullptr);
  ASSERT_EQ(Net(s, "A")->GetNetID(), added.GetNetId());
  EXPECT_GT(added.GetSmallCopperCount(), 0) << "the new pour was left without copper";
  EXPECT_EQ(gnd->GetSmallCopperCount(), 0) << "the GND pour kept copper inside the new pour";
  EXPECT_TRUE(s.CheckScreen("after the pours"));
  ExpectClean(s);
}

// A placement, then a pour outline closed by a double click off the board: the
// close is refused, the outline discarded, and the placement can still be
// undone.
TEST_F(PlacingToolsScenario, ARefusedPourCloseKeepsTheHistory) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(PlaceAFreePad(s)) << "no pad placed";
  const std::int32_t placed = FreePads(s)->GetPadCount();
  s.OnDialog([](QDialog& d) {
    return int(dynamic_cast<TPolygonPourForm*>(&d) != nullptr ? QDialog::Accepted : QDialog::Rejected);
  });
  ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
  // One leg, so that Escape asks whether to discard it rather than closing it.
  for (const TPoint p : {At(3, 3), At(37, 3)}) s.Click(p);
  s.DoubleClick(At(41, 12));  // the close is judged where the double click is
  ASSERT_NE(s.Frame().GetPlaceTool(), 0) << "the refused close ended the tool";
  s.Boxes().Push(platform::MsgResult::Yes);  // discard the outline
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(s.Frame().GetPlaceTool(), 0);
  ASSERT_EQ(s.Board().GetSmartCopperSystem().GetSmartCopperCount(), 1) << "the close off the board was taken";
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(FreePads(s)->GetPadCount(), placed - 1) << "the placement was not undone";
  EXPECT_TRUE(s.CheckScreen("after the undo"));
  ExpectClean(s);
}

// Zoomed in on the pour, a drag with the right button held pans the view; once
// the button is let go the canvas shows the panned view as View > Refresh draws
// it (the scenario layer compares the two after the release), with the pour,
// the grid and the texts of this view. A second pan with the middle button, the
// other way, ends the same.
TEST_F(PlacingToolsScenario, APannedViewShowsWhatRefreshDraws) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  s.ZoomArea(At(12, 14), At(24, 24));
  struct TPan {
    Qt::MouseButton Button;
    TPoint From, To;
  };
  const TPan pans[] = {{Qt::RightButton, At(20, 20), At(14, 17)}, {Qt::MiddleButton, At(14, 17), At(22, 21)}};
  for (const TPan& pan : pans) {
    SCOPED_TRACE(pan.Button == Qt::RightButton ? "right button" : "middle button");
    const std::int32_t left = s.Frame().ViewLeft, top = s.Frame().ViewTop;
    s.Press(pan.From, pan.Button);
    for (int i = 1; i <= 6; ++i)
      s.MoveTo({pan.From.X + (pan.To.X - pan.From.X) * i / 6, pan.From.Y + (pan.To.Y - pan.From.Y) * i / 6});
    s.Release(pan.To, pan.Button);
    EXPECT_TRUE(s.Frame().ViewLeft != left || s.Frame().ViewTop != top) << "the view did not pan";
    EXPECT_TRUE(s.CheckScreen("after the pan"));
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  ExpectClean(s);
}

// Place > Via, a click on poured copper where no track or pad lies: the via
// joins GND, the pour's net, and the board stays clean.
TEST_F(PlacingToolsScenario, AViaDroppedOnPouredCopperJoinsThePoursNet) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  TSingleNet* gnd = Net(s, "GND");
  ASSERT_NE(gnd, nullptr);
  const std::int32_t before = ViaCount(*gnd);
  ASSERT_TRUE(s.Trigger("Place", "Via"));
  s.MoveTo(kOnThePour);
  s.Click(kOnThePour);
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(ViaCount(*Net(s, "GND")), before + 1) << "the via did not join GND";
  ExpectClean(s);
}

// Place > Via, a click on bare board, the pointer on: the via placed shows where
// it was dropped while the tool goes on, before it ends.
TEST_F(PlacingToolsScenario, AViaPlacedShowsWhileTheToolGoesOn) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  const QPoint at = s.ToWidget(kOffThePour);
  const auto picture = [&s, at] {
    const QImage image = s.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> pixels;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) pixels.push_back(image.pixel(at.x() + dx, at.y() + dy) & 0xFFFFFF);
    return pixels;
  };
  const std::vector<QRgb> bare = picture();
  ASSERT_TRUE(s.Trigger("Place", "Via"));
  s.MoveTo(kOffThePour);
  s.Click(kOffThePour);
  s.MoveTo(At(30, 4));
  s.MoveTo(At(32, 6));
  EXPECT_NE(picture(), bare) << "the via placed does not show";
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  EXPECT_NE(picture(), bare) << "the via does not show after the tool";
  EXPECT_TRUE(s.CheckScreen("after the via tool"));
  ExpectClean(s);
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// Design > Setup Via, AddVia: the new style's dialog opens on the board's via (the
// style new vias take, 0.6 mm across, 0.3 mm hole) under a name no style has,
// and OK takes it as it opens.
TEST_F(PlacingToolsScenario, AddViaStartsFromTheBoardsViaUnderAFreeName) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  const TViaGroup& styles = s.Board().GetViaGroup();
  const std::int32_t count = styles.GetCount();
  const TVia* current = styles.GetCurrentVia();
  ASSERT_NE(current, nullptr);
  const TVia defaults;
  ASSERT_NE(current->GetHoleSize(), defaults.GetHoleSize()) << "the board's via is the default one";
  std::string offered;
  bool refused = false;
  s.OnDialog([&](QDialog& dialog) {
    if (TScenario::ClickChild(dialog, "AddViaButton")) return static_cast<int>(QDialog::Rejected);
    if (auto* edit = dynamic_cast<TViaEditDialog*>(&dialog)) {
      offered = edit->ViaNameEdit->text().toStdString();
      TScenario::ClickChild(dialog, "OKButton");
      refused = edit->isVisible();
    }
    return static_cast<int>(QDialog::Rejected);
  });
  ASSERT_TRUE(s.Trigger("Design", "Setup Via"));
  EXPECT_FALSE(refused) << "OK refused the style as the dialog offered it";
  ASSERT_EQ(styles.GetCount(), count + 1);
  const TVia& added = *styles.FindViaByID(count + 1);
  EXPECT_EQ(added.GetName(), offered);
  for (std::int32_t id = 1; id <= count; ++id) EXPECT_NE(styles.FindViaByID(id)->GetName(), offered);
  EXPECT_EQ(added.GetHoleSize(), current->GetHoleSize());
  for (std::int32_t code : {kTopLayer, kBottomLayer}) {
    ASSERT_NE(added.GetLayerPan(static_cast<std::uint32_t>(code)), nullptr);
    EXPECT_EQ(added.GetLayerPan(static_cast<std::uint32_t>(code))->GetXSize(),
              current->GetLayerPan(static_cast<std::uint32_t>(code))->GetXSize());
  }
  EXPECT_TRUE(s.CheckScreen("after the via styles"));
  ExpectClean(s);
}

// Place > String with the top layer current: the string goes off the copper, on
// the first open layer after it (Mechanical1), and the top layer stays current.
TEST_F(PlacingToolsScenario, PlaceStringKeepsTheCurrentLayer) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickLayerTab(s.Board().GetLayerStack().GetLayer(kTopLayer)->GetName()));
  ASSERT_EQ(s.Board().GetLayerStack().GetCurrentLayerCode(), kTopLayer);
  const std::int32_t texts = s.Board().GetPlanarSystem().GetTextCount();
  ASSERT_TRUE(s.Trigger("Place", "String"));
  EXPECT_EQ(s.Board().GetLayerStack().GetCurrentLayerCode(), kTopLayer) << "the tool changed the current layer";
  s.MoveTo(kOffThePour);
  s.Click(kOffThePour);
  s.Key(Qt::Key_Escape);
  s.Key(Qt::Key_Escape);
  ASSERT_EQ(s.Board().GetPlanarSystem().GetTextCount(), texts + 1) << "no string placed";
  ASSERT_EQ(s.Board().GetLayerStack().GetLayer(kFirstMechanical)->GetEnabled(), 1);
  EXPECT_EQ(s.Board().GetPlanarSystem().GetText(texts)->GetLayer(), kFirstMechanical);
  EXPECT_EQ(s.Board().GetLayerStack().GetCurrentLayerCode(), kTopLayer);
  EXPECT_TRUE(s.CheckScreen("after the string"));
  ExpectClean(s);
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// The first free via off every net (Place > Via and Place > Test Point on bare
// board) comes with the No Net track that holds it: undone, the board is the
// board opened, and Redo brings both back.
TEST_F(PlacingToolsScenario, TheFirstFreeViaIsUndoneWithTheTrackThatHoldsIt) {
  for (const char* tool : {"Via", "Test Point"}) {
    SCOPED_TRACE(tool);
    TScenario s(Board->Path());
    ASSERT_TRUE(s.Open());
    const std::int32_t before = ViaCount(*s.Board().FindNetById(0));
    ASSERT_TRUE(s.Trigger("Place", tool));
    s.MoveTo(kOffThePour);
    s.Click(kOffThePour);
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(ViaCount(*s.Board().FindNetById(0)), before + 1) << "no free via placed";
    ExpectClean(s);
    const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
    EXPECT_TRUE(replay.Clean()) << replay.Text();
  }
}

// Place > Pad, a click, Escape; then Undo and Redo three times over: the pad
// is on the board after each Redo and the free pads' footprint keeps the one
// footprint pad the placement gave it; then undone to the opened board and
// compared through the file.
TEST_F(PlacingToolsScenario, AFreePadUndoneAndRedoneKeepsTheFreePadsFootprint) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  const auto holder = [&s] { return FreePads(s); };
  ASSERT_NE(holder(), nullptr);
  const std::int32_t pads = holder()->GetPadCount();
  ASSERT_TRUE(PlaceAFreePad(s)) << "no pad placed";
  const std::int32_t footprintPads = holder()->GetFootprint()->GetPadCount();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    EXPECT_EQ(holder()->GetPadCount(), pads);
    ASSERT_TRUE(s.Trigger("Edit", "Redo"));
    EXPECT_EQ(holder()->GetPadCount(), pads + 1);
    EXPECT_EQ(holder()->GetFootprint()->GetPadCount(), footprintPads);
  }
  ExpectClean(s);
  // The placement undone, the board written and read back is the board opened:
  // the pad does not come back from the footprint pad kept for it.
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_TRUE(replay.Clean()) << replay.Text();
}

// Place > String on the sample board and on the 1,000-part board: the string
// follows the pointer, step by step, over a stretch of the board that is all
// one colour (a pour of the top layer covers most of both boards); at each step
// its box must not look as that stretch without it, the cross-hair's lines
// aside. A click puts it down, Undo takes it away again, and the screen and
// the board end as opened.
TEST(PlaceStringScenario, TheFloatingStringShowsOverAPour) {
  std::string error;
  const std::string synth = Synth1000BoardFile(error);
  ASSERT_FALSE(synth.empty()) << error;
  const std::string sample = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Brevan";
  const struct {
    const char* Name;
    const std::string& File;
  } boards[] = {{"sample board", sample}, {"1,000-part board", synth}};
  for (const auto& board : boards) {
    SCOPED_TRACE(board.Name);
    TScenario s(board.File);
    ASSERT_TRUE(s.Open());
    const auto canvasImage = [&s] {
      return static_cast<platform::QtCanvas&>(s.Frame().WindowCanvas()).Image().copy();
    };
    ASSERT_TRUE(s.Trigger("Place", "String"));
    // The board as the armed tool shows it, before the string is first drawn.
    const QImage bare = canvasImage();
    TRect outline{};
    ASSERT_TRUE(s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(outline));
    s.MoveTo({outline.Left / 2 + outline.Right / 2, outline.Top / 2 + outline.Bottom / 2});
    const TPCBText* text = s.Frame().NewText;
    ASSERT_NE(text, nullptr);
    const auto boxOnCanvas = [&s, text] {
      const TRect box = text->GetBox();
      return QRect(s.ToWidget({box.Left, box.Top}), s.ToWidget({box.Right, box.Bottom})).normalized();
    };
    const QRect first = boxOnCanvas();
    ASSERT_GT(first.width(), 4);
    ASSERT_GT(first.height(), 4);
    const QPoint anchorToBox = first.topLeft() - s.ToWidget({text->GetLocationX(), text->GetLocationY()});
    // A stretch of one colour that holds the box at three steps of 10 pixels.
    constexpr int kStep = 10;
    const QSize stretch(first.width() + 2 * kStep + 8, first.height() + 8);
    const auto oneColour = [&bare](QRect r) {
      const QRgb colour = bare.pixel(r.topLeft());
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if (bare.pixel(x, y) != colour) return false;
      return true;
    };
    const QRect inside =
        QRect(s.ToWidget({outline.Left, outline.Top}), s.ToWidget({outline.Right, outline.Bottom})).normalized() &
        bare.rect();
    QRect found;
    for (int y = inside.top(); y + stretch.height() <= inside.bottom() && found.isNull(); y += 4)
      for (int x = inside.left(); x + stretch.width() <= inside.right() && found.isNull(); x += 4)
        if (oneColour(QRect(QPoint(x, y), stretch))) found = QRect(QPoint(x, y), stretch);
    ASSERT_FALSE(found.isNull()) << "no stretch of one colour on the board";
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const QPoint target = found.topLeft() + QPoint(4 + i * kStep, 4) - anchorToBox;
      s.MoveTo(s.ToBoard(target));
      const QImage floating = canvasImage();
      const QRect area = boxOnCanvas();
      const QPoint cross = s.ToWidget({text->GetLocationX(), text->GetLocationY()});
      ASSERT_TRUE(found.contains(area)) << "the string is not over the stretch";
      int differing = 0;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
          if (std::abs(x - cross.x()) > 1 && std::abs(y - cross.y()) > 1 && floating.pixel(x, y) != bare.pixel(x, y))
            ++differing;
      EXPECT_GT(differing, 0) << "the floating string cannot be seen in its box";
    }
    const TPoint down{text->GetLocationX(), text->GetLocationY()};
    s.Click(down);
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    ASSERT_NE(s.Board().FindTextById(s.Board().GetLastAddedTextId()), nullptr) << "no string put down";
    ASSERT_TRUE(s.Trigger("Edit", "Undo"));
    EXPECT_EQ(s.Board().FindTextById(s.Board().GetLastAddedTextId()), nullptr) << "the undo left the string";
    EXPECT_TRUE(s.CheckScreen("after the undo"));
    const TBoardCheckReport report = CheckBoard(s.Board());
    EXPECT_TRUE(report.Clean()) << report.Text();
    EXPECT_EQ(s.DifferencesFromOpened(), "");
  }
}

// Each placing tool's shape follows the pointer over the pour, drawn on the top
// overlay (its colour is not the pour's): the arc by its centre and, after the
// centre's click, by its edge, the full circle, the fill, the solid circle, the
// polygon and the string. At each of three steps the pixels in the shape's box
// must not look as the bare pour there, the cross-hair about the cursor aside.
// Escape drops each shape, and the screen and the board end as opened.
TEST(PlaceShapeScenario, EachFloatingShapeShowsOverAPour) {
  TBoardFile file("shapes.Brevan", kToolsBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  ASSERT_TRUE(s.ClickLayerTab("Top Overlay"));
  ASSERT_EQ(s.Board().GetLayerStack().GetCurrentLayerCode(), kTopOverlay);
  using TShapeOf = const TBasePCBShape* (*)(const TImgBrevanFrame&);
  const struct {
    const char* Tool;
    TShapeOf Shape;
    std::vector<TPoint> Clicks;  // taken before the steps
    std::vector<TPoint> Steps;   // the pointer's places, all over open copper
  } tools[] = {
      {"Arc", [](const TImgBrevanFrame& f) -> const TBasePCBShape* { return f.NewArc; }, {},
       {At(20, 21), At(20.5, 21), At(21, 21.5)}},
      {"Arc", [](const TImgBrevanFrame& f) -> const TBasePCBShape* { return f.NewArc; }, {At(20, 21)},
       {At(21.5, 21), At(22, 21), At(22.5, 21)}},
      {"Full Circle", [](const TImgBrevanFrame& f) -> const TBasePCBShape* { return f.NewArc; }, {At(20, 21)},
       {At(21.5, 21), At(22, 21), At(22.5, 21)}},
      {"Fill", [](const TImgBrevanFrame& f) -> const TBasePCBShape* { return f.NewFill; }, {At(17, 18)},
       {At(19, 20), At(20, 21), At(21, 22)}},
      {"Solid Circle", [](const TImgBrevanFrame& f) -> const TBasePCBShape* { return f.NewSolidCircle; },
       {At(20, 21)}, {At(21.5, 21), At(22, 21), At(22.5, 21)}},
      {"Polygon Region", [](const TImgBrevanFrame& f) -> const TBasePCBShape* { return f.NewPolygon; },
       {At(17, 18), At(23, 18)}, {At(20, 22), At(20.5, 23), At(21, 24)}},
      {"String", [](const TImgBrevanFrame& f) -> const TBasePCBShape* { return f.NewText; }, {},
       {At(17, 21), At(17.5, 21), At(18, 21.5)}},
  };
  const auto canvasImage = [&s] {
    return static_cast<platform::QtCanvas&>(s.Frame().WindowCanvas()).Image().copy();
  };
  for (const auto& tool : tools) {
    SCOPED_TRACE(std::string(tool.Tool) + " after " + std::to_string(tool.Clicks.size()) + " clicks");
    ASSERT_TRUE(s.Trigger("Place", tool.Tool));
    // The board as the armed tool shows it, before the shape is first drawn.
    const QImage bare = canvasImage();
    for (const TPoint at : tool.Clicks) s.Click(at);
    for (const TPoint at : tool.Steps) {
      s.MoveTo(at);
      const TBasePCBShape* shape = tool.Shape(s.Frame());
      ASSERT_NE(shape, nullptr);
      const TRect box = shape->GetBox();
      const QRect area = QRect(s.ToWidget({box.Left, box.Top}), s.ToWidget({box.Right, box.Bottom})).normalized();
      ASSERT_GT(area.width(), 4);
      ASSERT_GT(area.height(), 4);
      // The box lies over the pour: the bare picture is the pour's colour there
      // but for the grid's dots. Only pixels of the pour's colour count.
      const QRgb pour = bare.pixel(s.ToWidget(kOnThePour));
      ASSERT_NE(pour, bare.pixel(s.ToWidget(kOffThePour))) << "no poured copper under the shape";
      int unlike = 0, differing = 0;
      const QImage floating = canvasImage();
      const QPoint cross = s.ToWidget(s.Frame().CursorPoint);
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
          if (bare.pixel(x, y) != pour) {
            ++unlike;
            continue;
          }
          if (std::abs(x - cross.x()) > 1 && std::abs(y - cross.y()) > 1 && floating.pixel(x, y) != pour) ++differing;
        }
      ASSERT_LT(unlike * 50, area.width() * area.height()) << "the shape's box is not over the pour";
      EXPECT_GT(differing, 0) << "the floating shape cannot be seen in its box at (" << at.X << ", " << at.Y << ")";
    }
    s.Key(Qt::Key_Escape);
    s.Key(Qt::Key_Escape);
    EXPECT_TRUE(s.CheckScreen(std::string(tool.Tool) + " dropped"));
  }
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  const TBoardCheckReport report = CheckBoard(s.Board());
  EXPECT_TRUE(report.Clean()) << report.Text();
}

// A pour of S round R1 (its pin 1 on no net), R2 of S below it.
constexpr std::string_view kSPourRoundR1 = R"(net S
net GND
part R1 R0603 8 15
pin R1 2 S
part R2 R0603 8 25
pin R2 1 S
pour top S 4 11 12 19
)";

// The pour of S round R1 beside a pour of GND, alone of its net's pours.
const std::string kPourBesideAPourBoard = SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts},
                                                     std::string(kSPourRoundR1) + "pour top GND 18 2 38 28\n");

// The S pour and R1 swept by a band from bare board at `bandFrom`, dragged by
// R1 to `drop` and dropped, Yes to pouring the pour again; every pour poured
// then.
void MoveTheSPourAndPourAgain(TScenario& s, TPoint bandFrom, TPoint drop) {
  s.Drag(bandFrom, At(14, 21), 6);
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedPourOutlineCount(), 1) << "the band took no pour outline";
  for (int i = 0; i < 4; ++i) s.Boxes().Push(platform::MsgResult::Yes);
  s.Drag(At(8, 15), drop, 20);
  s.MoveTo(drop);
  s.Click(drop);
  ASSERT_TRUE(s.WaitForRepour()) << "a pour is still being poured";
  ASSERT_FALSE(s.Boxes().Asked().empty()) << "no question whether to pour again";
  EXPECT_EQ(s.Boxes().Asked().front().Text, "Do you Wanto Rebuild 0 Polygon");
  EXPECT_TRUE(CheckBoard(s.Board()).Clean()) << CheckBoard(s.Board()).Text();
}

// One undo gives the board opened and one redo the board as moved; the undo
// again, the screen and the board are checked.
void ExpectTheMoveUndoneInOneStep(TScenario& s) {
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_EQ(replay.Undos, 1);
  EXPECT_EQ(replay.Redos, 1);
  EXPECT_TRUE(replay.Clean()) << replay.Text();
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  EXPECT_TRUE(s.CheckScreen("after the undo"));
  EXPECT_TRUE(CheckBoard(s.Board()).Clean()) << CheckBoard(s.Board()).Text();
}

// The S pour and R1 swept by a band from bare board, dragged by R1 into the
// GND pour and dropped, Yes to pouring it again: the moved pour lies inside
// the GND pour, which is poured again around it. One undo takes back the move,
// the moved pour's copper and the GND pour's together, and the redo brings all
// three again.
TEST(PlacingToolsScenarioAlone, APourMovedInsideAnotherAndPouredAgainIsUndoneWithTheOther) {
  TBoardFile file("pour-into-pour.Brevan", kPourBesideAPourBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 2);
  const TSmartCopper& gnd = *pours.GetSmartCopper(1);
  ASSERT_GT(gnd.GetSmallCopperCount(), 0);
  ASSERT_TRUE(OnPourCopper(gnd, At(28, 15)));
  ASSERT_NO_FATAL_FAILURE(MoveTheSPourAndPourAgain(s, At(2, 9), At(28, 15)));
  EXPECT_GT(gnd.GetSmallCopperCount(), 0);
  EXPECT_FALSE(OnPourCopper(gnd, At(28, 15))) << "GND copper under the moved pour";
  ExpectTheMoveUndoneInOneStep(s);
}

// The pour of S round R1 and a GND pour inside a wide pour of S, which is
// poured round the GND pour (and round R1's pad of no net).
const std::string kPourInsideAPourBoard =
    SmallBoard({kR0603Pads, kR0603Courtyard, kR0603Texts},
               std::string(kSPourRoundR1) + "pour top GND 18 6 34 24\npour top S 2 2 38 28\n");

// The S pour and R1 moved into the GND pour as above: the moved pour, poured
// on a worker, clears the GND pour, which is queued; poured in its turn, the
// GND pour clears the wide S pour it lies in, which is poured again round it
// (over R1's pad of no net, moved away). One undo takes back the move and the
// copper of all three pours, one redo brings them again.
TEST(PlacingToolsScenarioAlone, AQueuedPourThatClearsAnotherIsUndoneWithTheMove) {
  TBoardFile file("pour-queue.Brevan", kPourInsideAPourBoard);
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  ASSERT_EQ(pours.GetSmartCopperCount(), 3);
  for (std::int32_t i = 0; i < 3; ++i) ASSERT_GT(pours.GetSmartCopper(i)->GetSmallCopperCount(), 0) << i;
  const TSmartCopper& wide = *pours.GetSmartCopper(2);
  const TPoint r1Pin1 = At(7.175, 15);
  ASSERT_FALSE(OnPourCopper(wide, r1Pin1)) << "wide S copper on R1's pad of no net";
  ASSERT_NO_FATAL_FAILURE(MoveTheSPourAndPourAgain(s, At(1, 9), At(26, 15)));
  EXPECT_TRUE(OnPourCopper(wide, r1Pin1)) << "the wide S pour was not poured again";
  ExpectTheMoveUndoneInOneStep(s);
  EXPECT_FALSE(OnPourCopper(wide, r1Pin1)) << "wide S copper on R1's pad of no net";
}

// Place > Smart Polygon Copper on the top layer, corners clicked over the GND
// pour of that layer: the leg fixed by the clicks and the legs following the
// pointer show over the pour (they were drawn in the layer's colour, the
// pour's, and could not be seen); their pixels differ from the pour's beside
// them. Backspace takes the fixed leg back, and the pour shows where it was; a
// right click ends the tool, and the screen is the board again.
TEST_F(PlacingToolsScenario, ThePourOutlineBeingDrawnShowsOverAPourOfItsLayer) {
  TScenario s(Board->Path());
  ASSERT_TRUE(s.Open());
  s.ZoomArea(At(6, 16), At(34, 27));
  s.Key(Qt::Key_Escape);
  s.OnDialog([](QDialog& d) {
    return int(dynamic_cast<TPolygonPourForm*>(&d) != nullptr ? QDialog::Accepted : QDialog::Rejected);
  });
  ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
  ASSERT_NE(s.Frame().GetPlaceTool(), 0);
  const TPoint first = At(8, 18), second = At(25, 18), pointer = At(25, 25.5);
  s.Click(first);
  s.MoveTo(second);
  s.Click(second);
  for (int i = 1; i <= 8; ++i) s.MoveTo(At(25, 18 + 7.5 * i / 8));
  TScenario::ProcessEvents();
  const QImage shown = s.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb bare = shown.pixel(s.ToWidget(At(20, 12)));
  const struct {
    const char* Name;
    TPoint From, To;  // along the leg
    double Dx, Dy;    // from a point of the leg to the pour beside it
  } legs[] = {{"the fixed leg", At(11, 18), At(22, 18), 0, 1}, {"the leg to the pointer", At(25, 20), At(25, 24), 1, 0}};
  for (const auto& leg : legs) {
    SCOPED_TRACE(leg.Name);
    int onLeg = 0, likeThePour = 0;
    for (int i = 0; i <= 10; ++i) {
      const TPoint p{leg.From.X + (leg.To.X - leg.From.X) * i / 10, leg.From.Y + (leg.To.Y - leg.From.Y) * i / 10};
      const TPoint b{p.X + MmPoint(leg.Dx, 0).X - MmPoint(0, 0).X, p.Y + MmPoint(0, leg.Dy).Y - MmPoint(0, 0).Y};
      const QPoint at = s.ToWidget(p), beside = s.ToWidget(b);
      ASSERT_TRUE(shown.rect().contains(at) && shown.rect().contains(beside));
      const QRgb pour = shown.pixel(beside);
      ASSERT_NE(pour, bare) << "no poured copper beside the leg";
      ++onLeg;
      likeThePour += shown.pixel(at) == pour;
    }
    EXPECT_EQ(likeThePour, 0) << likeThePour << " of " << onLeg << " pixels of the leg look like the pour";
  }
  // Backspace takes the fixed leg back: the pour shows where it was.
  ASSERT_EQ(s.Frame().OutlineBuilder->GetLineCount(), 1);
  s.Key(Qt::Key_Backspace);
  EXPECT_EQ(s.Frame().OutlineBuilder->GetLineCount(), 0) << "Backspace did not take the leg back";
  for (int i = 1; i <= 8; ++i) s.MoveTo(At(25 - 17.0 * i / 8, 25.5));
  TScenario::ProcessEvents();
  const QImage after = s.Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
  int unlikeThePour = 0;
  for (double x = 11; x <= 22; x += 1)
    for (int dy = -2; dy <= 2; ++dy)
      unlikeThePour += after.pixel(s.ToWidget(At(x, 18)) + QPoint(0, dy)) != after.pixel(s.ToWidget(At(x, 19)));
  EXPECT_EQ(unlikeThePour, 0) << unlikeThePour << " pixels where the leg taken back was differ from the pour";
  s.Click(pointer, Qt::RightButton);
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(s.Frame().GetPlaceTool(), 0);
  EXPECT_TRUE(s.Boxes().Asked().empty());
  EXPECT_TRUE(s.CheckScreen("the outline discarded"));
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  ExpectClean(s);
}

}  // namespace
}  // namespace board::testing
