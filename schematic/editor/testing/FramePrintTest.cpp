// Print, preview, page set-up and the sheet's picture through the frame's API on a
// sheet built here, with the fake printer; the preview window's captions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/print/ToldanPrePrint.h"
#include "schematic/editor/testing/SampleSheet.h"
#include "schematic/editor/testing/Scenario.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {
namespace {

namespace fs = std::filesystem;

// The sample A4 sheet in a frame, a fake printer of 6 x 5 inches and scripted boxes.
struct TPrintFramed {
  platform::FakePrinter Printer{3600, 3000, 600};
  platform::ScopedPrinterService ScopedPrinter{&Printer};
  platform::ScriptedMessageBox Boxes;
  platform::ScopedMessageBoxHandler ScopedBoxes{&Boxes};
  TToldanDataBase Sheet;
  std::unique_ptr<TSchPCBFrame> Frame;
  TPrintFramed() {
    testing::EnsureApplication();
    testing::FillSampleSheet(Sheet);
    Sheet.ComputeSheetBox();
    Frame = std::make_unique<TSchPCBFrame>(1000, 700);
    Frame->AttachSheet(&Sheet, nullptr, nullptr, nullptr);
    Frame->FitDocument();
  }
};

// Runs `call`, closing every modal window that shows; gives how many showed.
template <class Call>
int ClosingModals(Call call) {
  int shown = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ++shown;
      modal->close();
    }
  });
  timer.start(5);
  call();
  return shown;
}

// Every command on a frame without a sheet does nothing; with the sheet, without a
// printer, print, preview and page set-up open nothing but say why.
TEST(FramePrint, NothingWithoutASheetOrAPrinter) {
  TPrintFramed f;
  TSchPCBFrame bare(400, 300);
  QGuiApplication::clipboard()->clear();
  EXPECT_EQ(ClosingModals([&] {
              for (std::uint8_t kind = 0; kind < 4; ++kind) bare.RunPrintCommand(kind);
              bare.CopySheetImage();
              f.Printer.Names.clear();
              for (std::uint8_t kind = 0; kind < 3; ++kind) f.Frame->RunPrintCommand(kind);
              f.Printer.Names = {"Fake Printer"};
              f.Frame->RunPrintCommand(3);
            }),
            0);
  EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
  EXPECT_EQ(f.Printer.Dialogs, 0);
  EXPECT_TRUE(f.Printer.Jobs.empty());
  ASSERT_EQ(f.Boxes.Asked().size(), 3u);
  for (const platform::MessageRequest& asked : f.Boxes.Asked()) EXPECT_EQ(asked.Text, "Please InStall Printer");
}

// The page printed from a frame zoomed into a corner is the page printed from the
// whole sheet's view: nothing is culled by the frame's window. Afterwards the area
// registered before (here not the frame's) is back, and the sheet draws onto the frame.
TEST(FramePrint, PrintDrawsTheWholeSheetAndPutsTheDrawingAreaBack) {
  TPrintFramed f;
  f.Frame->RunPrintCommand(1);
  ASSERT_EQ(f.Printer.Jobs.size(), 1u);
  for (int i = 0; i < 4; ++i) f.Frame->ZoomIn(true);
  f.Frame->sbLeftRightScroll(0);
  std::int32_t left = 1, right = 2, top = 4, bottom = 3;
  SetDrawAreaRefs(&left, &right, &top, &bottom);
  f.Frame->RunPrintCommand(1);
  ASSERT_EQ(f.Printer.Jobs.size(), 2u);
  EXPECT_EQ(f.Printer.Jobs[1], f.Printer.Jobs[0]);
  const TDrawAreaRefs refs = GetDrawAreaRefs();
  EXPECT_TRUE(refs.Left == &left && refs.Right == &right && refs.Top == &top && refs.Bottom == &bottom);
  EXPECT_TRUE(left == 1 && right == 2 && top == 4 && bottom == 3);
  EXPECT_EQ(f.Sheet.GetView(), &f.Frame->GetView());
  ASSERT_NE(f.Sheet.GetCanvas(), nullptr);
  f.Frame->PublishViewWindow();
}

// The preview's captions come from the schematic table of the language; the scale
// mode items stay as they are. A missing table is named and the built-in captions stay.
TEST(FramePrint, PreviewCaptionsFromTheLanguagesTable) {
  TPrintFramed f;
  const fs::path root = fs::temp_directory_path() / ("toldan_preview_captions_" + std::to_string(::getpid()));
  fs::create_directories(root / "System" / "languages");
  std::ofstream(root / "System" / "languages" / "Orvellianth_Pseudo.cap")
      << "1210\tVorschau\n1211\tDrucken...\n1223\tSeiten:\n1227\tHochformat\n1230\t&Ansicht\n1232\tGr&oesser \n";
  platform::SetProgramFolder(root.string() + "/");
  {
    TToldanPrePrintForm form;
    ASSERT_TRUE(form.InitInfo(&f.Frame->GetPrintSettings(), &f.Sheet, "Pseudo", 0));
    EXPECT_EQ(form.windowTitle(), "Vorschau");
    EXPECT_EQ(form.Print->text(), "Drucken...");
    EXPECT_EQ(form.Label1->text(), "Seiten:");
    EXPECT_EQ(form.PortraitButton->text(), "Hochformat");
    EXPECT_EQ(form.menuView->title(), "&Ansicht");
    EXPECT_EQ(form.menuZoomOut->text(), "Gr&oesser ");
    EXPECT_EQ(form.ZoomIn->text(), "Zoom in...");
    EXPECT_EQ(form.ScaleModeComboBox->itemText(1), "Scaled Print");
    EXPECT_TRUE(f.Boxes.Asked().empty());
  }
  {
    TToldanPrePrintForm form;
    ASSERT_TRUE(form.InitInfo(&f.Frame->GetPrintSettings(), &f.Sheet, "Missing", 0));
    EXPECT_EQ(form.windowTitle(), "Print PreView");
    ASSERT_EQ(f.Boxes.Asked().size(), 1u);
    EXPECT_EQ(f.Boxes.Asked()[0].Text, (root / "System" / "languages" / "Orvellianth_Missing.cap").string() +
                                           " Not Find");
  }
  platform::SetProgramFolder("");
  fs::remove_all(root);
}

}  // namespace
}  // namespace schematic
