// The frame's DXF and PDF exports, the report entries, the board information,
// the reference-point repair and the footprint library export, through the
// frame's API with scripted message boxes and file dialogs.

#include <gtest/gtest.h>

#include <QDialog>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/SynthBoard.h"
#include "board/editor/frame/tests/FrameFixture.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Inidata.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/footprints/PureFotrelDatabase.h"
#include "board/model/footprints/ReadFootprintLibraryFile.h"
#include "board/model/display/LayerStack.h"
#include "board/model/shapes/PCBLine.h"
#include "board/model/shapes/PCBText.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace board {
namespace {

using FrameDocExportsTest = testing::FrameTest;

std::string Head(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string text(n, '\0');
  in.read(text.data(), static_cast<std::streamsize>(n));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// One undo record, so that a command's effect on the history shows.
void RecordOneEdit(TImgBrevanFrame& frame) {
  TPCBComponent* c = frame.GetDatabase()->GetComponentSystem().AllComponents()->GetComponent(1);
  frame.UndoLog->RecordDesignatorChange(&c->GetDesignator(), 1);
}

TEST_F(FrameDocExportsTest, DxfAndPdfWriteTheirFilesAndLeaveTheBoardAndItsHistory) {
  OpenSmallBoard();
  RecordOneEdit(*Frame);
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  const struct {
    const char* file;
    std::function<bool(const std::string&)> run;
    std::string head;
  } cases[] = {
      {"b.dxf", [this](const std::string& p) { return Frame->ExportDxf(p); }, "0\r\nSECTION\r\n2\r\nHEADER\r\n"},
      {"b.pdf", [this](const std::string& p) { return Frame->ExportPdf(p); }, "%PDF-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_TRUE(c.run(Folder.File(c.file)));
    EXPECT_EQ(Head(Folder.File(c.file), c.head.size()), c.head);
    EXPECT_EQ(DifferencesFromOpened(), "");
    EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
    // A folder that does not exist: reported once, nothing written.
    const std::string nowhere = Folder.File("missing/") + c.file;
    EXPECT_FALSE(c.run(nowhere));
    EXPECT_EQ(box.Asked().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    box.Clear();
  }
  EXPECT_EQ(box.Asked().size(), 0u);
}

// From a program folder without System/: no exporter, no report plug-in, no
// saver. Each command ends without effect; only the export, which wrote no
// file the user asked for, says so.
TEST_F(FrameDocExportsTest, WithoutTheirLibrariesTheCommandsDoNothing) {
  OpenSmallBoard();
  RecordOneEdit(*Frame);
  const std::string emptyProgram = Folder.File("program") + "/";
  std::filesystem::create_directories(emptyProgram);
  platform::SetProgramFolder(emptyProgram);
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  platform::ScriptedFileDialog files;
  platform::ScopedFileDialogHandler filesScope(&files);
  files.PushSave(platform::SaveFileAnswer{Folder.File("lib.Fotrel"), 1});
  const std::vector<std::string> before = FilesIn(Folder.Folder());

  EXPECT_FALSE(Frame->ExportDxf(Folder.File("b.dxf")));
  Frame->ReportBillOfMaterials();
  Frame->ReportComponentList();
  Frame->ReportNetlistStatus();
  Frame->MakeFotrelLibrary();

  ASSERT_EQ(box.Asked().size(), 1u);
  EXPECT_EQ(box.Asked()[0].Text,
            "The board could not be written to " + Folder.File("b.dxf") + ": the drawing exporter is missing");
  EXPECT_EQ(files.SaveAsked().size(), 1u);
  EXPECT_EQ(FilesIn(Folder.Folder()), before);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 1);
  EXPECT_EQ(Settings->GetInidata().GetLibraryStack().GetLibCount(), 0);
  EXPECT_EQ(DifferencesFromOpened(), "");
}

TEST_F(FrameDocExportsTest, BoardInformationShowsItsDialogOverTheBoard) {
  OpenSmallBoard();
  std::vector<std::string> shown;
  Frame->ExecDialog = [&shown](QDialog& dialog) {
    shown.push_back(dialog.windowTitle().toStdString());
    return static_cast<int>(QDialog::Accepted);
  };
  Frame->ShowBoardInformation();
  Frame->SetDocumentReady(0);
  Frame->ShowBoardInformation();
  EXPECT_EQ(shown, std::vector<std::string>{"PCB BoardInfomation"});
  Frame->SetDocumentReady(1);
  EXPECT_EQ(DifferencesFromOpened(), "");
}

// ---- reference repair ----


// A footprint with pads at the given places (in mil) and a line from the first
// to the last, taken into the board's library.
TFootprint* AddFootprint(TBrevanDatabase& db, const char* name, const std::vector<TPoint>& padsInMil) {
  auto footprint = std::make_unique<TFootprint>();
  footprint->SetName(name);
  for (const TPoint p : padsInMil) footprint->AddNewPad()->SetLocation({p.X * kMil, p.Y * kMil});
  TPCBLine line;
  line.SetLayer(kTopOverlay);
  line.SetWidth(10 * kMil);
  line.SetStartPoint({padsInMil.front().X * kMil, padsInMil.front().Y * kMil});
  line.SetEndPoint({padsInMil.back().X * kMil, padsInMil.back().Y * kMil});
  footprint->AddLine(&line);
  footprint->UpdateBoundingBox(0);
  TFotrelDatabase& library = db.GetFootprintLibrary();
  library.AddFootprintObject(std::move(footprint));
  return library.GetFootprint(library.GetFootprintCount() - 1);
}

TPCBComponent* AddPart(TBrevanDatabase& db, TFootprint* footprint, TPoint at, double degrees, std::uint8_t side) {
  TPCBComponent* c = db.AddNewComponent();
  c->SetFootprintID(footprint->GetId());
  c->MoveTo(at);
  if (degrees != 0) c->Rotate(at.X, at.Y, 1, degrees);
  if (side == 0) c->SetSide(0);
  c->UpdateOutlines();
  return c;
}

// Where the component draws a footprint point, worked out here: turned about the
// reference point by the component's rotation, mirrored about it on the bottom.
TPoint DrawnAt(const TPCBComponent& c, TPoint local) {
  const double a = c.GetRotation() / 10000.0 * 3.14159265358979323846 / 180.0;
  const double x = local.X * std::cos(a) - local.Y * std::sin(a);
  const double y = local.X * std::sin(a) + local.Y * std::cos(a);
  return {c.GetPosition().X + static_cast<std::int32_t>(std::lround(c.GetSide() == 0 ? -x : x)),
          c.GetPosition().Y + static_cast<std::int32_t>(std::lround(y))};
}

// The component's pads, its outline box and where it draws its footprint's pads
// and lines.
struct TPlaced {
  TPoint Position;
  std::vector<TPoint> Pads;
  TRect Box;
  std::vector<TPoint> Drawn;
};

TPlaced Placed(TPCBComponent& c) {
  TPlaced placed{c.GetPosition(), {}, {}, {}};
  for (std::int32_t i = 0; i < c.GetPadCount(); ++i) placed.Pads.push_back(c.GetPad(i)->GetPosition());
  c.UpdateOutlines();
  EXPECT_TRUE(c.GetOutlineBox(0, placed.Box));
  const TFootprint& f = *c.GetFootprint();
  for (std::int32_t i = 0; i < f.GetPadCount(); ++i) placed.Drawn.push_back(DrawnAt(c, f.GetPad(i)->GetLocation()));
  for (std::int32_t i = 0; i < f.GetLineCount(); ++i) {
    placed.Drawn.push_back(DrawnAt(c, f.GetLine(i)->GetStartPoint()));
    placed.Drawn.push_back(DrawnAt(c, f.GetLine(i)->GetEndPoint()));
  }
  return placed;
}

void ExpectNear(const std::vector<TPoint>& a, const std::vector<TPoint>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].X, b[i].X, 2) << i;
    EXPECT_NEAR(a[i].Y, b[i].Y, 2) << i;
  }
}

TEST_F(FrameDocExportsTest, ReferenceRepairPutsStrayReferencePointsOnTheFirstPadAndMovesNothingDrawn) {
  Frame->SetDocumentReady(1);
  TBrevanDatabase& db = Db();
  // Reference point 300 mil left of the pads: it strays.
  TFootprint* off = AddFootprint(db, "OFF", {{300, 0}, {500, 0}, {500, 100}});
  // Reference point on pad 1: inside the box.
  TFootprint* on = AddFootprint(db, "ON", {{0, 0}, {200, 0}});
  // No pads, reference point far off its line: nothing to put it on.
  auto bare = std::make_unique<TFootprint>();
  bare->SetName("BARE");
  TPCBLine line;
  line.SetLayer(kTopOverlay);
  line.SetWidth(10 * kMil);
  line.SetStartPoint({400 * kMil, 0});
  line.SetEndPoint({600 * kMil, 0});
  bare->AddLine(&line);
  bare->UpdateBoundingBox(0);
  TFotrelDatabase& library = db.GetFootprintLibrary();
  library.AddFootprintObject(std::move(bare));
  TFootprint* bareFootprint = library.GetFootprint(library.GetFootprintCount() - 1);

  const std::vector<TPCBComponent*> offParts = {AddPart(db, off, {1000 * kMil, 1000 * kMil}, 0, 1),
                                                AddPart(db, off, {3000 * kMil, 1000 * kMil}, 90, 1),
                                                AddPart(db, off, {5000 * kMil, 1000 * kMil}, 0, 0)};
  TPCBComponent* onPart = AddPart(db, on, {1000 * kMil, 3000 * kMil}, 0, 1);
  TPCBComponent* barePart = AddPart(db, bareFootprint, {3000 * kMil, 3000 * kMil}, 0, 1);
  std::map<const TPCBComponent*, TPlaced> before;
  for (TPCBComponent* c : offParts) before[c] = Placed(*c);
  before[onPart] = Placed(*onPart);
  before[barePart] = Placed(*barePart);

  Frame->AlignFootprintsToFirstPad();

  // The first pad is at the footprint's origin; the rest kept their places to it.
  EXPECT_EQ(off->GetPad(0)->GetLocation(), (TPoint{0, 0}));
  EXPECT_EQ(off->GetPad(1)->GetLocation(), (TPoint{200 * kMil, 0}));
  EXPECT_EQ(off->GetPad(2)->GetLocation(), (TPoint{200 * kMil, 100 * kMil}));
  EXPECT_EQ(off->GetLine(0)->GetStartPoint(), (TPoint{0, 0}));
  for (TPCBComponent* c : offParts) {
    SCOPED_TRACE(std::to_string(c->GetRotation()) + " side " + std::to_string(c->GetSide()));
    const TPlaced was = before[c];
    // The reference point is the first pad's place; no pad moved, and the
    // footprint is drawn where it was, its box too.
    EXPECT_EQ(c->GetPosition(), was.Pads[0]);
    const TPlaced now = Placed(*c);
    EXPECT_EQ(now.Pads, was.Pads);
    ExpectNear(now.Drawn, was.Drawn);
    ExpectNear({{now.Box.Left, now.Box.Top}, {now.Box.Right, now.Box.Bottom}},
               {{was.Box.Left, was.Box.Top}, {was.Box.Right, was.Box.Bottom}});
  }
  // A reference point inside its box, and one without pads to go to, stay.
  for (TPCBComponent* c : {onPart, barePart}) {
    const TPlaced now = Placed(*c);
    EXPECT_EQ(now.Position, before[c].Position);
    EXPECT_EQ(now.Drawn, before[c].Drawn);
  }
}

// ---- footprint library export ----

TEST_F(FrameDocExportsTest, LibraryExportAsksBeforeReplacingAndStopsOnCancel) {
  OpenSmallBoard();
  platform::ScriptedMessageBox box;
  platform::ScopedMessageBoxHandler scope(&box);
  platform::ScriptedFileDialog files;
  platform::ScopedFileDialogHandler filesScope(&files);
  const std::vector<std::uint8_t> old{1, 2, 3};
  Folder.Write("old.Fotrel", old);
  std::vector<std::string> expectedFiles = FilesIn(Folder.Folder());
  expectedFiles.push_back("new.Fotrel");
  std::sort(expectedFiles.begin(), expectedFiles.end());

  // Cancel at the question: the file stays as it was.
  files.PushSave(platform::SaveFileAnswer{Folder.File("old.Fotrel"), 1});
  box.Push(platform::MsgResult::Cancel);
  Frame->MakeFotrelLibrary();
  ASSERT_EQ(box.Asked().size(), 1u);
  EXPECT_EQ(box.Asked()[0].Text, "This File Exist ,Do you want to Replace old.Fotrel");
  EXPECT_EQ(box.Asked()[0].Buttons, platform::MsgButtons::YesNoCancel);
  EXPECT_EQ(files.SaveAsked().size(), 1u);
  EXPECT_EQ(files.SaveAsked()[0].Filter, "Fotrel Binary File(*.Fotrel)|*.Fotrel|");
  EXPECT_EQ(Folder.Read("old.Fotrel"), old);

  // No: the dialog again; a name without extension takes ".Fotrel".
  RecordOneEdit(*Frame);
  files.PushSave(platform::SaveFileAnswer{Folder.File("old.Fotrel"), 1});
  files.PushSave(platform::SaveFileAnswer{Folder.File("new"), 1});
  box.Push(platform::MsgResult::No);
  Frame->MakeFotrelLibrary();
  EXPECT_EQ(files.SaveAsked().size(), 3u);
  EXPECT_EQ(Folder.Read("old.Fotrel"), old);
  EXPECT_EQ(FilesIn(Folder.Folder()), expectedFiles);
  EXPECT_EQ(Frame->UndoLog->GetCommandCount(), 0);

  // Yes: replaced and installed; replacing an installed library reads it again
  // instead of listing it twice.
  for (int round = 0; round < 2; ++round) {
    files.PushSave(platform::SaveFileAnswer{Folder.File("old.Fotrel"), 1});
    box.Push(platform::MsgResult::Yes);
    Frame->MakeFotrelLibrary();
  }
  EXPECT_NE(Folder.Read("old.Fotrel"), old);
  const TEFotrelStack& installed = Settings->GetInidata().GetLibraryStack();
  ASSERT_EQ(installed.GetLibCount(), 2);
  EXPECT_EQ(installed.GetLib(0)->GetFileName(), "new.Fotrel");
  EXPECT_EQ(installed.GetLib(1)->GetFileName(), "old.Fotrel");
  EXPECT_EQ(installed.GetLib(1)->GetNumber(), 2);
  EXPECT_EQ(installed.GetLib(1)->GetFolder(), Folder.Folder());
  ASSERT_EQ(installed.GetLib(1)->GetFootprintCount(), 1);
  EXPECT_EQ(installed.GetLib(1)->GetFootprint(0)->GetName(), "R");
  EXPECT_EQ(DifferencesFromOpened(), "");
}

TEST_F(FrameDocExportsTest, LibraryExportOfABoardWithoutFootprintsAsksNothing) {
  Frame->SetDocumentReady(1);
  platform::ScriptedFileDialog files;
  platform::ScopedFileDialogHandler filesScope(&files);
  Frame->MakeFotrelLibrary();
  EXPECT_EQ(files.SaveAsked().size(), 0u);
}

// Every footprint of the 1,000-part board once in the written library, with its
// pads: checked against the description the board was built from and against
// the board's own library.
TEST_F(FrameDocExportsTest, LibraryExportOfTheSyntheticBoardHoldsEveryFootprintOnce) {
  bench::TSynthDescription d;
  std::string error;
  ASSERT_TRUE(bench::ReadSynthFile(SYNTH_DATA_DIR "/synth-1000-tiles1.txt", d, error)) << error;
  {
    TBrevanDatabase source;
    bench::BuildSynthBoard(d, source);
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(&source, &snapshot);
    ASSERT_TRUE(SaveBoardFile(snapshot, Folder.File("synth.Brevan"), &error)) << error;
  }
  ASSERT_TRUE(Frame->LoadNativeBoard(Folder.Folder(), "synth.Brevan"));
  // The board as the file writer stores it, before and after.
  const auto stored = [this](const char* name) {
    TPureBrevanDatabase snapshot;
    CopyDatabaseToSnapshot(Frame->GetDatabase(), &snapshot);
    std::string why;
    EXPECT_TRUE(SaveBoardFile(snapshot, Folder.File(name), &why)) << why;
    return Folder.Read(name);
  };
  const std::vector<std::uint8_t> before = stored("before.Brevan");
  platform::ScriptedFileDialog files;
  platform::ScopedFileDialogHandler filesScope(&files);
  files.PushSave(platform::SaveFileAnswer{Folder.File("synth.Fotrel"), 1});
  const auto start = std::chrono::steady_clock::now();
  Frame->MakeFotrelLibrary();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, std::chrono::seconds(2));

  TPureFotrelDatabase written(0);
  ASSERT_TRUE(ReadFootprintLibraryFile(written, Folder.File("synth.Fotrel"), 0));
  std::map<std::string, std::int32_t> padsByName;
  for (std::int32_t i = 0; i < written.GetFootprintCount(); ++i) {
    const TPureFootprint& f = *written.GetFootprint(i);
    EXPECT_TRUE(padsByName.emplace(f.GetName(), f.GetPadCount()).second) << "twice: " << f.GetName();
  }
  std::map<std::string, std::int32_t> described;
  for (const bench::TSynthFootprint& f : d.Footprints)
    described[f.Name] = static_cast<std::int32_t>(f.Pads.size());
  EXPECT_EQ(padsByName, described);
  std::map<std::string, std::int32_t> own;
  const TFotrelDatabase& library = Frame->GetDatabase()->GetFootprintLibrary();
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const TFootprint& f = *library.GetFootprint(i);
    if (!f.GetName().empty()) own[f.GetName()] = f.GetPadCount();
  }
  EXPECT_EQ(padsByName, own);
  EXPECT_TRUE(stored("after.Brevan") == before);
}

}  // namespace
}  // namespace board
