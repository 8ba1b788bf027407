// The Fabrication Outputs commands that write beside the Gerber files (NC drill,
// pick and place), the test-point and teardrop entries of the Tools menu, the
// design-rule check with its message list, and the rules, classes and filter
// dialogs of the Design menu.

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTreeWidget>

#include <filesystem>

#include "board/editor/dialogs/BoardInfoDialogs.h"
#include "board/editor/dialogs/NCDrillSetupDialog.h"
#include "board/editor/dialogs/ObjectClassDialog.h"
#include "board/editor/dialogs/SelectionFilterDialog.h"
#include "board/editor/dialogs/TeardropCommand.h"
#include "board/editor/rules/DesignRuleDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/outputs/GerberSetup.h"
#include "board/editor/outputs/NCDrillSetUp.h"
#include "board/editor/outputs/NCDrillWriter.h"
#include "board/editor/outputs/PickPlaceWriter.h"
#include "board/model/check/BatchCheck.h"
#include "board/model/check/ErrorInfo.h"
#include "board/model/check/ErrorSystem.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/display/FigFilter.h"
#include "board/model/display/LayerStack.h"
#include "board/model/tracks/ElecPad.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Filesystem.h"
#include "board/model/document/UndoRecords.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Texts.h"

namespace board {

std::string TImgBrevanFrame::ManufacturingOutputFolder() const {
  if (GerberSetup != nullptr && !GerberSetup->GetCamPath().empty()) return GerberSetup->GetCamPath();
  const std::string folder = Database != nullptr ? Database->GetDocumentFolder() : std::string();
  if (!folder.empty()) return folder + "CamFiles/";
  return platform::InProgramFolder("Files/CamFiles") + "/";
}

namespace {

constexpr const char* kNoSurfaceMountPartMessage =
    "No surface-mount part was found on the board: the pick and place file lists no part.";

bool ReportWriteFailure(bool written, const std::string& what, const std::string& error) {
  if (!written)
    platform::ShowMessageBox("The " + what + " could not be written: " + error, "", platform::MsgIcon::Error,
                             platform::MsgButtons::OK);
  return written;
}

}  // namespace

bool TImgBrevanFrame::WriteNCDrillFiles() {
  if (Database == nullptr) return false;
  TNCDrillSetUp setUp;
  TNCDrillSetupDialog dialog(MainWindowHandle);
  dialog.LoadSetUp(&setUp, Filesystem != nullptr ? Filesystem->GetLanguageName() : std::string("English"));
  if (RunDialog(dialog) != QDialog::Accepted) return false;
  TWriteNCDrillFiles writer;
  std::string error;
  const bool written = writer.WriteFiles(Database->GetNetSystem().AllNets(),
                                         Database->GetComponentSystem().AllComponents(), Database->GetOrigin(),
                                         Database->GetDocumentName(), ManufacturingOutputFolder(),
                                         &Database->GetLayerStack(), &setUp, &error);
  return ReportWriteFailure(written, "NC drill files", error);
}

bool TImgBrevanFrame::WritePickAndPlaceFiles() {
  if (Database == nullptr) return false;
  TWritePickFiles writer;
  std::string error;
  const TPCBComponentClass* components = Database->GetComponentSystem().AllComponents();
  const bool written = writer.WriteFile(components, ManufacturingOutputFolder(), Database->GetUnitScale(),
                                        Database->GetDocumentName(), &error);
  // A file of the header alone is no answer: the user learns why it lists nothing.
  if (written && components != nullptr && TWritePickFiles::ListedCount(*components) == 0)
    platform::ShowMessageBox(kNoSurfaceMountPartMessage, "", platform::MsgIcon::Information, platform::MsgButtons::OK);
  return ReportWriteFailure(written, "pick and place file", error);
}

void TImgBrevanFrame::ClearAllTestpoints() {
  if (DocumentReady != 1 || Database == nullptr) return;
  if (platform::ShowMessageBox("Do you want to Clear All Testpoints?", "", platform::MsgIcon::Question,
                               platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
    return;
  Database->ClearViaTestPoints();
  RedrawBoard(1);
}

void TImgBrevanFrame::LocateViolation(std::int32_t id) {
  if (id == 0 || Database == nullptr || ErrorSystem == nullptr) return;
  const TErrorInfo* v = ErrorSystem->FindViolation(id);
  if (v == nullptr) return;
  TBrevanSelection& s = *SelectDatabase;
  TFigFilter& filter = Database->GetFilter();
  // Every layer pickable, so that the located objects can be worked on.
  Database->GetLayerStack().SetAllSelectable(1);
  DropSelection();
  auto take = [&](auto* object, auto add, auto enable) {
    if (object == nullptr) return;
    object->SetSelected(1);
    (s.*add)(object);
    enable();
  };
  auto component = [&](TPCBComponent* c) {
    take(c, &TBrevanSelection::AddSelectedComponent, [&] { filter.SetComponentEn(1); });
  };
  auto pad = [&](TElecPad* p) { take(p, &TBrevanSelection::AddSelectedPad, [&] { filter.SetPadEn(1); }); };
  auto via = [&](TElecVia* p) { take(p, &TBrevanSelection::AddSelectedVia, [&] { filter.SetViaEn(1); }); };
  auto segment = [&](TTrackSeg* p) {
    take(p, &TBrevanSelection::AddSelectedTrackSeg, [&] { filter.SetTraceEn(1); });
  };
  auto line = [&](TPCBLine* p) { take(p, &TBrevanSelection::AddLineRef, [&] { filter.SetLine(1); }); };
  auto arc = [&](TPCBArc* p) { take(p, &TBrevanSelection::AddArcRef, [&] { filter.SetArc(1); }); };
  auto circle = [&](TPCBCircle* p) { take(p, &TBrevanSelection::AddCircleRef, [&] { filter.SetCircle(1); }); };
  auto polygon = [&](TPCBPolygon* p) { take(p, &TBrevanSelection::AddPolygonRef, [&] { filter.SetPolygon(1); }); };
  auto fill = [&](TPCBRectangle* p) {
    take(p, &TBrevanSelection::AddRectangleRef, [&] { filter.SetRectangle(1); });
  };
  // The partner objects every clearance kind takes after its own.
  auto partners = [&] {
    line(v->Line2);
    arc(v->Arc2);
    circle(v->Circle2);
    polygon(v->Polygon2);
    fill(v->Rectangle2);
  };
  switch (v->GetKind()) {
    case kErrorUnrouted:
      take(v->Track, &TBrevanSelection::AddSelectedTrack, [&] { filter.SetTraceEn(1); });
      break;
    case kErrorComponent:
      component(v->Component1);
      component(v->Component2);
      break;
    case kErrorPad:
      pad(v->Pad1);
      pad(v->Pad2);
      via(v->Via2);
      segment(v->Segment2);
      partners();
      break;
    case kErrorVia:
      via(v->Via1);
      via(v->Via2);
      segment(v->Segment2);
      partners();
      break;
    case kErrorSegment:
      segment(v->Segment1);
      segment(v->Segment2);
      partners();
      break;
    case kErrorLine:
      line(v->Line1);
      partners();
      break;
    case kErrorArc:
      arc(v->Arc1);
      partners();
      break;
    case kErrorCircle:
      circle(v->Circle1);
      partners();
      break;
    case kErrorRectangle:
      fill(v->Rectangle1);
      partners();
      break;
    case kErrorPolygon:
      polygon(v->Polygon1);
      partners();
      break;
    default:
      break;
  }
  ZoomToSelection(1);
  JumpToPoint(v->GetMarker());
}

void TImgBrevanFrame::FillMessageList(QTreeWidget* view) const {
  if (view == nullptr || ErrorSystem == nullptr) return;
  std::vector<TViolationViewItem> items;
  ErrorSystem->FillViolationView(items);
  view->clear();
  for (const TViolationViewItem& item : items) {
    QStringList columns{QString::fromStdString(item.Caption)};
    for (const std::string& text : item.SubItems) columns << QString::fromStdString(text);
    view->addTopLevelItem(new QTreeWidgetItem(columns));
  }
}

void TImgBrevanFrame::DropDocumentViolations(QTreeWidget* view) {
  if (Database == nullptr || ErrorSystem == nullptr) return;
  const std::string own = Database->GetDocumentFolder() + Database->GetDocumentName();
  for (std::int32_t i = ErrorSystem->GetViolationCount() - 1; i >= 0; --i) {
    const TErrorInfo* v = ErrorSystem->GetViolation(i);
    if (v != nullptr && platform::SameText(v->GetFolder() + v->GetFileName(), own))
      ErrorSystem->DeleteViolation(v->GetSequenceNumber());
  }
  FillMessageList(view);
}

void TImgBrevanFrame::DesignRuleCheck(QTreeWidget* view) {
  if (DocumentReady != 1) return;
  Database->SetErrorMarks(0);
  TDRCheckerDialog dialog(MainWindowHandle);
  dialog.Init(&Database->GetDesignRuleSet(), LanguageName());
  if (RunDialog(dialog) == QDialog::Accepted) RunDesignRuleCheck(view);
}

namespace {

// The pause between two looks at the window's events while the rule check runs.
constexpr qint64 kRuleCheckPaintMs = 40;
constexpr int kRuleCheckSummaryPanel = 3;

}  // namespace

void TImgBrevanFrame::ShowUnseenReport(const std::string& lead, const std::string& path) {
  if (Main.MainStatusBar == nullptr) return;
  if (auto* panel = Main.MainStatusBar->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(kRuleCheckSummaryPanel))) {
    panel->setText(QString::fromStdString(lead + ", report in " + std::filesystem::path(path).filename().string()));
    panel->setToolTip(QString::fromStdString(path));
  }
}

std::string TImgBrevanFrame::RuleCheckSummary(std::int32_t found, std::int32_t limit) {
  // Short enough for the status panel beside the cursor, grid and measure
  // panels of the window's first size. The check tests the limit before each
  // object, so the count can pass it by the last object's violations.
  std::string text = "Design Rule Check: " + std::to_string(found) + (found == 1 ? " violation" : " violations");
  if (limit > 0 && found >= limit) text += ", limit " + std::to_string(limit) + " reached";
  return text;
}

namespace {

// Where the report of a board's rule check goes: beside the board, named after
// it ("Board.txt" for "Board.Brevan"), or for a board never saved in the
// user's documents folder (the home when there is none).
std::string RuleCheckReportPath(const TBrevanDatabase& board) {
  const std::string& name = board.GetDocumentName().empty() ? std::string("Brevan") : board.GetDocumentName();
  std::error_code error;
  if (!board.GetDocumentFolder().empty() && std::filesystem::is_directory(board.GetDocumentFolder(), error))
    return (std::filesystem::path(board.GetDocumentFolder()) / name).string();
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !std::filesystem::is_directory(folder.toStdString(), error)) folder = QDir::homePath();
  return (std::filesystem::path(folder.toStdString()) / name).string();
}

}  // namespace

void TImgBrevanFrame::RunDesignRuleCheck(QTreeWidget* view) {
  // The check works on the board in memory: nothing is saved, and the undo
  // history stays as it was.
  // The window keeps painting while the check runs: between the objects checked,
  // the progress bar moves on and the window's events other than the user's
  // are handled (the timers wait, see TimersMustDefer).
  QProgressBar* bar = Main.MainStatusBar != nullptr ? Main.MainStatusBar->findChild<QProgressBar*>() : nullptr;
  const bool barWasVisible = bar != nullptr && bar->isVisible();
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  const TBatchProgress progress = [bar, &sinceEvents](std::int32_t done, std::int32_t total) {
    if (sinceEvents.elapsed() < kRuleCheckPaintMs && done < total) return;
    if (bar != nullptr) {
      bar->setRange(0, std::max(total, 1));
      bar->setValue(done);
      bar->setVisible(true);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceEvents.restart();
  };
  BatchChecking = true;
  ErrorSystem->ClearViolations();
  RunBatchCheck(*Database, *ErrorSystem, 0, &progress);
  BatchChecking = false;
  if (bar != nullptr) bar->setVisible(barWasVisible);
  const std::string summary =
      RuleCheckSummary(ErrorSystem->GetViolationCount(), Database->GetDesignRuleSet().GetMaxErrors());
  if (Main.MainStatusBar != nullptr)
    if (auto* panel = Main.MainStatusBar->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(kRuleCheckSummaryPanel)))
      panel->setText(QString::fromStdString(summary));
  // The violations belong to this document (the message list holds those of
  // every open one).
  for (std::int32_t i = 0; i < ErrorSystem->GetViolationCount(); ++i) {
    TErrorInfo* v = ErrorSystem->GetViolation(i);
    v->SetFolder(Database->GetDocumentFolder());
    v->SetFileName(Database->GetDocumentName());
  }
  const TPCBDesignRuleSet& rules = Database->GetDesignRuleSet();
  if (rules.GetShowErrors() == 1) FillMessageList(view);
  if (rules.GetCreateReport() == 1) {
    std::string error;
    std::string written;
    bool shown = true;
    const TReportOpener opener = [&](const std::string& folder, const std::string& fileName) {
      written = folder + fileName;
      shown = platform::OpenInTextEditor(written);
    };
    if (!ErrorSystem->WriteReport(RuleCheckReportPath(*Database), opener, &error))
      platform::ShowMessageBox("The rule check report could not be written: " + error, "", platform::MsgIcon::Error,
                               platform::MsgButtons::OK);
    // The results are in the message list: a report no viewer showed is named
    // beside the summary, not in a box.
    if (!shown) ShowUnseenReport(summary, written);
  }
  // The check changed nothing of the board: it is marked modified no more
  // and no less than before it.
  RedrawBoard(1);
}

void TImgBrevanFrame::ApplyRuleSet() {
  Database->BindRuleScopes();
  Database->ApplyRules();
  Database->SetModified(1);
}

void TImgBrevanFrame::EditDesignRules() {
  if (DocumentReady != 1) return;
  OpenDesignRules(0, 6);
}

void TImgBrevanFrame::OpenDesignRules(std::int32_t focusId, std::uint8_t focusKind) {
  {
    TDesignRuleDialog dialog(MainWindowHandle);
    dialog.Setup(Database.get(), focusId, LanguageName(), focusKind);
    RunDialog(dialog);
  }
  // Whichever button closed the dialog: Apply may have changed the rules.
  ApplyRuleSet();
}

void TImgBrevanFrame::EditObjectClasses() {
  if (DocumentReady != 1) return;
  // With the rules' scopes: binding the rules again leaves a scope whose class
  // the dialog deleted or renamed reaching nothing, and the undo gives it back.
  TUserClasses before;
  before.FillFrom(Database->GetNetSystem(), Database->GetComponentSystem(), &Database->GetDesignRuleSet());
  TObjectClassDialog dialog(MainWindowHandle);
  dialog.Init(Database.get(), LanguageName());
  if (RunDialog(dialog) != QDialog::Accepted) return;
  // The classes as they were go into the undo log when OK changed them.
  TUserClasses after;
  after.FillFrom(Database->GetNetSystem(), Database->GetComponentSystem(), &Database->GetDesignRuleSet());
  if (!(after == before)) UndoLog->RecordUserClassesChange(&before, 1);
  ApplyRuleSet();
}

void TImgBrevanFrame::EditSelectionFilter() {
  if (DocumentReady != 1) return;
  {
    TFilterDialog dialog(MainWindowHandle);
    dialog.Init(&Database->GetFilter(), LanguageName());
    RunDialog(dialog);
  }
  Database->SetModified(1);
}

void TImgBrevanFrame::AddTeardrops() {
  if (DocumentReady != 1 || Filesystem == nullptr) return;
  if (!RunTeardropCommand(*Filesystem, *Database, *ErrorSystem, MainWindowHandle)) return;
  // The teardrops are not recorded: older records would no longer replay.
  UndoLog->Clear();
  Database->SetModified(1);
  RedrawBoard(1);
}

}  // namespace board
