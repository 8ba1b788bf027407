// The editing frame of a symbol library: construction, the document's lifecycle and
// the menu items' shortcuts. The view is in ImgSymvarFrameView.cpp, the components,
// pin list and search in ImgSymvarFrameComponents.cpp, the plug-ins in
// ImgSymvarFrameFiles.cpp and the undo steps in ImgSymvarFrameUndo.cpp.
#include "libraries/symbol/editor/ImgSymvarFrame.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/UndoRedoOperateObject.h"
#include "platform/qt/QtCanvas.h"
#include "schematic/model/ArraySetup.h"
#include "schematic/model/CursorCross.h"
#include "schematic/model/DrawWindowRect.h"
#include "schematic/model/Part.h"
#include "schematic/model/Rectangle.h"
#include "schematic/model/SchPCBView.h"

namespace symvar {

TImgSymvarFrame::TImgSymvarFrame()
    : TimerofDbClick(std::make_unique<QTimer>()),
      TimerDragSrc(std::make_unique<QTimer>()),
      DragScreenTimer(std::make_unique<QTimer>()) {
  TimerofDbClick->setSingleShot(true);
  TimerofDbClick->setInterval(kDoubleClickInterval);
  TimerDragSrc->setInterval(kDragSrcInterval);
  QObject::connect(TimerofDbClick.get(), &QTimer::timeout, [this]() { TimerofDbClickTimer(); });
  QObject::connect(TimerDragSrc.get(), &QTimer::timeout, [this]() { TimerDragSrcTimer(); });
  // Runs only while a key is held (KeyDown starts it, KeyUp stops it).
  DragScreenTimer->setInterval(kDragScreenInterval);
  QObject::connect(DragScreenTimer.get(), &QTimer::timeout, [this]() { DragScreenTimerTimer(); });
  View = new schematic::TSchPCBView();
  CursorCross = new schematic::TCursorCross();
  Selection = new schematic::TPart(schematic::TListOwnership::Refers);
  GripSnapshot = new schematic::TPart();
  RubberBand = new schematic::TRectangle();
  UndoLog = new TCommandManger();
  UndoApplier = new TUndoRedoOperateObject();
  UndoApplier->Log = UndoLog;
  LineCornerToggle = 1;
  FirstDragStep = 1;
}

TImgSymvarFrame::~TImgSymvarFrame() {
  // The drawing layer must not keep pointing at this frame's window.
  if (schematic::GetDrawAreaRefs().Left == &ViewLeft) schematic::SetDrawAreaRefs(nullptr, nullptr, nullptr, nullptr);
  if (Selection != nullptr) Selection->ClearAll();
  delete Selection;
  delete UndoApplier;
  delete UndoLog;
  delete RubberBand;
  delete GripSnapshot;
  delete AreaRectangle;
  delete CursorCross;
  delete Library;
  delete View;
}

void TImgSymvarFrame::NewDocument(schematic::TInidata* iniData, schematic::TSchiniData* settings) {
  DocumentLoaded = 1;
  delete Library;
  Library = new TSymvarDataBase();
  Library->UpdateSheetRect();
  Library->SetCanvas(BackCanvas.get(), View, MaskCanvas.get());
  IniData = iniData;
  Settings = settings;
  UnitFactor = Library->GetUnitSize();
  ViewLeft = kInitialLeft;
  ViewTop = kInitialTop;
  ViewRight = kInitialRight;
  ViewBottom = kInitialBottom;
  View->Init(std::max(CanvasWidth(), 1), std::max(CanvasHeight(), 1));
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  CurrentComponentNo = 0;
  CurrentComponent = nullptr;
  CurrentPart = nullptr;
  CurrentPartNo = 0;
  Tool = 0;
  State = 0;
  PublishViewWindow();
}

void TImgSymvarFrame::SetKeyMovesEnabled(std::uint8_t value) {
  if (KeyMovesEnabled != value) KeyMovesEnabled = value;
}

namespace {
namespace frameshortcuts {

// The keys RestoreShortcuts gives the slots New .. AlignRight, in slot order.
const char* const kKeys[] = {"Ctrl+N", "Ctrl+O", "F4",     "Ctrl+S", "Alt+F4", "Q",      "PgDown",
                             "PgUp",   "End",    "G",      "Ctrl+G", "Space",  "Tab",    "Ctrl+C",
                             "Ctrl+X", "Ctrl+V", "Ctrl+Z", "Ctrl+Y", "Del",    "Ctrl+F", "Ctrl+R",
                             "F3",     "Ctrl+A", "Ctrl+Shift+L", "Ctrl+Shift+R"};
constexpr int kRestored = static_cast<int>(TSymvarMenuSlot::AlignRight) + 1;
static_assert(sizeof(kKeys) / sizeof(kKeys[0]) == kRestored);

// The keys the library panel's lists and filter box use themselves: paging, End
// and the one-letter keys. The menu commands' keys, Space and Tab stay.
bool PanelUsesKey(const char* key) {
  for (const char* own : {"Q", "PgDown", "PgUp", "End", "G"})
    if (std::strcmp(key, own) == 0) return true;
  return false;
}

}  // namespace frameshortcuts
}  // namespace

void TImgSymvarFrame::SuspendShortcuts() {
  for (int slot = 0; slot < frameshortcuts::kRestored; ++slot)
    if (MenuItems[slot] != nullptr && frameshortcuts::PanelUsesKey(frameshortcuts::kKeys[slot]))
      MenuItems[slot]->setShortcut(QKeySequence());
}

// An item held by two slots (Toggle Units: Q and Ctrl+G) takes both keys, the first
// slot's as the one its menu shows.
void TImgSymvarFrame::RestoreShortcuts() {
  std::vector<std::pair<QAction*, QList<QKeySequence>>> keys;
  for (int slot = 0; slot < frameshortcuts::kRestored; ++slot) {
    QAction* item = MenuItems[slot];
    if (item == nullptr) continue;
    auto held = std::find_if(keys.begin(), keys.end(), [item](const auto& entry) { return entry.first == item; });
    if (held == keys.end()) held = keys.insert(keys.end(), {item, {}});
    held->second.push_back(QKeySequence(frameshortcuts::kKeys[slot]));
  }
  for (const auto& [item, sequences] : keys) item->setShortcuts(sequences);
}

platform::CanvasPoint TImgSymvarFrame::WorldToSurface(TPoint point) const {
  return {View->ToScreenX(point.X), CanvasHeight() - View->ToScreenY(point.Y)};
}


}  // namespace symvar
