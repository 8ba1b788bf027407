#pragma once
// The schematic editor's main window (TfrmMain): the menu bar, the toolbar dock
// "Dock001" with its three toolbars built at run time, the four panes of the left
// dock with their tab strip, the document tab strip "PageControl1" over the
// document area, the status bar with its hidden progress bar, the auto-save timer
// and the link socket through which the other programs find the window by its
// class "TfrmMain" and caption "Toldan2.0". It owns the workspace and keeps the
// list of document windows; the commands reach the active document's frame.
#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "schematic/editor/shell/ToldanFormHost.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/SchPCBView.h"

class QAction;
class QEvent;
class QDialog;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QProgressBar;
class QTabBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class QtLinkListener;
}
namespace symvar {
class TBaseSymvarDataBase;
}

namespace schematic {

class TFilesystem;
class TSchProject;
class TToldanCon;
class TToldanDataBase;
class TToldanForm;
class TSchPCBFrame;
class TSheetSymbol;
class TSchComponent;
class TCompInfo;
class TErrorInfo;
class TCompSystem;
class TNetSystem;
class TNetClass;
class TSingleNet;

// What the other programs look the window up by: its class and its caption,
// "Toldan" and the version run together.
inline constexpr const char* kMainFormClass = "TfrmMain";
inline constexpr const char* kProgramName = "Toldan";
inline constexpr const char* kVersionText = "2.0";
// The single-instance lock's name.
inline constexpr const char* kInstanceMutexName = "Toldan";
// The help files, relative to the program folder.
inline constexpr const char* kEnglishHelpFile = "Help\\Sch_EngLishHelp.chm";
inline constexpr const char* kChineseHelpFile = "Help\\Sch_ChineseHelp.chm";
// The status bar's sections, labels named "StatusPanel0" and on.
inline constexpr int kStatusPanelCount = 3;


// The four panes of the left dock, in the order of their tabs.
enum class TSchPane : std::uint8_t { Library = 0, Navigator = 1, Project = 2, Message = 3 };

class TfrmMain : public QMainWindow, public TToldanFormHost {
 public:
  // `arguments` are the command line after the program's name; the first names
  // the document opened when the window is first shown. `listen`: bind the link
  // socket under the window's class and caption (the program does; tests that
  // need no peers may not).
  explicit TfrmMain(QStringList arguments = {}, bool listen = true, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // ---- start-up and main window life ----
  // Builds everything the window owns, in order; run by the constructor.
  void FormCreate();
  // The first show: the icon, the command-line document, the panes' switches.
  void FormShow();
  // The close request: every open project is closed in turn (each asks about its
  // modified documents); false, the window staying open, when one refuses.
  bool FormClose();
  // File > Exit: closes the window, through FormClose.
  void menuExitClick();
  void BuildToolbars();
  void BuildStandardToolbar();
  void BuildWiringToolbar();
  void BuildDrawToolbar();
  // The buttons of the draw, wiring and standard toolbars, then the dock.
  void FreeToolbars();
  // The command menus' first state.
  void ResetCommandState();
  // The toolbar dock and its toolbars; nil before FormCreate built them.
  QWidget* GetToolbarDock() const { return Dock001; }
  QToolBar* GetStandardToolbar() const { return ToolbarStandard; }
  QToolBar* GetWiringToolbar() const { return ToolbarToldanFig; }
  QToolBar* GetDrawToolbar() const { return ToolbarDraw; }

  // ---- program-wide state ----
  TFilesystem& GetWorkspace() const { return *Workspace; }
  const std::string& GetVersionText() const { return VersionText; }
  const std::string& GetHelpFile() const { return HelpFile; }
  void SetHelpFile(const std::string& file) { HelpFile = file; }
  std::uint8_t GetFullScreen() const { return FullScreen; }
  QMdiArea* GetDocumentArea() const { return DocumentArea; }
  QTabBar* GetPageControl() const override { return PageControl1; }
  QTabBar* GetPaneTabs() const { return PageControl2; }
  QDockWidget* Pane(TSchPane pane) const { return Panes[static_cast<std::size_t>(pane)]; }
  QLabel* GetStatusPanel(int index) const override { return StatusPanels[static_cast<std::size_t>(index)]; }
  QProgressBar* GetProgressBar() const { return ProgressBar1; }
  QTimer* GetAutoSaveTimer() const { return AutoSaveTimer; }
  platform::QtLinkListener* GetLinkListener() const { return LinkListener.get(); }
  // The size every new document window takes first.
  QSize GetNewDocumentSize() const override { return NewDocumentSize; }
  const std::string& GetDefaultFolder() const { return DefaultFolder; }
  // The shared view and bitmap every document frame pans over.
  TSchPCBView& GetSharedView() { return SharedView; }
  QImage& GetSharedBitmap() { return SharedBitmap; }
  // The close flag a closing document window sets and the next in-place save reads.
  std::uint8_t ClosingDocument = 0;
  void SetClosingDocument() override { ClosingDocument = 1; }
  TSchProject* CurrentProject = nullptr;
  std::int32_t NewSheetCounter = 0;
  TToldanCon* LastNewEntry = nullptr;

  // ---- document windows and file commands ----
  std::int32_t DocumentCount() const { return static_cast<std::int32_t>(DocumentWindows.size()); }
  TToldanForm* DocumentWindow(std::int32_t index) const;
  // The frame of the document window at index, or nil.
  TSchPCBFrame* DocumentFrame(std::int32_t index) const;
  // The active document window's index, -1 when none.
  std::int32_t GetActiveDocumentIndex() const;
  // The active document's frame, or nil.
  TSchPCBFrame* ActiveFrame() const;
  // -1 no such file, 0 a foreign text schematic (no zero byte in its first 40960
  // bytes), 1 a native sheet, 2 a drawing-exchange file (".dxf", any case).
  static std::int32_t GetFileKind(const std::string& path);
  void OpenNativeFile(const std::string& folder, const std::string& name);
  void OpenForeignFile(const std::string& path);
  void OpenDxfFile(const std::string& folder, const std::string& name);
  // A new sheet (fromFile false) in the current project, or the file's document as a
  // free document; nil, with no window and no entry, for a file that cannot be read.
  TToldanCon* NewDocument(bool fromFile, const std::string& folder, const std::string& name);
  TToldanForm* AddDocumentWindow(const std::string& name, TToldanDataBase* sheet);
  void ShowProjectDocument(const std::string& projectFolder, const std::string& projectName,
                           const std::string& documentName, const std::string& documentFolder);
  void ActivateDocumentWindow(std::int32_t index) override;
  void ActivateWindowByHandle(const void* handle) override;
  // Save (forceDialog false) and Save As; true only when the document was written.
  bool SaveActiveDocument(bool forceDialog) override;
  bool SaveDocumentAs(TToldanDataBase* sheet, std::int32_t index);
  bool SaveDocumentInPlace(TToldanDataBase* sheet, std::int32_t index);
  void SaveAllDocuments();
  void RemoveDocumentWindow(std::int32_t index) override;
  void DocumentWindowClosed(const std::string& folder, const std::string& name) override;
  // The "Free Documents" project, made when missing.
  TSchProject* FreeDocumentsProject();
  // Closes the current project's document windows (each asks about saving) and
  // the project; false when a window stayed open.
  bool PrjCloseClick();
  void New1Click();
  void menuOpenClick();
  void Close1Click();
  void menuSaveClick();
  void menuSaveAsClick();
  void MenuSaveAllClick();
  // The document tab strip's change: that document's window to the front.
  void PageControl1Change(int index);
  // Resets the window caption to the program caption.
  void ShowMainCaption();

  // ---- auto-save ----
  // The timer from the folder settings: running every interval x 60000 ms while
  // switched on with an interval above 0, stopped otherwise.
  void ApplyAutoSaveSettings();
  void AutoSaveTimerTimer();
  std::int32_t AutoSaveMinutes = 30;
  std::int32_t BackupCount = 3;
  std::string BackupFolder;
  std::int32_t BackupNumber = 1;

  // ---- file commands: the save dialog's writers, templates, imports and exports ----
  // The File and Design > Template entries of the file commands, and the tab strip's.
  void BuildFileCommands();
  // True when the file does not exist or the user lets it be replaced.
  static bool ConfirmReplaceFile(const std::string& path);
  // The writers of the save dialog's entries; each true only when it wrote the file.
  bool SaveAsSheetFile(const std::string& path, std::int32_t index);
  bool SaveAsTemplateFile(const std::string& path, std::int32_t index);
  bool ExportForeignFile(const std::string& path, std::int32_t index);
  bool ExportDxfFile(const std::string& path, std::int32_t index);
  // The DXF export options: -1 cancelled, else the include-template byte (0 or 1).
  std::int32_t AskDxfExportOptions();
  void MenuImportClick();
  void menuExportClick();
  void SetTemplateFileName1Click();
  void SaveTemplateClick();
  void RemoveCurrentTemplate1Click();
  // File > PageTab: the next tab, after the last the first.
  void PageTab1Click();
  // The tab strip's popup: "Close " + caption per tab, then "Cancel".
  QMenu* BuildTabPopup();
  QMenu* TabPopup = nullptr;
  // The save dialog's filter entry and folder: the folder is the document
  // folder at start, then the folder of the project or document last opened or
  // saved as.
  std::int32_t SaveFilterIndex = 1;
  std::string SaveFolder;

  // ---- language captions ----
  void ApplyLanguage(const std::string& language);
  void ReleaseTakenMenuLetters();
  void ChangeLanguageClick();

  // ---- dock panes ----
  void BuildPanes();
  // Hides the panes that the user settings switch off.
  void ApplyPaneSwitches();
  void ArrangeDockedPanes(TSchPane pane);
  void ToggleFullScreen();

  // ---- command routing to the active sheet ----
  // The menu items a new frame enables and disables with its selection.
  void HandFrameMenuItems(TSchPCBFrame& frame);
  // View commands on the active frame (about the canvas centre when the pointer
  // is not over it).
  void ZoomInClick();
  void ZoomOutClick();
  void FitDocumentClick();
  void FitAllObjectsClick();
  void SelectedObjectsClick();
  void RefreshClick();
  void ToggleSnapGridClick();
  void ToggleVisibleGridClick();
  // A wheel turn over a canvas pixel of the document window.
  void MouseWheelZoom(int delta, bool aboutCentre, QPoint canvasPixel);
  // The same at a canvas pixel: about the cursor point unless near an edge.
  void MouseWheelZoomAt(int delta, QPoint canvasPixel) override;
  // A command whose operation comes with a later part of the editor: routed to
  // the active frame, where it does nothing yet.
  void RouteToFrame(const char* command);

  // ---- command routing: the Edit, View, Place and Design commands, the hidden
  // single keys, the shortcut menus and the arrow keys ----
  // The menus of those commands, in the menu bar's order, and the hidden keys.
  void BuildRoutedCommands();
  // The arrow keys' switch of the active frame (off around the shell's dialogs).
  void SetFrameKeyboardCursor(bool enabled);
  // The single-key shortcuts off (while a filter box takes typing) and back on.
  void CancleTitleShortCut();
  void ResumeTitleShortCut() override;
  // Whether a zoom turns about the view centre rather than the cursor: the pointer
  // (canvas pixels) left of the canvas or within 25 pixels of its other edges.
  static bool ZoomAboutCentre(QSize canvas, QPoint pointer);
  // The application-wide key hook: an arrow key moves the active sheet's cursor
  // by one snap step, unless a list of the library pane has the focus. True when
  // the key is taken from the document tab strip, which would step its tabs.
  bool ArrowKeyHook(const QEvent& event);
  // The active frame's key-move flag as it was when an arrow key went down.
  std::uint8_t SavedKeyMove = 0;

  // ---- help and window arrangement ----
  void TileClick();
  void TileHorizontallyClick();
  // ---- captions, panes, help and window arrangement: the rest ----
  // The names of the schematic family's caption tables in the languages folder.
  QStringList ListLanguages() const;
  // View > Toolbars > Sch Library, Navigator, Project, Message and each pane's
  // close button: the pane shown or hidden, its switch kept in the user settings.
  void SymvarShowOrHide();
  void NavigatorShowOrHide();
  void ProShowOrHide();
  void MessageShowOrHide();
  // The pane tab strip's change.
  void PageControl2Change(int tab);
  // A pane dragged out of the dock (floating) or dropped back onto it.
  void PaneFloatingChanged(TSchPane pane, bool floating);
  void SaveLayout();
  void RestoreLayout();
  // View > Status Bar.
  void StatusBarClick();
  // The view shortcut menu's Toolbars > Message: a new message window.
  void ShowMessageWindow();
  // Help > Contents, and context help for the menu item last highlighted.
  void Contents1Click();
  void FormHelp();
  void TileVerticallyClick();
  void ArrangAllHorizontally1Click();
  void ArrangAllWindowsVertically1Click();
  // The Windows and Help menus.
  void BuildLayoutMenus();
  // The panes' rules bound to the docks, their tab strip and their menu items.
  void ConnectPanes();
  // The pane rules, the saved layout, the captions kept for full screen, the
  // help binding and the arrangement origin.
  struct TLayoutState;
  TLayoutState& Layout() const { return *LayoutState; }
  std::shared_ptr<TLayoutState> LayoutState;

  // ---- preferences: Tools > System and Schematic Perferences ----
  void BuildPreferenceCommands();
  void SystemPerferences1Click();
  void SchematicPerferences1Click();
  // ---- find and replace over the current, the open or the project's sheets ----
  // Kept for the whole run; each scope is "Current Document", "Open Documents" or
  // "Project Documents".
  std::string SearchText;
  std::string ReplacementText;
  std::string FindScope;
  std::string ReplaceScope;
  std::uint8_t FindWholeWords = 1;
  std::uint8_t ReplaceWholeWords = 1;
  std::uint8_t ReplaceAllSwitch = 0;
  std::uint8_t FindActive = 0;
  std::uint8_t ReplaceActive = 0;
  std::unique_ptr<TFindTextsys> FindResults;
  std::unique_ptr<TFindTextsys> ReplaceResults;
  std::int32_t FindCursor = 0;
  std::int32_t ReplaceCursor = 0;
  void FindText1Click();
  void ReplaceText1Click();
  // F3: the next find result, or the next replace question.
  void FindText2Click();
  void ReplaceFootPrintText1Click();
  // The replace question box (Yes 6, No 7, Cancel 2, All 8) at a screen position;
  // tests answer instead.
  std::function<std::uint16_t(const std::string& question, std::int32_t x, std::int32_t y)> AskReplaceQuestion;

  // ---- File > Page Setup, Print Preview and Print, Edit > CopyImg: the active
  // sheet's frame prints, previews, sets its pages up or copies its picture ----
  void BuildPrintCommands();
  void PageSetup1Click();
  void PrintPreview1Click();
  void Print1Click();
  void CopyImg1Click();
  // ---- end of the print block ----
  // ---- File > CreatePDF ----
  // The PDF dialog, the save dialog (the name given the extension ".pdf") and the
  // replace question about that file, then one page per sheet of the scope.
  void CreatePDF1Click();
  // The PDF dialog the window makes once at start; the command makes its own.
  QDialog* StartPdfDialog = nullptr;
  // ---- end of the PDF block ----
  // ---- symbol round trip, library making and ECO reading ----
  // Design > Read ECO File: the open dialog, then ApplyEcoFile on the choice.
  void ReadECOFile1Click();
  // Applies every change of the ECO file to the open sheets (a real project's
  // documents all opened first) and appends the report beside the file (its path
  // without the extension + "_success.txt"), shown when the run ends.
  void ApplyEcoFile(const std::string& path);
  // The field before the first "|" of line, line keeping the rest; true when the
  // field is not empty.
  static bool SplitEcoField(std::string& line, std::string& field);
  // Design > Make Current Document Library and Make Project Library.
  void MakeCurrentDocument1Click();
  void MakeProjectLibrary1Click();
  // The save dialog at folder and name, asked again after No to replacing a file;
  // every part records the chosen file name, then the library is written.
  void SaveLibraryAs(symvar::TBaseSymvarDataBase& library, const std::string& folder, const std::string& name);
  // WM_USER+3 from the symbol editor: the edited part back into the sheets.
  void WMSymbolEdited();
  // The three blocks of the round trip; true with a path, a name and the flag 1.
  static bool ReadSymbolBlocks(std::string& path, std::string& name, std::uint8_t& flag);
  void BuildSymbolTripCommands();
  // ---- end of the symbol round trip, library making and ECO block ----
  // ---- project tree and project commands; compile, Navigator, netlists, bills of
  // materials and annotation ----
  // The Project pane's tree, the Navigator's hierarchy and its three views, the
  // message panel and the tree's popup (items 0 compile, 2 remove, 4 save, 5 save
  // as, 7 close; the others separators).
  QTreeWidget* ProjectTreeView = nullptr;
  QTreeWidget* ToldanTreeView = nullptr;
  QTreeWidget* CompInfoView = nullptr;
  QTreeWidget* NetBusInfoView = nullptr;
  QTreeWidget* PinEntryPortInfoView = nullptr;
  QTreeWidget* MessageListView = nullptr;
  QMenu* PrjPopupMenu = nullptr;
  // What the tree popup acts on: 1 "Free Documents", 2 another project, 3 a free
  // document, 4 a document of another project.
  std::uint8_t TreeCommandTarget = 0;
  // The project whose compile results are shown.
  TSchProject* ShownProject = nullptr;
  // What was compiled last: kind 0 nothing, 1 a whole project, 2 a document of a
  // project, 3 a free document.
  struct TCompiledScope {
    std::uint8_t Kind = 0;
    std::string ProjectName;
    std::string ProjectFolder;
    std::string DocumentName;
    std::string DocumentFolder;
    std::int32_t DocumentCount = 0;
  };
  TCompiledScope CompiledScope;
  // For each pin row of the pin view, the pin's identifier (-1 for other rows).
  std::vector<std::int32_t> PinRowIds;
  // The report written by every compile, in the working folder.
  static constexpr const char* kCompileReportFile = "Compile.txt";

  void BuildProjectPanes();
  void BuildProjectCommands();
  // Every frame's calls into the main window: the hierarchy and Find Complete Net.
  void ConnectFrameHooks(TSchPCBFrame& frame);
  void RebuildProjectTree();
  // The same after a document command, the current project kept as that command left it.
  void RefreshProjectTree();
  // 3 a document node, 1 a project node, 2 "Source Documents" or "No DocuMents Add".
  static int GetTreeNodeKind(const QTreeWidgetItem* node);
  void SelectDocumentInTree(const TSchProject& project, const std::string& folder, const std::string& name);
  // The index in tree order of the first node of the text (letter case ignored), -1.
  int FindProjectTreeIndex(const std::string& text) const;
  QTreeWidgetItem* ProjectTreeNode(int index) const;
  TSchProject* ProjectOfNode(const QTreeWidgetItem* node) const;
  TToldanCon* EntryOfNode(const QTreeWidgetItem* node) const;
  void ProjectTreeViewClick();
  void ProjectTreeViewDblClick();
  // The popup's items for the selected node; false when it does not open.
  bool PreparePrjPopup();
  // A drop of a dragged document node: accepted as target unless it is the node
  // or lies below it; acts only on a "Source Documents" node.
  static bool ProjectTreeViewDragOver(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target);
  void ProjectTreeViewDragDrop(QTreeWidgetItem* dragged, QTreeWidgetItem* target);
  // A document's window leaves its project: its frame no longer marks that
  // project's compile messages.
  void LeaveCompiledProject(const TToldanCon& entry);
  void ProjectNewClick();
  void ProjectOpenClick();
  // Opens the project file (its sheets with it) and makes it current.
  void OpenProjectFile(const std::string& folder, const std::string& name);
  void ProjectSaveClick();
  void ProjectSaveAsClick();
  void SaveProjectDocuments();
  void ShowProjectSaveDialog();
  void CheckProjectSavePath(const std::string& path);
  void SaveProjectToPath(const std::string& folder, const std::string& name);
  void Save_TreeClick();
  void SaveAs_TreeClick();
  void Colse_TreeClick();
  void RemovefromProject1Click();
  void CreateSheetfromSymbol1Click();
  void UpDownHierarchy1Click();
  void CreateSheetSymbolfromsheet1Click();
  void OpenHierarchyChild(const std::string& fileName, std::uint8_t create, TSheetSymbol* symbol);
  static void AddPortsForEntries(TToldanDataBase& sheet, const TSheetSymbol& symbol);
  void OpenHierarchyParent(const std::string& portName, const std::string& sheetName);
  // The hierarchy commands need an active window and a named current project.
  bool HierarchyAllowed() const;
  // HierarchyAllowed, or false after a box saying why, for the command named.
  bool HierarchyCommandAllowed(const std::string& command);

  void CompileProject1Click();
  void CompileScope(std::int32_t kind, const std::string& folder, const std::string& name);
  void RememberCompiledScope(std::int32_t kind, const std::string& name);
  void RefreshNavigator();
  void FillMessagePanel();
  void FillComponentView(const TCompSystem& components);
  void FillNetView(const TNetSystem& nets, const std::string& expanded, const std::string& document);
  void ShowProjectNets();
  void ShowDocumentNets(TToldanDataBase& sheet);
  void SetPinViewColumns(std::int32_t kind);
  void ShowNetClassMembers(const TNetClass& group);
  void ShowNetMembers(const TSingleNet& net, std::uint8_t select);
  void ToldanTreeViewClick(QTreeWidgetItem* node);
  void NetBusInfoViewClick(QTreeWidgetItem* row);
  // A component view row: its document comes up, its component, port or sheet
  // symbol is selected and zoomed to, and its pins or entries are listed.
  void CompInfoViewClick(QTreeWidgetItem* row);
  void ShowObjectPins(TToldanDataBase& sheet, const TCompInfo& member);
  void MessageListViewClick(QTreeWidgetItem* row);
  void ShowNetInNavigator(TToldanDataBase& selection);
  void ClearStaleNavigator();
  // Rewrites "Compile.txt" in the working folder; false when it cannot be written.
  bool WriteCompileReport(const std::vector<std::unique_ptr<TErrorInfo>>& messages);
  void ComplieReport1Click();
  // project 1: the project netlist, 0: the active document's.
  void CreateNetlist(bool project);
  void Partova1Click();
  void ProjectBillOfMaterials();
  void DocumentBillOfMaterials();
  // The columns take the components' parameter names; the library shows its dialog.
  void ShowBillOfMaterialsFor(std::vector<TSchComponent*>& components, const std::string& path);
  // The report path of the last bill of materials.
  std::string LastBillOfMaterialsPath;
  void ComponentClick();
  void ProjectOption1Click();
  void mniAnnotateClick();
  void ReAnnotate1Click();
  // The windows of every document of the project, opened in project order.
  void OpenAllProjectDocuments(TSchProject& project);
  // The sheet symbols made by Create Sheet Symbol from sheet, placed by a frame
  // that does not own them.
  std::vector<std::shared_ptr<TSheetSymbol>> PreparedSymbols;
  // The folder of the project open and save dialogs, kept from one to the next.
  std::string ProjectDialogFolder;
  void BuildNavigatorPanes();
  // The annotation dialog's error range, kept between uses.
  std::int32_t AnnotateErrorRange = 0;
  // ---- end of the project, compile and annotation block ----
  // ---- the library pane and the library commands: the installed libraries'
  // chooser, filter, component list, preview and pin list; Place, Libraries,
  // Search and Update From Liberaries ----
  struct TLibraryPane;
  TLibraryPane& LibraryPane() const { return *LibraryPaneState; }
  std::shared_ptr<TLibraryPane> LibraryPaneState;
  // The pane's body in the library dock and the library menu items.
  void BuildLibraryPane();
  // The chooser and list anew from the installed libraries, library 1 listed.
  void FillLibraryPane();
  void BuildComponentList(std::int32_t library);
  void SchFileComboBoxChange();
  void ComponentListViewSelectItem();
  // The filter box's text over the list's snapshot.
  void FilterComponentList();
  void PlaceSpeedButtonClick();
  // Place > Part: with an active document and an installed library, the place-part
  // form on an empty component; on OK the frame places a copy of the choice.
  void Part1Click();
  void LibSpeedButtonClick();
  void SearchSpeedButtonClick();
  void UpdateFromLibraries1Click();
  // The update-from-libraries dialog and the library browser of Edit Part that a
  // frame runs.
  void HandLibraryHooks(TSchPCBFrame& frame);
  // 0 when none.
  std::int32_t SelectedLibrary = 0;
  std::int32_t SelectedComponentId = 0;
  std::int32_t SelectedPartNo = 1;

  // ---- cross-probing with the board editor ----
  // Edit > Find Comp In Pcb: the active sheet's single selected component probed
  // in the board editor.
  void FindCompInPcbClick();
  // The board editor's probe (WM_USER+4): the designator its block holds selected
  // on every open sheet that holds it.
  void WMCrossProbe();
  // The block's text up to its first zero; empty when the block cannot be had.
  static std::string ReadCrossProbeBlock();
  // Each document window, first to last, whose sheet holds the designator (letter
  // case ignored; not while an edit is pending or a tool runs) comes to the front
  // with those components selected and in view.
  void SelectComponentsByDesignator(const std::string& designator);
  // ---- end of the cross-probe block ----

  // ---- the messages the other programs send to this window ----
  std::int64_t LinkMessage(std::uint32_t message, std::int64_t wParam, std::int64_t lParam);

  // ---- menus ----
  // The action of that object name, or nil.
  QAction* MenuAction(const char* name) const;
  // The menu of a path ("Edit" or "Place/Drawing Tools"), made when missing.
  QMenu* CommandMenu(const QString& path);
  // Runs a modal dialog and gives its result (QDialog::exec); tests answer instead.
  std::function<int(QDialog&)> RunModal;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildStatusBar();
  QAction* AddCommand(const QString& menu, const QString& caption, const char* name, const QKeySequence& keys,
                      std::function<void()> handler);
  // Shows the entry in a new window and adds it to the current project, or to the
  // free documents when it came from a file.
  TToldanCon* ShowNewEntry(std::unique_ptr<TToldanCon> entry, const std::string& windowName, bool fromFile);

  QStringList Arguments;
  bool Shown = false;
  std::string VersionText;
  std::string HelpFile;
  std::uint8_t FullScreen = 0;
  std::string DefaultFolder;
  QSize NewDocumentSize;

  QWidget* Dock001 = nullptr;
  QToolBar* ToolbarStandard = nullptr;
  QToolBar* ToolbarToldanFig = nullptr;
  QToolBar* ToolbarDraw = nullptr;
  QTabBar* PageControl1 = nullptr;
  QTabBar* PageControl2 = nullptr;
  QMdiArea* DocumentArea = nullptr;
  QDockWidget* Panes[4] = {nullptr, nullptr, nullptr, nullptr};
  QLabel* StatusPanels[kStatusPanelCount] = {nullptr, nullptr, nullptr};
  QProgressBar* ProgressBar1 = nullptr;
  QTimer* AutoSaveTimer = nullptr;
  std::map<std::string, QAction*> Actions;
  std::map<QString, QMenu*> Menus;

  std::vector<TToldanForm*> DocumentWindows;
  std::unique_ptr<TFilesystem> Workspace;
  std::unique_ptr<platform::QtLinkListener> LinkListener;
  TSchPCBView SharedView;
  QImage SharedBitmap;
};

}  // namespace schematic
