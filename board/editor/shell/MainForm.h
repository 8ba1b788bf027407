#pragma once
// The board editor's main window (TMainForm): the menu bar, the toolbar dock with
// its three toolbars, the three docked panes, the tab strip with one tab per open
// board, the document area, the status bar with its progress bar, the auto-save
// timer and the link socket through which the other programs find it by its
// class and caption. It keeps the list of document windows and runs the commands
// of the program shell on the active one.
#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/editor/shell/MainFormStatus.h"
#include "board/editor/shell/WindowArrangement.h"
#include "board/model/shapes/ShapeOwnership.h"

class QAction;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QProgressBar;
class QTabBar;
class QTimer;
class QToolBar;

namespace platform {
class QtLinkListener;
}

namespace board {

template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
class TBrevanImgForm;
class TFilesystem;
struct TFrameMainControls;

// What the other programs look the window up by.
inline constexpr const char* kMainFormClass = "TMainForm";
inline constexpr const char* kProgramName = "Brevan";
inline constexpr const char* kVersionText = "2.0";
// The single-instance lock's name.
inline constexpr const char* kInstanceMutexName = "BREVAN";
// The status bar's panels, labels named "StatusPanel0" and on.
inline constexpr int kStatusPanelCount = 4;

class TMainForm : public QMainWindow {
 public:
  // `arguments` are the command line after the program's name; the first names
  // the board opened when the window is first shown. `listen`: bind the link
  // socket under the window's class and caption (the program does; tests that
  // need no peers may not).
  explicit TMainForm(QStringList arguments = {}, bool listen = true, QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- program-wide state ----
  TFilesystem& GetFilesystem() const { return *Filesystem; }
  QWidget* GetToolbarDock() const { return Dock001; }
  QToolBar* GetInitToolbar() const { return ToolbarInit; }
  QToolBar* GetDrawToolbar() const { return ToolbarDraw; }
  QToolBar* GetLayoutToolbar() const { return TooBarLayerOut; }
  QDockWidget* GetLibraryPane() const { return LibScrollBox; }
  QDockWidget* GetMessagePane() const { return MessageScrollBox; }
  QDockWidget* GetBoardPane() const { return PcbScrollBox; }
  QTabBar* GetTabStrip() const { return NewPageControl; }
  QMdiArea* GetDocumentArea() const { return DocumentArea; }
  QTimer* GetAutoSaveTimer() const { return AutoSaveTimer; }
  QLabel* GetStatusPanel(int index) const { return StatusPanels[static_cast<std::size_t>(index)]; }
  const TMainFormStatus& GetMainFormStatus() const { return MainFormStatus; }
  TDockPanelStatus& GetDockPanelStatus() { return DockPanelStatus; }
  std::uint8_t GetFullScreen() const { return FullScreen; }
  std::uint8_t GetClosingDocument() const { return ClosingDocument; }
  std::int32_t GetNewDocumentCounter() const { return NewDocumentCounter; }
  std::int32_t GetBackupNumber() const { return BackupNumber; }
  std::int32_t GetArrangeOriginTop() const { return ArrangeTop; }
  std::int32_t GetArrangeOriginLeft() const { return ArrangeLeft; }
  platform::QtLinkListener* GetLinkListener() const { return LinkListener.get(); }

  // ---- document windows ----
  std::int32_t DocumentCount() const { return static_cast<std::int32_t>(Documents.size()); }
  TBrevanImgForm* Document(std::int32_t position) const;
  // Position of the active document window, or -1.
  std::int32_t FindActiveDocument() const;
  // A new board window for kind 4; nil for any other kind.
  TBrevanImgForm* CreateDocumentWindow(std::int32_t kind);
  void RemoveDocument(std::int32_t position);
  void ActivateDocument(std::int32_t position);
  void ShowDocument(std::int32_t position);
  std::int32_t FindOpenDocument(const std::string& folder, const std::string& name) const;
  std::int32_t FindOpenDocumentExact(const std::string& folder, const std::string& name) const;
  void SetActiveFrameKeyNudge(bool on);
  // The close request of a document window: asks whether to save it and saves it;
  // true when the window may close (then it has left the list and the tab strip).
  bool DocumentCloseQuery(TBrevanImgForm& window);
  // The tab strip's change handler.
  void NewPageControlChange();

  // ---- commands ----
  void NewClick();
  void CloseClick();
  void OpenClick();
  // The kind test and the route of a path (native boards only, so far); true when
  // a document shows the file afterwards.
  bool OpenBoardPath(const std::string& path);
  bool OpenNativeBoard(const std::string& folder, const std::string& name);
  // The foreign routes: a Protel/Altium text board and a PADS board read into a
  // scratch board that a new document window takes over (then its texts, pad
  // stacks and pours are repaired); a drawing-exchange file through its import
  // plug-in, which leaves a new empty board when the plug-in is missing. True
  // when a document shows the file afterwards.
  bool OpenProtelBoard(const std::string& folder, const std::string& name);
  bool OpenPadsBoard(const std::string& folder, const std::string& name);
  bool ImportDrawingBoard(const std::string& folder, const std::string& name);
  // Open with the Protel 99 SE entry preselected.
  void ImportClick();
  // Asks per document whether to save it, and where.
  void SaveAllDocuments();
  void SaveClick() { SaveActiveDocument(1, false); }
  void SaveAsClick() { SaveActiveDocument(1, true); }
  // Each returns true only when the file was written.
  bool SaveActiveDocument(std::int32_t filterIndex, bool forceDialog);
  bool SaveDocument(std::int32_t position, std::int32_t filterIndex, bool forceDialog);
  bool SaveInPlace(std::int32_t position);
  bool ShowSaveAsDialog(std::int32_t filterIndex, std::int32_t position);
  bool WriteNativeFile(const std::string& path, std::int32_t position);
  void Arrange(TArrangeKind kind);
  void FullScreenClick();
  void StatusBarClick();
  void PCBStandardClick();
  // The two preference commands; each switches the active board's key nudge off
  // around its dialog.
  void SystemPreferencesClick();
  void PCBPreferencesClick();
  // Runs a modal dialog and gives its result (QDialog::exec); tests answer instead.
  std::function<int(QDialog&)> RunModal;
  void ZoomInClick();
  void ZoomOutClick();
  // A wheel turn over a board: away from the user (positive) zooms in about the
  // board cursor, towards the user zooms out.
  void MouseWheelZoom(std::int32_t delta);
  void AutoSaveTimerTimer();
  // The auto-save timer, the number of versions kept and the backup folder from
  // the system preferences (at start and after the preferences dialog's OK); the
  // rolling backup number stays.
  void ApplyAutoSaveSettings();
  // The messages the other programs send to this window.
  std::int64_t LinkMessage(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
  // The schematic editor's cross-probe: the designator is read from the shared
  // block and the first document holding it shows that component selected.
  void CrossProbeMessage();
  // The text the block holds, or an empty text when it cannot be had.
  static std::string ReadCrossProbeDesignator();
  // The first document (in the document order) whose board holds a component of
  // the designator becomes active with that component selected and in view;
  // false, nothing changed, when none does.
  bool ShowComponentByDesignator(const std::string& designator);
  // Undo and redo of the active document.
  void UndoClick();
  void RedoClick();
  // The dock panel's width: the docked, visible panes' width, 0 when none shows.
  std::int32_t DockPanelWidth() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbars();
  void BuildPanes();
  void SaveLayout();
  void RestoreLayout();
  void MakeFrameCurrent(TBrevanImgForm& window);
  void ShowMainCaption();
  void RemoveTab(std::int32_t position);
  void UpdateRoutingMenus();
  void UpdateRotateCaption();
  // The progress bar shown (and the status panels hidden) while a foreign file
  // is read, the other way round afterwards.
  void ShowImportProgress(const std::string& path, bool reading);
  // A new document window takes over the scratch board read from folder + name.
  bool AdoptForeignBoard(std::unique_ptr<TBrevanDatabase> scratch, const std::string& folder,
                         const std::string& name, bool pads);

  QStringList Arguments;
  std::unique_ptr<TFilesystem> Filesystem;
  std::unique_ptr<platform::QtLinkListener> LinkListener;
  std::vector<TBrevanImgForm*> Documents;  // owned by the document area, creation order
  TMainFormStatus MainFormStatus;
  TDockPanelStatus DockPanelStatus;
  std::int32_t NewDocumentCounter = 0;
  std::int32_t ArrangeTop = 0;
  std::int32_t ArrangeLeft = 0;
  std::string DocumentFolder;
  std::uint8_t FullScreen = 0;
  std::uint8_t ClosingDocument = 0;
  std::int32_t BackupVersions = 0;
  std::int32_t BackupNumber = 1;
  std::string BackupFolder;
  QSize DefaultDocumentSize;
  QImage SharedBitmap;
  bool FirstShown = false;

  QWidget* Dock001 = nullptr;
  QToolBar* ToolbarInit = nullptr;
  QToolBar* ToolbarDraw = nullptr;
  QToolBar* TooBarLayerOut = nullptr;
  QDockWidget* LibScrollBox = nullptr;
  QDockWidget* MessageScrollBox = nullptr;
  QDockWidget* PcbScrollBox = nullptr;
  QTabBar* NewPageControl = nullptr;
  QMdiArea* DocumentArea = nullptr;
  std::vector<QLabel*> StatusPanels;
  QProgressBar* ProgressBar = nullptr;
  QTimer* AutoSaveTimer = nullptr;
  QAction* menuPCBStandard = nullptr;
  QAction* menuRotate = nullptr;
  // The menu items and controls each frame enables, disables or fills.
  std::unique_ptr<TFrameMainControls> MenuItems;
};

}  // namespace board
