/*
 * Ties a pad to one entry of a pad-stack table and passes reads, edits, drawing and box requests
 * on to it. PadStackId is the stored number and PadStack the entry found for it; SetPadStackId
 * sets both together. Stack values are edited through ChangeStack, where EditMode decides whether
 * the shared entry changes, the user is asked first, or nothing happens. Drawing takes its canvas,
 * view, layer stack and draw mode from the global DrawingContext, so that has to be set up
 * beforehand.
 */
#include "board/model/pads/Pad.h"

#include <cstdlib>

#include "board/model/display/DrawingLayer.h"
#include "board/model/display/LayerStack.h"
#include "board/model/pads/PadModuleSystem.h"
#include "board/model/shapes/PCBText.h"
#include "board/model/display/PCBView.h"
#include "geometry/GeoBasic.h"
#include "platform/MessageBox.h"
#include "platform/Numerics.h"

namespace board {

namespace {

// Adds in 64 bits, because signed overflow in 32 bits is undefined, and then keeps the low 32
// bits: 2147483647 + 1 gives -2147483648.
std::int32_t AddWrapped(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) + b);
}

}  // namespace

TPad::TPad(TPadModuleSystem* table) : PadStackTable(table) {}

// The id is stored even when no entry is found. PadStack is then nil and GetPadStackId gives 0,
// while GetStoredPadStackId still gives the number.
void TPad::SetPadStackId(std::int32_t id) {
  PadStackId = id;
  PadStack = PadStackTable != nullptr ? PadStackTable->FindById(id) : nullptr;
}

TPadModule* TPad::GetPadModule() const { return PadStackTable != nullptr ? PadStack : nullptr; }

std::int32_t TPad::GetPadStackId() const { return PadStack != nullptr ? PadStack->GetId() : 0; }

TPan* TPad::GetLayerPan(std::int32_t layer, std::uint8_t asIs) const {
  return PadStack != nullptr ? PadStack->GetLayerPan(layer, asIs) : nullptr;
}

TPan* TPad::GetLayerPan(std::int32_t layer, std::uint8_t asIs, const TLayerStack* stack) const {
  return PadStack != nullptr ? PadStack->GetLayerPan(layer, asIs, stack) : nullptr;
}

// Writes a getter that forwards to the TPadModule getter of the same name, so Type and Name have
// to fit a member there. An unbound pad reads as 0, which a caller cannot tell from a stored 0;
// GetPadModule shows the difference.
#define PAD_STACK_GETTER(Type, Name)                         \
  Type TPad::Name() const {                                  \
    const TPadModule* stack = GetPadModule();                \
    return stack != nullptr ? stack->Name() : Type{0};       \
  }
PAD_STACK_GETTER(std::int32_t, GetRotation)
PAD_STACK_GETTER(std::int32_t, GetSolderMaskExpansion)
PAD_STACK_GETTER(std::int32_t, GetPasteMaskExpansion)
PAD_STACK_GETTER(std::uint8_t, GetTestpointTop)
PAD_STACK_GETTER(std::uint8_t, GetTestpointBottom)
PAD_STACK_GETTER(std::uint8_t, GetPlated)
PAD_STACK_GETTER(std::uint8_t, GetIsSMD)
PAD_STACK_GETTER(std::int32_t, GetHoleSize)
PAD_STACK_GETTER(std::int32_t, GetHoleYSize)
PAD_STACK_GETTER(std::int32_t, GetHoleRotation)
PAD_STACK_GETTER(std::uint8_t, GetHoleShape)
PAD_STACK_GETTER(std::int32_t, GetOffsetX)
PAD_STACK_GETTER(std::int32_t, GetOffsetY)
PAD_STACK_GETTER(std::uint8_t, GetStackMode)
#undef PAD_STACK_GETTER

void TPad::Ask() {
  const platform::MsgResult answer = platform::ShowMessageBox(kAskText, {}, platform::MsgIcon::Information,
                                                              platform::MsgButtons::YesNoCancel);
  if (answer == platform::MsgResult::Cancel) {
    // The mode stays at pemIgnore after Cancel, so further edits through ChangeStack are dropped
    // without a question until the mode is set anew.
    EditMode = pemIgnore;
    return;
  }
  // Set for No as well: the pad then has its own entry, so this edit and later ones can write to
  // it directly.
  EditMode = pemShared;
  if (answer == platform::MsgResult::Yes) return;
  // No (or anything else): this pad takes a pad stack of its own, a copy of the shared one.
  if (PadStackTable == nullptr || PadStack == nullptr) return;
  // The old entry is read after AddNew, so this relies on the table keeping its entries at their
  // addresses when it grows. Binding comes last, or the new entry would be copied onto itself. If
  // the pad used stack 3 and AddNew gives 8, entry 8 takes the values of 3, the pad moves to 8,
  // and 3 stays for the other pads.
  const std::int32_t id = PadStackTable->AddNew();
  PadStackTable->FindById(id)->CopyFrom(PadStack);
  SetPadStackId(id);
}

template <class Value>
void TPad::ChangeStack(Value value, Value (TPadModule::*get)() const, void (TPadModule::*set)(Value)) {
  // Compared before asking, so setting the value already present never brings up the question.
  if (PadStackTable == nullptr || PadStack == nullptr || (PadStack->*get)() == value) return;
  if (EditMode == pemAsk) Ask();
  // The mode and PadStack are read again because Ask may have changed both: after No the write
  // goes to the new entry, after Cancel there is none. In the shared case the change shows on
  // every pad bound to this entry.
  if ((EditMode == pemShared || EditMode == pemDirect) && PadStack != nullptr) (PadStack->*set)(value);
}

// This setter and those below pair the getter used for the comparison with the setter used for the
// write. Both have to belong to the same value, or real changes would be skipped.
void TPad::SetSolderMaskExpansion(std::int32_t value) {
  ChangeStack<std::int32_t>(value, &TPadModule::GetSolderMaskExpansion, &TPadModule::SetSolderMaskExpansion);
}
void TPad::SetPasteMaskExpansion(std::int32_t value) {
  ChangeStack<std::int32_t>(value, &TPadModule::GetPasteMaskExpansion, &TPadModule::SetPasteMaskExpansion);
}
void TPad::SetTestpointTop(std::uint8_t value) {
  ChangeStack<std::uint8_t>(value, &TPadModule::GetTestpointTop, &TPadModule::SetTestpointTop);
}
void TPad::SetTestpointBottom(std::uint8_t value) {
  ChangeStack<std::uint8_t>(value, &TPadModule::GetTestpointBottom, &TPadModule::SetTestpointBottom);
}
void TPad::SetPlated(std::uint8_t value) {
  ChangeStack<std::uint8_t>(value, &TPadModule::GetPlated, &TPadModule::SetPlated);
}
void TPad::SetSMD(std::uint8_t value) {
  ChangeStack<std::uint8_t>(value, &TPadModule::GetIsSMD, &TPadModule::SetSMD);
}
void TPad::SetRotation(std::int32_t value) {
  ChangeStack<std::int32_t>(value, &TPadModule::GetRotation, &TPadModule::SetRotation);
}
void TPad::SetHoleYSize(std::int32_t value) {
  ChangeStack<std::int32_t>(value, &TPadModule::GetHoleYSize, &TPadModule::SetHoleYSize);
}
void TPad::SetHoleSize(std::int32_t value) {
  ChangeStack<std::int32_t>(value, &TPadModule::GetHoleSize, &TPadModule::SetHoleSize);
}

void TPad::SetStackMode(std::uint8_t mode) {
  // Unlike the setters above, this never asks: in any mode but pemDirect the call does nothing.
  if (EditMode != pemDirect || PadStackTable == nullptr || PadStack == nullptr) return;
  if (PadStack->GetStackMode() != mode) PadStack->SetStackMode(mode);
}

void TPad::Assign(const TPad* source) {
  if (source == nullptr || source == this) return;
  // This also brings over the source's pad-stack id, which counts in the source's table.
  // SetPadStackId below replaces it with an id of this pad's table; without a table the source's
  // number stays.
  TBasePad::Assign(source);
  if (PadStackTable == nullptr) {
    PadStack = nullptr;
    return;
  }
  const TPadModule* sourceStack =
      source->PadStackTable != nullptr ? source->PadStackTable->FindById(source->PadStackId) : nullptr;
  // The same number can mean different stacks in two tables, so the stack is matched by FindOrAdd
  // and not by id: stack 3 of the source may become 7 here. A source without a stack gives this
  // pad a new entry.
  const std::int32_t id = sourceStack != nullptr ? PadStackTable->FindOrAdd(sourceStack) : PadStackTable->AddNew();
  SetPadStackId(id);
}

bool TPad::IsSamePad(const TPad* other) const {
  if (other == nullptr) return false;
  // Both axes have to differ by less than kSamePadDistance; a difference equal to it already
  // separates the pads. The subtraction is done in 64 bits, since -2000000000 and 2000000000 lie
  // 4000000000 apart. Number and designator play no part.
  if (std::llabs(static_cast<std::int64_t>(LocationX) - other->LocationX) >= kSamePadDistance ||
      std::llabs(static_cast<std::int64_t>(LocationY) - other->LocationY) >= kSamePadDistance)
    return false;
  if (PadStackTable == nullptr || PadStack == nullptr || other->PadStackTable == nullptr ||
      other->PadStack == nullptr)
    return false;
  return TPadModuleSystem::IsSameStack(PadStack, other->PadStack);
}

void TPad::MergeDuplicateStack(std::uint8_t renumber) {
  if (PadStackTable == nullptr || PadStack == nullptr) return;
  // Starts from the bound entry's own id, as the stored one may be out of date after a
  // renumbering. The pad is bound again after the merge instead of keeping its old pointer into
  // the table.
  std::int32_t id = PadStack->GetId();
  PadStackTable->MergeDuplicate(id, renumber);
  SetPadStackId(id);
}

void TPad::MoveBy(std::int32_t dx, std::int32_t dy) {
  LocationX = AddWrapped(LocationX, dx);
  LocationY = AddWrapped(LocationY, dy);
}

namespace {

// Without a draw mode pads count as visible, so the stack is still drawn; DrawDesignator, in
// contrast, draws nothing then.
bool PadsHidden() {
  const TPCBDrawMode* mode = DrawingContext.CurrentDrawMode;
  return mode != nullptr && mode->GetPadsMode() == dmHidden;
}

}  // namespace

// With relative 1 the location is the footprint's origin, and the pad adds its own location and
// uses its own selection flag: origin (1000000, 0) and pad (500000, 250000) draw at (1500000,
// 250000). Otherwise the caller's location and flag are used as they are.
void TPad::Draw(std::uint8_t target, std::uint8_t selected, std::uint8_t noHole, std::uint8_t relative,
                std::uint8_t maskMode, std::int32_t rotation, TPoint location, std::uint8_t asIs) const {
  if (PadStack != nullptr && !PadsHidden()) {
    TPadStackDrawArgs args;
    args.Target = target;
    args.Selected = relative == 1 ? Selected : selected;
    args.NoHole = noHole;
    args.UseOwnRotation = relative;
    args.MaskMode = maskMode;
    args.Rotation = rotation;
    args.Location = relative == 1 ? TPoint{AddWrapped(location.X, LocationX), AddWrapped(location.Y, LocationY)}
                                  : location;
    args.AsIs = asIs;
    PadStack->Draw(args);
  }
  // Stands outside the test above because DrawDesignator checks for hidden pads and a missing
  // stack itself. A maskMode other than 0 limits the designator to pads with a shape on the
  // current layer.
  if (relative == 1) DrawDesignator(target, asIs, maskMode);
}

bool TPad::DrawOnLayer(std::uint8_t target, std::int32_t layer, TColorValue colour, std::int32_t rotation,
                       TPoint location, std::uint8_t asIs) const {
  // False also stands for hidden pads and an unbound pad. The location below is used as given,
  // without adding the pad's own.
  if (PadStack == nullptr || PadsHidden()) return false;
  TPadStackDrawArgs args;
  args.Target = target;
  args.Rotation = rotation;
  args.Location = location;
  args.AsIs = asIs;
  return PadStack->DrawShapeOnLayer(args, layer, colour);
}

void TPad::DrawWithExpansions(std::uint8_t target, std::uint8_t selected, std::uint8_t noHole,
                              std::uint8_t relative, std::int32_t rotation, TPoint location, std::uint8_t asIs,
                              std::int32_t pasteValue, std::int32_t solderValue, std::uint8_t usePaste,
                              std::uint8_t useSolder) const {
  if (PadStack != nullptr && !PadsHidden()) {
    TPadStackDrawArgs args;
    args.Target = target;
    args.Selected = relative == 1 ? Selected : selected;
    args.NoHole = noHole;
    args.UseOwnRotation = relative;
    args.Rotation = rotation;
    args.Location = relative == 1 ? TPoint{AddWrapped(location.X, LocationX), AddWrapped(location.Y, LocationY)}
                                  : location;
    args.AsIs = asIs;
    PadStack->DrawWithExpansions(args, pasteValue, solderValue, usePaste, useSolder);
  }
  // The check is 0 here, so the designator appears whether or not the pad has a shape on the
  // current layer.
  if (relative == 1) DrawDesignator(target, 0, 0);
}

void TPad::DrawDesignator(std::uint8_t target, std::uint8_t asIs, std::uint8_t check) const {
  const TDrawingContext& dc = DrawingContext;
  const TPCBDrawMode* mode = dc.CurrentDrawMode;
  if (mode == nullptr || mode->GetDisplayPadsNumber() != 1 || mode->GetPadsMode() == dmHidden) return;
  if (PadStack == nullptr) return;
  const std::int32_t currentLayer =
      dc.CurrentLayerStack != nullptr ? dc.CurrentLayerStack->GetCurrentLayerCode() : 0;
  if (check != 0 && (dc.CurrentLayerStack == nullptr || PadStack->GetLayerPan(currentLayer, asIs) == nullptr))
    return;

  TPCBText text;
  text.SetText(Designator);
  text.SetHeight(mode->GetLabelTextHeight());
  text.SetLayer(currentLayer);
  std::int32_t x = LocationX;
  std::int32_t y = LocationY;
  // Text can only be measured with a canvas and a view; without them it starts at the pad's
  // location instead of being centred on it. A text box 400 wide and 100 high moves x by -200 and
  // y by +50.
  if (dc.WindowCanvas != nullptr && dc.CurrentView != nullptr) {
    text.Measure(*dc.WindowCanvas, *dc.CurrentView);
    x = AddWrapped(x, -platform::Half(text.GetBoxWidth()));
    y = AddWrapped(y, platform::Half(text.GetBoxHeight()));
  }
  text.SetLocation({AddWrapped(x, PadStack->GetOffsetX()), AddWrapped(y, PadStack->GetOffsetY())});
  text.UpdateOutline(nullptr, nullptr, 0, 0);
  TShapeDrawArgs args;
  args.CanvasSel = target;
  args.AltColour = RGB(255, 255, 255);
  args.UseAlt = 1;
  text.Draw(args);
}

void TPad::DrawHoleOnCanvas(std::int32_t x, std::int32_t y, std::int32_t rotation) const {
  if (PadStackTable == nullptr || PadStack == nullptr) return;
  PadStack->DrawHoleAt({x, y}, rotation);
}

bool TPad::GetBox(std::int32_t clearance, std::int32_t layer, std::int32_t x, std::int32_t y, TRect& box) const {
  // An unbound pad has no box, and the caller's rectangle is left as it was, so the result has to
  // be tested before the box is used.
  if (PadStack == nullptr) return false;
  return PadStack->GetBox(clearance, layer, 1, {AddWrapped(x, LocationX), AddWrapped(y, LocationY)}, box);
}

void TPad::ShareTable(const TPad* source) {
  // Only the table changes; PadStack still points to the entry found before, so the caller has to
  // bind again with SetPadStackId or Assign.
  if (source != nullptr) PadStackTable = source->PadStackTable;
}

void TPad::Exchange(TPad* other) {
  if (other == nullptr || other == this) return;
  TBasePad temp;
  temp.Assign(this);
  // The base Assign is named outright because TPad::Assign would match stacks between tables and
  // might add entries.
  TBasePad::Assign(other);
  other->TBasePad::Assign(&temp);
  // The exchanged ids are looked up again in each pad's own table, which does not change sides.
  // The two pads therefore need a common table for an id to mean the same stack on both.
  if (PadStackTable != nullptr) SetPadStackId(PadStackId);
  if (other->PadStackTable != nullptr) other->SetPadStackId(other->PadStackId);
}

void TPad::RefreshScreenArea(std::int32_t clientHeight, std::int32_t x, std::int32_t y) const {
  TRect box{};
  if (!GetBox(0, 0, x, y, box)) return;
  const TDrawingContext& dc = DrawingContext;
  CopyScreenArea(box, clientHeight, dc.CurrentView, dc.WindowCanvas, dc.BufferCanvas);
}

// Updates the selection flag and appends the pad to the list when it ends up selected. The box is
// taken at origin (0, 0), so the point has to be relative to the footprint. The list is never
// emptied here; a caller that reuses it without clearing gets selected pads twice.
void TPad::SelectAtPoint(std::uint8_t select, const TPoint& point, std::uint8_t single,
                         std::vector<TPad*>& selection, std::int32_t clearance, std::int32_t /*clientHeight*/) {
  TRect box{};
  if (!GetBox(clearance, 0, 0, 0, box)) return;
  // With select 1 the point is not looked at: single 1 clears the pad, any other value selects it.
  if (select == 1) {
    if (single == 1) {
      Selected = 0;
    } else {
      Selected = 1;
      selection.push_back(this);
    }
  } else {
    const bool hit = IsPointInRect(point.X, point.Y, box.Left, box.Top, box.Right, box.Bottom, 0) == 1;
    if (hit) {
      // Single 1 keeps a hit pad selected; otherwise hitting a selected pad again clears it and
      // leaves it out of the list.
      if (single == 1 || Selected == 0) {
        Selected = 1;
        selection.push_back(this);
      } else {
        Selected = 0;
      }
    } else if (Selected == 1) {
      // A selected pad that was missed is cleared by a single selection, but otherwise joins the
      // list, which then holds earlier selections along with the new one.
      if (single == 1) Selected = 0;
      else selection.push_back(this);
    }
  }
  // Drawn after the flag is settled, and for cleared pads too, so the picture follows the change
  // in both directions.
  Draw(0, Selected, 0, 1, 0, 0, {0, 0}, 1);
}

}  // namespace board
