#pragma once
// The symbol editor's main window (TfrmMain): the menu bar and its one-key pop-up
// copies built from the command table, the toolbar dock with two toolbars, the row
// of document tabs above the document area, the library panel with its component
// and pin lists, the status bar and the link socket through which the schematic
// editor finds the window by its class and caption. It keeps the list of document
// windows and hands nearly every command to the frame of the active one.
#include <QKeySequence>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/editor/shell/MainFormStatus.h"
#include "libraries/symbol/editor/MainFormCommands.h"
#include "libraries/symbol/editor/SymvarImgFormHost.h"
#include "libraries/symbol/editor/SymvarFind.h"

class QAction;
class QComboBox;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class QtLinkListener;
}

namespace schematic {
class TArraySetup;
class TFindTextsys;
class TInidata;
class TPart;
class TSchComponent;
class TSchiniData;
}  // namespace schematic

namespace symvar {

class TSymvarImgForm;
class TImgSymvarFrame;

// What the schematic editor looks the window up by.
inline constexpr const char* kMainFormClass = "TfrmMain";
inline constexpr const char* kProgramName = "Symvar";
inline constexpr const char* kVersionText = "2.0";
// The single-instance lock's name.
inline constexpr const char* kInstanceMutexName = "Symvar";
// The window the round trip's answer goes to.
inline constexpr const char* kSchematicClass = "TfrmMain";
inline constexpr const char* kSchematicCaption = "Toldan2.0";
// The width of the docked library panel.
inline constexpr int kDockPanelWidth = 210;

// The library panel's filter on one text, letter case ignored: the pattern's
// pieces between stars in order, the first beginning the text unless the pattern
// begins with a star, each later one after the previous one's first occurrence.
// An empty pattern or "*" matches every text.
bool SymvarFilterMatches(std::string_view pattern, std::string_view text);

// The same filter with its pattern taken apart once, for a whole list of texts.
class TSymvarFilterPattern {
 public:
  explicit TSymvarFilterPattern(std::string_view pattern);
  bool Matches(std::string_view text) const;

 private:
  std::vector<std::string> Pieces;  // lower case
  bool Anchored = false;
};

class TfrmMain : public QMainWindow, public TSymvarImgFormHost {
 public:
  // `arguments`: the command line after the program's name; the first names the
  // library opened at first show. `listen`: bind the link socket under the window's
  // class and caption. `programFolder` (ending in a separator) roots the settings
  // and the plug-ins; empty for the process's own.
  explicit TfrmMain(QStringList arguments = {}, bool listen = true, const std::string& programFolder = {},
                    QWidget* parent = nullptr);
  ~TfrmMain() override;

  // ---- program-wide state ----
  const std::string& GetProgramFolder() const { return ProgramFolder; }
  schematic::TSchiniData& GetSchiniData() const { return *SchiniData; }
  schematic::TInidata& GetInidata() const { return *Inidata; }
  QWidget* GetToolbarDock() const { return Dock001; }
  QToolBar* GetStandardToolbar() const { return ToolbarStandard; }
  QToolBar* GetDrawToolbar() const { return ToolbarDraw; }
  QDockWidget* GetLibraryPanel() const { return DockPanel; }
  QTabBar* GetTabRow() const { return NewPageControl; }
  QMdiArea* GetDocumentArea() const { return DocumentArea; }
  QStatusBar* GetStatusBar() const { return StatusBar; }
  QWidget* GetStatusBarPanel() const { return StatusBarPanel; }
  QMenu* GetTabMenu() const { return RightClickPopupMenu; }
  std::uint8_t GetFullScreen() const { return FullScreen; }
  const board::TMainFormStatus& GetLayout() const { return LayoutStatus; }
  std::int32_t GetDockWidth() const { return DockWidth; }
  std::int32_t GetNewLibraryCounter() const { return NewLibraryCounter; }
  platform::QtLinkListener* GetLinkListener() const override { return LinkListener.get(); }
  std::int32_t GetDesignWidth() const override { return DesignWidth; }
  std::int32_t GetDesignHeight() const override { return DesignHeight; }

  // ---- document windows ----
  std::int32_t DocumentCount() const { return static_cast<std::int32_t>(DocumentWindows.size()); }
  TSymvarImgForm* Document(std::int32_t index) const;
  // The index of the last document window that is the active child; -1 none.
  std::int32_t ActiveDocumentIndex() const;
  // The frame of the active document window, or nil.
  TImgSymvarFrame* ActiveFrame() const;
  TSymvarImgForm* NewDocumentWindow();
  void RemoveDocumentWindow(std::int32_t index);
  void SyncTabToWindow(const TSymvarImgForm* window) override;
  void NewPageControlChange();
  void NewPageControlMouseDown(Qt::MouseButtons buttons, const QPoint& globalPosition);
  std::string TabCaption(std::int32_t index) const;
  void SetArrowKeysEnabled(std::uint8_t on);
  void SetStatusText(int panel, const std::string& text) override;
  // A document window's close request: its question, its save, and when it may
  // close, its tab and its place in the list are gone and the answer is sent.
  bool DocumentCloseQuery(TSymvarImgForm& window) override;
  void UpdateDockWidth();

  // ---- file commands and the round trip (MainFormFiles.cpp) ----
  void NewClick();
  void OpenClick();
  void CloseClick();
  void CloseAllClick();
  void SaveClick();
  void SaveAsClick();
  void SaveAllClick();
  void ExitClick();
  void ImportCombineClick();
  // Opens the library at `path` in a new window, or brings forward the window that
  // holds it already; true when a window shows it afterwards.
  bool OpenLibraryFile(const std::string& path);
  // The save of one document: true when the library is on disk afterwards (written
  // now, or nothing changed); false when a dialog was cancelled or the write failed.
  bool SaveDocument(TSymvarImgForm& window);
  bool SaveDocumentAs(TSymvarImgForm& window);
  std::int32_t FindDocumentByPath(const std::string& path) const;
  void ActivateDocument(std::int32_t index);
  TSymvarImgForm* OpenIntoNewWindow(const std::string& path);
  bool SaveWindowTo(TSymvarImgForm& window, const std::string& path);
  std::uint8_t GetClosingPrompt() const { return ClosingPrompt ? 1 : 0; }
  // The pending round-trip request or the command line's "path?component,part".
  void OpenRequestOrArgument();
  // Reads the round-trip blocks; false when no valid request waits.
  bool ReadRoundTripRequest(std::string& path, std::string& component);
  std::int64_t LinkMessage(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);

  // ---- library panel (MainFormList.cpp) ----
  QComboBox* GetTopComboBox() const { return TopComboBox; }
  QTreeWidget* GetComponentListView() const { return ComponentListView; }
  QTreeWidget* GetAliasesListView() const override { return AliasesListView; }
  void RefreshComponentList();
  void FilterComponentList(const std::string& pattern);
  // Chooses the focused row of the component list (a click, Up or Down).
  void ComponentListViewClick();
  void SelectComponentByName(const std::string& name);
  std::int32_t FindComponentRow(const std::string& name) const;
  void ShowListedComponent(std::int32_t document, std::int32_t row, std::int32_t part);
  void HighlightCurrentRow(std::int32_t part);
  // After a step of the frame's log, which replays in the part it was made in and
  // may make that one current: the list highlights the component the frame shows.
  void FollowFrameComponent(const TImgSymvarFrame& frame);
  std::int32_t GetCurrentComponentId() const { return CurrentComponentId; }
  // The row's component id (its "code" column) and part number (1 for a component row).
  static std::int32_t RowComponentId(const QTreeWidgetItem& item);
  std::int32_t RowPartNumber(const QTreeWidgetItem& item) const;
  void AddComponentButtonClick();
  void ComponentDeleteButtonClick();
  // The Delete button's and Tools > Remove Component's removal of the current
  // component, after the user agreed: the removal cannot be undone.
  void RemoveCurrentComponentAsked(TImgSymvarFrame& frame);
  void PinRowCommand(std::uint8_t action);
  void AddAliasesButtonClick();
  void PinDeleteButtonClick();
  void EditAliasesButtonClick();
  // Enter or focus loss of the filter box: the text joins the drop-down list.
  void FilterHistoryAdd();

  // ---- view, tools, reports and window commands ----
  void ZoomInClick();
  void ZoomOutClick();
  void MouseWheelZoom(std::int32_t delta) override;
  void FullScreen1Click();
  void ToggleStandardToolbar();
  void ToggleDrawToolbar();
  void ToggleLibraryPanel();
  void ToggleStatusBar();
  void SetSnapClick();
  void JumpOriginClick();
  void NewLocationClick();
  void FindTextClick();
  void ReplaceTextClick();
  void FindNextClick();
  void NewComponentClick();
  void RemoveComponentClick();
  void RemoveDuplicatesClick();
  void RenameComponentClick();
  void CopyComponentClick();
  void PasteComponentClick();
  void NewPartClick();
  void RemovePartClick();
  void ComponentPropertiesClick();
  void SchematicPreferencesClick();
  void ComponentReportClick();
  void LibraryListClick();
  // 0 Tile, 1 Tile Horizontally, 2 Tile Vertically, 3 and 4 the two Arrang All.
  void ArrangeWindows(int kind);
  void HelpContentsClick();
  void PopupMenuAtPointer(const char* menu);

  // ---- language (MainFormLanguage.cpp) ----
  QStringList SearchLanguagePacke() const;
  bool SetActiVeLanguage(const std::string& language);
  void Change2Click();
  const std::string& GetHelpFile() const { return HelpFile; }

  // ---- the command table ----
  void RunCommand(const TSymvarCommand& command);
  // Edit > Undo and Redo offered as the active frame's log allows.
  void UpdateUndoItems();
  QAction* MenuAction(const char* name) const;
  // The twin of an item in its menu's one-key pop-up copy.
  QAction* PopupAction(const char* name) const;
  QMenu* KeyPopup(const char* menu) const;
  QMenu* TopMenu(const char* menu) const;

  // Runs a modal dialog and gives its result; tests answer instead.
  std::function<int(QDialog&)> RunModal;
  // Opens a file with the desktop's program; tests give their own.
  std::function<bool(const std::string&)> DesktopOpener;

  // ---- find and replace (MainFormFind.cpp) ----
  // The searches' settings, results and place, kept between the commands.
  TSymvarFind& FindCommands();
  // Opens the help file (path, command, data); tests give their own.
  std::function<bool(const std::string&, std::uint32_t, std::uint32_t)> HelpOpener;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCommandItems();
  void BuildToolbars();
  void BuildPanels();
  void BuildLibraryPanel();
  QMenu* CommandMenu(const QString& path, bool popup);
  void HandFrameMenuItems(TImgSymvarFrame& frame);
  void SetLetterKeys(bool on);
  void FocusChanged(QWidget* old, QWidget* now);
  // Writes a report of the active frame into the user's report folder and opens it.
  bool WriteAndOpenReport(bool (TImgSymvarFrame::*write)(const std::string&));
  // The file the save dialog gives, ".Symvar" added to a name without an extension,
  // after the replace question for an existing file; nullopt when cancelled or when
  // another window than `window` holds that file.
  std::optional<std::string> ChooseSavePath(const TSymvarImgForm& window, const std::string& presetName);
  std::string OpenFolder;
  std::string SaveFolder;

  QStringList Arguments;
  std::string ProgramFolder;
  std::unique_ptr<schematic::TSchiniData> SchiniData;
  std::unique_ptr<schematic::TInidata> Inidata;
  std::unique_ptr<schematic::TSchComponent> ComponentClipboard;
  std::unique_ptr<schematic::TPart> ClipboardPart;
  std::unique_ptr<schematic::TArraySetup> ArraySetup;
  std::unique_ptr<schematic::TFindTextsys> FindResults;
  std::unique_ptr<schematic::TFindTextsys> ReplaceResults;
  std::unique_ptr<TSymvarFind> Finder;  // made on first use, over the two lists
  std::unique_ptr<platform::QtLinkListener> LinkListener;
  std::vector<TSymvarImgForm*> DocumentWindows;  // owned by the document area, in tab order
  board::TMainFormStatus LayoutStatus;
  std::uint8_t FullScreen = 0;
  std::int32_t NewLibraryCounter = 0;
  std::int32_t DesignWidth = 801;
  std::int32_t DesignHeight = 587;
  std::int32_t DockWidth = kDockPanelWidth;
  std::int32_t TileTop = 0;
  std::int32_t TileLeft = 0;
  std::string HelpFile;
  QStringList LanguageNames;
  bool LanguagesListed = false;
  bool FirstShown = false;
  bool ClosingPrompt = false;

  QWidget* Dock001 = nullptr;
  QToolBar* ToolbarStandard = nullptr;
  QToolBar* ToolbarDraw = nullptr;
  QDockWidget* DockPanel = nullptr;
  QWidget* PanelTitle = nullptr;
  QLabel* PanelTitleLabel = nullptr;
  QComboBox* TopComboBox = nullptr;
  QTreeWidget* ComponentListView = nullptr;
  QTreeWidget* AliasesListView = nullptr;
  std::vector<QPushButton*> PanelButtons;
  std::vector<std::string> ComponentNames, ComponentDescriptions;
  std::vector<std::int32_t> ComponentIds;
  std::vector<std::int32_t> ComponentPartCounts;
  std::int32_t CurrentComponentId = 0;
  // The rows of the listed component `index` (its row, and a row per part when it
  // has several), appended to `rows` for one insertion into the list.
  void AddComponentRows(QList<QTreeWidgetItem*>& rows, std::size_t index) const;
  QMenu* ComponentPopupMenu = nullptr;
  QTabBar* NewPageControl = nullptr;
  QMdiArea* DocumentArea = nullptr;
  QWidget* StatusBarPanel = nullptr;
  QStatusBar* StatusBar = nullptr;
  QMenu* RightClickPopupMenu = nullptr;
  std::map<QString, QMenu*> CommandMenus;
  std::map<QString, QMenu*> PopupMenus;
  std::map<std::string, QAction*> PopupActions;
  void FollowShownParts();
  // The items whose one-letter keys the filter box takes, with their keys.
  std::vector<std::pair<QAction*, QKeySequence>> LetterKeys;
};

}  // namespace symvar
