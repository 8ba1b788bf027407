/*
 * Copies, hands over and looks up plain components. Assign duplicates the fields, both texts and
 * each pad, while TakeFrom copies the fields but moves the pads; both go through CopyFieldsFrom.
 * The class methods pass a finished component to AddOwned, which replaces the identifier it
 * arrived with by the next value of the class counter.
 */
#include "board/model/document/PureComponentSystem.h"

#include "platform/Texts.h"

namespace board {

std::uint8_t TPurePCBComponent::GetFlag(std::int32_t which) const {
  // Callers count from 1 and the array from 0: flag 3 reads Flags[2], while 0 or 5 gives 0.
  return which >= 1 && which <= 4 ? Flags[which - 1] : 0;
}

void TPurePCBComponent::SetFlag(std::int32_t which, std::uint8_t value) {
  if (which >= 1 && which <= 4) Flags[which - 1] = value;
}

void TPurePCBComponent::SetSpareText(std::string_view value) {
  SpareText = platform::CutShortText(value, kSpareTextSize);
}

void TPurePCBComponent::AddPadCopy(const TDataElecPad* pad) {
  if (pad == nullptr) return;
  auto copy = std::make_unique<TDataElecPad>();
  copy->Assign(pad);
  Pads.Add(std::move(copy));
}

void TPurePCBComponent::Assign(const TPurePCBComponent* other) {
  // Assigning to itself must stop here, because Pads.Clear would free the pads about to be copied.
  if (other == nullptr || other == this) return;
  CopyFieldsFrom(*other);
  Pads.Clear();
  Pads.Reserve(static_cast<std::size_t>(other->Pads.Count()));
  for (std::int32_t i = 0; i < other->Pads.Count(); ++i) AddPadCopy(other->Pads.At(i));
}

void TPurePCBComponent::TakeFrom(TPurePCBComponent& other) {
  if (&other == this) return;
  CopyFieldsFrom(other);
  // Emptied before the swap so that the other receives an empty list and not this component's old
  // pads.
  Pads.Clear();
  Pads.Swap(other.Pads);
}

void TPurePCBComponent::CopyFieldsFrom(const TPurePCBComponent& source) {
  const TPurePCBComponent* other = &source;
  Id = other->Id;
  Position = other->Position;
  Locked = other->Locked;
  SpareByte1 = other->SpareByte1;
  SpareByte2 = other->SpareByte2;
  FootprintId = other->FootprintId;
  SpareText = other->SpareText;
  Side = other->Side;
  Rotation = other->Rotation;
  DesignatorHidden = other->DesignatorHidden;
  DesignatorAutoPosition = other->DesignatorAutoPosition;
  CommentHidden = other->CommentHidden;
  CommentAutoPosition = other->CommentAutoPosition;
  for (int i = 0; i < 4; ++i) Flags[i] = other->Flags[i];
  SpareValue = other->SpareValue;
  Designator.AssignData(&other->Designator);
  Comment.AssignData(&other->Comment);
}

TPurePCBComponent* TPurePCBComponentClass::AddComponentCopy(const TPurePCBComponent* component, std::uint8_t flag) {
  // Any flag but 1 stops here. In a class other than 0 the copy is still built, then freed when
  // AddOwned refuses it.
  if (component == nullptr || flag != 1) return nullptr;
  auto copy = std::make_unique<TPurePCBComponent>();
  copy->Assign(component);
  return AddOwned(std::move(copy), [](TPurePCBComponent& c, std::int32_t id) { c.SetId(id); });
}

// Ownership passes in whatever the outcome: outside class 0 the component is destroyed and nil
// returned. The first one in a fresh class 0 gets identifier 0, as the counter starts at -1.
TPurePCBComponent* TPurePCBComponentClass::AdoptComponent(std::unique_ptr<TPurePCBComponent> component) {
  return AddOwned(std::move(component), [](TPurePCBComponent& c, std::int32_t id) { c.SetId(id); });
}

TPurePCBComponent* TPurePCBComponentClass::NewComponent() {
  return AddOwned(std::make_unique<TPurePCBComponent>(), [](TPurePCBComponent& c, std::int32_t id) { c.SetId(id); });
}

TPurePCBComponent* TPurePCBComponentClass::FindComponentById(std::int32_t id) const {
  for (std::int32_t i = 0; i < GetMemberCount(); ++i)
    if (GetMember(i)->GetId() == id) return GetMember(i);
  return nullptr;
}

TPurePCBComponent* TPurePCBComponentClass::FindComponentByDesignator(std::string_view designator) const {
  for (std::int32_t i = 0; i < GetMemberCount(); ++i)
    if (platform::SameText(GetMember(i)->GetDesignator().GetText(), designator)) return GetMember(i);
  return nullptr;
}

}  // namespace board
