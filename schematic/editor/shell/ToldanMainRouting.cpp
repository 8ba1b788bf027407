// The main window's commands on the active sheet: the Edit, View, Place and
// Design items, the hidden single-key shortcuts and the shortcut menus they pop
// up, the zoom about the cursor, the wheel and the arrow keys. A command does no
// work of its own: it finds the active document and hands the command to that
// document's frame, and does nothing at all while no document is active.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>

#include "platform/CursorService.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/dialogs/FindDialogs.h"
#include "schematic/editor/dialogs/SchPDFDialog.h"
#include "schematic/editor/dialogs/SmallDialogs.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/ToldanForm.h"
#include "schematic/editor/shell/ToldanMain.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// Hands every key event of the application to the main window's arrow-key hook;
// the event goes on to its receiver unless the hook took it.
class TArrowKeyFilter : public QObject {
 public:
  explicit TArrowKeyFilter(TfrmMain& form) : QObject(&form), Form(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // A key event travels from the focus widget up to its parents: it is looked at
    // once, at the widget it was first sent to.
    QWidget* first = QApplication::focusWidget();
    if (first == nullptr) first = QApplication::activeWindow();
    return watched == first && Form.ArrowKeyHook(*event);
  }

 private:
  TfrmMain& Form;
};

// The keys of the arrows as the document window takes them.
std::int32_t ArrowCode(int key) {
  switch (key) {
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    default:
      return 0;
  }
}

// The single keys that CancleTitleShortCut takes off and ResumeTitleShortCut puts back.
struct TTitleKey {
  const char* Action;
  const char* Keys;
};
constexpr TTitleKey kTitleKeys[] = {
    {"Clear1", "Del"},           {"ZoomIn1", "PgUp"},          {"ZoomOut1", "PgDown"},
    {"Refresh1", "End"},         {"ToggleSnapGrid1", "G"},     {"ToggleVisibleGrid1", "Shift+G"},
    {"BackspaceKey1", "Backspace"}, {"SpaceKey1", "Space"},    {"ToggleUnits1", "Q"},
    {"ReportMenuKey1", "R"},     {"ToolMenuKey1", "T"},        {"SelectMenuKey1", "S"},
    {"ViewMenuKey1", "V"},       {"WindowMenuKey1", "W"},      {"FileMenuKey1", "F"},
    {"EditMenuKey1", "E"},       {"DesignMenuKey1", "D"},      {"PlaceMenuKey1", "P"},
    {"FrameViewMenuKey1", "Z"},  {"AlignMenuKey1", "A"},       {"MirrorXKey1", "X"},
    {"MirrorYKey1", "Y"},        {"DocumentOptions1", "O"},
};

// Where a shortcut menu opens: 30 pixels left of the pointer and 12 below it.
QPoint ShortcutMenuPlace() { return QCursor::pos() + QPoint(-30, 12); }

}  // namespace

bool TfrmMain::ZoomAboutCentre(QSize canvas, QPoint pointer) {
  // No margin on the left edge, 25 pixels on the other three.
  return pointer.x() < 0 || pointer.y() < 25 || pointer.x() > canvas.width() - 25 ||
         pointer.y() > canvas.height() - 25;
}

void TfrmMain::ZoomInClick() {
  TToldanForm* window = DocumentWindow(GetActiveDocumentIndex());
  if (window == nullptr) return;
  MouseWheelZoomAt(1, window->Widget().Canvas().mapFromGlobal(QCursor::pos()));
}

void TfrmMain::ZoomOutClick() {
  TToldanForm* window = DocumentWindow(GetActiveDocumentIndex());
  if (window == nullptr) return;
  MouseWheelZoomAt(-1, window->Widget().Canvas().mapFromGlobal(QCursor::pos()));
}

void TfrmMain::MouseWheelZoomAt(int delta, QPoint canvasPixel) {
  TToldanForm* window = DocumentWindow(GetActiveDocumentIndex());
  if (window == nullptr || delta == 0) return;
  const bool aboutCentre = ZoomAboutCentre(window->Widget().Canvas().size(), canvasPixel);
  // About the cursor: the sheet point under the pointer, as the last move left it.
  if (!aboutCentre) window->Frame().CursorPoint = window->Frame().ClientToSheet(canvasPixel.x(), canvasPixel.y());
  MouseWheelZoom(delta, aboutCentre, canvasPixel);
}

void TfrmMain::MouseWheelZoom(int delta, bool aboutCentre, QPoint canvasPixel) {
  TSchPCBFrame* frame = ActiveFrame();
  if (frame == nullptr || delta == 0) return;
  // About the pointer, its point stays under it.
  const platform::CanvasPoint pointer{canvasPixel.x(), canvasPixel.y()};
  if (delta > 0)
    frame->ZoomIn(aboutCentre, &pointer);
  else
    frame->ZoomOut(aboutCentre, &pointer);
  frame->KeepCursorOnSelection();
}

void TfrmMain::FitDocumentClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->FitDocument();
}

void TfrmMain::FitAllObjectsClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->FitAllObjects();
}

void TfrmMain::SelectedObjectsClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->FitSelection();
}

void TfrmMain::RefreshClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->Redraw();
}

void TfrmMain::ToggleSnapGridClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->CycleSnapGrid();
}

void TfrmMain::ToggleVisibleGridClick() {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->CycleVisibleGrid();
}

// Every routed command names its frame operation by the action's name.
void TfrmMain::RouteToFrame(const char* command) {
  if (QAction* action = MenuAction(command)) action->trigger();
}

void TfrmMain::SetFrameKeyboardCursor(bool enabled) {
  if (TSchPCBFrame* frame = ActiveFrame()) frame->SetKeyboardCursorEnabled(enabled);
}

void TfrmMain::HandFrameMenuItems(TSchPCBFrame& frame) {
  HandLibraryHooks(frame);
  // The frame switches the edit, align, view and paste items of the active sheet
  // by its selection and the shared clipboard.
  // The cross-probe answers this window's own incoming sends while it waits.
  frame.LinkListener = LinkListener.get();
  frame.SwitchMenuItem = [this, target = &frame](const std::string& name, bool enabled) {
    if (ActiveFrame() != target) return;
    if (QAction* action = MenuAction(name.c_str())) action->setEnabled(enabled);
  };
  frame.CommandStateChanged = [target = &frame] { target->UpdateEditMenus(); };
  // A window made active before it was handed its items shows its state now.
  frame.UpdateEditMenus();
}

void TfrmMain::CancleTitleShortCut() {
  for (const TTitleKey& key : kTitleKeys)
    if (QAction* action = MenuAction(key.Action)) action->setShortcut({});
}

// The single keys work in this window only: while a menu is open (a popup, its own
// window) they give way to the letters of its items.
void TfrmMain::ResumeTitleShortCut() {
  for (const TTitleKey& key : kTitleKeys)
    if (QAction* action = MenuAction(key.Action)) {
      action->setShortcut(QKeySequence(QString::fromLatin1(key.Keys)));
      action->setShortcutContext(Qt::WindowShortcut);
    }
}

bool TfrmMain::ArrowKeyHook(const QEvent& event) {
  const auto& key = static_cast<const QKeyEvent&>(event);
  const std::int32_t code = ArrowCode(key.key());
  if (code == 0) return false;
  // A modal dialog takes its own keys, and so do the library pane's lists.
  if (QApplication::activeModalWidget() != nullptr) return false;
  QWidget* focus = QApplication::focusWidget();
  QDockWidget* library = Pane(TSchPane::Library);
  if (focus != nullptr && library != nullptr && qobject_cast<QAbstractItemView*>(focus) != nullptr &&
      library->isAncestorOf(focus))
    return false;
  TToldanForm* window = DocumentWindow(GetActiveDocumentIndex());
  if (window == nullptr) return false;
  TSchPCBFrame& frame = window->Frame();
  if (event.type() == QEvent::KeyPress) {
    SavedKeyMove = frame.AutoPanArmed;
    window->KeyUpMoveMouse(code);
  } else if (!key.isAutoRepeat()) {
    frame.AutoPanArmed = SavedKeyMove;
    frame.LastArrowKey = 0;
  }
  // The document tab strip holds the focus while the sheet is worked on (the
  // document windows hand it there); it would take the arrows to step through
  // the tabs, leaving a tab chosen that is not the active document.
  return focus == PageControl1;
}

void TfrmMain::BuildRoutedCommands() {
  // A command of the active frame; nothing while no document is active.
  auto routed = [this](const QString& menu, const QString& caption, const char* name, const char* keys,
                       std::function<void(TSchPCBFrame&)> operation) {
    return AddCommand(menu, caption, name, keys != nullptr ? QKeySequence(QString::fromLatin1(keys)) : QKeySequence(),
                      [this, operation = std::move(operation)] {
                        if (TSchPCBFrame* frame = ActiveFrame()) operation(*frame);
                      });
  };
  // A command of the main window that needs an active document.
  auto withDocument = [this](std::function<void()> handler) {
    return [this, handler = std::move(handler)] {
      if (GetActiveDocumentIndex() >= 0) handler();
    };
  };
  // A hidden item: no menu shows it, its key works in this window while no menu is open.
  auto hidden = [this](const char* name, const char* keys, std::function<void()> handler) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    addAction(action);
    Actions[name] = action;
  };
  auto frameKey = [this, &hidden](const char* name, const char* keys, std::function<void(TSchPCBFrame&)> operation) {
    hidden(name, keys, [this, operation = std::move(operation)] {
      if (TSchPCBFrame* frame = ActiveFrame()) operation(*frame);
    });
  };

  // ---- Edit ----
  routed("Edit", "Undo", "Undo1", "Ctrl+Z", [](TSchPCBFrame& f) { f.Undo(); });
  routed("Edit", "Redo", "Redo1", "Ctrl+Y", [](TSchPCBFrame& f) { f.Redo(); });
  routed("Edit", "Cu&t", "Cut1", "Ctrl+X", [](TSchPCBFrame& f) {
    f.CopySelection();
    f.DeleteSelection();
  });
  routed("Edit", "&Copy", "Copy1", "Ctrl+C", [](TSchPCBFrame& f) { f.CopySelection(); });
  routed("Edit", "&Paste", "Paste1", "Ctrl+V", [](TSchPCBFrame& f) { f.StartPaste(); });
  routed("Edit", "Paste Arra&y...", "PasteArray1", nullptr, [](TSchPCBFrame& f) { f.PasteArray(); });
  routed("Edit", "Clear", "Clear1", nullptr, [](TSchPCBFrame& f) {
    f.DeleteSelection();
    if (f.CommandStateChanged) f.CommandStateChanged();
  });
  AddCommand("Edit", "CopyImg", "CopyImg1", QKeySequence("Alt+C"), [this] { CopyImg1Click(); });
  routed("Edit", "Break Wire/Bus", "BreakWire1", nullptr, [](TSchPCBFrame& f) { f.StartBreakTool(); });
  AddCommand("Edit", "&Find Text...", "FindText1", QKeySequence("Ctrl+F"), withDocument([this] { FindText1Click(); }));
  AddCommand("Edit", "Repl&ace Text...", "ReplaceText1", QKeySequence("Ctrl+R"),
             withDocument([this] { ReplaceText1Click(); }));
  AddCommand("Edit", "Find Ne&xt", "FindNext1", QKeySequence(Qt::Key_F3), withDocument([this] { FindText2Click(); }));
  AddCommand("Tools", "Replace FootPrint Text", "ReplaceFootPrintText1", {},
             withDocument([this] { ReplaceFootPrintText1Click(); }));
  routed("Edit/Select", "&Inside Area", "InsideArea1", nullptr, [](TSchPCBFrame& f) { f.StartAreaSelect(1); });
  routed("Edit/Select", "&Outside Area", "OutsideArea1", nullptr, [](TSchPCBFrame& f) { f.StartAreaSelect(0); });
  routed("Edit/Select", "&All", "SelectAll1", "Ctrl+A", [](TSchPCBFrame& f) { f.SelectAll(); });
  routed("Edit/Deselect", "&Inside Area", "DeselectInsideArea1", nullptr,
         [](TSchPCBFrame& f) { f.StartAreaDeselect(1); });
  routed("Edit/Deselect", "&Outside Area", "DeselectOutsideArea1", nullptr,
         [](TSchPCBFrame& f) { f.StartAreaDeselect(0); });
  routed("Edit/Deselect", "All", "DeselectAll1", nullptr, [](TSchPCBFrame& f) { f.ClearSelection(); });
  routed("Edit", "&Delete", "Delete1", nullptr, [](TSchPCBFrame& f) { f.StartDeleteByClick(); });
  routed("Edit", "C&hange", "Change1", nullptr, [](TSchPCBFrame& f) { f.StartChangeByClick(); });
  routed("Edit/Move", "&Move", "Move1", nullptr, [](TSchPCBFrame& f) { f.StartMove(); });
  routed("Edit/Move", "&Move Selected", "MoveSelected1", nullptr, [](TSchPCBFrame& f) { f.StartMoveSelected(); });
  routed("Edit/Move", "&Drag", "Drag1", nullptr, [](TSchPCBFrame& f) { f.StartDragTool(); });
  Actions["Align1"] = CommandMenu("Edit/Align")->menuAction();
  routed("Edit/Align", "&Align...", "AlignDialog1", nullptr, [](TSchPCBFrame& f) { f.ShowAlignDialog(); });
  static const struct {
    const char* Caption;
    const char* Name;
    const char* Keys;
    std::uint8_t Kind;
  } kAligns[] = {{"Align &Left", "AlignLeft1", "Shift+Ctrl+L", 1},
                 {"Align &Right", "AlignRight1", "Shift+Ctrl+R", 2},
                 {"Align Horizontal &Center", "AlignHorizontalCenter1", nullptr, 3},
                 {"Align &Top", "AlignTop1", nullptr, 4},
                 {"Align &Bottom", "AlignBottom1", nullptr, 5},
                 {"Align &Vertical Centers", "AlignVerticalCenters1", nullptr, 6},
                 {"Align To &Grid", "AlignToGrid1", nullptr, 7}};
  for (const auto& align : kAligns) {
    const std::uint8_t kind = align.Kind;
    routed("Edit/Align", align.Caption, align.Name, align.Keys, [kind](TSchPCBFrame& f) { f.Align(kind, 1); });
  }
  routed("Edit/Jump", "&Origin", "JumpOrigin1", nullptr, [](TSchPCBFrame& f) {
    f.CentreOn({0, 0});
    const platform::CanvasPoint origin = f.SheetToScreen({0, 0});
    platform::SetCursorPos(origin.X, origin.Y);
  });
  // The jump dialog from the origin in the sheet's unit; OK centres the view on
  // the point and puts the pointer there.
  AddCommand("Edit/Jump", "New Location...", "JumpNewLocation1", {}, withDocument([this] {
               SetFrameKeyboardCursor(false);
               TSchPCBFrame* frame = ActiveFrame();
               if (frame != nullptr && frame->GetSheet() != nullptr) {
                 TPoint point{0, 0};
                 TFrmJumpdialog dialog(this);
                 dialog.InitInfo(point, frame->GetSheet()->GetUnitFactor(), Workspace->GetLanguageName());
                 if (RunModal(dialog) == QDialog::Accepted) {
                   frame->CentreOn(point);
                   const platform::CanvasPoint at = frame->SheetToScreen(point);
                   platform::SetCursorPos(at.X, at.Y);
                 }
               }
               SetFrameKeyboardCursor(true);
             }));

  // The cross-probe to the board editor.
  AddCommand("Edit", "Find Comp In Pcb", "FindCompInPcb1", {}, [this] { FindCompInPcbClick(); });

  // ---- View ----
  AddCommand("View", "Fit &Document", "FitDocument1", QKeySequence("Alt+V"), [this] { FitDocumentClick(); });
  AddCommand("View", "&Fit All Objects", "FitAllObjects1", {}, [this] { FitAllObjectsClick(); });
  routed("View", "&Area", "ZoomArea1", nullptr, [](TSchPCBFrame& f) { f.StartZoomArea(); });
  AddCommand("View", "S&elected Objects", "SelectedObjects1", {}, [this] { SelectedObjectsClick(); });
  AddCommand("View", "Zoom &In", "ZoomIn1", {}, [this] { ZoomInClick(); });
  AddCommand("View", "Zoom &Out", "ZoomOut1", {}, [this] { ZoomOutClick(); });
  AddCommand("View", "&Refresh", "Refresh1", {}, [this] { RefreshClick(); });
  // The toolbars are built after the menus: looked up when chosen.
  QAction* standard = AddCommand("View/Toolbars", "Standard", "ToolbarStandard1", {}, [] {});
  QAction* drawing = AddCommand("View/Toolbars", "Draw Tools", "ToolbarDraw1", {}, [] {});
  for (QAction* item : {standard, drawing}) {
    item->setCheckable(true);
    item->setChecked(true);
  }
  connect(standard, &QAction::toggled, this, [this](bool shown) {
    if (ToolbarStandard != nullptr) ToolbarStandard->setVisible(shown);
  });
  connect(drawing, &QAction::toggled, this, [this](bool shown) {
    if (ToolbarDraw != nullptr) ToolbarDraw->setVisible(shown);
    if (ToolbarToldanFig != nullptr) ToolbarToldanFig->setVisible(shown);
  });
  AddCommand("View/Grids", "Toggle Snap &Grid", "ToggleSnapGrid1", {}, [this] { ToggleSnapGridClick(); });
  AddCommand("View/Grids", "Toggle &Visible Grid", "ToggleVisibleGrid1", {}, [this] { ToggleVisibleGridClick(); });
  // The snap grid dialog on the active sheet's step; the frame takes the new one.
  AddCommand("View/Grids", QString::fromUtf8("Set &Snap\u2026"), "SetSnap1", QKeySequence("Ctrl+G"),
             withDocument([this] {
               SetFrameKeyboardCursor(false);
               TSchPCBFrame* frame = ActiveFrame();
               if (frame != nullptr && frame->GetSheet() != nullptr) {
                 TToldanDataBase& sheet = *frame->GetSheet();
                 std::int32_t step = sheet.GetOption()->GetGridGroup()->GetSnapGrid();
                 TFormSetGridDialog dialog(this);
                 dialog.InitInfo(step, sheet.GetUnitFactor(), Workspace->GetLanguageName());
                 if (RunModal(dialog) == QDialog::Accepted) frame->SetSnapGrid(step);
               }
               SetFrameKeyboardCursor(true);
             }));
  routed("View", "Toggle &Units", "ToggleUnits1", nullptr, [](TSchPCBFrame& f) { f.ToggleUnits(); });

  // ---- Place ----
  static const struct {
    const char* Menu;
    const char* Caption;
    const char* Name;
    std::uint8_t Tool;
  } kPlaces[] = {{"Place", "&Bus", "PlaceBus1", 1},
                 {"Place", "&BusEntry", "PlaceBusEntry1", 2},
                 {"Place", "&Part", "PlacePart1", 0},
                 {"Place", "Mannual &Junction", "ManualJunction1", 4},
                 {"Place", "P&ower Port", "PowerPort1", 5},
                 {"Place", "&Wire", "PlaceWire1", 6},
                 {"Place", "&Net Label", "PlaceNetLabel1", 7},
                 {"Place", "Po&rt", "PlacePort1", 41},
                 {"Place", "&Sheet Symbol", "SheetSymbol1", 42},
                 {"Place", "&Add Sheet Entry", "AddSheetEntry1", 43},
                 {"Place/Directives", "&No ERC", "NoERC1", 44},
                 {"Place", "&Text String", "TextString1", 16},
                 {"Place/Drawing Tools", "&Arc", "Arc1", 8},
                 {"Place/Drawing Tools", "Ell&iptical Arc", "EllipticalArc1", 9},
                 {"Place/Drawing Tools", "&Elliptical", "Elliptical1", 10},
                 {"Place/Drawing Tools", "Pie &Chart", "PieChart1", 11},
                 {"Place/Drawing Tools", "&Line", "Line1", 12},
                 {"Place/Drawing Tools", "&Rectangle", "Rectangle1", 14},
                 {"Place/Drawing Tools", "R&ound Rectangle", "RoundRectangle1", 13},
                 {"Place/Drawing Tools", "Pol&ygon", "Polygon1", 15}};
  for (const auto& place : kPlaces) {
    const std::uint8_t tool = place.Tool;
    // Place > Part goes through the place-part form of the installed libraries.
    if (tool == 0)
      routed(place.Menu, place.Caption, place.Name, nullptr, [this](TSchPCBFrame&) { Part1Click(); });
    else
      routed(place.Menu, place.Caption, place.Name, nullptr, [tool](TSchPCBFrame& f) { f.StartPlaceTool(tool); });
  }

  // ---- Design ----
  routed("Design", "Document &Options", "DocumentOptions1", nullptr, [](TSchPCBFrame& f) { f.DocumentOptions(); });
  // The symbol round trip's, the library making's and the ECO reading's items.
  BuildSymbolTripCommands();

  // ---- File > CreatePDF, with the PDF dialog made once at start ----
  QAction* createPdf = AddCommand("File", "CreatePDF", "CreatePDF1", {}, [this] { CreatePDF1Click(); });
  // Above Exit, which the File menu already holds.
  if (QAction* exit = MenuAction("menuExit")) CommandMenu("File")->insertAction(exit, createPdf);
  StartPdfDialog = new TTSchPDFDlg(this);

  // ---- hidden single keys ----
  // The main window's shortcut menus: copies of its menus, popped up at the pointer.
  static const struct {
    const char* Name;
    const char* Keys;
    const char* Menu;
  } kShortcutMenus[] = {{"FileMenuKey1", "F", "File"},     {"EditMenuKey1", "E", "Edit"},
                        {"ViewMenuKey1", "V", "View"},     {"DesignMenuKey1", "D", "Design"},
                        {"ToolMenuKey1", "T", "Tools"},    {"ReportMenuKey1", "R", "Reports"},
                        {"WindowMenuKey1", "W", "Window"}, {"SelectMenuKey1", "S", "Edit/Select"}};
  for (const auto& shortcut : kShortcutMenus) {
    const QString path = QString::fromLatin1(shortcut.Menu);
    hidden(shortcut.Name, shortcut.Keys, withDocument([this, path] {
             const auto found = Menus.find(path);
             if (found != Menus.end()) found->second->popup(ShortcutMenuPlace());
           }));
  }
  frameKey("PlaceMenuKey1", "P", [](TSchPCBFrame& f) { f.ShowPlaceMenu(); });
  frameKey("FrameViewMenuKey1", "Z", [](TSchPCBFrame& f) { f.ShowViewMenu(); });
  frameKey("AlignMenuKey1", "A", [](TSchPCBFrame& f) { f.ShowAlignMenu(); });
  frameKey("MirrorXKey1", "X", [](TSchPCBFrame& f) { f.mirroredX1Click(); });
  frameKey("MirrorYKey1", "Y", [](TSchPCBFrame& f) { f.mirroredY1Click(); });
  frameKey("RotateGroupKey1", "Shift+R", [](TSchPCBFrame& f) { f.RotateGroup1Click(); });
  frameKey("SpaceKey1", "Space", [](TSchPCBFrame& f) { f.SpaceRotate(); });
  frameKey("CornerModeKey1", "Shift+Space", [](TSchPCBFrame& f) { f.StepCornerMode(); });
  frameKey("TabKey1", "Tab", [](TSchPCBFrame& f) { f.EditPlacementDefaults(); });
  frameKey("EscapeKey1", "Esc", [](TSchPCBFrame& f) { f.CancelTool(); });
  frameKey("BackspaceKey1", "Backspace", [](TSchPCBFrame& f) { f.RemoveLastSegment(); });
  frameKey("PanKey1", "F6", [](TSchPCBFrame& f) { f.PanToCursor(); });
  // Ctrl+Tab is File > PageTab's own key: the next document tab.
  // The single keys of the items above.
  ResumeTitleShortCut();

  qApp->installEventFilter(new TArrowKeyFilter(*this));
}

}  // namespace schematic
