// Bringing a netlist into the open board (the built-in reader or the netlist
// plug-in, then the footprint reconciliation and the merge), the update of
// footprints from the installed libraries, the comparison of two netlist files
// and the export of the board's netlist.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/editor/connectivity/FootprintReplace.h"
#include "board/editor/connectivity/LogicalPBDataBase.h"
#include "board/editor/connectivity/NetComb.h"
#include "board/editor/dialogs/UpdateFromLibDialog.h"
#include "board/editor/frame/ImgBrevanFrame.h"
#include "board/editor/frame/MoveMacroBox.h"
#include "board/editor/netlist/CopperNets.h"
#include "board/editor/netlist/ExportPcbNetList.h"
#include "board/editor/netlist/NetListImport.h"
#include "board/editor/netlist/qt/FrmCompareNetList.h"
#include "board/model/components/ComponentSystem.h"
#include "board/model/components/EFotrelStack.h"
#include "board/model/components/PCBComponent.h"
#include "board/model/document/BrevanDatabase.h"
#include "board/model/document/CommandManger.h"
#include "board/model/document/Inidata.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/footprints/Footprint.h"
#include "board/model/nets/NetClass.h"
#include "board/model/nets/NetSystem.h"
#include "board/model/nets/SingleNet.h"
#include "board/model/shapes/PCBText.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/PluginLibrary.h"
#include "platform/Texts.h"
#include "plugins/reports/Nodrik.h"

namespace board {

namespace {

// RunNetCommand compares its kind with these two values. A kind equal to neither imports nothing,
// though the redraw and the modified mark still follow.
constexpr std::uint8_t kBuiltInImportKind = 4;
constexpr std::uint8_t kPluginImportKind = 6;

// The two questions of an import, by interface language: the English text, then
// the texts of the two Chinese languages. Each line ends in a carriage return.
struct TLocalQuestion {
  // Also the fallback for a language name QuestionText does not know. The plug-in import and
  // ImportNetlistBuiltIn ask the matching question with this text whatever the interface language
  // is.
  const char* English;
  const char* SimpleChinese;
  const char* TraditionalChinese;
};

// The answer reaches the reader as matchByDesignator: 1 for Yes, 0 for anything else.
constexpr TLocalQuestion kMatchQuestion{
    "Do you want to try and match the remaining \r"
    "components using their designators?\r"
    "Choose Yes to match remaining Components by designator.\r"
    "Choose No to leave out the components without a footprint.\r",
    "你要根据元器件标号尝试匹配多余的\r"
    "找不到PCB封装的元器件吗？\r"
    "选择Yes就是根据元器件标号尝试匹配。\r"
    "选择No就是放弃没有PCB封装的元器件。\r",
    "你要根據元器件標號嘗試匹配多余的\r"
    "找不到PCB封裝的元器件嗎？\r"
    "選擇Yes就是根據元器件標號嘗試匹配。\r"
    "選擇No就是放棄沒有PCB封裝的元器件。\r",
};

constexpr TLocalQuestion kKeepQuestion{
    kKeepComponentsQuestion,
    "你要保留新导入的网络表中没有的元器件吗？\r\r选择Yes就是保留。\r选择No就是删除。\r",
    "你要保留新導入的網絡表中沒有的元器件嗎？\r\r選擇Yes就是保留。\r選擇No就是刪除。\r",
};

// The comparison is exact, so a language name in another case or spelling gets the English text.
// The result points at a string constant and needs no freeing.
const char* QuestionText(const TLocalQuestion& question, const std::string& language) {
  if (language == "SimpleChinese") return question.SimpleChinese;
  if (language == "TraditionalChinese") return question.TraditionalChinese;
  return question.English;
}

// A Yes/No confirmation: 1 for Yes.
std::uint8_t Confirm(const char* text) { return platform::ConfirmYesNo(text) == platform::MsgResult::Yes ? 1 : 0; }

bool IsFootprintLibrary(const TEFotrel& entry) {
  return platform::SameText(entry.GetExtension(), kFootprintLibraryExtension);
}

// The document's file name without its folder and extension.
std::string StemOf(const std::string& name) {
  // Both kinds of slash end the folder part, and just the last extension is cut:
  // "work\main/board.v2.pcb" gives "board.v2". A name without a dot is kept whole.
  const std::size_t slash = name.find_last_of("/\\");
  std::string stem = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::size_t dot = stem.rfind('.');
  if (dot != std::string::npos) stem.resize(dot);
  return stem;
}

// The reader of a netlist import, the built-in routine or the plug-in's export.
using TNetListReader = std::int32_t (*)(void* owner, std::uint8_t* format, TFotrelDatabase* library,
                                        TComponentSystem* components, TNetSystem* nets,
                                        const TFootprintLibraries* libraries, const TComponentSystem* openBoard,
                                        std::uint8_t matchByDesignator);
// RunNetlistImport takes either reader through one pointer type. If the plug-in's declared
// signature and this alias drift apart, the build stops here instead of the call passing wrong
// arguments.
static_assert(std::is_same_v<TNetListReader, TNetListDealExport*>, "the plug-in's export is the built-in reader");

// Adapts NetListDeal, which takes the format byte itself, to the pointer form the plug-in exports.
// The format pointer is dereferenced unchecked, so it must not be null.
std::int32_t BuiltInReader(void* owner, std::uint8_t* format, TFotrelDatabase* library, TComponentSystem* components,
                           TNetSystem* nets, const TFootprintLibraries* libraries, const TComponentSystem* openBoard,
                           std::uint8_t matchByDesignator) {
  return NetListDeal(owner, *format, library, components, nets, libraries, openBoard, matchByDesignator);
}

}  // namespace

// Builds the search order for footprints: the board's own library if asked for and not empty, then
// the library with the given number, then the other installed footprint libraries in stack order.
// With A, B and C installed and the number naming B, the list is own, B, A, C. The pointers are
// borrowed from the board and from Inidata, so the list must not outlive them.
std::vector<TFotrelDatabase*> TImgBrevanFrame::NetlistLibraries(bool ownLibraryFirst,
                                                                std::int32_t libraryNumber) const {
  std::vector<TFotrelDatabase*> list;
  if (ownLibraryFirst && Database->GetFootprintLibrary().GetFootprintCount() > 0)
    list.push_back(&Database->GetFootprintLibrary());
  const TEFotrelStack* installed = Inidata != nullptr ? &Inidata->GetLibraryStack() : nullptr;
  if (installed == nullptr || installed->GetLibCount() == 0) return list;
  TEFotrel* current = installed->FindLibByNumber(libraryNumber);
  // A number that names some other kind of library counts as no preference. The loop below then
  // lists the footprint libraries in plain stack order.
  if (current != nullptr && !IsFootprintLibrary(*current)) current = nullptr;
  if (current != nullptr) list.push_back(&current->GetFootprintLibrary());
  for (std::int32_t i = 0; i < installed->GetLibCount(); ++i) {
    TEFotrel* entry = installed->GetLib(i);
    // The preferred library is already in the list; comparing with it keeps it from appearing
    // twice.
    if (entry != current && IsFootprintLibrary(*entry)) list.push_back(&entry->GetFootprintLibrary());
  }
  return list;
}

namespace {

// One import: the question, the reader into a fresh scratch board, the adoption
// of what it read. The scratch board is freed at the end; the merge took copies
// of what it needed.
bool RunNetlistImport(TImgBrevanFrame& frame, TNetListReader reader, void* owner,
                      const TFootprintLibraries& libraries, const char* question) {
  auto scratch = std::make_unique<TBrevanDatabase>();
  // Asked before the reader runs, because the answer is one of the reader's arguments.
  const std::uint8_t match = Confirm(question);
  std::uint8_t kind = 0;
  // A result other than 1 counts as failure and ends the import before AdoptNetlist, so the open
  // board, which the reader receives as const, is not merged into.
  if (reader(owner, &kind, &scratch->GetFootprintLibrary(), &scratch->GetComponentSystem(),
             &scratch->GetNetSystem(), &libraries, &frame.GetDatabase()->GetComponentSystem(), match) != 1)
    return false;
  frame.AdoptNetlist(scratch.get(), kind);
  // True means the reader succeeded and AdoptNetlist ran. It does not promise a merge, since
  // AdoptNetlist applies nets for two format kinds alone.
  return true;
}

}  // namespace

// Differs from the two menu imports in three ways: the board's own library is searched first, the
// question follows the interface language, and the caller learns whether the reader succeeded.
bool TImgBrevanFrame::ImportNetlistFile(std::int32_t libraryNumber) {
  if (DocumentReady != 1) return false;
  const std::vector<TFotrelDatabase*> libraries = NetlistLibraries(true, libraryNumber);
  const bool imported = RunNetlistImport(*this, &BuiltInReader, DocumentWindowHandle, libraries,
                                         QuestionText(kMatchQuestion, LanguageName()));
  // Runs after a failed read too, so the undo history is gone once the question has been asked,
  // whatever the outcome.
  UndoLog->Clear();
  return imported;
}

void TImgBrevanFrame::ImportNetlistByPlugin(std::uint8_t /*kind*/, std::int32_t libraryNumber) {
  if (DocumentReady != 1) return;
  const std::vector<TFotrelDatabase*> libraries = NetlistLibraries(false, libraryNumber);
  // A plug-in that does not load, or lacks its export, leaves the command without
  // effect and without a message.
  std::optional<platform::PluginLibrary> plugin = platform::PluginLibrary::Load("System\\Nodrik.dll");
  if (!plugin) return;
  // The plug-in object stays in scope until the function returns, so the library is still held
  // while the reader runs. Shortening its lifetime would leave this pointer naming code that may
  // be unloaded.
  auto* reader = plugin->Find<TNetListDealExport>("NetListDeal");
  if (reader == nullptr) return;
  RunNetlistImport(*this, reader, DocumentWindowHandle, libraries, kMatchQuestion.English);
}

// Uses installed libraries alone. When the reader fails, the undo log is left as it was; when it
// succeeds, ReconcileNetlistComponents clears it.
void TImgBrevanFrame::ImportNetlistBuiltIn(std::uint8_t /*kind*/, std::int32_t libraryNumber) {
  if (DocumentReady != 1) return;
  const std::vector<TFotrelDatabase*> libraries = NetlistLibraries(false, libraryNumber);
  RunNetlistImport(*this, &BuiltInReader, DocumentWindowHandle, libraries, kMatchQuestion.English);
}

// Takes over a netlist already read into scratch, which stays the caller's property. The order
// matters: ask, release what the frame holds, reconcile the components, merge, then bind and
// redraw.
void TImgBrevanFrame::AdoptNetlist(TBrevanDatabase* scratch, std::uint8_t kind) {
  if (scratch == nullptr) return;
  TLogicalPBDataBase logical(Database.get());
  const std::uint8_t keep = Confirm(QuestionText(kKeepQuestion, LanguageName()));
  // The merge replaces and deletes components, pads and nets: nothing of the
  // frame may go on naming them, and no recorded command could be replayed.
  ReleaseBoardReferences();
  // Runs before the merge, so ApplyNetlist meets board components that already carry their new
  // designators and footprints.
  ReconcileNetlistComponents(scratch);
  if (kind == kSelfNetListKind || kind == kProtelNetListKind) logical.ApplyNetlist(scratch, keep);
  // The drawing context is bound again before the redraw, because the frame's references were
  // released above and the board's contents may have changed since.
  BindDrawingContext();
  RedrawBoard(1);
  RebuildLayerTabs();
}

// The class of all nets is refreshed before the copper connections are rebuilt; a board without
// that class skips just the refresh.
void TImgBrevanFrame::RebuildBoardConnections() {
  if (DocumentReady != 1) return;
  if (TNetClass* all = Database->GetNetSystem().AllNets(); all != nullptr) RefreshNetClass(*all);
  RebuildCopperConnections(0);
  RedrawBoard(1);
}

// Works in two passes. The first finds each netlist component on the board by designator and swaps
// a differing footprint; the second renames leftover board components to designators nobody
// answered. The undo log is cleared on each path past the null check.
void TImgBrevanFrame::ReconcileNetlistComponents(TBrevanDatabase* scratch) {
  if (scratch == nullptr) return;
  const TPCBComponentClass* netlist = scratch->GetComponentSystem().AllComponents();
  TPCBComponentClass* board = Database->GetComponentSystem().AllComponents();
  if (netlist == nullptr || board == nullptr) {
    UndoLog->Clear();
    return;
  }
  // Designator lookups by folded text: the first component of each designator,
  // as the class's own lookup finds it.
  std::unordered_map<std::string, TPCBComponent*> boardByDesignator;
  for (std::int32_t i = 0; i < board->GetComponentCount(); ++i) {
    TPCBComponent* c = board->GetComponent(i);
    // With emplace a repeated designator keeps its first component, so a second "U1" on the board
    // is not reached by the footprint pass.
    boardByDesignator.emplace(platform::FoldedText(c->GetDesignator().GetText()), c);
  }
  std::unordered_set<std::string> netlistDesignators;
  for (std::int32_t i = 0; i < netlist->GetComponentCount(); ++i)
    netlistDesignators.insert(platform::FoldedText(netlist->GetComponent(i)->GetDesignator().GetText()));

  std::vector<const TPCBComponent*> unmatched;
  // With fewer than two components the pass is skipped, unmatched stays empty, and the renaming
  // loop below ends at once.
  if (netlist->GetComponentCount() > 1) {
    for (std::int32_t i = 0; i < netlist->GetComponentCount(); ++i) {
      const TPCBComponent* m = netlist->GetComponent(i);
      // Components with ID 0 take no part in either pass.
      if (m->GetID() == 0) continue;
      auto found = boardByDesignator.find(platform::FoldedText(m->GetDesignator().GetText()));
      if (found == boardByDesignator.end()) {
        unmatched.push_back(m);
        continue;
      }
      TPCBComponent* b = found->second;
      const TFootprint* footprint = m->GetFootprint();
      if (footprint == nullptr || b->GetFootprint() == nullptr) continue;
      // A footprint is swapped when the names differ and the pad counts agree. An 8-pad part may
      // take another 8-pad footprint, but a change from 8 to 14 pads leaves the board's footprint
      // as it is.
      if (!platform::SameText(b->GetFootprintName(), m->GetFootprintName()) &&
          b->GetFootprint()->GetPadCount() == footprint->GetPadCount())
        ReplaceComponentFootprint(b, Database.get(), footprint, nullptr, 0, AskPadNets);
    }
  }
  // A board component whose designator vanished from the netlist takes the
  // designator of a netlist component no board component answered, of the same
  // footprint; the text keeps its place, rotation and layer.
  for (std::int32_t i = board->GetComponentCount() - 1; i >= 0 && !unmatched.empty(); --i) {
    // For example, the board has R5 with footprint 0805, the netlist has no R5 but an unanswered
    // R9 with 0805: R5 becomes R9.
    TPCBComponent* b = board->GetComponent(i);
    if (b->GetID() == 0 || netlistDesignators.count(platform::FoldedText(b->GetDesignator().GetText())) != 0)
      continue;
    for (std::size_t k = unmatched.size(); k-- > 0;) {
      if (!platform::SameText(unmatched[k]->GetFootprintName(), b->GetFootprintName())) continue;
      b->GetDesignator().SetText(unmatched[k]->GetDesignator().GetText());
      // Each netlist designator is handed out once. Erasing inside the loop is sound because the
      // break follows immediately.
      unmatched.erase(unmatched.begin() + static_cast<std::ptrdiff_t>(k));
      break;
    }
  }
  UndoLog->Clear();
}

// The two imports return no result here, so the redraw and the modified mark happen even when the
// user's import read nothing.
void TImgBrevanFrame::RunNetCommand(std::uint8_t kind, std::int32_t libraryNumber) {
  if (DocumentReady != 1) return;
  if (kind == kBuiltInImportKind) ImportNetlistBuiltIn(kind, libraryNumber);
  if (kind == kPluginImportKind) ImportNetlistByPlugin(kind, libraryNumber);
  RedrawBoard(1);
  Database->SetModified(1);
}

void TImgBrevanFrame::UpdateFromLibraries() {
  if (DocumentReady != 1) return;
  std::vector<std::string> paths;
  if (Inidata != nullptr) {
    const TEFotrelStack& installed = Inidata->GetLibraryStack();
    // Library numbers start at 1, unlike the indexes from 0 that GetLib takes. Folder and file
    // name are joined as they are, so the folder must already end in a separator.
    for (std::int32_t number = 1; number <= installed.GetLibCount(); ++number)
      if (const TEFotrel* entry = installed.FindLibByNumber(number); entry != nullptr && IsFootprintLibrary(*entry))
        paths.push_back(entry->GetFolder() + entry->GetFileName());
  }
  // The dialog replaces footprints of components: nothing may name the old pads.
  ReleaseBoardReferences();
  {
    // The inner block destroys the dialog before the undo log is cleared and the board redrawn.
    TUpdateFromLibDlg dialog(MainWindowHandle);
    dialog.Prepare(Database.get(), paths, LanguageName());
    RunDialog(dialog);
  }
  UndoLog->Clear();
  RedrawBoard(1);
}

void TImgBrevanFrame::CompareNetlist() {
  if (DocumentReady != 1) return;
  std::string written;
  bool shown = true;
  // The callback writes to the two locals above, which are declared first so that they outlive the
  // dialog. If no report is written, shown stays true and nothing follows.
  TFrmCompareNetList dialog(MainWindowHandle, [&](const std::string& path) {
    written = path;
    shown = platform::OpenInTextEditor(path);
  });
  dialog.SetLanguage(LanguageName());
  RunDialog(dialog);
  // Reached with false when the text editor could not be opened; the user is then told of the
  // report through ShowUnseenReport.
  if (!shown) ShowUnseenReport("Netlists differ", written);
}

// Returns false when there is no board, on cancel or on an empty path. In those cases path keeps
// its old value, so callers must check the result first.
bool TImgBrevanFrame::ChooseNetlistFile(std::string& path, std::uint8_t& ascii) {
  if (Database == nullptr) return false;
  ascii = 0;
  platform::SaveFileRequest request;
  request.Filter = std::string(kExportNetListFilter);
  request.Folder = Database->GetDocumentFolder();
  request.FileName = StemOf(Database->GetDocumentName());
  const std::optional<platform::SaveFileAnswer> answer = platform::ChooseSaveFile(request);
  if (!answer || answer->Path.empty()) return false;
  // Filter index 1 selects text output; another index leaves ascii at 0.
  ascii = answer->FilterIndex == 1 ? 1 : 0;
  path = answer->Path;
  return true;
}

void TImgBrevanFrame::ExportNetlist() {
  if (DocumentReady != 1 || Database == nullptr) return;
  std::string path;
  std::uint8_t ascii = 0;
  if (!ChooseNetlistFile(path, ascii)) return;
  TExportPcbNetList writer(Database.get());
  // The editor opens just for a file that was written, and written as text.
  if (writer.Save(path, ascii == 1) == TNetListSave::Written && ascii == 1) OpenInNotepad(path);
}

void TImgBrevanFrame::ExportCopperNetlist() {
  if (DocumentReady != 1 || Database == nullptr) return;
  std::string chosen;
  std::uint8_t ascii = 0;
  // Here the exporter decides when to ask for the file: it calls back, and false tells it the user
  // gave none. The path is copied to chosen because it is needed again after the export returns.
  const TNetListSave saved = ExportCopperNetList(*Database, [&](std::string& path, bool& asText) {
    if (!ChooseNetlistFile(path, ascii)) return false;
    asText = ascii == 1;
    chosen = path;
    return true;
  });
  if (saved == TNetListSave::Written && ascii == 1) OpenInNotepad(chosen);
}

void TImgBrevanFrame::OpenInNotepad(const std::string& path) {
  if (path.empty()) return;
  platform::OpenInTextEditor(path);
}

}  // namespace board
