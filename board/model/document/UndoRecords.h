#pragma once
// The small payload records of the undo log: a compact record of a move, turn,
// flip or one changed value; the state of a placed pad before a property edit;
// the nets a pad left or joined with its per-layer flags; a snapshot of one net;
// a net taken out of a net class; the poured copper of one pour. None refers to
// a live object: each holds the identifiers (net, track, component, pad and
// sequence numbers, pour) by which replay finds the live objects again. Setters
// store a changed value and nothing else.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/model/ModelHelpers.h"
#include "board/model/tracks/RuteFig.h"
#include "geometry/GeoTypes.h"

namespace board {

class TComponentSystem;
class TElecPad;
class TNetClass;
class TNetSystem;
class TPCBComponent;
class TPCBBoardOutLine;
class TPCBDesignRuleSet;
class TSingleNet;
class TSmallCopper;
class TSmartCopper;

// What one move, turn, flip or one-value change needs; which fields a command
// fills is its operation code's (CommandManger.h). All 0 when created.
class TCodeStoreObject {
 public:
  std::int32_t GetObjectID() const { return ObjectID; }
  std::int32_t GetOwnerID() const { return OwnerID; }
  std::int32_t GetNetID() const { return NetID; }
  std::int32_t GetDX() const { return DX; }
  std::int32_t GetDY() const { return DY; }
  std::int32_t GetCenterX() const { return CenterX; }
  std::int32_t GetCenterY() const { return CenterY; }
  TPoint GetCenter() const { return {CenterX, CenterY}; }
  std::int32_t GetValue() const { return Value; }
  std::int32_t GetAngle() const { return Angle; }  // 1/10000 degree
  std::uint8_t GetFlag() const { return Flag; }

  void SetObjectID(std::int32_t v) { StoreChanged(ObjectID, v); }
  void SetOwnerID(std::int32_t v) { StoreChanged(OwnerID, v); }
  void SetNetID(std::int32_t v) { StoreChanged(NetID, v); }
  void SetDX(std::int32_t v) { StoreChanged(DX, v); }
  void SetDY(std::int32_t v) { StoreChanged(DY, v); }
  void SetCenterX(std::int32_t v) { StoreChanged(CenterX, v); }
  void SetCenterY(std::int32_t v) { StoreChanged(CenterY, v); }
  void SetValue(std::int32_t v) { StoreChanged(Value, v); }
  void SetAngle(std::int32_t v) { StoreChanged(Angle, v); }
  void SetFlag(std::uint8_t v) { StoreChanged(Flag, v); }

 private:
  std::int32_t ObjectID = 0;
  std::int32_t OwnerID = 0;  // the owning track or component, 0 none
  std::int32_t NetID = 0;
  std::int32_t DX = 0;
  std::int32_t DY = 0;
  std::int32_t CenterX = 0;
  std::int32_t CenterY = 0;
  std::int32_t Value = 0;
  std::int32_t Angle = 0;
  std::uint8_t Flag = 0;
};

// A placed pad's state before a property edit, kept to put it back when the
// edit is refused. All 0 when created.
class TModifyPadInfo {
 public:
  std::int32_t GetComponentID() const { return ComponentID; }
  std::int32_t GetPadID() const { return PadID; }
  TPoint GetPosition() const { return {PositionX, PositionY}; }
  std::int32_t GetPadStackID() const { return PadStackID; }
  std::int32_t GetNetID() const { return NetID; }

  void SetPadState(std::int32_t componentID, std::int32_t padID, std::int32_t netID, std::int32_t padStackID,
                   TPoint position);
  void SetPosition(TPoint position) { StoreChangedPoint(PositionX, PositionY, position); }
  void SetPadStackID(std::int32_t id) { StoreChanged(PadStackID, id); }

 private:
  std::int32_t ComponentID = 0;
  std::int32_t PadID = 0;
  std::int32_t PositionX = 0;
  std::int32_t PositionY = 0;
  std::int32_t PadStackID = 0;
  std::int32_t NetID = 0;
};

// Which nets a placed pad left or joined, and its 48 per-copper-layer flags.
// All 0 when created.
class TElecPadInfo {
 public:
  std::int32_t GetComponentID() const { return ComponentID; }
  std::int32_t GetPadID() const { return PadID; }
  std::int32_t GetFirstNetID() const { return FirstNetID; }
  std::int32_t GetSecondNetID() const { return SecondNetID; }
  // Layer codes 1..48; 0 outside.
  std::uint8_t GetLayerFlag(std::int32_t layer) const {
    return layer >= 1 && layer <= kPlaneFlagCount ? LayerFlags[static_cast<std::size_t>(layer - 1)] : 0;
  }
  void SetComponentID(std::int32_t v) { StoreChanged(ComponentID, v); }
  void SetPadID(std::int32_t v) { StoreChanged(PadID, v); }
  void SetFirstNetID(std::int32_t v) { StoreChanged(FirstNetID, v); }
  void SetSecondNetID(std::int32_t v) { StoreChanged(SecondNetID, v); }

  // The pad's component and pad numbers, its current net as the first net, the
  // given second net, then its layer flags. Nothing for nil.
  void FillFromPad(const TElecPad* pad, std::int32_t secondNetID);
  void TakeLayerFlags(const TElecPad* pad);
  // Writes the 48 flags back; the pad keeps a flag only where it has a shape of
  // positive size, elsewhere its flag becomes 0.
  void ApplyLayerFlags(TElecPad* pad) const;
  bool HasLayerFlag() const;
  void SetAllLayerFlags(std::uint8_t value) { LayerFlags.fill(value); }
  void CopyLayerFlags(const TElecPadInfo* other) {
    if (other != nullptr) LayerFlags = other->LayerFlags;
  }
  void Assign(const TElecPadInfo* other) {
    if (other != nullptr) *this = *other;
  }

 private:
  std::int32_t ComponentID = 0;
  std::int32_t PadID = 0;
  std::int32_t FirstNetID = 0;
  std::int32_t SecondNetID = 0;
  TPlaneFlags LayerFlags{};  // by copper layer code 1..48
};

// A snapshot of one net: its properties, its counters and a pad record per pad.
// It owns its pad records.
class TStackNet {
 public:
  TStackNet() = default;
  TStackNet(const TStackNet&) = delete;
  TStackNet& operator=(const TStackNet&) = delete;
  ~TStackNet() { ClearPadRecords(); }

  std::int32_t GetNetID() const { return NetID; }
  std::uint32_t GetColor() const { return Color; }
  std::uint8_t GetOwnColor() const { return OwnColor; }
  std::uint8_t GetShow() const { return Show; }
  const std::string& GetName() const { return Name; }
  std::uint8_t GetLocked() const { return Locked; }
  std::int32_t GetLastTrackID() const { return LastTrackID; }
  std::int32_t GetLastLineID() const { return LastLineID; }
  std::int32_t GetLastRectangleID() const { return LastRectangleID; }
  std::int32_t GetLastArcID() const { return LastArcID; }
  std::int32_t GetLastPolygonID() const { return LastPolygonID; }
  std::int32_t GetLastCircleID() const { return LastCircleID; }

  void SetNetID(std::int32_t v) { StoreChanged(NetID, v); }
  void SetColor(std::uint32_t v) { StoreChanged(Color, v); }
  void SetOwnColor(std::uint8_t v) { StoreChanged(OwnColor, v); }
  void SetShow(std::uint8_t v) { StoreChanged(Show, v); }
  void SetLocked(std::uint8_t v) { StoreChanged(Locked, v); }
  void SetName(std::string_view name) {
    if (Name != name) Name = name;
  }
  // The net's six counters: tracks, lines, rectangles, arcs, polygons, circles.
  void SetCounters(std::int32_t track, std::int32_t line, std::int32_t rectangle, std::int32_t arc,
                   std::int32_t polygon, std::int32_t circle);

  // The net's properties and counters, and a pad record (second net 0) for each
  // of its pads in its order; old records go first. Nothing for nil.
  void FillFromNet(const TSingleNet* net);
  // Every field and a copy of each of the other's pad records. Nothing for nil.
  void Assign(const TStackNet* other);
  // Appends a copy; the caller keeps its record. Nothing for nil.
  void AddPadRecord(const TElecPadInfo* record);
  // Nil outside the list.
  TElecPadInfo* GetPadRecord(std::int32_t index) const;
  std::int32_t GetPadRecordCount() const { return static_cast<std::int32_t>(PadRecords.size()); }
  // Frees the records from the last to the first.
  void ClearPadRecords() { FreeEntriesLastToFirst(PadRecords); }

 private:
  std::int32_t NetID = 0;
  std::uint32_t Color = 0;
  std::uint8_t OwnColor = 0;
  std::uint8_t Show = 0;
  std::string Name;
  std::uint8_t Locked = 0;
  std::int32_t LastTrackID = 0;
  std::int32_t LastLineID = 0;
  std::int32_t LastRectangleID = 0;
  std::int32_t LastArcID = 0;
  std::int32_t LastPolygonID = 0;
  std::int32_t LastCircleID = 0;
  std::vector<std::unique_ptr<TElecPadInfo>> PadRecords;
};

// A net taken out of a net class. Both 0 when created.
class TDelNeadleInNetClass {
 public:
  std::int32_t GetNetID() const { return NetID; }
  std::int32_t GetNetClassID() const { return NetClassID; }
  void SetNetID(std::int32_t v) { StoreChanged(NetID, v); }
  void SetNetClassID(std::int32_t v) { StoreChanged(NetClassID, v); }
  void Assign(const TDelNeadleInNetClass* other) {
    if (other != nullptr) *this = *other;
  }

 private:
  std::int32_t NetID = 0;
  std::int32_t NetClassID = 0;
};

// The user classes of nets and of components (every class of each system but
// the first): each class's id, name and its members' ids in list order, and
// each system's class counter; with them the scopes of every rule, which name
// the classes (a scope whose class is gone reaches nothing once the rules are
// bound again, and comes back bound with the classes). A change of the classes is
// recorded as the classes before it; the replay trades them with the board's.
class TUserClasses {
 public:
  struct TClass {
    std::int32_t ID = 0;
    std::string Name;
    std::vector<std::int32_t> Members;  // net or component ids
    bool operator==(const TClass&) const = default;
  };

  // The rules' scopes are kept when a rule set is given.
  void FillFrom(const TNetSystem& nets, const TComponentSystem& components, const TPCBDesignRuleSet* rules = nullptr);
  // The systems' user classes become the recorded ones, each member found by
  // its id in the system's first class (an id no longer there is passed over),
  // and so do the scopes of the rules that are still there by kind, place and
  // name; the record takes what the board held.
  void ExchangeWith(TNetSystem& nets, TComponentSystem& components, TPCBDesignRuleSet* rules = nullptr);
  void Assign(const TUserClasses* other) {
    if (other != nullptr) *this = *other;
  }
  bool operator==(const TUserClasses&) const = default;

 private:
  // One rule's scopes: the rule by its kind, place in its kind's list and
  // name; each scope's kind, name and identifiers.
  struct TScope {
    std::uint8_t Kind = 0;
    std::string Name;
    std::int32_t NetId = 0, NetClassId = 0, ComponentId = 0, CompClassId = 0;
    bool operator==(const TScope&) const = default;
  };
  struct TRuleScopes {
    std::int32_t RuleKind = 0;
    std::int32_t Index = 0;
    std::string RuleName;
    std::vector<TScope> Scopes;
    bool operator==(const TRuleScopes&) const = default;
  };

  std::vector<TClass> NetClasses;
  std::vector<TClass> ComponentClasses;
  std::vector<TRuleScopes> RuleScopes;
  std::int32_t LastNetClassID = 0;
  std::int32_t LastComponentClassID = 0;
};

// A placed component whole with the pad lists and the tracks of the nets it
// touches (code 154: the component took another footprint). The pads of the
// two states are other objects, so the nets name their pads by component and
// pad identifiers and list them again after the exchange, and the tracks,
// copied without their pad links, are linked to the pads again.
class TComponentNetsState {
 public:
  struct TNetState {
    std::int32_t NetID = 0;
    // Component and pad identifiers, in the net's list order.
    std::vector<std::pair<std::int32_t, std::int32_t>> Pads;
    // The net's tracks and stored fields (AssignTracks).
    std::unique_ptr<TSingleNet> Tracks;
  };

  TComponentNetsState();
  ~TComponentNetsState();
  TComponentNetsState(TComponentNetsState&&) noexcept;
  TComponentNetsState& operator=(TComponentNetsState&&) noexcept;

  // "No Net" and the nets of the component's pads, each once.
  static std::vector<std::int32_t> NetsOf(const TPCBComponent& component);
  // The component (a copy in its library, with its id) and the nets of the ids
  // that exist; nil for a nil component.
  static std::unique_ptr<TComponentNetsState> Take(const TPCBComponent* component, const TNetClass& nets,
                                                   const std::vector<std::int32_t>& netIDs);
  // The nets alone, as they are now.
  static std::vector<TNetState> TakeNets(const TNetClass& nets, const std::vector<std::int32_t>& netIDs);

  std::unique_ptr<TPCBComponent> Component;
  std::vector<TNetState> Nets;
};

// The poured copper of one pour (code 155): its pieces and their counter,
// by the pour's id, taken before the pour is filled again; or the pour's fill
// outline alone, taken before it takes another shape. Undo and redo both trade
// the live pour's copper (or fill outline) for the record's.
class TPourFillState {
 public:
  TPourFillState();
  ~TPourFillState();
  TPourFillState(TPourFillState&&) noexcept;
  TPourFillState& operator=(TPourFillState&&) noexcept;

  // Copies of the pour's pieces, each whole (flags, aperture, number, owner
  // and contour); nil for a nil pour.
  static std::unique_ptr<TPourFillState> Take(TSmartCopper* pour);
  // A copy of the pour's fill outline; nil for a nil pour.
  static std::unique_ptr<TPourFillState> TakeFillOutline(TSmartCopper* pour);
  // The pour's pieces and counter (or its fill outline) become the record's, and
  // the record's the pour's.
  void Exchange(TSmartCopper& pour);

  std::int32_t PourID = 0;
  std::int32_t PieceCounter = 0;
  std::vector<std::unique_ptr<TSmallCopper>> Pieces;
  std::unique_ptr<TPCBBoardOutLine> FillOutline;  // nil for a record of the pieces
};

// A pour deleted whole (code 156): the pour itself, with its id and poured
// copper, and its place in the board's list. Undo puts it back there; redo
// takes it out again into the record.
class TPourDeletedState {
 public:
  TPourDeletedState();
  ~TPourDeletedState();
  TPourDeletedState(TPourDeletedState&&) noexcept;
  TPourDeletedState& operator=(TPourDeletedState&&) noexcept;

  std::int32_t PourID = 0;
  std::int32_t Place = -1;
  std::unique_ptr<TSmartCopper> Pour;  // nil while the pour is on the board
};

}  // namespace board
