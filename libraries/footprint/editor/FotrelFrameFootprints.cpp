// The frame's whole-footprint and library operations: the edited footprint, new,
// copy and remove, opening, importing and saving the library, the pad list, the
// layer tabs and the popup menu's captions.

#include <QAction>
#include <QMenu>
#include <QTreeWidget>
#include <QVariant>
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/pads/BasePan.h"
#include "board/model/pads/Pad.h"
#include "board/model/document/PCBiniData.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"
#include "platform/CaptionTable.h"
#include "platform/NumberText.h"
#include "platform/Texts.h"

namespace fotrel {

namespace {

// The smallest second visible grid an opened library keeps (10 mil).
constexpr std::int32_t kLeastVisibleGrid2 = 100000;

// A row of the pad list. It keeps the pad's values and makes its texts when the
// list asks for them: a list of thousands of pads shows a few dozen rows, and
// texts made for every row at once took most of a large paste array's time.
class TFotrelPadRow final : public QTreeWidgetItem {
 public:
  TFotrelPadRow(const board::TPad& pad, bool metric) : Designator(pad.GetDesignator()), Metric(metric) {
    // The top layer's shape: a Top-Middle-Bottom stack's middle one may have no size.
    if (const board::TPan* shape = pad.GetLayerPan(board::kTopLayer, 1)) {
      Sized = true;
      XSize = shape->GetXSize();
      YSize = shape->GetYSize();
      Id = pad.GetId();
    }
  }
  QVariant data(int column, int role) const override {
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
      switch (column) {
        case 0: return QStringLiteral("Pad");
        case 1: return QString::fromStdString(Designator);
        case 2: return Sized ? SizeText(XSize) : QVariant();
        case 3: return Sized ? SizeText(YSize) : QVariant();
        case 4: return Sized ? QString() : QVariant();
        default: break;
      }
    } else if (role == Qt::UserRole && column == 0 && Sized) {
      return QString::number(Id);
    }
    return QTreeWidgetItem::data(column, role);
  }

 private:
  // A size in the library's unit.
  QString SizeText(std::int32_t value) const {
    return QString::fromStdString(Metric ? platform::FormatFloat("0.####", value / 393700.0L) + "mm"
                                         : platform::FormatFloat("0.###", value / 10000.0L) + "Mils");
  }
  std::string Designator;
  bool Metric = false;
  bool Sized = false;
  std::int32_t XSize = 0, YSize = 0, Id = 0;
};

}  // namespace

void TImgFotrelFrame::SelectFootprintByID(std::int32_t id) {
  // The selection refers to the edited footprint's objects: it never outlives the
  // change (its objects may be gone), and the footprint that comes up shows none
  // marked selected either: marks left from its last edit or copied from a source.
  SelectFootPrint->ForgetAll();
  OperateFootPrint = LibDatabase ? LibDatabase->FindFootprintByID(id) : nullptr;
  if (OperateFootPrint == nullptr) {
    OperateFootPrintCode = 0;
    return;
  }
  OperateFootPrint->SetSelected(0);
  OperateFootPrintCode = id;
  FitAllObjects();
  ZoomOut(1);
  FillPadList();
  CommandManger->Clear();
  // Undo, Redo and the selection's items follow the emptied log and selection.
  UpdateEditMenu();
}

// Tools > New Componet. The name is not checked against the other footprints'.
void TImgFotrelFrame::NewFootprint() {
  if (!LibDatabase) return;
  board::TFootprint blank;
  blank.SetName("FootPrint" + std::to_string(LibDatabase->GetFootprintCount() + 1));
  LibDatabase->AddFootprintCopy(&blank);
  SelectFootprintByID(LibDatabase->GetFootprintCount());
  LibDatabase->SetModified(1);
}

// Tools > Copy Component. The copy takes every pad of the edited footprint in list
// order (its pad ids may have gaps after deletions), and the library has changed.
void TImgFotrelFrame::CopyFootprint() {
  if (!LibDatabase || OperateFootPrint == nullptr) return;
  const std::int32_t id = LibDatabase->NewFootprint();
  board::TFootprint* copy = LibDatabase->FindFootprintByID(id);
  if (copy == nullptr) return;
  copy->Assign(OperateFootPrint);
  copy->SetId(id);
  copy->SetName(OperateFootPrint->GetName() + "_" + std::to_string(id));
  OperateFootPrint = copy;
  OperateFootPrintCode = id;
  LibDatabase->SetModified(1);
}

// Tools > Remove Component.
void TImgFotrelFrame::RemoveFootprint() {
  if (!LibDatabase) return;
  // The selection refers to the footprint's objects: it goes with it.
  SelectFootPrint->ForgetAll();
  LibDatabase->DeleteFootprintById(OperateFootPrintCode);
  // So do the undo records, even when no footprint is left to choose.
  CommandManger->Clear();
  UpdateEditMenu();
  const std::int32_t left = LibDatabase->GetFootprintCount();
  if (left == 0) {
    OperateFootPrintCode = 0;
  } else if (left == 1) {
    OperateFootPrintCode = 1;
  } else if (OperateFootPrintCode > left) {
    OperateFootPrintCode -= 1;
  }
  OperateFootPrint = OperateFootPrintCode == 0 ? nullptr : LibDatabase->FindFootprintByID(OperateFootPrintCode);
  LibDatabase->SetModified(1);
}

bool TImgFotrelFrame::OpenLibrary(const std::string& folder, const std::string& name) {
  if (!LibDatabase) return false;
  const bool read = LibDatabase->LoadFromFile(folder, name);
  if (read) {
    board::TPCBBoardOption& option = LibDatabase->GetBoardOption();
    if (option.GetVisibleGrid2() < kLeastVisibleGrid2) option.SetVisibleGrid2(kLeastVisibleGrid2);
    LibDatabase->SetFolder(folder.substr(0, 255));
    LibDatabase->SetFileName(name.substr(0, 255));
    LibDatabase->RefreshPrimitives();
    BuildLayerTabs();
  }
  SelectFootprintByID(1);
  return read;
}

bool TImgFotrelFrame::SaveLibrary(const std::string& folder, const std::string& name, std::string* error) {
  if (!LibDatabase) return false;
  const std::uint8_t modified = LibDatabase->GetModified();
  const bool written = LibDatabase->SaveToFile(folder, name, error);
  // Saving leaves the modified flag to the file commands.
  LibDatabase->SetModified(modified);
  if (written) CommandManger->Clear();
  return written;
}

// The main window's primitives list for the edited footprint's pads.
// Each row: "Pad", the designator, the X and Y sizes of the pad's middle-layer (or
// only) shape in the library's unit, an empty layer cell; the pad id as item data.
void TImgFotrelFrame::FillPadList() {
  if (PadList == nullptr) return;
  PadList->clear();
  AppendPadRows(0);
}

void TImgFotrelFrame::AppendPadRows(std::int32_t first) {
  if (ObjectsChanged) ObjectsChanged();
  if (PadList == nullptr || !LibDatabase || OperateFootPrint == nullptr) return;
  const bool metric = LibDatabase->GetUnitFactor() != 10000;
  // The rows go in at once: one insertion each would tell the view thousands of times.
  QList<QTreeWidgetItem*> rows;
  rows.reserve(std::max(0, OperateFootPrint->GetPadCount() - first));
  for (std::int32_t i = std::max(0, first); i < OperateFootPrint->GetPadCount(); ++i)
    rows.append(new TFotrelPadRow(*OperateFootPrint->GetPad(i), metric));
  PadList->addTopLevelItems(rows);
}

void TImgFotrelFrame::BuildLayerTabs() {
  LayerTabs.clear();
  ActiveLayerTab = -1;
  if (LibDatabase) {
    board::TLayerStack& stack = LibDatabase->GetLayerStack();
    for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
      const board::TLayer* layer = stack.GetLayerByIndex(i);
      if (layer != nullptr && layer->GetEnabled() != 0 && layer->GetVisible() != 0) LayerTabs.push_back(layer->GetName());
    }
    if (!LayerTabs.empty()) {
      ActiveLayerTab = 0;
      // The last layer of that name in stack order.
      for (std::int32_t i = 0; i < stack.GetCount(); ++i) {
        const board::TLayer* layer = stack.GetLayerByIndex(i);
        if (layer != nullptr && layer->GetName() == LayerTabs.front()) stack.SetCurrentLayer(layer->GetCode());
      }
    }
  }
  if (Host != nullptr) Host->LayerTabsChanged();
}

void TImgFotrelFrame::LayerPageControlChange(int index) {
  if (!LibDatabase || index < 0 || index >= static_cast<int>(LayerTabs.size())) return;
  ActiveLayerTab = index;
  board::TLayerStack& stack = LibDatabase->GetLayerStack();
  const std::int32_t code = stack.FindCodeByName(LayerTabs[static_cast<std::size_t>(index)]);
  if (code != 0) stack.SetCurrentLayer(code);
  if (PCBiniData != nullptr && PCBiniData->GetSingleLayerMode() == 1) {
    Redraw();
  } else if (OperateFootPrint != nullptr) {
    if (!IsBound()) BindDrawGlobals();
    DrawLayerOverPicture();
  }
}

// The string tool's choice of layer: the first tab captioned with that layer's
// name (any letter case); nothing when no tab shows it.
void TImgFotrelFrame::SelectLayerTab(std::int32_t layerCode) {
  if (!LibDatabase) return;
  board::TLayerStack& stack = LibDatabase->GetLayerStack();
  const board::TLayer* layer = stack.GetLayer(layerCode);
  if (layer == nullptr) return;
  for (std::size_t i = 0; i < LayerTabs.size(); ++i) {
    if (!platform::SameText(LayerTabs[i], layer->GetName())) continue;
    stack.SetCurrentLayer(layerCode);
    ActiveLayerTab = static_cast<int>(i);
    if (Host != nullptr) Host->LayerTabsChanged();
    if (OperateFootPrintCode != 0 && OperateFootPrint != nullptr) {
      if (!IsBound()) BindDrawGlobals();
      DrawLayerOverPicture();
    }
    return;
  }
}

// The popup menu's captions from the language's table, at every right click. A
// missing table says so and keeps the captions; a damaged one keeps them silently.
void TImgFotrelFrame::SetPopupCaptions() {
  static constexpr std::array<std::uint32_t, 12> kIds{3158, 3159, 3154, 3155, 3549, 3156,
                                                      3163, 3164, 3165, 3166, 3167, 472};
  static constexpr std::array<const char*, 12> kItems{
      "PopupMenuMove",  "PopupMenuRotate", "PopupMenuDelete", "Copy1",          "Paste1",         "Cut1",
      "PopupMenuAlign", "PopupMenuLeft",   "PopupMenuRight",  "PopupMenuTop",   "PopupMenuBottom", "PopupMenuProperties"};
  platform::ApplyCaptions(platform::CaptionFamily::Board, LanguageName(), kIds,
                          [this](std::size_t index, const std::string& caption) {
                            if (QAction* item = PopupMenu1->findChild<QAction*>(kItems[index]))
                              item->setText(QString::fromStdString(caption));
                          });
}

}  // namespace fotrel
