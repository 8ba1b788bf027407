#pragma once
// The footprint editor's main window (TMainForm): the menu bar built from the
// command table, the toolbar dock with its two toolbars, the library panel with
// the filter box, the primitives list and the footprint list, the row of document
// tabs above the document area, the four-panel status bar and the link socket
// through which the board editor finds the window by its class and caption. It
// keeps the list of document windows and hands nearly every command to the frame
// of the active one.
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/editor/shell/MainFormStatus.h"
#include "board/editor/shell/WindowArrangement.h"
#include "libraries/footprint/editor/FootprintFilter.h"
#include "libraries/footprint/editor/FotrelImgFormHost.h"
#include "platform/Canvas.h"

class QAction;
class QComboBox;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class QtLinkListener;
template <class Form, class Frame>
struct MenuCommand;
}  // namespace platform

namespace board {
class TFilesystem;
}

namespace fotrel {

class TFotrelImgForm;
class TImgFotrelFrame;

// What the board editor looks the window up by.
inline constexpr const char* kMainFormClass = "TMainForm";
inline constexpr const char* kProgramName = "Fotrel";
inline constexpr const char* kVersionText = "2.0";
// The single-instance lock's name.
inline constexpr const char* kInstanceMutexName = "FOTREL";
// The status bar's panels and their widths.
inline constexpr int kStatusPanelCount = 4;
inline constexpr int kStatusPanelWidths[kStatusPanelCount] = {150, 200, 250, 100};

class TMainForm : public QMainWindow, public TFotrelImgFormHost {
 public:
  // `arguments` are the command line after the program's name; the first names
  // the library opened when the window is first shown. `listen`: bind the link
  // socket under the window's class and caption (the program does; tests that
  // need no peers may not). `programFolder` (ending in a separator) roots the
  // settings holder; empty for the process's own.
  explicit TMainForm(QStringList arguments = {}, bool listen = true, const std::string& programFolder = {},
                     QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- program-wide state ----
  board::TFilesystem& GetFilesystem() const { return *Filesystem; }
  QWidget* GetToolbarDock() const { return Dock001; }
  QToolBar* GetInitToolbar() const { return ToolbarInit; }
  QToolBar* GetDrawToolbar() const { return ToolbarDraw; }
  QDockWidget* GetLibraryPanel() const { return DockPanel; }
  QComboBox* GetFilterBox() const { return ComboBox1; }
  QTreeWidget* GetPrimitivesList() const { return CompPrimitivesListView; }
  QTreeWidget* GetFootprintList() const { return ComponentsListView; }
  QTabBar* GetTabRow() const { return NewPageControl; }
  QMdiArea* GetDocumentArea() const { return DocumentArea; }
  QLabel* GetStatusPanel(int index) const { return StatusPanels[static_cast<std::size_t>(index)]; }
  void SetStatusText(int panel, const std::string& text) override;
  QMenu* GetTabMenu() const { return RightClickPopupMenu; }
  const board::TMainFormStatus& GetLayout() const { return MainFormStatus; }
  std::uint8_t GetFullScreen() const { return FullScreen; }
  std::uint8_t GetClosingDocument() const { return ClosingDocument; }
  void SetClosingDocument(std::uint8_t value) { ClosingDocument = value; }
  std::int32_t GetDockPanelWidth() const { return DockPanelWidth; }
  std::int32_t GetTileTop() const { return TileTop; }
  std::int32_t GetTileLeft() const { return TileLeft; }
  platform::QtLinkListener* GetLinkListener() const { return LinkListener.get(); }

  // ---- document windows ----
  std::int32_t DocumentCount() const { return static_cast<std::int32_t>(Documents.size()); }
  TFotrelImgForm* Document(std::int32_t position) const;
  // The position of the last document window that is the active child; -1 none.
  std::int32_t ActiveDocumentIndex() const;
  // The document of that position shown: its tab, its window in front, the panel
  // listing its library and its frame current.
  void BringDocumentForward(std::int32_t index);
  // The frame of the active document window, or nil.
  TImgFotrelFrame* ActiveFrame() const;
  // A new document window with a ready frame, its tab made the active one.
  TFotrelImgForm* AddDocumentWindow();
  void RemoveDocumentWindow(std::int32_t position);
  // The tab row's change handler.
  void NewPageControlChange();
  // A document window's close request: true when it may close (then it has left
  // the list and the tab row).
  bool DocumentCloseQuery(TFotrelImgForm& window) override;
  // The frame becomes the drawing frame, fills the primitives list and redraws.
  void MakeFrameCurrent(TFotrelImgForm& window);

  // ---- file commands ----
  void NewClick();
  void OpenClick();
  // Opens the library file at the path in a new document window; true when a
  // window shows it afterwards.
  bool OpenLibrary(const std::string& path);
  void CloseClick();
  void CloseAllClick();
  void SaveClick();
  void SaveAsClick();
  void SaveAllClick();
  void ImportCombineClick();

  // ---- the round trip with the board editor ----
  // The waiting request's library path and footprint name; false when none waits.
  bool ReadRoundTripRequest(std::string& path, std::string& footprint);
  // The messages the board editor sends to this window.
  std::int64_t LinkMessage(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);
  // The round-trip library's window closed: the answer goes to the board editor.
  void SendRoundTripAnswer(TFotrelImgForm& window);

  // ---- language ----
  // The languages whose caption tables are installed.
  QStringList ListLanguages() const;
  // The captions of the menus, panels and lists from the language's table.
  bool ApplyLanguage(const std::string& language);
  void ChangeLanguageClick();
  // A caption as a menu item takes it: an "&" before a blank or at the end is a
  // written one ("Layers & Colors..."), doubled so that Qt shows it; "&File" keeps its letter.
  static QString ItemCaption(const QString& caption);
  // Caption ids of the items and menus that ApplyLanguage sets.
  const std::vector<std::pair<QAction*, std::uint32_t>>& GetCaptionIds() const { return CaptionIds; }
  // The property of a toolbar button that holds its hint's caption id.
  static constexpr const char* kHintIdProperty = "hintCaptionId";

  // ---- reports and context help ----
  // Each writes its report of the active library to the user's report folder
  // and opens the file with DesktopOpener; a write that fails is shown instead.
  void ComponentReportClick();
  void LibraryListClick();
  void ComponentRuleCheckClick();
  // The Design popup's own "Library Options..." item (it lists the library) and
  // the menus' context help; called once while the window is built.
  void BuildReportItems();
  // Context help for the menu item last highlighted: its help context (or its
  // enclosing menu's, 0 none) is kept and the help file opened.
  void ContextHelpClick();
  std::uint32_t GetHelpContext() const { return HelpContext; }
  // The help contexts of the items that have one, by object name.
  static std::uint32_t HelpContextOf(const QString& itemName);

  // ---- the footprint list ----
  void RefreshFootprintList();
  // The pad and object counts of the frame's edited footprint, in its row.
  void RefreshFootprintCounts(const TImgFotrelFrame& frame);
  void FilterFootprintList(const std::string& pattern);
  // Enter in the filter box: the pattern joins the drop-down list and the last
  // row becomes the current row (none when the list is empty).
  void FilterEnter();
  const std::vector<TFootprintRow>& GetFootprintRows() const { return FootprintRows; }
  // The current row's position in the list, -1 none.
  int GetCurrentRow() const { return CurrentRow; }
  void ComponentsListViewClick(QTreeWidgetItem* item);
  void SelectFootprintByName(const std::string& name);
  void NextComponentClick();
  void PrevComponentClick();
  void FirstComponentClick();
  void LastComponentClick();
  // Tools > New Componet, Copy Component and Remove Component with the list's
  // follow-up (the frame's operations are the footprint commands).
  void NewComponetClick();
  void CopyComponentClick();
  void RemoveComponentClick();
  void CompPrimitivesListViewClick(QTreeWidgetItem* item);
  // Tools > Wizard Component: the active frame's wizard, then the footprint list,
  // the view and the undo log follow the footprint it leaves current.
  void WizardComponentClick();

  // ---- view and window commands ----
  void ZoomInClick();
  void ZoomOutClick();
  // A wheel turn over a document: positive zooms in about the centre, else out.
  void MouseWheelZoom(std::int32_t delta) override;
  void FullScreenClick();
  void StatusBarClick();
  void StandardToolbarClick();
  void DrawToolbarClick();
  void LibraryPanelClick();
  // The dock panel's width: 250 when the library panel shows docked, else 1.
  void UpdateDockWidth();
  void Arrange(board::TArrangeKind kind);
  void SystemPreferencesClick();
  void HelpContentsClick();
  // Shift+S: the single-layer display switch, with or without a document.
  void SingleLayerClick();
  // The arrow keys' moves of the active frame on or off (around modal dialogs).
  void SetCursorKeysEnabled(std::uint8_t on);
  // Runs a modal dialog and gives its result; tests answer instead.
  std::function<int(QDialog&)> RunModal;
  // Opens a file with the desktop's program; tests give their own.
  std::function<bool(const std::string&)> DesktopOpener;

  // ---- tabs ----
  // A press on the tab row: the right button fills the tab popup with one "Close "
  // item per tab and "Cancel" and shows it; the left button takes it away.
  void NewPageControlMouseDown(Qt::MouseButtons buttons, const QPoint& globalPosition);
  void ClearTabMenu();
  std::string TabCaption(std::int32_t position) const;

  // ---- the frame's shortcut keys ----
  // The menu commands' keys (Undo, Redo, Save, Cut, Copy, Paste, Delete...) and
  // the tool keys (Space, Tab, Esc) answer wherever the focus is in the window.
  // Only the keys the library panel uses itself (Page Up and Down, End and the
  // one-letter keys of Zoom In, Zoom Out, Refresh, Toggle Units and Toggle Snap
  // Grid) are taken away while the footprint list or the filter box has the
  // focus (ClearShortcuts), and given back when it leaves them or at a
  // mouse-down on the drawing surface (SetShortcuts).
  void SetShortcuts() override;
  void ClearShortcuts();

  // ---- the command table ----
  // A row of the command table (TFotrelCommand, MainFormCommands.h).
  void RunCommand(const platform::MenuCommand<TMainForm, TImgFotrelFrame>& command);
  QAction* MenuAction(const char* name) const override;
  QMenu* KeyPopup(const char* name) const;
  // The frame-shared items' enabling for the active document (none: off).
  void UpdateCommandStates() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCommandItems();
  void BuildToolbars();
  void BuildPanels();
  void BuildStatusBar();
  QMenu* CommandMenu(const QString& path);
  void SaveLayout();
  void RestoreLayout();
  void ShowMainCaption();
  void MoveToRow(int row);
  // The row that lists the footprint of that identifier, or -1. The list follows
  // the library's order, which after loading is by name, not by identifier.
  int RowOfFootprint(std::int32_t code) const;
  void FillListRows(const std::vector<std::size_t>& rows);
  // The application-wide arrow-key hook: a press of an arrow key not aimed at
  // the footprint list moves the active frame's pointer (KeyMoveCursor); its
  // release ends the held move. The event goes on either way.
  void ArrowKeyEvent(QObject* watched, QEvent* event);
  // The filter box takes the one-letter keys while it has the focus.
  void SetFilterKeys(bool filterHasFocus);

  QStringList Arguments;
  std::unique_ptr<board::TFilesystem> Filesystem;
  std::unique_ptr<platform::QtLinkListener> LinkListener;
  std::vector<TFotrelImgForm*> Documents;  // owned by the document area, in tab order
  board::TMainFormStatus MainFormStatus;
  std::int32_t ClosingIndex = 0;
  std::vector<TFootprintRow> FootprintRows;
  int CurrentRow = -1;
  std::uint8_t FullScreen = 0;
  std::int32_t TileTop = 0;
  std::int32_t TileLeft = 0;
  std::uint8_t ClosingDocument = 0;
  QSize InitialSize;
  std::int32_t DockPanelWidth = 250;
  std::string DocumentFolder;
  QStringList Languages;
  QImage ScratchBitmap;
  bool FirstShown = false;
  bool ChoosingRow = false;

  QWidget* Dock001 = nullptr;
  QToolBar* ToolbarInit = nullptr;
  QToolBar* ToolbarDraw = nullptr;
  QDockWidget* DockPanel = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QTreeWidget* CompPrimitivesListView = nullptr;
  QTreeWidget* ComponentsListView = nullptr;
  QMenu* ComponentLVMenu = nullptr;
  QTabBar* NewPageControl = nullptr;
  QMdiArea* DocumentArea = nullptr;
  std::vector<QLabel*> StatusPanels;
  QMenu* RightClickPopupMenu = nullptr;
  std::map<QString, QMenu*> CommandMenus;
  std::map<std::string, QMenu*> KeyPopups;
  std::vector<std::pair<QAction*, std::uint32_t>> CaptionIds;
  // The items whose one-letter keys the filter box takes, with their keys.
  std::vector<std::pair<QAction*, QKeySequence>> LetterKeys;

  // ---- library files and the round trip (MainFormLibraryFiles.cpp) ----
 public:
  // Opens the library file at the path, or brings forward the window that holds
  // it already (its folder and name compared without regard to case). `roundTrip`
  // 1 marks the library as the board editor's and clears its answer. Only an
  // existing regular file is opened; true when a window shows it afterwards.
  bool OpenLibrary(const std::string& path, std::uint8_t roundTrip);
  // The position of the document whose library is folder + name; -1 none.
  std::int32_t FindOpenLibrary(const std::string& folder, const std::string& name) const;
  // What a save of one document came to: written; nothing to write (the library
  // is unchanged, or the user declined the "Save changes to " question); or not
  // written because a dialog was cancelled, an overwrite refused or the write failed.
  enum class TSaveOutcome : std::uint8_t { Written, NothingToWrite, NotWritten };
  TSaveOutcome SaveDocument(TFotrelImgForm& window);
  TSaveOutcome SaveDocumentAs(TFotrelImgForm& window);
  // Save All's steps: the save dialog for a document, and the write to a path.
  TSaveOutcome SaveLibraryAs(std::int32_t position);
  TSaveOutcome SaveLibraryTo(const std::string& folder, const std::string& name, std::int32_t position);

 private:
  // Writes the window's library to folder + name; a failure shows its reason.
  // A write binds the library to the file (folder, name, has-file 1).
  bool WriteLibrary(TFotrelImgForm& window, const std::string& folder, const std::string& name);
  // The file the save dialog gives, with ".Fotrel" added to a name without an extension.
  std::optional<std::string> ChooseSavePath(const std::string& presetName);
  // Asks before a file is replaced; true to write.
  static bool MayReplace(const std::string& path);
  std::string SaveFolder;  // the save dialog's folder
  // Reports and context help.
  QAction* HighlightedItem = nullptr;
  std::uint32_t HelpContext = 0;
  bool WriteAndOpenReport(const std::function<bool(const std::string& folder, std::string* error)>& write,
                          bool emptyErrorIsSilent);
};

}  // namespace fotrel
