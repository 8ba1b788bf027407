/*
 * Keeps a placed component's pads, texts, outline and box in step with its footprint and its
 * position, rotation and side. SetFootprintID finds the footprint in Library and builds or rebinds
 * the pads, so Library has to be set before it. The component owns its pads, but each is bound to
 * a pad belonging to the footprint. Pads, texts and outline hold board coordinates, so a move or
 * turn is applied to each of them, and UpdateBox then derives the box from the outline. Rule links
 * are kept apart from this and are filled by LinkRule.
 */
#include "board/model/components/PCBComponent.h"

#include <algorithm>
#include <cctype>

#include "board/model/display/DrawingLayer.h"
#include "board/model/footprints/FotrelDatabase.h"
#include "board/model/pads/Pad.h"
#include "board/model/pads/PadModule.h"
#include "board/model/rules/MaskRules.h"
#include "board/model/shapes/DFont.h"
#include "board/model/shapes/PCBPlanarSystem.h"
#include "board/model/rules/PCBDesignRuleSet.h"
#include "board/model/rules/RuteObject.h"
#include "board/model/tracks/TrackGeometry.h"
#include "geometry/GeoBasic.h"
#include "platform/Numerics.h"
#include "platform/Texts.h"

namespace board {

namespace {

// 360 degrees: Rotation counts ten-thousandths of a degree and is divided by 10000 wherever an
// angle in degrees is needed.
constexpr std::int32_t kComponentFullTurn = 3600000;

// Brings an angle into 0 to 3599999: 3700000 becomes 100000 and -900000 becomes 2700000. The
// 64-bit argument lets callers add two 32-bit angles without overflow.
std::int32_t ReduceTurn(std::int64_t angle) {
  while (angle >= kComponentFullTurn) angle -= kComponentFullTurn;
  while (angle < 0) angle += kComponentFullTurn;
  return static_cast<std::int32_t>(angle);
}

// Mirrored about the vertical line through x = axis.
TPoint MirrorX(TPoint p, std::int32_t axis) {
  // Computed in 64 bits because twice the axis may not fit in 32. With the axis at 100, x = 130
  // goes to 70.
  return {platform::ClampToInt32(2 * static_cast<std::int64_t>(axis) - p.X), p.Y};
}

}  // namespace

// ---- life and copying ----

TBasePCBComponent::TBasePCBComponent()
    : Designator(std::make_unique<TPCBText>()), Comment(std::make_unique<TPCBText>()) {}

TBasePCBComponent::~TBasePCBComponent() { Clear(); }

// Library, Footprint, the texts, Outline and Box are not reset; Assign relies on Library staying.
// The pads are destroyed, so pointers to them end here.
void TBasePCBComponent::Clear() {
  FreePads();
  ID = 0;
  Selected = 0;
  Side = 1;
  Rotation = 0;
  Position = {0, 0};
  Locked = 0;
  DesignatorHidden = 0;
  CommentHidden = 0;
  DesignatorAutoPosition = 1;
  CommentAutoPosition = 1;
  ExtraFlag1 = ExtraFlag2 = ExtraFlag3 = 1;
  PadLayerFlag = 0;
  MatchedID = 0;
}

// The link holds copies of the owner's id and position, which is why SetID, MoveBy and Rotate
// write them again.
void TBasePCBComponent::OwnTexts(std::int32_t id, TPoint linkPoint) {
  for (TPCBText* text : {Designator.get(), Comment.get()}) {
    text->SetIsLinked(1);
    text->SetLinkID(id);
    text->SetLinkExtra(kComponentTextOwner);
    text->SetLinkPoint(linkPoint);
  }
}

void TBasePCBComponent::Assign(const TBasePCBComponent* source, std::uint8_t keepFootprint,
                               std::int32_t footprintID) {
  // Copying from itself has to stop here, as Clear would wipe the source first.
  if (source == nullptr || source == this) return;
  Clear();
  ID = source->ID;
  // A library already set is kept, and the footprint id is then looked up in that one, not in the
  // source's.
  if (Library == nullptr) Library = source->Library;
  CommentAutoPosition = source->CommentAutoPosition;
  DesignatorAutoPosition = source->DesignatorAutoPosition;
  DesignatorHidden = source->DesignatorHidden;
  CommentHidden = source->CommentHidden;
  ExtraFlag1 = source->ExtraFlag1;
  ExtraFlag2 = source->ExtraFlag2;
  ExtraFlag3 = source->ExtraFlag3;
  PadLayerFlag = source->PadLayerFlag;
  Locked = source->Locked;
  Designator->Assign(source->Designator.get());
  Comment->Assign(source->Comment.get());
  Position = source->Position;
  Rotation = source->Rotation;
  MatchedID = source->MatchedID;
  // Follows the texts' Assign, so that both end up linked to this component whatever the copy
  // brought along.
  OwnTexts(source->ID, source->Position);
  // Set directly, not through SetSide, which would flip the texts just copied. Position, Rotation
  // and Side must all be in place before SetFootprintID, since the new pads are placed from them.
  Side = source->Side;
  SetFootprintID(keepFootprint == 1 ? source->GetFootprintID() : footprintID);
  // The pads just made carry the footprint's data; this lays the source's own pad data over them,
  // matched by name. A source pad whose name is not in the chosen footprint is dropped.
  for (std::int32_t id = 1; id <= source->GetPadCount(); ++id)
    if (const TElecPad* pad = source->FindPadByID(id)) CopyPadData(pad);
  Outline.Assign(&source->Outline);
  UpdateBox();
}

// Pads and texts each store the owner's id, so a new one has to reach them all.
void TBasePCBComponent::SetID(std::int32_t id) {
  StoreChanged(ID, id);
  for (auto& pad : Pads) pad->SetComponentID(id);
  Designator->SetLinkID(id);
  Comment->SetLinkID(id);
}

void TBasePCBComponent::SetSide(std::uint8_t side) {
  // The flips below are relative to the present state, so repeating the same side must not run
  // them again.
  if (side == Side) return;
  Side = side;
  for (auto& pad : Pads) pad->SetSide(side, Position);
  Outline.Flip(Position);
  Designator->Flip(Position);
  Comment->Flip(Position);
}

// ---- footprint and pads ----

std::int32_t TBasePCBComponent::GetFootprintID() const { return Footprint != nullptr ? Footprint->GetId() : 0; }

// Does nothing without a library. An id that is not found leaves Footprint null and the existing
// pads in place.
void TBasePCBComponent::SetFootprintID(std::int32_t id) {
  if (Library == nullptr) return;
  Footprint = Library->FindFootprintByID(id);
  if (Footprint != nullptr) CreateOrUpdatePads();
}

std::string TBasePCBComponent::GetFootprintName() const {
  return Footprint != nullptr ? platform::CutShortText(Footprint->GetName(), 32) : std::string();
}

std::int32_t TBasePCBComponent::GetFootprintPadCount() const {
  return Footprint != nullptr && Footprint->GetId() > 0 ? Footprint->GetPadCount() : 0;
}

void TBasePCBComponent::CreateOrUpdatePads() {
  if (Footprint == nullptr) return;
  // Decided once before the loop: the first pad added makes the list non-empty, and a test inside
  // would send the remaining footprint pads to the update path. When pads exist already, footprint
  // pads with new names are not added.
  const bool fresh = Pads.empty();
  for (std::int32_t i = 0; i < Footprint->GetPadCount(); ++i) {
    TPad* footprintPad = Footprint->GetPad(i);
    fresh ? AddPadFromFootprintPad(footprintPad) : UpdatePadsFromFootprintPad(footprintPad);
  }
}

TPoint TBasePCBComponent::PlacePadPoint(const TPad& footprintPad) const {
  TPoint p{platform::ClampToInt32(static_cast<std::int64_t>(Position.X) + footprintPad.GetLocationX()),
           platform::ClampToInt32(static_cast<std::int64_t>(Position.Y) + footprintPad.GetLocationY())};
  if (Rotation != 0) RotatePoint(&p, p.X, p.Y, Position.X, Position.Y, Rotation / 10000.0);
  return p;
}

void TBasePCBComponent::AddPadFromFootprintPad(TPad* footprintPad) {
  if (footprintPad == nullptr) return;
  auto pad = std::make_unique<TElecPad>();
  pad->BindPad(footprintPad);
  pad->SetPosition(PlacePadPoint(*footprintPad));
  pad->SetRotation(ReduceTurn(static_cast<std::int64_t>(footprintPad->GetRotation()) + Rotation));
  // Comes after the position and rotation, with the component's position as the point to flip
  // about.
  pad->SetSide(Side, Position);
  pad->SetPadID(footprintPad->GetId());
  pad->SetComponentID(ID);
  Pads.push_back(std::move(pad));
}

// Finds the pads by name and rebinds them to the given footprint pad, leaving their ids and nets
// unset here. This is what lets existing pad objects survive a change of footprint.
void TBasePCBComponent::UpdatePadsFromFootprintPad(TPad* footprintPad) {
  if (footprintPad == nullptr) return;
  for (auto& pad : Pads) {
    if (!platform::SameText(pad->GetName(), footprintPad->GetDesignator())) continue;
    pad->BindPad(footprintPad);
    TPoint p = PlacePadPoint(*footprintPad);
    // The pad is already on side 0, so setting the side would not mirror it; the fresh point is
    // mirrored by hand. With Position.X 1000, 1100 becomes 900.
    if (pad->GetSide() == 0) p = MirrorX(p, Position.X);
    pad->SetPosition(p);
    pad->SetRotation(ReduceTurn(static_cast<std::int64_t>(footprintPad->GetRotation()) + Rotation));
  }
}

TElecPad* TBasePCBComponent::GetPad(std::int32_t index) const {
  return index >= 0 && index < GetPadCount() ? Pads[static_cast<std::size_t>(index)].get() : nullptr;
}

TElecPad* TBasePCBComponent::FindPadByID(std::int32_t id) const {
  for (const auto& pad : Pads)
    if (pad->GetPadID() == id) return pad.get();
  return nullptr;
}

TElecPad* TBasePCBComponent::FindPadByName(std::string_view name) const {
  for (const auto& pad : Pads)
    if (platform::SameText(pad->GetName(), name)) return pad.get();
  return nullptr;
}

// The number belongs to the bound footprint pad, so unbound pads are passed over.
TElecPad* TBasePCBComponent::FindPadByNumber(std::int32_t number) const {
  for (const auto& pad : Pads)
    if (pad->GetPad() != nullptr && pad->GetPad()->GetNumber() == number) return pad.get();
  return nullptr;
}

// Gives 0 without pads, so the first pad numbered from it gets id 1.
std::int32_t TBasePCBComponent::GetMaxPadID() const {
  std::int32_t most = 0;
  for (const auto& pad : Pads) most = std::max(most, pad->GetPadID());
  return most;
}

// Takes the pad out of the list and hands it to the caller, who then owns it; RemovePadByID
// destroys the pad instead.
std::unique_ptr<TElecPad> TBasePCBComponent::DeletePad(std::int32_t index) {
  if (index < 0 || index >= GetPadCount()) return nullptr;
  std::unique_ptr<TElecPad> pad = std::move(Pads[static_cast<std::size_t>(index)]);
  Pads.erase(Pads.begin() + index);
  return pad;
}

void TBasePCBComponent::RemovePadByID(std::int32_t id) {
  auto it = std::find_if(Pads.begin(), Pads.end(), [id](const auto& p) { return p->GetPadID() == id; });
  if (it != Pads.end()) Pads.erase(it);
}

void TBasePCBComponent::FreePads() { FreeEntriesLastToFirst(Pads); }

// Ids become 1 to n in list order, so an id noted before the call may name another pad afterwards.
void TBasePCBComponent::RenumberPads() {
  for (std::size_t i = 0; i < Pads.size(); ++i) Pads[i]->SetPadID(static_cast<std::int32_t>(i) + 1);
}

void TBasePCBComponent::SetPadsNetID(std::int32_t netID) {
  for (auto& pad : Pads) pad->SetNetID(netID);
}

void TBasePCBComponent::CopyPadData(const TElecPad* pad) {
  if (pad == nullptr) return;
  // The qualified call runs only the TDataElecPad part of the assignment on the existing pad
  // object.
  if (TElecPad* own = FindPadByName(pad->GetName())) own->TDataElecPad::Assign(pad);
}

// Has to run after a change of outline or position. Without outline points the box is laid about
// the position, so the component still has one.
void TBasePCBComponent::UpdateBox() {
  if (Outline.GetPointCount() > 0)
    Outline.GetBox(Box);
  else
    Box = BoxAbout(Position, 10000);
}

void TBasePCBComponent::GetBoxWithTexts(TRect& box) const {
  box = UniteBoxes(UniteBoxes(Box, Designator->GetBox()), Comment->GetBox());
}

// ---- rule links ----

void TDRPCBComponent::LinkRule(const TPCBDesignRuleSet* rules, std::uint8_t code, std::int32_t priority) {
  // Clearance rules (code 1) are added up, while each other code has a single slot that a later
  // rule overwrites. A failed lookup leaves that slot as it was.
  switch (code) {
    case 1:
      Links.AddClearance(TRuleLinks::Lookup(rules, code, priority));
      break;
    case 8: case 9: case 10: case 11: case 12: case 14: case 16: case 20: case 21: case 22:
      if (TRuleFrame* rule = TRuleLinks::Lookup(rules, code, priority)) Links.Single[code] = rule;
      break;
    default:
      break;
  }
}

void TDRPCBComponent::BindAllComponentsRules(const TPCBDesignRuleSet* rules) {
  if (rules == nullptr) return;
  ClearRuleLinks();
  static constexpr std::uint8_t kOrder[] = {8, 9, 1, 11, 10, 12, 14, 16, 20, 21, 22};
  for (std::uint8_t code : kOrder) {
    const std::int32_t count = rules->GetRuleCount(RuleSetKindOfLink(code));
    // Priorities run upward, so for single-slot codes the last match stays: if rules 1 and 3 both
    // cover all components, rule 3 is linked.
    for (std::int32_t p = 1; p <= count; ++p) {
      const TRuleFrame* rule = TRuleLinks::Lookup(rules, code, p);
      if (rule == nullptr) continue;
      bool all = rule->GetScope()->GetKind() == kScopeAllComponents;
      // A clearance rule has two scopes, and either one covering all components is enough.
      if (code == 1 && rule->GetSecondScope() != nullptr)
        all = all || rule->GetSecondScope()->GetKind() == kScopeAllComponents;
      if (all) LinkRule(rules, code, p);
    }
  }
}

// The cast relies on slot 8 being filled only with rules looked up under code 8. Without a linked
// rule the expansion is 0.
std::int32_t TDRPCBComponent::GetPasteExpansion() const {
  const auto* rule = static_cast<const TPasteMaskExp*>(Links.Single[8]);
  return rule != nullptr ? rule->GetExpansion() : 0;
}

std::int32_t TDRPCBComponent::GetSolderExpansion() const {
  const auto* rule = static_cast<const TSolderMaskExp*>(Links.Single[9]);
  return rule != nullptr ? rule->GetExpansion() : 0;
}

// ---- the plain component ----

TElecPad* TPCBComponent::AddNewFreePad() {
  // The footprint gains a pad too, since a component pad needs one to be bound to. The returned
  // pointer stays valid while the list grows, because the list holds owning pointers, not the pads
  // themselves.
  if (Library == nullptr || Footprint == nullptr) return nullptr;
  TPad* footprintPad = Footprint->AddNewPad();
  if (footprintPad == nullptr) return nullptr;
  auto pad = std::make_unique<TElecPad>();
  pad->BindPad(footprintPad);
  // The largest id plus 1: after a deletion the count plus 1 would repeat a live
  // pad's id, and undo and delete would then find the wrong pad.
  pad->SetPadID(GetMaxPadID() + 1);
  pad->SetComponentID(ID);
  Pads.push_back(std::move(pad));
  return Pads.back().get();
}

// Copies the footprint pad first, so the new pad does not share one with the original.
TElecPad* TPCBComponent::AddPadCopy(const TElecPad* pad) {
  if (pad == nullptr || Footprint == nullptr || pad->GetPad() == nullptr) return nullptr;
  return AppendPadOn(Footprint->AddPadCopy(pad->GetPad()), *pad);
}

// Puts back a removed pad on its former footprint pad if the footprint still has it and no pad
// here is bound to it. Otherwise two pads would share one footprint pad, or the pad would be bound
// to a foreign one, so a copy is made.
TElecPad* TPCBComponent::ReAddPad(const TElecPad* pad) {
  if (pad == nullptr || Footprint == nullptr || pad->GetPad() == nullptr) return nullptr;
  TPad* own = pad->GetPad();
  bool ours = false;
  for (std::int32_t i = 0; i < Footprint->GetPadCount() && !ours; ++i) ours = Footprint->GetPad(i) == own;
  const bool bound = std::any_of(Pads.begin(), Pads.end(), [own](const auto& p) { return p->GetPad() == own; });
  if (!ours || bound) return AddPadCopy(pad);
  return AppendPadOn(own, *pad);
}

// Carries over placement, electrical type and the two from-rules settings, then lays out the
// outline from them. The id is a new one even for a pad put back, and the net is not copied here.
TElecPad* TPCBComponent::AppendPadOn(TPad* footprintPad, const TElecPad& pad) {
  if (footprintPad == nullptr) return nullptr;
  auto copy = std::make_unique<TElecPad>();
  copy->BindPad(footprintPad);
  copy->SetPosition(pad.GetPosition());
  copy->SetRotation(pad.GetRotation());
  copy->SetElectricalType(pad.GetElectricalType());
  copy->SetPasteFromRules(pad.GetPasteFromRules());
  copy->SetSolderFromRules(pad.GetSolderFromRules());
  copy->UpdateOutline();
  copy->SetPadID(GetMaxPadID() + 1);
  copy->SetComponentID(ID);
  Pads.push_back(std::move(copy));
  return Pads.back().get();
}

// Positions must be equal exactly; the id keeps the pad from finding itself.
TElecPad* TPCBComponent::FindOtherPadAt(const TElecPad* pad) const {
  if (pad == nullptr) return nullptr;
  for (const auto& p : Pads)
    if (p->GetPosition() == pad->GetPosition() && p->GetPadID() != pad->GetPadID()) return p.get();
  return nullptr;
}

// Appends without clearing the list. Net id 0 means no net, and the pads stay owned by the
// component.
void TPCBComponent::CollectNettedPads(std::vector<TElecPad*>& list) const {
  for (const auto& p : Pads)
    if (p->GetNetID() != 0) list.push_back(p.get());
}

void TPCBComponent::MergeEqualFootprint() {
  if (Library == nullptr || Footprint == nullptr) return;
  TFootprint* former = Footprint;
  std::int32_t id = former->GetId();
  if (!Library->FindDuplicateOf(id)) return;
  // FindDuplicateOf has replaced `id` with that of the equal footprint. The pads must be rebound
  // to it before the former footprint is deleted, or they would point at freed pads.
  SetFootprintID(id);
  Library->DeleteFootprint(former->GetId());
}

// Exchanges the two states through a temporary copy. The other component's pads are rebuilt by
// Assign, so pointers to them do not survive; this component's pads are kept where possible.
void TPCBComponent::Swap(TPCBComponent* other) {
  if (other == nullptr || other == this) return;
  TPCBComponent temporary;
  temporary.SetLibDatabase(other->Library);
  temporary.Assign(other, 1, 0);
  other->Assign(this, 1, 0);
  // Nets and connections refer to this component's pads by address: the pad
  // objects stay and take the other state's pad data. Only when the other
  // state has another set of footprint pads do the new pads replace them.
  std::vector<std::unique_ptr<TElecPad>> kept = std::move(Pads);
  Pads.clear();
  Assign(&temporary, 1, 0);
  // The sets agree only if ids and footprint pads match pair by pair in list order. If not, `kept`
  // is destroyed on return and the former pad addresses end with it.
  bool same = kept.size() == Pads.size();
  for (std::size_t i = 0; same && i < Pads.size(); ++i)
    same = kept[i]->GetPadID() == Pads[i]->GetPadID() && kept[i]->GetPad() == Pads[i]->GetPad();
  if (!same) return;
  for (std::size_t i = 0; i < Pads.size(); ++i) kept[i]->TDataElecPad::Assign(Pads[i].get());
  Pads = std::move(kept);
}

// When there is no outline, false is returned and `box` is left untouched.
bool TPCBComponent::GetOutlineBox(std::int32_t distance, TRect& box) const {
  if (Outline.GetPointCount() == 0) return false;
  TRect b;
  Outline.GetBox(b);
  GetExtendDistanceBox(&box, b.Left, b.Top, b.Right, b.Bottom, distance);
  return true;
}

// Fewer than three points enclose no area, so they are not handed out.
bool TPCBComponent::GetOutlinePoints(std::vector<TPoint>& points) const {
  if (Outline.GetPointCount() < 3) return false;
  points = Outline.GetPoints();
  return true;
}

void TPCBComponent::MoveBy(std::int32_t dx, std::int32_t dy) {
  Position = OffsetPoint(Position, dx, dy);
  Outline.MoveBy(dx, dy);
  for (TPCBText* text : {Designator.get(), Comment.get()}) {
    text->MoveBy(dx, dy);
    text->SetLinkPoint(Position);
  }
  for (auto& pad : Pads) pad->MoveBy(dx, dy);
  UpdateBox();
}

// The difference is taken in 64 bits and clamped: from x = -2000000000 to 2000000000 it is
// 4000000000, cut to 2147483647.
void TPCBComponent::MoveTo(TPoint p) {
  if (p == Position) return;
  MoveBy(platform::ClampToInt32(static_cast<std::int64_t>(p.X) - Position.X),
         platform::ClampToInt32(static_cast<std::int64_t>(p.Y) - Position.Y));
}

void TPCBComponent::Rotate(std::int32_t cx, std::int32_t cy, std::uint8_t aboutOwn, double angle) {
  if (aboutOwn != 0) {
    cx = Position.X;
    cy = Position.Y;
  }
  Designator->Rotate(cx, cy, angle, 0);
  Comment->Rotate(cx, cy, angle, 0);
  const TTurn turn(angle);
  Outline.Rotate(cx, cy, turn.C, turn.S);
  for (auto& pad : Pads) pad->Rotate(cx, cy, angle, 0);
  // A component turned about its own position stays where it is, and its texts' link points remain
  // right.
  if (Position != TPoint{cx, cy}) {
    RotatePoint(&Position, Position.X, Position.Y, cx, cy, angle);
    Designator->SetLinkPoint(Position);
    Comment->SetLinkPoint(Position);
  }
  const std::int64_t step = platform::Round(static_cast<platform::Extended>(angle) * 10000);
  // Rotation describes the component before mirroring, so on the mirrored side a turn counts
  // backward. From 300000, a turn by 90 degrees gives 1200000 on side 1, and on side 0 -600000,
  // reduced to 3000000.
  Rotation = ReduceTurn(static_cast<std::int64_t>(Rotation) + (Side == 1 ? step : -step));
  UpdateBox();
}

void TPCBComponent::DrawPadHoles(std::uint8_t mirrored) {
  for (const auto& pad : Pads) pad->DrawHole(1, mirrored);
}

// Turns the pads alone; Position, Rotation and the outline stay as they are.
void TPCBComponent::RotatePads(std::int32_t cx, std::int32_t cy, double angle) {
  for (auto& pad : Pads) pad->Rotate(cx, cy, angle, 0);
}

void TPCBComponent::UpdateOutlines() {
  const TDrawingContext& dc = DrawingContext;
  // The texts measured on the back buffer when there is one, and laid out in
  // any case: they are drawn, culled and picked by their outlines.
  for (TPCBText* text : {Designator.get(), Comment.get()}) text->UpdateOutline(dc.BufferCanvas, dc.CurrentView, 0, 0);
  // The outline must be rebuilt before UpdateBox, which reads it.
  UpdateOutlineFromFootprint();
  UpdatePadOutlines();
  UpdateBox();
}

void TPCBComponent::UpdateOutlineFromFootprint() {
  if (Library == nullptr || Footprint == nullptr) return;
  const TRect& b = Footprint->GetStoredBox();
  const TPoint corners[4] = {{b.Left, b.Top}, {b.Left, b.Bottom}, {b.Right, b.Bottom}, {b.Right, b.Top}};
  const TTurn turn(Rotation / 10000.0);
  Outline.SetPointCount(4);
  for (std::int32_t i = 0; i < 4; ++i) {
    TPoint p = OffsetPoint(corners[i], Position.X, Position.Y);
    p = turn.Apply(p, Position.X, Position.Y);
    // Turned first and mirrored second, as the pads are; the reversed sign in Rotate for side 0
    // depends on this order.
    if (Side == 0) p = MirrorX(p, Position.X);
    Outline.SetPoint(i + 1, p);
  }
  Outline.SetLayer(0);
}

void TPCBComponent::UpdatePadOutlines() {
  for (auto& pad : Pads) pad->UpdateOutline();
}

// Appends copies that the two lists own, so they stay valid when the component changes. If either
// list is missing, neither is filled.
void TPCBComponent::AddOutlinesTo(std::vector<std::unique_ptr<TExtendPolygon>>* polygons,
                                  std::vector<std::unique_ptr<TElecPadOutLine>>* padOutlines) const {
  if (polygons == nullptr || padOutlines == nullptr) return;
  auto copy = std::make_unique<TExtendPolygon>();
  copy->Assign(&Outline);
  polygons->push_back(std::move(copy));
  for (const auto& pad : Pads) pad->AddOutlineCopy(padOutlines);
}

void TPCBComponent::RegisterTextFonts(TDFontSystem& fonts) {
  // The planar system's registration, over a set that only refers to the texts.
  TPCBPlanarSystemOf<TShapeOwnership::Refers> texts;
  texts.AttachText(Comment.get());
  texts.AttachText(Designator.get());
  texts.RegisterFonts(fonts);
  texts.ClearLists();
}

// Trims the designator and replaces its trailing digits with a question mark: " R12 " becomes
// "R?", and "12" becomes "?". Digits further in stay, so "U3A" becomes "U3A?".
void TPCBComponent::ResetDesignator() {
  std::string text = Designator->GetText();
  // Taken as unsigned so that bytes above 127, as in non-ASCII text, do not turn negative and pass
  // for blanks.
  const auto blank = [](unsigned char c) { return c <= ' '; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start]))) ++start;
  text.erase(0, start);
  // A designator of blanks alone keeps its text, as nothing has been written back yet.
  if (text.empty()) return;
  while (!text.empty() && std::isdigit(static_cast<unsigned char>(text.back()))) text.pop_back();
  Designator->SetText(text + "?");
}

}  // namespace board
