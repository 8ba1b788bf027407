// The frame's document exports and board reports: DXF through the outside
// exporter, PDF through the board's PDF writer, the Protel/Altium and PADS ASCII
// files through the board writer, the three reports of the report plug-in, the
// board information dialog and the copy of the view to the clipboard. Only the
// ASCII exports touch the board: they renumber its objects and empty its first
// undo log, as the writer's identifiers need.
//
// A report library that does not load, or lacks its entry, leaves its command
// without effect and without a message. An export that writes no file always
// says so, the exporter missing included, so that a missing file is never taken
// for a written one.

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "board/editor/dialogs/BoardInfoDialogs.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/outputs/PCBExportCad.h"
#include "board/editor/outputs/PcbPDF.h"
#include "board/exchange/ExportPcbToAsscii.h"
#include "board/model/document/CommandManger.h"
#include "board/model/display/PCBView.h"
#include "board/model/document/BrevanDatabase.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "plugins/reports/Oblarn.h"

namespace board {

namespace {

constexpr const char* kReportLibrary = "System\\Oblarn.dll";

constexpr std::uint8_t kBillOfMaterials = 1;
constexpr std::uint8_t kComponentList = 2;
constexpr std::uint8_t kNetStatus = 3;

void ReportWriteFailure(const std::string& text) {
  platform::ShowMessageBox(text, "", platform::MsgIcon::Error, platform::MsgButtons::OK);
}

// One call of the report plug-in over the frame's board.
void RunBoardReport(const TImgBrevanFrame& frame, std::uint8_t mode) {
  if (frame.GetDocumentReady() != 1 || frame.Database == nullptr) return;
  std::optional<platform::PluginLibrary> library = platform::PluginLibrary::Load(kReportLibrary);
  if (!library) return;
  auto* report = library->Find<TPCBReportExport>("PCBReport");
  if (report == nullptr) return;
  const std::string path = frame.Database->GetDocumentFolder() + frame.Database->GetDocumentName();
  const std::string language = frame.LanguageName();
  report(path.c_str(), mode, frame.Database.get(), frame.DocumentWindowHandle, language.c_str());
}

constexpr std::int32_t kAltiumEntry = 2;
constexpr std::int32_t kProtel99Entry = 4;
constexpr std::int32_t kPadsEntry = 6;

// The ASCII exports: the writer's identifiers and links made current (which
// empties the first undo log), then the whole file.
bool ExportAscii(TBrevanDatabase& database, TCommandManger& undoLog, std::int32_t entry,
                 const std::string& path) {
  PrepareBoardForExport(database, undoLog);
  std::string message;
  bool written = false;
  if (entry == kPadsEntry) {
    TExportPcbToAsscii writer(&database);
    written = writer.WritePadsFile(path, message);
  } else {
    written = ExportProtelAscii(database, entry, path, message);
  }
  if (!written) ReportWriteFailure(message);
  return written;
}

}  // namespace

bool TImgBrevanFrame::ExportAltiumAscii(const std::string& path) {
  if (DocumentReady != 1 || Database == nullptr) return false;
  return ExportAscii(*Database, *UndoLog, kAltiumEntry, path);
}

bool TImgBrevanFrame::ExportProtel99Ascii(const std::string& path) {
  if (DocumentReady != 1 || Database == nullptr) return false;
  return ExportAscii(*Database, *UndoLog, kProtel99Entry, path);
}

bool TImgBrevanFrame::ExportPadsAscii(const std::string& path) {
  if (DocumentReady != 1 || Database == nullptr) return false;
  return ExportAscii(*Database, *UndoLog, kPadsEntry, path);
}

bool TImgBrevanFrame::ExportDxf(const std::string& path) {
  if (DocumentReady != 1 || Database == nullptr) return false;
  std::string error;
  bool exporterFound = false;
  if (ExportBoardToCad(*Database, path, &error, &exporterFound)) return true;
  ReportWriteFailure(exporterFound ? error : "The board could not be written to " + path + ": the drawing exporter is missing");
  return false;
}

bool TImgBrevanFrame::ExportPdf(const std::string& path) {
  if (DocumentReady != 1 || Database == nullptr || View == nullptr) return false;
  ZoomToSheet(1);
  TPcbPDF pdf(*Database, *View);
  std::string error;
  if (!pdf.WritePDF(path, &error)) {
    ReportWriteFailure(error);
    return false;
  }
  return true;
}

void TImgBrevanFrame::ReportBillOfMaterials() { RunBoardReport(*this, kBillOfMaterials); }
void TImgBrevanFrame::ReportComponentList() { RunBoardReport(*this, kComponentList); }
void TImgBrevanFrame::ReportNetlistStatus() { RunBoardReport(*this, kNetStatus); }

void TImgBrevanFrame::ShowBoardInformation() {
  if (DocumentReady != 1 || Database == nullptr) return;
  TfrmBoardInformation dialog(DocumentWindowHandle);
  dialog.Init(Database.get(), LanguageName());
  RunDialog(dialog);
}

void TImgBrevanFrame::CopyViewToClipboard() {
  if (DocumentReady != 1) return;
  // Canvas rows count down from the top: a row is the canvas height less the
  // view's height above the bottom edge.
  const std::int64_t x1 = View->ToScreenX(ViewLeft);
  const std::int64_t x2 = View->ToScreenX(ViewRight);
  const std::int64_t y1 = CanvasHeight() - View->ToScreenY(ViewTop);
  const std::int64_t y2 = CanvasHeight() - View->ToScreenY(ViewBottom);
  // The window fills the canvas; a stale window is never turned into a picture
  // larger than the canvas.
  const int width = static_cast<int>(std::min<std::int64_t>(std::llabs(x2 - x1), WindowImage().width()));
  const int height = static_cast<int>(std::min<std::int64_t>(std::llabs(y2 - y1), WindowImage().height()));
  if (width <= 0 || height <= 0) return;
  const auto corner = [](std::int64_t a, std::int64_t b, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(std::min(a, b), -size, size));
  };
  // The picture starts at the window's corner, so it holds the whole visible area
  // whatever the window's offset; what lies off the canvas stays black.
  const QImage picture = WindowImage().copy(corner(x1, x2, WindowImage().width()),
                                            corner(y1, y2, WindowImage().height()), width, height);
  QGuiApplication::clipboard()->setImage(picture);
}

}  // namespace board
