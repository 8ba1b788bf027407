// Many components moved at once, as a user moves them: a band drawn from empty
// ground round part of a grid of parts, one of the picked parts dragged, and the
// move taken back and brought again through the Edit menu. The board after each
// step is compared whole with the board as opened or as moved.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRect>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/dialogs/PolygonPourDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/shell/BrevanImgForm.h"
#include "board/editor/shell/MainForm.h"
#include "board/editor/testing/BoardChecker.h"
#include "board/editor/testing/Scenario.h"
#include "board/editor/testing/ScenarioBoards.h"
#include "board/editor/testing/TestBoards.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/DealSmartCopper.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/pour/BoardSystem.h"
#include "board/model/pour/RunSmartCopper.h"
#include "board/model/pour/SmartCopper.h"
#include "board/model/pour/SmartCopperSystem.h"
#include "board/model/shapes/BoardOutLine.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/tracks/SigFly.h"
#include "board/model/tracks/Track.h"
#include "platform/qt/QtMessageBox.h"
#include "platform/qt/testing/ScreenCheck.h"

namespace board::testing {
namespace {

// The program's own question box answered with a mouse click on `answer`, its
// text kept in `asked`; any other dialog, or a box without that button, is
// rejected.
int ClickAnswer(QDialog& dialog, QMessageBox::StandardButton answer, std::vector<std::string>& asked) {
  auto* box = qobject_cast<QMessageBox*>(&dialog);
  QAbstractButton* choice = box != nullptr ? box->button(answer) : nullptr;
  if (choice == nullptr) return int(QDialog::Rejected);
  asked.push_back(box->text().toStdString());
  QTest::mouseClick(choice, Qt::LeftButton, Qt::NoModifier, choice->rect().center());
  return dialog.result();
}

constexpr int kManyColumns = 12;
constexpr int kManyRows = 6;
constexpr double kManyShiftMm = 75;
constexpr double kManyFlipY = 45;  // the outline is 0 0 150 45

double ManyColumnX(int c) { return 4 + 6 * c; }
double ManyRowY(int r) { return 4 + 5 * r; }
std::string ManyRef(int c, int r) { return "R" + std::to_string(r * kManyColumns + c + 1); }

// A grid of resistors: pad 1 of every part on GND (72 pads, joined only by
// flying lines), pad 2 of parts of columns 2k and 2k + 1 on a net of their own,
// routed in three segments over the pads in the first three rows and left to
// route in the others.
std::string ManyPartsBoard() {
  const std::string_view field = kRouteFieldBoard;
  const std::size_t from = field.find("footprint R0603");
  const std::size_t to = field.find("end\n", from) + 4;
  std::ostringstream d;
  d << "synth-board 1\noutline 0 0 150 45\n"
    << kSmallBoardRules
    << field.substr(from, to - from) << "net GND\n";
  for (int r = 0; r < kManyRows; ++r)
    for (int c = 0; c < kManyColumns; c += 2) d << "net P" << c << "_" << r << "\n";
  for (int r = 0; r < kManyRows; ++r)
    for (int c = 0; c < kManyColumns; ++c) {
      const std::string ref = ManyRef(c, r);
      const std::string net = "P" + std::to_string(c - c % 2) + "_" + std::to_string(r);
      d << "part " << ref << " R0603 " << ManyColumnX(c) << " " << ManyRowY(r) << "\n"
        << "pin " << ref << " 1 GND\n"
        << "pin " << ref << " 2 " << net << "\n";
    }
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < kManyColumns; c += 2) {
      const double x1 = ManyColumnX(c) + 0.825, x2 = ManyColumnX(c + 1) + 0.825, y = ManyRowY(r), up = y + 2;
      const std::string net = "P" + std::to_string(c) + "_" + std::to_string(r);
      d << "seg " << x1 << " " << y << " " << x1 << " " << up << " top 0.25 " << net << "\n"
        << "seg " << x1 << " " << up << " " << x2 << " " << up << " top 0.25 " << net << "\n"
        << "seg " << x2 << " " << up << " " << x2 << " " << y << " top 0.25 " << net << "\n";
    }
  return d.str();
}

// Every connection that is only a flying line runs from its start pad to its
// end pad as they stand now; returns how many there are, or -1 after a failure.
int FlyingConnectionsOnTheirPads(TBrevanDatabase& board) {
  int count = 0;
  const TNetClass& nets = *board.GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n) {
    const TSingleNet& net = *nets.GetNet(n);
    for (std::int32_t t = 0; t < net.GetTrackCount(); ++t) {
      const TTrack& track = *net.GetTrack(t);
      if (track.GetFlyCount() != 1 || track.GetFigCount() != 1 || track.GetStartPad() == nullptr ||
          track.GetEndPad() == nullptr)
        continue;
      const TSigFly& fly = *track.GetFly(0);
      const TPoint a = track.GetStartPad()->GetPosition(), b = track.GetEndPad()->GetPosition();
      const bool onPads = (fly.GetStartPoint() == a && fly.GetEndPoint() == b) ||
                          (fly.GetStartPoint() == b && fly.GetEndPoint() == a);
      EXPECT_TRUE(onPads) << net.GetName() << " connection " << track.GetTrackID() << " runs off its pads";
      if (!onPads) return -1;
      ++count;
    }
  }
  return count;
}

std::map<std::string, TPoint> ManyPartPlaces(TBrevanDatabase& board) {
  std::map<std::string, TPoint> places;
  const TPCBComponentClass& parts = *board.GetComponentSystem().FindClassByID(0);
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i)
    if (parts.GetComponent(i)->GetID() != 0)
      places.insert_or_assign(std::string(parts.GetComponent(i)->GetDesignator().GetText()),
                              parts.GetComponent(i)->GetPosition());
  return places;
}

// Opens the grid, draws a band round columns 0 to `columns` - 1 from empty
// ground, drags one of the picked parts and drops it; then Undo and Redo
// through the Edit menu, the board compared whole after each.
void MoveABandOfColumns(const std::string& name, int columns) {
  TBoardFile file(name, ManyPartsBoard());
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const auto at = [](double x, double y) { return MmPoint(x, y, kManyFlipY); };
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  for (int r = 0; r < kManyRows; ++r)
    for (int c = 0; c < kManyColumns; ++c) ASSERT_TRUE(opened.contains(ManyRef(c, r))) << ManyRef(c, r);
  ASSERT_GT(FlyingConnectionsOnTheirPads(s.Board()), kManyRows * kManyColumns / 2);

  // Between the last column taken and the next one.
  s.Drag(at(1.5, 1.5), at(ManyColumnX(columns - 1) + 3, 43), 4);
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), columns * kManyRows);
  // A drag from a picked part lifts the picks: they follow the mouse from
  // their reference point until a click puts them down.
  const TPoint grip = opened.at(ManyRef(1, 1));
  const TPoint shift = {at(kManyShiftMm, 0).X - at(0, 0).X, 0};
  const TPoint drop = {grip.X + shift.X, grip.Y};
  s.Drag(grip, drop, 10);
  s.MoveTo(drop);
  s.Click(drop);
  EXPECT_EQ(s.UnansweredDialogs(), 0);

  // The picked parts moved by one offset, most of the way the mouse went; the others stayed.
  const std::map<std::string, TPoint> moved = ManyPartPlaces(s.Board());
  const TPoint offset = {moved.at(ManyRef(1, 1)).X - grip.X, moved.at(ManyRef(1, 1)).Y - grip.Y};
  EXPECT_GT(offset.X, shift.X / 2) << "the picks did not go with the mouse";
  for (int r = 0; r < kManyRows; ++r)
    for (int c = 0; c < kManyColumns; ++c) {
      const std::string ref = ManyRef(c, r);
      const TPoint was = opened.at(ref);
      const TPoint want = c < columns ? TPoint{was.X + offset.X, was.Y + offset.Y} : was;
      EXPECT_EQ(moved.at(ref), want) << ref;
    }
  EXPECT_GT(FlyingConnectionsOnTheirPads(s.Board()), kManyRows * kManyColumns / 2);

  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_EQ(replay.Undos, 1);
  EXPECT_EQ(replay.Redos, 1);
  EXPECT_TRUE(replay.Clean()) << replay.Text();
  EXPECT_EQ(ManyPartPlaces(s.Board()), moved);
  EXPECT_GT(FlyingConnectionsOnTheirPads(s.Board()), kManyRows * kManyColumns / 2);
  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened);
  EXPECT_GT(FlyingConnectionsOnTheirPads(s.Board()), kManyRows * kManyColumns / 2);
}

// A block dragged stays lifted after the release, following the pointer until
// a click puts it down. View > Refresh meanwhile draws the board again and the
// block over it as the screen showed it before (the refresh wiped the block off
// the screen while it still moved); the click then drops it where it was shown.
TEST(MoveManyScenario, ARefreshWhileABlockFollowsThePointerKeepsTheBlockShown) {
  TBoardFile file("move-refresh.Brevan", ManyPartsBoard());
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const auto at = [](double x, double y) { return MmPoint(x, y, kManyFlipY); };
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  s.Drag(at(1.5, 1.5), at(ManyColumnX(3) + 3, 43), 4);
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedComponentCount(), 4 * kManyRows);
  const TPoint grip = opened.at(ManyRef(1, 1));
  // Beside the grid, where the board is empty.
  const TPoint drop{grip.X + at(110, 0).X - at(0, 0).X, grip.Y};
  s.Drag(grip, drop, 10);
  s.MoveTo(drop);
  ASSERT_TRUE(s.BlockFollowingThePointer());

  const QImage lifted = platform::testing::GrabShown(s.Canvas());
  ASSERT_TRUE(s.Trigger("View", "Refresh"));
  ASSERT_TRUE(s.BlockFollowingThePointer());
  const QImage refreshed = platform::testing::GrabShown(s.Canvas());
  // The cross-hair is drawn again with the next pointer move.
  std::vector<QRect> crossHair = platform::testing::CrossHairBands(s.ToWidget(drop), lifted.size());
  crossHair.push_back(QRect(s.ToWidget(drop) - QPoint(16, 16), QSize(33, 33)));
  const platform::testing::ScreenDifference refresh = platform::testing::ComparePictures(lifted, refreshed, crossHair);
  EXPECT_TRUE(refresh.Equal()) << "View > Refresh changed the lifted block's picture: " << refresh.Text();

  s.Click(drop);
  const std::map<std::string, TPoint> moved = ManyPartPlaces(s.Board());
  const TPoint offset{moved.at(ManyRef(1, 1)).X - grip.X, moved.at(ManyRef(1, 1)).Y - grip.Y};
  EXPECT_GT(offset.X, (drop.X - grip.X) / 2) << "the block did not go with the pointer";
  for (int r = 0; r < kManyRows; ++r)
    for (int c = 0; c < kManyColumns; ++c) {
      const TPoint was = opened.at(ManyRef(c, r));
      const TPoint want = c < 4 ? TPoint{was.X + offset.X, was.Y + offset.Y} : was;
      EXPECT_EQ(moved.at(ManyRef(c, r)), want) << ManyRef(c, r);
    }
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_EQ(replay.Undos, 1);
  EXPECT_TRUE(replay.Clean()) << replay.Text();
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
}

// The band takes whole pairs: every routed connection moves with both its
// parts, and the connections left to route (GND's among them) follow the
// parts that moved.
TEST(MoveManyScenario, ABandOfComponentsDraggedIsUndoneAndRedoneWhole) {
  MoveABandOfColumns("move-many.Brevan", 4);
}

// The band cuts the routed pairs of columns 4 and 5: the first segment of
// each, inside the band, goes with the parts and the checker changes it
// where the move put it. (Undo gave each of those connections back as one
// flying line, and Redo then failed.)
TEST(MoveManyScenario, ABandThatCutsRoutedConnectionsIsUndoneAndRedoneWhole) {
  MoveABandOfColumns("move-many-cut.Brevan", 5);
}

// The 1,000-part board opened in a scenario of its own; nil, the failure
// recorded, when it is not.
std::unique_ptr<TScenario> OpenSynth1000() {
  std::string error;
  const std::string& file = Synth1000BoardFile(error);
  EXPECT_FALSE(file.empty()) << error;
  if (file.empty()) return nullptr;
  auto s = std::make_unique<TScenario>(file);
  EXPECT_TRUE(s->Open());
  return s->Open() ? std::move(s) : nullptr;
}

// One notch out from the fit, so that the margin beside the board shows all
// round, then a band from halfway between the lower left corner of the board
// and its pours and the canvas's to halfway between the upper right ones: it
// takes the whole board, the pours' outlines included (a pour moved partly off
// the board too). The board's box in `board`; false when the margin does not
// show. `beforeRelease` runs with the button still held.
bool SweepRoundTheBoard(TScenario& s, TRect& board, const std::function<void()>& beforeRelease = {}) {
  if (!s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(board)) return false;
  s.Wheel({(board.Left + board.Right) / 2, (board.Top + board.Bottom) / 2}, -120);
  TPoint lowest{std::min(board.Left, board.Right), std::min(board.Top, board.Bottom)};
  TPoint highest{std::max(board.Left, board.Right), std::max(board.Top, board.Bottom)};
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TRect b{};
    if (!pours.GetSmartCopper(i)->GetOutLine()->GetBoundRect(b)) continue;
    lowest = {std::min({lowest.X, b.Left, b.Right}), std::min({lowest.Y, b.Top, b.Bottom})};
    highest = {std::max({highest.X, b.Left, b.Right}), std::max({highest.Y, b.Top, b.Bottom})};
  }
  const QRect canvas = s.Canvas().rect();
  const QPoint low = s.ToWidget(lowest);
  const QPoint high = s.ToWidget(highest);
  const TPoint from = s.ToBoard({(low.x() + canvas.left()) / 2, (low.y() + canvas.bottom()) / 2});
  const TPoint to = s.ToBoard({(high.x() + canvas.right()) / 2, (high.y() + canvas.top()) / 2});
  if (from.X >= lowest.X || from.Y >= lowest.Y || to.X <= highest.X || to.Y <= highest.Y) return false;
  if (!beforeRelease) {
    s.Drag(from, to, 12);
    return true;
  }
  s.MoveTo(from);
  s.Press(from);
  for (int i = 1; i <= 12; ++i)
    s.MoveTo({static_cast<std::int32_t>(from.X + (std::int64_t{to.X} - from.X) * i / 12),
              static_cast<std::int32_t>(from.Y + (std::int64_t{to.Y} - from.Y) * i / 12)});
  beforeRelease();
  s.Release(to);
  return true;
}

// The part of `places` nearest the middle of the box `board`.
std::string PartNearTheMiddle(const std::map<std::string, TPoint>& places, const TRect& board) {
  const TPoint middle{static_cast<std::int32_t>((std::int64_t{board.Left} + board.Right) / 2),
                      static_cast<std::int32_t>((std::int64_t{board.Top} + board.Bottom) / 2)};
  std::string name;
  std::int64_t best = -1;
  for (const auto& [ref, at] : places) {
    const std::int64_t d = std::abs(std::int64_t{at.X} - middle.X) + std::abs(std::int64_t{at.Y} - middle.Y);
    if (best < 0 || d < best) {
      best = d;
      name = ref;
    }
  }
  return name;
}

// A block of the 1,000-part board moved as a user moves it there: a band drawn
// from the margin beside the board round the whole of it (it takes the pours'
// outlines too), a press on one of its parts, a drag in many small steps, the
// drop, the answer to the question whether to pour again (for each of the two
// pours; Yes pours them at once, one after the other), and Ctrl+Z. The block
// goes with the pointer from where it was pressed, the view stays where it
// was, and the undo gives back the board as it was opened, its pours
// included. (The move took the pour outline's first corner for the point the
// pointer held: the view jumped to the board's corner, the pointer was put
// there, and after the undo the pour outline stayed shifted.)
void MoveTheWholeSweptBoard(platform::MsgResult answer) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  TRect board{};
  ASSERT_TRUE(SweepRoundTheBoard(s, board));
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_GT(held.GetSelectedPourOutlineCount(), 0) << "the band did not take a pour's outline";
  const auto swept = static_cast<std::size_t>(held.GetSelectedPourOutlineCount());
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  ASSERT_EQ(held.GetSelectedComponentCount(), static_cast<std::int32_t>(opened.size()));

  // A part near the middle, pressed off its reference point.
  const std::string name = PartNearTheMiddle(opened, board);
  // Two notches in about the part, as a user comes closer to press on it:
  // the board's corners leave the view.
  s.Wheel(opened.at(name), 120);
  s.Wheel(opened.at(name), 120);
  ASSERT_FALSE(s.InView({std::min(board.Left, board.Right), std::min(board.Top, board.Bottom)}));
  const std::int32_t px = s.UnitsPerPixel();
  const TPoint grip{opened.at(name).X + px, opened.at(name).Y + px};
  const std::int32_t viewLeft = s.Frame().ViewLeft, viewTop = s.Frame().ViewTop;
  const TPoint shift{bench::MmToUnits(6), bench::MmToUnits(4)};
  const TPoint drop{grip.X + shift.X, grip.Y + shift.Y};
  ASSERT_TRUE(s.InView(drop));
  for (int i = 0; i < 8; ++i) s.Boxes().Push(answer);
  s.Drag(grip, drop, 40);
  EXPECT_EQ(s.Frame().ViewLeft, viewLeft) << "the view moved when the block was lifted";
  EXPECT_EQ(s.Frame().ViewTop, viewTop) << "the view moved when the block was lifted";
  s.MoveTo(drop);
  s.Click(drop);
  EXPECT_EQ(s.Frame().ViewLeft, viewLeft) << "the view moved at the drop";
  ASSERT_FALSE(s.Boxes().Asked().empty()) << "no question whether to pour again";
  EXPECT_EQ(s.Boxes().Asked().back().Text, "Do you Wanto Rebuild 0 Polygon");
  // One question for each pour the drop moved (the board's two pours, one a
  // layer), whatever the answers.
  EXPECT_EQ(s.Boxes().Asked().size(), swept) << "a pour was asked about more than once";

  // Every part went by the pointer's way, to the snap grid.
  const std::map<std::string, TPoint> moved = ManyPartPlaces(s.Board());
  const TPoint offset{moved.at(name).X - opened.at(name).X, moved.at(name).Y - opened.at(name).Y};
  const std::int32_t grid = std::max(s.Board().GetBoardOption().GetSnapX(), s.Board().GetBoardOption().GetSnapY());
  EXPECT_LE(std::abs(offset.X - shift.X), grid + 2 * px) << "the block did not follow the pointer from the press";
  EXPECT_LE(std::abs(offset.Y - shift.Y), grid + 2 * px) << "the block did not follow the pointer from the press";
  for (const auto& [ref, at] : opened) EXPECT_EQ(moved.at(ref), (TPoint{at.X + offset.X, at.Y + offset.Y})) << ref;
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(s.Frame().GetRepourCommits(), answer == platform::MsgResult::Yes ? 2 : 0);

  s.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened);
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
}

TEST(MoveManyScenario, ABlockSweptWithItsPoursFollowsThePressAndIsUndoneWhole) {
  MoveTheWholeSweptBoard(platform::MsgResult::No);
}

TEST(MoveManyScenario, ABlockSweptWithItsPoursPouredAgainIsUndoneWhole) {
  MoveTheWholeSweptBoard(platform::MsgResult::Yes);
}

// Place > Smart Polygon Copper on the poured 1,000-part board, its dialog taken
// as it opens, four corners inside the board, a right click, the fill awaited:
// every pour the board was opened with still has copper, and only pours on the
// new pour's layer changed theirs (poured again around it).
TEST(MoveManyScenario, ANewPourInsideTheBoardKeepsEveryOtherPoursCopper) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  TRect board{};
  ASSERT_TRUE(s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(board));
  const std::int32_t left = std::min(board.Left, board.Right), bottom = std::min(board.Top, board.Bottom);
  const std::int64_t width = std::abs(std::int64_t{board.Right} - board.Left);
  const std::int64_t height = std::abs(std::int64_t{board.Top} - board.Bottom);
  TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
  const std::int32_t count = pours.GetSmartCopperCount();
  ASSERT_GT(count, 0);
  std::map<std::int32_t, std::string> opened;  // each pour's copper, by id
  const auto copperOf = [](const TSmartCopper& pour) {
    std::ostringstream text;
    for (std::int32_t i = 0; i < pour.GetSmallCopperCount(); ++i) {
      const TSmallCopper& piece = *pour.GetSmallCopper(i);
      for (std::int32_t k = 0; k < piece.GetLineCount(); ++k) {
        const TPoint p = piece.GetLine(k)->GetStartPoint();
        text << p.X << "," << p.Y << " ";
      }
      text << "| ";
    }
    return text.str();
  };
  for (std::int32_t i = 0; i < count; ++i) {
    const TSmartCopper& pour = *pours.GetSmartCopper(i);
    ASSERT_GT(pour.GetSmallCopperCount(), 0) << "pour " << pour.GetId() << " opened without copper";
    opened[pour.GetId()] = copperOf(pour);
  }
  s.OnDialog([](QDialog& d) {
    return int(dynamic_cast<TPolygonPourForm*>(&d) != nullptr ? QDialog::Accepted : QDialog::Rejected);
  });
  ASSERT_TRUE(s.Trigger("Place", "Smart Polygon Copper"));
  const auto at = [&](double x, double y) {
    return TPoint{static_cast<std::int32_t>(left + width * x), static_cast<std::int32_t>(bottom + height * y)};
  };
  const TPoint corners[] = {at(0.3, 0.3), at(0.6, 0.3), at(0.6, 0.7), at(0.3, 0.7)};
  for (const TPoint p : corners) s.Click(p);
  s.Click(corners[3], Qt::RightButton);
  ASSERT_TRUE(s.WaitForRepour(240)) << "a pour is still being poured";
  ASSERT_EQ(pours.GetSmartCopperCount(), count + 1) << "the pour was not added";
  const TSmartCopper& added = *pours.GetSmartCopper(count);
  EXPECT_GT(added.GetSmallCopperCount(), 0) << "the new pour was not poured";
  for (const auto& [id, copper] : opened) {
    const TSmartCopper* pour = pours.FindSmartCopperById(id);
    ASSERT_NE(pour, nullptr) << "pour " << id << " is gone";
    EXPECT_GT(pour->GetSmallCopperCount(), 0) << "pour " << id << " lost its copper";
    if (pour->GetLayer() != added.GetLayer()) EXPECT_EQ(copperOf(*pour), copper) << "pour " << id << " changed";
  }
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the pour"));
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// Two parts on a poured board whose outline stands off the origin, so that the
// view shows a margin on every side.
std::string PourDropBoard() {
  std::string description = "synth-board 1\noutline 10 10 50 40\n";
  description += std::string(kSmallBoardRules) + "footprint R0603\n" + std::string(kR0603Pads) +
                 std::string(kR0603Silk) + std::string(kR0603Fab) + "end\n" + R"(net S
net GND
part R1 R0603 20 25
pin R1 2 S
part R2 R0603 40 25
pin R2 1 S
pour top GND 10.5 10.5 49.5 39.5
)";
  return description;
}

// The whole board swept (its pour's outline with it) and dragged by R1: outside
// the board the move draws nothing, and the screen there stays what a fresh
// redraw shows at every step. The parts' texts stand at the origin: the swept
// parts drew their texts' dotted leaders from there, and the lift's erase left
// them across the margin.
TEST(MoveManyScenario, ASweptBoardDraggedDrawsNothingOutsideTheBoard) {
  TBoardFile file("pour-drag.Brevan", PourDropBoard());
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TRect board{};
  ASSERT_TRUE(SweepRoundTheBoard(s, board));
  for (int i = 0; i < 4; ++i) s.Boxes().Push(platform::MsgResult::No);
  s.Drag(MmPoint(20, 25, 50), MmPoint(24, 22, 50), 40);
  s.Key(Qt::Key_Escape);
}

// The question whether to pour a dropped pour again, asked as the program asks
// it (a modal box), answers a click on its No button: it comes up once the
// drop's press has been handled, not within it (within the press, the desktop
// gave the box none of the clicks on its buttons). The block and the pour went
// together, the pour kept its copper, and Ctrl+Z gives the board back whole.
TEST(MoveManyScenario, TheQuestionAfterADroppedPourAnswersAClickOnItsButton) {
  TBoardFile file("pour-drop.Brevan", PourDropBoard());
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TRect board{};
  ASSERT_TRUE(SweepRoundTheBoard(s, board));
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedPourOutlineCount(), 1);
  TSmartCopper& pour = *s.Board().GetSmartCopperSystem().GetSmartCopper(0);
  const std::size_t pieces = pour.GetPieceList().size();
  ASSERT_GT(pieces, 0u);

  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  bool pressHandled = false;
  std::vector<std::string> asked;
  std::vector<bool> askedAfterThePress;
  s.OnDialog([&](QDialog& dialog) {
    const std::size_t before = asked.size();
    const bool handled = pressHandled;
    const int result = ClickAnswer(dialog, QMessageBox::No, asked);
    if (asked.size() > before) askedAfterThePress.push_back(handled);
    return result;
  });
  const TPoint grip = MmPoint(20, 25, 50), drop = MmPoint(24, 22, 50);
  s.Drag(grip, drop, 40);
  s.MoveTo(drop);
  QTest::mousePress(&s.Canvas(), Qt::LeftButton, Qt::NoModifier, s.ToWidget(drop));
  pressHandled = true;
  s.Release(drop);
  EXPECT_EQ(asked, std::vector<std::string>{"Do you Wanto Rebuild 0 Polygon"});
  EXPECT_EQ(askedAfterThePress, std::vector<bool>{true}) << "the question came up within the drop's press";
  EXPECT_FALSE(s.Frame().RepourBusy()) << "the click on No was taken for another answer";
  EXPECT_EQ(pour.GetPieceList().size(), pieces);
  EXPECT_NE(ManyPartPlaces(s.Board()).at("R1"), MmPoint(20, 25, 50)) << "the block did not move";

  s.Key(Qt::Key_Z, Qt::ControlModifier);
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
}

// The same question answered with Escape, pressed once the desktop has given
// the box the keyboard, and sent to the window that has it, as a user's key
// goes: a Yes/No box takes Escape for No. The pour keeps its copper.
TEST(MoveManyScenario, TheQuestionAfterADroppedPourTakesEscapeForNo) {
  TBoardFile file("pour-drop.Brevan", PourDropBoard());
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TRect board{};
  ASSERT_TRUE(SweepRoundTheBoard(s, board));
  TSmartCopper& pour = *s.Board().GetSmartCopperSystem().GetSmartCopper(0);
  const std::size_t pieces = pour.GetPieceList().size();

  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  std::vector<std::string> asked;
  std::string answered;
  s.OnDialog([&](QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) return int(QDialog::Rejected);
    asked.push_back(box->text().toStdString());
    if (!QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }, 5000))
      return int(QDialog::Rejected);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    if (box->clickedButton() != nullptr) answered = box->clickedButton()->text().remove('&').toStdString();
    return dialog.result();
  });
  const TPoint drop = MmPoint(24, 22, 50);
  s.Drag(MmPoint(20, 25, 50), drop, 40);
  s.Click(drop);
  EXPECT_EQ(asked, std::vector<std::string>{"Do you Wanto Rebuild 0 Polygon"});
  EXPECT_EQ(answered, "No");
  EXPECT_FALSE(s.Frame().RepourBusy());
  EXPECT_EQ(pour.GetPieceList().size(), pieces);
}

// Escape after a swept block was dragged deselects all of it, whether the
// block was dropped (the question answered No) or still followed the pointer
// (Escape takes the move back): the parts' pads, which the move takes along
// with their parts and so no longer lists, lose their flags too, and Ctrl+Z
// then leaves nothing drawn selected. (The four pads stayed flagged, drawn in
// the selection colour, through Escape and the undo; a fresh redraw drew them
// so as well.)
TEST(MoveManyScenario, EscapeAfterADraggedBlockDeselectsItsPartsPadsThroughTheUndo) {
  for (const bool dropped : {true, false}) {
    SCOPED_TRACE(dropped ? "dropped" : "following the pointer");
    TBoardFile file("pour-drop.Brevan", PourDropBoard());
    ASSERT_TRUE(file.Ok()) << file.Error();
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    TRect board{};
    ASSERT_TRUE(SweepRoundTheBoard(s, board));
    s.Boxes().Push(platform::MsgResult::No);
    const TPoint drop = MmPoint(24, 22, 50);
    s.Drag(MmPoint(20, 25, 50), drop, 10);
    if (dropped) {
      s.Click(drop);
      ASSERT_EQ(s.Boxes().Asked().size(), 1u);
      ASSERT_NE(ManyPartPlaces(s.Board()).at("R1"), MmPoint(20, 25, 50)) << "the block did not move";
    }
    s.Key(Qt::Key_Escape);
    EXPECT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), 0);
    std::string flags = s.FlagDifferencesFromOpened();
    EXPECT_TRUE(flags.empty()) << "after Escape:\n" << flags;
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    flags = s.FlagDifferencesFromOpened();
    EXPECT_TRUE(flags.empty()) << "after the undo:\n" << flags;
    const std::string differences = s.DifferencesFromOpened();
    EXPECT_TRUE(differences.empty()) << differences;
    const TBoardCheckReport check = CheckBoard(s.Board());
    EXPECT_TRUE(check.Clean()) << check.Text();
  }
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// Every pour's outline, fill outline and copper, as boxes and a count: what
// a move and a pour again change.
std::string PourShapes(TBrevanDatabase& board) {
  std::ostringstream text;
  TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  const auto box = [&](const TRect& b) { text << " " << b.Left << "," << b.Bottom << "," << b.Right << "," << b.Top; };
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper& pour = *pours.GetSmartCopper(i);
    TRect outline{}, fill{}, copper{}, piece{};
    pour.GetOutLine()->GetBoundRect(outline);
    pour.GetPourOutLine()->GetBoundRect(fill);
    bool first = true;
    for (const auto& p : pour.GetPieceList()) {
      if (!p->GetBoundRect(piece)) continue;
      copper = first ? piece
                     : TRect{std::min(copper.Left, piece.Left), std::max(copper.Top, piece.Top),
                             std::max(copper.Right, piece.Right), std::min(copper.Bottom, piece.Bottom)};
      first = false;
    }
    text << "pour " << pour.GetId() << ": outline";
    box(outline);
    text << ", fill outline";
    box(fill);
    text << ", " << pour.GetPieceList().size() << " pieces within";
    box(copper);
    text << "\n";
  }
  return text.str();
}

struct TRepourAnswer {
  platform::MsgResult Answer;
  // Ctrl+Z as soon as the question is answered, while the pour may still be
  // filling on its worker.
  bool UndoAtOnce;
};

// Ctrl+Z, and a pour then filling on its worker awaited: the parts stand where
// `opened` has them, the pours as `pouredAtOpen` has them, and the board is
// the board opened, whole, clean and drawn as a fresh redraw draws it.
void ExpectCtrlZGivesBackTheOpenedBoard(TScenario& s, const std::map<std::string, TPoint>& opened,
                                        const std::string& pouredAtOpen) {
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened);
  EXPECT_EQ(PourShapes(s.Board()), pouredAtOpen);
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the undo"));
}

// A few parts by the lower left corner of the 1,000-part board, swept from the
// margin beside the corner, pressed on, dragged in small steps and dropped;
// the question whether to pour again is answered with a click on the program's
// own box; then Ctrl+Z. The band takes the poured islands that lie wholly
// inside it, and with them the pour they belong to. Whatever the answer, the
// undo gives back the board as it was opened, the pours' outlines, fill
// outlines and copper included, and the redo the board as it was moved.
// (After Yes the pour went again into the moved outline outside the undo:
// Ctrl+Z put the parts back and left the copper poured off the board.)
void MoveAFewPartsOffAPouredBoard(TRepourAnswer row) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  TRect board{};
  ASSERT_TRUE(s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(board));
  const std::int32_t left = std::min(board.Left, board.Right), bottom = std::min(board.Top, board.Bottom);
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  const std::string pouredAtOpen = PourShapes(s.Board());

  // From the margin to 13 mm into the board each way: a corner of a few parts.
  const std::int32_t reach = bench::MmToUnits(13);
  const TPoint from{left - 4 * s.UnitsPerPixel(), bottom - 4 * s.UnitsPerPixel()};
  const TPoint to{left + reach, bottom + reach};
  ASSERT_TRUE(s.InView(from));
  std::vector<std::string> swept;
  for (const auto& [ref, at] : opened)
    if (at.X < to.X && at.Y < to.Y) swept.push_back(ref);
  ASSERT_GE(swept.size(), 2u);
  ASSERT_LE(swept.size(), 12u);
  s.Drag(from, to, 12);
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_GE(held.GetSelectedComponentCount(), 2);
  ASSERT_LE(held.GetSelectedComponentCount(), static_cast<std::int32_t>(swept.size()));
  ASSERT_GT(held.GetSelectedPourPieceCount(), 0) << "the band took no poured island";

  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  const QMessageBox::StandardButton button = row.Answer == platform::MsgResult::Yes ? QMessageBox::Yes : QMessageBox::No;
  std::vector<std::string> asked;
  s.OnDialog([&](QDialog& dialog) { return ClickAnswer(dialog, button, asked); });
  const TPoint grip = opened.at(swept.front());
  const TPoint drop{grip.X + bench::MmToUnits(5), grip.Y + bench::MmToUnits(3)};
  s.Drag(grip, drop, 40);
  s.MoveTo(drop);
  s.Click(drop);
  ASSERT_FALSE(asked.empty()) << "no question whether to pour again";
  for (const std::string& text : asked) EXPECT_EQ(text, "Do you Wanto Rebuild 0 Polygon");
  const std::map<std::string, TPoint> moved = ManyPartPlaces(s.Board());
  EXPECT_NE(moved.at(swept.front()), opened.at(swept.front())) << "the parts did not move";

  if (!row.UndoAtOnce) {
    ASSERT_TRUE(s.WaitForRepour());
    if (row.Answer == platform::MsgResult::Yes)
      EXPECT_EQ(s.Frame().GetRepourCommits(), static_cast<std::int32_t>(asked.size())) << "not poured again";
    const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
    EXPECT_EQ(replay.Undos, 1);
    EXPECT_EQ(replay.Redos, 1);
    EXPECT_TRUE(replay.Clean()) << replay.Text();
    EXPECT_EQ(ManyPartPlaces(s.Board()), moved);
  }

  ExpectCtrlZGivesBackTheOpenedBoard(s, opened, pouredAtOpen);
}

TEST(MoveManyScenario, AFewPartsMovedOffAPouredBoardAndPouredAgainAreUndoneWhole) {
  MoveAFewPartsOffAPouredBoard({platform::MsgResult::Yes, false});
}

TEST(MoveManyScenario, AFewPartsMovedOffAPouredBoardNotPouredAgainAreUndoneWhole) {
  MoveAFewPartsOffAPouredBoard({platform::MsgResult::No, false});
}

// Ctrl+Z at once after Yes: the pour filling on its worker is finished first,
// and then taken back with the move.
TEST(MoveManyScenario, AFewPartsMovedOffAPouredBoardAreUndoneWholeWhileThePourFills) {
  MoveAFewPartsOffAPouredBoard({platform::MsgResult::Yes, true});
}

// The pour's pieces are drawn from what the last redraw kept of them while
// nothing they are made from changed: a piece poured again, given back by
// Undo, brought again by Redo and picked must each time show as View > Refresh
// draws it afresh (every step compares the screen with it). The whole board
// is swept and dragged by R1, the pour poured again at the drop.
TEST(MoveManyScenario, APourPouredAgainUndoneRedoneAndPickedIsDrawnAsARefreshDrawsIt) {
  TBoardFile file("pour-kept.Brevan", PourDropBoard());
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TRect board{};
  ASSERT_TRUE(SweepRoundTheBoard(s, board));
  ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedPourOutlineCount(), 1);
  const std::string opened = PourShapes(s.Board());
  for (int i = 0; i < 4; ++i) s.Boxes().Push(platform::MsgResult::Yes);
  const TPoint grip = MmPoint(20, 25, 50), drop = MmPoint(24, 22, 50);
  s.Drag(grip, drop, 40);
  s.MoveTo(drop);
  s.Click(drop);
  ASSERT_TRUE(s.WaitForRepour()) << "the pour is still being poured";
  ASSERT_EQ(s.Frame().GetRepourCommits(), 1) << "the pour was not poured again";
  const std::string poured = PourShapes(s.Board());
  ASSERT_NE(poured, opened);
  EXPECT_TRUE(s.CheckScreen("poured again"));

  ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(PourShapes(s.Board()), opened);
  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(PourShapes(s.Board()), poured);

  // A click on the copper above the parts, away from the pour's outline, picks a piece.
  s.Click(MmPoint(34, 30, 50));
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetSelectedPourPieceCount(), 1) << "the click picked no piece";
  EXPECT_TRUE(s.CheckScreen("a piece picked"));
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
}

// The grid a drag of `held` snaps to: the component grid for parts alone, the
// snap grid otherwise.
TPoint DragGrid(TBrevanDatabase& board, const TBrevanSelection& held) {
  const TPCBBoardOption& option = board.GetBoardOption();
  const bool partsOnly = held.GetObjectCount() == held.GetSelectedComponentCount();
  return {partsOnly ? option.GetComponentX() : option.GetSnapX(),
          partsOnly ? option.GetComponentY() : option.GetSnapY()};
}

// The pointer's way from `from` to `to`: each point read as the window reads
// its pixel and carried onto `grid` toward the board's origin.
TPoint PointerWayOnGrid(TScenario& s, TPoint from, TPoint to, TPoint grid) {
  const TPoint origin = s.Board().GetOrigin();
  const auto onGrid = [&](TPoint at) {
    const TPoint p = s.ToBoard(s.ToWidget(at));
    return TPoint{static_cast<std::int32_t>(origin.X + grid.X * ((std::int64_t{p.X} - origin.X) / grid.X)),
                  static_cast<std::int32_t>(origin.Y + grid.Y * ((std::int64_t{p.Y} - origin.Y) / grid.Y))};
  };
  return {onGrid(to).X - onGrid(from).X, onGrid(to).Y - onGrid(from).Y};
}

// A pour inside the board between its two parts, clear of them and of the
// board's edges; with `bothSides` the same pour on the bottom too, so that a
// click on their outline picks both.
std::string LonePourBoard(bool bothSides) {
  std::string description = PourDropBoard();
  const std::string was = "pour top GND 10.5 10.5 49.5 39.5";
  description.replace(description.find(was), was.size(), "pour top GND 25 15 35 35");
  if (bothSides) description += "pour bottom GND 25 15 35 35\n";
  return description;
}

struct TLonePourMove {
  enum TPick { Click, Sweep, FromList } Pick;  // a click on its edge, a band round it, or the pick list's pour line
  bool PopupMove;                               // the popup's Move and a click, else a drag by its edge
  platform::MsgResult Answer;
};

// The dialogs' handler of a move: the list of picked objects (counted in
// `lists`) takes its first line of kind `line`, or is left with Escape when it
// has none; the question whether to pour again, its text kept in `asked`, is
// answered with a click on `answer` on the program's own box.
TScenario::TDialogHandler TakeLineAndAnswer(TFormChooseDialog::TKind line, QMessageBox::StandardButton answer,
                                            std::vector<std::string>& asked, int& lists) {
  return [line, answer, &asked, &lists](QDialog& dialog) {
    if (auto* list = dynamic_cast<TFormChooseDialog*>(&dialog)) {
      ++lists;
      for (std::size_t k = 0; k < list->Entries().size(); ++k)
        if (list->Entries()[k].Kind == line) {
          list->SelectedListBoxClick(static_cast<int>(k));
          return int(QDialog::Accepted);
        }
      return int(QDialog::Rejected);
    }
    return ClickAnswer(dialog, answer, asked);
  };
}

// A pour's outline picked alone, moved and dropped; the question whether to
// pour again answered with a click on the program's own box. Edit > Undo gives
// back the board as it was opened (the outline, the fill outline and, after
// Yes, the copper poured before), Edit > Redo the board as it was moved.
void MoveALonePourOutline(TLonePourMove row) {
  TBoardFile file("lone-pour.Brevan", LonePourBoard(row.Pick == TLonePourMove::FromList));
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  const std::string pouredAtOpen = PourShapes(s.Board());

  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  const QMessageBox::StandardButton button =
      row.Answer == platform::MsgResult::Yes ? QMessageBox::Yes : QMessageBox::No;
  std::vector<std::string> asked;
  int lists = 0;
  // The pick list takes its first pour line; the question its row's answer.
  s.OnDialog(TakeLineAndAnswer(TFormChooseDialog::TKind::PourOutline, button, asked, lists));
  if (row.Pick == TLonePourMove::Sweep) {
    s.Drag(MmPoint(24, 14, 50), MmPoint(36, 36, 50), 8);
  } else {
    s.Click(MmPoint(25, 28, 50));
    // The list of what the click picked comes up once no second click follows.
    if (row.Pick == TLonePourMove::FromList) s.Pause(600);
  }
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_EQ(held.GetSelectedPourOutlineCount() + held.GetSelectedPourPieceCount(), 1) << "the pour was not picked";
  ASSERT_EQ(held.GetObjectCount(), 1) << "more than the pour was picked";

  const TPoint grip = MmPoint(25, 22, 50), drop = MmPoint(28, 20, 50);
  const TPoint grid = DragGrid(s.Board(), held);
  const auto outlineBoxes = [&s] {
    std::vector<TRect> boxes;
    TSmartCopperSystem& pours = s.Board().GetSmartCopperSystem();
    for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
      TRect b{};
      pours.GetSmartCopper(i)->GetOutLine()->GetBoundRect(b);
      boxes.push_back(b);
    }
    return boxes;
  };
  const std::vector<TRect> boxesAtOpen = outlineBoxes();
  if (row.PopupMove) {
    ASSERT_TRUE(s.PopupChoose(grip, "Move"));
    s.MoveTo(drop);
    s.Click(drop);
  } else {
    s.Drag(grip, drop, 20);
    // The press picked both sides again and the list chose one: the outline
    // lifted from the list follows the pointer until a click puts it down.
    if (s.BlockFollowingThePointer()) s.Click(drop);
  }
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(asked, std::vector<std::string>{"Do you Wanto Rebuild 0 Polygon"});
  EXPECT_EQ(s.Frame().GetRepourCommits(), row.Answer == platform::MsgResult::Yes ? 1 : 0);
  const std::string moved = PourShapes(s.Board());
  ASSERT_NE(moved, pouredAtOpen) << "the pour's outline did not move";
  if (!row.PopupMove) {
    // Dragged by its edge, the outline goes by the pointer's way from the
    // press, on the grid, as a block does; the pour on the other side stays.
    const TPoint way = PointerWayOnGrid(s, grip, drop, grid);
    const std::vector<TRect> boxesMoved = outlineBoxes();
    ASSERT_EQ(boxesMoved.size(), boxesAtOpen.size());
    int movedCount = 0;
    for (std::size_t i = 0; i < boxesMoved.size(); ++i) {
      const TRect &was = boxesAtOpen[i], &now = boxesMoved[i];
      if (now.Left == was.Left && now.Bottom == was.Bottom && now.Right == was.Right && now.Top == was.Top) continue;
      ++movedCount;
      const TPoint offset{now.Left - was.Left, now.Bottom - was.Bottom};
      EXPECT_EQ(offset, way) << "the outline moved " << offset.X << ", " << offset.Y << "; the pointer went " << way.X
                             << ", " << way.Y << " on the grid " << grid.X << ", " << grid.Y;
      EXPECT_EQ(now.Right - now.Left, was.Right - was.Left);
      EXPECT_EQ(now.Top - now.Bottom, was.Top - was.Bottom);
    }
    EXPECT_EQ(movedCount, 1);
  }

  ASSERT_TRUE(s.Trigger("Edit", "Undo")) << "nothing to undo after the move";
  EXPECT_EQ(PourShapes(s.Board()), pouredAtOpen);
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the undo"));

  ASSERT_TRUE(s.Trigger("Edit", "Redo"));
  EXPECT_EQ(PourShapes(s.Board()), moved);
  const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
  EXPECT_EQ(replay.Undos, 1);
  EXPECT_EQ(replay.Redos, 1);
  EXPECT_TRUE(replay.Clean()) << replay.Text();
  EXPECT_EQ(PourShapes(s.Board()), moved);
  EXPECT_TRUE(s.CheckScreen("after the redo"));
}

class LonePourMoveScenario : public ::testing::TestWithParam<TLonePourMove> {};

TEST_P(LonePourMoveScenario, IsUndoneAndRedoneWhole) { MoveALonePourOutline(GetParam()); }

INSTANTIATE_TEST_SUITE_P(MoveManyScenario, LonePourMoveScenario,
                         ::testing::Values(TLonePourMove{TLonePourMove::Click, false, platform::MsgResult::No},
                                           TLonePourMove{TLonePourMove::Click, false, platform::MsgResult::Yes},
                                           TLonePourMove{TLonePourMove::Sweep, false, platform::MsgResult::No},
                                           TLonePourMove{TLonePourMove::Click, true, platform::MsgResult::Yes},
                                           TLonePourMove{TLonePourMove::FromList, false, platform::MsgResult::No},
                                           TLonePourMove{TLonePourMove::FromList, true, platform::MsgResult::Yes}));

// PourDropBoard with the pour's fill outline apart from its outline, inside it
// (as a stored board may hold them): written to the board file's path.
bool WriteFillApartBoard(const TBoardFile& file, std::string& error) {
  bench::TSynthDescription description;
  if (!bench::ReadSynthDescription(PourDropBoard(), description, error)) return false;
  return WriteSynthBoard(description, file.Path(), error, [](auto& db) {
    TPCBBoardOutLine& fill = *db.GetSmartCopperSystem().GetSmartCopper(0)->GetPourOutLine();
    fill.ClearAndFree();
    const TPoint corners[] = {MmPoint(15, 15, 50), MmPoint(45, 15, 50), MmPoint(45, 35, 50), MmPoint(15, 35, 50)};
    for (int i = 0; i < 4; ++i) {
      TBasicLine side;
      side.SetStartPoint(corners[i]);
      side.SetEndPoint(corners[(i + 1) % 4]);
      fill.AddLine(&side);
    }
  });
}

// A pour whose fill outline stands apart from its outline, swept with the
// whole board, dragged by R1 and dropped, the question answered: the move
// carries both outlines, and the fill outline then takes the outline's shape.
// Undo gives both back as they were, and Redo both as moved, whether the pour
// was poured again or not.
TEST(MoveManyScenario, APourMovedWithItsFillOutlineApartIsUndoneToBothOutlines) {
  for (const platform::MsgResult answer : {platform::MsgResult::Yes, platform::MsgResult::No}) {
    SCOPED_TRACE(answer == platform::MsgResult::Yes ? "poured again" : "not poured again");
    TBoardFile file("pour-fill-apart.Brevan", PourDropBoard());
    std::string error;
    ASSERT_TRUE(file.Ok() && WriteFillApartBoard(file, error)) << file.Error() << error;
    TScenario s(file.Path());
    ASSERT_TRUE(s.Open());
    const std::string opened = PourShapes(s.Board());
    TRect outline{}, fill{};
    TSmartCopper& pour = *s.Board().GetSmartCopperSystem().GetSmartCopper(0);
    ASSERT_TRUE(pour.GetOutLine()->GetBoundRect(outline) && pour.GetPourOutLine()->GetBoundRect(fill));
    ASSERT_NE(outline, fill) << "the fill outline is not apart";
    TRect board{};
    ASSERT_TRUE(SweepRoundTheBoard(s, board));
    ASSERT_EQ(s.Frame().GetSelectDatabase()->GetSelectedPourOutlineCount(), 1);
    for (int i = 0; i < 4; ++i) s.Boxes().Push(answer);
    const TPoint grip = MmPoint(20, 25, 50), drop = MmPoint(24, 22, 50);
    s.Drag(grip, drop, 40);
    s.MoveTo(drop);
    s.Click(drop);
    ASSERT_TRUE(s.WaitForRepour());
    ASSERT_FALSE(s.Boxes().Asked().empty()) << "no question whether to pour again";
    const std::string moved = PourShapes(s.Board());
    EXPECT_NE(moved, opened) << "the pour did not move";

    const TScenario::TReplayReport replay = s.UndoAllThenRedoAll();
    EXPECT_EQ(replay.Undos, 1);
    EXPECT_EQ(replay.Redos, 1);
    EXPECT_TRUE(replay.Clean()) << replay.Text();
    EXPECT_EQ(PourShapes(s.Board()), moved);
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(PourShapes(s.Board()), opened);
    EXPECT_EQ(s.DifferencesFromOpened(), "");
    const TBoardCheckReport check = CheckBoard(s.Board());
    EXPECT_TRUE(check.Clean()) << check.Text();
    EXPECT_TRUE(s.CheckScreen("after the undo"));
  }
}

}  // namespace
}  // namespace board::testing


namespace board::testing {
namespace {

// The 1,000-part board at the Fit Board zoom, where flying lines and pours lie
// under almost every point, and a press on the selection dragged in 20 steps:
// the press lands on one object of the selection among others that are not,
// and the drag takes the selection as it is, with no list of what lies under
// the press. A block swept from the margin is pressed on one of its flying
// lines, away from its parts and copper: it goes with the pointer and is put
// down, the question whether to pour again answered No on the program's own
// box. A pad of a part, kept alone from the list of what a click on it picked,
// cannot move without its part: the drag moves nothing and the pad stays
// selected. Either way Ctrl+Z then gives back the board as opened.
struct TPressOnSelection {
  const char* Name;
  bool Block;  // a swept block, else a pad chosen from the list
};

void PrintTo(const TPressOnSelection& row, std::ostream* out) { *out << row.Name; }

class PressOnSelectionScenario : public ::testing::TestWithParam<TPressOnSelection> {};

// Objects of the swept block near `p`, within the pick's reach: its parts'
// bodies and pads, its segments and vias.
bool NearBlockCopperOrPart(const TBrevanSelection& held, TPoint p, std::int32_t reach) {
  for (std::int32_t i = 0; i < held.GetSelectedComponentCount(); ++i) {
    const TPCBComponent& part = *held.GetSelectedComponent(i);
    TRect box{};
    if (part.GetOutlineBox(reach, box) && std::min(box.Left, box.Right) <= p.X &&
        p.X <= std::max(box.Left, box.Right) && std::min(box.Top, box.Bottom) <= p.Y &&
        p.Y <= std::max(box.Top, box.Bottom))
      return true;
    for (std::int32_t k = 0; k < part.GetPadCount(); ++k)
      if (part.GetPad(k)->HitTest(p, reach)) return true;
  }
  for (std::int32_t i = 0; i < held.GetSelectedPadCount(); ++i)
    if (held.GetSelectedPad(i)->HitTest(p, reach)) return true;
  for (std::int32_t i = 0; i < held.GetSelectedTrackSegCount(); ++i)
    if (held.GetSelectedTrackSeg(i)->HitTest(p, reach)) return true;
  for (std::int32_t i = 0; i < held.GetSelectedViaCount(); ++i)
    if (held.GetSelectedVia(i)->HitTest(p, reach)) return true;
  return false;
}

TEST_P(PressOnSelectionScenario, DragsTheSelectionWithoutAList) {
  const TPressOnSelection row = GetParam();
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  TRect board{};
  ASSERT_TRUE(s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(board));
  const std::int32_t left = std::min(board.Left, board.Right), bottom = std::min(board.Top, board.Bottom);
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  const std::string pouredAtOpen = PourShapes(s.Board());
  const std::int32_t reach = s.Board().GetElectricalRange();

  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  int lists = 0;
  std::vector<std::string> asked;
  s.OnDialog(TakeLineAndAnswer(TFormChooseDialog::TKind::Pad, QMessageBox::No, asked, lists));

  TPoint grip{};
  std::vector<std::string> swept;
  if (row.Block) {
    const TPoint to{left + bench::MmToUnits(13), bottom + bench::MmToUnits(13)};
    s.Drag({left - 4 * s.UnitsPerPixel(), bottom - 4 * s.UnitsPerPixel()}, to, 12);
    ASSERT_GE(held.GetSelectedComponentCount(), 2);
    for (std::int32_t i = 0; i < held.GetSelectedComponentCount(); ++i)
      swept.emplace_back(held.GetSelectedComponent(i)->GetDesignator().GetText());
    // A point of one of the block's flying lines, on a pixel, clear of the
    // block's parts and copper by the pick's reach.
    bool found = false;
    for (std::int32_t i = 0; i < held.GetSelectedSigFlyCount() && !found; ++i) {
      TSigFly& fly = *held.GetSelectedSigFly(i);
      const TPoint a = fly.GetStartPoint(), b = fly.GetEndPoint();
      for (int t = 1; t < 16 && !found; ++t) {
        const TPoint p = s.ToBoard(s.ToWidget({static_cast<std::int32_t>(a.X + (std::int64_t{b.X} - a.X) * t / 16),
                                               static_cast<std::int32_t>(a.Y + (std::int64_t{b.Y} - a.Y) * t / 16)}));
        if (fly.IsPointOnFly(p, reach / 2) && !NearBlockCopperOrPart(held, p, reach)) {
          grip = p;
          found = true;
        }
      }
    }
    ASSERT_TRUE(found) << "no flying line of the block clear of its parts";
  } else {
    // Pad 1 of the part nearest the board's middle: the click picks the pad
    // and its part, and the list keeps the pad.
    const TPoint middle{static_cast<std::int32_t>((std::int64_t{board.Left} + board.Right) / 2),
                        static_cast<std::int32_t>((std::int64_t{board.Top} + board.Bottom) / 2)};
    const TPCBComponentClass& parts = *s.Board().GetComponentSystem().FindClassByID(0);
    const TPCBComponent* nearest = nullptr;
    std::int64_t best = -1;
    for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i) {
      const TPCBComponent* part = parts.GetComponent(i);
      if (part->GetID() == 0 || part->GetPadCount() == 0) continue;
      const TPoint at = part->GetPosition();
      const std::int64_t d = std::abs(std::int64_t{at.X} - middle.X) + std::abs(std::int64_t{at.Y} - middle.Y);
      if (best < 0 || d < best) {
        best = d;
        nearest = part;
      }
    }
    ASSERT_NE(nearest, nullptr);
    grip = nearest->GetPad(0)->GetPosition();
    s.Click(grip);
    s.Pause(600);
    ASSERT_EQ(lists, 1) << "the click on the pad did not list its part too";
    ASSERT_EQ(held.GetObjectCount(), 1);
    ASSERT_EQ(held.GetSelectedPadCount(), 1) << "the pad was not kept";
    lists = 0;
  }
  const std::vector<const void*> before = [&] {
    std::vector<const void*> objects;
    for (std::int32_t i = 0; i < held.GetSelectedPadCount(); ++i) objects.push_back(held.GetSelectedPad(i));
    return objects;
  }();

  // Within the part when a pad is pressed; well away when a block is.
  const TPoint shift = row.Block ? TPoint{bench::MmToUnits(5), bench::MmToUnits(3)} : TPoint{bench::MmToUnits(0.6), 0};
  const TPoint drop{grip.X + shift.X, grip.Y + shift.Y};
  s.Drag(grip, drop, 20);
  EXPECT_EQ(lists, 0) << "the press on the selection listed what lies under it";
  if (row.Block) {
    ASSERT_TRUE(s.BlockFollowingThePointer()) << "the block was not lifted by the drag";
    s.MoveTo(drop);
    s.Click(drop);
    EXPECT_EQ(lists, 0);
    ASSERT_FALSE(asked.empty()) << "no question whether to pour again";
    for (const std::string& text : asked) EXPECT_EQ(text, "Do you Wanto Rebuild 0 Polygon");
    const std::map<std::string, TPoint> moved = ManyPartPlaces(s.Board());
    const TPoint offset{moved.at(swept.front()).X - opened.at(swept.front()).X,
                        moved.at(swept.front()).Y - opened.at(swept.front()).Y};
    const std::int32_t grid = std::max(s.Board().GetBoardOption().GetSnapX(), s.Board().GetBoardOption().GetSnapY());
    EXPECT_LE(std::abs(offset.X - shift.X), grid + 2 * s.UnitsPerPixel()) << "the block did not go with the pointer";
    EXPECT_LE(std::abs(offset.Y - shift.Y), grid + 2 * s.UnitsPerPixel()) << "the block did not go with the pointer";
    for (const std::string& ref : swept)
      EXPECT_EQ(moved.at(ref), (TPoint{opened.at(ref).X + offset.X, opened.at(ref).Y + offset.Y})) << ref;
    for (const auto& [ref, at] : opened)
      if (std::find(swept.begin(), swept.end(), ref) == swept.end()) EXPECT_EQ(moved.at(ref), at) << ref;
  } else {
    EXPECT_EQ(held.GetObjectCount(), 1) << "the selection was not kept";
    ASSERT_EQ(held.GetSelectedPadCount(), 1);
    EXPECT_EQ(std::vector<const void*>{held.GetSelectedPad(0)}, before);
    EXPECT_EQ(ManyPartPlaces(s.Board()), opened) << "a part moved with its pad";
  }
  ASSERT_TRUE(s.WaitForRepour());
  ExpectCtrlZGivesBackTheOpenedBoard(s, opened, pouredAtOpen);
}

INSTANTIATE_TEST_SUITE_P(MoveManyScenario, PressOnSelectionScenario,
                         ::testing::Values(TPressOnSelection{"a swept block, pressed on its flying line", true},
                                           TPressOnSelection{"a part's pad kept alone from the list", false}),
                         [](const ::testing::TestParamInfo<TPressOnSelection>& info) {
                           return std::string(info.param.Block ? "SweptBlock" : "PadChosenFromTheList");
                         });

// A band drawn from the margin beyond the board's lower left corner to
// `reachMm` into the board each way; false when the margin does not show.
bool SweepFromTheLowerLeftCorner(TScenario& s, double reachMm) {
  TRect board{};
  if (!s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(board)) return false;
  const std::int32_t left = std::min(board.Left, board.Right), bottom = std::min(board.Top, board.Bottom);
  const TPoint from{left - 4 * s.UnitsPerPixel(), bottom - 4 * s.UnitsPerPixel()};
  if (!s.InView(from)) return false;
  s.Drag(from, {left + bench::MmToUnits(reachMm), bottom + bench::MmToUnits(reachMm)}, 12);
  return true;
}

// A block of the 1,000-part board swept from the margin beyond its lower left
// corner to `ReachMm` into the board each way, pressed on one of its parts,
// dragged 5 x 3 mm and put down, the question whether to pour again answered
// on the program's own box; then Ctrl+Z and Ctrl+Y. The block takes tracks
// that lie wholly inside it: Ctrl+Z gives back the board as opened, every
// track's start and end points with its segments, and Ctrl+Y the board as
// moved. (Undo put the segments of those tracks back and left their start and
// end points where the move had put them.) A row with `Turns` turns the block
// by Space that many steps while it follows the pointer, before it is put down.
// The drag has `Moves` pointer moves with the button held; two are the
// quickest drag that lifts the block (the first move only takes the point the
// drag starts from). Whatever the number, the block dragged stays lifted after
// the release, following the pointer, until the click puts it down, and it
// moved by the pointer's way from the press, to the grid the drag snaps to.
// (The block was measured from the first move's point: it landed short by that
// move, half the way with two moves.)
// After Ctrl+Z every object has the flags it had when the board was opened: the
// ends of the carried tracks are not held (the move's check held the ends of
// the tracks running to a part left behind, and Undo kept them held), the
// texts of the moved parts are not selected (letting go of the block did not
// reach them). A row with `AgainMm` then sweeps that far, taking the part left
// behind at the end of such a track too, and drags the block as before: the
// track goes whole, both its ends with it, and a second Ctrl+Z gives back the
// opened board and its flags.
struct TBlockSweep {
  const char* Name;
  double ReachMm;
  platform::MsgResult Answer;
  int Turns = 0;
  int Moves = 40;
  double AgainMm = 0;
};

void PrintTo(const TBlockSweep& row, std::ostream* out) { *out << row.Name; }

const TTrack* FindTrack(TBrevanDatabase& board, std::int32_t netId, std::int32_t trackId) {
  const TSingleNet* net = board.FindNetById(netId);
  return net != nullptr ? net->FindTrackByID(trackId) : nullptr;
}

// A track's start and end points and its segments' ends, by number.
std::string TrackPoints(const TTrack& t) {
  std::ostringstream text;
  const auto show = [&](TPoint p) { text << " (" << p.X << "," << p.Y << ")"; };
  text << "start";
  show(t.GetStartPoint());
  text << " end";
  show(t.GetEndPoint());
  for (std::int32_t i = 0; i < t.GetSegCount(); ++i) {
    text << "; seg " << t.GetSeg(i)->GetSeqNo();
    show(t.GetSeg(i)->GetStartPoint());
    show(t.GetSeg(i)->GetEndPoint());
  }
  return text.str();
}

// The points TrackPoints gave, each moved by (dx, dy).
std::string MovedTrackPoints(const std::string& points, std::int32_t dx, std::int32_t dy) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t open = points.find('(', at); open != std::string::npos; open = points.find('(', at)) {
    const std::size_t comma = points.find(',', open), close = points.find(')', comma);
    out += points.substr(at, open - at) + "(" + std::to_string(std::stoll(points.substr(open + 1, comma - open - 1)) + dx) +
           "," + std::to_string(std::stoll(points.substr(comma + 1, close - comma - 1)) + dy) + ")";
    at = close + 1;
  }
  return out + points.substr(at);
}

class BlockSweepUndoScenario : public ::testing::TestWithParam<TBlockSweep> {};

TEST_P(BlockSweepUndoScenario, UndoGivesBackEveryTrackAndRedoTheMovedBoard) {
  const TBlockSweep row = GetParam();
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  const std::string pouredAtOpen = PourShapes(s.Board());

  ASSERT_TRUE(SweepFromTheLowerLeftCorner(s, row.ReachMm));
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_GE(held.GetSelectedComponentCount(), 2);
  const std::string grabbed(held.GetSelectedComponent(0)->GetDesignator().GetText());
  // A track the block carries (the band took its segments) from one of its
  // parts to a part it leaves behind.
  std::int32_t trackNet = 0, trackId = 0;
  for (std::int32_t i = 0; i < held.GetSelectedTrackSegCount() && trackNet == 0; ++i) {
    const TTrack* t = FindTrack(s.Board(), held.GetSelectedTrackSeg(i)->GetNetID(),
                                held.GetSelectedTrackSeg(i)->GetTrackID());
    if (t == nullptr || t->GetFlyCount() != 0 ||
        std::any_of(t->Segments().begin(), t->Segments().end(), [](const auto& g) { return g->GetSelected() == 0; }))
      continue;
    const TElecPad* ends[] = {t->GetStartPad(), t->GetEndPad()};
    if (ends[0] == nullptr || ends[1] == nullptr || t->GetSegCount() == 0) continue;
    const auto inBlock = [&](const TElecPad* pad) {
      const TPCBComponent* c = s.Board().GetComponentSystem().AllComponents()->FindComponentByID(pad->GetComponentID());
      return c != nullptr && c->GetSelected() == 1;
    };
    if (inBlock(ends[0]) == inBlock(ends[1])) continue;
    trackNet = t->GetNetID();
    trackId = t->GetTrackID();
  }
  if (row.AgainMm > 0) ASSERT_NE(trackNet, 0) << "the block carries no track to a part it leaves behind";

  platform::QtMessageBox boxes(&s.Form());
  platform::ScopedMessageBoxHandler real(&boxes);
  const QMessageBox::StandardButton button = row.Answer == platform::MsgResult::Yes ? QMessageBox::Yes : QMessageBox::No;
  std::vector<std::string> asked;
  s.OnDialog([&](QDialog& dialog) { return ClickAnswer(dialog, button, asked); });
  const TPoint grip = opened.at(grabbed);
  const TPoint drop{grip.X + bench::MmToUnits(5), grip.Y + bench::MmToUnits(3)};
  const TPoint grid = DragGrid(s.Board(), held);
  ASSERT_GT(grid.X, 0);
  ASSERT_GT(grid.Y, 0);
  const auto dragTheBlock = [&] {
    s.Drag(grip, drop, row.Moves);
    ASSERT_TRUE(s.BlockFollowingThePointer()) << "the block was not lifted, or was put down at the release";
    s.MoveTo(drop);
    for (int i = 0; i < row.Turns; ++i) s.Key(Qt::Key_Space);
    s.Click(drop);
  };
  dragTheBlock();
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_FALSE(asked.empty()) << "no question whether to pour again";
  for (const std::string& text : asked) EXPECT_EQ(text, "Do you Wanto Rebuild 0 Polygon");
  ASSERT_TRUE(s.WaitForRepour());
  const std::map<std::string, TPoint> moved = ManyPartPlaces(s.Board());
  ASSERT_NE(moved.at(grabbed), opened.at(grabbed)) << "the block did not move";
  if (row.Turns == 0) {
    // The pointer's way: from the pixel pressed on to the pixel of the drop,
    // each read as the window reads it and carried onto the grid toward the
    // board's origin.
    const TPoint way = PointerWayOnGrid(s, grip, drop, grid);
    const TPoint offset{moved.at(grabbed).X - grip.X, moved.at(grabbed).Y - grip.Y};
    EXPECT_EQ(offset, way) << "the block moved " << offset.X << ", " << offset.Y << "; the pointer went " << way.X
                           << ", " << way.Y << " on the grid " << grid.X << ", " << grid.Y;
  }
  ASSERT_TRUE(s.KeepBoard("moved"));
  // The block put down among the parts it left beside: what the checker finds
  // on the moved board, Redo must bring back as it was.
  const std::string checkedMoved = CheckBoard(s.Board()).Text();

  s.Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened);
  EXPECT_EQ(PourShapes(s.Board()), pouredAtOpen);
  const std::string undone = s.DifferencesFromOpened();
  EXPECT_TRUE(undone.empty()) << "after Ctrl+Z, against the opened board: " << undone;
  const std::string flagsUndone = s.FlagDifferencesFromOpened();
  EXPECT_TRUE(flagsUndone.empty()) << "after Ctrl+Z, the flags against the opened board's: " << flagsUndone;
  const TBoardCheckReport checkUndone = CheckBoard(s.Board());
  EXPECT_TRUE(checkUndone.Clean()) << checkUndone.Text();
  EXPECT_TRUE(s.CheckScreen("after the undo"));

  if (row.AgainMm > 0) {
    // A wider band takes the part the track runs to as well; the same drag
    // carries the track whole, both its ends with it.
    const TTrack* track = FindTrack(s.Board(), trackNet, trackId);
    ASSERT_NE(track, nullptr);
    const std::string before = TrackPoints(*track);
    ASSERT_TRUE(SweepFromTheLowerLeftCorner(s, row.AgainMm));
    for (const TElecPad* pad : {track->GetStartPad(), track->GetEndPad()})
      ASSERT_EQ(s.Board().GetComponentSystem().AllComponents()->FindComponentByID(pad->GetComponentID())->GetSelected(), 1)
          << "the wider band does not take the parts at both ends of the track";
    dragTheBlock();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(s.WaitForRepour());
    track = FindTrack(s.Board(), trackNet, trackId);
    ASSERT_NE(track, nullptr);
    // The block's offset as the grid left it: where the grabbed part went.
    const TPoint shift{ManyPartPlaces(s.Board()).at(grabbed).X - opened.at(grabbed).X,
                       ManyPartPlaces(s.Board()).at(grabbed).Y - opened.at(grabbed).Y};
    EXPECT_EQ(TrackPoints(*track), MovedTrackPoints(before, shift.X, shift.Y))
        << "track " << trackId << " of net " << trackNet << " carried whole with the parts at both its ends";
    EXPECT_TRUE(s.CheckScreen("after the wider block's move"));
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(s.WaitForRepour());
    const std::string undoneAgain = s.DifferencesFromOpened();
    EXPECT_TRUE(undoneAgain.empty()) << "after the second Ctrl+Z, against the opened board: " << undoneAgain;
    const std::string flagsAgain = s.FlagDifferencesFromOpened();
    EXPECT_TRUE(flagsAgain.empty()) << "after the second Ctrl+Z, the flags against the opened board's: " << flagsAgain;
    EXPECT_TRUE(s.CheckScreen("after the second undo"));
    return;
  }

  s.Key(Qt::Key_Y, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(ManyPartPlaces(s.Board()), moved);
  const std::string redone = s.DifferencesFromKept("moved");
  EXPECT_TRUE(redone.empty()) << "after Ctrl+Y, against the moved board: " << redone;
  EXPECT_EQ(CheckBoard(s.Board()).Text(), checkedMoved);
  EXPECT_TRUE(s.CheckScreen("after the redo"));
}

INSTANTIATE_TEST_SUITE_P(MoveManyScenario, BlockSweepUndoScenario,
                         ::testing::Values(TBlockSweep{"Sweep20mmNo", 20, platform::MsgResult::No},
                                           TBlockSweep{"Sweep60mmNo", 60, platform::MsgResult::No},
                                           TBlockSweep{"Sweep20mmYes", 20, platform::MsgResult::Yes},
                                           TBlockSweep{"Sweep20mmTurnedNo", 20, platform::MsgResult::No, 1},
                                           TBlockSweep{"Sweep20mmTwoMovesNo", 20, platform::MsgResult::No, 0, 2},
                                           TBlockSweep{"Sweep20mmThreeMovesNo", 20, platform::MsgResult::No, 0, 3},
                                           TBlockSweep{"Sweep20mmTwentyMovesNo", 20, platform::MsgResult::No, 0, 20},
                                           TBlockSweep{"Sweep20mmNoThen25mm", 20, platform::MsgResult::No, 0, 40, 25}),
                         [](const ::testing::TestParamInfo<TBlockSweep>& info) { return std::string(info.param.Name); });

// Holds every fill the frame hands its worker until Let() or the end of the
// scope, so that the scenario acts while a pour still fills.
class TFillHold {
 public:
  explicit TFillHold(TImgBrevanFrame& frame) {
    frame.RepourFillRoutine = [gate = Gate](TRun_SmartCopper& copy,
                                            const std::function<void(const std::string&)>* progress) {
      while (!*gate) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      TDealSmartCopper::FillPourCopy(copy, progress);
    };
  }
  TFillHold(const TFillHold&) = delete;
  TFillHold& operator=(const TFillHold&) = delete;
  ~TFillHold() { Let(); }
  void Let() { *Gate = true; }

 private:
  std::shared_ptr<std::atomic<bool>> Gate = std::make_shared<std::atomic<bool>>(false);
};

// Each pour without copper, or with pieces reaching past its outline's box,
// one a line: empty when every pour is poured within its outline.
std::string PoursNotWithinTheirOutlines(TBrevanDatabase& board) {
  std::ostringstream text;
  TSmartCopperSystem& pours = board.GetSmartCopperSystem();
  for (std::int32_t i = 0; i < pours.GetSmartCopperCount(); ++i) {
    TSmartCopper& pour = *pours.GetSmartCopper(i);
    TRect outline{}, piece{};
    pour.GetOutLine()->GetBoundRect(outline);
    const auto within = [&](const TRect& b) {
      return std::min(b.Left, b.Right) >= std::min(outline.Left, outline.Right) &&
             std::max(b.Left, b.Right) <= std::max(outline.Left, outline.Right) &&
             std::min(b.Top, b.Bottom) >= std::min(outline.Top, outline.Bottom) &&
             std::max(b.Top, b.Bottom) <= std::max(outline.Top, outline.Bottom);
    };
    std::size_t outside = 0;
    for (const auto& p : pour.GetPieceList())
      if (p->GetBoundRect(piece) && !within(piece)) ++outside;
    if (pour.GetPieceList().empty() || outside > 0)
      text << "pour " << pour.GetId() << ": " << outside << " of " << pour.GetPieceList().size()
           << " pieces outside its outline\n";
  }
  return text.str();
}

// What the whole-board check finds of the pours: their own faults and every
// clearance fault of poured copper, one a line; empty when none.
std::string PourFindings(TBrevanDatabase& board) {
  TBoardCheckOptions options;
  options.Examples = std::numeric_limits<std::int32_t>::max();
  const TBoardCheckReport report = CheckBoard(board, options);
  std::string text = report.PourFaults() > 0 ? report.PourReport.Text() : "";
  for (const std::string& example : report.ClearanceExamples)
    if (example.find("poured copper") != std::string::npos) text += example + "\n";
  return text;
}

// The whole 1,000-part board swept (both pours' outlines with it), pressed on a
// part near its middle, dragged, turned a quarter by Space while it follows the
// pointer and put down, Yes to each question whether to pour again: both pours
// are poured again within their turned outlines, the board checks clean, and
// Ctrl+Z gives back the board as it was before the turn. With
// `earlierFillRunning`, a few parts by the lower left corner were moved first
// with their pour, which is poured again on the worker and still fills when
// the band round the board is let go: the band takes that pour too, the drop
// asks about both and pours both again, and a second Ctrl+Z gives back the
// opened board. (The band passed over the pour being filled: the turn left it
// behind, its copper where it lay before, and only the other pour was asked
// about and poured again.)
void TurnTheWholeSweptBoard(bool earlierFillRunning) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  TFillHold hold(s.Frame());
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  const std::string pouredAtOpen = PourShapes(s.Board());
  std::map<std::string, TPoint> before = opened;
  if (earlierFillRunning) {
    ASSERT_TRUE(SweepFromTheLowerLeftCorner(s, 13));
    ASSERT_GT(held.GetSelectedPourPieceCount(), 0) << "the band took no poured island";
    const TPoint grip = opened.at(std::string(held.GetSelectedComponent(0)->GetDesignator().GetText()));
    const TPoint drop{grip.X + bench::MmToUnits(5), grip.Y + bench::MmToUnits(3)};
    s.Boxes().Push(platform::MsgResult::Yes);
    s.Drag(grip, drop, 40);
    s.MoveTo(drop);
    s.Click(drop);
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "no question whether to pour again";
    ASSERT_TRUE(s.Frame().RepourBusy()) << "the pour is not being poured on the worker";
    before = ManyPartPlaces(s.Board());
    ASSERT_NE(before, opened) << "the parts did not move";
  }
  const std::size_t askedBefore = s.Boxes().Asked().size();
  const std::int32_t commitsBefore = s.Frame().GetRepourCommits();

  // The held fill ends while the band is still held: the window takes it over
  // on a later tick of its event loop, so the band's release finds it running.
  TRect board{};
  ASSERT_TRUE(SweepRoundTheBoard(s, board, [&] { hold.Let(); }));
  EXPECT_EQ(held.GetSelectedPourOutlineCount(), s.Board().GetSmartCopperSystem().GetSmartCopperCount())
      << "the band passed over a pour";
  ASSERT_EQ(held.GetSelectedComponentCount(), static_cast<std::int32_t>(opened.size()));
  ASSERT_TRUE(s.KeepBoard("swept"));
  const std::string name = PartNearTheMiddle(before, board);
  const std::int32_t px = s.UnitsPerPixel();
  const TPoint grip{before.at(name).X + px, before.at(name).Y + px};
  const TPoint drop{grip.X + bench::MmToUnits(6), grip.Y + bench::MmToUnits(4)};
  for (int i = 0; i < 4; ++i) s.Boxes().Push(platform::MsgResult::Yes);
  s.Drag(grip, drop, 20);
  ASSERT_TRUE(s.BlockFollowingThePointer()) << "the block was not lifted";
  s.MoveTo(drop);
  s.Key(Qt::Key_Space);
  s.Click(drop);
  EXPECT_EQ(s.Boxes().Asked().size() - askedBefore, 2u) << "not asked once about each pour";
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(s.Frame().GetRepourCommits() - commitsBefore, (earlierFillRunning ? 1 : 0) + 2)
      << "not every pour was poured again";
  const std::map<std::string, TPoint> turned = ManyPartPlaces(s.Board());
  for (const auto& [ref, at] : before) EXPECT_NE(turned.at(ref), at) << ref << " was not turned";
  EXPECT_EQ(PoursNotWithinTheirOutlines(s.Board()), "");
  // The parts moved first lie among those they were moved to: their pads may
  // come too near one another, but the pours keep their clearance to all.
  EXPECT_EQ(PourFindings(s.Board()), "");
  if (!earlierFillRunning) {
    const TBoardCheckReport check = CheckBoard(s.Board());
    EXPECT_TRUE(check.Clean()) << check.Text();
  }
  EXPECT_TRUE(s.CheckScreen("after the turned drop"));

  s.Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(ManyPartPlaces(s.Board()), before);
  if (earlierFillRunning) {
    const std::string undone = s.DifferencesFromKept("swept");
    EXPECT_TRUE(undone.empty()) << "after the first Ctrl+Z, against the board swept: " << undone;
    s.Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(s.WaitForRepour());
  }
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened);
  EXPECT_EQ(PourShapes(s.Board()), pouredAtOpen);
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport undone = CheckBoard(s.Board());
  EXPECT_TRUE(undone.Clean()) << undone.Text();
  EXPECT_TRUE(s.CheckScreen("after the undo"));
}

TEST(MoveManyScenario, AWholeBoardTurnedAndPouredAgainPoursBothPoursAndIsUndoneWhole) {
  TurnTheWholeSweptBoard(false);
}

TEST(MoveManyScenario, AWholeBoardSweptWhileAnEarlierPourFillsIsTurnedAndPouredAgainWhole) {
  TurnTheWholeSweptBoard(true);
}

// Two lone pours, the top one between the parts and a bottom one by the board's
// left edge. The top one picked by a click on its edge, dragged and put down,
// Yes: it is poured again on the worker, and that fill is held. Meanwhile the
// bottom one is picked by a click on its edge, moved through the popup's Move,
// turned by Space and put down just as the held fill ends (the window has not
// yet taken it over): the drop takes the fill over first, asks about the turned
// pour and pours it again. Each Ctrl+Z then takes back one move with its pour.
// (The drop asked nothing while the fill ran: the turned pour kept its copper
// where it lay before.)
TEST(MoveManyScenario, APourTurnedWhileAnotherFillsIsAskedAboutAndPouredAgain) {
  TBoardFile file("pour-turned-while-filling.Brevan", LonePourBoard(false) + "pour bottom GND 12 30 18 38\n");
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TFillHold hold(s.Frame());
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  const std::string pouredAtOpen = PourShapes(s.Board());
  for (int i = 0; i < 4; ++i) s.Boxes().Push(platform::MsgResult::Yes);

  s.Click(MmPoint(25, 28, 50));
  ASSERT_EQ(held.GetSelectedPourOutlineCount(), 1) << "the top pour was not picked";
  s.Drag(MmPoint(25, 22, 50), MmPoint(28, 20, 50), 20);
  if (s.BlockFollowingThePointer()) s.Click(MmPoint(28, 20, 50));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "no question whether to pour the top pour again";
  ASSERT_TRUE(s.Frame().RepourBusy()) << "the top pour is not being poured on the worker";
  const std::string firstMoved = PourShapes(s.Board());

  s.Click(MmPoint(12, 34, 50));
  ASSERT_EQ(held.GetSelectedPourOutlineCount(), 1) << "the bottom pour was not picked";
  const TPoint drop = MmPoint(15, 32, 50);
  ASSERT_TRUE(s.PopupChoose(MmPoint(12, 33, 50), "Move"));
  s.MoveTo(drop);
  ASSERT_TRUE(s.BlockFollowingThePointer()) << "the pour does not follow the pointer";
  s.Key(Qt::Key_Space);
  hold.Let();
  s.Press(drop);
  s.Release(drop);
  EXPECT_EQ(s.Boxes().Asked().size(), 2u) << "the turned pour was not asked about";
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(s.Frame().GetRepourCommits(), 2) << "not both pours were poured again";
  EXPECT_EQ(PoursNotWithinTheirOutlines(s.Board()), "");
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the turned drop"));

  s.Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  const std::string firstUndone = PourShapes(s.Board());
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(PourShapes(s.Board()), pouredAtOpen);
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport undone = CheckBoard(s.Board());
  EXPECT_TRUE(undone.Clean()) << undone.Text();
  // The first Ctrl+Z took back the turn alone: the top pour stood moved and poured.
  EXPECT_NE(firstUndone, pouredAtOpen);
  EXPECT_NE(firstUndone, firstMoved) << "the top pour's fill was not taken over";
}

// A band released while a pour fills on the worker waits for that fill only
// when it reaches the pour: a band elsewhere leaves the fill running (the
// window does not stop for it), a band round the pour takes the pour's outline.
TEST(MoveManyScenario, ABandWaitsForAFillingPourOnlyWhenItReachesThePour) {
  TBoardFile file("band-while-filling.Brevan", LonePourBoard(false));
  ASSERT_TRUE(file.Ok()) << file.Error();
  TScenario s(file.Path());
  ASSERT_TRUE(s.Open());
  TFillHold hold(s.Frame());
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  s.Boxes().Push(platform::MsgResult::Yes);

  // The pour (25..35 x 15..35) moved and poured again, its fill held on the worker.
  s.Click(MmPoint(25, 28, 50));
  ASSERT_EQ(held.GetSelectedPourOutlineCount(), 1) << "the pour was not picked";
  s.Drag(MmPoint(25, 22, 50), MmPoint(28, 20, 50), 20);
  if (s.BlockFollowingThePointer()) s.Click(MmPoint(28, 20, 50));
  ASSERT_EQ(s.Boxes().Asked().size(), 1u);
  ASSERT_TRUE(s.Frame().RepourBusy());
  s.Key(Qt::Key_Escape);

  s.Drag(MmPoint(11, 36, 50), MmPoint(18, 39, 50), 12);
  EXPECT_TRUE(s.Frame().RepourBusy()) << "a band away from the pour waited for its fill";
  EXPECT_EQ(held.GetSelectedPourOutlineCount(), 0);
  s.Key(Qt::Key_Escape);

  // Round the pour where it now lies: the fill is let go with the band still
  // held, so that the release finds it on the worker and takes it over.
  TRect pour{};
  ASSERT_TRUE(s.Board().GetSmartCopperSystem().GetSmartCopper(0)->GetOutLine()->GetBoundRect(pour));
  const std::int32_t margin = bench::MmToUnits(1);
  const TPoint from{std::min(pour.Left, pour.Right) - margin, std::min(pour.Top, pour.Bottom) - margin};
  const TPoint to{std::max(pour.Left, pour.Right) + margin, std::max(pour.Top, pour.Bottom) + margin};
  s.MoveTo(from);
  s.Press(from);
  for (int i = 1; i <= 12; ++i)
    s.MoveTo({from.X + (to.X - from.X) * i / 12, from.Y + (to.Y - from.Y) * i / 12});
  ASSERT_TRUE(s.Frame().RepourBusy());
  hold.Let();
  s.Release(to);
  EXPECT_FALSE(s.Frame().RepourBusy()) << "a band round the pour did not take its fill over";
  EXPECT_EQ(held.GetSelectedPourOutlineCount(), 1) << "the band passed the filling pour over";
  s.Key(Qt::Key_Escape);
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(PoursNotWithinTheirOutlines(s.Board()), "");
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the bands"));
}

// Ctrl+Z, which gives back the opened board, clean and drawn as afresh; then
// Ctrl+Y, which gives the board kept as "turned".
void UndoThenRedoTheTurn(TScenario& s) {
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  const std::string undone = s.DifferencesFromOpened();
  EXPECT_TRUE(undone.empty()) << "after Ctrl+Z, against the opened board: " << undone;
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the undo"));
  s.Key(Qt::Key_Y, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  const std::string redone = s.DifferencesFromKept("turned");
  EXPECT_TRUE(redone.empty()) << "after Ctrl+Y, against the turned board: " << redone;
  EXPECT_TRUE(s.CheckScreen("after the redo"));
}

// A block of the 1,000-part board swept from the margin beyond its lower left
// corner, turned where it lies by Space (not lifted: it stays picked), the
// re-pour the turn starts waited for, then Escape, which lets go of the block:
// the window shows what a fresh redraw shows after each step. (The turn laid
// the flying lines from the turned parts to the parts left behind onto the
// pads' new places and left their tracks' boxes where they were; Escape draws
// again only the block's area, and there only the tracks whose box meets it,
// so the pour drawn there covered those flying lines.) Ctrl+Z then gives back
// the opened board and Ctrl+Y the turned one.
TEST(MoveManyScenario, ASweptBlockTurnedInPlaceThenEscapeLeavesTheScreenAsDrawnAfresh) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  ASSERT_TRUE(SweepFromTheLowerLeftCorner(s, 20));
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_GE(held.GetSelectedComponentCount(), 2);

  s.Key(Qt::Key_Space);
  EXPECT_FALSE(s.BlockFollowingThePointer()) << "the turn lifted the block";
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_TRUE(s.CheckScreen("after the re-pour"));
  EXPECT_GT(held.GetObjectCount(), 0) << "the turn let go of the block";
  const std::map<std::string, TPoint> turned = ManyPartPlaces(s.Board());
  ASSERT_NE(turned, opened) << "Space did not turn the block";
  ASSERT_TRUE(s.KeepBoard("turned"));

  s.Key(Qt::Key_Escape);
  EXPECT_EQ(held.GetObjectCount(), 0) << "Escape did not let go of the block";
  EXPECT_EQ(ManyPartPlaces(s.Board()), turned);

  UndoThenRedoTheTurn(s);
}

// The point a quarter turn (either way) takes `from` to `to` about, for the
// `sign` of the turn; the turn's centre is c with to - c = R(from - c).
TPoint QuarterTurnCentre(TPoint from, TPoint to, int sign) {
  // R = [[0, -s], [s, 0]]; (I - R) c = to - R from, (I - R)^-1 = [[1, -s], [s, 1]] / 2.
  const double rx = -sign * static_cast<double>(from.Y), ry = sign * static_cast<double>(from.X);
  const double bx = to.X - rx, by = to.Y - ry;
  return {static_cast<std::int32_t>(std::lround((bx - sign * by) / 2.0)),
          static_cast<std::int32_t>(std::lround((sign * bx + by) / 2.0))};
}

struct TTopLeftTurn {
  const char* Name;
  double ReachMm;
};

class TopLeftSweepTurnScenario : public ::testing::TestWithParam<TTopLeftTurn> {};

// A block of the 1,000-part board swept from the margin beyond its upper left
// corner (the band takes the board's outline, and the pour's outline with the
// larger reach), then Space: the block, not lifted, turns a quarter where it
// lies. Every picked part, track segment and via turns about one point, and that
// point lies within the swept band; the screen check after each step, the
// whole-board check after Ctrl+Z and Ctrl+Y. (The turn took the first point of the board's outline as its centre
// and threw the parts off the board, leaving their tracks and vias behind.)
// Ctrl+Z gives back the opened board, Ctrl+Y the turned one.
TEST_P(TopLeftSweepTurnScenario, TurnsTheWholeBlockAboutAPointOfIt) {
  const TTopLeftTurn& row = GetParam();
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  TRect board{};
  ASSERT_TRUE(s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(board));
  const std::int32_t left = std::min(board.Left, board.Right), top = std::max(board.Top, board.Bottom);
  const TPoint from{left - 4 * s.UnitsPerPixel(), top + 4 * s.UnitsPerPixel()};
  ASSERT_TRUE(s.InView(from));
  const TPoint to{left + bench::MmToUnits(row.ReachMm), top - bench::MmToUnits(row.ReachMm)};
  s.Drag(from, to, 12);
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_GE(held.GetSelectedComponentCount(), 2);
  // Where every part, track segment and via of the board stood, by object.
  std::map<const void*, TPoint> stood;
  const TPCBComponentClass& parts = *s.Board().GetComponentSystem().AllComponents();
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i)
    stood[parts.GetComponent(i)] = parts.GetComponent(i)->GetPosition();
  const TNetClass& nets = *s.Board().GetNetSystem().AllNets();
  for (std::int32_t n = 0; n < nets.GetNetCount(); ++n)
    for (std::int32_t t = 0; t < nets.GetNet(n)->GetTrackCount(); ++t) {
      const TTrack& track = *nets.GetNet(n)->GetTrack(t);
      for (std::int32_t i = 0; i < track.GetSegCount(); ++i) stood[track.GetSeg(i)] = track.GetSeg(i)->GetStartPoint();
      for (std::int32_t i = 0; i < track.GetViaCount(); ++i) stood[track.GetVia(i)] = track.GetVia(i)->GetPosition();
    }

  s.Key(Qt::Key_Space);
  EXPECT_FALSE(s.BlockFollowingThePointer()) << "the turn lifted the block";
  ASSERT_TRUE(s.WaitForRepour());
  ASSERT_GE(held.GetSelectedComponentCount(), 2) << "the turn let go of the block";
  // Each object the block holds now: where it stood and where it stands.
  std::vector<std::pair<std::string, std::pair<TPoint, TPoint>>> moved;
  const auto take = [&](const std::string& name, const void* object, TPoint now) {
    const auto was = stood.find(object);
    if (was == stood.end()) ADD_FAILURE() << name << " was not on the board before the turn";
    else moved.push_back({name, {was->second, now}});
  };
  const auto takeTrack = [&](const TTrack& track) {
    const std::string name = "net " + std::to_string(track.GetNetID()) + " track " + std::to_string(track.GetTrackID());
    for (std::int32_t i = 0; i < track.GetSegCount(); ++i)
      take(name + " segment " + std::to_string(i), track.GetSeg(i), track.GetSeg(i)->GetStartPoint());
    for (std::int32_t i = 0; i < track.GetViaCount(); ++i)
      take(name + " via " + std::to_string(i), track.GetVia(i), track.GetVia(i)->GetPosition());
  };
  for (std::int32_t i = 0; i < held.GetSelectedComponentCount(); ++i)
    take("part " + std::string(held.GetSelectedComponent(i)->GetDesignator().GetText()), held.GetSelectedComponent(i),
         held.GetSelectedComponent(i)->GetPosition());
  for (std::int32_t i = 0; i < held.GetSelectedTrackCount(); ++i) takeTrack(*held.GetSelectedTrack(i));
  for (std::int32_t i = 0; i < held.GetSelectedNetCount(); ++i)
    for (std::int32_t t = 0; t < held.GetSelectedNet(i)->GetTrackCount(); ++t) takeTrack(*held.GetSelectedNet(i)->GetTrack(t));
  for (std::int32_t i = 0; i < held.GetSelectedTrackSegCount(); ++i)
    take("segment " + std::to_string(i), held.GetSelectedTrackSeg(i), held.GetSelectedTrackSeg(i)->GetStartPoint());
  for (std::int32_t i = 0; i < held.GetSelectedViaCount(); ++i)
    take("via " + std::to_string(i), held.GetSelectedVia(i), held.GetSelectedVia(i)->GetPosition());
  ASSERT_FALSE(moved.empty());
  // The turn's centre as the first part gives it, for the way that suits all.
  const std::int32_t slack = bench::MmToUnits(0.01);
  const auto near = [&](TPoint a, TPoint b) { return std::abs(a.X - b.X) <= slack && std::abs(a.Y - b.Y) <= slack; };
  std::string wrong = "no quarter turn takes every object to its place";
  TPoint centre{};
  for (const int sign : {1, -1}) {
    const TPoint c = QuarterTurnCentre(moved[0].second.first, moved[0].second.second, sign);
    std::string off;
    for (std::size_t i = 0; i < moved.size() && off.empty(); ++i)
      if (!near(QuarterTurnCentre(moved[i].second.first, moved[i].second.second, sign), c))
        off = moved[i].first + " turned about another point than " + moved[0].first;
    if (off.empty()) {
      wrong.clear();
      centre = c;
      break;
    }
    wrong = off;
  }
  EXPECT_TRUE(wrong.empty()) << wrong;
  if (wrong.empty())
    EXPECT_TRUE(centre.X >= from.X && centre.X <= to.X && centre.Y <= from.Y && centre.Y >= to.Y)
        << "the block turned about (" << centre.X << ", " << centre.Y << "), outside the band from (" << from.X
        << ", " << from.Y << ") to (" << to.X << ", " << to.Y << ")";
  // The band takes segments of tracks running out of it: the turned board is
  // checked against itself after Ctrl+Y.
  const std::string checkedTurned = CheckBoard(s.Board()).Text();
  EXPECT_TRUE(s.CheckScreen("after the turn"));
  ASSERT_TRUE(s.KeepBoard("turned"));

  s.Key(Qt::Key_Escape);
  UndoThenRedoTheTurn(s);
  EXPECT_EQ(CheckBoard(s.Board()).Text(), checkedTurned);
}

INSTANTIATE_TEST_SUITE_P(MoveManyScenario, TopLeftSweepTurnScenario,
                         ::testing::Values(TTopLeftTurn{"Reach20mm", 20}, TTopLeftTurn{"Reach60mm", 60}),
                         [](const ::testing::TestParamInfo<TTopLeftTurn>& info) { return std::string(info.param.Name); });

// A block swept from the margin, then a press on one of its parts, a single
// pointer move with the button held and the release: the move only took the
// point a drag would start from, so nothing was lifted and nothing follows the
// pointer; the release picked again what lies under the press, as a click on
// the selection does. No part moved and the board is the board opened.
TEST(MoveManyScenario, APressOnASweptBlockWithOneMoveLiftsNothing) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  ASSERT_TRUE(SweepFromTheLowerLeftCorner(s, 20));
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_GE(held.GetSelectedComponentCount(), 2);
  const std::int32_t swept = held.GetObjectCount();
  const TPoint grip = opened.at(std::string(held.GetSelectedComponent(0)->GetDesignator().GetText()));
  const TPoint drop{grip.X + bench::MmToUnits(5), grip.Y + bench::MmToUnits(3)};

  s.Drag(grip, drop, 1);
  EXPECT_FALSE(s.BlockFollowingThePointer()) << "a single move lifted the block";
  EXPECT_LT(held.GetObjectCount(), swept) << "the release did not pick again under the press";
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened);
  EXPECT_FALSE(s.Enabled("Edit", "Undo")) << "the press and release recorded an edit";
  EXPECT_EQ(s.DifferencesFromOpened(), "");
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the release"));
}


// "Prevent Errors": a block swept from the margin, pressed on one of its parts
// and dropped onto a part the band left behind is refused and goes back where
// it was, still picked. With the check off, the same part pressed and dragged
// again lifts the block from the point pressed on: it follows the pointer and
// the click puts it down moved by the pointer's way. (The refused drop left
// the move tool on: the next press lifted the block at its reference point,
// which the pointer's way then carried far from the press, and the click put
// it down there.) Ctrl+Z gives back the opened board.
TEST(MoveManyScenario, ABlockTheOnlineCheckRefusedIsDraggedAgainFromThePointPressedOn) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  ASSERT_TRUE(SweepFromTheLowerLeftCorner(s, 20));
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  ASSERT_GE(held.GetSelectedComponentCount(), 2);
  const std::int32_t swept = held.GetSelectedComponentCount();
  const std::string grabbed(held.GetSelectedComponent(0)->GetDesignator().GetText());
  const TPoint grip = opened.at(grabbed);
  // The part left behind nearest to the one pressed on.
  const TPCBComponentClass& parts = *s.Board().GetComponentSystem().FindClassByID(0);
  const TPCBComponent* beside = nullptr;
  std::int64_t nearest = 0;
  for (std::int32_t i = 0; i < parts.GetComponentCount(); ++i) {
    const TPCBComponent* c = parts.GetComponent(i);
    if (c->GetID() == 0 || c->GetSelected() != 0) continue;
    const std::int64_t dx = c->GetPosition().X - grip.X, dy = c->GetPosition().Y - grip.Y;
    if (beside == nullptr || dx * dx + dy * dy < nearest) {
      beside = c;
      nearest = dx * dx + dy * dy;
    }
  }
  ASSERT_NE(beside, nullptr);
  std::vector<std::string> asked;
  s.OnDialog([&](QDialog& dialog) { return ClickAnswer(dialog, QMessageBox::No, asked); });

  const TPoint onto = beside->GetPosition();
  s.Drag(grip, onto, 40);
  ASSERT_TRUE(s.BlockFollowingThePointer()) << "the block was not lifted";
  s.MoveTo(onto);
  s.Click(onto);
  EXPECT_TRUE(asked.empty()) << "the refusal asked: " << asked.front();
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened) << "the drop onto " << beside->GetDesignator().GetText() << " was kept";
  EXPECT_FALSE(s.Enabled("Edit", "Undo")) << "the refused drop recorded an edit";
  EXPECT_EQ(held.GetSelectedComponentCount(), swept) << "the refused block's parts are no longer picked";
  EXPECT_TRUE(s.CheckScreen("after the refused drop"));

  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Off));
  const TPoint drop{grip.X + bench::MmToUnits(5), grip.Y + bench::MmToUnits(3)};
  const TPoint grid = DragGrid(s.Board(), held);
  ASSERT_GT(grid.X, 0);
  ASSERT_GT(grid.Y, 0);
  s.Drag(grip, drop, 40);
  ASSERT_TRUE(s.BlockFollowingThePointer()) << "the block was not lifted again";
  s.MoveTo(drop);
  s.Click(drop);
  ASSERT_TRUE(s.WaitForRepour());
  const TPoint way = PointerWayOnGrid(s, grip, drop, grid);
  const TPoint offset{ManyPartPlaces(s.Board()).at(grabbed).X - grip.X,
                      ManyPartPlaces(s.Board()).at(grabbed).Y - grip.Y};
  EXPECT_EQ(offset, way) << "the block moved " << offset.X << ", " << offset.Y << "; the pointer went " << way.X
                         << ", " << way.Y << " on the grid " << grid.X << ", " << grid.Y;
  EXPECT_TRUE(s.CheckScreen("after the second drop"));

  s.Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_TRUE(s.WaitForRepour());
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened);
  const std::string undone = s.DifferencesFromOpened();
  EXPECT_TRUE(undone.empty()) << "after Ctrl+Z, against the opened board: " << undone;
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the undo"));
}

// With the online check set to prevent errors, the whole swept board dragged by
// a part near its middle, turned with Space while it floats, and carried up
// until the turned block reaches above the top of the canvas, the pointer still
// on the canvas; then the drop click. The check refuses the drop (the moved
// copper meets the pours' copper, not yet poured again), without a question:
// the block goes back where it was, still picked, and the status bar says why.
TEST(MoveManyScenario, ADropTheOnlineCheckRefusesSaysWhyInTheStatusBar) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  TRect board{};
  ASSERT_TRUE(SweepRoundTheBoard(s, board));
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  const std::int32_t px = s.UnitsPerPixel();
  const TPoint middle = opened.at(PartNearTheMiddle(opened, board));
  const TPoint grip{middle.X + px, middle.Y + px};
  TPoint drop{grip.X + bench::MmToUnits(2), grip.Y + bench::MmToUnits(2)};
  s.Drag(grip, drop, 12);
  ASSERT_TRUE(s.BlockFollowingThePointer()) << "the block was not lifted";
  const std::int32_t lifted = s.Frame().GetSelectDatabase()->GetObjectCount();
  s.MoveTo(drop);
  s.Key(Qt::Key_Space);
  const auto topPixel = [&] {
    const TRect box = s.Frame().MoveBox->GetDrawBox();
    return s.ToWidget({box.Left, std::max(box.Top, box.Bottom)}).y();
  };
  for (int i = 0; i < 100 && topPixel() >= -20; ++i) {
    drop.Y += 10 * px;
    ASSERT_TRUE(s.InView(drop)) << "the pointer left the canvas before the block reached above it";
    s.MoveTo(drop);
  }
  ASSERT_LT(topPixel(), -20);
  s.Click(drop);

  EXPECT_TRUE(s.Boxes().Asked().empty()) << s.Boxes().Asked().front().Text;
  EXPECT_EQ(ManyPartPlaces(s.Board()), opened);
  EXPECT_EQ(s.Frame().GetSelectDatabase()->GetObjectCount(), lifted);
  const QLabel* panel = s.Form().statusBar()->findChild<QLabel*>("StatusPanel3");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->text().toStdString(),
            "Move refused: it would break a clearance rule (OnLine DRC: Prevent Errors)");
  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the refused drop"));
}

// A notice of a refused move stands while the user only looks (Fit Board,
// View > Refresh) and goes with the next thing done: the selection turned by
// Space with the check off, Escape letting the refused part go, a click on
// another part. (Only a press on the canvas took it off: after a command it
// stayed, saying the move just made was refused.)
TEST(MoveManyScenario, TheNoticeOfARefusedMoveGoesWithTheNextAction) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  TRect board{};
  ASSERT_TRUE(s.Board().GetBoardSystem().GetBoardOutLine()->GetBoundRect(board));
  const std::map<std::string, TPoint> opened = ManyPartPlaces(s.Board());
  const std::string name = PartNearTheMiddle(opened, board);
  std::string beside;
  std::int64_t nearest = -1;
  for (const auto& [ref, at] : opened) {
    const std::int64_t d = std::abs(std::int64_t{at.X} - opened.at(name).X) + std::abs(std::int64_t{at.Y} - opened.at(name).Y);
    if (ref != name && (nearest < 0 || d < nearest)) {
      nearest = d;
      beside = ref;
    }
  }
  // On the part's upper silk line, clear of its pads and of the pour between them.
  const TPoint grip{opened.at(name).X, opened.at(name).Y - bench::MmToUnits(0.5225)};
  const TPoint onto = opened.at(beside);
  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  const auto notice = [&] { return s.Form().GetStatusPanel(3)->text().toStdString(); };
  const auto refused = [&] { return notice().rfind("Move refused: ", 0) == 0; };
  const auto refuse = [&] {
    s.Drag(grip, onto, 20);
    EXPECT_EQ(held.GetSelectedComponentCount(), 1) << "the drag did not take " << name;
    EXPECT_EQ(ManyPartPlaces(s.Board()), opened) << "the drop onto " << beside << " was kept";
    EXPECT_TRUE(refused()) << "the refused drop said \"" << notice() << "\"";
  };

  refuse();
  ASSERT_TRUE(s.Trigger("View", "Fit Board"));
  ASSERT_TRUE(s.Trigger("View", "Refresh"));
  EXPECT_TRUE(refused()) << "a look at the board took the notice away: \"" << notice() << "\"";

  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Off));
  s.Key(Qt::Key_Space);
  ASSERT_TRUE(s.Enabled("Edit", "Undo")) << "Space did not turn " << name;
  EXPECT_FALSE(refused()) << "the notice stayed after the part was turned: \"" << notice() << "\"";
  s.Key(Qt::Key_Z, Qt::ControlModifier);
  ASSERT_EQ(ManyPartPlaces(s.Board()), opened);
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));

  refuse();
  s.Key(Qt::Key_Escape);
  EXPECT_EQ(held.GetObjectCount(), 0);
  EXPECT_FALSE(refused()) << "the notice stayed after Escape let the part go: \"" << notice() << "\"";

  refuse();
  s.Click({onto.X, onto.Y - bench::MmToUnits(0.5225)});
  EXPECT_FALSE(refused()) << "the notice stayed after a click on " << beside << ": \"" << notice() << "\"";

  const std::string differences = s.DifferencesFromOpened();
  EXPECT_TRUE(differences.empty()) << differences;
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("at the end"));
}

}  // namespace
}  // namespace board::testing

namespace board::testing {
namespace {

// Under Prevent Errors, a press on the top edge of U3's designator, where the
// text lies over the edge of the poured copper about the part, on the
// 1,000-part board as opened: the press takes the designator alone (a click
// that took one object does not take the part under it), not the pours' pieces
// under the text on either side. The drag carries the text, the release puts it
// down moved by the pointer's way, and the check keeps it: the part and the
// pours stay. Ctrl+Z gives back the opened board. (The press took both pours'
// pieces with the text: the drag asked which of the three to move, and with
// All the pours went along with the text, only the text seen following the
// pointer, and the drop well inside the board was refused as lying outside
// the board outline: the pours' outlines had gone past the board's edge.)
TEST(MoveManyScenario, ADesignatorOverThePoursEdgeIsDraggedAloneAndKept) {
  const std::unique_ptr<TScenario> scenario = OpenSynth1000();
  ASSERT_NE(scenario, nullptr);
  TScenario& s = *scenario;
  ASSERT_TRUE(s.SetOnlineCheck(TOnlineCheck::Prevent));
  std::vector<std::string> asked;
  s.OnDialog([&asked](QDialog& dialog) {
    auto* list = dynamic_cast<TFormChooseDialog*>(&dialog);
    if (list == nullptr) return int(QDialog::Rejected);
    std::string lines;
    for (int k = 0; k < list->SelectedListBox->count(); ++k) lines += list->SelectedListBox->item(k)->text().toStdString() + "; ";
    asked.push_back(lines);
    for (std::size_t k = 0; k < list->Entries().size(); ++k)
      if (list->Entries()[k].Kind == TFormChooseDialog::TKind::All) {
        list->SelectedListBoxClick(static_cast<int>(k));
        return int(QDialog::Accepted);
      }
    return int(QDialog::Rejected);
  });
  const TPCBComponent* part = s.Board().GetComponentSystem().FindComponentByDesignator("U3");
  ASSERT_NE(part, nullptr);
  const TPoint placed = part->GetPosition();
  const TPoint opened = part->GetDesignator().GetLocation();
  const std::string poured = PourShapes(s.Board());
  const TRect text = part->GetDesignator().GetShiftedBox(0, 0);
  const TPoint grip{(text.Left + text.Right) / 2, std::max(text.Top, text.Bottom)};
  const TPoint drop{grip.X + bench::MmToUnits(2), grip.Y - bench::MmToUnits(2)};
  ASSERT_TRUE(s.InView(grip));

  const TBrevanSelection& held = *s.Frame().GetSelectDatabase();
  s.MoveTo(grip);
  s.Press(grip);
  EXPECT_EQ(held.GetSelectedDesignatorCount(), 1);
  EXPECT_EQ(held.GetSelectedPourPieceCount(), 0) << "the press took the poured copper under the text";
  EXPECT_EQ(held.GetObjectCount(), 1);
  for (int k = 1; k <= 12; ++k)
    s.MoveTo({static_cast<std::int32_t>(grip.X + (std::int64_t{drop.X} - grip.X) * k / 12),
              static_cast<std::int32_t>(grip.Y + (std::int64_t{drop.Y} - grip.Y) * k / 12)});
  s.Release(drop);
  if (s.BlockFollowingThePointer()) s.Click(drop);

  EXPECT_TRUE(asked.empty()) << "the drag asked: " << asked.front();
  const QLabel* panel = s.Form().statusBar()->findChild<QLabel*>("StatusPanel3");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->text().toStdString().rfind("Move refused", 0), std::string::npos) << panel->text().toStdString();
  const TPoint grid{s.Board().GetBoardOption().GetSnapX(), s.Board().GetBoardOption().GetSnapY()};
  const TPoint way = PointerWayOnGrid(s, grip, drop, grid);
  const TPoint moved = part->GetDesignator().GetLocation();
  EXPECT_EQ((TPoint{moved.X - opened.X, moved.Y - opened.Y}), way)
      << "the text moved " << moved.X - opened.X << ", " << moved.Y - opened.Y << "; the pointer went " << way.X
      << ", " << way.Y;
  EXPECT_EQ(part->GetPosition(), placed);
  EXPECT_EQ(PourShapes(s.Board()), poured);
  const TBoardCheckReport check = CheckBoard(s.Board());
  EXPECT_TRUE(check.Clean()) << check.Text();
  EXPECT_TRUE(s.CheckScreen("after the drop"));

  s.Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(part->GetDesignator().GetLocation(), opened);
  const std::string undone = s.DifferencesFromOpened();
  EXPECT_TRUE(undone.empty()) << "after Ctrl+Z, against the opened board: " << undone;
  EXPECT_TRUE(s.CheckScreen("after the undo"));
}

}  // namespace
}  // namespace board::testing
