// The repair of stray component reference points after a board was read, and
// the export of the board's own footprint library to a footprint library file,
// which is then installed.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Inidata.h"
#include "board/model/document/PureBrevanDatabase.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/tracks/ElecPad.h"
#include "outside/Tovrin/Tovrin.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"

namespace board {

namespace {

constexpr std::int32_t kReferenceTolerance = 10000;
constexpr const char* kLibraryFilter = "Fotrel Binary File(*.Fotrel)|*.Fotrel|";
constexpr const char* kLibraryExtension = ".Fotrel";

bool InsideWithTolerance(const TRect& box, TPoint p) {
  return p.X >= box.Left - kReferenceTolerance && p.X <= box.Right + kReferenceTolerance &&
         p.Y >= box.Bottom - kReferenceTolerance && p.Y <= box.Top + kReferenceTolerance;
}

// The board library's placeholder (the nameless footprint of id 0 carrying the
// free pads) is no footprint of the library a user exports.
bool HasLibraryFootprint(const TFotrelDatabase& library) {
  for (std::int32_t i = 0; i < library.GetFootprintCount(); ++i) {
    const TFootprint* footprint = library.GetFootprint(i);
    if (footprint != nullptr && !(footprint->GetId() == 0 && footprint->GetName().empty())) return true;
  }
  return false;
}

// The component's pad placed from that footprint pad; else its pad of the same
// number (pad numbers need not be unique, the binding is).
const TElecPad* PadOfFootprintPad(const TPCBComponent& component, const TPad& footprintPad) {
  for (std::int32_t i = 0; i < component.GetPadCount(); ++i)
    if (const TElecPad* pad = component.GetPad(i); pad != nullptr && pad->GetPad() == &footprintPad) return pad;
  return component.FindPadByNumber(footprintPad.GetNumber());
}

}  // namespace

void TImgBrevanFrame::AlignFootprintsToFirstPad() {
  if (DocumentReady != 1 || Database == nullptr) return;
  TPCBComponentClass* all = Database->GetComponentSystem().AllComponents();
  if (all == nullptr) return;
  // The footprints of the components whose reference point strays, each once.
  std::map<std::int32_t, TFootprint*> stray;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    const TPCBComponent* c = all->GetComponent(i);
    if (c == nullptr || c->GetID() == 0 || c->GetFootprint() == nullptr) continue;
    TRect box{};
    if (!c->GetOutlineBox(0, box) || InsideWithTolerance(box, c->GetPosition())) continue;
    stray.emplace(c->GetFootprint()->GetId(), c->GetFootprint());
  }
  if (stray.empty()) return;
  // The components bound to each of them: every one of them is re-seated, those
  // whose point lay inside their box too, or their outlines would be drawn away
  // from their pads once the footprint moves.
  std::map<const TFootprint*, std::vector<TPCBComponent*>> users;
  for (std::int32_t i = 0; i < all->GetComponentCount(); ++i) {
    TPCBComponent* c = all->GetComponent(i);
    if (c == nullptr || c->GetID() == 0 || c->GetFootprint() == nullptr) continue;
    if (stray.contains(c->GetFootprint()->GetId())) users[c->GetFootprint()].push_back(c);
  }
  for (const auto& [id, footprint] : stray) {
    if (footprint->GetPadCount() == 0) continue;
    const TPad* first = footprint->GetPad(0);
    footprint->MoveBy(-first->GetLocationX(), -first->GetLocationY());
    for (TPCBComponent* c : users[footprint])
      if (const TElecPad* pad = PadOfFootprintPad(*c, *first); pad != nullptr) c->SetPosition(pad->GetPosition());
  }
}

void TImgBrevanFrame::MakeFotrelLibrary() {
  if (DocumentReady != 1 || Database == nullptr) return;
  if (!HasLibraryFootprint(Database->GetFootprintLibrary())) return;
  std::string path;
  for (;;) {
    platform::SaveFileRequest request;
    request.Filter = kLibraryFilter;
    const std::optional<platform::SaveFileAnswer> answer = platform::ChooseSaveFile(request);
    if (!answer || answer->Path.empty()) return;
    path = platform::AddMissingExtension(answer->Path, kLibraryExtension);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) break;
    const platform::MsgResult replace =
        platform::ShowMessageBox("This File Exist ,Do you want to Replace " +
                                     std::filesystem::path(path).filename().string(),
                                 "", platform::MsgIcon::Question, platform::MsgButtons::YesNoCancel);
    if (replace == platform::MsgResult::Yes) break;
    if (replace != platform::MsgResult::No) return;
  }
  const std::filesystem::path chosen(path);
  const std::string folder = chosen.has_parent_path() ? chosen.parent_path().string() + "/" : std::string();
  const std::string fileName = chosen.filename().string();
  if (!SaveFootprintLibrary(folder, fileName) || Inidata == nullptr) return;
  // Installed as the main window's install command does; a library already
  // installed from that file is read again rather than listed twice.
  TEFotrelStack& installed = Inidata->GetLibraryStack();
  for (std::int32_t i = 0; i < installed.GetLibCount(); ++i) {
    TEFotrel* entry = installed.GetLib(i);
    if (entry != nullptr && entry->GetFolder() == folder && entry->GetFileName() == fileName) {
      entry->LoadContents();
      return;
    }
  }
  installed.AddFile(folder, fileName);
}

bool TImgBrevanFrame::SaveFootprintLibrary(const std::string& folder, const std::string& fileName) {
  if (Database == nullptr) return false;
  auto snapshot = std::make_unique<TPureBrevanDatabase>();
  Database->GetFootprintLibrary().SaveToSnapshot(snapshot->GetFootprintLibrary());
  std::optional<platform::PluginLibrary> saver = platform::PluginLibrary::Load("System\\Tovrin.dll");
  if (!saver) return false;
  auto* save = saver->Find<decltype(SaveBrevanToFile)>("SaveBrevanToFile");
  if (save == nullptr) return false;
  if (save(snapshot.get(), kTovrinFootprintLibrary, folder.c_str(), fileName.c_str(), 0, 0) != 1) {
    platform::ShowMessageBox("The footprint library could not be written to " + folder + fileName, "",
                             platform::MsgIcon::Error, platform::MsgButtons::OK);
    return false;
  }
  UndoLog->Clear();
  return true;
}

}  // namespace board
