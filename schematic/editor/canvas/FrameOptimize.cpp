// The frame's side of wire and bus optimization (the commit of a result with its
// undo records, the component that cuts the wires under it) and the sheet set-up
// and import operations the main window calls.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "geometry/GeoBasic.h"
#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/canvas/WireOptimize.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/editor/shell/Inidata.h"
#include "schematic/editor/shell/PluginBinding.h"
#include "schematic/editor/shell/SchSettingsFile.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/Part.h"
#include "schematic/model/PlanarSystem.h"
#include "schematic/model/RemarkInfo.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/Text.h"
#include "schematic/model/ToldanDataBase.h"
#include "schematic/model/ToldanOption.h"
#include "schematic/model/Wire.h"

namespace schematic {

namespace {

// The sheet's lines of each kind, for the commit shared by wires and buses.
struct TWireSheetOps {
  // Lines are deleted by id, not by index, so CommitLines can pass on any line it holds without
  // knowing its place in the list.
  static void Delete(TToldanDataBase& s, std::int32_t id) { s.DeleteWireById(id); }
  static std::int32_t Count(const TToldanDataBase& s) { return s.GetWireCount(); }
  static const TWire* At(const TToldanDataBase& s, std::int32_t i) { return s.GetWire(i); }
  // The line handed back is the one found at the end of the sheet's list, not the pointer passed
  // in. Undo records and dot refreshes must use this one, because the callers destroy their own
  // lines afterwards.
  static TWire* Add(TToldanDataBase& s, const TWire* w) {
    s.AddWire(w);
    return s.GetWire(s.GetWireCount() - 1);
  }
  static void RefreshDots(TToldanDataBase& s) { s.RefreshWireDots(); }
  // Wire dots follow the wires that meet them, so only those around the change move.
  static void RefreshDotsAround(TToldanDataBase& s, const std::vector<TWire*>& added,
                                const TToldanDataBase::TCourse& removed) {
    s.RefreshWireDotsAround(added, removed);
  }
};
struct TBusSheetOps {
  static void Delete(TToldanDataBase& s, std::int32_t id) { s.DeleteBusById(id); }
  static std::int32_t Count(const TToldanDataBase& s) { return s.GetBusCount(); }
  static const TBus* At(const TToldanDataBase& s, std::int32_t i) { return s.GetBus(i); }
  static TBus* Add(TToldanDataBase& s, const TBus* b) {
    s.AddBus(b);
    return s.GetBus(s.GetBusCount() - 1);
  }
  static void RefreshDots(TToldanDataBase& s) { s.RefreshBusDots(); }
  // The change's course is ignored and the dots of the whole sheet are redone, so for buses both
  // add modes of CommitLines end in the same refresh.
  static void RefreshDotsAround(TToldanDataBase& s, const std::vector<TBus*>&, const TToldanDataBase::TCourse&) {
    s.RefreshBusDots();
  }
};

// Each line's index in the sheet's list (-1 for one it does not list), the lines
// sorted by it: deleted from the last index to the first, each delete record keeps
// an index that the undo, replaying first index first, puts the line back at.
template <class Ops, class L>
std::vector<std::pair<std::int32_t, L*>> PlacedLines(const TToldanDataBase& sheet, const std::vector<L*>& lines) {
  std::vector<std::pair<std::int32_t, L*>> placed;
  if (lines.empty()) return placed;
  // One pass over the sheet builds the lookup, so a long list of lines does not search the whole
  // sheet once for each of them.
  std::unordered_map<const L*, std::int32_t> index;
  for (std::int32_t i = 0; i < Ops::Count(sheet); ++i) index.emplace(Ops::At(sheet, i), i);
  for (L* line : lines) {
    const auto found = index.find(line);
    placed.emplace_back(found != index.end() ? found->second : -1, line);
  }
  // Unlisted lines sort to the front with their -1 and are therefore handled last by callers that
  // walk backwards. The sort is stable, so several of them keep the order they came in.
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return placed;
}

// Replaces the lines of toDelete by those of result, with every step recorded under the same
// group. The order matters: the first n lines are recorded as added or moved while they still
// exist, then all are recorded as deleted and removed, then the new ones are added. With n = 2,
// three old lines and one new line, the log receives 2 + 3 + 1 = 6 records. Both lists are empty
// afterwards.
template <class Ops, class L>
void CommitLines(TToldanDataBase& sheet, TCommandManger& log, std::vector<L*>& toDelete, TLineList<L>& result,
                 std::int32_t dx, std::int32_t dy, std::int32_t group, std::int32_t n, std::uint8_t addMode) {
  // The second bound protects against an n larger than the list; an n of zero or less records
  // nothing here.
  for (std::int32_t i = 0; i < n && i < static_cast<std::int32_t>(toDelete.size()); ++i) {
    if (addMode == 1)
      log.RecordAdded(toDelete[static_cast<std::size_t>(i)], group);
    else
      log.RecordMoved(toDelete[static_cast<std::size_t>(i)], dx, dy, group);
  }
  TToldanDataBase::TCourse removed;
  const auto placed = PlacedLines<Ops>(sheet, toDelete);
  // The caller's list is emptied before the deletions, so it does not keep pointers to lines that
  // are leaving the sheet. From here on only placed refers to them.
  toDelete.clear();
  // With lines at 2, 5 and 7 the deletions run 7, 5, 2, so no removal shifts the index of a line
  // still waiting.
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    L* line = it->second;
    // The record and the course both read the line, so they have to come before the delete.
    log.RecordDeleted(line, group, it->first);
    TToldanDataBase::AppendCourse(*line, removed);
    Ops::Delete(sheet, line->GetId());
  }
  std::vector<L*> added;
  for (const auto& line : result) {
    added.push_back(Ops::Add(sheet, line.get()));
    log.RecordAdded(added.back(), group);
  }
  // The originals can go only now that each has been handed to the sheet; added holds the sheet's
  // lines and stays usable for the refresh below.
  result.clear();
  // The dots the deleted lines left behind go as well as the new lines' come. Lines
  // moved before (add mode 0) left dots where they were, which their course here no
  // longer shows: the whole sheet's dots are worked out again.
  if (addMode == 1)
    Ops::RefreshDotsAround(sheet, added, removed);
  else
    Ops::RefreshDots(sheet);
}

// The anchor of a text read from a foreign file: up by 0.8 of its size, turned
// with the text about the old anchor.
void LiftTextAnchor(TTextShape* text) {
  if (text == nullptr) return;
  const TPoint anchor = text->GetLocation();
  // A size of 100 lifts the anchor by 80. The sum with Y is done in 64 bits and then clamped, so
  // an anchor close to the coordinate limit stops there instead of wrapping round.
  const std::int64_t lift = std::llround(0.8 * text->GetSize());
  TPoint lifted{anchor.X, static_cast<std::int32_t>(std::clamp<std::int64_t>(anchor.Y + lift, INT32_MIN, INT32_MAX))};
  // The lift is first made along the sheet's Y axis. For a text with an orientation it is turned
  // about the old anchor, so that it follows the text's own upward direction.
  if (text->GetOrientation() != 0) {
    TPoint turned{0, 0};
    RotatePoint(&turned, lifted.X, lifted.Y, anchor.X, anchor.Y, text->GetOrientation());
    lifted = turned;
  }
  text->SetLocation(lifted);
}

// Both separators are cut on every platform, because a stored path may use backslashes where
// std::filesystem does not treat them as separators. "Sheets\A4.dot" gives "A4.dot", a bare name
// comes back unchanged, and a path ending in a separator gives an empty string.
std::string FileNamePart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Without a sheet the result is empty, and buses and count stay as they were. The returned vector
// has the form that CommitOptimizedBuses takes.
std::vector<std::unique_ptr<TBus>> TSchPCBFrame::OptimizeBuses(std::vector<TBus*>& buses, std::int32_t& count) {
  std::vector<std::unique_ptr<TBus>> result;
  if (SheetDatabase != nullptr) OptimizeBusLines(*SheetDatabase, buses, count, result);
  return result;
}

// Without a sheet nothing is recorded and both lists keep their contents; otherwise both come back
// empty, and pointers the caller took from them earlier must not be used again.
void TSchPCBFrame::CommitOptimizedWires(std::vector<TWire*>& toDelete, std::vector<std::unique_ptr<TWire>>& result,
                                        std::int32_t dx, std::int32_t dy, std::int32_t group, std::int32_t n,
                                        std::uint8_t addMode) {
  if (SheetDatabase == nullptr) return;
  CommitLines<TWireSheetOps>(*SheetDatabase, *UndoLog, toDelete, result, dx, dy, group, n, addMode);
  // Read again once all records are written, as every committing path in these methods does.
  UndoBudget = UndoLog->GetUndoLimit();
}

void TSchPCBFrame::CommitOptimizedBuses(std::vector<TBus*>& toDelete, std::vector<std::unique_ptr<TBus>>& result,
                                        std::int32_t dx, std::int32_t dy, std::int32_t group, std::int32_t n,
                                        std::uint8_t addMode) {
  if (SheetDatabase == nullptr) return;
  CommitLines<TBusSheetOps>(*SheetDatabase, *UndoLog, toDelete, result, dx, dy, group, n, addMode);
  UndoBudget = UndoLog->GetUndoLimit();
}

// Records the component as added (placed is 1) or as moved by dx and dy, and replaces the wires
// under it by the pieces left after the cut. All of it shares one group, so the component and its
// wires belong to the same undo step.
void TSchPCBFrame::CutWiresUnderComponent(TSchComponent* component, std::int32_t dx, std::uint8_t placed,
                                          std::int32_t dy) {
  if (SheetDatabase == nullptr || component == nullptr) return;
  auto recordComponent = [&](std::int32_t group) {
    if (placed == 1)
      UndoLog->RecordAdded(component, group);
    else
      UndoLog->RecordMoved(component, dx, dy, group);
  };
  std::vector<TWire*> listed = FindWiresUnderComponent(*SheetDatabase, *component);
  // With no wire to cut, the component's record is the only one, hence a group of 1.
  if (listed.empty()) {
    recordComponent(1);
    UndoBudget = UndoLog->GetUndoLimit();
    return;
  }
  // The cut works on copies, so the sheet's own wires are still unchanged when their delete
  // records are written. The id is set separately after Assign.
  TLineList<TWire> copies;
  for (const TWire* wire : listed) {
    copies.push_back(std::make_unique<TWire>());
    copies.back()->Assign(wire);
    copies.back()->SetId(wire->GetId());
  }
  // The pins count only inside the window the view shows.
  const TRect window{std::min(ViewLeft, ViewRight), std::max(ViewTop, ViewBottom), std::max(ViewLeft, ViewRight),
                     std::min(ViewTop, ViewBottom)};
  TLineList<TWire> made = CutWiresBetweenPins(std::move(copies), *component, window);
  // The group is the number of records that follow: one for each deleted wire, one for each new
  // wire and one for the component. Two wires cut into four pieces give 2 + 4 + 1 = 7. It must be
  // known before the first record is written.
  const std::int32_t group = static_cast<std::int32_t>(listed.size() + made.size()) + 1;
  TToldanDataBase::TCourse removed;
  const auto underComponent = PlacedLines<TWireSheetOps>(*SheetDatabase, listed);
  for (auto it = underComponent.rbegin(); it != underComponent.rend(); ++it) {
    UndoLog->RecordDeleted(it->second, group, it->first);
    TToldanDataBase::AppendCourse(*it->second, removed);
    SheetDatabase->DeleteWireById(it->second->GetId());
  }
  recordComponent(group);
  std::vector<TWire*> added;
  for (const auto& wire : made) {
    SheetDatabase->AddWire(wire.get());
    added.push_back(SheetDatabase->GetWire(SheetDatabase->GetWireCount() - 1));
    UndoLog->RecordAdded(added.back(), group);
  }
  // The local refresh is enough, since this method has not moved the old wires: their course still
  // shows where their dots lie.
  SheetDatabase->RefreshWireDotsAround(added, removed);
  UndoBudget = UndoLog->GetUndoLimit();
}

void TSchPCBFrame::OptimizeSheetWires() {
  if (SheetDatabase != nullptr) OptimizeAllWires(*SheetDatabase);
}

void TSchPCBFrame::OptimizeSheetBuses() {
  if (SheetDatabase != nullptr) OptimizeAllBuses(*SheetDatabase);
}

// ---- sheet set-up and import ----

void TSchPCBFrame::ApplyCustomSheetSize() {
  if (SheetDatabase == nullptr || Workspace == nullptr || Workspace->GetSettings() == nullptr) return;
  if (Workspace->GetSettings()->GetSheetSize() != kDefinitionSheetSize) return;
  TToldanOption* option = SheetDatabase->GetOption();
  // These are lower bounds, not fixed sizes: a width of 20000000 becomes 35000000, while 50000000
  // is kept.
  option->SetCustomWidth(std::max(option->GetCustomWidth(), 35000000));
  option->SetCustomHeight(std::max(option->GetCustomHeight(), 6000000));
  // The raised size shows at once: the custom switch recomputes the sheet's size.
  option->SetUseCustomStyle(1);
  option->UpdateSheetSize();
  SheetDatabase->ComputeSheetBox();
  Redraw();
}

// Takes the template either from the user's settings (useSettings is 1 and the definition sheet
// size is chosen) or from the program's Templates folder. On failure the option's template name is
// emptied, the remark info is rebound with 0 and the result is false.
bool TSchPCBFrame::LoadSheetTemplate(std::uint8_t useSettings) {
  if (SheetDatabase == nullptr) return false;
  const TSchUserSettings* settings = Workspace != nullptr ? Workspace->GetSettings() : nullptr;
  const bool custom = settings != nullptr && settings->GetSheetSize() == kDefinitionSheetSize;
  TToldanOption* option = SheetDatabase->GetOption();
  std::filesystem::path path;
  if (useSettings == 1 && custom) {
    path = settings->GetTemplateFileName();
  } else {
    std::string program;
    if (Workspace != nullptr && Workspace->GetIniData() != nullptr) program = Workspace->GetIniData()->GetProgramFolder();
    // Only the file name of the stored template is used, so a path from another machine still
    // finds the local copy. An empty stored name leaves just the folder, which fails the regular
    // file test below.
    path = std::filesystem::path(program) / "Templates" / FileNamePart(option->GetTemplateFile());
  }
  std::error_code error;
  // The overload with an error code is used so that an unreadable path counts as a missing file
  // instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    option->SetTemplateFile("");
    option->GetRemarkInfo()->Rebind(0);
    return false;
  }
  // Cleared only once the file is known to exist: a missing file leaves the old graphics in place,
  // whereas a failed read has already lost them.
  SheetDatabase->GetTemplateGraphics()->Clear();
  if (!ReadTemplateFile(SheetDatabase, path.parent_path().string() + "/", path.filename().string(), 1)) {
    option->SetTemplateFile("");
    option->GetRemarkInfo()->Rebind(0);
    return false;
  }
  option->GetRemarkInfo()->Rebind(1);
  // This depends on the sheet size alone, so the full path is stored even when the file came from
  // the Templates folder. For other sizes the option keeps the name it had.
  if (custom) option->SetTemplateFile(path.string());
  return true;
}

// Each lift starts from the text's current anchor, so this must run just once for an import; a
// second run would raise every text again.
void TSchPCBFrame::LiftImportedTexts() {
  if (SheetDatabase == nullptr) return;
  const TSchPlanarSystem* templateGraphics = SheetDatabase->GetTemplateGraphics();
  for (std::int32_t i = 0; i < templateGraphics->GetTextCount(); ++i) LiftTextAnchor(templateGraphics->GetText(i));
  const TSchPlanarSystem* sheetGraphics = SheetDatabase->GetSheetGraphics();
  for (std::int32_t i = 0; i < sheetGraphics->GetTextCount(); ++i) LiftTextAnchor(sheetGraphics->GetText(i));
  for (std::int32_t c = 0; c < SheetDatabase->GetComponentCount(); ++c) {
    TSchComponent* component = SheetDatabase->GetComponent(c);
    LiftTextAnchor(&component->GetDesignatorText());
    LiftTextAnchor(&component->GetCommentText());
    for (std::int32_t p = 0; p < component->GetPartListCount(); ++p)
      if (TPart* part = component->GetPart(p))
        for (std::int32_t t = 0; t < part->GetTextCount(); ++t) LiftTextAnchor(part->GetText(t));
  }
  for (std::int32_t s = 0; s < SheetDatabase->GetSheetSymbolCount(); ++s) {
    TSheetSymbol* symbol = SheetDatabase->GetSheetSymbol(s);
    LiftTextAnchor(&symbol->GetDesignatorText());
    LiftTextAnchor(&symbol->GetFileNameText());
  }
}

void TSchPCBFrame::OptimizeSheetWiring() {
  if (SheetDatabase == nullptr) return;
  OptimizeSheetWires();
  OptimizeSheetBuses();
}

// Cuts the text up to the first bar off the line: "R1|10k" gives "R1" and leaves "10k". The result
// only tells whether the field has text, not whether the line has ended: "|10k" gives false and
// still leaves "10k".
bool TSchPCBFrame::TakeField(std::string& line, std::string& field) {
  const std::size_t bar = line.find('|');
  if (bar == std::string::npos) {
    field = line;
    line.clear();
  } else {
    field = line.substr(0, bar);
    line.erase(0, bar + 1);
  }
  return !field.empty();
}

// Matches are appended in sheet order and the list is not cleared first. Several components with
// the same designator are all taken.
void TSchPCBFrame::FindComponentsByDesignator(const std::string& designator,
                                              std::vector<TSchComponent*>& list) const {
  if (SheetDatabase == nullptr) return;
  for (std::int32_t i = 0; i < SheetDatabase->GetComponentCount(); ++i) {
    TSchComponent* component = SheetDatabase->GetComponent(i);
    if (platform::SameText(component->GetDesignatorText().GetText(), designator)) list.push_back(component);
  }
}

}  // namespace schematic
