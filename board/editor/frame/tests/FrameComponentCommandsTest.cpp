// Re-annotation and dispersal through the frame: the records they leave for
// undo, the ECO block of the renumbering, and the rows of the dispersal.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QDialog>
#include <QLineEdit>

#include "board/editor/dialogs/PcbAnnotateDialog.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/editor/netlist/WriteEco.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/CommandManger.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/shapes/PCBText.h"

namespace board {
namespace {

using FrameComponentCommandsTest = testing::FrameTest;

// A footprint of two pads `span` mil apart, taken into the board's library; its id.
std::int32_t AddFootprint(TBrevanDatabase& db, const char* name, std::int32_t span) {
  auto footprint = std::make_unique<TFootprint>();
  footprint->SetName(name);
  for (int i = 0; i < 2; ++i) {
    TPad* pad = footprint->AddNewPad();
    pad->SetDesignator(std::to_string(i + 1));
    pad->SetLocation({i == 0 ? 0 : span * kMil, 0});
  }
  footprint->UpdateBoundingBox(0);
  TFotrelDatabase& library = db.GetFootprintLibrary();
  library.AddFootprintObject(std::move(footprint));
  return library.GetFootprint(library.GetFootprintCount() - 1)->GetId();
}

TPCBComponent* AddPart(TBrevanDatabase& db, const std::string& designator, std::int32_t footprint, TPoint at) {
  TPCBComponent* c = db.AddNewComponent();
  c->GetDesignator().SetText(designator);
  c->SetFootprintID(footprint);
  c->MoveTo(at);
  c->UpdateOutlines();
  return c;
}

TRect Box(const TPCBComponent* c) {
  TRect box{};
  EXPECT_TRUE(c->GetOutlineBox(0, box));
  return box;
}

TEST_F(FrameComponentCommandsTest, DisperseMakesOneRowPerFootprintTopmostFirstAndUndoesAsOneGroup) {
  Frame->SetDocumentReady(1);
  const std::int32_t a = AddFootprint(Db(), "A", 200);
  const std::int32_t b = AddFootprint(Db(), "B", 500);
  const std::int32_t x = 5000000;
  std::vector<TPCBComponent*> as = {AddPart(Db(), "A1", a, {x, 5000000}), AddPart(Db(), "A2", a, {x, 3000000}),
                                    AddPart(Db(), "A3", a, {x, 1000000})};
  std::vector<TPCBComponent*> bs = {AddPart(Db(), "B1", b, {x, 9000000}), AddPart(Db(), "B2", b, {x, 2000000})};
  std::map<const TPCBComponent*, TPoint> before;
  // An origin on the sheet, where the rows start (one off the sheet gives way to
  // the sheet's corner).
  Db().SetOrigin({20000000, 20000000});
  for (auto* c : as) before[c] = c->GetPosition();
  for (auto* c : bs) before[c] = c->GetPosition();

  Frame->DisperseAllComponents();

  const TPoint origin = Db().GetOrigin();
  const std::int32_t x0 = origin.X + 1000000;
  // The B row holds the topmost part and comes first, on the start line; its
  // members are laid from the last found (B2) to the head (B1).
  const TRect b2 = Box(bs[1]);
  const TRect b1 = Box(bs[0]);
  EXPECT_EQ(b2.Left, x0);
  EXPECT_EQ(b2.Bottom, origin.Y);
  EXPECT_EQ(b1.Left, x0 + (b2.Right - b2.Left) + 1000000);
  EXPECT_EQ(b1.Bottom, origin.Y);
  const std::int32_t rowTwo = origin.Y + std::max(b1.Top - b1.Bottom, b2.Top - b2.Bottom) + 1000000;
  // The A row: head A1, then A3, A2 scanning from the end; laid A2, A3, A1.
  std::int32_t left = x0;
  for (TPCBComponent* c : {as[1], as[2], as[0]}) {
    const TRect box = Box(c);
    EXPECT_EQ(box.Left, left) << c->GetDesignator().GetText();
    EXPECT_EQ(box.Bottom, rowTwo) << c->GetDesignator().GetText();
    left += (box.Right - box.Left) + 1000000;
  }
  // The five moves and every net as the moves left it, before its connections
  // were built again: one group.
  const std::int32_t group = 5 + Db().GetNetSystem().AllNets()->GetNetCount();
  ASSERT_EQ(Frame->UndoLog->GetCommandCount(), group);
  for (std::int32_t i = 0; i < group; ++i) EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetActionSize(), group);
  for (std::int32_t i = 5; i < group; ++i) EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetOperationCode(), 139);
  EXPECT_EQ(Db().GetModified(), 1);
  Frame->Undo();
  for (const auto& [c, at] : before) EXPECT_EQ(c->GetPosition(), at) << c->GetDesignator().GetText();
}

TEST_F(FrameComponentCommandsTest, DisperseGoesOnInANewRowWhereTheRowWouldRunPastTheCoordinates) {
  Frame->SetDocumentReady(1);
  // Parts some 80 inches wide: the third of one row would end past 2^31.
  const std::int32_t wide = AddFootprint(Db(), "W", 80000);
  std::vector<TPCBComponent*> parts = {AddPart(Db(), "W1", wide, {5000000, 9000000}),
                                       AddPart(Db(), "W2", wide, {5000000, 5000000}),
                                       AddPart(Db(), "W3", wide, {5000000, 1000000})};
  Db().SetOrigin({20000000, 20000000});

  Frame->DisperseAllComponents();

  const TPoint origin = Db().GetOrigin();
  // Laid W2, W3, then the head W1.
  const TRect first = Box(parts[1]), second = Box(parts[2]), wrapped = Box(parts[0]);
  EXPECT_EQ(first.Bottom, origin.Y);
  EXPECT_EQ(second.Bottom, origin.Y);
  EXPECT_EQ(second.Left, first.Right + 1000000);
  EXPECT_EQ(wrapped.Left, origin.X + 1000000);
  EXPECT_EQ(wrapped.Bottom, origin.Y + (first.Top - first.Bottom) + 1000000);
  Frame->Undo();
  for (std::int32_t i = 0; i < 3; ++i) EXPECT_EQ(parts[i]->GetPosition(), (TPoint{5000000, 9000000 - 4000000 * i}));
}

TEST_F(FrameComponentCommandsTest, ReAnnotateRecordsEveryDesignatorAndReportsTheChangedOnes) {
  Frame->SetDocumentReady(1);
  const std::filesystem::path eco = std::filesystem::path(Folder.Folder()) / "brevan.eco";
  Frame->EcoLog->SetEcoFileName(eco.string());
  Frame->EcoLog->SetMode(kEcoNewFile);
  ASSERT_TRUE(Frame->EcoLog->StartEcoFile());
  const std::int32_t f = AddFootprint(Db(), "A", 200);
  std::vector<TPCBComponent*> parts = {AddPart(Db(), "R7", f, {1000000, 9000000}),
                                       AddPart(Db(), "R8", f, {1000000, 5000000}),
                                       AddPart(Db(), "R9", f, {1000000, 1000000})};
  std::vector<std::string> before;
  for (auto* c : parts) before.push_back(c->GetDesignator().GetText());
  Db().SetModified(0);

  Frame->ExecDialog = [](QDialog&) { return QDialog::Rejected; };
  Frame->ReAnnotate();
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);
  EXPECT_EQ(Db().GetModified(), 0);

  Frame->ExecDialog = [](QDialog& dialog) {
    auto& d = dynamic_cast<TPCBCompAnnotateDlg&>(dialog);
    d.NumberEidt->setText("1");
    d.OKBtnClick();
    return d.result();
  };
  Frame->ReAnnotate();
  ASSERT_EQ(Frame->UndoLog->GetCommandCount(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetOperationCode(), 118);
    EXPECT_EQ(Frame->UndoLog->GetCommand(i)->GetActionSize(), 3);
  }
  EXPECT_EQ(Db().GetModified(), 1);
  std::ifstream in(eco);
  std::stringstream text;
  text << in.rdbuf();
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::string now = parts[k]->GetDesignator().GetText();
    EXPECT_NE(now, before[k]);
    EXPECT_NE(text.str().find(before[k]), std::string::npos) << text.str();
    EXPECT_NE(text.str().find(now), std::string::npos) << text.str();
  }
  Frame->Undo();
  for (std::size_t k = 0; k < parts.size(); ++k) EXPECT_EQ(parts[k]->GetDesignator().GetText(), before[k]);
}

}  // namespace
}  // namespace board
