// The choice among overlapping objects, offscreen: the lines of the candidates
// and what each line leaves in the candidate set.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <memory>

#include "board/editor/dialogs/ChooseDialog.h"
#include "board/editor/dialogs/tests/DialogShot.h"
#include "board/editor/dialogs/tests/DialogTestFixture.h"
#include "board/model/dimensions/RadialDiameter.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBPolygon.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/tracks/TrackSeg.h"

namespace board {
namespace {

constexpr std::int32_t kMechanical = 49;

// A board with the net GND and, picked into the candidate set, a radial
// diameter dimension, a free polygon, a free text reading "Arc" and a track
// segment of GND 10 mil wide and 100 mil long.
class ChooseDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    TSingleNet* gnd = Board.GetNetSystem().AllNets()->AddNewNet();
    gnd->SetName("GND");
    Polygon.SetLayer(kMechanical);
    Text.SetLayer(kMechanical);
    Text.SetText("Arc");
    Text.SetRotation(450000);
    Segment.SetLayer(kTopLayer);
    Segment.SetNetID(gnd->GetNetID());
    Segment.SetWidth(100000);
    Segment.SetStartPoint({0, 0});
    Segment.SetEndPoint({1000000, 0});
    Pick();
  }
  // The four candidates, as a click leaves them.
  void Pick() {
    Candidates.ClearLists(0);
    Candidates.GetDimensionSystem().AttachRadialDiameter(&Diameter);
    Candidates.GetPlanarSystem().AttachPolygon(&Polygon);
    Candidates.GetPlanarSystem().AttachText(&Text);
    Candidates.AddSelectedTrackSeg(&Segment);
  }
  std::string Layer(std::int32_t code) { return Board.GetLayerStack().GetLayer(code)->GetName(); }
  std::string NoNet() { return Board.GetNetSystem().AllNets()->FindNetByID(0)->GetName(); }

  TBrevanDatabase Board;
  TBrevanSelection Candidates;
  TRadialDiameter Diameter;
  TPCBPolygon Polygon;
  TPCBText Text;
  TTrackSeg Segment;
};

QStringList LinesOf(const TFormChooseDialog& dialog) {
  QStringList lines;
  for (int row = 0; row < dialog.SelectedListBox->count(); ++row) lines << dialog.SelectedListBox->item(row)->text();
  return lines;
}

TEST_F(ChooseDialogTest, ListsEachKindInOrderThenAllAndCancel) {
  ASSERT_NE(Board.GetNetSystem().AllNets()->FindNetByID(0), nullptr);
  TFormChooseDialog dialog;
  dialog.Init(&Candidates, &Board, true, kUnitScaleMil);
  EXPECT_EQ(dialog.objectName(), QStringLiteral("FormChooseDialog"));
  const QStringList expected = {
      QStringLiteral("RadialDiameter"),
      QString::fromStdString("Polygon     Layer: " + Layer(kMechanical) + ",  Net  " + NoNet() + "    Point Number 0"),
      QString::fromStdString("Text      Name: Arc     Layer: " + Layer(kMechanical) + ",  Net  " + NoNet() +
                             ",  Rotation  45"),
      QString::fromStdString("TrackSeg     Layer: " + Layer(kTopLayer) + ",  Net  GND,  Width  10mils,  Length  100mils"),
      QStringLiteral("All"),
      QStringLiteral("Cancel")};
  EXPECT_EQ(LinesOf(dialog), expected);
  // Sized to the lines: the longest line's width and 50 pixels.
  EXPECT_EQ(dialog.width(), dialog.Label1->fontMetrics().horizontalAdvance(expected[3]) + 50);
  EXPECT_FALSE(dialog.Label1->isVisible());
  testing::TakeDialogShot(dialog, "ChooseDialog");

  TFormChooseDialog plain;
  plain.Init(&Candidates, &Board, false, kUnitScaleMil);
  EXPECT_EQ(plain.SelectedListBox->count(), 4);
  // Fitted to its lines as well: as wide, and short by the two extra lines.
  EXPECT_EQ(plain.width(), dialog.width());
  EXPECT_EQ(plain.height(),
            dialog.height() - dialog.SelectedListBox->sizeHintForRow(4) - dialog.SelectedListBox->sizeHintForRow(5));
}

TEST_F(ChooseDialogTest, ALineLeavesItsObjectAllKeepsEveryCandidateCancelNone) {
  struct Case {
    int row;
    std::int32_t texts, polygons, dimensions, segments;
  };
  // The text reading "Arc" is chosen as a text, the free polygon as a polygon.
  for (const Case c : {Case{0, 0, 0, 1, 0}, Case{1, 0, 1, 0, 0}, Case{2, 1, 0, 0, 0}, Case{3, 0, 0, 0, 1},
                       Case{4, 1, 1, 1, 1}, Case{5, 0, 0, 0, 0}}) {
    SCOPED_TRACE(c.row);
    Pick();
    TFormChooseDialog dialog;
    dialog.Init(&Candidates, &Board, true, kUnitScaleMil);
    dialog.SelectedListBoxClick(c.row);
    EXPECT_TRUE(dialog.TimerofExitClick->isActive());
    EXPECT_EQ(Candidates.GetPlanarSystem().GetTextCount(), c.texts);
    EXPECT_EQ(Candidates.GetPlanarSystem().GetPolygonCount(), c.polygons);
    EXPECT_EQ(Candidates.GetDimensionSystem().GetRadialDiameterCount(), c.dimensions);
    EXPECT_EQ(Candidates.GetSelectedTrackSegCount(), c.segments);
    EXPECT_EQ(Candidates.GetObjectCount(), c.texts + c.polygons + c.dimensions + c.segments);
    if (c.row == 2) EXPECT_EQ(Text.GetSelected(), 1);
    if (c.row == 5) EXPECT_EQ(Text.GetSelected(), 0);
    dialog.TimerofExitClickTimer();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

// Escape chooses nothing: every candidate is let go and the window closes
// rejected; after a line is taken it closes with that line's choice.
TEST_F(ChooseDialogTest, EscapeLetsEveryCandidateGoUnlessALineWasTaken) {
  for (const bool lineFirst : {false, true}) {
    SCOPED_TRACE(lineFirst ? "after the text's line" : "at once");
    Pick();
    Text.SetSelected(1);
    Polygon.SetSelected(1);
    TFormChooseDialog dialog;
    dialog.Init(&Candidates, &Board, true, kUnitScaleMil);
    if (lineFirst) dialog.SelectedListBoxClick(2);
    QTimer::singleShot(0, [&dialog] { dialog.findChild<QAction*>(QStringLiteral("ESC1"))->trigger(); });
    EXPECT_EQ(dialog.exec(), lineFirst ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(Candidates.GetObjectCount(), lineFirst ? 1 : 0);
    EXPECT_EQ(Text.GetSelected(), lineFirst ? 1 : 0);
    EXPECT_EQ(Polygon.GetSelected(), 0);
  }
}

TEST_F(ChooseDialogTest, MillimetreBoardShowsRoundedMillimetres) {
  TFormChooseDialog dialog;
  dialog.Init(&Candidates, &Board, false, kUnitScaleMm);
  EXPECT_EQ(dialog.FormatValue(100000), "0.254mm");
  EXPECT_EQ(dialog.FormatValue(393700), "1mm");
  EXPECT_EQ(TFormChooseDialog::FormatAngle(450000), "45");
  EXPECT_EQ(LinesOf(dialog)[3].toStdString(),
            "TrackSeg     Layer: " + Layer(kTopLayer) + ",  Net  GND,  Width  0.254mm,  Length  2.54mm");
  // A layer that does not exist empties layer, net and value.
  std::string layer = "x", net = "x", value = "x";
  dialog.FormatLayerNetValue(99, 0, "v", layer, net, value);
  EXPECT_EQ(layer + net + value, "");
  dialog.FormatLayerNetValue(kTopLayer, 12345, "v", layer, net, value);
  EXPECT_EQ(layer, Layer(kTopLayer));
  EXPECT_EQ(net + value, "");
}

}  // namespace
}  // namespace board
