// The symbol editing frame's component and part commands, fitting and centring, the
// pin list and pin report, and the text search within a library.
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "libraries/symbol/editor/ImgSymvarFrame.h"
#include "libraries/symbol/editor/SymvarFind.h"
#include "libraries/symbol/editor/SymvarPinReport.h"
#include "libraries/symbol/model/CommandManger.h"
#include "libraries/symbol/model/SchfigParameter.h"
#include "libraries/symbol/model/SymvarDataBase.h"
#include "libraries/symbol/model/UndoRedoOperateObject.h"
#include "platform/MessageBox.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "schematic/editor/shell/SchUserSettings.h"
#include "schematic/model/FoundText.h"
#include "schematic/model/Part.h"
#include "schematic/model/Pin.h"
#include "schematic/model/SchComponent.h"
#include "schematic/model/SchPCBView.h"
#include "schematic/model/Text.h"

namespace symvar {

namespace {

// `prefix` and the library's count + 1, or the next number up that no component's
// name takes: after a removal the count's number may be in use already.
std::string FreeComponentName(const TSymvarDataBase& library, const std::string& prefix) {
  // Each candidate name is checked against every component, and only an exact match counts as
  // taken. The scan therefore starts from the current library each time and needs no separate list
  // of used names.
  const auto taken = [&](const std::string& name) {
    for (std::int32_t i = 0; i < library.GetComponentCount(); ++i)
      if (const schematic::TSchComponent* c = library.GetComponent(i); c != nullptr && c->GetLibraryRef() == name)
        return true;
    return false;
  };
  // With Comp1, Comp2 and Comp3 in the library and Comp1 then removed, the count is 2, so the
  // search starts at Comp3, finds it in use and returns Comp4. The loop needs no upper bound,
  // because a finite library cannot take every number.
  for (std::int32_t n = library.GetComponentCount() + 1;; ++n)
    if (const std::string name = prefix + platform::IntToStr(n); !taken(name)) return name;
}

}  // namespace

// ---- current component and part ----

void TImgSymvarFrame::BindCurrentPart() {
  // CurrentComponent must be set before this call. A null component gives a null part, so no
  // pointer to an earlier component's part stays behind.
  CurrentPart = CurrentComponent != nullptr ? CurrentComponent->GetCurrentPart() : nullptr;
  BindUndoPart();
}

// Follows the component's own idea of its current part, for when that has changed without going
// through the frame. The undo applier and the undo log are moved to the same part.
void TImgSymvarFrame::SyncCurrentPart() {
  if (CurrentComponent == nullptr) return;
  CurrentPartNo = CurrentComponent->GetCurrentPartNo();
  // The old and new parts are compared before CurrentPart is overwritten below; after that the
  // change could no longer be seen. If the part is the same, the selection is kept.
  if (CurrentPart != CurrentComponent->GetCurrentPart() && Selection != nullptr) Selection->ClearAll();
  CurrentPart = CurrentComponent->GetCurrentPart();
  if (UndoApplier != nullptr) UndoApplier->Part = CurrentPart;
  if (UndoLog != nullptr) UndoLog->SetPlace(CurrentPart);
}

// The parameter is an output: it receives the current number even when there is no library to look
// the component up in.
void TImgSymvarFrame::ReloadCurrentComponent(std::int32_t& number) {
  number = CurrentComponentNo;
  if (Library != nullptr) CurrentComponent = Library->FindComponent(CurrentComponentNo, CurrentPartNo);
  FillPinList();
}

// The caller checks Library and passes a number counted from 1. A number without a component
// leaves CurrentComponent and CurrentPart null and the part number 0. The pin list and the picture
// are left to the caller.
void TImgSymvarFrame::MakeComponentCurrent(std::int32_t number) {
  CurrentComponentNo = number;
  CurrentComponent = Library->FindComponent(number, 1);
  CurrentPartNo = CurrentComponent != nullptr ? CurrentComponent->GetCurrentPartNo() : 0;
  BindCurrentPart();
}

void TImgSymvarFrame::ShowComponent(std::int32_t number, std::int32_t part) {
  if (Library == nullptr) return;
  CurrentComponentNo = number;
  CurrentComponent = Library->FindComponent(number, part);
  CurrentPartNo = CurrentComponent != nullptr ? CurrentComponent->GetCurrentPartNo() : 0;
  BindCurrentPart();
  // The pins' boxes follow their settings: brought up to date before the fit reads them.
  if (CurrentPart != nullptr) CurrentPart->RefreshPins();
  // FitAllObjects returns without drawing when the part has no objects, so an empty part needs the
  // plain refresh to replace the previous picture.
  if (CurrentPart != nullptr && CurrentPart->ObjectCount() > 0) FitAllObjects();
  else Refresh();
  FillPinList();
}

// The first source present wins: the parameters set on the frame, then the primitive defaults of
// the user settings, then a set the frame makes on first use and keeps. The caller therefore gets
// a usable reference without any setup, and changes to the frame's own set last between calls.
TSchfigParameter& TImgSymvarFrame::FigParameters() {
  if (FigParameter != nullptr) return *FigParameter;
  if (auto* settings = dynamic_cast<schematic::TSchUserSettings*>(Settings);
      settings != nullptr && settings->GetPrimitiveDefaults() != nullptr)
    return *settings->GetPrimitiveDefaults();
  if (!OwnFigParameter) OwnFigParameter = std::make_unique<TSchfigParameter>();
  return *OwnFigParameter;
}

void TImgSymvarFrame::AddNewComponent() {
  if (Library == nullptr) return;
  schematic::TSchComponent& proto = *FigParameters().GetComponentProto();
  // The name is chosen before the component is added, so the new component neither raises the
  // count nor takes part in the check for names in use.
  proto.SetLibraryRef(FreeComponentName(*Library, "Comp"));
  Library->AddComponent(&proto, 0);
  // The added component is looked up as the last one, whose number equals the count.
  CurrentComponent = Library->FindComponent(Library->GetComponentCount(), 1);
  if (CurrentComponent == nullptr) return;
  CurrentComponent->GetDesignatorText().SetText(" ");
  CurrentComponent->GetCommentText().SetText(" ");
  // The prototype carries the record's default description, not one for the user's new component.
  CurrentComponent->SetDescription("");
  BindCurrentPart();
  // The number is read from the component's id. CollectFindMatches also stores ids as component
  // numbers and MakeHitCurrent looks them up as such, so ids and numbers have to agree.
  CurrentComponentNo = CurrentComponent->GetId();
  CurrentPartNo = CurrentComponent->GetCurrentPartNo();
  Library->SetModified(1);
}

void TImgSymvarFrame::RemoveCurrentComponent() {
  if (CurrentComponentNo == 0 || Library == nullptr) return;
  // This has to come before the deletion, since it works on the component object itself.
  if (CurrentComponent != nullptr) ForgetPlaces(*CurrentComponent);
  // What hangs on the cursor goes back, and the selection is forgotten, while their
  // objects still exist.
  PutBackCarried();
  if (Selection != nullptr) Selection->ClearAll();
  Library->DeleteComponent(CurrentComponentNo);
  // With four components, removing number 2 leaves 3, and number 3 is then the former fourth.
  // Removing number 4 also leaves 3, this time the one just before it.
  const std::int32_t left = Library->GetComponentCount();
  // In an empty library there is nothing to look up, so each current field is cleared by hand and
  // the undo side is bound again with no part.
  if (left == 0) {
    CurrentComponentNo = 0;
    CurrentComponent = nullptr;
    CurrentPart = nullptr;
    CurrentPartNo = 0;
    BindUndoPart();
  } else {
    // The last one left: the one before the removed last, or the one that took the
    // removed one's place at the end.
    MakeComponentCurrent(left);
  }
  Library->SetModified(1);
  FillPinList();
}

void TImgSymvarFrame::AddNewPart() {
  if (CurrentComponent == nullptr || Library == nullptr) return;
  CurrentComponent->AddNewPart();
  // The new part's number is read back from the component, which decides what is current after the
  // addition.
  CurrentPartNo = CurrentComponent->GetCurrentPartNo();
  BindCurrentPart();
  Library->SetModified(1);
}

void TImgSymvarFrame::ToggleUnits() {
  if (Library == nullptr) return;
  Library->ToggleUnitSystem();
  // UnitFactor is a copy of the library's unit size and goes stale whenever the units change, so
  // it is fetched again here, as it is after the document options are edited.
  UnitFactor = Library->GetUnitSize();
}

void TImgSymvarFrame::ToggleShowHiddenPins() {
  if (DocumentLoaded != 1 || Library == nullptr) return;
  TSymvarOption& option = Library->GetOption();
  option.SetShowHiddenPins(option.GetShowHiddenPins() != 0 ? 0 : 1);
  Refresh();
}

// ---- fitting and centring ----

void TImgSymvarFrame::ApplyFit(std::uint8_t kind) {
  // The caller has already put the wanted area in ViewLeft, ViewTop, ViewRight and ViewBottom. The
  // kind is 0 for the selection, 1 for all objects and 2 for the sheet.
  View->SetClientSize(CanvasWidth(), CanvasHeight());
  View->SetViewArea(ViewLeft, ViewTop, ViewRight, ViewBottom);
  UpdateScrollBars();
  LastFit = kind;
  // The window is remembered so that FitAgain can tell whether the view has been moved or zoomed
  // since the fit.
  FitWindow = GetViewWindow();
  Redraw(1, 0);
}

void TImgSymvarFrame::FitAgain() {
  // A fit to the selection has kind 0 and is not repeated. If the window differs from the one the
  // last fit left, the present view is kept.
  if (LastFit == 0 || GetViewWindow() != FitWindow) return;
  if (LastFit == 1)
    FitAllObjects();
  else
    FitDocument();
}

void TImgSymvarFrame::FitDocument() {
  if (DocumentLoaded != 1 || CurrentComponentNo == 0 || Library == nullptr) return;
  const TRect sheet = Library->GetSheetRect();
  // Y grows upwards here, so the height is top minus bottom. The differences are taken in 64 bits
  // because two far apart 32-bit coordinates could overflow.
  const double w = static_cast<double>(std::int64_t{sheet.Right} - sheet.Left);
  const double h = static_cast<double>(std::int64_t{sheet.Top} - sheet.Bottom);
  // A canvas without width or height counts as one pixel, which keeps the divisions below from
  // dividing by zero.
  const double cw = std::max(1, CanvasWidth());
  const double ch = std::max(1, CanvasHeight());
  if (h < w) {
    // A sheet wider than high spans the canvas width, and the height follows the canvas's
    // proportions. For a sheet of 1000 by 500 at the origin on an 800 by 600 canvas the view is
    // 750 high: bottom is 0 - (750 - 500) / 2 = -125 and top is 625.
    ViewLeft = sheet.Left;
    ViewRight = sheet.Right;
    ViewBottom = static_cast<std::int32_t>(sheet.Bottom - platform::Round((ch / cw * w - h) / 2));
    ViewTop = static_cast<std::int32_t>(ViewBottom + platform::Round(ch / cw * w));
  } else {
    // A square or upright sheet spans the canvas height instead. For 500 by 1000 at the origin on
    // an 800 by 400 canvas the view is 2000 wide, from -750 to 1250.
    ViewBottom = sheet.Bottom;
    ViewTop = sheet.Top;
    ViewLeft = static_cast<std::int32_t>(sheet.Left - platform::Round((cw / ch * h - w) / 2));
    ViewRight = static_cast<std::int32_t>(ViewLeft + platform::Round(cw / ch * h));
  }
  ApplyFit(2);
  if (CurrentPart != nullptr) {
    // This fit reads the sheet and not the pins' boxes, so the pins can be brought up to date
    // after it; the second redraw then shows them.
    CurrentPart->RefreshPins();
    Redraw(1, 0);
  }
}

void TImgSymvarFrame::FitAllObjects() {
  if (DocumentLoaded != 1 || CurrentPart == nullptr || CurrentPart->ObjectCount() == 0) return;
  ViewToPart(*CurrentPart);
  ApplyFit(1);
}

void TImgSymvarFrame::FitSelection() {
  if (DocumentLoaded != 1 || Selection == nullptr || Selection->ObjectCount() == 0) return;
  ViewToPart(*Selection);
  ApplyFit(0);
}

void TImgSymvarFrame::CentreViewOn(TPoint point) {
  if (DocumentLoaded != 1) return;
  // The window keeps its size and only moves: one from 0 to 1000 centred on 300 becomes -200 to
  // 800. Halving drops the remainder, so an odd width shrinks by one unit.
  const std::int64_t hw = std::llabs(std::int64_t{ViewRight} - ViewLeft) / 2;
  const std::int64_t hh = std::llabs(std::int64_t{ViewTop} - ViewBottom) / 2;
  SetViewWindow(point.X - hw, point.Y + hh, point.X + hw, point.Y - hh);
  Refresh();
}

void TImgSymvarFrame::ZoomToPin(const schematic::TPin& pin) {
  const TRect box = pin.GetBoundRect(0);
  SetViewWindow(box.Left, box.Top, box.Right, box.Bottom);
  Refresh();
}

void TImgSymvarFrame::SetSnapGrid(std::int32_t step) {
  if (Library == nullptr) return;
  Library->GetOption().SetSnapGrid(step);
  Refresh();
}

// ---- library commands ----

void TImgSymvarFrame::RemoveDuplicateComponents() {
  if (Library == nullptr || Library->GetComponentCount() <= 1) return;
  // Component 1 is never deleted below, as the inner loop starts at 2 or later. Making it current
  // first keeps the frame's pointers off components that are about to go.
  MakeComponentCurrent(1);
  for (std::int32_t i = 1; schematic::TSchComponent* kept = Library->FindComponent(i, 1); ++i) {
    const std::string name = kept->GetLibraryRef();
    // The number advances only when nothing was deleted, because the next component moves into the
    // freed number. With names A, B, A, A the third is deleted, the old fourth becomes the third
    // and is deleted too, leaving A, B.
    for (std::int32_t j = i + 1; schematic::TSchComponent* other = Library->FindComponent(j, 1);) {
      // Only the names are compared. Of components with the same name the lowest numbered stays,
      // even if their contents differ.
      if (other->GetLibraryRef() == name) {
        ForgetPlaces(*other);
        Library->DeleteComponent(j);
        Library->SetModified(1);
      } else {
        ++j;
      }
    }
  }
  // The deletions moved components under the current number: look it up again.
  MakeComponentCurrent(1);
}

void TImgSymvarFrame::CopyComponent() {
  if (CurrentComponentNo == 0 || CurrentComponent == nullptr || ComponentClipboard == nullptr) return;
  ComponentClipboard->Assign(CurrentComponent);
  ComponentCopied = 1;
}

void TImgSymvarFrame::PasteComponent() {
  // A clipboard component without parts counts as empty, and nothing is pasted.
  if (Library == nullptr || ComponentClipboard == nullptr || ComponentClipboard->GetPartListCount() < 1) return;
  const std::string name = ComponentClipboard->GetLibraryRef() + "_";
  Library->AddComponent(ComponentClipboard, 0);
  MakeComponentCurrent(Library->GetComponentCount());
  // The pasted component is already counted when its name is sought: pasting Comp1 into a library
  // of two makes the count 3, so the first name tried is Comp1_4.
  if (CurrentComponent != nullptr) CurrentComponent->SetLibraryRef(FreeComponentName(*Library, name));
  Library->SetModified(1);
}

void TImgSymvarFrame::RemovePart() {
  if (CurrentComponent == nullptr || Library == nullptr) return;
  if (CurrentComponent->GetPartCount() == 1) {
    platform::ShowMessage("Please Press RemoveComponent Button");
  } else if (CurrentComponent->GetPartCount() > 1) {
    if (UndoLog != nullptr) UndoLog->ForgetPlace(CurrentComponent->GetCurrentPart());
    // As for Remove Component: what hangs on the cursor goes back and the
    // selection is forgotten while the part's objects still exist.
    PutBackCarried();
    if (Selection != nullptr) Selection->ClearAll();
    CurrentComponent->DeletePart(CurrentComponent->GetCurrentPartNo());
    // DeletePart leaves the component to settle on another current part, so the number and the
    // pointer are both taken from it afresh.
    CurrentPartNo = CurrentComponent->GetCurrentPartNo();
    BindCurrentPart();
  }
  Library->SetModified(1);
}

void TImgSymvarFrame::RenameComponentDialog() {
  if (CurrentComponentNo == 0 || CurrentComponent == nullptr || !RenameDialog) return;
  if (RenameDialog(*CurrentComponent) && Library != nullptr) Library->SetModified(1);
}

void TImgSymvarFrame::EditDocumentOptions() {
  if (DocumentLoaded != 1 || Library == nullptr || !DocumentOptionsDialog) return;
  // Any answer but 1 leaves everything as it was. After a 1 the sheet rectangle and the unit
  // factor, which depend on the options, are renewed before the redraw.
  if (DocumentOptionsDialog(Library->GetOption()) != 1) return;
  Library->UpdateSheetRect();
  UnitFactor = Library->GetUnitSize();
  Library->SetModified(1);
  Refresh();
}

// False means either that no document is loaded, which is silent, or that writing failed, which
// the user has been told.
bool TImgSymvarFrame::WriteLibraryReport(const std::string& folder) {
  if (DocumentLoaded != 1 || Library == nullptr) return false;
  std::string error;
  if (Library->WriteComponentReport(folder, &error)) return true;
  ShowReportError(error);
  return false;
}

void TImgSymvarFrame::ShowReportError(const std::string& error) {
  platform::ShowMessageBox("The report cannot be written: " + error, "", platform::MsgIcon::Error,
                           platform::MsgButtons::OK);
}

// ---- pin list and pin report ----

bool TImgSymvarFrame::WriteComponentPinReport(const std::string& folder) {
  if (DocumentLoaded != 1 || CurrentComponentNo == 0 || CurrentComponent == nullptr) return false;
  std::string error;
  // The namespace has to be spelled out: inside this method the plain name finds the member itself
  // and not the free function that writes the report.
  if (symvar::WriteComponentPinReport(*CurrentComponent, folder, &error)) return true;
  ShowReportError(error);
  return false;
}

void TImgSymvarFrame::FillPinList() {
  if (PinListView == nullptr) return;
  PinListView->clear();
  for (const TPinListRow& row : PinListRows(CurrentPart)) {
    // Building the item with the tree as its parent adds it to the list and gives the tree
    // ownership, so the clear above is what frees the old rows.
    auto* item = new QTreeWidgetItem(PinListView);
    for (int column = 0; column < static_cast<int>(row.size()); ++column)
      item->setText(column, QString::fromStdString(row[static_cast<std::size_t>(column)]));
    // The code column's value, as the list's users read it.
    item->setData(0, Qt::UserRole, QString::fromStdString(row[4]).toInt());
  }
}

// Action 1 edits the pin and action 2 deletes it; any other value only zooms to it. An id that the
// current part does not hold does nothing.
void TImgSymvarFrame::PinListAction(std::uint8_t action, std::int32_t pinId) {
  if (DocumentLoaded != 1 || CurrentPart == nullptr || CurrentPart->GetPinCount() == 0) return;
  schematic::TPin* pin = CurrentPart->FindPin(pinId);
  if (pin == nullptr) return;
  // A carried selection goes back before the pin is edited or deleted: its way
  // back is measured from its reference point, which may be this pin.
  PutBackCarried();
  ZoomToPin(*pin);
  if (action == 1) {
    // One undo step, written before the dialog as the popup's Properties writes it.
    if (UndoLog != nullptr) UndoLog->RecordBefore(pin, 1);
    if (EditPinProperties(*pin) == 1 && Library != nullptr) Library->SetModified(1);
    FillPinList();
    Refresh();
  } else if (action == 2) {
    // The undo record is made while the pin still exists, and the selection is dropped before the
    // deletion so that it does not outlast the pin.
    RecordPinDeleted(*pin);
    ClearSelection();
    CurrentPart->DeletePin(pinId);
    if (Library != nullptr) Library->SetModified(1);
    FillPinList();
    Refresh();
  }
}

// ---- search ----

void TImgSymvarFrame::CollectFindMatches(const std::string& search, std::uint8_t whole, std::int32_t documentIndex,
                                         schematic::TFindTextsys* results) {
  SearchText = search.substr(0, 255);
  SearchWhole = whole;
  // The list belongs to the caller and is kept by pointer for ShowFindMatch, so it has to stay
  // alive as long as matches are shown. New matches are added to whatever it already holds.
  FindResults = results;
  if (Library == nullptr || results == nullptr) return;
  for (std::int32_t index = 0; index < Library->GetComponentCount(); ++index) {
    const schematic::TSchComponent* component = Library->GetComponent(index);
    if (component == nullptr) continue;
    for (std::int32_t p = 0; p < component->GetPartListCount(); ++p) {
      const schematic::TPart* part = component->GetPart(p);
      if (part == nullptr) continue;
      // Each part's matches go into a list of their own first, so that the component's id can be
      // put on each one before it joins the results.
      schematic::TFindTextsys found;
      part->FindGraphicTexts(SearchText, whole, part->GetId(), documentIndex, found);
      part->FindPinTexts(SearchText, whole, part->GetId(), documentIndex, found);
      for (std::int32_t k = 0; k < found.GetCount(); ++k) {
        schematic::TFoundText hit = *found.GetItem(k);
        hit.ComponentNo = component->GetId();
        results->Add(&hit);
      }
    }
  }
}

bool TImgSymvarFrame::MakeHitCurrent(const schematic::TFoundText& hit) {
  if (Library == nullptr) return false;
  // The hit's own component and part become current before anything is looked up.
  const std::int32_t component = hit.ComponentNo != 0 ? hit.ComponentNo : CurrentComponentNo;
  // The lookup goes to a local first, so a hit whose component no longer exists leaves the current
  // component and part untouched.
  schematic::TSchComponent* found = Library->FindComponent(component, hit.SecondaryNo);
  if (found == nullptr) return false;
  CurrentComponentNo = component;
  CurrentComponent = found;
  CurrentPartNo = CurrentComponent->GetCurrentPartNo();
  BindCurrentPart();
  FillPinList();
  return CurrentPart != nullptr;
}

void TImgSymvarFrame::ShowTextBox(const TRect& box) {
  const std::int64_t w = std::llabs(std::int64_t{box.Right} - box.Left);
  const std::int64_t h = std::llabs(std::int64_t{box.Top} - box.Bottom);
  // Four times the text's size is added on each side, so a text 100 wide is shown in a window 900
  // wide, with the text in the middle.
  SetViewWindow(box.Left - 4 * w, box.Top + 4 * h, box.Right + 4 * w, box.Bottom - 4 * h);
  Refresh();
}

void TImgSymvarFrame::ShowFindMatch(std::int32_t index) {
  if (FindResults == nullptr || index < 0 || index >= FindResults->GetCount()) return;
  const schematic::TFoundText& hit = *FindResults->GetItem(index);
  if (!MakeHitCurrent(hit)) return;
  // Hits of kind 46 carry a pin's id and the others a text's id. The branch returns even when the
  // pin is gone, so that its id is never looked up among the texts.
  if (hit.Kind == 46) {
    const schematic::TPin* pin = CurrentPart->FindPin(hit.ObjectId);
    if (pin != nullptr)
      ShowTextBox(hit.WhichText == 2 ? pin->GetNameText().GetBoundRect() : pin->GetDesignatorText().GetBoundRect());
    return;
  }
  if (const schematic::TText* text = CurrentPart->FindText(hit.ObjectId)) ShowTextBox(text->GetBoundRect());
}

void TImgSymvarFrame::CollectReplaceMatches(const std::string& search, const std::string& replacement,
                                            std::int32_t documentIndex, schematic::TFindTextsys* results,
                                            std::uint8_t whole) {
  // Replacing keeps its own search text and result list, so a find in progress is not disturbed.
  ReplaceSearchText = search.substr(0, 255);
  ReplaceText = replacement.substr(0, 255);
  ReplaceResults = results;
  if (CurrentComponent == nullptr || results == nullptr) return;
  // The parts are searched where they are: the part shown, its selection and its
  // pin list stay the user's until a match is shown.
  for (std::int32_t p = 0; p < CurrentComponent->GetPartListCount(); ++p) {
    const schematic::TPart* part = CurrentComponent->GetPart(p);
    if (part == nullptr) continue;
    schematic::TFindTextsys found;
    // Only graphic texts are gathered, not pin names or designators, which is why ShowReplaceMatch
    // looks its hits up with FindText alone.
    part->FindGraphicTexts(ReplaceSearchText, whole, part->GetId(), documentIndex, found);
    for (std::int32_t k = 0; k < found.GetCount(); ++k) {
      schematic::TFoundText hit = *found.GetItem(k);
      hit.ComponentNo = CurrentComponentNo;
      results->Add(&hit);
    }
  }
}

// Returns 0 when the match cannot be shown, and also after a replacement made without asking.
// Otherwise the user's answer comes back, and any answer but Yes returns before the text is
// changed.
std::int16_t TImgSymvarFrame::ShowReplaceMatch(std::int32_t index, std::uint8_t ask) {
  if (ReplaceResults == nullptr || index < 0 || index >= ReplaceResults->GetCount()) return 0;
  const schematic::TFoundText hit = *ReplaceResults->GetItem(index);
  if (!MakeHitCurrent(hit)) return 0;
  schematic::TText* text = CurrentPart->FindText(hit.ObjectId);
  if (text == nullptr) return 0;
  const TRect box = text->GetBoundRect();
  ShowTextBox(box);
  std::int16_t answer = 0;
  if (ask == 1) {
    // The position is worked out after ShowTextBox has moved the view, so the question appears at
    // the text's lower right corner as it now stands on the screen.
    const platform::CanvasPoint at = WorldToDesktop({box.Right, box.Bottom});
    answer = static_cast<std::int16_t>(platform::ShowMessageBoxAt("Replace this occurrence " + ReplaceSearchText + " ?",
                                                                  "", platform::MsgIcon::Information,
                                                                  platform::MsgButtons::YesNoCancelAll, at.X, at.Y));
    ReplaceAnswer = answer;
    if (answer != static_cast<std::int16_t>(platform::MsgResult::Yes)) return answer;
  }
  const std::string replaced = ReplaceOccurrences(text->GetText(), ReplaceSearchText, ReplaceText);
  // A text that no longer contains the search text comes back unchanged; it then gets no undo step
  // and does not mark the library modified.
  if (replaced != text->GetText()) {
    // The text as it was, so that one undo takes the replacement back.
    if (UndoLog != nullptr) UndoLog->RecordBefore(text, 1);
    text->SetText(replaced);
    if (Library != nullptr) Library->SetModified(1);
  }
  Refresh();
  return answer;
}

}  // namespace symvar
