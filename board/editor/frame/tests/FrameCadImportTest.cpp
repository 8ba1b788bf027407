// A drawing placed on the board after the "Import From Cad Files" dialog, and
// the foreign ASCII exports' answers, through the frame's API.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "board/editor/dialogs/DraxelDialog.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/document/CommandManger.h"
#include "board/model/shapes/PCBArc.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using FrameCadImportTest = testing::FrameTest;

// A line on drawing layer 1 and a quarter arc on drawing layer 0, in board units
// and without widths, as the import plug-in gives them.
void MakeDrawing(TPCBPlanarSystem& planar) {
  // The line's start has the smallest X and Y of the whole drawing: the arc spans X 20000000 to
  // 25000000 and Y 40000000 to 45000000. The test's expected shift relies on this corner.
  TPCBLine line;
  line.SetWidth(0);
  line.SetLayer(1);
  line.SetStartPoint({10000000, 20000000});
  line.SetEndPoint({30000000, 20000000});
  planar.AddLine(&line, 0);
  TPCBArc arc;
  arc.SetWidth(0);
  arc.SetLayer(0);
  arc.SetCenter({20000000, 40000000});
  arc.SetRadius(5000000);
  arc.SetStartAngle(0);
  arc.SetEndAngle(900000);
  planar.AddArc(&arc, 0);
}

// Divides and rounds to the nearest unit: 10000000 at factor 25.4 is 393700.79 and gives 393701.
std::int32_t Scaled(std::int32_t value, long double factor) {
  return static_cast<std::int32_t>(std::nearbyint(static_cast<long double>(value) / factor));
}

TEST_F(FrameCadImportTest, TheDrawingIsScaledMovedToTheOriginAndPutOnTheChosenLayers) {
  OpenSmallBoard();
  // The two coordinates differ in size and sign, so a forgotten shift or exchanged axes would
  // show.
  Db().SetOrigin({1000000, -2000000});
  TLayer* bottom = Db().GetLayerStack().GetLayer(48);
  TLayer* mechanical = Db().GetLayerStack().FindLayerByName("Mechanical5");
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(mechanical, nullptr);
  // Switched off so that the import has to enable the layer it was told to draw on.
  mechanical->SetEnabled(0);
  const std::int32_t linesBefore = Db().GetPlanarSystem().GetLineCount();
  const std::int32_t arcsBefore = Db().GetPlanarSystem().GetArcCount();
  // Factor is the divisor expected for each choice of unit and Reduced value. With metric units,
  // Reduced 1 divides by 0.254 instead of 25.4, which makes the drawing 100 times larger.
  const struct {
    bool Metric;
    std::uint8_t Reduced;
    long double Factor;
  } cases[] = {{false, 0, 1.0L}, {true, 0, 25.4L}, {true, 1, 0.254L}};
  // Each pass leaves its line and arc on the board, so the expected counts grow by one and the
  // newest object is the last.
  std::int32_t added = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.Factor));
    TPCBPlanarSystem drawing;
    MakeDrawing(drawing);
    std::vector<std::string> offered;
    Frame->ExecDialog = [&](QDialog& dialog) {
      auto& cad = dynamic_cast<TDraxelDialog&>(dialog);
      // The proposals are read before the script changes the boxes.
      for (QComboBox* box : cad.LayerBoxes) offered.push_back(box->currentText().toStdString());
      // Box i serves drawing layer i, so the arc on 0 goes to layer 48 and the line on 1 to the
      // mechanical layer. The entry is found by the layer code in its data, not by its position in
      // the list.
      cad.LayerBoxes[0]->setCurrentIndex(cad.LayerBoxes[0]->findData(48));
      cad.LayerBoxes[1]->setCurrentIndex(cad.LayerBoxes[1]->findData(mechanical->GetCode()));
      (c.Metric ? cad.MetricButton : cad.ImperialButton)->setChecked(true);
      cad.OkButtonClick();
      return dialog.result();
    };
    ASSERT_TRUE(Frame->ImportCadDrawing(&drawing, c.Reduced, {"TopLayer", "Outline"}));
    ++added;
    // "TopLayer" is matched by name, while "Outline" is expected to fall back to the stack's first
    // layer.
    EXPECT_EQ(offered, (std::vector<std::string>{"TopLayer", Db().GetLayerStack().GetLayerByIndex(0)->GetName()}))
        << "a drawing layer of a board layer's name is proposed on it";
    EXPECT_EQ(mechanical->GetEnabled(), 1);
    const TPoint o = Db().GetOrigin();
    // The drawing's lower-left corner is the line's start.
    const std::int32_t dx = o.X - Scaled(10000000, c.Factor);
    const std::int32_t dy = o.Y - Scaled(20000000, c.Factor);
    const TPCBPlanarSystem& board = Db().GetPlanarSystem();
    ASSERT_EQ(board.GetLineCount(), linesBefore + added);
    const TPCBLine& line = *board.GetLine(board.GetLineCount() - 1);
    EXPECT_EQ(line.GetLayer(), mechanical->GetCode());
    EXPECT_EQ(line.GetStartPoint(), o);
    EXPECT_EQ(line.GetEndPoint(), (TPoint{Scaled(30000000, c.Factor) + dx, o.Y}));
    // The drawing has no widths, so line and arc both get 50000, whatever the scale.
    EXPECT_EQ(line.GetWidth(), 50000);
    ASSERT_EQ(board.GetArcCount(), arcsBefore + added);
    const TPCBArc& arc = *board.GetArc(board.GetArcCount() - 1);
    EXPECT_EQ(arc.GetLayer(), 48);
    EXPECT_EQ(arc.GetCenter(), (TPoint{Scaled(20000000, c.Factor) + dx, Scaled(40000000, c.Factor) + dy}));
    const std::int32_t radius = Scaled(5000000, c.Factor);
    EXPECT_EQ(arc.GetRadius(), radius);
    // The end points follow the centre and the radius.
    EXPECT_EQ(arc.GetStartPoint(), (TPoint{arc.GetCenter().X + radius, arc.GetCenter().Y}));
    // The arc ends at 900000, a quarter turn, so its end lies straight above the centre.
    EXPECT_EQ(arc.GetEndPoint(), (TPoint{arc.GetCenter().X, arc.GetCenter().Y + radius}));
    EXPECT_EQ(arc.GetWidth(), 50000);
  }
  // Cancel: nothing is added.
  TPCBPlanarSystem drawing;
  MakeDrawing(drawing);
  Frame->ExecDialog = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
  EXPECT_FALSE(Frame->ImportCadDrawing(&drawing, 0, {"a", "b"}));
  // A null drawing is refused too, and the counts below cover both refusals.
  EXPECT_FALSE(Frame->ImportCadDrawing(nullptr, 0, {}));
  EXPECT_EQ(Db().GetPlanarSystem().GetLineCount(), linesBefore + added);
  EXPECT_EQ(Db().GetPlanarSystem().GetArcCount(), arcsBefore + added);
}

// A file the writer cannot put in place is reported once and leaves nothing; the
// history is emptied all the same, as the writer's numbering needs.
TEST_F(FrameCadImportTest, AnAsciiExportThatCannotWriteSaysSo) {
  OpenSmallBoard();
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  // The three exports share one signature, so a member pointer lets the same checks run on each.
  const struct {
    const char* File;
    bool (TImgBrevanFrame::*Export)(const std::string&);
  } cases[] = {{"a.Brevan", &TImgBrevanFrame::ExportAltiumAscii},
               {"b.Pcb", &TImgBrevanFrame::ExportProtel99Ascii},
               {"c.asc", &TImgBrevanFrame::ExportPadsAscii}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    // The folder "missing" is never created, so the file cannot be opened there.
    const std::string nowhere = Folder.File("missing/") + c.File;
    // The raw pointer is needed because unique_ptr has no ->* operator.
    EXPECT_FALSE((Frame.get()->*c.Export)(nowhere));
    EXPECT_EQ(box.Asked().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    // Forgets the failure message, so that the successful export below is seen to ask nothing.
    box.Clear();
    EXPECT_TRUE((Frame.get()->*c.Export)(Folder.File(c.File)));
    EXPECT_TRUE(box.Asked().empty());
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  }
}

}  // namespace
}  // namespace board
