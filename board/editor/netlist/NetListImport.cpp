#include "board/editor/netlist/NetListImport.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "board/editor/netlist/BinaryNetList.h"
#include "board/editor/netlist/NetListRecords.h"
#include "board/editor/netlist/TextNetList.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace board {

namespace {

// How far the kind of a file is looked for.
constexpr std::size_t kKindDetectionBytes = 40960;

// The checks and the nodes of one load.
class TNetListLoad {
 public:
  TNetListLoad(const TImportSources& sources, TImportErrors& errors, char separator)
      : Sources(sources), Errors(errors), Separator(separator) {}

  // Takes the records in the order of the file: each net is checked against the
  // component nodes read before it.
  void Parse(const TNetListContents& contents) {
    std::size_t next = 0;
    for (std::size_t n = 0; n < contents.Nets.size(); ++n) {
      const std::size_t before = std::min(
          n < contents.ComponentsBeforeNet.size() ? contents.ComponentsBeforeNet[n] : contents.Components.size(),
          contents.Components.size());
      for (; next < before; ++next) ParseComponent(contents.Components[next]);
      ParseNet(contents.Nets[n]);
    }
    for (; next < contents.Components.size(); ++next) ParseComponent(contents.Components[next]);
  }

  TComponentNodeList Components;
  TNetNodeList Nets;

 private:
  // Accepted when a library holds the footprint; otherwise, matching by designator,
  // when the board has a component of the designator, whose footprint name then
  // replaces the name (the libraries are not searched for that one).
  bool CheckFootprintName(std::string& name, std::string_view designator) const {
    if (Sources.FindLibraryFootprint(name) != nullptr) return true;
    if (Sources.GetMatchByDesignator() != 1) return false;
    const TPCBComponent* onBoard = Sources.FindBoardComponent(designator);
    if (onBoard == nullptr) return false;
    name = onBoard->GetFootprintName();
    return true;
  }

  // A footprint name that is not accepted is recorded only when it is the first of
  // its record; a component left without a footprint is recorded and dropped.
  void ParseComponent(const TNetListComponent& record) {
    auto node = std::make_unique<TComponentNode>();
    node->SetDesignator(record.Designator);
    node->SetComment(record.Comment);
    for (std::size_t i = 0; i < record.Footprints.size(); ++i) {
      std::string name = record.Footprints[i];
      if (CheckFootprintName(name, node->GetDesignator()))
        node->AddFootprint(name);
      else if (i == 0)
        Errors.AddFootprintWarning(node->GetDesignator(), name);
    }
    if (node->GetFootprintCount() > 0)
      Components.Append(std::move(node));
    else
      Errors.AddComponentError(node->GetDesignator());
  }

  // A pin is accepted when a component node read so far has its designator, and the
  // first footprint of that node (from the libraries, or matching by designator from
  // the board component) has a pad of the pin's pad text.
  bool CheckPin(std::string_view text) const {
    if (text.empty()) return false;
    const TNetListPin pin = SplitPinText(text, Separator);
    const TComponentNode* node = Components.FindByDesignator(pin.Designator);
    if (node == nullptr || node->GetFootprint(0).empty()) return false;
    const TFootprint* footprint = Sources.FindLibraryFootprint(node->GetFootprint(0));
    if (footprint == nullptr && Sources.GetMatchByDesignator() == 1)
      if (const TPCBComponent* onBoard = Sources.FindBoardComponent(pin.Designator))
        footprint = onBoard->GetFootprint();
    return Sources.FootprintHasPad(footprint, pin.PadName);
  }

  void ParseNet(const TNetListReadNet& record) {
    auto node = std::make_unique<TNetNode>();
    node->SetName(record.Name);
    for (const std::string& pin : record.PinTexts) {
      if (CheckPin(pin))
        node->AddNode(pin);
      else
        Errors.AddPinWarning(node->GetName(), pin);
    }
    if (node->GetNodeCount() > 0)
      Nets.Append(std::move(node));
    else
      Errors.AddNetError(node->GetName());
  }

  const TImportSources& Sources;
  TImportErrors& Errors;
  char Separator;
};

// The target's "All Nets" back to "No Net" and "All Components" to its placeholder;
// the user classes, which only refer to their members, are emptied first, and the
// nets go before the components whose pads they list.
void ResetTarget(TComponentSystem* components, TNetSystem* nets) {
  if (nets != nullptr) {
    for (std::int32_t i = 0; i < nets->GetClassCount(); ++i)
      if (!nets->GetClass(i)->IsAllNets()) nets->GetClass(i)->Clear();
    if (TNetClass* all = nets->FindClassByID(0)) {
      all->Clear();
      all->AddNoNet();
    }
  }
  if (components != nullptr) {
    for (std::int32_t i = 0; i < components->GetClassCount(); ++i)
      if (!components->GetClass(i)->IsAllComponents()) components->GetClass(i)->Clear();
    if (TPCBComponentClass* all = components->FindClassByID(0)) {
      all->Clear();
      all->CreatePlaceholder();
    }
  }
}

bool HoldsImported(const TComponentSystem* components, const TNetSystem* nets) {
  if (const TPCBComponentClass* all = components != nullptr ? components->FindClassByID(0) : nullptr)
    for (std::int32_t i = 0; i < all->GetComponentCount(); ++i)
      if (all->GetComponent(i)->GetID() != 0) return true;
  if (const TNetClass* all = nets != nullptr ? nets->FindClassByID(0) : nullptr)
    for (std::int32_t i = 0; i < all->GetNetCount(); ++i)
      if (all->GetNet(i)->GetNetID() != 0) return true;
  return false;
}

void ShowError(std::string_view text) {
  platform::ShowMessageBox(text, {}, platform::MsgIcon::Error, platform::MsgButtons::OK);
}

std::int32_t ImportNetListFile(const std::string& path, std::uint8_t& format, TFotrelDatabase* library,
                               TComponentSystem* components, TNetSystem* nets, const TImportSources& sources) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return 0;
  std::vector<std::uint8_t> bytes;
  std::string detail;
  if (!ReadNetListFileBytes(path, bytes, &detail)) {
    ShowError(detail);
    return 0;
  }
  const std::uint8_t kind = DetectNetListKind(bytes);
  format = kind;
  ResetTarget(components, nets);

  TImportErrors errors;
  const std::string logPath = ImportErrorLogPath(path);
  TNetListContents contents;
  const TKnownFootprint known = [&sources](std::string_view name) {
    return sources.FindLibraryFootprint(name) != nullptr;
  };
  const bool read = kind == kSelfNetListKind
                        ? ReadSelfNetList(bytes, path, contents, &detail, known)
                        : ReadProtelNetList(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                            path, contents, &detail);
  bool imported = false;
  if (!read) {
    errors.AddNetListError(detail);
    ShowError(kNetListFormatError);
  } else {
    const char separator = kind == kSelfNetListKind ? '.' : '-';
    DropUniqueSheetPaths(contents, separator);
    TNetListLoad load(sources, errors, separator);
    load.Parse(contents);
    if (kind == kSelfNetListKind) {
      BuildSelfComponents(sources, load.Components, components, library);
      BuildSelfNets(load.Nets, nets, components);
    } else {
      BuildProtelComponents(sources, load.Components, components, library);
      BuildProtelNets(load.Nets, nets, components);
    }
    imported = HoldsImported(components, nets);
    if (!imported)
      errors.AddNetListError(path + (contents.Components.empty() && contents.Nets.empty()
                                         ? ": the netlist holds no component and no net"
                                         : ": no component and no net of the netlist could be imported"));
  }
  std::string logError;
  if (!ShowImportErrors(errors, logPath, &logError)) {
    ShowError(logError);
    imported = false;
  }
  // The log is opened in the user's editor where one is registered; the window
  // says which parts were left out either way.
  if (const std::string notPlaced = NotPlacedMessage(errors, logPath); !notPlaced.empty())
    platform::ShowMessageBox(notPlaced, {}, platform::MsgIcon::Warning, platform::MsgButtons::OK);
  if (!imported) ResetTarget(components, nets);
  return imported ? 1 : 0;
}

}  // namespace

std::uint8_t DetectNetListKind(std::span<const std::uint8_t> bytes) {
  const auto head = bytes.first(std::min(bytes.size(), kKindDetectionBytes));
  return std::find(head.begin(), head.end(), std::uint8_t{0}) != head.end() ? kSelfNetListKind : kProtelNetListKind;
}

std::uint8_t AskMatchByDesignator() {
  return platform::ConfirmYesNo(kMatchByDesignatorQuestion) == platform::MsgResult::Yes ? 1 : 0;
}

std::int32_t NetListDeal(void* owner, std::uint8_t& format, TFotrelDatabase* library, TComponentSystem* components,
                         TNetSystem* nets, const TFootprintLibraries* libraries, const TComponentSystem* openBoard,
                         std::uint8_t matchByDesignator) {
  (void)owner;  // the dialogs and boxes belong to their handlers' windows
  const std::optional<std::string> chosen = platform::ChooseOpenFile({{}, kNetListFileFilter});
  if (!chosen) return 0;
  const TImportSources sources(libraries, openBoard, matchByDesignator);
  return ImportNetListFile(*chosen, format, library, components, nets, sources);
}

}  // namespace board
