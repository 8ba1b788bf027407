/*
 * Edits a footprint as a whole or one pad at a time: adds, swaps, moves and turns pads, measures
 * boxes, picks members into a selection set, draws, and reports pads that share a designator. Pad
 * work is done here by walking the inherited pad list, while work on free primitives is handed to
 * the inherited planar system. The stored box is a cached value: MoveBy shifts it and
 * UpdateBoundingBox recomputes it, but turning or editing single pads leaves it alone. A selection
 * set holds references to the picked footprint's own pads, so it must not outlive them.
 */
#include "board/model/footprints/Footprint.h"

#include <list>

#include "geometry/GeoBasic.h"
#include "platform/NumberText.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// The sum is formed in 64 bits and then narrowed, so a result beyond the 32-bit range wraps
// instead of being signed overflow: 2147483647 + 1 becomes -2147483648.
std::int32_t Offset(std::int32_t value, std::int32_t delta) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) + delta);
}

// Widened for the same reason as Offset: the smallest 32-bit value has no positive counterpart and
// comes back as itself.
std::int32_t Negated(std::int32_t value) { return static_cast<std::int32_t>(-static_cast<std::int64_t>(value)); }

// A value in the display unit, rounded to three decimals, in general number form.
// A zero factor leaves the value in coordinate units rather than dividing by it.
std::string UnitValueText(std::int32_t value, std::int32_t unitFactor) {
  if (unitFactor == 0) unitFactor = 1;
  // Scaling by 1000 before rounding keeps three decimals: value 12346 with factor 10000 gives
  // 1234.6, rounded to 1235, shown as 1.235.
  const platform::Extended scaled = static_cast<platform::Extended>(value) / unitFactor * 1000;
  return platform::FloatToStr(static_cast<platform::Extended>(platform::Round(scaled)) / 1000);
}

std::string LocationText(const TPad& pad, std::int32_t unitFactor, std::string_view unitText) {
  std::string text = "(";
  text += UnitValueText(pad.GetLocationX(), unitFactor);
  text += unitText;
  text += ",";
  text += UnitValueText(pad.GetLocationY(), unitFactor);
  text += unitText;
  text += ")";
  return text;
}

// Grows box to cover other as well. The has flag marks whether box holds anything yet; the first
// rectangle is taken as it is, since joining it to a zeroed box would drag the result to the
// origin, for example 100..200 would become 0..200.
void Unite(TRect& box, bool& has, const TRect& other) {
  if (!has) {
    box = other;
    has = true;
    return;
  }
  TRect united{};
  ConnectRect(&united, box.Left, box.Top, box.Right, box.Bottom, other.Left, other.Top, other.Right, other.Bottom, 0);
  box = united;
}

}  // namespace

template <TShapeOwnership Ownership>
TPad* TFootprintOf<Ownership>::AddNewPad()
  requires(kOwnsShapes<Ownership>)
{
  // The referring form's list holds plain pointers and cannot take a unique_ptr, so this branch is
  // compiled for the owning form alone.
  if constexpr (kOwnsShapes<Ownership>) {
    ++this->PadCounter;
    auto pad = std::make_unique<TPad>(&this->PadModuleSystem);
    // The pad stack is created in the table first, because the pad is bound by the id that AddNew
    // returns.
    pad->SetPadStackId(this->PadModuleSystem.AddNew());
    pad->SetId(this->PadCounter);
    this->Pads.push_back(std::move(pad));
    // The list keeps ownership; the returned pointer is good until the pad is removed.
    return this->Pads.back().get();
  } else {
    return nullptr;
  }
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::ReplacePad(TPad* pad) {
  if (pad == nullptr) return;
  TPad* own = this->FindPadById(pad->GetId());
  // Afterwards the passed pad holds the former state, so a second call with the same object brings
  // it back. This is how one stored pad serves both undo and redo.
  if (own != nullptr) own->Exchange(pad);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::MovePadById(std::int32_t id, std::int32_t dx, std::uint8_t reverse, std::int32_t dy) {
  TPad* pad = this->FindPadById(id);
  if (pad == nullptr) return;
  if (reverse == 1) pad->MoveBy(Negated(dx), Negated(dy));
  else pad->MoveBy(dx, dy);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::RotatePadById(std::int32_t id, std::int32_t cx, std::uint8_t reverse, double angle,
                                            std::int32_t cy) {
  TPad* pad = this->FindPadById(id);
  if (pad == nullptr) return;
  TPoint turned{};
  // The pad's centre is what turns; its own orientation is not touched here.
  RotatePoint(&turned, pad->GetLocationX(), pad->GetLocationY(), cx, cy, reverse == 1 ? -angle : angle);
  pad->SetLocation(turned);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::MoveBy(std::int32_t dx, std::int32_t dy) {
  MovePads(dx, dy);
  MovePrimitives(dx, dy);
  // The box is shifted along with its contents, which avoids measuring every member again.
  this->Box = {Offset(this->Box.Left, dx), Offset(this->Box.Top, dy), Offset(this->Box.Right, dx),
               Offset(this->Box.Bottom, dy)};
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::MovePads(std::int32_t dx, std::int32_t dy) {
  for (std::int32_t i = 0; i < this->GetPadCount(); ++i) this->GetPad(i)->MoveBy(dx, dy);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::MovePrimitives(std::int32_t dx, std::int32_t dy) {
  this->Planar.MoveBy(dx, dy);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::RotateBy(std::int32_t cx, std::int32_t cy, double angle) {
  RotatePads(cx, cy, angle);
  // The third argument is the reverse flag; 0 turns by the angle as given, matching what
  // RotatePads does.
  this->Planar.Rotate(cx, cy, 0, angle);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::RotatePads(std::int32_t cx, std::int32_t cy, double angle) {
  for (std::int32_t i = 0; i < this->GetPadCount(); ++i) {
    TPad* pad = this->GetPad(i);
    TPoint turned{};
    RotatePoint(&turned, pad->GetLocationX(), pad->GetLocationY(), cx, cy, angle);
    pad->SetLocation(turned);
  }
}

// The caller's box is written at the first pad that has a box, so it stays untouched when the
// result is false.
template <TShapeOwnership Ownership>
bool TFootprintOf<Ownership>::GetPadsBox(TRect& box) const {
  bool has = false;
  for (std::int32_t i = 0; i < this->GetPadCount(); ++i) {
    TRect padBox{};
    if (this->GetPad(i)->GetBox(0, 0, 0, 0, padBox)) Unite(box, has, padBox);
  }
  return has;
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::UpdateBoundingBox(std::uint8_t includeTexts) {
  TRect box{};
  bool has = false;
  // More objects than texts means there is at least one primitive of another kind: 5 objects with
  // 3 texts pass, 3 objects with 3 texts do not.
  if (this->Planar.GetObjectCount() > this->Planar.GetTextCount()) {
    TRect planarBox{};
    if (this->Planar.GetBoundRect(planarBox, nullptr, nullptr, nullptr, includeTexts)) Unite(box, has, planarBox);
  }
  TRect padsBox{};
  if (GetPadsBox(padsBox)) Unite(box, has, padsBox);
  if (has) this->Box = box;
}

template <TShapeOwnership Ownership>
bool TFootprintOf<Ownership>::GetBox(TRect& box) {
  if (this->GetPadCount() == 0 && this->Planar.GetObjectCount() == 0) return false;
  TRect united{0, 0, 0, 0};
  bool has = false;
  TRect planarBox{};
  if (this->Planar.GetBoundRect(planarBox, nullptr, nullptr, nullptr, 1)) Unite(united, has, planarBox);
  TRect padsBox{};
  if (GetPadsBox(padsBox)) Unite(united, has, padsBox);
  // Here the result depends on having members, not on having found a box: if no member yields one,
  // the caller gets a zero rectangle and true. GetShiftedBox returns false in that case.
  box = united;
  return true;
}

template <TShapeOwnership Ownership>
bool TFootprintOf<Ownership>::GetShiftedBox(std::int32_t dx, std::int32_t dy, std::int32_t padLayer, TRect& box) {
  TRect united{};
  bool has = false;
  TRect planarBox{};
  if (this->Planar.GetBoundRect(planarBox, nullptr, nullptr, nullptr, 1)) Unite(united, has, planarBox);
  for (std::int32_t i = 0; i < this->GetPadCount(); ++i) {
    TRect padBox{};
    // Passing padLayer limits the measured pad shapes to that layer, which is why GetPadsBox,
    // fixed to layer 0, is not used here.
    if (this->GetPad(i)->GetBox(0, padLayer, 0, 0, padBox)) Unite(united, has, padBox);
  }
  if (!has) return false;
  box = {Offset(united.Left, dx), Offset(united.Top, dy), Offset(united.Right, dx), Offset(united.Bottom, dy)};
  return true;
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::PickAtPoint(Selection& selection, std::uint8_t all, std::uint8_t replace,
                                          const TPoint& point, std::int32_t distance) {
  while (selection.GetPadCount() > 0) selection.RemovePadAt(selection.GetPadCount() - 1);
  // Pads picked at the point are gathered here first and then appended to the emptied set, in list
  // order.
  std::vector<TPad*> picked;
  for (std::int32_t i = 0; i < this->GetPadCount(); ++i)
    this->GetPad(i)->SelectAtPoint(all, point, replace, picked, distance, 0);
  for (TPad* pad : picked) selection.AppendPad(pad);
  selection.GetPlanarSystem().ClearLists();
  this->Planar.SelectAt(selection.GetPlanarSystem(), all, point, replace, distance);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::PickInBox(Selection& selection, const TRect& box, std::uint8_t select,
                                        std::uint8_t insideMode) {
  while (selection.GetPadCount() > 0) selection.RemovePadAt(selection.GetPadCount() - 1);
  for (std::int32_t i = 0; i < this->GetPadCount(); ++i) {
    TPad* pad = this->GetPad(i);
    TRect padBox{};
    // A pad without a box is neither inside nor outside: it keeps its flag and is not listed.
    if (!pad->GetBox(0, 0, 0, 0, padBox)) continue;
    const bool inside = IsBoxIncludeAnotherBox(box.Left, box.Top, box.Right, box.Bottom, padBox.Left, padBox.Top,
                                               padBox.Right, padBox.Bottom, 1) == 1;
    // A pad that crosses the edge counts as outside. With a region spanning 0..100, a pad at
    // 90..110 is passed over for insideMode 1 and taken for insideMode 0.
    const bool inRegion = insideMode == 1 ? inside : !inside;
    if (inRegion) {
      pad->SetSelected(select == 1 ? 1 : 0);
      if (select == 1) selection.AppendPad(pad);
      pad->Draw(0, pad->GetSelected(), 0, 1, 0, 0, {0, 0}, 1);
    } else if (pad->GetSelected() == 1 && select == 0) {
      // The set was emptied at the start, so when deselecting, pads that stay selected have to be
      // listed again.
      selection.AppendPad(pad);
      pad->Draw(0, pad->GetSelected(), 0, 1, 0, 0, {0, 0}, 1);
    }
  }
  this->Planar.SelectInRect(selection.GetPlanarSystem(), box, insideMode, select);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::Draw(const TPlanarDrawArgs& args, std::uint8_t noHole, std::uint8_t maskMode) {
  this->Planar.Draw(args);
  // Pads are drawn after the primitives, on the same target.
  DrawPads(args.Shape.CanvasSel, noHole, maskMode);
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::DrawPads(std::uint8_t target, std::uint8_t noHole, std::uint8_t maskMode) const {
  for (std::int32_t i = 0; i < this->GetPadCount(); ++i) {
    const TPad* pad = this->GetPad(i);
    pad->Draw(target, pad->GetSelected(), noHole, 1, maskMode, 0, {0, 0}, 1);
  }
}

template <TShapeOwnership Ownership>
void TFootprintOf<Ownership>::CheckDuplicatePadNames(std::int32_t unitFactor, std::string_view unitText,
                                                     std::vector<std::unique_ptr<TCheckRuleError>>& findings) const {
  if (this->GetPadCount() == 0) return;
  std::list<const TPad*> work;
  for (std::int32_t i = 0; i < this->GetPadCount(); ++i) work.push_back(this->GetPad(i));
  while (!work.empty()) {
    // This points to the pad itself and not to the list node, so it remains valid after pop_front.
    const TPad* first = work.front();
    work.pop_front();
    const std::string firstText =
        "Duplicate Pad Name On Pads Pad Free-" + first->GetDesignator() + LocationText(*first, unitFactor, unitText);
    // Removing a match and scanning again from the start meets the matches in list order.
    for (auto it = work.begin(); it != work.end();) {
      if (!platform::SameText((*it)->GetDesignator(), first->GetDesignator())) {
        ++it;
        continue;
      }
      auto finding = std::make_unique<TCheckRuleError>();
      finding->FootprintName = this->Name;
      finding->Message =
          firstText + "And Pad Free-" + (*it)->GetDesignator() + LocationText(**it, unitFactor, unitText);
      findings.push_back(std::move(finding));
      // A reported pad leaves the work list and does not start a round of its own: three pads
      // named "1" give two findings, first with second and first with third.
      it = work.erase(it);
    }
  }
}

// The member definitions live in this source file and the header declares both forms extern, so
// other sources link against these two instantiations.
template class TFootprintOf<TShapeOwnership::Owns>;
template class TFootprintOf<TShapeOwnership::Refers>;

}  // namespace board
