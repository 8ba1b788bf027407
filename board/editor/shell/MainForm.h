#pragma once
// The board editor's main window (TMainForm): the menu bar, the toolbar dock with
// its three toolbars, the three docked panes, the tab strip with one tab per open
// board, the document area, the status bar with its progress bar, the auto-save
// timer and the link socket through which the other programs find it by its
// class and caption. It keeps the list of document windows and runs the commands
// of the program shell on the active one.
#include <QImage>
#include <QPointer>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/editor/shell/MainFormStatus.h"
#include "board/editor/shell/PaneDocking.h"
#include "board/editor/shell/WindowArrangement.h"
#include "board/model/shapes/ShapeOwnership.h"
#include "platform/Canvas.h"

class QAction;
class QIcon;
class QComboBox;
class QMenu;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTimer;
class QToolBar;

namespace platform {
class QtLinkListener;
}

namespace board {

class TImgBrevanFrame;
template <TShapeOwnership Ownership>
class TBrevanDatabaseOf;
using TBrevanDatabase = TBrevanDatabaseOf<TShapeOwnership::Owns>;
class TBrevanImgForm;
class TFilesystem;
struct TFrameMainControls;
struct TMenuCommand;

// What the other programs look the window up by.
inline constexpr const char* kMainFormClass = "TMainForm";
inline constexpr const char* kProgramName = "Brevan";
inline constexpr const char* kVersionText = "2.0";
// The single-instance lock's name.
inline constexpr const char* kInstanceMutexName = "BREVAN";
// The status bar's panels, labels named "StatusPanel0" and on.
inline constexpr int kStatusPanelCount = 4;
// What the window says while no board is open: in the status bar, and when a
// command that needs a board is chosen.
inline constexpr const char* kNoBoardText = "No board is open: File > New or File > Open";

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
  // Panel 2's text, the measuring tool's distance; the panel is 260 pixels wide
  // while it shows one and takes no room while empty.
  void SetMeasureText(const std::string& text);
  // The status bar describes `window` (null: no board): when it described
  // another board, its panels are emptied and the cursor panels filled from `window`.
  void StatusFollowDocument(TBrevanImgForm* window);
  const TMainFormStatus& GetMainFormStatus() const { return MainFormStatus; }
  TDockPanelStatus& GetDockPanelStatus() { return DockPanelStatus; }
  std::uint8_t GetFullScreen() const { return FullScreen; }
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
  // The save question of a board about to close, one per close: true when it may
  // close (No, or Yes and its file was written; a board without changes is not
  // asked about).
  bool AskToSaveBeforeClose(TBrevanImgForm& window);
  // The panes and the status bar show `window`, the document just made active
  // (null: none is left).
  void FollowActiveDocument(TBrevanImgForm* window);
  // The tab strip's change handler.
  void NewPageControlChange();

  // ---- commands ----
  void NewClick();
  void CloseClick();
  void OpenClick();
  // The kind test and the route of a path; true when a document shows the file
  // afterwards. `draw` false leaves the drawing of a native board at its fitted
  // view to what follows (the fix-ups after opening draw it).
  bool OpenBoardPath(const std::string& path, bool draw = true);
  // The path opened, then the frame's fix-ups after opening (connections from the
  // copper, the view fitted and drawn), as Open and Import do. True when a
  // document shows the file afterwards.
  bool OpenAndPrepareBoard(const std::string& path);
  bool OpenNativeBoard(const std::string& folder, const std::string& name, bool draw = true);
  // The foreign routes: a Protel/Altium text board and a PADS board read into a
  // scratch board that a new document window takes over (then its texts, pad
  // stacks and pours are repaired); a drawing-exchange file read by its import
  // plug-in into a new board, which stays empty when the plug-in is missing. True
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
  // Where Save As and Create PDF start: beside a document that has a folder on
  // disk (saved, opened or imported from there); for a new one, the user's
  // documents folder (the home folder without one).
  static std::string SaveStartFolder(const TBrevanDatabase& db);
  bool ShowSaveAsDialog(std::int32_t filterIndex, std::int32_t position);
  // The writers of the save dialog's entries, each after the shared question when
  // the file exists (No writes nothing): the native file (which relabels the tab
  // and the window), the Protel 2004/Altium and Protel 99 SE ASCII files, the DXF
  // drawing and the PADS PowerPCB ASCII file. True when the file was written.
  bool WriteNativeFile(const std::string& path, std::int32_t position);
  bool WriteAltiumAscii(const std::string& path, std::int32_t position);
  bool WriteProtel99Ascii(const std::string& path, std::int32_t position);
  bool WriteDrawingFile(const std::string& path, std::int32_t position);
  bool WritePadsAscii(const std::string& path, std::int32_t position);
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
  // Opens a help file with the desktop's program: false when it could not start.
  // Empty means the desktop opener; tests give their own.
  std::function<bool(const std::string&)> HelpOpener;
  void ZoomInClick();
  void ZoomOutClick();
  // A wheel turn over a board: away from the user (positive) zooms in about the
  // board cursor, towards the user zooms out; given the pointer's canvas pixel,
  // about the board point under it, which stays under the pointer.
  void MouseWheelZoom(std::int32_t delta, const platform::CanvasPoint* pointer = nullptr);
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

  // ---- the command table (MainFormCommands.cpp) ----
  // A row of the table: a window command runs at once; a board command runs on
  // the active board only, with its arrow-key nudge off when guarded.
  void RunMenuCommand(const TMenuCommand& command);
  // The item of the table of that name, or nil.
  QAction* MenuAction(const char* name) const;
  // Delete: the board's selection goes, unless a row of the browser's second
  // list is chosen.
  void ClearClick();
  // Zoom In and Out from the menu turn about the window centre when the mouse
  // pointer is outside the board window or within 25 pixels of its top, right
  // or bottom edge, else about the board cursor.
  bool ZoomAboutCentre() const;
  void ExportClick();
  void NewLocation1Click();
  void JumpComponentLocationClick();
  void DisplaySingleLayer1Click();
  // The installed libraries read again (a library whose file is gone leaves the
  // list), the library selector refilled, then the frame's update of placed
  // components from the libraries.
  void UpdateFromLiberariesClick(TImgBrevanFrame& frame);
  // The print preview; nothing on a system without printers.
  void Glimra2Click();
  void CreatePDF1Click();
  void PCBLayerOutClick();
  void AutoRoute2Click();
  // File > Language > Change.
  void ChangeLanguageClick();

  // ---- pane docking (MainFormPanes.cpp) ----
  TPaneDocking& GetPaneDocking() { return PaneDocking; }
  QDockWidget* Pane(TPaneId pane) const;
  // The docking state onto the dock widgets and the dock panel's width.
  void ApplyPaneDocking();
  // The close image of a pane's header.
  void PaneCloseClick(TPaneId pane);
  void NavigationClick();
  void BrowseComponentsClick();
  // The library pane's "Libraries..." (also Add/Remove Libraries…) and "Place".
  void LibrariesButtonClick();
  void PlaceButtonClick();

  // ---- keyboard (MainFormKeys.cpp) ----
  // The frame of the active document, or nil.
  TImgBrevanFrame* ActiveFrame() const;
  // The keys of the letters, Backspace, Delete, Home, End, Space, numeric-pad *
  // and the clipboard, on (at start and when the library filter box loses the
  // focus) or off (while it has it, so that they reach the box).
  void SetShortCutKeys();
  void ClearShortCutKeys();
  // A one-key popup with its top-left corner at the mouse pointer; nothing
  // without an active document.
  void PopupAtPointer(QMenu* menu);
  // The options popup with only one group shown: 0 selection (S), 1 options
  // without "&Rules…" (O), 2 align (A).
  void ShowOtherMenuGroup(int group);
  void HideOtherMenuItems();
  // A press on the tab strip: the right button builds the close menu, one
  // "Close " item per tab and "Cancel", and shows it.
  void NewPageControlMouseDown(Qt::MouseButtons buttons, const QPoint& globalPosition);
  void CloseMenuItemClick(QAction* item);
  void CloseMenuCancelClick();
  static void ClearMenuItems(QMenu& menu);
  QMenu* GetTabCloseMenu() const { return RightClickPopupMenu; }
  QMenu* GetKeyPopup(const char* name) const;
  QComboBox* GetMaskComboBox() const { return MaskComboBox; }
  const std::vector<QAction*>& GetOtherMenuGroup(int group) const {
    return group == 0 ? OtherSelectionItems : group == 1 ? OtherOptionItems : OtherAlignItems;
  }

  // ---- panes (MainFormPanes.cpp) ----
  // The board browser. Its rows name nets, components, pads and tracks by their
  // ids on the board that filled them; a click looks the object up again, so a
  // row whose object an edit or an undo removed does nothing, and rows filled for
  // another document are dropped instead of used.
  void PcbComboBoxChange();
  void FirstClassListViewClick();
  // After a netlist import: the class list's current class (the first when none
  // is chosen) listed for the active board, as a click on it lists it, without
  // moving the view.
  void RefreshBrowserAfterImport();
  void SecListViewClick();
  void ThirdListViewClick();
  void ClearBrowserLists();
  // Fills the component or net list (as the chosen class says) from `window`'s
  // board; `centreView` moves that board's view to the middle of what is listed.
  void FillBrowserClass(TBrevanImgForm& window, bool centreView);
  // After another document became active (or the last one closed: null): the
  // lists of a chosen class are filled again from it, without moving its view.
  void BrowserFollowDocument(TBrevanImgForm* window);
  // After a command, an undo or a redo on `window`'s board: the list it shows
  // is filled again when the board changed since it was filled (its change
  // count moved), the current row kept where its object still is.
  void BrowserFollowBoard(const TBrevanImgForm& window);
  // The board whose rows the browser lists show, for a click on `list`: null when
  // no row is current, the frame is busy, or the rows belong to another board
  // (then the lists are cleared).
  TImgBrevanFrame* BrowserFrameForClick(const QTreeWidget* list);
  QComboBox* GetPcbComboBox() const { return PcbComboBox; }
  QTreeWidget* GetFirstClassListView() const { return FirstClassListView; }
  QTreeWidget* GetSecListView() const { return SecListView; }
  QTreeWidget* GetThirdListView() const { return ThirdListView; }
  // The library pane. Selector entries map to installed-library numbers: the
  // selector may skip libraries that are not footprint libraries.
  void FillLibrarySelector();
  void FillFootprintList(std::int32_t number);
  void SelectLibrary(std::int32_t number);
  void LibrarySelectorChange(int entry);
  std::int32_t GetCurrentLibrary() const { return CurrentLibrary; }
  QComboBox* GetLibrarySelector() const { return LibrarySelector; }
  QTreeWidget* GetLibComListView() const { return LibComListView; }
  // The program-wide arrow-key hook, for every key event the application
  // delivers: a press of an arrow key (first delivery, not aimed at the library
  // list) nudges the active board's pointer; a release sets the board's
  // key-moved flag and clears its held key. The event is never marked handled.
  void ArrowKeyMessage(QObject* target, QEvent* event);
  // The message pane's list of violations.
  QTreeWidget* GetMessageListView() const { return MessageListView; }
  // A click on a violation row: the board the row names (by its "FilePath" and
  // "Document" texts, compared exactly) comes forward, its selection is dropped
  // and the violation of the row's "No" is located. Nothing when no open board
  // is the row's, or while that board's frame runs a tool.
  void MessageListViewClick();
  // ---- language (MainFormPanes.cpp) ----
  // The languages whose caption tables lie in the program's language folder, in
  // the order the folder lists them.
  QStringList ListLanguages() const;
  // Reads the language's table and sets the captions of the menus, the panes and
  // the list columns; a missing table shows its message and changes nothing.
  bool ApplyLanguage(const std::string& language);
  // The menu texts and toolbar hints the program itself gives for the three
  // languages it knows.
  void ApplyProgramTexts(const std::string& language);
  // A caption that a language sets: its id in the caption table and its setter.
  struct TCaptionSetter {
    std::uint32_t Id;
    std::function<void(const QString&)> Set;
  };
  // The pane tabs and the pane buttons among the captions ApplyLanguage sets.
  void LoadPaneCaptions(std::vector<TCaptionSetter>& targets);
  const std::string& GetHelpFileName() const { return HelpFileName; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* AddKeyItem(const char* name, const char* key, std::function<void()> command);
  QMenu* CommandMenu(const QString& path);
  void BuildCommandItems();
  // The items of the board-only commands enabled while a board is open.
  void UpdateBoardCommands();
  void ConnectPaneDocking();
  // The close of a pane's header, taken by the docking rules; true when taken.
  bool PaneEvent(QObject* watched, QEvent* event);
  void BuildKeys();
  void BuildKeyPopups(QMenu* file, QMenu* edit, QMenu* view, QMenu* place, QMenu* tools, QMenu* window);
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
  // While the program closes, every board's question was already answered.
  bool ClosingAnswered = false;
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
  // The items whose keys the library filter box switches off, with their keys.
  std::vector<std::pair<QAction*, const char*>> SwitchedKeys;
  QComboBox* MaskComboBox = nullptr;
  QMenu* RightClickPopupMenu = nullptr;
  QMenu* FileMenu = nullptr;
  QMenu* editMenu = nullptr;
  QMenu* ViewMenu = nullptr;
  QMenu* PlaceMenu = nullptr;
  QMenu* DesignMenu = nullptr;
  QMenu* ToolMenu = nullptr;
  QMenu* ReportMenu = nullptr;
  QMenu* WindowMenu = nullptr;
  QMenu* DimensionMenu = nullptr;
  QMenu* UnRouteMenu = nullptr;
  QMenu* JumpMenu = nullptr;
  QMenu* OtherMenu = nullptr;
  std::vector<QAction*> OtherSelectionItems;
  std::vector<QAction*> OtherOptionItems;
  std::vector<QAction*> OtherAlignItems;

  void BuildPaneContents();
  QComboBox* PcbComboBox = nullptr;
  QPushButton* FirstTypeButton = nullptr;
  QPushButton* SecTypeButton = nullptr;
  QPushButton* ThirdTypeButton = nullptr;
  QTreeWidget* FirstClassListView = nullptr;
  QTreeWidget* SecListView = nullptr;
  QTreeWidget* ThirdListView = nullptr;
  // The document whose board filled the browser lists.
  QPointer<TBrevanImgForm> BrowserDocument;
  // The board's change count when the browser's lists were filled from it.
  std::uint32_t BrowserChangeCount = 0;
  // The document the status bar's texts were last shown for.
  QPointer<TBrevanImgForm> StatusDocument;
  QComboBox* LibrarySelector = nullptr;
  // The installed-library number of each selector entry.
  std::vector<std::int32_t> SelectorLibraries;
  std::int32_t CurrentLibrary = 0;
  QTreeWidget* LibComListView = nullptr;
  // The key event the arrow-key hook saw last (compared, never used).
  const QEvent* LastArrowEvent = nullptr;
  int LastArrowType = 0;
  std::uint64_t LastArrowStamp = 0;
  QPushButton* LSpeedButton = nullptr;
  QPushButton* PSpeedButton = nullptr;
  QPushButton* SSpeedButton = nullptr;
  QTreeWidget* MessageListView = nullptr;
  std::vector<std::pair<QAction*, std::uint32_t>> MenuCaptionIds;
  std::string HelpFileName = "help\\PCB_EnglishHelp.chm";
  // The menus of the command table by their paths.
  std::map<QString, QMenu*> CommandMenus;
  TPaneDocking PaneDocking{DockPanelStatus};
  bool ApplyingDocking = false;
};

}  // namespace board
