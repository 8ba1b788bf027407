// Commands over every component of the sheet (update from the libraries,
// footprint rename, designator reset and annotation), removing the template,
// and the two hierarchy clicks.
#include <algorithm>
#include <optional>

#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/model/CommandManger.h"
#include "schematic/model/CompentsAnnotate.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SheetSymbol.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// The pointers are gathered in the sheet's index order into a separate vector, so the loops of the
// commands below run over a fixed list while they record and change components.
std::vector<TSchComponent*> ComponentsOf(const TToldanDataBase& sheet) {
  std::vector<TSchComponent*> components;
  components.reserve(static_cast<std::size_t>(sheet.GetComponentCount()));
  for (std::int32_t i = 0; i < sheet.GetComponentCount(); ++i) components.push_back(sheet.GetComponent(i));
  return components;
}

// Only spaces and tabs count; a line break at either end stays part of the text.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The designator without its trailing number, "?" in its place; nothing when it
// does not end in a digit.
std::optional<std::string> ResetDesignator(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // Walks back over the trailing digits: " U12 " is trimmed to "U12", end goes from 3 to 1, and
  // the result is "U?". A designator of digits alone, such as "12", becomes "?".
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9') --end;
  // No digit was passed: the text is blank, or ends in something else, as "U1A" and an already
  // reset "U?" do.
  if (end == text.size()) return std::nullopt;
  return std::string(text.substr(0, end)) + "?";
}

}  // namespace

// The hook does the update and its result decides what follows: on false the undo log and the
// picture are left alone. Without a workspace the language name passed is empty.
void TSchPCBFrame::UpdateFromLibrariesDialog() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr || !UpdateFromLibDialogHook) return;
  std::vector<TSchComponent*> components = ComponentsOf(*SheetDatabase);
  const std::string language = Workspace != nullptr ? Workspace->GetLanguageName() : std::string();
  if (UpdateFromLibDialogHook(components, Workspace, language)) {
    // The update cannot be taken back, nor anything recorded before it.
    UndoLog->Clear();
    Redraw();
  }
}

// Works in two passes, so that each record is made before any footprint changes and carries the
// size of the whole group. A component is listed once per matching entry: two components with one
// match each and a third with two give four records, each with group 4.
void TSchPCBFrame::ReplaceFootprintName(std::string_view oldName, std::string_view newName) {
  // Zeroed ahead of the guard, so a call that returns early doesn't leave the count of an earlier
  // rename.
  ReplaceCount = 0;
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  std::vector<TSchComponent*> listed;
  for (TSchComponent* component : ComponentsOf(*SheetDatabase))
    for (std::int32_t entry = 1; entry <= component->GetFootprintCount(); ++entry)
      if (platform::SameText(component->GetFootprint(entry), oldName)) listed.push_back(component);
  const auto group = static_cast<std::int32_t>(listed.size());
  for (TSchComponent* component : listed) UndoLog->RecordChanged(component, group);
  std::int32_t count = 0;
  for (TSchComponent* component : ComponentsOf(*SheetDatabase))
    for (std::int32_t entry = 1; entry <= component->GetFootprintCount(); ++entry)
      if (platform::SameText(component->GetFootprint(entry), oldName)) {
        component->SetFootprint(entry, newName);
        ++count;
      }
  if (count > 0) {
    SheetDatabase->SetModified(1);
    // UndoStep replays nothing while the budget is 0 or less, so it is refilled for the change
    // just recorded.
    UndoBudget = UndoLog->GetUndoLimit();
  }
  ReplaceCount = count;
  Redraw();
}

void TSchPCBFrame::ResetDesignators() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  // The new texts are collected first because each undo record needs the total number of changes.
  std::vector<std::pair<TSchComponent*, std::string>> changes;
  for (TSchComponent* component : ComponentsOf(*SheetDatabase))
    if (std::optional<std::string> reset = ResetDesignator(component->GetDesignatorText().GetText()))
      changes.emplace_back(component, std::move(*reset));
  const auto group = static_cast<std::int32_t>(changes.size());
  for (auto& [component, designator] : changes) {
    // Must come before SetText, while the designator still holds its old text.
    UndoLog->RecordDesignatorChanged(&component->GetDesignatorText(), group);
    component->GetDesignatorText().SetText(designator);
  }
  if (group > 0) {
    SheetDatabase->SetModified(1);
    UndoBudget = UndoLog->GetUndoLimit();
  }
  Redraw();
}

// Numbers only components with a "?" anywhere in the designator, which is the form
// ResetDesignators leaves. The caller passes the same annotated list for each sheet of a run; this
// sheet's components are appended to it in reverse order, after the numbering has used it.
void TSchPCBFrame::AnnotateSheet(std::int32_t order, std::vector<TSchComponent*>& annotated, std::int32_t errorRange,
                                 std::int32_t startNumber) {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  std::vector<TSchComponent*> toNumber;
  for (TSchComponent* component : ComponentsOf(*SheetDatabase))
    if (component->GetDesignatorText().GetText().find('?') != std::string::npos) toNumber.push_back(component);
  if (!toNumber.empty()) {
    const auto group = static_cast<std::int32_t>(toNumber.size());
    // The numbering sets a multi-part component's part as well as its designator:
    // the whole component is recorded.
    for (TSchComponent* component : toNumber) UndoLog->RecordChanged(component, group);
    TCompentsAnnotate::Annotate(order, toNumber, annotated, errorRange, startNumber);
    // The next sheet of the run continues after these.
    annotated.insert(annotated.end(), toNumber.rbegin(), toNumber.rend());
    SheetDatabase->SetModified(1);
    UndoBudget = UndoLog->GetUndoLimit();
  }
  Redraw();
}

void TSchPCBFrame::RemoveTemplate() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  SheetDatabase->RemoveTemplate();
  Redraw();
}

// Picks with a tolerance of 0, whereas SelectAt uses the electrical grid range. The hook gets 1 as
// its second argument here and 0 from HierarchyClick.
void TSchPCBFrame::CreateSheetFromSymbolClick() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  const platform::CanvasPoint pixel = SheetToClient(CursorPoint);
  SheetDatabase->SelectAtPoint(*SelectionSet, 0, 1, pixel.X, pixel.Y, 0);
  if (SelectionSet->GetSheetSymbolCount() > 0 && OpenSymbolDocumentHook) {
    TSheetSymbol* symbol = SelectionSet->GetSheetSymbol(0);
    OpenSymbolDocumentHook(symbol->GetFileNameText().GetText(), 1, symbol);
  }
  // The frame stays in edit state 16 for the next symbol.
}

// A symbol under the cursor goes before a port: the port is looked at only when no symbol was
// picked.
void TSchPCBFrame::HierarchyClick() {
  if (DocumentAttached == 0 || SheetDatabase == nullptr) return;
  const platform::CanvasPoint pixel = SheetToClient(CursorPoint);
  SheetDatabase->SelectAtPoint(*SelectionSet, 0, 1, pixel.X, pixel.Y, 0);
  if (SelectionSet->GetSheetSymbolCount() > 0) {
    // Cleared before the hook runs, and even when no hook is set, so the click ends the command
    // either way.
    EditState = 0;
    TSheetSymbol* symbol = SelectionSet->GetSheetSymbol(0);
    if (OpenSymbolDocumentHook) OpenSymbolDocumentHook(symbol->GetFileNameText().GetText(), 0, symbol);
  } else if (SelectionSet->GetPortCount() > 0) {
    EditState = 0;
    if (GoUpHierarchyHook) GoUpHierarchyHook();
  }
  // Otherwise the frame waits in edit state 17 for a symbol or a port.
}

}  // namespace schematic
