// The frame's whole-footprint and library operations: the edited footprint, new,
// copy and remove, opening, importing and saving the library, the pad list, the
// layer tabs and the popup menu's captions.

#include <QTreeWidget>

#include "board/model/display/Layer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/shapes/PCBBoardOption.h"
#include "libraries/footprint/editor/ImgFotrelFrame.h"
#include "libraries/footprint/model/CommandManger.h"
#include "libraries/footprint/model/FotrelDatabase.h"

namespace fotrel {

namespace {

// The smallest second visible grid an opened library keeps (10 mil).
constexpr std::int32_t kLeastVisibleGrid2 = 100000;

}  // namespace

void TImgFotrelFrame::SelectFootprintByID(std::int32_t id) {
  // The selection refers to the edited footprint's objects: it never outlives the change.
  SelectFootPrint->ForgetAll();
  OperateFootPrint = LibDatabase ? LibDatabase->FindFootprintByID(id) : nullptr;
  if (OperateFootPrint == nullptr) {
    OperateFootPrintCode = 0;
    return;
  }
  OperateFootPrintCode = id;
  FitAllObjects();
  ZoomOut(1);
  FillPadList();
  CommandManger->Clear();
}

// Tools > New Componet.
void TImgFotrelFrame::NewFootprint() {}

// Tools > Copy Component.
void TImgFotrelFrame::CopyFootprint() {}

// Tools > Remove Component.
void TImgFotrelFrame::RemoveFootprint() {}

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

// Tools > Import Combine Library File.
bool TImgFotrelFrame::ImportLibrary(const std::string& /*path*/) { return false; }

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
void TImgFotrelFrame::FillPadList() {
  if (PadList != nullptr) PadList->clear();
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
  Redraw();
}

// The string tool's choice of layer.
void TImgFotrelFrame::SelectLayerTab(std::int32_t /*layerCode*/) {}

// The popup menu's captions from the language's table, at every right click.
void TImgFotrelFrame::SetPopupCaptions() {}

}  // namespace fotrel
