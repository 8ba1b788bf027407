#pragma once
// The snapshot's components: plain components with their designator and comment
// texts and placed pads, component classes and the component system. Class 0 ("All
// Components") owns every component; the other classes refer to components of class 0.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/document/PureBoardParts.h"
#include "board/model/document/PureClassSystem.h"
#include "board/model/shapes/DataPCBText.h"
#include "board/model/tracks/ElecPad.h"
#include "geometry/GeoTypes.h"

namespace board {

class TPurePCBComponent {
 public:
  // The length kept of the short text carried between snapshots.
  static constexpr std::size_t kSpareTextSize = 32;

  TPurePCBComponent() = default;
  TPurePCBComponent(const TPurePCBComponent&) = delete;
  TPurePCBComponent& operator=(const TPurePCBComponent&) = delete;

  std::int32_t GetId() const { return Id; }
  TPoint GetPosition() const { return Position; }
  std::uint8_t GetLocked() const { return Locked; }
  std::uint8_t GetSpareByte1() const { return SpareByte1; }
  std::uint8_t GetSpareByte2() const { return SpareByte2; }
  std::int32_t GetFootprintId() const { return FootprintId; }
  const std::string& GetSpareText() const { return SpareText; }
  std::uint8_t GetSide() const { return Side; }
  std::int32_t GetRotation() const { return Rotation; }
  std::uint8_t GetDesignatorHidden() const { return DesignatorHidden; }
  std::uint8_t GetDesignatorAutoPosition() const { return DesignatorAutoPosition; }
  std::uint8_t GetCommentHidden() const { return CommentHidden; }
  std::uint8_t GetCommentAutoPosition() const { return CommentAutoPosition; }
  // The four further flags, 1..4.
  std::uint8_t GetFlag(std::int32_t which) const;
  std::int32_t GetSpareValue() const { return SpareValue; }
  TDataPCBText& GetDesignator() { return Designator; }
  const TDataPCBText& GetDesignator() const { return Designator; }
  TDataPCBText& GetComment() { return Comment; }
  const TDataPCBText& GetComment() const { return Comment; }

  void SetId(std::int32_t value) { StoreChanged(Id, value); }
  void SetPosition(TPoint value) { StoreChanged(Position, value); }
  void SetLocked(std::uint8_t value) { StoreChanged(Locked, value); }
  void SetSpareByte1(std::uint8_t value) { StoreChanged(SpareByte1, value); }
  void SetSpareByte2(std::uint8_t value) { StoreChanged(SpareByte2, value); }
  void SetFootprintId(std::int32_t value) { StoreChanged(FootprintId, value); }
  // Cut to kSpareTextSize bytes.
  void SetSpareText(std::string_view value);
  void SetSide(std::uint8_t value) { StoreChanged(Side, value); }
  void SetRotation(std::int32_t value) { StoreChanged(Rotation, value); }
  void SetDesignatorHidden(std::uint8_t value) { StoreChanged(DesignatorHidden, value); }
  void SetDesignatorAutoPosition(std::uint8_t value) { StoreChanged(DesignatorAutoPosition, value); }
  void SetCommentHidden(std::uint8_t value) { StoreChanged(CommentHidden, value); }
  void SetCommentAutoPosition(std::uint8_t value) { StoreChanged(CommentAutoPosition, value); }
  // Flags 1..4; nothing for any other number.
  void SetFlag(std::int32_t which, std::uint8_t value);
  void SetSpareValue(std::int32_t value) { StoreChanged(SpareValue, value); }

  std::int32_t GetPadCount() const { return Pads.Count(); }
  TDataElecPad* GetPad(std::int32_t index) const { return Pads.At(index); }
  // A copy of every stored field of the pad, its identifiers unchanged.
  void AddPadCopy(const TDataElecPad* pad);
  void ClearPads() { Pads.Clear(); }
  // Every field of the other, copies of both texts, then a copy of each of its pads.
  void Assign(const TPurePCBComponent* other);
  // The same, but the pads are taken from `other`, which is left without any.
  void TakeFrom(TPurePCBComponent& other);

 private:
  void CopyFieldsFrom(const TPurePCBComponent& other);

  std::int32_t Id = 0;
  TPoint Position{0, 0};
  std::uint8_t Locked = 0;
  std::uint8_t SpareByte1 = 0;  // carried between snapshots only
  std::uint8_t SpareByte2 = 0;
  std::int32_t FootprintId = 0;  // in the board's footprint library
  std::string SpareText;         // carried between snapshots only
  std::uint8_t Side = 1;         // 1 top, 0 bottom
  std::int32_t Rotation = 0;
  std::uint8_t DesignatorHidden = 0;
  std::uint8_t DesignatorAutoPosition = 1;
  std::uint8_t CommentHidden = 0;
  std::uint8_t CommentAutoPosition = 1;
  std::uint8_t Flags[4] = {1, 1, 0, 0};
  std::int32_t SpareValue = 0;  // carried between snapshots only
  TDataPCBText Designator;
  TDataPCBText Comment;
  TOwnedList<TDataElecPad> Pads;
};

class TPurePCBComponentClass : public TPureMemberClass<TPurePCBComponent> {
 public:
  static constexpr const char* kAllName = "All Components";

  explicit TPurePCBComponentClass(std::int32_t id) : TPureMemberClass(id) {}

  std::int32_t GetComponentCount() const { return GetMemberCount(); }
  TPurePCBComponent* GetComponent(std::int32_t index) const { return GetMember(index); }
  void ClearComponents() { ClearMembers(); }
  // Class 0 with flag 1 only: a copy by Assign given the incremented counter as identifier.
  TPurePCBComponent* AddComponentCopy(const TPurePCBComponent* component, std::uint8_t flag);
  // Class 0 only: the same for a component handed over whole (TakeFrom).
  TPurePCBComponent* AdoptComponent(std::unique_ptr<TPurePCBComponent> component);
  // Class 0 only: an empty component with the incremented counter as identifier.
  TPurePCBComponent* NewComponent();
  void AddComponentRef(TPurePCBComponent* component) { AddMemberRef(component); }
  TPurePCBComponent* FindComponentById(std::int32_t id) const;
  // The first whose designator text equals `designator` without regard to letter case.
  TPurePCBComponent* FindComponentByDesignator(std::string_view designator) const;
};

using TPureComponentSystem = TPureClassSystem<TPurePCBComponentClass>;

}  // namespace board
