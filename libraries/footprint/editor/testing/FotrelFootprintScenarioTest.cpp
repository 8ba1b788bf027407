// Scenarios of the Tools menu's footprint commands: New, Copy and Remove
// Component, each ending in a check of the whole library.
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/model/footprints/Footprint.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "libraries/footprint/editor/FotrelImgForm.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/editor/MainForm.h"
#include "libraries/footprint/editor/testing/FotrelScenario.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/MessageBox.h"

namespace fotrel::testing {
namespace {

const std::string kSampleFile = std::string(SUITE_PROGRAM_DIR) + "/Files/Sample.Fotrel";

// A footprint's pads as plain values: designator, location and the sizes of every
// shape of its pad stack, in list order.
std::vector<std::string> PadRecord(const board::TFootprint& footprint) {
  std::vector<std::string> pads;
  for (std::int32_t i = 0; i < footprint.GetPadCount(); ++i) {
    const board::TPad& pad = *footprint.GetPad(i);
    std::ostringstream out;
    out << pad.GetDesignator() << "@" << pad.GetLocation().X << "," << pad.GetLocation().Y;
    const board::TPadModule* stack = pad.GetPadModule();
    for (std::int32_t k = 0; stack != nullptr && k < stack->GetPanCount(); ++k)
      out << " " << stack->GetPan(k)->GetLayer() << ":" << stack->GetPan(k)->GetXSize() << "x"
          << stack->GetPan(k)->GetYSize();
    pads.push_back(out.str());
  }
  return pads;
}

using TPadRecords = std::map<std::string, std::vector<std::string>>;

TPadRecords RecordPads(const TFotrelDatabase& library) {
  TPadRecords records;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i)
    records[library.GetFootprint(i)->GetName()] = PadRecord(*library.GetFootprint(i));
  return records;
}

// The whole library: footprint ids 1..n, each once; in every footprint, pad ids
// each once and every pad bound to a pad stack; each footprint's pads as recorded
// under its name (or under `copies`' source name for a copy). Empty when sound.
std::string CheckLibrary(const TFotrelDatabase& library, const TPadRecords& recorded,
                         const std::map<std::string, std::string>& copies = {}) {
  std::ostringstream faults;
  std::vector<int> seen(static_cast<std::size_t>(library.GetFootprintCount()) + 1, 0);
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const board::TFootprint& footprint = *library.GetFootprint(i);
    const std::int32_t id = footprint.GetId();
    if (id < 1 || id > library.GetFootprintCount() || seen[static_cast<std::size_t>(id)]++ != 0)
      faults << footprint.GetName() << ": id " << id << " out of 1..n or twice; ";
    std::vector<std::int32_t> padIds;
    for (std::int32_t k = 0; k < footprint.GetPadCount(); ++k) {
      const board::TPad& pad = *footprint.GetPad(k);
      for (const std::int32_t other : padIds)
        if (other == pad.GetId()) faults << footprint.GetName() << ": pad id " << other << " twice; ";
      padIds.push_back(pad.GetId());
      if (pad.GetPadModule() == nullptr) faults << footprint.GetName() << ": a pad without pad stack; ";
    }
    const auto copy = copies.find(footprint.GetName());
    const std::string source = copy == copies.end() ? footprint.GetName() : copy->second;
    const auto record = recorded.find(source);
    if (record == recorded.end()) continue;
    if (PadRecord(footprint) != record->second) faults << footprint.GetName() << ": pads differ from " << source << "; ";
  }
  return faults.str();
}

std::vector<std::string> FootprintNames(const TFotrelDatabase& library) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) names.push_back(library.GetFootprint(i)->GetName());
  return names;
}

TEST(FotrelFootprintScenario, NewComponentIsNamedByTheFootprintCount) {
  TFotrelScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_NE(s.Library(), nullptr);
  ASSERT_EQ(FootprintNames(*s.Library()), (std::vector<std::string>{"FootPrint1"}));
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  ASSERT_EQ(s.Library()->GetFootprintCount(), 3);
  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  EXPECT_EQ(FootprintNames(*s.Library()),
            (std::vector<std::string>{"FootPrint1", "FootPrint2", "FootPrint3", "FootPrint4"}));
  EXPECT_EQ(s.ListedFootprints(), FootprintNames(*s.Library()));
  EXPECT_EQ(s.Frame()->GetOperateFootPrintCode(), 4);
  EXPECT_EQ(s.Library()->GetModified(), 1);
  EXPECT_EQ(CheckLibrary(*s.Library(), {}), "");
}

// Remove Component asks before it removes: the removal cannot be undone.
TEST(FotrelFootprintScenario, RemoveComponentOnTheLastAndOnTheOnlyFootprint) {
  TFotrelScenario s("");
  ASSERT_TRUE(s.Trigger("File", "New"));
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  ASSERT_EQ(s.Frame()->GetOperateFootPrintCode(), 3);
  const struct {
    std::vector<std::string> left;
    std::int32_t code;
  } steps[] = {
      // The last of three: the code comes down to 2.
      {{"FootPrint1", "FootPrint2"}, 2},
      {{"FootPrint1"}, 1},
      // The only one: nothing is edited.
      {{}, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.left.size());
    s.Library()->SetModified(0);
    // Asked first, naming the footprint: No keeps it, Yes removes it.
    const std::string name = s.Frame()->GetOperateFootPrint()->GetName();
    const std::vector<std::string> before = FootprintNames(*s.Library());
    s.Boxes().Clear();
    s.Boxes().Push(platform::MsgResult::No);
    ASSERT_TRUE(s.Trigger("Tools", "Remove Component"));
    ASSERT_EQ(s.Boxes().Asked().size(), 1u) << "removed without a question";
    EXPECT_NE(s.Boxes().Asked()[0].Text.find(name), std::string::npos) << s.Boxes().Asked()[0].Text;
    EXPECT_EQ(FootprintNames(*s.Library()), before);
    EXPECT_EQ(s.Library()->GetModified(), 0);
    s.Boxes().Push(platform::MsgResult::Yes);
    ASSERT_TRUE(s.Trigger("Tools", "Remove Component"));
    EXPECT_EQ(FootprintNames(*s.Library()), step.left);
    EXPECT_EQ(s.ListedFootprints(), step.left);
    EXPECT_EQ(s.Frame()->GetOperateFootPrintCode(), step.code);
    EXPECT_EQ(s.Frame()->GetOperateFootPrint() == nullptr, step.code == 0);
    EXPECT_EQ(s.Library()->GetModified(), 1);
    EXPECT_EQ(CheckLibrary(*s.Library(), {}), "");
  }
}

// Copy on a library of four: identifier 5, the name with "_5", every pad of the
// edited footprint, and the library marked modified so that closing asks.
TEST(FotrelFootprintScenario, CopyComponentOnFourGivesIdFiveAndMarksTheLibraryModified) {
  TFotrelScenario s(kSampleFile);
  ASSERT_TRUE(s.Open());
  const TPadRecords recorded = RecordPads(*s.Library());
  ASSERT_GT(s.Library()->GetFootprintCount(), 4);
  // Down to four through Remove Component on the first row.
  const std::vector<std::string> names = s.ListedFootprints();
  ASSERT_TRUE(s.ClickFootprintRow(names.front()));
  while (s.Library()->GetFootprintCount() > 4) {
    s.Boxes().Push(platform::MsgResult::Yes);
    ASSERT_TRUE(s.Trigger("Tools", "Remove Component"));
  }
  // The one with the most pads of the four.
  std::string chosen;
  for (const std::string& name : FootprintNames(*s.Library()))
    if (chosen.empty() || recorded.at(name).size() > recorded.at(chosen).size()) chosen = name;
  ASSERT_GT(recorded.at(chosen).size(), 1u);
  ASSERT_TRUE(s.ClickFootprintRow(chosen));
  s.Library()->SetModified(0);
  ASSERT_TRUE(s.Trigger("Tools", "Copy Component"));
  ASSERT_EQ(s.Library()->GetFootprintCount(), 5);
  ASSERT_NE(s.Frame()->GetOperateFootPrint(), nullptr);
  EXPECT_EQ(s.Frame()->GetOperateFootPrintCode(), 5);
  EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetId(), 5);
  EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetName(), chosen + "_5");
  EXPECT_EQ(s.ListedFootprints().back(), chosen + "_5");
  EXPECT_EQ(s.Library()->GetModified(), 1);
  EXPECT_EQ(CheckLibrary(*s.Library(), recorded, {{chosen + "_5", chosen}}), "");
}

// The sample's list is sorted by name while the identifiers follow the file, so
// a row's position is not its identifier - 1. After each footprint command the
// list's current row and the frame stand on the same footprint: the one whose
// identifier the command left the frame with.
TEST(FotrelFootprintScenario, FootprintCommandsSelectTheRowOfTheEditedIdentifier) {
  TFotrelScenario s(kSampleFile);
  ASSERT_TRUE(s.Open());
  const std::vector<std::string> names = s.ListedFootprints();
  ASSERT_GT(names.size(), 3u);
  bool outOfOrder = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(s.ClickFootprintRow(names[i]));
    if (s.Frame()->GetOperateFootPrintCode() != static_cast<std::int32_t>(i) + 1) outOfOrder = true;
  }
  ASSERT_TRUE(outOfOrder) << "the sample's list happens to be in identifier order";
  const auto checkCurrentRow = [&s](const char* command, std::int32_t code) {
    SCOPED_TRACE(command);
    QTreeWidgetItem* row = s.Form().GetFootprintList()->currentItem();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(s.Frame()->GetOperateFootPrint(), nullptr);
    EXPECT_EQ(s.Frame()->GetOperateFootPrintCode(), code);
    EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetId(), code);
    EXPECT_EQ(row->text(0).toStdString(), s.Frame()->GetOperateFootPrint()->GetName());
    EXPECT_EQ(s.Form().GetFootprintList()->indexOfTopLevelItem(row), s.Form().GetCurrentRow());
  };
  // Remove on each first row: the code stays, or comes down to n when it was the highest.
  while (s.Library()->GetFootprintCount() > 2) {
    ASSERT_TRUE(s.ClickFootprintRow(s.ListedFootprints().front()));
    const std::int32_t removed = s.Frame()->GetOperateFootPrintCode();
    s.Boxes().Push(platform::MsgResult::Yes);
    ASSERT_TRUE(s.Trigger("Tools", "Remove Component"));
    checkCurrentRow("Remove Component", std::min(removed, s.Library()->GetFootprintCount()));
  }
  ASSERT_TRUE(s.ClickFootprintRow(s.ListedFootprints().front()));
  ASSERT_TRUE(s.Trigger("Tools", "Copy Component"));
  checkCurrentRow("Copy Component", 3);
  ASSERT_TRUE(s.Trigger("Tools", "New Componet"));
  checkCurrentRow("New Componet", 4);
  EXPECT_EQ(CheckLibrary(*s.Library(), {}), "");
}

// The panel's lists follow the edited footprint from the start: its pads are
// listed as soon as the library is open, and its row's pad and object counts
// change with every placement, deletion and undo, the footprint clicked in the list
// or not; the rest of the library stays as it was.
TEST(FotrelFootprintScenario, PanelListsFollowTheEditedFootprint) {
  TFotrelScenario s(kSampleFile);
  ASSERT_TRUE(s.Open());
  TPadRecords opened;
  for (std::int32_t i = 0; i < s.Library()->GetFootprintCount(); ++i)
    opened[s.Library()->GetFootprint(i)->GetName()] = PadRecord(*s.Library()->GetFootprint(i));
  const auto check = [&s](const char* step) {
    SCOPED_TRACE(step);
    const board::TFootprint* footprint = s.Frame()->GetOperateFootPrint();
    ASSERT_NE(footprint, nullptr);
    const QTreeWidget& pads = *s.Form().GetPrimitivesList();
    ASSERT_EQ(pads.topLevelItemCount(), footprint->GetPadCount());
    for (std::int32_t i = 0; i < footprint->GetPadCount(); ++i)
      EXPECT_EQ(pads.topLevelItem(i)->text(1).toStdString(), footprint->GetPad(i)->GetDesignator());
    const QTreeWidget& list = *s.Form().GetFootprintList();
    const QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
      if (list.topLevelItem(i)->text(0).toStdString() == footprint->GetName()) row = list.topLevelItem(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1).toStdString(), std::to_string(footprint->GetPadCount()));
    EXPECT_EQ(row->text(2).toStdString(), std::to_string(footprint->GetObjectCount()));
  };
  ASSERT_GT(s.Frame()->GetOperateFootPrint()->GetPadCount(), 0);
  check("opened");
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  constexpr std::int32_t u = 1000000;
  ASSERT_TRUE(s.Trigger("Place", "Pad"));
  s.Click({-3 * u, 3 * u});
  s.Click({3 * u, 3 * u});
  s.Key(Qt::Key_Escape);
  check("two pads placed");
  ASSERT_TRUE(s.Trigger("Place", "Line"));
  s.Click({-3 * u, -3 * u});
  s.Click({3 * u, -3 * u});
  s.Key(Qt::Key_Escape);
  check("a line placed");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.Trigger("Edit", "Undo"));
  check("undone");
  ASSERT_TRUE(s.ClickFootprintRow(s.ListedFootprints().back()));
  check("another row clicked");
  ASSERT_TRUE(s.Trigger("Edit/Select", "All"));
  ASSERT_TRUE(s.Trigger("Edit", "Clear"));
  EXPECT_EQ(s.Frame()->GetOperateFootPrint()->GetObjectCount(), 0);
  check("everything cleared");
  const std::string cleared = s.Frame()->GetOperateFootPrint()->GetName();
  opened[cleared].clear();
  EXPECT_EQ(CheckLibrary(*s.Library(), opened), "");
}

// A drag with the right button pans the view over the prepared pan bitmap, and a
// click on a scroll bar's arrow scrolls; neither touches the library.
TEST(FotrelFootprintScenario, RightButtonDragPansAndTheBarsScroll) {
  TFotrelScenario s(kSampleFile);
  ASSERT_TRUE(s.Open());
  const TPadRecords recorded = RecordPads(*s.Library());
  ASSERT_TRUE(s.Trigger("View", "Fit All Objects"));
  TImgFotrelFrame& frame = *s.Frame();
  ASSERT_EQ(frame.GetHorizontalBar().Enabled, 1);
  const TRect before = frame.GetViewWindow();
  const double perPixel = static_cast<double>(before.Right - std::int64_t{before.Left}) / frame.SurfaceWidth();
  QWidget& canvas = s.Canvas();
  const QPoint from(canvas.width() / 2, canvas.height() / 2);
  const QPoint to = from - QPoint(100, 0);
  QTest::mousePress(&canvas, Qt::RightButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), canvas.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::RightButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&canvas, &move);
  EXPECT_EQ(frame.GetRightPanning(), 1);
  QTest::mouseRelease(&canvas, Qt::RightButton, Qt::NoModifier, to);
  TFotrelScenario::ProcessEvents();
  EXPECT_EQ(frame.GetPanPrepareCount(), 1);
  EXPECT_EQ(frame.GetRightPanning(), 0);
  // The window moved right by the 100 pixels dragged left (to a snap step).
  EXPECT_NEAR(frame.GetViewWindow().Left - std::int64_t{before.Left}, 100 * perPixel, 2 * perPixel + 100000);
  EXPECT_EQ(frame.GetViewWindow().Top, before.Top);

  QScrollBar* across = s.Form().findChild<QScrollBar*>("sbLeftRight");
  ASSERT_NE(across, nullptr);
  const std::int32_t leftBefore = frame.GetViewWindow().Left;
  across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  TFotrelScenario::ProcessEvents();
  EXPECT_GT(frame.GetViewWindow().Left, leftBefore);
  EXPECT_EQ(frame.GetViewWindow().Left, across->sliderPosition() * 10000);
  EXPECT_EQ(s.Library()->GetModified(), 0);
  EXPECT_EQ(CheckLibrary(*s.Library(), recorded), "");
}

}  // namespace
}  // namespace fotrel::testing
