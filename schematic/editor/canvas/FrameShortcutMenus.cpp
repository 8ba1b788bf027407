// The place, view and align popups that single keys open at the mouse pointer
// (30 pixels left of it and 12 below): their captions read again first, the
// align items offered only for two or more selected objects with no pin among
// them and no edit command pending, and the chosen item run once the menu has
// closed.
#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "schematic/editor/canvas/SchFrameWidget.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

using TFrameCommand = void (TSchPCBFrame::*)();

// The items that run a frame command.
const std::pair<const char*, TFrameCommand> kFrameItems[] = {
    {"Bus2", &TSchPCBFrame::StartBusTool},
    {"BusEntry2", &TSchPCBFrame::StartBusEntryTool},
    {"MannualJunction2", &TSchPCBFrame::StartJunctionTool},
    {"Wire2", &TSchPCBFrame::StartWireTool},
    {"NetLabel2", &TSchPCBFrame::StartNetLabelTool},
    {"Port2", &TSchPCBFrame::StartPortTool},
    {"SheetSymbol2", &TSchPCBFrame::StartSheetSymbolTool},
    {"AddSheetEntry2", &TSchPCBFrame::StartSheetEntryTool},
    {"NoERC2", &TSchPCBFrame::StartNoERCTool},
    {"TextString2", &TSchPCBFrame::StartTextTool},
    {"Arc2", &TSchPCBFrame::StartArcTool},
    {"EllipticalArc2", &TSchPCBFrame::StartEllipticalArcTool},
    {"Elliptical2", &TSchPCBFrame::StartEllipseTool},
    {"PieChart2", &TSchPCBFrame::StartPieTool},
    {"Line2", &TSchPCBFrame::StartLineTool},
    {"Rectangle2", &TSchPCBFrame::StartRectangleTool},
    {"RoundRectangle2", &TSchPCBFrame::StartRoundRectangleTool},
    {"Polygon2", &TSchPCBFrame::StartPolygonTool},
    {"FitDocument2", &TSchPCBFrame::FitDocument},
    {"FitAllObject1", &TSchPCBFrame::FitAllObjects},
    {"ObjLeft1", &TSchPCBFrame::ObjLeftClick},
    {"ObjRight1", &TSchPCBFrame::ObjRightClick},
    {"ObjTop1", &TSchPCBFrame::ObjTopClick},
    {"ObjBottom1", &TSchPCBFrame::ObjBottomClick},
};

// The items the main window carries out (it chooses the part or the power port
// style first, and zooms about the pointer), by the name of its action.
const std::pair<const char*, const char*> kWindowItems[] = {
    {"Part2", "PlacePart1"}, {"PowerPort2", "PowerPort1"}, {"ZoomIn1", "ZoomIn1"}, {"ZoomOut2", "ZoomOut1"}};

}  // namespace

void TSchPCBFrame::ShowShortcutMenu(const std::string& name) {
  SetActiveLanguage();
  if (name == "AlignMenu") {
    const bool offered = SelectionSet->GetSelectionCount() > 1 && SelectionSet->PickedPin == nullptr && EditState == 0;
    for (const char* item : {"ObjLeft1", "ObjRight1", "ObjTop1", "ObjBottom1"})
      if (TSchMenuItemState* state = FindPopupItem(item)) state->Enabled = offered;
  }
  auto* owner = static_cast<QWidget*>(WindowHandle);
  QMenu menu(owner);
  menu.setObjectName(QString::fromStdString(name));
  FillPopupMenu(menu, FramePopupItems, name);
  const platform::CanvasPoint pointer = Host->PointerPosition();
  const QAction* chosen = menu.exec(QPoint(pointer.X - 30, pointer.Y + 12));
  if (chosen == nullptr) return;
  const std::string item = chosen->objectName().toStdString();
  for (const auto& [itemName, command] : kFrameItems)
    if (item == itemName) (this->*command)();
  for (const auto& [itemName, action] : kWindowItems)
    if (item == itemName && owner != nullptr)
      if (QAction* target = owner->window()->findChild<QAction*>(QString::fromLatin1(action))) target->trigger();
}

void TSchPCBFrame::ShowAlignMenu() { ShowShortcutMenu("AlignMenu"); }
void TSchPCBFrame::ShowPlaceMenu() { ShowShortcutMenu("PlaceMenue"); }
void TSchPCBFrame::ShowViewMenu() { ShowShortcutMenu("ViewMenu"); }

}  // namespace schematic
