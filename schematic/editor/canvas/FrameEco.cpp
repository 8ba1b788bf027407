// The engineering changes a board's ECO file brings to one sheet: adding and
// deleting components, renaming designators and nets, changing comments and
// footprints. Each change parses its fields from the record's argument line and
// appends one line to the run's report. Nothing is recorded for undo and the
// sheet is not redrawn: the main window applies a whole file first.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Texts.h"
#include "schematic/editor/canvas/SchPCBFrame.h"
#include "schematic/editor/shell/EFotrelStack.h"
#include "schematic/editor/shell/Filesystem.h"
#include "schematic/model/NetLabel.h"
#include "schematic/model/Port.h"
#include "schematic/model/PowerPort.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/ToldanDataBase.h"

namespace schematic {

namespace {

// The footprint list becomes `first`, then every other name it held, in their
// old order; the names keep their second texts. The current footprint, when
// there was one, becomes the new first.
void PutFootprintFirst(TBaseSchComponent& component, const std::string& first) {
  // The names are copied out before the list is cleared, and footprints are numbered from 1
  // through the count. A name that SameText finds equal to `first` is left out, so `first` cannot
  // end up in the list twice. With the list A, B, C and `first` B, `kept` holds A and C and the
  // result is B, A, C.
  std::vector<std::pair<std::string, std::string>> kept;
  for (std::int32_t i = 1; i <= component.GetFootprintCount(); ++i)
    if (!platform::SameText(component.GetFootprint(i), first))
      kept.emplace_back(component.GetFootprint(i), component.GetFootprintSecond(i));
  // Read before the clear, since the answer is about the old list; 0 stands for no current
  // footprint, and such a component gets none here either.
  const bool hadCurrent = component.GetCurrentFootprint() != 0;
  component.ClearFootprints();
  component.AddFootprint(first, "");
  for (const auto& [name, second] : kept) component.AddFootprint(name, second);
  if (hadCurrent) component.SetCurrentFootprint(1);
}

}  // namespace

// Append mode leaves the lines of earlier records in place and creates a report that does not
// exist yet; binary mode keeps the line end a single '\n' on each platform. Returns false when the
// file cannot be opened or the line cannot be written.
bool TSchPCBFrame::AppendReportLine(const std::string& reportPath, const std::string& line) {
  std::ofstream report(reportPath, std::ios::binary | std::ios::app);
  if (!report) return false;
  report << line << '\n';
  // The line may still sit in the stream's buffer. Closing writes it out, so a failure that shows
  // only then is caught by the test below.
  report.close();
  return !report.fail();
}

// Looks for the record's comment in the libraries and puts a copy of the match on the sheet. False
// comes back only when the report line cannot be written: a record short of fields, a lack of
// libraries or a comment that matches nothing gives true, with the sheet and the report unchanged.
bool TSchPCBFrame::EcoAddComponent(const std::string& arguments, const std::string& reportPath) {
  std::string rest = arguments;
  std::string designator, comment, footprint;
  // The calls must stay in the order of the fields in the record, because each one takes its field
  // from what the one before it left in `rest`.
  if (!TakeField(rest, designator) || !TakeField(rest, comment) || !TakeField(rest, footprint)) return true;
  if (SheetDatabase == nullptr || Workspace == nullptr || Workspace->GetLibraryStack() == nullptr) return true;
  const TEFotrelStack& libraries = *Workspace->GetLibraryStack();
  const TSchComponent* found = nullptr;
  // Libraries are numbered from 1 and the first match wins, so a part held by two libraries comes
  // from the one with the lower number. The inner break leaves one library; the test on `found`
  // ends the outer loop.
  for (std::int32_t number = 1; number <= libraries.GetCount() && found == nullptr; ++number) {
    const TEFotrel* library = libraries.FindByNumber(number);
    if (library == nullptr) continue;
    for (std::int32_t id = 1; id <= library->GetComponentCount(); ++id) {
      const TSchComponent* candidate = library->FindComponent(id, 1);
      if (candidate != nullptr && platform::SameText(candidate->GetCommentText().GetText(), comment)) {
        found = candidate;
        break;
      }
    }
  }
  if (found == nullptr) return true;
  // The library's component is only read. Location, footprints and designator are set on this
  // local one, all before it is handed to the sheet.
  TSchComponent added;
  added.Assign(found);
  added.SetLocation({0, 0});
  PutFootprintFirst(added, footprint);
  // The component carries the record's designator, so that the records after it
  // that name this designator find it.
  added.GetDesignatorText().SetText(designator);
  SheetDatabase->AddComponentAndConnect(&added);
  SheetDatabase->SetModified(1);
  return AppendReportLine(reportPath, " Add Component " + designator + " Success ");
}

// A component must match both the designator and the comment to be deleted. Several can match;
// they all go, and the report still gets one line.
bool TSchPCBFrame::EcoDeleteComponent(const std::string& arguments, const std::string& reportPath) {
  std::string rest = arguments;
  std::string designator, comment;
  if (!TakeField(rest, designator) || !TakeField(rest, comment)) return true;
  std::vector<TSchComponent*> list;
  FindComponentsByDesignator(designator, list);
  // The ids are gathered before the first deletion, so that no pointer in `list` is read once its
  // component may be gone.
  std::vector<std::int32_t> ids;
  for (const TSchComponent* component : list)
    if (platform::SameText(component->GetCommentText().GetText(), comment)) ids.push_back(component->GetId());
  if (ids.empty()) return true;
  for (std::int32_t id : ids) SheetDatabase->DeleteComponentById(id);
  SheetDatabase->SetModified(1);
  return AppendReportLine(reportPath, " Delete Component " + designator + " Success ");
}

// Unlike the other changes, a rename that finds nothing is reported too, so each record of this
// kind leaves one line.
bool TSchPCBFrame::EcoModifyDesignator(const std::string& arguments, const std::string& reportPath) {
  std::string rest = arguments;
  std::string oldName, newName;
  // Kept because the miss line depends on it: it names the old designator when that could be read,
  // and otherwise whatever is left of the argument line. A record without a new name leaves `list`
  // empty and ends in the same miss line.
  const bool first = TakeField(rest, oldName);
  std::vector<TSchComponent*> list;
  if (first && TakeField(rest, newName)) FindComponentsByDesignator(oldName, list);
  if (list.empty())
    return AppendReportLine(reportPath, "ModifyComponentDesignator, Cann't find Component " + (first ? oldName : rest));
  // Components that share the old designator are renamed together, so they still share one
  // afterwards.
  for (TSchComponent* component : list) component->GetDesignatorText().SetText(newName);
  SheetDatabase->SetModified(1);
  return AppendReportLine(reportPath, "Modify Component Designator " + oldName + " to " + newName + " Success");
}

bool TSchPCBFrame::EcoModifyComment(const std::string& arguments, const std::string& reportPath) {
  std::string rest = arguments;
  std::string designator, oldComment, newComment;
  if (!TakeField(rest, designator) || !TakeField(rest, oldComment) || !TakeField(rest, newComment)) return true;
  std::vector<TSchComponent*> list;
  FindComponentsByDesignator(designator, list);
  bool changed = false;
  // The designator picks the candidates and the old comment narrows them: of two components found,
  // one with another comment is left alone.
  for (TSchComponent* component : list)
    if (platform::SameText(component->GetCommentText().GetText(), oldComment)) {
      component->GetCommentText().SetText(newComment);
      changed = true;
    }
  // Only a change is reported: a line for a comment that stayed would tell of a
  // change that never happened.
  if (!changed) return true;
  SheetDatabase->SetModified(1);
  return AppendReportLine(reportPath,
                          " Modify Component(" + designator + ")" + " Comment " + oldComment + " to " + newComment);
}

bool TSchPCBFrame::EcoSwapFootprint(const std::string& arguments, const std::string& reportPath) {
  std::string rest = arguments;
  std::string designator, oldFootprint, newFootprint;
  if (!TakeField(rest, designator) || !TakeField(rest, oldFootprint) || !TakeField(rest, newFootprint)) return true;
  std::vector<TSchComponent*> list;
  FindComponentsByDesignator(designator, list);
  if (list.empty()) return true;
  // The new footprint goes to the front and the others stay behind it: a component with A and B
  // that is given C ends up with C, A, B.
  for (TSchComponent* component : list) PutFootprintFirst(*component, newFootprint);
  SheetDatabase->SetModified(1);
  return AppendReportLine(reportPath,
                          " Modify Component(" + designator + ")" + " FootPrint " + oldFootprint + "to" + newFootprint);
}

// A net takes its name from labels, power ports and ports alike, so all three are searched. They
// share one `changed` flag, which gives a single report line however many objects were renamed.
bool TSchPCBFrame::EcoModifyNetName(const std::string& arguments, const std::string& reportPath) {
  std::string rest = arguments;
  std::string oldName, newName;
  if (!TakeField(rest, oldName) || !TakeField(rest, newName) || SheetDatabase == nullptr) return true;
  bool changed = false;
  // These lists are indexed from 0, unlike footprints and library components, which are numbered
  // from 1.
  for (std::int32_t i = 0; i < SheetDatabase->GetNetLabelCount(); ++i) {
    TNetLabel* label = SheetDatabase->GetNetLabel(i);
    if (platform::SameText(label->GetNetName(), oldName)) {
      label->SetNetName(newName);
      changed = true;
    }
  }
  for (std::int32_t i = 0; i < SheetDatabase->GetPowerPortCount(); ++i) {
    // Power ports and ports hold their name in a text object, which is changed in place through
    // the reference; a net label has its own setter.
    TText& text = SheetDatabase->GetPowerPort(i)->GetNameText();
    if (platform::SameText(text.GetText(), oldName)) {
      text.SetText(newName);
      changed = true;
    }
  }
  for (std::int32_t i = 0; i < SheetDatabase->GetPortCount(); ++i) {
    TText& text = SheetDatabase->GetPort(i)->GetNameText();
    if (platform::SameText(text.GetText(), oldName)) {
      text.SetText(newName);
      changed = true;
    }
  }
  if (!changed) return true;
  SheetDatabase->SetModified(1);
  return AppendReportLine(reportPath, " Modify NetName  " + oldName + " to " + newName);
}

}  // namespace schematic
